#include "navigation_host.h"

#include "container.h"
#include "kept_fonts.h"
#include "harness.h"
#include "page_harness.h"
#include "page_transition.h"
#include "router.h"
#include "uncaught_errors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class NavigationHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A page that shows its route; one that needs its controller.
        write("PlainPage.qml", R"(
            import QtQuick
            import Zorkamo.Framework
            Rectangle {
                id: root
                required property RouteContext route
                color: "white"
                Text { objectName: "title"; text: "plain " + root.route.location }
            })");
        write("ControlledPage.qml", R"(
            import QtQuick
            import Zorkamo.Framework
            Item {
                id: root
                required property RouteContext route
                required property QtObject controller
                Text { text: "controlled by " + root.controller.objectName }
                Text { y: 20; text: "book " + root.route.argument("bookId") }
            })");
        // Texts in fonts no other page uses, one of them nested.
        write("FontsPage.qml", R"(
            import QtQuick
            Item {
                Text { objectName: "large"; text: "Большой"; font.pixelSize: 37 }
                Item {
                    y: 50
                    TextInput { objectName: "bold"; text: "粗体"; font.pixelSize: 41; font.bold: true }
                }
            })");
        // A page with a tool tip of its own and the shared one of an item, both up.
        write("TipPage.qml", R"(
            import QtQuick
            import QtQuick.Controls
            Item {
                id: page
                property bool tips: false
                Item { objectName: "tipOwner"; width: 40; height: 40; ToolTip.text: "更多操作"; ToolTip.visible: page.tips }
                ToolTip { objectName: "tip"; text: "滚动到顶部"; visible: page.tips }
            })");
        // A page with a sheet of its own that can hold the keys.
        write("SheetPage.qml", R"(
            import QtQuick
            Item {
                Item { objectName: "pageField"; width: 40; height: 20 }
                Item { objectName: "pageSheet"; anchors.fill: parent }
            })");
        zf::RouteEntry sheet;
        sheet.name = QStringLiteral("/sheet");
        sheet.page = url("SheetPage.qml");
        zf::RouteEntry tips;
        tips.name = QStringLiteral("/tips");
        tips.page = url("TipPage.qml");
        zf::RouteEntry plain;
        plain.name = QStringLiteral("/plain");
        plain.page = url("PlainPage.qml");
        zf::RouteEntry controlled;
        controlled.name = QStringLiteral("/controlled");
        controlled.page = url("ControlledPage.qml");
        controlled.bindings.push_back(zf::makeBinding([] {
            auto controller = std::make_unique<QObject>();
            controller->setObjectName("C1");
            zf::Container::instance().put(std::move(controller));
        }));
        controlled.controller = [] { return zf::Container::instance().find<QObject>(); };
        zf::RouteEntry fonts;
        fonts.name = QStringLiteral("/fonts");
        fonts.page = url("FontsPage.qml");
        router.setRoutes({plain, controlled, fonts, tips, sheet});
    }
    void TearDown() override
    {
        router.reset();
        zf::Container::instance().reset();
        zt::processEvents();
    }
    void write(const QString &name, const QByteArray &qml)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qml);
    }
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(dir.filePath(name)); }
    // A page opened directly with a controller of its own ("C2").
    zf::PageRequest controlledPage() const
    {
        zf::PageRequest request;
        request.page = url("ControlledPage.qml");
        request.name = "/slid";
        request.bindings.push_back(zf::makeBinding([] {
            auto controller = std::make_unique<QObject>();
            controller->setObjectName("C2");
            zf::Container::instance().put(std::move(controller));
        }));
        request.controller = [] { return zf::Container::instance().find<QObject>(); };
        return request;
    }
    const zf::PageTransition slide{zf::PageTransition::Kind::slideFromRight, std::chrono::milliseconds(350),
                                   QEasingCurve::OutCubic};

    QTemporaryDir dir;
    zt::FakeTime time;
    zf::Router &router = zf::Router::instance();
};

TEST_F(NavigationHostTest, ShowsTheTopPageAndDestroysPagesWhoseRouteLeft)
{
    router.to("/plain");
    zt::PageHarness harness(QSize(360, 640));
    zf::NavigationHost *host = harness.loadNavigationHost();
    ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
    ASSERT_NE(host->currentItem(), nullptr) << "the page already on the stack is shown";
    EXPECT_NE(harness.findByText("plain /plain"), nullptr);
    EXPECT_EQ(host->currentItem()->size(), QSizeF(360, 640));

    router.to("/controlled", QVariantMap{{"bookId", "7"}});
    QPointer<QQuickItem> controlled = host->currentItem();
    ASSERT_NE(controlled, nullptr);
    EXPECT_NE(harness.findByText("controlled by C1"), nullptr);
    EXPECT_NE(harness.findByText("book 7"), nullptr);
    EXPECT_EQ(harness.findByText("plain /plain"), nullptr) << "the page underneath still shows";
    EXPECT_EQ(host->depth(), 2);

    router.back();
    EXPECT_NE(harness.findByText("plain /plain"), nullptr);
    EXPECT_EQ(harness.findByText("controlled by C1"), nullptr);
    zt::processEvents();
    EXPECT_TRUE(controlled.isNull()) << "the page of the route that left was kept";
    EXPECT_EQ(host->depth(), 1);

    router.offAll("/plain");
    EXPECT_EQ(host->depth(), 1);
    EXPECT_NE(harness.findByText("plain /plain"), nullptr);

    const QString shot = dir.filePath("host.png");
    ASSERT_TRUE(harness.screenshot(shot));
    QImage image(shot);
    EXPECT_EQ(image.size(), QSize(360, 640));
}

// A page that cannot be built is shown as nothing, and what went wrong reaches the application's
// UI-error handler with the page's address, whether its QML does not load or its object cannot be
// completed.
TEST_F(NavigationHostTest, APageThatFailsToBuildIsReportedAsAUiError)
{
    write("BrokenPage.qml", "import QtQuick\nItem { width: }\n");
    write("NeedsControllerPage.qml", R"(
        import QtQuick
        Item { required property QtObject controller }
    )");
    QStringList reported;
    zf::UiErrors::setHandler([&](const QString &error, const QString &) { reported.append(error); });
    const struct {
        const char *file;
        const char *says;
    } cases[] = {
        {"BrokenPage.qml", "did not load"},
        {"NeedsControllerPage.qml", "controller"},
    };
    zt::PageHarness harness(QSize(360, 640));
    router.to("/plain");
    zf::NavigationHost *host = harness.loadNavigationHost();
    ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        reported.clear();
        zf::PageRequest request;
        request.page = url(QString::fromLatin1(c.file));
        request.name = "/broken";
        router.toPage(request);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(QString::fromLatin1(c.file))) << reported[0].toStdString();
        EXPECT_TRUE(reported[0].contains(QString::fromLatin1(c.says))) << reported[0].toStdString();
        router.back();
    }
    zf::UiErrors::setHandler({});
}

// A tool tip belongs to the page under the pointer: when another page comes over it, or it leaves,
// the tip goes with it.
TEST_F(NavigationHostTest, ToolTipsCloseWhenTheirPageGivesWay)
{
    router.to("/tips");
    zt::PageHarness harness(QSize(360, 640));
    zf::NavigationHost *host = harness.loadNavigationHost();
    ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
    harness.render();
    QQuickItem *page = host->currentItem();
    ASSERT_NE(page, nullptr);
    QPointer<QObject> own = page->findChild<QObject *>("tip");
    ASSERT_TRUE(own);
    page->setProperty("tips", true);
    harness.render();
    ASSERT_TRUE(own->property("visible").toBool());
    const auto sharedTipShown = [&] {
        for (QQuickItem *layer : harness.window().contentItem()->childItems())
            if (layer->inherits("QQuickOverlay"))
                for (QQuickItem *popupItem : layer->childItems())
                    if (popupItem->parent() && popupItem->parent() != own && popupItem->parent()->inherits("QQuickToolTip")
                        && popupItem->parent()->property("visible").toBool())
                        return true;
        return false;
    };
    ASSERT_TRUE(sharedTipShown());

    router.to("/plain");
    harness.render();
    EXPECT_FALSE(own->property("visible").toBool()) << "a page's own tip stays over the next page";
    EXPECT_FALSE(sharedTipShown()) << "the shared tip stays over the next page";
}

// The fonts of a page that left stay loaded for the next page that uses them.
TEST_F(NavigationHostTest, APageThatLeavesKeepsTheFontsItsTextsUsed)
{
    zf::KeptFonts::instance().clear();
    router.to("/plain");
    zt::PageHarness harness(QSize(360, 640));
    ASSERT_NE(harness.loadNavigationHost(), nullptr) << harness.errors().join('\n').toStdString();
    router.to("/fonts");
    QList<QFont> used;
    for (const char *name : {"large", "bold"}) {
        QQuickItem *text = harness.findByObjectName(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        used.append(text->property("font").value<QFont>());
        EXPECT_FALSE(zf::KeptFonts::instance().contains(used.back())) << name << " kept while shown";
    }
    router.back();
    for (const QFont &font : used)
        EXPECT_TRUE(zf::KeptFonts::instance().contains(font)) << font.key().toStdString();
}

// A page pushed with a slide comes in from the right edge while the page below stays in view;
// once in place the page below is hidden. Its result reaches whoever pushed it.
TEST_F(NavigationHostTest, ASlidingPageComesInOverThePageBelow)
{
    router.to("/plain");
    zt::PageHarness harness(QSize(360, 640));
    zf::NavigationHost *host = harness.loadNavigationHost();
    ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
    QPointer<QQuickItem> below = host->currentItem();
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->x(), 0) << "the first page does not slide";

    zf::PageRequest request;
    request.page = url("PlainPage.qml");
    request.name = "/slid";
    zf::RouteContext *route = zf::PageTransitions::push(request, slide);
    ASSERT_EQ(route, router.current());
    QVariant result;
    QObject::connect(route, &zf::RouteContext::finished, [&result](const QVariant &value) { result = value; });
    QQuickItem *top = host->currentItem();
    ASSERT_NE(top, below);
    EXPECT_EQ(zf::PageTransitions::of(route).duration, std::chrono::milliseconds(350));
    EXPECT_GT(top->x(), 300);
    EXPECT_TRUE(below->isVisible());
    EXPECT_FALSE(below->isEnabled());
    ASSERT_TRUE(zt::runUntil([&] { return top->x() == 0; }, std::chrono::seconds(3)));
    zt::processEvents();
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(top->isVisible());

    router.back(QVariant(QStringLiteral("read")));
    EXPECT_EQ(result, QVariant(QStringLiteral("read")));
    EXPECT_TRUE(below->isVisible());
    // A plain push afterwards comes in at once.
    router.to("/plain");
    EXPECT_EQ(host->currentItem()->x(), 0);
    EXPECT_EQ(zf::PageTransitions::of(router.current()).kind, zf::PageTransition::Kind::none);
}

// Back from a page that slid in: it slides out to the right edge the same way over the page below,
// which is in view and takes input at once; its controller stays while it is in view and goes with
// it. The result reaches the opener when back is called.
TEST_F(NavigationHostTest, APageThatSlidInSlidesOutBeforeItIsGone)
{
    router.to("/plain");
    zt::PageHarness harness(QSize(360, 640));
    zf::NavigationHost *host = harness.loadNavigationHost();
    ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
    QPointer<QQuickItem> below = host->currentItem();

    zf::RouteContext *route = zf::PageTransitions::push(controlledPage(), slide);
    QPointer<QObject> controller = route->controller();
    ASSERT_NE(controller, nullptr);
    QVariant result;
    QObject::connect(route, &zf::RouteContext::finished, [&result](const QVariant &value) { result = value; });
    QPointer<QQuickItem> leaving = host->currentItem();
    ASSERT_TRUE(zt::runUntil([&] { return leaving->x() == 0; }, std::chrono::seconds(3)));

    router.back(QVariant(QStringLiteral("done")));
    EXPECT_EQ(result, QVariant(QStringLiteral("done")));
    EXPECT_EQ(host->currentItem(), below);
    EXPECT_EQ(host->depth(), 1);
    EXPECT_TRUE(below->isVisible());
    EXPECT_TRUE(below->isEnabled());
    ASSERT_NE(leaving, nullptr) << "the page is still in view as it leaves";
    EXPECT_TRUE(leaving->isVisible());
    EXPECT_FALSE(leaving->isEnabled());
    EXPECT_NE(controller, nullptr) << "its controller stays while the page is in view";
    EXPECT_NE(harness.findByText("controlled by C2"), nullptr);

    // It moves towards the right edge, then is gone, and its controller with it.
    qreal furthest = 0;
    ASSERT_TRUE(zt::runUntil([&] {
        if (leaving && leaving->parentItem())
            furthest = std::max(furthest, leaving->x());
        return leaving.isNull();
    }, std::chrono::seconds(3)));
    EXPECT_GT(furthest, 180) << "it was seen on its way out";
    EXPECT_EQ(controller, nullptr);
    EXPECT_FALSE(zf::Container::instance().isRegistered<QObject>());

    // Back while it still slides in: it turns round and only moves out from there.
    QPointer<QQuickItem> turning = host->currentItem();
    zf::PageTransitions::push(controlledPage(), slide);
    turning = host->currentItem();
    ASSERT_TRUE(zt::runUntil([&] { return turning->x() < 300; }, std::chrono::seconds(3)));
    router.back();
    qreal last = turning->x();
    bool onlyOut = true;
    ASSERT_TRUE(zt::runUntil([&] {
        if (turning && turning->parentItem()) {
            onlyOut = onlyOut && turning->x() >= last;
            last = turning->x();
        }
        return turning.isNull();
    }, std::chrono::seconds(3)));
    EXPECT_TRUE(onlyOut);

    // A page that came in at once goes at once.
    router.to("/plain");
    QPointer<QQuickItem> plain = host->currentItem();
    router.back();
    zt::processEvents();
    EXPECT_TRUE(plain.isNull() || !plain->isVisible());
}

// A host that goes while a page slides out lets that page's controllers go with it.
TEST_F(NavigationHostTest, AHostThatGoesMidSlideLetsTheLeavingControllersGo)
{
    router.to("/plain");
    QPointer<QObject> controller;
    {
        zt::PageHarness harness(QSize(360, 640));
        zf::NavigationHost *host = harness.loadNavigationHost();
        ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
        zf::RouteContext *route = zf::PageTransitions::push(controlledPage(), slide);
        controller = route->controller();
        QPointer<QQuickItem> page = host->currentItem();
        ASSERT_TRUE(zt::runUntil([&] { return page->x() == 0; }, std::chrono::seconds(3)));
        router.back();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(controller, nullptr);
    }
    zt::processEvents();
    EXPECT_EQ(controller, nullptr);
    EXPECT_FALSE(zf::Container::instance().isRegistered<QObject>());
}

} // namespace

// A page shown again, once the page pushed over it has gone back, gives the keys back to what had
// them inside it (its open sheet, a field), at once or after a slide; with nothing kept the page
// itself takes them.
TEST_F(NavigationHostTest, APageShownAgainGivesTheKeysBackToWhatHadThem)
{
    struct Case
    {
        const char *name;
        const char *holder;
        bool slides;
    };
    const Case cases[] = {
        {"sheet", "pageSheet", false},
        {"field", "pageField", false},
        {"sheet after a slide", "pageSheet", true},
        {"nothing kept", nullptr, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        router.offAll("/sheet");
        zt::PageHarness harness(QSize(360, 640));
        zf::NavigationHost *host = harness.loadNavigationHost();
        ASSERT_NE(host, nullptr) << harness.errors().join('\n').toStdString();
        QQuickItem *page = host->currentItem();
        ASSERT_NE(page, nullptr);
        QQuickItem *holder = test.holder ? harness.findByObjectName(test.holder) : nullptr;
        if (holder)
            holder->forceActiveFocus();
        if (test.slides) {
            zf::PageRequest request;
            request.page = url("PlainPage.qml");
            request.name = "/slid";
            zf::PageTransitions::push(request, slide);
            QQuickItem *top = host->currentItem();
            ASSERT_TRUE(zt::runUntil([&] { return top->x() == 0; }, std::chrono::seconds(3)));
            zt::processEvents();
        } else {
            router.to("/plain");
        }
        QPointer<QQuickItem> over = host->currentItem();
        ASSERT_NE(over, page);
        EXPECT_FALSE(page->hasActiveFocus() || (holder && holder->hasActiveFocus()));
        router.back();
        ASSERT_TRUE(zt::runUntil([&] { return over.isNull(); }, std::chrono::seconds(3)));
        zt::processEvents();
        ASSERT_EQ(host->currentItem(), page);
        QQuickItem *expected = holder ? holder : page;
        EXPECT_EQ(harness.window().activeFocusItem(), expected);
    }
}
