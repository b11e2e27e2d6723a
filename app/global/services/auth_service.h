#pragma once

#include "global/services/user_state_hooks.h"

#include "container.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// The application-wide login state: true while a session token is held. There is no login gate;
// features that need an account ask for it themselves. Sign-in refreshes the user's word books at
// once and the study settings 500 ms later; sign-out ends the session in the user manager and
// resets or removes what belonged to the user, in a fixed order. Never raises to its callers.
class AuthService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    Q_PROPERTY(bool isLoggedIn READ isLoggedInValue NOTIFY isLoggedInChanged)

public:
    explicit AuthService(QObject *parent = nullptr);

    static AuthService *to();

    // C++ listeners subscribe here (zf::ever(isLoggedIn.bindable(), ...)); QML binds the property.
    zf::ObservableBool isLoggedIn{false};
    bool isLoggedInValue() const { return isLoggedIn.value(); }

    void onInit() override;

    // Records the session the backend just accepted; the refreshes run in the background.
    void login(const QString &sessionToken);
    // Ends the session. Does not navigate: the caller decides where to go.
    void signOut();

    // What features built elsewhere contribute to sign-in and sign-out; each feature fills its
    // entries when it is registered.
    static UserStateHooks &userStateHooks();

    template<typename T>
    static std::function<bool()> containerRemover()
    {
        return [] {
            auto &container = zf::Container::instance();
            if (!container.isRegistered<T>())
                return false;
            container.remove<T>();
            return true;
        };
    }

    static constexpr auto studySettingsDelay = std::chrono::milliseconds(500);

signals:
    void isLoggedInChanged();

private:
    void _initializeLoginStateSync();
    void _refreshStatesAfterLogin();
    static QCoro::Task<void> _refreshVocabularyStateAsync();
    static QCoro::Task<void> _awaitKeyRefreshes();
    static void _refreshStudySettings();
    static void _clearVocabularyState();
    static void _clearOtherStates(const QString &signedOutUserId);
    static void _clearLeaderboardCache(const QString &signedOutUserId);
    static void _clearUserRelatedControllers();
};
