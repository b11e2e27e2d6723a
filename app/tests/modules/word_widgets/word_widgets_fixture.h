#pragma once

#include "../favorites/favorites_fixture.h"

#include "base/api/api.h"
#include "global/services/auth_service.h"
#include "global/services/theme_service.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "harness.h"
#include "page_harness.h"

#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

// The word views' tests: the stand-in backend (favourites, stress host) with the fixture account
// signed in, the authentication state registered, and every toast recorded as "kind:message".
class WordWidgetsTest : public FavoritesTest
{
protected:
    explicit WordWidgetsTest(QSize size = QSize(420, 760)) : FavoritesTest(size) {}

    void SetUp() override
    {
        FavoritesTest::SetUp();
        Api::settings().stressBaseUrl = backend.baseUrl();
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        auth = zf::Container::instance().put(std::make_unique<AuthService>());
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts.append(toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString());
        });
    }
    void TearDown() override
    {
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        FavoritesTest::TearDown();
    }

    void signOut() { auth->isLoggedIn.setValue(false); }

    // Loads `body` with this module imported.
    QQuickItem *loadView(const QByteArray &body, QSize size = QSize())
    {
        QQuickItem *root = loadSnippet("import Zorkamo.WordWidgets\n" + body, size);
        EXPECT_TRUE(root) << pages().errors().join(u'\n').toStdString();
        return root;
    }

    // Runs the event loop, moving the fake clock, until `done` holds.
    bool driveUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < 3000 && !done(); ++i)
            if (!zt::runUntil(done, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        return done();
    }
    // Moves the fake clock by `span` in steps, letting replies land between them.
    void pass(std::chrono::milliseconds span = std::chrono::seconds(1))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(100)) {
            time.advance(std::chrono::milliseconds(100));
            settle();
        }
    }
    // Lets pending replies and microtasks land without moving the clock.
    static void settle() { zt::runUntil([] { return false; }, std::chrono::milliseconds(150)); }

    AuthService *auth = nullptr;
    QObject toastHost;
    QStringList toasts;
};
