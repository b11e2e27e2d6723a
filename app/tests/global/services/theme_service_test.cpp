#include "service_fixture.h"

#include "design/design_tokens.h"
#include "global/services/theme_service.h"

#include <QSignalSpy>

namespace {

class ThemeServiceTest : public ServiceFixture
{
protected:
    ThemeService *startTheme()
    {
        return zf::Container::instance().put<ThemeService>(std::make_unique<ThemeService>([this] { return desktopDark; }));
    }
    void store(const QString &key, const QVariant &value)
    {
        if (value.typeId() == QMetaType::Bool)
            zt::await(sp->setBool(key, value.toBool()));
        else if (value.typeId() == QMetaType::QString)
            zt::await(sp->setString(key, value.toString()));
        else
            zt::await(sp->setInt(key, value.toLongLong()));
    }
    bool desktopDark = false;
};

QList<QRgb> rgba(const QList<QColor> &colors)
{
    QList<QRgb> out;
    for (const auto &c : colors)
        out << c.rgba();
    return out;
}

TEST_F(ThemeServiceTest, FirstRunFollowsDesktopAndStoresNothing)
{
    desktopDark = true;
    ThemeService *theme = startTheme();
    EXPECT_TRUE(theme->followSystem());
    EXPECT_TRUE(theme->isDarkMode());
    EXPECT_EQ(theme->themeColorScheme(), "indigo");
    EXPECT_EQ(theme->primaryColor().rgba(), 0xFF6366F1u);
    EXPECT_EQ(theme->backgroundImageType(), "none");
    EXPECT_FALSE(theme->useCustomBackground());
    EXPECT_TRUE(theme->customBackgroundImagePath().isNull());
    EXPECT_TRUE(theme->customColorScheme().isEmpty());
    for (const char *key : {"followSystemTheme", "isDarkMode", "themeColorScheme", "backgroundImageType"})
        EXPECT_FALSE(sp->containsKey(QString::fromLatin1(key))) << key;
}

TEST_F(ThemeServiceTest, InvalidStoredSchemesFallBackToIndigo)
{
    struct Case
    {
        const char *name;
        QVariantMap stored;
        QString scheme;
        bool customLoaded;
    };
    const QList<Case> cases{
        {"unknown name", {{"themeColorScheme", "pink"}}, "indigo", false},
        {"custom with two of three colours",
         {{"themeColorScheme", "custom"}, {"customPrimaryColor", qint64(0xFF112233)}, {"customSecondaryColor", qint64(0xFF445566)}},
         "indigo",
         false},
        {"custom with all three",
         {{"themeColorScheme", "custom"},
          {"customPrimaryColor", qint64(0xFF112233)},
          {"customSecondaryColor", qint64(0xFF445566)},
          {"customTertiaryColor", qint64(0xFF778899)}},
         "custom",
         true},
        {"stored number instead of a name", {{"themeColorScheme", qint64(7)}}, "indigo", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zt::await(sp->clear());
        for (auto it = c.stored.begin(); it != c.stored.end(); ++it)
            store(it.key(), it.value());
        restart();
        ThemeService *theme = startTheme();
        settle();
        EXPECT_EQ(theme->themeColorScheme(), c.scheme);
        EXPECT_EQ(sp->getString("themeColorScheme"), c.scheme);
        EXPECT_EQ(!theme->customColorScheme().isEmpty(), c.customLoaded);
        if (c.customLoaded)
            EXPECT_EQ(theme->primaryColor().rgba(), 0xFF112233u);
        zf::Container::instance().remove<ThemeService>();
        settle();
    }
}

TEST_F(ThemeServiceTest, CustomSchemeDerivesMissingColours)
{
    ThemeService *theme = startTheme();
    QSignalSpy applied(theme, &ThemeService::themeApplied);

    zt::awaitVoid(theme->applyCustomColorScheme({QColor::fromRgba(0xFFFF0000)}));
    EXPECT_EQ(rgba(theme->customColorScheme()), (QList<QRgb>{0xFFFF0000, 0xFFDD3C3C, 0xFFCC6666}));
    EXPECT_EQ(theme->themeColorScheme(), "custom");
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(theme->currentTheme().primary.rgba(), 0xFFFF0000u);

    // A second colour in a list of two is not used.
    zt::awaitVoid(theme->applyCustomColorScheme({QColor::fromRgba(0xFFFF0000), QColor::fromRgba(0xFF00FF00)}));
    EXPECT_EQ(rgba(theme->customColorScheme()), (QList<QRgb>{0xFFFF0000, 0xFFDD3C3C, 0xFFCC6666}));

    const QList<QColor> three{QColor::fromRgba(0xFF010203), QColor::fromRgba(0xFF040506), QColor::fromRgba(0xFF070809)};
    zt::awaitVoid(theme->applyCustomColorScheme(three));
    EXPECT_EQ(rgba(theme->customColorScheme()), rgba(three));
    EXPECT_EQ(theme->tertiaryColor().rgba(), 0xFF070809u);

    // The next run shows the same custom scheme.
    restart();
    theme = startTheme();
    EXPECT_EQ(theme->themeColorScheme(), "custom");
    EXPECT_EQ(rgba(theme->customColorScheme()), rgba(three));
}

TEST_F(ThemeServiceTest, DerivedColoursKeepHueAndAlpha)
{
    EXPECT_EQ(ThemeService::_generateSecondaryColor(QColor::fromRgba(0xFFFF0000)).rgba(), 0xFFDD3C3Cu);
    EXPECT_EQ(ThemeService::_generateTertiaryColor(QColor::fromRgba(0xFFFF0000)).rgba(), 0xFFCC6666u);
    const QColor half = ThemeService::_generateSecondaryColor(QColor::fromRgba(0x80FF0000));
    EXPECT_EQ(half.alpha(), 0x80);
    // Lightness is clamped: white stays white, grey stays grey.
    EXPECT_EQ(ThemeService::_generateTertiaryColor(Qt::white).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(ThemeService::_generateSecondaryColor(QColor(0x80, 0x80, 0x80)).hslSaturation(), 0);

    // A channel that lands just beside a half rounds to its nearest step, as the HSL form in full
    // precision gives it (the colour type's own 16-bit HSL rounded these to the other side).
    const struct
    {
        QRgb colour;
        QRgb secondary;
        QRgb tertiary;
    } cases[] = {
        {0xFF6105DA, 0xFF6F29CD, 0xFF7E4CC0},
        {0xFF0287E9, 0xFF2B8ED8, 0xFF5595C5},
        {0xFF8BFF00, 0xFF93DD3C, 0xFF9ECC66},
        {0xFF000000, 0xFF000000, 0xFF000000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::number(c.colour, 16).toStdString());
        EXPECT_EQ(ThemeService::_generateSecondaryColor(QColor::fromRgba(c.colour)).rgba(), c.secondary);
        EXPECT_EQ(ThemeService::_generateTertiaryColor(QColor::fromRgba(c.colour)).rgba(), c.tertiary);
    }
}

TEST_F(ThemeServiceTest, UnknownSchemeNameChangesNothing)
{
    ThemeService *theme = startTheme();
    QSignalSpy applied(theme, &ThemeService::themeApplied);
    zt::awaitVoid(theme->applyThemeColorScheme("pink"));
    EXPECT_EQ(theme->themeColorScheme(), "indigo");
    EXPECT_FALSE(sp->containsKey("themeColorScheme"));
    EXPECT_EQ(applied.count(), 0);

    zt::awaitVoid(theme->applyThemeColorScheme("teal"));
    EXPECT_EQ(sp->getString("themeColorScheme"), "teal");
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(theme->currentTheme().primary.rgba(), 0xFF0D9488u);
    EXPECT_EQ(DesignTokens::primary().rgba(), 0xFF0D9488u);
}

TEST_F(ThemeServiceTest, FollowingTheDesktop)
{
    ThemeService *theme = startTheme();
    desktopDark = true;
    theme->didChangePlatformBrightness();
    EXPECT_TRUE(theme->isDarkMode());
    settle();
    EXPECT_FALSE(sp->containsKey("isDarkMode"));

    // Turning following off keeps what is on screen; the next run shows the stored mode (none
    // stored yet: light).
    theme->setFollowSystem(false);
    desktopDark = false;
    theme->didChangePlatformBrightness();
    EXPECT_TRUE(theme->isDarkMode());
    settle();
    restart();
    desktopDark = true;
    theme = startTheme();
    EXPECT_FALSE(theme->followSystem());
    EXPECT_FALSE(theme->isDarkMode());

    theme->setFollowSystem(true);
    EXPECT_TRUE(theme->isDarkMode());
}

TEST_F(ThemeServiceTest, ToggleStopsFollowingAndStoresBoth)
{
    ThemeService *theme = startTheme();
    theme->toggleTheme();
    settle();
    EXPECT_FALSE(theme->followSystem());
    EXPECT_TRUE(theme->isDarkMode());
    EXPECT_FALSE(sp->getBool("followSystemTheme", true));
    EXPECT_TRUE(sp->getBool("isDarkMode", false));
    restart();
    theme = startTheme();
    EXPECT_TRUE(theme->isDarkMode());
}

TEST_F(ThemeServiceTest, BackgroundPictures)
{
    ThemeService *theme = startTheme();
    theme->setAssetBackgroundImage("lib/assets/beijing/city_compressed.jpg");
    EXPECT_EQ(theme->backgroundImageType(), "asset");
    EXPECT_TRUE(theme->useCustomBackground());
    theme->setCustomBackgroundImage("/home/u/pic.jpg");
    EXPECT_EQ(theme->backgroundImageType(), "file");
    settle();
    restart();
    theme = startTheme();
    EXPECT_EQ(theme->customBackgroundImagePath(), "/home/u/pic.jpg");

    for (bool asset : {true, false}) {
        theme->setCustomBackgroundImage("/x.jpg");
        asset ? theme->setAssetBackgroundImage("") : theme->setCustomBackgroundImage("");
        EXPECT_EQ(theme->backgroundImageType(), "none");
        EXPECT_FALSE(theme->useCustomBackground());
        EXPECT_TRUE(theme->customBackgroundImagePath().isNull());
    }
    settle();
    EXPECT_EQ(sp->getString("backgroundImageType"), "none");
    EXPECT_EQ(sp->getString("customBackgroundImagePath", "unset"), "");
}

TEST_F(ThemeServiceTest, SchemePrimaryForSwatches)
{
    ThemeService *theme = startTheme();
    EXPECT_EQ(ThemeService::colorSchemeNames().size(), 11);
    EXPECT_EQ(ThemeService::colorSchemeNames().first(), "indigo");
    EXPECT_EQ(ThemeService::colorSchemeNames().last(), "cyan");
    EXPECT_EQ(ThemeService::getColorSchemePrimary("nope").rgba(), 0xFF6849DDu);
    zt::awaitVoid(theme->applyCustomColorScheme({QColor::fromRgba(0xFF123456)}));
    EXPECT_EQ(ThemeService::getColorSchemePrimary("custom").rgba(), 0xFF123456u);
    EXPECT_EQ(ThemeService::availableBackgroundImages().size(), 4);
    EXPECT_EQ(ThemeService::availableBackgroundImages().first().name, "自然风景");
}

} // namespace
