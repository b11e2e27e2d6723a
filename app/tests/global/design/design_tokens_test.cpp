/*
 * Pins the colour values of the design layer, from the mapping of wordbook theme texts to the
 * light and dark sets and the palettes of single modules. Colours are compared through rgba(),
 * which packs them as 0xAARRGGBB with the alpha first. DesignTokens falls back to fixed colours
 * without a theme service, whereas AppColor needs one registered. The service lives in the
 * process-wide container, so the tests that depend on its presence or absence arrange that
 * themselves.
 */
#include "../services/service_fixture.h"

#include "design/app_color.h"
#include "design/design_tokens.h"
#include "design/palette.h"
#include "design/semantic_colors.h"
#include "global/services/theme_service.h"

namespace {

TEST(MapThemeColorTest, RulesApplyInOrder)
{
    // The order of the rules matters because texts can match several: "俄语预科" contains 俄语 too, but
    // its own rule has to win. A fragment alone may not be enough: "用户分享" has a colour of its own,
    // while "用户" gets the same 0xFF5C6BC0 as "大学". "动物" and "动词" share their first character and
    // still differ. A new rule placed too early shows up here as a changed colour in another row.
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
    // Drops any theme service an earlier test left in the container; with one registered, the
    // values below would not have to be the fallbacks.
    zf::Container::instance().reset();
    EXPECT_EQ(DesignTokens::primary().rgba(), 0xFF6366F1u);
    EXPECT_EQ(DesignTokens::secondary().rgba(), 0xFF8B5CF6u);
    EXPECT_EQ(DesignTokens::tertiary().rgba(), 0xFFC7D2FEu);
    EXPECT_EQ(DesignTokens::getThemeColor(false).rgba(), 0xFF6366F1u);
    EXPECT_EQ(DesignTokens::getThemeColor(true).rgba(), 0xFFF8FAFCu);
    // AppColor has no fallback of its own: asking it for a colour before the service is registered
    // throws.
    EXPECT_THROW(AppColor::getThemeTextColor(), zf::NotRegistered);
}

TEST(DesignTokensTest, ShadowsByType)
{
    const auto standard = DesignTokens::getDynamicShadow(false);
    // Stops the test before standard[0] is read from a list that could be empty.
    ASSERT_EQ(standard.size(), 1);
    EXPECT_EQ(standard[0].offset, QPointF(0, 4));
    EXPECT_EQ(standard[0].blurRadius, 12);
    EXPECT_EQ(standard[0].spreadRadius, -2);
    // Deep and light are both black and differ only in alpha: 0x8A is 138 of 255, about 0.54, and
    // 0x42 is 66 of 255, about 0.26.
    EXPECT_EQ(DesignTokens::getDynamicShadow(true, BoxShadowType::deep)[0].color.rgba(), 0x8A000000u);
    EXPECT_EQ(DesignTokens::getDynamicShadow(true, BoxShadowType::light)[0].color.rgba(), 0x42000000u);
    const auto emphasis = DesignTokens::getDynamicShadow(false, BoxShadowType::emphasis)[0].color;
    // rgb() ignores the alpha, so this compares the base colour only and the opacity is checked on
    // its own. Both sides ask DesignTokens, so no fixed primary colour is assumed.
    EXPECT_EQ(emphasis.rgb(), DesignTokens::primary().rgb());
    // QColor stores alpha as an integer, so 0.15 does not come back exactly; the tolerance of 0.01
    // covers the rounding.
    EXPECT_NEAR(emphasis.alphaF(), 0.15, 0.01);
    EXPECT_EQ(toString(BoxShadowType::standard), "BoxShadowType.standard");
    EXPECT_EQ(loadingMetrics(LoadingSize::large).indicatorSize, 48);
}

// The colours drawn apart for dark mode hold their own dark value; the rest are the same in both.
TEST(SemanticColorsTest, ThemedColoursFollowDarkMode)
{
    const SemanticColors &light = SemanticColors::of(false);
    const SemanticColors &dark = SemanticColors::of(true);
    // Each row holds a pointer to member, so one entry reads the same field from both sets and the
    // light and dark values cannot come from different fields. The name serves only the failure
    // message. The last two rows are colours that must not change with the mode.
    const QList<std::tuple<const char *, QColor SemanticColors::*, QRgb, QRgb>> cases{
        {"panel", &SemanticColors::panel, 0xFFFFFFFF, 0xFF2A2A3E},
        {"popup", &SemanticColors::popup, 0xFFFFFFFF, 0xFF1F2937},
        {"sheet", &SemanticColors::sheet, 0xFFFFFFFF, 0xFF1E1E2E},
        {"mutedText", &SemanticColors::mutedText, 0xFF757575, 0xFFBDBDBD},
        {"materialNeutralLight", &SemanticColors::materialNeutralLight, 0xFFBDBDBD, 0xFFBDBDBD},
        {"favorite", &SemanticColors::favorite, 0xFFE91E63, 0xFFE91E63},
    };
    for (const auto &[name, member, lightValue, darkValue] : cases) {
        // The inner parentheses are required, because a call binds tighter than the .* operator.
        EXPECT_EQ((light.*member).rgba(), lightValue) << name;
        EXPECT_EQ((dark.*member).rgba(), darkValue) << name;
    }
}

// The colours a single module draws live in its palette; each keeps the light and the dark value
// it had as a colour of the theme.
TEST(ModulePalettesTest, ColoursOfOneModuleKeepTheirLightAndDarkValues)
{
    // Each row gives the module, the entry name, the light value and the dark value. Many pairs
    // are equal on purpose. Others change opacity as well as colour: quietButtonFrom goes from the
    // opaque 0xFFF1F5F9 to white with alpha 0x14, which is 20 of 255 or about 8 percent. Editing a
    // palette file means editing its row here.
    const std::tuple<const char *, const char *, QRgb, QRgb> cases[] = {
        {"word_learning", "disabledFrom", 0xFF9CA3AF, 0xFF9CA3AF},
        {"word_learning", "disabledTo", 0xFFD1D5DB, 0xFFD1D5DB},
        {"word_learning", "favoriteSoft", 0xFFFCE4EC, 0xFFFCE4EC},
        {"word_learning", "materialRecording", 0xFFF44336, 0xFFF44336},
        {"word_learning", "slashDeep", 0xFFD35400, 0xFFD35400},
        {"word_learning", "quietButtonFrom", 0xFFF1F5F9, 0x14FFFFFF},
        {"word_learning", "quietButtonTo", 0xFFE2E8F0, 0x0DFFFFFF},
        {"word_learning", "sheetHandle", 0xFFD0D3DC, 0x3DFFFFFF},
        {"word_learning", "slashBorder", 0x4DFFB347, 0x4DFFB347},
        {"word_learning", "slashFrom", 0xFFFFF4E5, 0xFF3A2A1A},
        {"word_learning", "slashText", 0xFFE67E22, 0xFFFFAB40},
        {"word_learning", "slashTo", 0xFFFFEDD5, 0xFF2E2216},
        {"word_learning", "sheetField", 0xFFF3F4F8, 0xFF2A2A3E},
        {"word_learning", "slash", 0xFFE67E22, 0xFFE67E22},
        {"custom_wordbook", "flatPurple", 0xFF8E44AD, 0xFF8E44AD},
        {"custom_wordbook", "flatWarning", 0xFFE67E22, 0xFFE67E22},
        {"custom_wordbook", "flatFair", 0xFFE67E22, 0xFFE67E22},
        {"quest", "flatStar", 0xFFFFD700, 0xFFFFD700},
        {"quest", "overlayLabelBox", 0xCCFFFFFF, 0xCCFFFFFF},
        {"quest", "overlayLabelText", 0xDE000000, 0xDE000000},
        {"quest", "flatRight", 0xFF2ECC71, 0xFF2ECC71},
        {"quest", "flatAccent", 0xFF4F7CFF, 0xFF4F7CFF},
        {"pronunciation", "gradientAccent", 0xFF667EEA, 0xFF667EEA},
        {"pronunciation", "gradientAccentEnd", 0xFF764BA2, 0xFF764BA2},
        {"pronunciation", "hardBorder", 0xFF2196F3, 0xFF2196F3},
        {"pronunciation", "hardFrom", 0xFFE3F2FD, 0xFFE3F2FD},
        {"pronunciation", "hardText", 0xFF1976D2, 0xFF1976D2},
        {"pronunciation", "hardTo", 0xFFBBDEFB, 0xFFBBDEFB},
        {"pronunciation", "softBorder", 0xFF4CAF50, 0xFF4CAF50},
        {"pronunciation", "softFrom", 0xFFE8F5E9, 0xFFE8F5E9},
        {"pronunciation", "softText", 0xFF2E7D32, 0xFF2E7D32},
        {"pronunciation", "softTo", 0xFFC8E6C9, 0xFFC8E6C9},
        {"pronunciation", "letterTile", 0xFFE1F5FE, 0xFFE1F5FE},
        {"vocabulary", "illustrationInk", 0xFF37474F, 0xFF37474F},
        {"dictionary", "materialHint", 0xFFFFB300, 0xFFFFB300},
        {"dictionary", "materialNeutralDeeper", 0xFF616161, 0xFF616161},
        {"dictionary", "insetFill", 0xFFFAFAFA, 0x1A424242},
        {"dictionary", "flatText", 0xFF2D3436, 0xFFFFFFFF},
        {"vocabulary_learning", "shareFrom", 0xFFFFB300, 0xFFFFB300},
        {"vocabulary_learning", "shareTo", 0xFFFF8F00, 0xFFFF8F00},
        {"vocabulary_learning", "trophyFrom", 0xFFFFD700, 0xFFFFD700},
        {"vocabulary_learning", "trophyMid", 0xFFFFA500, 0xFFFFA500},
        {"vocabulary_learning", "trophyTo", 0xFFFF8C00, 0xFFFF8C00},
        {"favorites", "sharedBadge", 0xFF10B981, 0xFF10B981},
        {"favorites", "sharedBadgeText", 0xFF059669, 0xFF059669},
        {"settings", "materialAccent", 0xFF7C4DFF, 0xFF7C4DFF},
        {"word_pronunciation", "progressTrack", 0xFFE0E0E0, 0xFF555555},
    };
    for (const auto &[module, name, lightValue, darkValue] : cases) {
        // The module name is also the resource folder: "quest" is read from
        // ":/quest/palette.json". The file therefore has to be among the Qt resources built into
        // the test program.
        const Palette palette = Palette::fromFile(QStringLiteral(":/%1/palette.json").arg(QLatin1String(module)));
        // A palette that is missing or does not parse comes back empty, not as an error. Stopping
        // here names the module, instead of reporting a wrong colour for each of its entries.
        ASSERT_FALSE(palette.isEmpty()) << module;
        EXPECT_EQ(palette.color(QLatin1String(name), false).rgba(), lightValue) << module << ' ' << name;
        EXPECT_EQ(palette.color(QLatin1String(name), true).rgba(), darkValue) << module << ' ' << name;
    }
}

TEST(SemanticColorsTest, MaterialTonesByName)
{
    const SemanticColors &c = SemanticColors::of(false);
    // Names are matched exactly: "Blue" gets the grey 0xFF9E9E9E and not the blue of "blue". This
    // differs from mapThemeColor, which lower-cases its text first.
    const QList<std::pair<QString, QRgb>> cases{
        {"blue", 0xFF2196F3},   {"green", 0xFF4CAF50}, {"red", 0xFFF44336},  {"orange", 0xFFFF9800},
        {"purple", 0xFF9C27B0}, {"deepPurple", 0xFF7E57C2}, {"pink", 0xFFE91E63}, {"teal", 0xFF009688},
        {"Blue", 0xFF9E9E9E},   {"", 0xFF9E9E9E},
    };
    for (const auto &[name, colour] : cases)
        EXPECT_EQ(c.materialTone(name).rgba(), colour) << name.toStdString();
}

// Adds no members to ServiceFixture; it gives the tests below their own suite name.
class AppColorTest : public ServiceFixture
{
};

TEST_F(AppColorTest, FollowsDarkMode)
{
    // The theme service asks for the platform's dark setting through the lambda, which captures
    // this variable by reference. Assigning to it later in the test therefore plays the part of
    // the user switching the system to dark mode.
    bool dark = false;
    // The container takes ownership; the returned plain pointer is only borrowed to send the
    // notification below.
    auto *theme = zf::Container::instance().put<ThemeService>(std::make_unique<ThemeService>([&] { return dark; }));
    EXPECT_EQ(AppColor::getThemeTextColor().rgba(), 0xFF2D3436u);
    EXPECT_EQ(AppColor::getThemeCardColor().rgba(), 0xFFFFFFFFu);
    dark = true;
    // Tells the service that the platform setting has changed. The order matters: the flag is set
    // first, so that the service finds the new value when it asks.
    theme->didChangePlatformBrightness();
    EXPECT_EQ(AppColor::getThemeCardColor().rgba(), 0xFF3A3A4Eu);
    // The secondary text colour is translucent, so its opacity is compared with a tolerance for
    // the rounding inside QColor.
    EXPECT_NEAR(AppColor::getThemeSecondaryTextColor().alphaF(), 0.7, 0.01);
    EXPECT_EQ(AppColor::colors().translucentBlack.rgba(), 0x90000000u);
}

} // namespace
