#pragma once

#include "base/feature_steps.h"

#include "container.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// The application-wide login state: true while a session token is held. There is no login gate;
// features that need an account ask for it themselves. Sign-in runs the feature modules' key
// refreshes at once (the user's word books) and their reloads 500 ms later (the study settings);
// sign-out ends the session in the user manager and runs the modules' sign-out steps, which reset
// or remove what belonged to the user, point by point (base/feature_steps.h). Never raises to its
// callers.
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

    // The steps sign-in and sign-out run, in their order: those of every feature module until a
    // test puts its own (the service container holds them, so its reset brings the modules' back).
    static std::vector<FeatureSteps> &featureSteps();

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
