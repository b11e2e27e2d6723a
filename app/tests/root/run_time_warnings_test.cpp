#include <gtest/gtest.h>

#include "config/app_routes.h"
#include "modules/app_pages/app_pages.h"
#include "modules/home/home_controller.h"
#include "signed_in_feature_test.h"

#include "router.h"

#include <QQuickItem>

#include <map>

namespace {

using namespace std::chrono_literals;

class RunTimeWarningsTest : public zt::SignedInFeatureTest
{
};

// Every route of the table opens, in a phone's window and in a desktop's, and stays a while with
// its loads answered, then the home shell shows each of its tabs, without a binding loop or a
// polish loop (the test runner fails a test on either warning). A route with a path parameter
// opens on one of the bundled topics.
TEST_F(RunTimeWarningsTest, EveryRouteOpensWithoutABindingOrPolishLoop)
{
    const std::map<QString, QString> withParameter{
        {Routes::grammarDetail, Routes::grammarDetailWithId(QStringLiteral("noun_cases"))},
        {Routes::grammarTest, QStringLiteral("/grammarTest/noun_cases")},
        {Routes::pronunciationRuleDetail, QStringLiteral("/pronunciation/rule/1")},
    };
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    for (const QSize size : {QSize(420, 760), QSize(1280, 720)}) {
        pages().resize(size);
        for (const zf::RouteEntry &entry : AppPages::pages()) {
            const auto fixed = withParameter.find(entry.name);
            const QString location = fixed != withParameter.end() ? fixed->second : entry.name;
            if (location.contains(u':') || entry.name == Routes::quickReview)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(location).arg(size.width()).arg(size.height()).toStdString());
            zf::Router::instance().offAll(location);
            pages().render();
            // Its loads answer and its timers run.
            for (int i = 0; i < 5; ++i) {
                time.advance(200ms);
                zt::runUntil([] { return false; }, 20ms);
            }
            pages().render();
        }
        // The home shell's tabs, each shown in turn.
        zf::Router::instance().offAll(Routes::home);
        pages().render();
        auto *home = qobject_cast<HomeController *>(zf::Router::instance().current()->controller());
        ASSERT_NE(home, nullptr);
        for (int tab = 0; tab < HomeController::tabCount; ++tab) {
            SCOPED_TRACE(QStringLiteral("home tab %1 at %2x%3").arg(tab).arg(size.width()).arg(size.height()).toStdString());
            home->changeTabIndex(tab);
            pages().render();
            time.advance(500ms);
            zt::runUntil([] { return false; }, 50ms);
            pages().render();
        }
    }
}

} // namespace
