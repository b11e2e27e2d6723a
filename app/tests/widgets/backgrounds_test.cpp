#include "screenshots.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "harness.h"
#include "modern_background_painter.h"
#include "page_harness.h"
#include "app_background_state.h"
#include "app_background_style.h"
#include "cached_paint_item.h"
#include "app_card_style.h"
#include "backdrop_checks.h"
#include "blurred_backdrop.h"
#include "frosted_glass_style.h"
#include "gradient_surface.h"
#include "header_clipper.h"
#include "surfaces.h"

#include "container.h"
#include "preferences_store.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

QColor at(const QList<QColor> &colors, int i)
{
    return colors.value(i);
}

class ThemedTest : public ThemedViewTest
{
protected:
    ThemedTest() : ThemedViewTest(QSize(400, 800)) {}
};

TEST(ModernBackgroundPainterTest, DotGridSkipsTheMarginsAndKeepsEveryThirdStep)
{
    QSet<std::pair<int, int>> dots;
    for (const QPointF &p : ModernBackgroundPainter::dots(QSizeF(400, 800)))
        dots.insert({int(p.x()), int(p.y())});
    QSet<std::pair<int, int>> expected;
    for (int x : {60, 120, 180, 240, 300})
        for (int y : {60, 180, 300, 420, 540, 660})
            if ((x / 60 + y / 60) % 3 == 0)
                expected.insert({x, y});
    EXPECT_EQ(dots, expected);
    EXPECT_TRUE(dots.contains({120, 60}));
    EXPECT_TRUE(dots.contains({60, 300}));
    EXPECT_FALSE(dots.contains({60, 60}));

    for (QSizeF small : {QSizeF(120, 800), QSizeF(800, 120), QSizeF(100, 100)})
        EXPECT_TRUE(ModernBackgroundPainter::dots(small).isEmpty()) << small.width() << "x" << small.height();
    EXPECT_EQ(ModernBackgroundPainter::dots(QSizeF(181, 121)), QList<QPointF>{QPointF(120, 60)});
}

TEST_F(ThemedTest, PatternGeometryAndShadesForLightAndDark)
{
    const QColor primary = DesignTokens::primary();
    const QColor secondary = DesignTokens::secondary();
    const auto light = ModernBackgroundPainter::pattern(QSizeF(400, 800), false);
    const auto dark = ModernBackgroundPainter::pattern(QSizeF(400, 800), true);

    ASSERT_EQ(light.circles.size(), 3);
    EXPECT_EQ(light.circles[0].center, QPointF(80, 80));
    EXPECT_DOUBLE_EQ(light.circles[0].radius, 80);
    EXPECT_EQ(light.circles[1].center, QPointF(300, 100));
    EXPECT_EQ(light.circles[2].center, QPointF(328, 800 - 72));
    EXPECT_EQ(light.diamond, (QList<QPointF>{{100, 660}, {140, 700}, {100, 740}, {60, 700}}));
    EXPECT_EQ(light.smallCircle.center, QPointF(200, 240));
    EXPECT_EQ(light.lines[2].from, QPointF(340, 0));
    EXPECT_EQ(light.lines[2].to, QPointF(340, 320));

    struct Case
    {
        const char *what;
        QColor lightColor, darkColor;
        QColor base;
        double lightAlpha, darkAlpha;
    };
    const QList<Case> cases{
        {"top-left circle centre", at(light.circles[0].stops, 0), at(dark.circles[0].stops, 0), primary, 0.20, 0.12},
        {"top-left circle edge", at(light.circles[0].stops, 2), at(dark.circles[0].stops, 2), primary, 0.04, 0.02},
        {"top-right circle centre", at(light.circles[1].stops, 0), at(dark.circles[1].stops, 0), secondary, 0.18, 0.10},
        {"bottom-right circle edge", at(light.circles[2].stops, 2), at(dark.circles[2].stops, 2), secondary, 0.02, 0.01},
        {"diamond start", at(light.diamondColors, 0), at(dark.diamondColors, 0), secondary, 0.20, 0.12},
        {"small circle end", at(light.smallCircle.stops, 1), at(dark.smallCircle.stops, 1), secondary, 0.06, 0.03},
        {"lines", light.lineColor, dark.lineColor, primary, 0.10, 0.05},
        {"dots", light.dotColor, dark.dotColor, secondary, 0.15, 0.08},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.lightColor.rgb(), c.base.rgb());
        EXPECT_EQ(c.darkColor.rgb(), c.base.rgb());
        EXPECT_NEAR(c.lightColor.alphaF(), c.lightAlpha, 0.003);
        EXPECT_NEAR(c.darkColor.alphaF(), c.darkAlpha, 0.003);
    }
    // The dots' tertiary colour is the secondary at 80 %, replaced by the dot opacity.
    EXPECT_EQ(ModernThemeColors::tertiary().rgb(), secondary.rgb());
    EXPECT_NEAR(ModernThemeColors::tertiary().alphaF(), 0.8, 0.003);
}

TEST_F(ThemedTest, PatternRepaintsOnDarkModeOnlyAndPicksUpNewColoursThen)
{
    EXPECT_TRUE(ModernBackgroundPainter::shouldRepaint(false, true));
    EXPECT_FALSE(ModernBackgroundPainter::shouldRepaint(true, true));

    ModernBackgroundPainter painter;
    int changes = 0;
    QObject::connect(&painter, &ModernBackgroundPainter::isDarkModeChanged, [&] { ++changes; });
    painter.setIsDarkMode(false);
    EXPECT_EQ(changes, 0);
    painter.setIsDarkMode(true);
    EXPECT_EQ(changes, 1);

    // A new scheme asks for nothing, but the next paint reads the new colours.
    painter.setSize(QSizeF(400, 800));
    const QImage drawnBefore = painter.toImage();
    const QColor before = ModernBackgroundPainter::pattern(QSizeF(400, 800), false).lineColor;
    const QString other = ThemeService::colorSchemeNames().value(1);
    ASSERT_TRUE(zt::awaitVoid(theme->applyThemeColorScheme(other)));
    const QColor after = ModernBackgroundPainter::pattern(QSizeF(400, 800), false).lineColor;
    EXPECT_NE(before.rgb(), after.rgb());
    EXPECT_EQ(after.rgb(), theme->primaryColor().rgb());
    // The picture every page's pattern shares is not the old scheme's.
    EXPECT_NE(painter.toImage(), drawnBefore);
}

TEST(AppBackgroundStyleTest, ChoosesThePictureOnlyWhenItCanBeShown)
{
    auto exists = [](const QString &path) { return path == QLatin1String("/pics/here.jpg"); };
    struct Case
    {
        const char *name;
        bool use;
        QString path, type;
        bool picture;
        QString url;
    };
    const QList<Case> cases{
        {"switch off", false, "/pics/here.jpg", "file", false, ""},
        {"empty path", true, "", "file", false, ""},
        {"type none with a path", true, "/pics/here.jpg", "none", false, ""},
        {"unknown type", true, "/pics/here.jpg", "web", false, ""},
        {"file that exists", true, "/pics/here.jpg", "file", true, "file:///pics/here.jpg"},
        {"file that was deleted", true, "/pics/gone.jpg", "file", false, ""},
        {"asset", true, "lib/assets/beijing/city_compressed.jpg", "asset", true,
         "qrc:/lib/assets/beijing/city_compressed.jpg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = AppBackgroundStyle::choose(c.use, c.path, c.type, exists);
        EXPECT_EQ(choice.picture, c.picture);
        EXPECT_EQ(choice.source.toString(), c.url);
    }
}

TEST(HeaderClipperTest, BottomSagsFortyPixelsInASymmetricWave)
{
    const QPainterPath path = HeaderClipper::getClip(QSizeF(300, 140));
    EXPECT_EQ(path.elementAt(1), QPointF(0, 100));
    EXPECT_DOUBLE_EQ(path.boundingRect().bottom(), 140);
    // Two curves: through the bottom centre, then up to the right side.
    EXPECT_EQ(path.elementAt(4), QPointF(150, 140));
    EXPECT_EQ(path.elementAt(7), QPointF(300, 100));
    EXPECT_TRUE(path.contains(QPointF(150, 139)));
    EXPECT_TRUE(path.contains(QPointF(2, 99)));
    EXPECT_FALSE(path.contains(QPointF(2, 102)));
    EXPECT_FALSE(path.contains(QPointF(298, 102)));
    EXPECT_FALSE(HeaderClipper::shouldReclip(HeaderClipper()));
}

// The colour at a pixel of the last frame.
QColor pixel(const QImage &frame, int x, int y)
{
    return frame.pixelColor(x, y);
}

TEST_F(ThemedTest, AppBackgroundShowsGradientPageOrPictureAndFollowsTheTheme)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    const QString file = folders.root() + "/bg.png";
    ASSERT_TRUE(picture.save(file));

    load(R"qml(
Item {
    AppBackground {
        objectName: "background"
        anchors.fill: parent
        Text { objectName: "pageText"; text: "我的词书" }
    }
})qml");
    auto shown = [this](const char *name) { return zt::isShown(find(name)); };
    // The gradient page: one picture of the scaffold, the gradient and the pattern.
    auto paintsTheBase = [this] {
        return find("backgroundPattern")->property("scaffold").value<QColor>().alpha() == 255
               && find("backgroundPattern")->property("gradient").toList().size() > 1;
    };
    EXPECT_TRUE(shown("backgroundPattern"));
    EXPECT_TRUE(paintsTheBase());
    EXPECT_FALSE(shown("pictureVeil"));
    EXPECT_TRUE(harness->visibleTexts().contains("我的词书"));
    // Light page: near 0xFFF8FAFC at the top left, far from the dark slate.
    EXPECT_GT(pixel(harness->render(), 2, 2).lightness(), 230);

    theme->toggleTheme();
    EXPECT_LT(pixel(harness->render(), 2, 2).lightness(), 40);
    EXPECT_TRUE(find("backgroundPattern")->property("isDarkMode").toBool());

    // The user's picture: shown under the veil, no scaffold.
    theme->setCustomBackgroundImage(file);
    ASSERT_TRUE(zt::runUntil([&] { return shown("backgroundPicture"); }, std::chrono::seconds(5)));
    EXPECT_FALSE(paintsTheBase());
    EXPECT_TRUE(shown("pageGradient"));
    EXPECT_TRUE(shown("pictureVeil"));
    EXPECT_EQ(find("pictureVeil")->property("color").value<QColor>(), AppBackgroundStyle::veil(true));

    // The file disappears: the next rebuild falls back to the gradient page, the setting stays.
    QFile::remove(file);
    theme->toggleTheme();
    harness->render();
    EXPECT_TRUE(paintsTheBase());
    EXPECT_FALSE(shown("backgroundPicture"));
    EXPECT_EQ(theme->customBackgroundImagePath(), file);
}

// The gradient page as one opaque picture looks as the scaffold, the gradient and the pattern laid
// over each other as three pictures did, in both looks.
TEST_F(ThemedTest, TheGradientPageIsOnePictureOfItsThreeLayers)
{
    QQuickItem *page = load("AppBackground { anchors.fill: parent }");
    ASSERT_TRUE(page);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        const QImage frame = harness->render().convertToFormat(QImage::Format_ARGB32);
        const QSizeF size = page->size();

        auto layer = [&](const std::function<void(QPainter &)> &paint) {
            QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.scale(frame.width() / size.width(), frame.height() / size.height());
            paint(painter);
            return image;
        };
        QImage expected(frame.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(AppBackgroundStyle::scaffold(dark));
        {
            QPainter over(&expected);
            over.drawImage(0, 0, layer([&](QPainter &p) {
                GradientSurface::paintFill(p, size, Surfaces::toList(AppBackgroundStyle::_buildModernGradient(dark)));
            }));
            over.drawImage(0, 0, layer([&](QPainter &p) { ModernBackgroundPainter::paintPattern(p, size, dark); }));
        }
        expected = expected.convertToFormat(QImage::Format_ARGB32);

        int worst = 0;
        for (int y = 0; y < frame.height(); y += 7) {
            for (int x = 0; x < frame.width(); x += 7) {
                const QRgb a = frame.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        }
        EXPECT_LE(worst, 2) << "a channel differs by " << worst;
        EXPECT_FALSE(frame.hasAlphaChannel() && frame.pixelColor(0, 0).alpha() < 255);
    }
}

// The first page's background painted ahead (the window's size, the theme as it is) is the one a
// page background of that size shows: the page paints nothing itself, in the theme's colours.
class PaintedAheadTest : public ThemedViewTest
{
protected:
    // A size no other page of this program has, so that no picture of it is kept yet.
    PaintedAheadTest() : ThemedViewTest(QSize(333, 517)) {}
};

TEST_F(PaintedAheadTest, APageBackgroundPaintedAheadIsTheOneThePageShows)
{
    theme->toggleTheme();
    ASSERT_TRUE(theme->isDarkMode());
    const int before = CachedPaintItem::paintCount();
    AppBackgroundState::paintAhead(QSizeF(333, 517), harness->window().effectiveDevicePixelRatio());
    CachedPaintItem::waitForPaintsAhead();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 2) << "the gradient and the pattern";

    load("AppBackground { anchors.fill: parent }");
    const QImage frame = harness->render();
    EXPECT_EQ(CachedPaintItem::paintCount() - before, 2) << "the page painted nothing itself";
    EXPECT_LT(pixel(frame, 2, 2).lightness(), 40) << "the dark palette";
}

TEST_F(ThemedTest, ForcedLightPaletteWinsOverTheDarkTheme)
{
    theme->toggleTheme();
    ASSERT_TRUE(theme->isDarkMode());
    load(R"qml(
AppBackground { anchors.fill: parent; isDarkMode: false }
)qml");
    EXPECT_EQ(find("backgroundPattern")->property("scaffold").value<QColor>(), QColor::fromRgba(0xFFF8FAFC));
    EXPECT_EQ(find("backgroundPattern")->property("gradient").toList().value(1).value<QColor>(), QColor::fromRgba(0xFFF1F5F9));
    EXPECT_EQ(find("pageGradient")->property("colors").toList().value(1).value<QColor>(), QColor::fromRgba(0xFFF1F5F9));
    EXPECT_FALSE(find("backgroundPattern")->property("isDarkMode").toBool());
}

TEST_F(ThemedTest, CardAndFrostedPanelSurfaces)
{
    QQuickItem *page = load(R"qml(
Item {
    property bool darkCard: false
    property bool gradient: false
    AppCardBackground {
        objectName: "card"
        width: 300
        isDarkMode: parent.darkCard
        useGradient: parent.gradient
        padding: 10
        Column { width: parent.width; Text { text: "连续打卡 7 天" } }
    }
    OptimizedFrostedGlass {
        objectName: "glass"
        y: 200
        width: 300
        height: 80
        Text { text: "Радио Маяк" }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *surface = find("cardSurface");
    // The card's margin is 16 on every side.
    EXPECT_EQ(surface->position(), QPointF(16, 16));
    EXPECT_EQ(surface->width(), 300 - 32);
    EXPECT_EQ(surface->property("colors").toList(), Surfaces::toList({AppCardStyle::_getCardColor(false)}));
    EXPECT_DOUBLE_EQ(surface->property("radius").toDouble(), 20);
    page->setProperty("darkCard", true);
    page->setProperty("gradient", true);
    EXPECT_EQ(surface->property("colors").toList(), Surfaces::toList(AppCardStyle::_buildCardGradient(true)));
    EXPECT_EQ(surface->property("borderColor").value<QColor>(), AppCardStyle::border(true));

    // Software renderer: the translucent fill alone, following the theme.
    QQuickItem *glass = find("glassSurface");
    EXPECT_FALSE(find("glass")->property("blurred").toBool());
    EXPECT_EQ(glass->property("colors").toList(), Surfaces::toList({FrostedGlassStyle::fill(false)}));
    theme->toggleTheme();
    EXPECT_EQ(glass->property("colors").toList(), Surfaces::toList({FrostedGlassStyle::fill(true)}));
    EXPECT_TRUE(harness->visibleTexts().contains("Радио Маяк"));
}

// On the software renderer a frosted panel draws its backdrop blurred on the CPU: a painted one
// (the page's gradient) and any other item (sharp stripes of rectangles; the page under a modal
// popup), each cut to the panel's rounded shape, smooth, and the part of the backdrop under it.
TEST_F(ThemedTest, OnTheSoftwareRendererAFrostedPanelDrawsItsBackdropBlurred)
{
    QQuickItem *page = load(R"qml(
AppBackground {
    id: page
    anchors.fill: parent
    Row {
        id: stripes
        y: 400
        width: parent.width
        height: 200
        Repeater {
            model: 10
            Rectangle { required property int index; width: 40; height: 200; color: index % 2 ? "#101820" : "#f0e0c0" }
        }
    }
    OptimizedFrostedGlass {
        objectName: "overGradient"
        x: 30; y: 60; width: 340; height: 260
        blur: 20
        backdrop: page.backdrop
    }
    OptimizedFrostedGlass {
        objectName: "overStripes"
        x: 30; y: 440; width: 340; height: 120
        borderRadius: 24
        backdrop: stripes
    }
    function openPopup() { popup.open() }
    Popup {
        id: popup
        modal: true
        x: 100; y: 300; width: 200; height: 100
        Overlay.modal: ModalBackdrop {}
    }
})qml");
    ASSERT_TRUE(page);
    QMetaObject::invokeMethod(page, "openPopup");
    harness->render();
    for (const char *name : {"overGradient", "overStripes", "modalBackdropBlur"}) {
        SCOPED_TRACE(name);
        QQuickItem *blur = zt::findItem(zt::findItem(harness->window().contentItem(), QString::fromLatin1(name)),
                                        QStringLiteral("backdropBlurPicture"));
        ASSERT_NE(blur, nullptr);
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
            harness->render();
            return blur->property("ready").toBool();
        }, std::chrono::seconds(60)));
        EXPECT_EQ(zt::blurredBackdropFault(blur).toStdString(), "");
    }
    // The stripes' edges are gone: across them the picture's grey levels never reach either
    // stripe's own (a Gaussian of 10 over stripes of 40 leaves about three quarters of their
    // contrast).
    const QImage stripes = zt::findItem(find("overStripes"), QStringLiteral("backdropBlurPicture"))->property("picture").value<QImage>();
    int lowest = 255;
    int highest = 0;
    for (int x = 30; x < stripes.width() - 30; ++x) {
        lowest = std::min(lowest, qGray(stripes.pixel(x, stripes.height() / 2)));
        highest = std::max(highest, qGray(stripes.pixel(x, stripes.height() / 2)));
    }
    EXPECT_GT(lowest, qGray(QColor("#101820").rgb()) + 5);
    EXPECT_LT(highest, qGray(QColor("#f0e0c0").rgb()) - 5);
    EXPECT_GT(highest - lowest, 4) << "a flat fill";

    // The gradient is blurred once for its look and size: the panel resized and the page drawn
    // again make no blur; the dark theme's gradient is blurred anew, once.
    const int before = BlurredBackdrop::blurCount();
    find("overGradient")->setProperty("width", 300);
    harness->render();
    EXPECT_EQ(BlurredBackdrop::blurCount(), before);
    theme->toggleTheme();
    harness->render();
    harness->render();
    EXPECT_EQ(BlurredBackdrop::blurCount(), before + 1);
    QQuickItem *dark = zt::findItem(find("overGradient"), QStringLiteral("backdropBlurPicture"));
    EXPECT_EQ(zt::blurredBackdropFault(dark).toStdString(), "");
    EXPECT_LT(qGray(dark->property("picture").value<QImage>().pixel(150, 130)), 80) << "the dark gradient";
}

// A panel given no backdrop blurs its page's background, under it wherever it stands, also while
// the list it sits in scrolls; a panel on another panel, on a card or outside a page has nothing
// of its own to blur (what lies under it is the other surface's fill).
TEST_F(ThemedTest, APanelWithoutABackdropBlursItsPagesBackground)
{
    QQuickItem *page = load(R"qml(
Item {
    anchors.fill: parent
    OptimizedFrostedGlass { objectName: "outsidePage"; width: 100; height: 40 }
    AppBackground {
        id: page
        objectName: "page"
        y: 50
        width: parent.width
        height: parent.height - 50
        OptimizedFrostedGlass {
            objectName: "onPage"
            x: 30; y: 60; width: 340; height: 160
            OptimizedFrostedGlass { objectName: "onPanel"; x: 20; y: 20; width: 100; height: 40 }
        }
        AppCardBackground {
            y: 240; width: parent.width; isDarkMode: false; useGradient: false
            Item {
                width: 300; height: 60
                OptimizedFrostedGlass { objectName: "onCard"; width: 100; height: 40 }
            }
        }
        ListView {
            objectName: "list"
            y: 360; width: parent.width; height: 300
            model: 20
            delegate: Item {
                required property int index
                width: 400; height: 80
                OptimizedFrostedGlass { objectName: "row_" + parent.index; x: 20; y: 10; width: 360; height: 60 }
            }
        }
    }
})qml");
    ASSERT_TRUE(page);
    harness->render();
    const auto blurOf = [this](const char *name) {
        return zt::findItem(find(name), QStringLiteral("backdropBlurPicture"));
    };
    QQuickItem *background = find("page")->property("backdrop").value<QQuickItem *>();
    ASSERT_NE(background, nullptr);

    const struct
    {
        const char *panel;
        bool blurs;
    } cases[] = {{"onPage", true}, {"row_0", true}, {"onPanel", false}, {"onCard", false}, {"outsidePage", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        QQuickItem *blur = blurOf(c.panel);
        ASSERT_NE(blur, nullptr);
        EXPECT_EQ(blur->property("backdrop").value<QQuickItem *>(), c.blurs ? background : nullptr);
        EXPECT_EQ(zt::isShown(blur), c.blurs);
    }
    EXPECT_EQ(blurOf("onPage")->property("region").toRectF(), QRectF(30, 60, 340, 160));
    EXPECT_EQ(blurOf("row_0")->property("region").toRectF(), QRectF(20, 370, 360, 60));

    // The list scrolls: the blur under its first row is taken from where the row now stands.
    QQuickItem *list = find("list");
    list->setProperty("contentY", 50);
    harness->render();
    EXPECT_EQ(blurOf("row_0")->property("region").toRectF(), QRectF(20, 320, 360, 60));
}

// On the software renderer a rounded clip draws a picture of what it holds cut to its corners,
// which still takes the taps, and takes it again once the window rests after it changed, or at
// once when asked.
TEST_F(ThemedTest, OnTheSoftwareRendererARoundedClipCutsItsCornersThroughAPicture)
{
    QQuickItem *page = load(R"qml(
Rectangle {
    id: page
    color: "white"
    property int taps: 0
    property color fill: "#d02020"
    RoundedClip {
        objectName: "clip"
        x: 40; y: 40; width: 200; height: 120
        radius: 30
        Rectangle {
            anchors.fill: parent
            color: page.fill
            MouseArea { anchors.fill: parent; onClicked: page.taps++ }
        }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *picture = zt::findItem(find("clip"), QStringLiteral("roundedClipPicture"));
    ASSERT_NE(picture, nullptr);
    const auto rested = [&] {
        return zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
            harness->render();
            harness->render();
            return picture->property("ready").toBool();
        }, std::chrono::seconds(60));
    };
    ASSERT_TRUE(rested());
    QImage frame = harness->render();
    EXPECT_EQ(frame.pixelColor(42, 42), QColor("white")) << "the corner is cut";
    EXPECT_EQ(frame.pixelColor(140, 100), QColor("#d02020"));
    EXPECT_EQ(frame.pixelColor(42, 100), QColor("#d02020")) << "the straight edge is kept";

    EXPECT_TRUE(harness->tap(find("clip")));
    EXPECT_EQ(page->property("taps").toInt(), 1);

    page->setProperty("fill", QColor("#2040d0"));
    ASSERT_TRUE(rested());
    frame = harness->render();
    EXPECT_EQ(frame.pixelColor(140, 100), QColor("#2040d0")) << "taken again";
    EXPECT_EQ(frame.pixelColor(42, 42), QColor("white"));

    // Asked to, it takes the change at once, with no rest of the window (a stroke being drawn).
    page->setProperty("fill", QColor("#20a040"));
    QMetaObject::invokeMethod(find("clip"), "takeAgain");
    harness->render();
    harness->render();
    frame = harness->render();
    EXPECT_EQ(frame.pixelColor(140, 100), QColor("#20a040"));
    EXPECT_EQ(frame.pixelColor(42, 42), QColor("white"));
}

// Rounded clips side by side rest together: one taking its picture again is no change for the
// other, so at rest none takes another (each retake used to set the others going, for good). A
// new picture is still a change for a frosted panel that blurs what lies under it.
TEST_F(ThemedTest, RoundedClipsOnOnePageRestTogether)
{
    QQuickItem *page = load(R"qml(
Rectangle {
    id: page
    color: "white"
    property color fill: "#d02020"
    Item {
        id: cards
        width: 400; height: 300
        Repeater {
            model: 3
            RoundedClip {
                required property int index
                objectName: "clip" + index
                x: 20 + index * 125; y: 40; width: 110; height: 160
                radius: 20
                Rectangle { anchors.fill: parent; color: index === 0 ? page.fill : "#2040d0" }
            }
        }
    }
    OptimizedFrostedGlass {
        objectName: "glass"
        x: 0; y: 120; width: 400; height: 60
        blur: 0
        backdrop: cards
    }
})qml");
    ASSERT_TRUE(page);
    QList<QQuickItem *> pictures;
    for (int i = 0; i < 3; ++i)
        pictures << zt::findItem(find(QStringLiteral("clip%1").arg(i)), QStringLiteral("roundedClipPicture"));
    pictures << zt::findItem(find("glass"), QStringLiteral("backdropBlurPicture"));
    for (QQuickItem *picture : std::as_const(pictures))
        ASSERT_NE(picture, nullptr);
    const auto rest = [&] {
        return zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
            harness->render();
            harness->render();
            return std::all_of(pictures.begin(), pictures.end(), [](QQuickItem *p) { return p->property("ready").toBool(); });
        }, std::chrono::seconds(60));
    };
    ASSERT_TRUE(rest());

    // Being taken, a picture is not ready: count how often that happens at rest. The window draws
    // only what is asked of it here, by its own frame loop, which runs in real time (a test's
    // render() would be a change); the first quiet spell takes the pictures once more after the
    // frames drawn above.
    int retakes = 0;
    QObject counting; // ends the counting with the test: the page goes later
    for (QQuickItem *picture : std::as_const(pictures)) {
        auto *backdrop = qobject_cast<BlurredBackdrop *>(picture);
        ASSERT_NE(backdrop, nullptr);
        QObject::connect(backdrop, &BlurredBackdrop::readyChanged, &counting, [&retakes, backdrop] {
            if (!backdrop->ready())
                ++retakes;
        });
    }
    const auto quietSpell = [&] {
        time.advance(std::chrono::milliseconds(BlurredBackdrop::settleMs + 50));
        zt::runUntil([] { return false; }, std::chrono::milliseconds(60));
    };
    quietSpell();
    retakes = 0;
    for (int spell = 0; spell < 8; ++spell)
        quietSpell();
    EXPECT_EQ(retakes, 0) << "pictures taken again with nothing changed";

    // The first card changes: its picture follows, and so does the frosted panel over it.
    page->setProperty("fill", QColor("#20a040"));
    harness->render();
    ASSERT_TRUE(rest());
    ASSERT_TRUE(rest());
    const QImage frame = harness->render();
    EXPECT_EQ(frame.pixelColor(75, 60), QColor("#20a040"));
    const QImage glass = pictures.last()->property("picture").value<QImage>();
    EXPECT_EQ(glass.pixelColor(glass.width() * 75 / 400, glass.height() / 2), QColor("#20a040")) << "the panel's blur is taken again";
}

} // namespace

namespace {

// A page built from the backgrounds and skeletons, light and dark.
const char *kBackgroundsPage = R"qml(
AppBackground {
    anchors.fill: parent
    Column {
        id: column
        width: parent.width
        spacing: 0
        AppCardBackground {
            width: column.width
            isDarkMode: Tokens.dark
            useGradient: true
            padding: 16
            Column {
                width: parent.width
                spacing: 6
                Text { text: "连续打卡 7 天"; font.pixelSize: 18; font.bold: true; color: Tokens.text; font.family: Tokens.fontFamily }
                Text { text: "今日学习 20 个单词 · Учим слова"; font.pixelSize: 14; color: Tokens.secondaryText; font.family: Tokens.fontFamily }
            }
        }
        Item {
            width: column.width
            height: 110
            Rectangle { id: stripes; x: 16; width: parent.width - 32; height: 110; radius: 16; color: "transparent"
                Row { anchors.fill: parent; Repeater { model: 8; Rectangle { required property int index; width: stripes.width / 8; height: 110; color: Tokens.categoryColor(["基础", "大学", "商务", "考试", "旅游", "新闻", "文学", "口语"][index]) } } }
            }
            OptimizedFrostedGlass {
                x: 40; y: 20; width: parent.width - 80; height: 70
                backdrop: stripes
                padding: 16
                Text { anchors.verticalCenter: parent.verticalCenter; text: "Радио Маяк · 正在播放"; font.pixelSize: 16; color: Tokens.text; font.family: Tokens.fontFamily }
            }
        }
        LearningRecordSkeleton { width: column.width; height: 260 }
        SearchLoadingWidget { x: (column.width - width) / 2; width: 220; message: "正在查询..." }
    }
}
)qml";

TEST_F(ThemedTest, BackgroundsPageScreenshotsLightAndDark)
{
    load(kBackgroundsPage, QSize(420, 760));
    time.advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("backgrounds-light.png"))));
    theme->toggleTheme();
    harness->render();
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("backgrounds-dark.png"))));
}

} // namespace

// The roles read the values of the names they stand for, in the light and the dark look, and
// follow a change of theme.
TEST_F(ThemedTest, TokenRolesReadTheValuesTheyStandFor)
{
    load(R"qml(
Item {
    objectName: "roles"
    property var pairs: [[Tokens.background, Tokens.pageBackground], [Tokens.surface, Tokens.card],
                         [Tokens.positive, Tokens.right], [Tokens.negative, Tokens.wrong],
                         [Tokens.neutral, Tokens.fair]]
    property bool dark: Tokens.dark
})qml");
    QQuickItem *roles = find("roles");
    QList<QColor> backgrounds;
    for (bool dark : {false, true}) {
        if (roles->property("dark").toBool() != dark)
            theme->toggleTheme();
        ASSERT_EQ(roles->property("dark").toBool(), dark);
        const QVariantList pairs = roles->property("pairs").toList();
        ASSERT_EQ(pairs.size(), 5);
        backgrounds.append(pairs.at(0).toList().at(0).value<QColor>());
        for (const QVariant &pair : pairs) {
            const QVariantList both = pair.toList();
            EXPECT_TRUE(both.at(0).value<QColor>().isValid());
            EXPECT_EQ(both.at(0).value<QColor>(), both.at(1).value<QColor>()) << dark;
        }
    }
    EXPECT_NE(backgrounds.at(0), backgrounds.at(1)) << "the background has a dark value of its own";
}
