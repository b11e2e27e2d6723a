#pragma once

#include "base/api/check_in_api.h"
#include "base/bean/statistics_beans.h"
#include "base/bean/user_beans.h"
#include "base/controller/base_controller.h"
#include "global/services/annual_report_service.h"
#include "services/user_statistics/mine_data_coordinator.h"

#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

// The me tab's state for the whole run: the signed-in user's profile with its learning figures,
// the feature tiles, the user's leaderboard row, the check-in activity and the annual-report
// entry. It reloads on its own triggers (first load, sign-in and sign-out, another user record,
// the end of a learning session, a switch to the tab, pull to refresh) one guarded load at a
// time, keeps the application icon's badge at the number of words to review and turns tile taps
// into navigation.
//
// Every load belongs to a session generation: sign-out starts a new one, and a load that ends in
// another generation than its own changes nothing. A load that finds the guard taken is kept
// (its options merged with any other kept one) and runs as soon as the running load ends.
class MineController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home route's binding")
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY userProfileChanged)
    // {id, username, formattedId, avatar (an http(s) address or ""), genderCode, wordsLearned,
    // wordsToReview, consecutiveDays}; empty without a profile.
    Q_PROPERTY(QVariantMap profile READ profileView NOTIFY userProfileChanged)
    // [{id, title, icon, color}] in the service's order.
    Q_PROPERTY(QVariantList featureServices READ featureServicesView NOTIFY featureServicesChanged)
    Q_PROPERTY(bool hasRanking READ hasRanking NOTIFY userRankingChanged)
    Q_PROPERTY(int rank READ rank NOTIFY userRankingChanged)
    // The change of the user's rank (earlier rank minus current); null without one or signed out.
    Q_PROPERTY(QVariant rankChange READ rankChangeView NOTIFY userRankingChanged)
    // The check-in activity status in its JSON form; empty without one.
    Q_PROPERTY(QVariantMap activityStatus READ activityStatusView NOTIFY activityStatusChanged)
    Q_PROPERTY(bool showAnnualReport READ showAnnualReport NOTIFY showAnnualReportChanged)
    Q_PROPERTY(bool showCheckInEntry READ showCheckInEntry NOTIFY activityStatusChanged)
    Q_PROPERTY(int totalUnreadCount READ getTotalUnreadCount NOTIFY unreadCountChanged)

public:
    static inline const QString tag = QStringLiteral("MineController");
    static constexpr int mineTabIndex = 4;
    static constexpr auto loginSettleDelay = std::chrono::milliseconds(100);
    static inline const QString loadFailedText = QStringLiteral("加载数据失败，请稍后重试");
    static inline const QString refreshFailedText = QStringLiteral("刷新失败，请稍后重试");
    static inline const QString customerServiceTitle = QStringLiteral("联系客服");

    // The option sets of the triggers.
    static MineLoadOptions initialLoadOptions();
    static MineLoadOptions refreshOptions();
    static MineLoadOptions fullLoadOptions();
    static MineLoadOptions loginWithoutIdOptions();
    static MineLoadOptions logoutOptions();
    // `recentlyReady`: the controller became ready 2 whole seconds ago or less.
    static MineLoadOptions tabSwitchOptions(bool recentlyReady, bool hasRanking);
    // Both kept requests in one: a flag asked by either is set; silent and in-background only
    // when both ask for them.
    static MineLoadOptions merged(const MineLoadOptions &a, const MineLoadOptions &b);

    explicit MineController(QObject *parent = nullptr);
    ~MineController() override;

    void onInit() override;
    void onReady() override;

    // Pull to refresh and outside callers. Skipped while the application is in the background,
    // unless `evenInBackground` (the home shell's badge refresh when the application leaves the
    // foreground). Never fails to the caller.
    QCoro::Task<void> refreshData(bool evenInBackground = false);
    // Pull to refresh: `done` runs once the refresh has ended, so the pull lasts as long.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());

    int getTotalUnreadCount() const;
    std::optional<RankChange> rankChange() const { return m_coordinator.getRankChange(); }
    const std::optional<UserProfile> &userProfile() const { return m_userProfile; }
    const QList<FeatureService> &featureServices() const { return m_featureServices; }
    const std::optional<LeaderboardUserDto> &userRanking() const { return m_userRanking; }
    const std::optional<ActivityStatus> &activityStatus() const { return m_activityStatus; }
    QString currentUserId() const { return _currentUserId; }
    bool isLoadingData() const { return _isLoadingData; }
    bool hasPendingLoad() const { return m_pendingLoad.has_value(); }

    bool isLoggedIn() const { return m_isLoggedIn; }
    bool hasProfile() const { return m_userProfile.has_value(); }
    QVariantMap profileView() const;
    QVariantList featureServicesView() const;
    bool hasRanking() const { return m_userRanking.has_value(); }
    int rank() const { return m_userRanking ? m_userRanking->rank : 0; }
    QVariant rankChangeView() const;
    QVariantMap activityStatusView() const;
    bool showAnnualReport() const { return m_showAnnualReport; }
    bool showCheckInEntry() const { return m_isLoggedIn && m_activityStatus && m_activityStatus->showEntry; }

    // Selects the me tab in the home shell.
    Q_INVOKABLE void recordCurrentTabState();
    // A feature tile of a signed-in user.
    Q_INVOKABLE void handleFeatureServiceTap(const QString &id);
    // A feature tile as the page sends it: "/login" while signed out.
    Q_INVOKABLE void tapFeatureTile(const QString &id);
    Q_INVOKABLE void toCheckInPage();
    // `route` for a signed-in user ("/learning-statistics", with {"initialTab": tab} when tab
    // is 1), else "/login".
    Q_INVOKABLE void openSignedIn(const QString &route, int tab = 0);
    // "/mine/profile-edit"; a saved profile coming back refreshes the tab.
    Q_INVOKABLE void openProfileEdit();
    // The logout bar's sign-out, after its dialog was confirmed; a failure is only logged.
    Q_INVOKABLE void signOut();
    // Today's check-in poster; a tap again while the first one's figures or poster are on their
    // way is ignored.
    Q_INVOKABLE void shareDailyCheckIn();
    // The shared web page of customer service, sliding in from the right; also the recruitment
    // dialog's "立即申请".
    Q_INVOKABLE void _openCustomerService();
    // The annual-report rule; the announcement page calls it after it marked the report viewed.
    QCoro::Task<void> _checkAnnualReportStatus();

    // The home shell's tabs, given by the home route: `changed` is its connection that calls
    // onHomeTabChanged with each new tab, `select` selects a tab. A second call replaces the first.
    void setHomeTabs(QMetaObject::Connection changed, std::function<void(int)> select);
    void onHomeTabChanged(int index);

    // The shared web page of customer service, with its address (a setting of the deployment).
    static QString customerServiceUrl();
    // The avatar address as the card may load it: completed with the backend address, and only
    // an http or https address; "" otherwise.
    static QString loadableAvatar(const std::optional<QString> &avatar);

signals:
    void isLoggedInChanged();
    void userProfileChanged();
    void featureServicesChanged();
    void userRankingChanged();
    void showAnnualReportChanged();
    void activityStatusChanged();
    void unreadCountChanged();
    // The agent-recruitment dialog of the tab.
    void agentRecruitmentRequested();

private:
    void onLoginChanged(bool loggedIn);
    void onUserRecordChanged(const UserInfoBean &record);
    QCoro::Task<void> onSignedIn(LatestRequest::Ticket session);
    QCoro::Task<void> onSignedOut();
    void listenToLearningCompleted();
    QCoro::Task<void> reloadAfterLearning();
    QCoro::Task<void> _loadDataSafe(MineLoadOptions options);
    QCoro::Task<void> _loadInitialDataSafe();
    QCoro::Task<void> _loadData(MineLoadOptions options);
    QCoro::Task<void> _loadActivityStatus();
    QCoro::Task<void> _updateAppBadge(int count, bool silent);
    QCoro::Task<void> shareTodaysCheckIn();
    void runPendingLoad();
    void _clearUserData();
    // Asks the tab for the agent-recruitment dialog.
    void _showAgentRecruitmentDialog();
    bool recentlyReady() const;
    void setShowAnnualReport(bool on);

    MineDataCoordinator m_coordinator;
    AnnualReportService m_annualReports;
    CheckInApi m_checkIn;

    std::optional<UserProfile> m_userProfile;
    QList<FeatureService> m_featureServices;
    std::optional<LeaderboardUserDto> m_userRanking;
    bool m_showAnnualReport = false;
    std::optional<ActivityStatus> m_activityStatus;
    bool m_isLoggedIn = false;
    bool m_sharingCheckIn = false;

    bool _isInitialized = false;
    bool _isLoadingData = false;
    std::optional<MineLoadOptions> m_pendingLoad;
    // The session generation: a sign-out begins the next one.
    LatestRequest m_session;
    LatestRequest::Ticket m_sessionTicket = 0;
    QString _currentUserId;
    std::optional<QDateTime> _readyTime;

    QMetaObject::Connection m_homeTabConnection;
    std::function<void(int)> m_selectHomeTab;
};
