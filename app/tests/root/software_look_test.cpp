// The look on Qt Quick's software renderer (the renderer the view tests draw with): every frosted
// panel of every page draws its backdrop blurred, and the pages a look by eye compares between
// the two renderers are written to the screenshot folder's look/ (run the program under Xvfb
// with QT_QPA_PLATFORM=xcb, and again with ZORKAMO_NATIVE_RENDERER=1 for OpenGL's pictures).
#include <gtest/gtest.h>

#include "backdrop_checks.h"
#include "route_walk_test.h"
#include "screen_size.h"
#include "screenshots.h"

#include "modules/reading/reading_controller.h"
#include "widgets/blurred_backdrop.h"
#include "widgets/dialog_utils.h"

#include "harness.h"
#include "page_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

using namespace std::chrono_literals;

class SoftwareLookTest : public RouteWalkTest
{
protected:
    QQuickItem *windowRoot() { return pages().window().contentItem(); }

    // Every shown blur of the window, once its picture is made, is a blur of its backdrop.
    void expectBlurredBackdrops(const QString &where)
    {
        for (QQuickItem *blur : zt::findItems(windowRoot(), QStringLiteral("backdropBlurPicture"))) {
            if (!zt::isShown(blur) || !blur->property("backdrop").value<QQuickItem *>())
                continue;
            ++m_blurs;
            // A blur of a page's content waits for the window to rest before it takes it again
            // (each frame drawn here is one more): the rest, the frame that takes it, the frame
            // that draws its blur.
            EXPECT_TRUE(zt::runUntil([&] {
                time.advance(BlurredBackdrop::settleMs * 1ms + 50ms);
                pages().render();
                pages().render();
                return blur->property("ready").toBool();
            }, 60s)) << where.toStdString();
            EXPECT_EQ(zt::blurredBackdropFault(blur).toStdString(), "") << where.toStdString();
        }
    }

    // The window's dialog layer, as the root view has it.
    void attachDialogs()
    {
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}\n", QUrl());
        auto *host = qobject_cast<QQuickItem *>(component.create(pages().engine().rootContext()));
        ASSERT_NE(host, nullptr) << component.errorString().toStdString();
        host->setParentItem(windowRoot());
        host->setParent(windowRoot());
    }

    void shoot(const QString &name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::rendererShotPath(pages().window(), name)));
    }

    int m_blurs = 0;
};

TEST_F(SoftwareLookTest, EveryFrostedPanelOfEveryPageDrawsItsBackdropBlurred)
{
    if (pages().window().rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        GTEST_SKIP() << "the blur checked is the software renderer's";
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const QSize size : {QSize(1280, 720), QSize(400, 800)})
        walkRoutes(size, [&](const QString &name) { expectBlurredBackdrops(name); });
    // The home shell's side bar, its bottom bar on a phone, the me tab's card, the statistics.
    EXPECT_GE(m_blurs, 4);
}

// The pages compared between the renderers, at 1280×720, signed in, light.
TEST_F(SoftwareLookTest, Screenshots)
{
    attachOverlay();
    attachDialogs();
    zt::resizeScreen(pages(), QSize(1280, 720));
    // The reading tab's articles in the same order in both renderers' pictures.
    ReadingBinding::registerController()->seedRandom(7);
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *home = qobject_cast<HomeController *>(zf::Router::instance().current()->controller());
    ASSERT_NE(home, nullptr);
    for (int tab = 0; tab < HomeController::tabCount; ++tab) {
        home->changeTabIndex(tab);
        settle(1000ms);
        expectBlurredBackdrops(QStringLiteral("home tab %1").arg(tab));
        shoot(QStringLiteral("home-tab-%1").arg(tab));
    }

    // A confirm dialog over the me tab.
    auto answer = zt::start(DialogUtils::showConfirmDialog(QStringLiteral("退出登录"), QStringLiteral("确定要退出当前账号吗？"), {},
                                                           QStringLiteral("提示")));
    settle(600ms);
    shoot(QStringLiteral("dialog"));
    QMetaObject::invokeMethod(zt::findItem(windowRoot(), QStringLiteral("dialogCancel")), "tapped");
    settle(600ms);
    EXPECT_TRUE(answer->done);

    const struct
    {
        const char *name;
        QString route;
        QVariantMap arguments;
    } routes[] = {
        {"flashcards", Routes::flashcardLearning, {{"bookId", QStringLiteral("66f1a3c0b2d4e6f8a0c2e401")}, {"isReviewMode", false}}},
        {"reading-article", Routes::readingDetail + QStringLiteral("?id=a001"), {}},
        {"learning-statistics", Routes::learningStatistics, {}},
        {"radio", Routes::radio, {}},
        {"text-reader", Routes::textTtsReader, {}},
    };
    for (const auto &route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_NE(openRoute(route.route, route.arguments), nullptr) << pages().errors().join(u'\n').toStdString();
        settle(1500ms);
        expectBlurredBackdrops(QString::fromLatin1(route.name));
        shoot(QString::fromLatin1(route.name));
    }
}

} // namespace
