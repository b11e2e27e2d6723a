/*
 * Loads and holds what the me tab shows and turns its taps into routes. Sign-in, a new user
 * record, finished learning and a switch to the tab pick a set of load options and go through
 * _loadDataSafe, which runs one load at a time and merges later requests into m_pendingLoad;
 * refreshData passes that guard by and calls _loadData directly. Results land in members and are
 * announced by signals. A sign-out begins a new session ticket in _clearUserData, and a load
 * compares the ticket it started with after waiting, so figures of the former account are dropped.
 */
#include "mine_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/api/json_input.h"
#include "base/app_utils.h"
#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "global/services/app_badge_service.h"
#include "global/services/app_config_service.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/auth_service.h"
#include "base/sp_service.h"
#include "global/services/user_activity_tracker.h"
#include "global/services/user_manager.h"
#include "global/services/user_retention_service.h"
#include "modules/settings/about/about_settings.h"
#include "modules/share/share_poster_service.h"
#include "modules/web_page/web_view_page.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "services/user_statistics/user_profile_service.h"
#include "utils/log_utils.h"
#include "utils/page_animation_utils.h"
#include "utils/toast_utils.h"
#include "widgets/user_profile_card_style.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "reactive.h"
#include "router.h"

#include <QColor>
#include <QUrl>

namespace {

const QString kTag = MineController::tag;

void log(const QString &message) { LogUtils::printLog(kTag, message); }
void logError(const QString &message) { LogUtils::printErrorStack(message, QString(), kTag); }

AuthService *auth() { return zf::Container::instance().tryFind<AuthService>(); }
// Reads the service at the moment of the call, while m_isLoggedIn keeps the last state the
// listener was told. Without a registered AuthService the user counts as signed out.
bool signedIn()
{
    AuthService *service = auth();
    return service && service->isLoggedIn.value();
}
// A record without an id gives an empty string, which the callers read as "no id yet".
QString recordUserId(const UserInfoBean &record) { return record.userId.value_or(QString()); }
QString storedUserId() { return recordUserId(UserManager::_instance().userInfo.value()); }
QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The clock's pause as a task, for whileCurrent.
QCoro::Task<void> pauseFor(std::chrono::milliseconds pause)
{
    co_await zf::delay(pause);
}

} // namespace

MineLoadOptions MineController::initialLoadOptions()
{
    return {.loadUserProfile = true, .loadStatistics = true, .loadFeatureServices = true, .checkUnreadAnnouncements = false,
            .loadUserRanking = true, .silent = true, .loadInBackground = false};
}
MineLoadOptions MineController::refreshOptions()
{
    return {.loadUserProfile = true, .loadStatistics = true, .loadFeatureServices = true, .checkUnreadAnnouncements = true,
            .loadUserRanking = true, .silent = false, .loadInBackground = true};
}
MineLoadOptions MineController::fullLoadOptions()
{
    return {.loadUserProfile = true, .loadStatistics = true, .loadFeatureServices = true, .checkUnreadAnnouncements = true,
            .loadUserRanking = true, .silent = false, .loadInBackground = false};
}
MineLoadOptions MineController::loginWithoutIdOptions()
{
    // Silent: without an id the load cannot succeed, and the full load follows when the record
    // gets its id, so its failure is no news for the user.
    return {.loadUserProfile = true, .loadStatistics = false, .loadFeatureServices = true, .checkUnreadAnnouncements = false,
            .loadUserRanking = false, .silent = true, .loadInBackground = true};
}
// Leaves out the profile and the ranking, which belong to an account; the feature services are
// read again because the tiles stay on the page after a sign-out.
MineLoadOptions MineController::logoutOptions()
{
    return {.loadUserProfile = false, .loadStatistics = true, .loadFeatureServices = true, .checkUnreadAnnouncements = false,
            .loadUserRanking = false, .silent = false, .loadInBackground = false};
}
MineLoadOptions MineController::tabSwitchOptions(bool recentlyReady, bool hasRanking)
{
    // The profile with its figures is read again each time the tab shows: learning on another tab
    // moved them, and the card would otherwise keep the figures of its last load while the
    // statistics and the learning record, which read the same source, show the new ones. The
    // statistics service answers from its cache while that is fresh.
    return {.loadUserProfile = true, .loadStatistics = true, .loadFeatureServices = false, .checkUnreadAnnouncements = !recentlyReady,
            .loadUserRanking = !hasRanking, .silent = false, .loadInBackground = true};
}
// What to load is joined with OR, so no request loses a part; silent and loadInBackground with
// AND, so one request that wants its failure told is enough. loginWithoutIdOptions merged with
// tabSwitchOptions(false, true) gives profile, statistics, feature services and the announcement
// check, no ranking, and silent = false.
MineLoadOptions MineController::merged(const MineLoadOptions &a, const MineLoadOptions &b)
{
    return {.loadUserProfile = a.loadUserProfile || b.loadUserProfile,
            .loadStatistics = a.loadStatistics || b.loadStatistics,
            .loadFeatureServices = a.loadFeatureServices || b.loadFeatureServices,
            .checkUnreadAnnouncements = a.checkUnreadAnnouncements || b.checkUnreadAnnouncements,
            .loadUserRanking = a.loadUserRanking || b.loadUserRanking,
            .silent = a.silent && b.silent,
            .loadInBackground = a.loadInBackground && b.loadInBackground};
}

MineController::MineController(QObject *parent) : BaseController(parent) {}

// The home tab connection is made outside and handed in through setHomeTabs, so it is not among
// the workers and has to be cut here.
MineController::~MineController() { QObject::disconnect(m_homeTabConnection); }

void MineController::onInit()
{
    BaseController::onInit();
    // A second call would add every worker again, and each sign-in or record change would then
    // start its load twice.
    if (_isInitialized) {
        log(QStringLiteral("警告：MineController 重复初始化，已跳过"));
        return;
    }
    _isInitialized = true;
    // Taken before the listener is attached, so onLoginChanged compares with a true starting state
    // and signals a change only when there is one.
    m_isLoggedIn = signedIn();
    if (AuthService *service = auth())
        workers << zf::ever<bool>(service->isLoggedIn.bindable(), [this](const bool &value) { onLoginChanged(value); });
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(),
                                      [this](const UserInfoBean &record) { onUserRecordChanged(record); });
    // getTotalUnreadCount adds the service's count to its own sum, so a change there has to be
    // passed on as a change of the sum.
    if (AnnouncementService *announcements = zf::Container::instance().tryFind<AnnouncementService>())
        workers << zf::ever<int>(announcements->unreadCount.bindable(), [this](const int &) { emit unreadCountChanged(); });
}

void MineController::onReady()
{
    BaseController::onReady();
    // Set before the first load starts: recentlyReady measures from here, and a tab switch right
    // after opening then leaves out the announcement check.
    _readyTime = zf::Clock::instance().now();
    launch(_loadInitialDataSafe(), QStringLiteral("加载初始数据失败: "), false);
    listenToLearningCompleted();
}

void MineController::listenToLearningCompleted()
{
    // The event is a bool observable registered under a name. If it is not there yet when the
    // controller becomes ready, learning does not refresh the tab, since the lookup is not
    // repeated.
    auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
    if (!completed) {
        log(QStringLiteral("learning_completed 事件未注册，跳过监听"));
        return;
    }
    workers << zf::ever<bool>(completed->bindable(), [this](const bool &value) {
        // Only true reports finished learning; the change back to false must not start a load.
        if (!value)
            return;
        log(QStringLiteral("收到学习完成事件，刷新用户资料"));
        launch(reloadAfterLearning(), QStringLiteral("加载数据失败: "), false);
    });
}

// Learning (or a check-in) moved the day count, which the user record carries and the statistics
// copy: both are read again before the load, or the card would keep the count from before.
QCoro::Task<void> MineController::reloadAfterLearning()
{
    // Without an account or an id there is no record to read again, and the load below runs on its
    // own.
    if (signedIn() && !storedUserId().isEmpty()) {
        bool alive = true;
        try {
            alive = co_await whileAlive(UserProfileService::refreshUserRecord());
        } catch (...) {
            // A failed record refresh does not stop the reload: the cache is still cleared and the
            // load goes on with the record as stored.
            log(QStringLiteral("刷新用户信息失败: ") + zf::errorText(std::current_exception()));
        }
        // Cleared before the alive check because the statistics service outlives the controller
        // and would otherwise answer other pages from before the learning. After the check the
        // controller may be gone, so nothing of it is touched.
        LearningStatisticsService::instance().clearCache();
        if (!alive)
            co_return;
    }
    co_await _loadDataSafe(fullLoadOptions());
}

void MineController::setHomeTabs(QMetaObject::Connection changed, std::function<void(int)> select)
{
    // The old connection is cut before its handle is overwritten; afterwards nothing could reach
    // it and two homes would report their tabs.
    QObject::disconnect(m_homeTabConnection);
    m_homeTabConnection = changed;
    m_selectHomeTab = std::move(select);
    // An invalid connection is only logged. The select function is kept all the same, so
    // recordCurrentTabState can still work.
    if (!m_homeTabConnection)
        log(QStringLiteral("设置Tab切换监听失败: ") + QStringLiteral("未找到首页控制器"));
}

void MineController::onHomeTabChanged(int index)
{
    // The home reports each tab change; only the arrival on this tab with a signed-in user loads
    // anything.
    if (index != mineTabIndex || !signedIn())
        return;
    log(QStringLiteral("切换到我的页面"));
    launch(_loadDataSafe(tabSwitchOptions(recentlyReady(), m_userRanking.has_value())), QStringLiteral("加载数据失败: "), false);
}

bool MineController::recentlyReady() const
{
    if (!_readyTime)
        return false;
    // secsTo counts whole seconds, so 2.9 seconds after onReady is 2 and still recent, while 3.0
    // is not.
    return _readyTime->secsTo(zf::Clock::instance().now()) <= 2;
}

// ---- Listeners ---------------------------------------------------------------------------------

void MineController::onLoginChanged(bool loggedIn)
{
    log(QStringLiteral("登录状态变化: ") + boolText(loggedIn));
    // The signals go out on a real change only, but the load or clean-up below runs on each
    // notice.
    if (m_isLoggedIn != loggedIn) {
        m_isLoggedIn = loggedIn;
        emit isLoggedInChanged();
        emit activityStatusChanged();
    }
    // The ticket is passed as it stands now. If it were read after the pause in onSignedIn, a
    // sign-out during the pause would go unseen.
    if (loggedIn)
        launch(onSignedIn(m_sessionTicket), QStringLiteral("加载数据失败: "), false);
    else
        launch(onSignedOut(), QStringLiteral("加载数据失败: "), false);
}

QCoro::Task<void> MineController::onSignedIn(LatestRequest::Ticket session)
{
    // The pause gives the user record time to arrive after the sign-in flag. The sign-in is
    // checked again afterwards, because it may have been undone meanwhile.
    if (!co_await whileCurrent(m_session, session, pauseFor(loginSettleDelay)) || !signedIn())
        co_return;
    // Read after the pause, not before, to catch an id that came in while waiting. Setting
    // _currentUserId here keeps onUserRecordChanged from taking the same id for a new user and
    // loading once more.
    const QString userId = storedUserId();
    if (!userId.isEmpty())
        _currentUserId = userId;
    // With no id the smaller, silent load runs, and onUserRecordChanged starts the full one later.
    // If that listener already holds the guard, this call only leaves its request behind and
    // returns, so the activity status below may load before the profile does.
    if (!co_await whileCurrent(m_session, session, _loadDataSafe(userId.isEmpty() ? loginWithoutIdOptions() : fullLoadOptions())))
        co_return;
    co_await _loadActivityStatus();
}

QCoro::Task<void> MineController::onSignedOut()
{
    // Has to come before the load: it begins the new session and frees the guard. The other way
    // round, the signed-out load would be queued behind the former account's load and then be
    // thrown away with the pending request.
    _clearUserData();
    _currentUserId.clear();
    auto load = _loadDataSafe(logoutOptions());
    co_await load;
}

void MineController::onUserRecordChanged(const UserInfoBean &record)
{
    const QString userId = recordUserId(record);
    // A new id means another account, or one whose id has just arrived: with _currentUserId empty,
    // a record with id 7 starts a full load, and a second record with id 7 falls through to the
    // card update below.
    if (signedIn() && !userId.isEmpty() && userId != _currentUserId) {
        log(QStringLiteral("用户信息变化: ") + record.nickname.value_or(QString()) + QStringLiteral(" (userId: ") + userId + u')');
        // Set before the launch, so further changes of the same record during the load do not
        // start another one.
        _currentUserId = userId;
        launch(_loadDataSafe(fullLoadOptions()), QStringLiteral("加载数据失败: "), false);
        return;
    }
    // Forgetting the id makes the next record with an id count as new, even if it is the same
    // account again.
    if (userId.isEmpty()) {
        _currentUserId.clear();
        return;
    }
    // The card's name and avatar are the record's: the profile page stores a new avatar in the
    // record as soon as it is uploaded, so the card of the open tab follows it at once.
    if (m_userProfile && m_userProfile->id == userId) {
        const QString username = record.nickname.value_or(QStringLiteral("用户"));
        // The record also changes in fields the card does not show; the signal is kept for a
        // changed name or avatar.
        if (m_userProfile->username != username || m_userProfile->avatar != record.avatar) {
            m_userProfile->username = username;
            m_userProfile->avatar = record.avatar;
            emit userProfileChanged();
        }
    }
}

// ---- Loads -------------------------------------------------------------------------------------

QCoro::Task<void> MineController::_loadDataSafe(MineLoadOptions options)
{
    // The caller gets control back at once: when this task ends here, the request is noted but not
    // yet carried out. Several waiting requests become one load through merged.
    if (_isLoadingData) {
        log(QStringLiteral("数据正在加载中，请求已记下，当前加载结束后执行"));
        m_pendingLoad = m_pendingLoad ? merged(*m_pendingLoad, options) : options;
        co_return;
    }
    // Kept from before the load, because m_sessionTicket itself moves on at a sign-out and would
    // then match the new session.
    const LatestRequest::Ticket session = m_sessionTicket;
    _isLoadingData = true;
    // The exception is held back until the guard is free and the waiting request has started;
    // thrown at once, it would leave _isLoadingData set and block all later loads of the session.
    std::exception_ptr failure;
    try {
        // A sign-out meanwhile released the guard and dropped what was kept; a load of the new
        // session may hold the guard now.
        if (!co_await whileCurrent(m_session, session, _loadData(options)))
            co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The guard must be released before runPendingLoad. Otherwise the waiting load would find it
    // taken, note itself as pending again, and nothing would be left to start it.
    _isLoadingData = false;
    runPendingLoad();
    if (failure)
        std::rethrow_exception(failure);
}

void MineController::runPendingLoad()
{
    if (!m_pendingLoad)
        return;
    const MineLoadOptions options = *m_pendingLoad;
    // Emptied before the launch, so the request runs once and requests arriving during it are
    // collected afresh.
    m_pendingLoad.reset();
    launch(_loadDataSafe(options), QStringLiteral("加载数据失败: "), false);
}

QCoro::Task<void> MineController::_loadInitialDataSafe()
{
    // A listener was faster and its load is under way. This request is dropped instead of being
    // kept as pending, which would only read the same data twice.
    if (_isLoadingData) {
        log(QStringLiteral("初始数据加载中，跳过（由监听器触发）"));
        co_return;
    }
    const LatestRequest::Ticket session = m_sessionTicket;
    // Takes the guard itself, since it calls _loadData directly. Holding it over the activity
    // status too makes requests from the listeners wait until both are done.
    _isLoadingData = true;
    try {
        const bool loggedIn = signedIn();
        const QString userId = storedUserId();
        log(QStringLiteral("加载初始数据 - 登录: ") + boolText(loggedIn) + QStringLiteral(", userId: ") + userId);
        if (loggedIn && !userId.isEmpty())
            _currentUserId = userId;
        if (!co_await whileAlive(_loadData(initialLoadOptions())))
            co_return;
        // After a sign-out during the load the activity status is left out, as it would be asked
        // for on behalf of a session that has ended.
        if (m_session.isCurrent(session) && !co_await whileAlive(_loadActivityStatus()))
            co_return;
        log(QStringLiteral("初始数据加载完成"));
    } catch (...) {
        logError(QStringLiteral("加载初始数据失败: ") + zf::errorText(std::current_exception()));
    }
    // In a changed session the guard may already belong to another load, and _clearUserData has
    // released this one's hold. Clearing it here would let two loads run side by side.
    if (m_session.isCurrent(session)) {
        _isLoadingData = false;
        runPendingLoad();
    }
}

QCoro::Task<void> MineController::_loadData(MineLoadOptions options)
{
    const LatestRequest::Ticket session = m_sessionTicket;
    // Holds a value as soon as something failed, even an empty text; no value means success. The
    // test at the end asks for the value's presence, not for its text.
    std::optional<QString> failure;
    try {
        // A failure of a load the sign-out made stale is still told while the tab exists.
        const std::optional<MineLoadResult> loaded = co_await whileAlive(m_coordinator.loadData(options));
        // No result means the controller is gone, a changed ticket that the user signed out. In
        // both cases no member may be written.
        if (!loaded || !m_session.isCurrent(session)) {
            LogUtils::printLog(kTag, QStringLiteral("登录状态已变化，丢弃过期的加载结果"));
            co_return;
        }
        const MineLoadResult &result = *loaded;
        if (result.success) {
            // A successful load may lack the profile, because it was not asked for or not
            // delivered. The card then keeps what it shows.
            if (result.userProfile) {
                m_userProfile = result.userProfile;
                _currentUserId = storedUserId();
                emit userProfileChanged();
                // The profile carries unread messages and notifications, which are part of the
                // total.
                emit unreadCountChanged();
                // The badge update is waited for, so the session is checked once more; without
                // that, the ranking of the former account could be written into the state a
                // sign-out has just cleared.
                if (!co_await whileCurrent(m_session, session,
                                           _updateAppBadge(m_userProfile->learningStatistics.wordsToReview, options.silent)))
                    co_return;
            }
            // Judged by the request and not by the result, unlike profile and ranking: an empty
            // list that was asked for replaces the old tiles, while a load that left the services
            // out must not wipe them.
            if (options.loadFeatureServices) {
                m_featureServices = result.featureServices;
                emit featureServicesChanged();
                log(QStringLiteral("功能服务列表已更新: ") + QString::number(m_featureServices.size()) + QStringLiteral(" 个服务"));
            }
            if (result.userRanking) {
                m_userRanking = result.userRanking;
                emit userRankingChanged();
            }
            // Started alongside and not waited for, so a slow report check does not hold the
            // guard. It is tied to the feature services, which tabSwitchOptions leaves out, so
            // switching tabs does not repeat it.
            if (options.loadFeatureServices && signedIn())
                launch(_checkAnnualReportStatus(), QStringLiteral("检查年度报告状态失败: "), false);
            log(QStringLiteral("数据加载完成"));
            co_return;
        }
        log(QStringLiteral("数据加载失败: ") + result.errorMessage.value_or(QString()));
        failure = result.errorMessage.value_or(QString());
    } catch (...) {
        logError(QStringLiteral("加载数据失败: ") + zf::errorText(std::current_exception()));
        failure = QString();
    }
    // A silent load leaves its failure to the log; others show one general text, not the message
    // of the backend.
    if (failure && !options.silent)
        ToastUtils::showError(loadFailedText);
}

QCoro::Task<void> MineController::refreshData(bool evenInBackground)
{
    try {
        // Without a lifecycle service the app counts as being in the foreground and the refresh
        // goes on.
        if (AppLifecycleService *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>(); lifecycle && lifecycle->isInBackground() && !evenInBackground) {
            log(QStringLiteral("应用在后台，跳过刷新（避免不必要的网络请求）"));
            co_return;
        }
        log(QStringLiteral("开始下拉刷新"));
        if (signedIn()) {
            if (AppConfigService *config = zf::Container::instance().tryFind<AppConfigService>()) {
                // The configuration is read first, and an exception from it goes to the catch
                // below, so the data load is then skipped and the user sees the refresh error.
                const bool alive = co_await whileAlive(config->requestAppConfig(true));
                log(QStringLiteral("app/config 接口已触发"));
                if (!alive)
                    co_return;
            }
        }
        // Goes past _isLoadingData, so a pull by the user starts at once even while another load
        // runs. _loadData reports its own failures, and the log line after it means finished, not
        // successful.
        if (!co_await whileAlive(_loadData(refreshOptions())))
            co_return;
        log(QStringLiteral("下拉刷新完成"));
    } catch (...) {
        logError(QStringLiteral("下拉刷新失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(refreshFailedText);
    }
}

void MineController::refresh(const QJSValue &done)
{
    // QML may pass anything or nothing as done; what cannot be called is skipped.
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    launch(refreshData(), finish, QStringLiteral("下拉刷新失败: "), false, finish);
}

QCoro::Task<void> MineController::_loadActivityStatus()
{
    const LatestRequest::Ticket session = m_sessionTicket;
    // Signals on each call, also when nothing is set, so the page lets go of an entry that is no
    // longer offered.
    const auto apply = [this](std::optional<ActivityStatus> status) {
        m_activityStatus = std::move(status);
        emit activityStatusChanged();
    };
    if (!signedIn()) {
        apply(std::nullopt);
        co_return;
    }
    try {
        log(QStringLiteral("加载签到活动状态"));
        // A failure is logged while the tab exists, in whatever session.
        const auto reply = co_await whileAlive(m_checkIn.getActivityStatus());
        // Left without apply: after a sign-out the status shown is the new session's matter.
        if (!reply || !m_session.isCurrent(session))
            co_return;
        // A reply without data, without a success flag or with success false counts as failed and
        // clears the status; an old entry is not kept.
        if (!reply->data || !reply->data->success.value_or(false)) {
            log(QStringLiteral("签到活动状态加载失败: ") + (reply->data ? reply->data->message.value_or(QString()) : QString()));
            apply(std::nullopt);
            co_return;
        }
        // A successful reply may still carry no status; the entry then disappears just as after a
        // failure.
        apply(reply->data->data);
        if (m_activityStatus)
            log(QStringLiteral("签到活动状态加载成功 - showEntry: ") + boolText(m_activityStatus->showEntry) + QStringLiteral(", hasParticipating: ") +
                boolText(m_activityStatus->hasParticipating) + QStringLiteral(", hasEligibleActivity: ") +
                boolText(m_activityStatus->hasEligibleActivity));
    } catch (...) {
        logError(QStringLiteral("加载签到活动状态失败: ") + zf::errorText(std::current_exception()));
        if (m_session.isCurrent(session))
            apply(std::nullopt);
    }
}

QCoro::Task<void> MineController::_checkAnnualReportStatus()
{
    const LatestRequest::Ticket session = m_sessionTicket;
    bool on = false;
    try {
        // The year is the user's local one: at 17:00 UTC on 31 December, a device at UTC+8 already
        // asks for the new year's report.
        const int year = zf::Clock::instance().now().toLocalTime().date().year();
        const std::optional<bool> available = co_await whileAlive(m_annualReports.isAnnualReportAvailable(year));
        // No value means the controller is gone; a value of false means there is no report, and
        // the entry is switched off below.
        if (!available)
            co_return;
        if (*available) {
            const auto answer = co_await whileAlive(m_annualReports.getAnnualReportConfig(year));
            if (!answer)
                co_return;
            // The outer optional, checked above, stands for the controller's life; the inner one
            // is the configuration, which may be missing.
            const std::optional<AnnualReportConfig> &config = *answer;
            const QString place = config ? config->displayLocation.value_or(QString()) : QString();
            // Other display locations, or none, leave the entry off here.
            if (config && (place == QLatin1String("announcement") || place == QLatin1String("both"))) {
                SpService *sp = zf::Container::instance().tryFind<SpService>();
                // The viewed mark is kept per year, such as annual_report_viewed_2025, so next
                // year's report shows up again. Without the storage service the report counts as
                // not viewed.
                on = !(sp && sp->getBool(QStringLiteral("annual_report_viewed_") + QString::number(year), false));
            }
        }
    } catch (...) {
        log(QStringLiteral("检查年度报告状态失败: ") + zf::errorText(std::current_exception()));
        // An entry that cannot be confirmed is hidden, even if it was showing before the check.
        on = false;
    }
    if (m_session.isCurrent(session))
        setShowAnnualReport(on);
}

void MineController::setShowAnnualReport(bool on)
{
    // The entry counts as one unread item in getTotalUnreadCount, so both signals are needed, and
    // both only on a change.
    if (assignIfChanged(this, m_showAnnualReport, on, &MineController::showAnnualReportChanged))
        emit unreadCountChanged();
}

QCoro::Task<void> MineController::_updateAppBadge(int count, bool silent)
{
    AppBadgeService *badge = zf::Container::instance().tryFind<AppBadgeService>();
    if (!badge)
        co_return;
    // Failures end here in the log: the badge is an extra, and an exception passed on would make
    // _loadData report a successful load as failed.
    try {
        // The breakdown by word book is not shown by the badge, so none is built.
        auto update = badge->setReviewWordsCount(count, silent);
        co_await update;
        log(QStringLiteral("更新应用角标: 待复习单词 ") + QString::number(count) + QStringLiteral(" 个") +
            (silent ? QStringLiteral(" (静默更新)") : QString()));
    } catch (...) {
        log(QStringLiteral("更新应用角标失败: ") + zf::errorText(std::current_exception()));
    }
}

void MineController::_clearUserData()
{
    try {
        // First of all, so that whatever is still loading is stale before the members are emptied.
        // A late reply can then no longer fill them again.
        m_sessionTicket = m_session.begin();
        m_userProfile.reset();
        m_userRanking.reset();
        _currentUserId.clear();
        // The load that held the guard leaves without releasing it once its ticket is stale, so it
        // has to be released here or the next session could not load.
        _isLoadingData = false;
        m_pendingLoad.reset();
        // Signalled after all resets, so a listener that reads several values sees none of the
        // former account.
        emit userProfileChanged();
        emit userRankingChanged();
        emit unreadCountChanged();
        // The three clean-ups run on their own and are not waited for; a service that is not
        // registered is skipped.
        if (AppBadgeService *badge = zf::Container::instance().tryFind<AppBadgeService>())
            launch(badge->clearBadge(), QStringLiteral("清理用户数据失败: "), false);
        if (UserActivityTracker *tracker = zf::Container::instance().tryFind<UserActivityTracker>())
            launch(tracker->clearActivityData(), QStringLiteral("清理用户数据失败: "), false);
        if (UserRetentionService *retention = zf::Container::instance().tryFind<UserRetentionService>())
            launch(retention->resetNotificationHistory(), QStringLiteral("清理用户数据失败: "), false);
        log(QStringLiteral("用户数据已清理（保留功能服务）"));
    } catch (...) {
        log(QStringLiteral("清理用户数据失败: ") + zf::errorText(std::current_exception()));
    }
}

// ---- What the page shows -------------------------------------------------------------------------

int MineController::getTotalUnreadCount() const
{
    // With 3 messages, 2 notifications, 4 announcements and an unseen annual report the total is
    // 10. Without a profile the announcements and the report still count.
    int count = m_userProfile ? m_userProfile->unreadMessages + m_userProfile->unreadNotifications : 0;
    if (AnnouncementService *announcements = zf::Container::instance().tryFind<AnnouncementService>())
        count += announcements->getUnreadCount();
    return count + (m_showAnnualReport ? 1 : 0);
}

QString MineController::loadableAvatar(const std::optional<QString> &avatar)
{
    if (!avatar || avatar->trimmed().isEmpty())
        return QString();
    // A path is the backend's; an address of its own must be a web address.
    const QString given = avatar->trimmed();
    const QString givenScheme = QUrl(given).scheme().toLower();
    // A path such as /img/a.png has no scheme and goes on to get the host; file:/tmp/a.png has one
    // that is not of the web and gives an empty string.
    if (!givenScheme.isEmpty() && givenScheme != QLatin1String("http") && givenScheme != QLatin1String("https"))
        return QString();
    const QUrl url(AppUtils::appendHost(given));
    const QString scheme = url.scheme().toLower();
    // Checked again on the finished address, since a path that ends up without a host or a web
    // scheme cannot be loaded either.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()
        ? url.toString()
        : QString();
}

QVariantMap MineController::profileView() const
{
    // An empty map stands for no profile; the page must not count on the keys being there.
    if (!m_userProfile)
        return {};
    const UserProfile &p = *m_userProfile;
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("username"), p.username},
            {QStringLiteral("formattedId"), UserProfileCardStyle::formatUserId(p.id)},
            {QStringLiteral("avatar"), loadableAvatar(p.avatar)},
            {QStringLiteral("genderCode"), int(p.gender)},
            {QStringLiteral("wordsLearned"), p.learningStatistics.wordsLearned},
            {QStringLiteral("wordsToReview"), p.learningStatistics.wordsToReview},
            {QStringLiteral("consecutiveDays"), p.learningStatistics.consecutiveDays}};
}

QVariant MineController::rankChangeView() const
{
    // Signed out, no change is given. The invalid QVariant differs from 0, which is a known change
    // of no places.
    const std::optional<RankChange> change = m_isLoggedIn ? rankChange() : std::nullopt;
    return change ? QVariant(change->change) : QVariant();
}

QVariantMap MineController::activityStatusView() const
{
    return m_activityStatus ? JsonInput::toVariant(m_activityStatus->toJson()).toMap() : QVariantMap();
}

QVariantList MineController::featureServicesView() const
{
    QVariantList list;
    // fromRgba keeps the alpha part of the colour number, which the QColor constructor for a QRgb
    // would ignore.
    for (const FeatureService &service : m_featureServices)
        list.append(QVariantMap{{QStringLiteral("id"), service.id},
                                {QStringLiteral("title"), service.title},
                                {QStringLiteral("icon"), service.icon},
                                {QStringLiteral("color"), QColor::fromRgba(service.color)}});
    return list;
}

// ---- Actions -----------------------------------------------------------------------------------

void MineController::recordCurrentTabState()
{
    // An unset select function or an exception from it only ends in the log, so the navigation
    // that follows in handleFeatureServiceTap still happens.
    try {
        if (!m_selectHomeTab)
            throw std::runtime_error("未找到首页控制器");
        m_selectHomeTab(mineTabIndex);
    } catch (...) {
        log(QStringLiteral("无法记录Tab状态: ") + zf::errorText(std::current_exception()));
    }
}

// Does not check the sign-in for most ids; tapFeatureTile does so before calling it. An id unknown
// here, such as a new tile sent by the backend, gives a short notice and no navigation.
void MineController::handleFeatureServiceTap(const QString &id)
{
    log(QStringLiteral("处理功能服务点击: ") + id);
    zf::Router &router = zf::Router::instance();
    if (id == QLatin1String("study_record"))
        router.to(Routes::learningRecord);
    else if (id == QLatin1String("study_settings")) {
        recordCurrentTabState();
        router.to(Routes::studySettings);
    } else if (id == QLatin1String("favorite_words"))
        router.to(Routes::favorites);
    else if (id == QLatin1String("my_wordbook"))
        router.to(Routes::myVocabulary);
    else if (id == QLatin1String("reading_history"))
        router.to(Routes::readingHistory);
    else if (id == QLatin1String("invite_friends"))
        router.to(Routes::invite);
    else if (id == QLatin1String("customer_service")) {
        log(QStringLiteral("点击了联系客服按钮"));
        _openCustomerService();
    } else if (id == QLatin1String("agent_recruitment"))
        emit agentRecruitmentRequested();
    else if (id == QLatin1String("about_us"))
        router.to(Routes::about);
    else if (id == QLatin1String("help_center"))
        router.to(Routes::help);
    else if (id == QLatin1String("ranking"))
        openSignedIn(Routes::learningStatistics, 1);
    else {
        log(QStringLiteral("未匹配到功能服务: ") + id);
        ToastUtils::showInfo(QStringLiteral("功能开发中"));
    }
}

void MineController::tapFeatureTile(const QString &id)
{
    // Signed out, each tile leads to the login page, and the tapped one is not remembered.
    if (!signedIn()) {
        zf::Router::instance().to(Routes::login);
        return;
    }
    handleFeatureServiceTap(id);
}

void MineController::openSignedIn(const QString &route, int tab)
{
    if (!signedIn()) {
        zf::Router::instance().to(Routes::login);
        return;
    }
    // Only 1 is passed on as the tab to begin with; any other number opens the route without
    // arguments.
    if (tab == 1)
        zf::Router::instance().to(route, QVariantMap{{QStringLiteral("initialTab"), 1}});
    else
        zf::Router::instance().to(route);
}

QString MineController::customerServiceUrl() { return AboutSettings::settings().customerServiceUrl; }

void MineController::_openCustomerService()
{
    auto opened = PageAnimationUtils::navigateWithSlide(WebViewPage::request(customerServiceUrl(), customerServiceTitle, true));
    Q_UNUSED(opened)
}

void MineController::_showAgentRecruitmentDialog() { emit agentRecruitmentRequested(); }

void MineController::toCheckInPage()
{
    // The page gets the status already loaded as a plain map. With no status, or one that hides
    // the entry, the user gets a notice instead.
    if (m_activityStatus && m_activityStatus->showEntry) {
        zf::Router::instance().to(Routes::checkIn, QVariantMap{{QStringLiteral("activityStatus"),
                                                                JsonInput::toVariant(m_activityStatus->toJson()).toMap()}});
        return;
    }
    ToastUtils::showInfo(QStringLiteral("当前暂无可参与的签到活动"));
}

void MineController::openProfileEdit()
{
    launch(
        zf::Router::instance().toForResult(Routes::profileEdit),
        [this](const QVariant &saved) {
            // The edit page hands back a value when something was saved; leaving it without one
            // gives an invalid or null answer and spares the reload.
            if (saved.isValid() && !saved.isNull())
                launch(refreshData(), QStringLiteral("打开个人资料失败: "), false);
        },
        QStringLiteral("打开个人资料失败: "), false);
}

void MineController::signOut()
{
    try {
        AuthService *service = auth();
        if (!service)
            throw std::runtime_error("AuthService 未注册");
        // Clears nothing here: the change of isLoggedIn reaches onLoginChanged, which empties the
        // data and loads the signed-out view.
        service->signOut();
        ToastUtils::showSuccess(QStringLiteral("您已退出登录"));
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LogoutButton"), QStringLiteral("退出登录按钮处理失败: ") + zf::errorText(std::current_exception()));
    }
}

void MineController::shareDailyCheckIn()
{
    // A second tap while today's figures load would ask the statistics service again, which
    // answers a request on its way with what it holds (nothing after a failed or cold load): an
    // error toast beside the first tap's poster, or a poster of old figures.
    if (m_sharingCheckIn)
        return;
    m_sharingCheckIn = true;
    // Passed twice, so that a failed share frees the button as well; a flag left set would block
    // sharing for the rest of the run.
    const auto done = [this] { m_sharingCheckIn = false; };
    launch(shareTodaysCheckIn(), done, QStringLiteral("分享每日打卡失败: "), false, done);
}

QCoro::Task<void> MineController::shareTodaysCheckIn()
{
    try {
        auto call = LearningStatisticsService::instance().getLearningStatistics();
        // Waited for without an alive check, because nothing after it touches a member of the
        // controller.
        const std::optional<LearningStatisticsDto> statistics = co_await call;
        if (!statistics) {
            ToastUtils::showError(QStringLiteral("获取学习数据失败，请稍后重试"));
            co_return;
        }
        // Both figures must be 0 to stop here: 0 words with 5 minutes of learning still gives a
        // poster.
        if (statistics->todayLearnedWords == 0 && statistics->todayLearningMinutes == 0) {
            ToastUtils::showInfo(QStringLiteral("今日还没有学习记录，快去学习吧！"));
            co_return;
        }
        auto share = SharePosterService::shareDailyCheckInPoster(statistics->continuousLearningDays, statistics->todayLearnedWords,
                                                                 statistics->todayLearningMinutes);
        // Waiting for the share keeps m_sharingCheckIn set until the poster is done, not just
        // until the figures are there.
        co_await share;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("MinePage"), QStringLiteral("分享每日打卡失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
    }
}
