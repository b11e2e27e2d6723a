#pragma once

#include "base/http_utils.h"
#include "config/app_routes.h"
#include "modules/app_pages/app_pages.h"
#include "modules/home/home_controller.h"
#include "signed_in_feature_test.h"

#include "router.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

// A signed-in test that walks every route of the table in one window size: each opens and stays
// a while with its loads answered and its timers run, then the home shell shows each of its tabs.
// `atRest` is called on each page at rest with the route's name ("/home#2" for the third tab). A
// route with a path parameter opens on one of the bundled topics.
class RouteWalkTest : public zt::SignedInFeatureTest
{
protected:
    static std::string stillAwaited()
    {
        QStringList urls;
        for (const QUrl &url : httpUtils().urlsAwaited())
            urls << url.toString();
        return QStringLiteral("replies still awaited: %1").arg(urls.join(QStringLiteral(", "))).toStdString();
    }

    // Where the route named `name` opens: a route with a path parameter on one of the bundled
    // topics, one without it as it stands (one still holding a ':' has no topic here).
    static QString routeLocation(const QString &name)
    {
        static const std::map<QString, QString> withParameter{
            {Routes::grammarDetail, Routes::grammarDetailWithId(QStringLiteral("noun_cases"))},
            {Routes::grammarTest, QStringLiteral("/grammarTest/noun_cases")},
            {Routes::pronunciationRuleDetail, QStringLiteral("/pronunciation/rule/1")},
        };
        const auto fixed = withParameter.find(name);
        return fixed != withParameter.end() ? fixed->second : name;
    }

    // Lets the page on top stay a while with its loads answered and its timers run.
    void settleRoute()
    {
        using namespace std::chrono_literals;
        pages().render();
        for (int i = 0; i < 5; ++i) {
            time.advance(200ms);
            zt::runUntil([] { return false; }, 20ms);
            // Its loads answered, however long the machine takes over them.
            EXPECT_TRUE(zt::runUntil([] { return httpUtils().repliesAwaited() == 0; }, 10s)) << stillAwaited();
        }
        pages().render();
    }

    void walkRoutes(QSize size, const std::function<void(const QString &name)> &atRest)
    {
        using namespace std::chrono_literals;
        pages().resize(size);
        for (const zf::RouteEntry &entry : AppPages::pages()) {
            const QString location = routeLocation(entry.name);
            if (location.contains(u':') || entry.name == Routes::quickReview)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(location).arg(size.width()).arg(size.height()).toStdString());
            zf::Router::instance().offAll(location);
            settleRoute();
            atRest(entry.name);
        }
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
            EXPECT_TRUE(zt::runUntil([] { return httpUtils().repliesAwaited() == 0; }, 10s)) << stillAwaited();
            pages().render();
            atRest(QStringLiteral("/home#%1").arg(tab));
        }
    }
};
