#pragma once

#include "feature_test.h"

#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "widgets/dialog_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

namespace zt {

// A feature test with the fixture account signed in on the stand-in backend: the client carries
// its session token, the user record holds it, and the authentication state is signed in. Toasts
// are recorded as "kind:message"; dialogs reach `dialogHost` once the test attaches it.
class SignedInFeatureTest : public FeatureTest
{
protected:
    using FeatureTest::FeatureTest;

    static inline const QString fixtureToken = QStringLiteral("tok-secret-123");
    static constexpr qint64 fixtureUserNumber = 10086;
    static inline const QString fixtureUserId = QString::number(fixtureUserNumber);

    void SetUp() override
    {
        FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(fixtureToken);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts.append(toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString());
        });
    }
    void TearDown() override
    {
        DialogCenter::instance().detach(&dialogHost);
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    // Dialogs are shown to `dialogHost` from now on (without it they answer as with no window).
    void attachDialogHost() { DialogCenter::instance().attach(&dialogHost); }

    // Moves the clock and the event loop until nothing is in flight.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(400))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(50)) {
            runUntil([] { return false; }, std::chrono::milliseconds(15));
            time.advance(std::chrono::milliseconds(50));
        }
        runUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    // Runs `task` to its end, moving the clock while it waits (see FeatureTest::drive); what it
    // answers, or the type's default when it threw.
    template<typename T>
    T drive(QCoro::Task<T> task)
    {
        QString error;
        return FeatureTest::drive(std::move(task), &error).value_or(T{});
    }
    void driveVoid(QCoro::Task<void> task)
    {
        QString error;
        FeatureTest::driveVoid(std::move(task), &error);
    }

    AuthService *auth = nullptr;
    QObject toastHost;
    QObject dialogHost;
    QStringList toasts;
};

} // namespace zt
