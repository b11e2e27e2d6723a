#include <gtest/gtest.h>

#include "app.h"
#include "global/global.h"
#include "global/services/font_size_service.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"
#include "text_fit.h"
#include "preferences_store.h"
#include "router.h"
#include "translations.h"

#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace {

int pixelSize(const QQuickItem *item)
{
    return item->property("font").value<QFont>().pixelSize();
}

class AppTextScaleTest : public ::testing::Test
{
protected:
    zt::TempFolders folders;
    void SetUp() override
    {
        zf::PreferencesStore::resetShared();
        LogWriteUtils::getIns().logFilePath.clear();
        zf::Container::instance().reset();
        zf::Router::instance().reset();
        ASSERT_TRUE(zt::awaitVoid(Global::init()));
        fonts = zf::Container::instance().tryFind<FontSizeService>();
        ASSERT_NE(fonts, nullptr);
    }
    void TearDown() override
    {
        zf::Router::instance().reset();
        zf::Container::instance().reset();
        zt::runUntil([] { return false; }, std::chrono::milliseconds(5));
        zf::PreferencesStore::resetShared();
        zf::Translations::instance().setLocale(std::nullopt);
    }
    void setScale(double scale) { ASSERT_TRUE(zt::awaitVoid(fonts->setFontSizeValue(scale))); }
    FontSizeService *fonts = nullptr;
};

TEST_F(AppTextScaleTest, PagesUnderTheRootFollowTheFontSizeStep)
{
    App::configure();
    // A start route no page claims: the not-found page.
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zf::Translations::instance().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.load(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml"))), nullptr)
        << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    harness.render();

    // The not-found page's message is 16 pixels at the standard step.
    QQuickItem *message = harness.findByText(QStringLiteral("抱歉，您访问的页面不存在"));
    ASSERT_NE(message, nullptr) << harness.visibleTexts().join(u'|').toStdString();
    EXPECT_EQ(pixelSize(message), 16);

    setScale(FontSizeScale::scale(FontSizeScale::extraLarge)); // 1.35
    harness.render();
    EXPECT_EQ(pixelSize(message), 22);

    // A page opened afterwards comes up scaled, and the first keeps its own base size.
    zf::Router::instance().to(Routes::switchLanguage);
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::switchLanguage; }, std::chrono::seconds(2));
    harness.render();
    QQuickItem *title = harness.findByText(QStringLiteral("语言切换"));
    ASSERT_NE(title, nullptr) << harness.visibleTexts().join(u'|').toStdString();
    const int scaledTitle = pixelSize(title);

    setScale(1.0);
    harness.render();
    EXPECT_EQ(pixelSize(message), 16);
    EXPECT_EQ(qRound(pixelSize(title) * 1.35), scaledTitle);
}

TEST_F(AppTextScaleTest, RebindingsAndInheritedFontsAreScaledOnce)
{
    setScale(1.5);
    zt::PageHarness harness(QSize(400, 300));
    QQuickItem *page = harness.loadData(R"qml(
import QtQuick
import QtQuick.Controls
import Zorkamo.App
Item {
    property int size: 10
    AppTextScale {}
    Text { objectName: "bound"; text: "привет"; font.pixelSize: parent.size }
    Text { objectName: "plain"; text: "默认字号" }
    TextField { objectName: "field"; y: 40; placeholderText: "搜索单词..."; font.pixelSize: 16 }
    Loader { objectName: "later"; active: false; sourceComponent: Text { text: "late"; font.pixelSize: 20 } }
}
)qml");
    ASSERT_NE(page, nullptr) << harness.errors().join(u'\n').toStdString();
    harness.render();

    QQuickItem *bound = harness.findByObjectName(QStringLiteral("bound"));
    EXPECT_EQ(pixelSize(bound), 15);
    // The page changes the size: the new size is the base.
    page->setProperty("size", 20);
    EXPECT_EQ(pixelSize(bound), 30);

    // A text without a size of its own scales the default point size.
    QQuickItem *plain = harness.findByObjectName(QStringLiteral("plain"));
    EXPECT_NEAR(plain->property("font").value<QFont>().pointSizeF(), QFont().pointSizeF() * 1.5, 0.01);

    // The field's placeholder copies the field's font: scaled once, not twice.
    QQuickItem *field = harness.findByObjectName(QStringLiteral("field"));
    EXPECT_EQ(pixelSize(field), 24);
    QQuickItem *placeholder = nullptr;
    for (QQuickItem *child : field->childItems())
        if (AppTextScale::isTextItem(child))
            placeholder = child;
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(pixelSize(placeholder), 24);
    setScale(1.0);
    EXPECT_EQ(pixelSize(field), 16);
    EXPECT_EQ(pixelSize(placeholder), 16);

    // Items created later are found too.
    setScale(1.5);
    harness.findByObjectName(QStringLiteral("later"))->setProperty("active", true);
    auto *late = harness.findByObjectName(QStringLiteral("later"))->property("item").value<QQuickItem *>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(pixelSize(late), 30);
}


// A binding of another part of a text's font (its weight, style or family) that runs again writes
// the scaled size back with it: the text keeps the page's size times the scale, however often it
// runs, and follows the scale afterwards.
TEST_F(AppTextScaleTest, AChangeOfWeightStyleOrFamilyKeepsTheSizeScaledOnce)
{
    setScale(1.6);
    zt::PageHarness harness(QSize(400, 300));
    QQuickItem *page = harness.loadData(R"qml(
import QtQuick
import Zorkamo.App
Item {
    property bool on: false
    AppTextScale {}
    Text { objectName: "weight"; text: "真人"; font.pixelSize: 15; font.weight: parent.on ? Font.DemiBold : Font.Normal }
    Text { objectName: "bold"; text: "机器"; font.pixelSize: 15; font.bold: parent.on }
    Text { objectName: "italic"; text: "Marck"; font.pixelSize: 15; font.italic: parent.on }
    Text { objectName: "family"; text: "Great Vibes"; font.pixelSize: 15; font.family: parent.on ? "serif" : "sans-serif" }
    Text { objectName: "points"; text: "高级设置"; font.pointSize: 10; font.weight: parent.on ? Font.Bold : Font.Normal }
}
)qml");
    ASSERT_NE(page, nullptr) << harness.errors().join(u'\n').toStdString();
    harness.render();
    const auto size = [&](const char *name) {
        const QFont font = harness.findByObjectName(QString::fromLatin1(name))->property("font").value<QFont>();
        return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF();
    };
    const struct
    {
        const char *name;
        double scaled; // at 1.6
        double standard; // at 1.0
    } texts[] = {{"weight", 24, 15}, {"bold", 24, 15}, {"italic", 24, 15}, {"family", 24, 15}, {"points", 16, 10}};
    for (int flip = 0; flip < 4; ++flip) {
        page->setProperty("on", !page->property("on").toBool());
        for (const auto &t : texts)
            EXPECT_NEAR(size(t.name), t.scaled, 0.01) << t.name << " after " << flip + 1 << " changes";
    }
    setScale(1.0);
    for (const auto &t : texts)
        EXPECT_NEAR(size(t.name), t.standard, 0.01) << t.name;
}

// Icons keep the size their page gives them at every text size, as the icon square around them
// does, while the text beside them grows: a glyph drawn larger would run out of its square into
// that text. A text that takes the icon font later stops growing, and grows again without it.
TEST_F(AppTextScaleTest, IconsKeepTheirSizeWhileTheTextBesideThemGrows)
{
    setScale(1.6);
    zt::PageHarness harness(QSize(400, 300));
    QQuickItem *page = harness.loadData(R"qml(
import QtQuick
import Zorkamo.App
import Zorkamo.Widgets
Item {
    property bool glyph: false
    AppTextScale {}
    Row {
        AppIcon { objectName: "icon"; name: "close"; size: 20 }
        Text { objectName: "title"; text: "打卡详情"; font.pixelSize: 20 }
    }
    Text { objectName: "switching"; y: 60; text: "info"; font.pixelSize: 20; font.family: parent.glyph ? "Material Icons" : "sans-serif" }
    // An app-bar action whose icon is a character.
    UnifiedAppBarButton { objectName: "slash"; y: 120; icon: "斩" }
}
)qml");
    ASSERT_NE(page, nullptr) << harness.errors().join(u'\n').toStdString();
    harness.render();
    QQuickItem *icon = harness.findByObjectName(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    QQuickItem *glyph = nullptr;
    for (QQuickItem *child : icon->childItems())
        if (AppTextScale::isTextItem(child))
            glyph = child;
    ASSERT_NE(glyph, nullptr);
    QQuickItem *switching = harness.findByObjectName(QStringLiteral("switching"));
    const struct
    {
        bool glyph;
        int switching; // at 1.6
    } steps[] = {{false, 32}, {true, 20}, {false, 32}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.glyph ? "in the icon font" : "in a text face");
        page->setProperty("glyph", step.glyph);
        harness.render();
        EXPECT_EQ(pixelSize(glyph), 20);
        EXPECT_LE(glyph->property("contentWidth").toDouble(), icon->width() + 0.5) << "the glyph runs out of its square";
        EXPECT_EQ(pixelSize(harness.findByObjectName(QStringLiteral("title"))), 32);
        EXPECT_EQ(pixelSize(switching), step.switching);
    }
    // The character drawn as an app-bar icon stays inside its round box.
    QQuickItem *slash = harness.findByObjectName(QStringLiteral("appBarButtonIcon"));
    ASSERT_NE(slash, nullptr);
    QQuickItem *box = slash->parentItem();
    EXPECT_LE(slash->property("contentWidth").toDouble(), box->width() - 8) << "runs past its box";
    EXPECT_LE(slash->property("contentHeight").toDouble(), box->height() - 4) << "runs past its box";
}

// A tap beside a focused text field takes its focus, on the page itself and in a scrolling list
// that takes the press (a control that takes the tap for itself keeps it, the focus staying).
TEST_F(AppTextScaleTest, ATapBesideAFocusedFieldTakesItsFocusOnEveryKindOfPage)
{
    struct Case
    {
        const char *what;
        const char *page;
        bool keeps; // the tap lands on a control that takes it
    };
    const Case cases[] = {
        {"plain page", "Item { anchors.fill: parent; TextField { objectName: 'field'; x: 10; y: 10; width: 200 } }", false},
        {"scrolling page",
         "Flickable { anchors.fill: parent; contentHeight: 2000\n"
         "    TextField { objectName: 'field'; x: 10; y: 10; width: 200 } }",
         false},
        {"a control in a scrolling page",
         "Flickable { anchors.fill: parent; contentHeight: 2000\n"
         "    TextField { objectName: 'field'; x: 10; y: 10; width: 200 }\n"
         "    MouseArea { y: 250; width: 400; height: 100 } }",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zt::PageHarness harness(QSize(400, 400));
        const QByteArray qml = QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Zorkamo.App\n"
                                          "AppContent { anchors.fill: parent\n")
                               + c.page + "\n}";
        ASSERT_NE(harness.loadData(qml), nullptr) << harness.errors().join(u'\n').toStdString();
        harness.render();
        QQuickItem *field = harness.findByObjectName(QStringLiteral("field"));
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        ASSERT_TRUE(field->hasActiveFocus());
        // A tap inside the field keeps it.
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, QPoint(50, 20));
        harness.render();
        EXPECT_TRUE(field->hasActiveFocus());
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, QPoint(200, 300));
        zt::runUntil([] { return false; }, std::chrono::milliseconds(5));
        harness.render();
        EXPECT_EQ(field->hasActiveFocus(), c.keeps);
    }
}

} // namespace

namespace {

// The alphabet page's settings card with the text as large as the learner can make it: both
// chips of each row stay whole inside the card, under the row's name where they do not fit
// beside it, and the card stays inside the window; choosing leaves their texts at their size.
TEST_F(AppTextScaleTest, TheAlphabetChoicesStayInsideTheirCardAtEveryTextSize)
{
    App::configure();
    zf::Translations::instance().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // A start route no page claims: the alphabet page is opened over it, afresh for each case.
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zt::PageHarness harness(QSize(360, 640));
    ASSERT_NE(harness.load(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml"))), nullptr)
        << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    const auto shown = [&](const char *name) { return harness.root()->findChild<QQuickItem *>(QString::fromLatin1(name)); };

    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(420, 760), 1.6}, {QSize(320, 640), 1.35}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px wide at %2").arg(c.window.width()).arg(c.scale).toStdString());
        // The text size is chosen first, then the sheet opened.
        harness.resize(c.window);
        setScale(c.scale);
        zf::Router::instance().to(Routes::alphabet);
        ASSERT_TRUE(zt::runUntil([&] { return shown("settingsButton"); }));
        harness.render();
        QQuickItem *button = shown("settingsButton");
        QObject *sheet = harness.root()->findChild<QObject *>(QStringLiteral("settingsSheet"));
        ASSERT_NE(sheet, nullptr);
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        ASSERT_TRUE(zt::runUntil([&] { return sheet->property("opened").toBool(); }));
        harness.render();
        QQuickItem *card = shown("alphabetCard");
        ASSERT_NE(card, nullptr);
        // The card's own box, without the gap below it.
        QRectF cardBox = sceneBox(card);
        cardBox.setHeight(card->property("cardHeight").toDouble());
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.window)).contains(cardBox)) << "the card runs past the window";
        for (const char *chipName : {"alphabet_human", "alphabet_machine", "alphabet_MarckScript", "alphabet_GreatVibes"}) {
            QQuickItem *chip = shown(chipName);
            ASSERT_NE(chip, nullptr) << chipName;
            EXPECT_TRUE(cardBox.contains(sceneBox(chip))) << chipName << " runs past the card";
        }
        EXPECT_TRUE(zt::clippedTexts(card).isEmpty()) << zt::clippedTexts(card).join(u'|').toStdString();

        // Choosing turns a chip's text bold and back: its size stays what it was.
        const auto chipTextSize = [&](const char *chipName) {
            for (QQuickItem *child : shown(chipName)->childItems())
                if (AppTextScale::isTextItem(child))
                    return pixelSize(child);
            return -1;
        };
        const int human = chipTextSize("alphabet_human");
        const int machine = chipTextSize("alphabet_machine");
        for (const char *chipName : {"alphabet_machine", "alphabet_human", "alphabet_machine", "alphabet_human"}) {
            QQuickItem *chip = shown(chipName);
            QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
            harness.render();
        }
        EXPECT_EQ(chipTextSize("alphabet_human"), human);
        EXPECT_EQ(chipTextSize("alphabet_machine"), machine);
        EXPECT_TRUE(cardBox.contains(sceneBox(shown("alphabet_machine")))) << "alphabet_machine runs past the card after the choices";
        zf::Router::instance().back();
        ASSERT_TRUE(zt::runUntil([&] { return !shown("settingsButton"); }));
    }
}

} // namespace

// The standard app bar's title on a phone, its actions beside it: a title that reads whole at the
// normal text size still does with the text at its largest (it gives up the enlargement before it
// gives up its letters), and it never runs into the actions.
TEST_F(AppTextScaleTest, TheAppBarsTitleReadsWholeAtEveryTextSize)
{
    App::configure();
    zf::Translations::instance().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zt::PageHarness harness(QSize(360, 640));
    ASSERT_NE(harness.load(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml"))), nullptr)
        << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto shownTitle = [&](const QString &text) -> QQuickItem * {
        for (QQuickItem *item : harness.root()->findChildren<QQuickItem *>(QStringLiteral("appBarTitle")))
            if (item->isVisible() && item->property("text").toString() == text && item->window())
                return item;
        return nullptr;
    };
    const struct
    {
        QString route;
        const char *title;
    } pages[] = {{Routes::quickReview, "快速刷词"}, {Routes::favorites, "我的收藏"}};
    for (const auto &page : pages) {
        for (const double scale : {1.0, 1.35, 1.6}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QString::fromUtf8(page.title)).arg(scale).toStdString());
            setScale(scale);
            zf::Router::instance().to(page.route);
            const QString title = QString::fromUtf8(page.title);
            ASSERT_TRUE(zt::runUntil([&] { return shownTitle(title) != nullptr; }));
            harness.render();
            QQuickItem *bar = shownTitle(title);
            EXPECT_FALSE(bar->property("truncated").toBool()) << "cut to " << harness.visibleTexts().join(u'|').toStdString();
            const QRectF box = sceneBox(bar);
            const qreal drawn = std::min<qreal>(bar->width(), bar->property("contentWidth").toReal());
            EXPECT_LE(box.left() + drawn, 360);
            zf::Router::instance().back();
            ASSERT_TRUE(zt::runUntil([&] { return shownTitle(title) == nullptr; }));
        }
    }
}

// A standard app bar's title that gives back a larger text size to read whole stands where it
// stands at the normal size: in the middle of the bar's height, level with the back button and the
// actions, not drawn smaller at the top of the taller line the larger size had.
TEST_F(AppTextScaleTest, TheAppBarsShrunkTitleStaysLevelWithTheBar)
{
    App::configure();
    zf::Translations::instance().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zt::PageHarness harness(QSize(360, 640));
    ASSERT_NE(harness.load(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml"))), nullptr)
        << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    const auto shownTitle = [&](const QString &text) -> QQuickItem * {
        for (QQuickItem *item : harness.root()->findChildren<QQuickItem *>(QStringLiteral("appBarTitle")))
            if (item->isVisible() && item->property("text").toString() == text && item->window())
                return item;
        return nullptr;
    };
    // The middle, from the top of the window, of the rows in which the title's box holds pixels of
    // the title's colour, as the window draws it.
    const auto inkMiddle = [&](QQuickItem *title) -> double {
        const QImage picture = harness.render();
        const QRect box = title->mapRectToScene(QRectF(0, 0, title->width(), title->height())).toAlignedRect() & picture.rect();
        const QColor ink = title->property("color").value<QColor>();
        int top = -1;
        int bottom = -1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = picture.pixelColor(x * picture.devicePixelRatio(), y * picture.devicePixelRatio());
                if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) + std::abs(pixel.blue() - ink.blue()) < 60) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        return top < 0 ? -1 : (top + bottom + 1) / 2.0;
    };
    const struct
    {
        QString route;
        const char *title;
    } pages[] = {{Routes::quickReview, "快速刷词"}, {Routes::favorites, "我的收藏"}};
    for (const auto &page : pages) {
        const QString title = QString::fromUtf8(page.title);
        double normal = -1;
        for (const double scale : {1.0, 1.35, 1.6}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(title).arg(scale).toStdString());
            setScale(scale);
            zf::Router::instance().to(page.route);
            ASSERT_TRUE(zt::runUntil([&] { return shownTitle(title) != nullptr; }));
            harness.render();
            const double middle = inkMiddle(shownTitle(title));
            ASSERT_GT(middle, 0) << "no title drawn";
            if (scale == 1.0)
                normal = middle;
            EXPECT_NEAR(middle, normal, 1.5) << "the title's letters stand off the bar's middle";
            zf::Router::instance().back();
            ASSERT_TRUE(zt::runUntil([&] { return shownTitle(title) == nullptr; }));
        }
    }
}
