#include "../services/service_fixture.h"

#include "design/app_color.h"
#include "design/design_tokens.h"
#include "global/services/theme_service.h"

namespace {

TEST(MapThemeColorTest, RulesApplyInOrder)
{
    const QList<std::pair<QString, QRgb>> cases{
        {"  BUSINESS  ", 0xFF9C27B0},        // lower-cased and trimmed before the whole-text rules
        {"business english", 0xFF5C6BC0},    // English words match only a whole text
        {"大学俄语", 0xFF1565C0},
        {"大学", 0xFF5C6BC0},                // rule 7 needs both fragments
        {"俄语预科", 0xFFBB66B4},            // earlier than the plain 俄语 rule
        {"高中俄语", 0xFFFF9800},
        {"基础俄语", 0xFF5C6BC0},
        {"俄语入门", 0xFF3F51B5},
        {"用户分享", 0xFF00897B},
        {"用户", 0xFF5C6BC0},
        {"其它", 0xFF607D8B},
        {"Other", 0xFF607D8B},
        {"IT", 0xFF0D47A1},
        {"prep", 0xFF66BB6A},
        {"对外等级考试", 0xFFFFB300},
        {"日常生活", 0xFF2196F3},
        {"动物", 0xFF4CAF50},
        {"动词", 0xFF3F51B5},
        {"单词", 0xFF00BCD4},
        {"教程", 0xFFFF9800},
        {"", 0xFF5C6BC0},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(mapThemeColor(text).rgba(), colour) << text.toStdString();
}

TEST(DesignTokensTest, FallbacksWithoutThemeService)
{
    zf::Container::instance().reset();
    EXPECT_EQ(DesignTokens::primary().rgba(), 0xFF6366F1u);
    EXPECT_EQ(DesignTokens::secondary().rgba(), 0xFF8B5CF6u);
    EXPECT_EQ(DesignTokens::tertiary().rgba(), 0xFFC7D2FEu);
    EXPECT_EQ(DesignTokens::getThemeColor(false).rgba(), 0xFF6366F1u);
    EXPECT_EQ(DesignTokens::getThemeColor(true).rgba(), 0xFFF8FAFCu);
    EXPECT_THROW(AppColor::getThemeTextColor(), zf::NotRegistered);
}

TEST(DesignTokensTest, ShadowsByType)
{
    const auto standard = DesignTokens::getDynamicShadow(false);
    ASSERT_EQ(standard.size(), 1);
    EXPECT_EQ(standard[0].offset, QPointF(0, 4));
    EXPECT_EQ(standard[0].blurRadius, 12);
    EXPECT_EQ(standard[0].spreadRadius, -2);
    EXPECT_EQ(DesignTokens::getDynamicShadow(true, BoxShadowType::deep)[0].color.rgba(), 0x8A000000u);
    EXPECT_EQ(DesignTokens::getDynamicShadow(true, BoxShadowType::light)[0].color.rgba(), 0x42000000u);
    const auto emphasis = DesignTokens::getDynamicShadow(false, BoxShadowType::emphasis)[0].color;
    EXPECT_EQ(emphasis.rgb(), DesignTokens::primary().rgb());
    EXPECT_NEAR(emphasis.alphaF(), 0.15, 0.01);
    EXPECT_EQ(toString(BoxShadowType::standard), "BoxShadowType.standard");
    EXPECT_EQ(loadingMetrics(LoadingSize::large).indicatorSize, 48);
}

class AppColorTest : public ServiceFixture
{
};

TEST_F(AppColorTest, FollowsDarkMode)
{
    bool dark = false;
    auto *theme = zf::Container::instance().put<ThemeService>(std::make_unique<ThemeService>([&] { return dark; }));
    EXPECT_EQ(AppColor::getThemeTextColor().rgba(), 0xFF2D3436u);
    EXPECT_EQ(AppColor::getThemeCardColor().rgba(), 0xFFFFFFFFu);
    dark = true;
    theme->didChangePlatformBrightness();
    EXPECT_EQ(AppColor::getThemeCardColor().rgba(), 0xFF3A3A4Eu);
    EXPECT_NEAR(AppColor::getThemeSecondaryTextColor().alphaF(), 0.7, 0.01);
    EXPECT_EQ(AppColor::colors().translucentBlack.rgba(), 0x90000000u);
}

} // namespace
