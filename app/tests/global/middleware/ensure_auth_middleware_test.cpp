/*
 * Runs real navigations through the router to check that the middleware guards a route. Only the
 * translate route carries the middleware; home and login are open, so the redirect to login is not
 * itself intercepted. Router, container and AuthService are shared through singletons, and the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "harness.h"

#include "config/app_routes.h"
#include "global/middleware/ensure_auth_middleware.h"
#include "global/services/auth_service.h"

#include "container.h"
#include "router.h"

namespace {

// A signed-out user asking for a route that needs an account lands on "/login" with the location
// asked for; a signed-in one reaches it.
class EnsureAuthMiddlewareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zf::Router::instance().reset();
        zf::Container::instance().reset();
        // The container owns the service; the fixture keeps a plain pointer to change the login
        // state.
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        zf::Router::instance().setRoutes({
            zf::RouteEntry{Routes::home, QUrl(QStringLiteral("qrc:/home.qml")), {}, {}, {}},
            zf::RouteEntry{Routes::login, QUrl(QStringLiteral("qrc:/login.qml")), {}, {}, {}},
            zf::RouteEntry{Routes::translate, QUrl(QStringLiteral("qrc:/translate.qml")), {}, {},
                           {std::make_shared<EnsureAuthMiddleware>()}},
        });
        zf::Router::instance().to(Routes::home);
    }
    void TearDown() override
    {
        zf::Router::instance().reset();
        zf::Container::instance().reset();
    }

    QString open(const QString &location)
    {
        zf::Router::instance().to(location);
        // Depth 2 is home plus one page, whether that page was reached or redirected to. After two
        // seconds the wait ends anyway and the location on top is returned.
        zt::runUntil([&] { return zf::Router::instance().depth() == 2; }, std::chrono::seconds(2));
        const zf::RouteContext *top = zf::Router::instance().current();
        return top ? top->location() : QString();
    }

    zt::FakeTime time;
    AuthService *auth = nullptr;
};

TEST_F(EnsureAuthMiddlewareTest, SignedOutGoesToLoginWithTheWantedLocation)
{
    // The wanted location is percent-encoded ("/" as %2F, "?" as %3F, "=" as %3D), so its own
    // query stays inside the single "then" parameter.
    EXPECT_EQ(open(QStringLiteral("/translate?text=abc")), QStringLiteral("/login?then=%2Ftranslate%3Ftext%3Dabc"));
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::login);
}

TEST_F(EnsureAuthMiddlewareTest, SignedInPasses)
{
    auth->isLoggedIn.setValue(true);
    EXPECT_EQ(open(QStringLiteral("/translate?text=abc")), QStringLiteral("/translate?text=abc"));
}

} // namespace
