/*
 * Feeds a page of three tabs: learning statistics, a leaderboard and an invitation ranking, each
 * with its own data, error and loading state. A load is a coroutine that raises its loading flag,
 * awaits a service, lets tookData judge the outcome and publishes through a _show method, which
 * refills the row models before it signals. Loads start from the route's arguments, tab switches,
 * refreshes, login or profile changes and the learning-completed flag, and a logout clears all
 * three data sets. Sharing runs beside this on copies of the loaded figures.
 */
#include "learning_statistics_controller.h"

#include "base/api/json_input.h"
#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "modules/share/share_poster_service.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "global/services/haptic_feedback_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/ranking_layouts.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QColor>
#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

const QString kTag = LearningStatisticsController::tag;

void log(const QString &message) { LogUtils::printLog(kTag, message); }
void logError(const QString &message) { LogUtils::printErrorStack(message, QString(), kTag); }

// A missing AuthService counts as signed out, so the ranking loads end with their login message
// instead of failing.
bool signedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedIn.value();
}

// Looks the flag up by name on each call and gives null when it is not registered; both callers
// test for that before use.
zf::Observable<bool> *learningCompleted()
{
    return zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
}

// Sets a tab's error flag and text from the outcome of its load (older data stays); answers
// whether the load brought data.
bool tookData(bool &hasError, QString &message, const std::exception_ptr &failure, bool answered, const QString &emptyText,
              const QString &emptyLog, const QString &failureLog)
{
    // The exception is tested first because the caller's optional is empty then too: with the
    // tests swapped, a thrown error would be reported as a plain empty answer and its text lost
    // from the log.
    if (failure) {
        hasError = true;
        message = QStringLiteral("加载数据时发生错误");
        logError(failureLog + zf::errorText(failure));
        return false;
    }
    if (!answered) {
        hasError = true;
        message = emptyText;
        log(emptyLog);
        return false;
    }
    // Success leaves hasError and message alone, so a load must clear both before it awaits, as
    // the three callers do.
    return true;
}

QVariant toVariant(const Json &json) { return JsonInput::toVariant(json); }

} // namespace

// Shows the cards once before any statistics exist, then folds three signals into tabStateChanged:
// new figures, a changed error and a changed loading flag each raise it, so whatever listens to it
// needs no connection to the single sources.
LearningStatisticsController::LearningStatisticsController()
{
    m_cardRows.show(cardsView());
    connect(this, &LearningStatisticsController::statisticsChanged, this, &LearningStatisticsController::tabStateChanged);
    connect(this, &LearningStatisticsController::statisticsStateChanged, this, &LearningStatisticsController::tabStateChanged);
    connect(this, &BaseController::isLoadingChanged, this, &LearningStatisticsController::tabStateChanged);
}

void LearningStatisticsController::onInit()
{
    BaseController::onInit();
    // True until the zero-delay timer below fires. A profile change in that span is skipped by
    // onUserInfoChanged, as the opening load is started by applyArguments anyway.
    m_initialising = true;
    timers.push_back(zf::Clock::instance().singleShot(0ms, this, [this] { m_initialising = false; }));
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &value) { onLoginChanged(value); });
    // The new profile itself is not looked at: a change only serves as the trigger for a reload.
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &) { onUserInfoChanged(); });
    _listenToLearningEvents();
}

// The arguments are read here and not in onInit, because the route has to be on the stack to be
// found. If applyArguments has already run, its flag stops a second opening load.
void LearningStatisticsController::onReady()
{
    BaseController::onReady();
    if (m_argumentsApplied)
        return;
    // The route that made this controller is on the stack by now.
    zf::RouteContext *own = nullptr;
    // There is no break, so if several entries hold this controller the last one in the stack's
    // order wins.
    for (zf::RouteContext *route : zf::Router::instance().stack())
        if (route->controller() == this)
            own = route;
    // When no entry holds this controller the current route stands in. With no route at all the
    // arguments are an invalid variant, which applyArguments reads as "no tab given".
    if (!own)
        own = zf::Router::instance().current();
    applyArguments(own ? own->arguments() : QVariant());
}

void LearningStatisticsController::onClose()
{
    BaseController::onClose();
}

// Chooses the opening tab from initialTab and starts the load of that tab alone; the others load
// when switchTab first shows them.
void LearningStatisticsController::applyArguments(const QVariant &arguments)
{
    m_argumentsApplied = true;
    // Only a number without a fraction selects a tab (QML hands its numbers over as reals); a
    // text, a flag or 1.5 is no tab index.
    const QVariant initial = arguments.toMap().value(QStringLiteral("initialTab"));
    bool isInt = false;
    int index = 0;
    switch (initial.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        index = initial.toInt(&isInt);
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = initial.toDouble();
        // The bound of 1e9 keeps the cast below within the range of int; casting a double beyond
        // that range is undefined. So 2.0 selects index 2, while 1.5, NaN and 1e12 leave isInt
        // false.
        isInt = std::isfinite(value) && std::trunc(value) == value && std::abs(value) <= 1e9;
        index = isInt ? int(value) : 0;
        break;
    }
    default:
        break;
    }
    // Without a usable index the current tab keeps its value, no tab signal is sent and the
    // statistics are loaded.
    if (!isInt) {
        startStatistics();
        return;
    }
    // The tab is set before the signals and the load: refreshBusy answers for the current tab, so
    // busyChanged has to follow a change of tab even though no loading flag has moved yet.
    m_currentTab = index;
    emit currentTabIndexChanged();
    emit busyChanged();
    // Past the first two, every index is the invitation ranking.
    if (index == 0)
        startStatistics();
    else if (index == 1)
        startLeaderboard(false);
    else
        startInviteRanking(false);
}

// Gives an empty map while nothing is loaded, so the page can bind to it from the start;
// recentSevenDaysView gives an empty list in the same case.
QVariantMap LearningStatisticsController::statisticsView() const
{
    return m_statistics ? toVariant(m_statistics->toJson()).toMap() : QVariantMap();
}

QVariantList LearningStatisticsController::recentSevenDaysView() const
{
    QVariantList days;
    if (m_statistics)
        for (const LearningDayRecordDto &day : m_statistics->recentSevenDays)
            days.append(toVariant(day.toJson()));
    return days;
}

// Call this once m_statistics and m_achievements have both been set or cleared, since the rows are
// rebuilt from them here. Setting one of them later would leave the rows behind the data.
void LearningStatisticsController::_showStatistics()
{
    // The rows before the signal: the page's bindings hear it before any slot of ours.
    m_achievementRows.setRows(achievementsView());
    m_milestoneRows.setRows(milestoneGroups());
    m_cardRows.show(cardsView());
    emit statisticsChanged();
}

// The row model takes only the view's rows, that is the layout's rest without the podium. Podium,
// own entry and paging state reach the page through the signal, which is why this also runs when
// just a flag has changed.
void LearningStatisticsController::_showLeaderboard()
{
    m_leaderboardRows.setRows(leaderboardView().value(QStringLiteral("rows")).toList());
    emit leaderboardChanged();
}

void LearningStatisticsController::_showInviteRanking()
{
    m_inviteRankingRows.setRows(inviteRankingView().value(QStringLiteral("rows")).toList());
    emit inviteRankingChanged();
}

QVariantList LearningStatisticsController::achievementsView() const
{
    QVariantList list;
    // QColor::fromRgba keeps the alpha byte of the stored number, whereas constructing a QColor
    // from the same number would make it opaque.
    for (const LearningAchievement &a : m_achievements)
        list.append(QVariantMap{{QStringLiteral("id"), a.id},
                                {QStringLiteral("title"), a.title},
                                {QStringLiteral("description"), a.description},
                                {QStringLiteral("iconName"), a.iconName},
                                {QStringLiteral("achieved"), a.achieved},
                                {QStringLiteral("color"), QColor::fromRgba(a.color)},
                                {QStringLiteral("lightColor"), QColor::fromRgba(a.secondaryColor)},
                                {QStringLiteral("valueText"), a.valueText}});
    return list;
}

QString LearningStatisticsController::formatLearningDuration(int minutes) const
{
    return LearningStatisticsService::formatLearningDuration(minutes);
}

std::array<int, 4> LearningStatisticsController::getTimeSlotColor(const QString &label) const
{
    return LearningStatisticsService::getTimeSlotColor(label);
}

// Turns three flags into the look of one milestone. Not reached gives a lock; unlocked and not yet
// shared gives a share icon and a tappable item; unlocked and shared gives a check mark with no
// trailing icon. Reached but not unlocked stays uncoloured, with no icon and no tap.
QVariantMap LearningStatisticsController::milestoneItemLook(bool reached, bool unlocked, bool shared)
{
    const QString trailing = !reached ? QStringLiteral("lock") : unlocked && !shared ? QStringLiteral("share") : QString();
    return {{QStringLiteral("coloured"), unlocked},
            {QStringLiteral("checkMark"), shared},
            {QStringLiteral("trailing"), trailing},
            {QStringLiteral("tappable"), unlocked && !shared}};
}

// Sorts the service's milestone statuses into groups by type. The table below fixes the order and
// the titles, and a status whose type is not in it does not appear. Without statistics or without
// the service the list is empty.
QVariantList LearningStatisticsController::milestoneGroups() const
{
    LearningMilestoneService *service = LearningMilestoneService::to();
    if (!m_statistics || !service)
        return {};
    const QList<MilestoneStatus> statuses = service->getMilestoneStatuses(*m_statistics);
    const struct
    {
        MilestoneType type;
        const char16_t *title;
    } groups[] = {{MilestoneType::continuousDays, u"连续学习"}, {MilestoneType::totalWords, u"累计单词"}, {MilestoneType::masteryRate, u"掌握率"}};
    QVariantList list;
    for (int order = 0; order < int(std::size(groups)); ++order) {
        const auto &group = groups[order];
        QVariantList items;
        for (const MilestoneStatus &status : statuses) {
            if (status.milestone.type != group.type)
                continue;
            const LearningMilestone &m = status.milestone;
            QVariantMap item = milestoneItemLook(status.reached, status.unlocked, status.shared);
            item.insert(QStringLiteral("id"), m.id);
            item.insert(QStringLiteral("title"), m.title);
            item.insert(QStringLiteral("description"), m.description);
            item.insert(QStringLiteral("iconName"), m.iconName);
            item.insert(QStringLiteral("color"), QColor::fromRgba(m.color));
            item.insert(QStringLiteral("secondColor"), QColor::fromRgba(m.secondColor));
            items.append(item);
        }
        // An empty group is left out, but the others keep their place number from the table: if
        // the middle group has no items, the list holds two entries with order 0 and 2. Don't take
        // order for the position in the list.
        if (!items.isEmpty())
            list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf16(group.title)},
                                    {QStringLiteral("items"), items},
                                    {QStringLiteral("order"), order}});
    }
    return list;
}

// Each limit belongs to the level above it: 999 words is still the first level, 1000 the second,
// 4999 the third and 10000 the last. Missing statistics rank like zero words.
QString LearningStatisticsController::achievementLevelOf(std::optional<int> words)
{
    if (!words || *words < 1000)
        return QStringLiteral("学习初学者");
    if (*words < 2000)
        return QStringLiteral("学习新手");
    if (*words < 5000)
        return QStringLiteral("学习达人");
    if (*words < 10000)
        return QStringLiteral("学习专家");
    return QStringLiteral("学习大师");
}

QString LearningStatisticsController::learningAchievementLevel() const
{
    return achievementLevelOf(m_statistics ? std::optional<int>(m_statistics->totalLearnedWords) : std::nullopt);
}

// Answers for the visible tab only, so a ranking loading in the background does not count. Any
// index besides 0 and 1 means the invitation ranking, the same reading as in applyArguments and
// switchTab.
bool LearningStatisticsController::refreshBusy() const
{
    switch (m_currentTab) {
    case 0:
        return isLoading();
    case 1:
        return m_loadingLeaderboard;
    default:
        return m_loadingInviteRanking;
    }
}

// The base class's loading flag serves as the statistics tab's own. refreshBusy reads it while
// that tab shows, so each change has to be announced through busyChanged as well.
void LearningStatisticsController::setStatisticsLoading(bool loading)
{
    setLoading(loading);
    emit busyChanged();
}

// These three start a load without waiting for it: a QCoro task begins running when called and
// goes on after the returned object is dropped. The outcome shows only in the fields and signals,
// so callers have nothing to check.
void LearningStatisticsController::startStatistics() { loadStatistics(); }
void LearningStatisticsController::startLeaderboard(bool forceRefresh) { loadLeaderboard(forceRefresh); }
void LearningStatisticsController::startInviteRanking(bool forceRefresh) { loadInviteRanking(forceRefresh); }

// Loading and the cleared error are announced before the await, so the page can show them while
// the service works. m_statistics is not touched until a new answer is there, so older figures
// stay visible during the load and after a failure.
QCoro::Task<void> LearningStatisticsController::loadStatistics()
{
    setStatisticsLoading(true);
    m_hasError = false;
    m_errorMessage.clear();
    emit statisticsStateChanged();
    std::optional<LearningStatisticsDto> result;
    std::exception_ptr failure;
    try {
        auto call = LearningStatisticsService::instance().getLearningStatistics();
        auto answer = co_await whileAlive(std::move(call));
        // Two kinds of empty meet here. An empty answer from whileAlive ends the coroutine without
        // touching a member; an answer that holds no statistics goes on to tookData and becomes
        // the tab's error text. The ranking loads work the same way.
        if (!answer)
            co_return;
        result = std::move(*answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (tookData(m_hasError, m_errorMessage, failure, result.has_value(), QStringLiteral("加载学习统计数据失败，请稍后重试"),
                 QStringLiteral("学习统计数据加载失败"), QStringLiteral("加载学习统计数据异常: "))) {
        m_statistics = result;
        m_achievements = LearningStatisticsService::buildAchievements(*result);
        log(QStringLiteral("学习统计数据加载成功: totalLearnedWords=") + QString::number(result->totalLearnedWords));
        // Not tied to the page either: a page left within the half second still gets its
        // milestones checked and shown.
        const LearningStatisticsDto loaded = *result;
        // The timer is given no context object, and the lambda holds a copy of the figures and
        // calls a static method, so it needs nothing from this controller when it fires. Capturing
        // this here would break that.
        zf::Clock::instance().singleShot(500ms, [loaded] { _checkMilestonesAfterLoad(loaded); });
        _showStatistics();
    }
    // Sent after a failure too, which is when the page learns of the error text. _showStatistics
    // is skipped in that case, so the rows keep showing the older figures.
    emit statisticsStateChanged();
    setStatisticsLoading(false);
}

// Runs from a timer with no caller to report to, so an exception ends in the log here. The dialogs
// follow through a second timer, and only when the service found something new.
void LearningStatisticsController::_checkMilestonesAfterLoad(const LearningStatisticsDto &statistics)
{
    try {
        LearningMilestoneService *milestones = LearningMilestoneService::to();
        if (!milestones) {
            log(QStringLiteral("LearningMilestoneService 未注册，跳过里程碑检测"));
            return;
        }
        const QList<LearningMilestone> found = milestones->detectNewMilestones(statistics);
        if (found.isEmpty()) {
            log(QStringLiteral("未检测到新里程碑"));
            return;
        }
        log(QStringLiteral("检测到 ") + QString::number(found.size()) + QStringLiteral(" 个新里程碑，准备显示弹窗"));
        // A second for the page to settle first. Not tied to the page: the milestones are marked
        // as reached already, and a page left within the second must not lose their dialogs.
        zf::Clock::instance().singleShot(milestoneDialogDelay, [found] { MilestoneDialogQueue::instance().addMilestones(found); });
    } catch (...) {
        log(QStringLiteral("检测里程碑失败: ") + zf::errorText(std::current_exception()));
    }
}

// Loads the first page and starts the paging over. When signed out it asks no service, shows the
// login text as the tab's error and returns before any paging state changes.
QCoro::Task<void> LearningStatisticsController::loadLeaderboard(bool forceRefresh)
{
    if (!signedIn()) {
        log(QStringLiteral("用户未登录，无法加载排行榜"));
        m_hasLeaderboardError = true;
        m_leaderboardErrorMessage = QStringLiteral("请先登录后查看排行榜");
        m_loadingLeaderboard = false;
        _showLeaderboard();
        emit busyChanged();
        co_return;
    }
    m_loadingLeaderboard = true;
    // Lets a loadMoreLeaderboard that is still waiting notice that the board was reloaded. It is
    // raised before the await, so a late page is caught even while this load is running: a page
    // requested at count 4 and returning at count 5 is dropped.
    ++m_leaderboardReloads;
    m_hasLeaderboardError = false;
    m_leaderboardErrorMessage.clear();
    m_currentPage = 1;
    m_hasMore = true;
    _showLeaderboard();
    emit busyChanged();
    log(QStringLiteral("开始加载排行榜数据 (forceRefresh=") + (forceRefresh ? QStringLiteral("true") : QStringLiteral("false")) + u')');
    std::optional<LeaderboardResponseDto> result;
    std::exception_ptr failure;
    try {
        auto call = LeaderboardService::instance().getLeaderboard(forceRefresh, 1, pageSize);
        auto answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return;
        result = std::move(*answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (tookData(m_hasLeaderboardError, m_leaderboardErrorMessage, failure, result.has_value(),
                 QStringLiteral("加载排行榜数据失败，请稍后重试"), QStringLiteral("排行榜数据加载失败"),
                 QStringLiteral("加载排行榜数据异常: "))) {
        m_leaderboard = result;
        m_hasMore = result->hasMore;
        log(QStringLiteral("排行榜数据加载成功: topUsers=") + QString::number(result->topUsers.size()) + QStringLiteral(", totalUsers=") +
            QString::number(result->totalUsers) + QStringLiteral(", hasMore=") + (m_hasMore ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Lowered before the signals, so that whoever reads the state on hearing them already finds
    // the load finished.
    m_loadingLeaderboard = false;
    _showLeaderboard();
    emit busyChanged();
}

// Asks for the next page once index comes within preloadDistance of the end of the loaded entries.
// If that distance were 10, a board of 50 entries would give a threshold of 40, and index 40 would
// already trigger. A board shorter than the distance gives a negative threshold, so index 0 is
// enough.
void LearningStatisticsController::checkPreload(int index)
{
    if (!m_leaderboard || !m_hasMore || m_loadingMore || m_loadingLeaderboard)
        return;
    const int threshold = int(m_leaderboard->topUsers.size()) - preloadDistance;
    if (index >= threshold) {
        log(QStringLiteral("触发预加载: currentIndex=") + QString::number(index) + QStringLiteral(", threshold=") + QString::number(threshold));
        loadMoreLeaderboard();
    }
}

// Fetches the page after m_currentPage and merges it into the board. The page number moves on only
// when the merge brought new entries, so after a failed request the next call asks for the same
// page again.
QCoro::Task<void> LearningStatisticsController::loadMoreLeaderboard()
{
    // While the board reloads, its next page is the one after the reloaded first page.
    if (m_loadingMore || !m_hasMore || !m_leaderboard || m_loadingLeaderboard)
        co_return;
    // Raised with no await between the guards and this line, so a second call on the same thread
    // cannot slip past them and request the same page.
    m_loadingMore = true;
    const int reloads = m_leaderboardReloads;
    _showLeaderboard();
    const int next = m_currentPage + 1;
    log(QStringLiteral("开始加载更多排行榜数据: page=") + QString::number(next));
    std::optional<LeaderboardResponseDto> result;
    std::exception_ptr failure;
    try {
        auto call = LeaderboardService::instance().getLeaderboard(false, next, pageSize);
        auto answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return;
        result = std::move(*answer);
    } catch (...) {
        failure = std::current_exception();
    }
    // This test has to come first. After a reload m_currentPage and m_hasMore belong to the new
    // board, so a late page of the old one must not change them, whether it failed, was empty or
    // brought entries.
    if (reloads != m_leaderboardReloads) {
        log(QStringLiteral("排行榜已重新加载，丢弃第") + QString::number(next) + QStringLiteral("页"));
    } else if (failure) {
        // A failed page is only logged: the tab's error flag stays as it was, the loaded entries
        // remain, and m_hasMore is still true, so scrolling on can try again.
        logError(QStringLiteral("加载更多排行榜数据异常: ") + zf::errorText(failure));
    } else if (!result || result->topUsers.isEmpty() || !m_leaderboard) {
        // No answer or an empty page ends the paging. A board cleared during the wait lands here
        // as well, since there is nothing left to merge into.
        m_hasMore = false;
        log(QStringLiteral("没有更多数据了"));
    } else {
        // Progress is measured by the board's growth, not by the size of the page, because entries
        // may repeat. If 40 entries and a page of 20 make 55, paging goes on; if they still make
        // 40, it stops, or the same page would be requested over and over.
        const int before = int(m_leaderboard->topUsers.size());
        m_leaderboard = m_leaderboard->mergeWith(*result);
        const int after = int(m_leaderboard->topUsers.size());
        if (after > before) {
            m_currentPage = next;
            // Two limits apply: the service must report more, and the board must be below
            // maxEntries. At maxEntries paging ends even if the service has further pages.
            m_hasMore = result->hasMore && after < maxEntries;
            log(QStringLiteral("加载更多成功: 新增") + QString::number(after - before) + QStringLiteral("条, 总计") + QString::number(after) +
                QStringLiteral("条, hasMore=") + (m_hasMore ? QStringLiteral("true") : QStringLiteral("false")));
        } else {
            m_hasMore = false;
            log(QStringLiteral("数据去重后无新增，停止加载: 当前") + QString::number(after) + QStringLiteral("条 (排行榜仅显示前100名)"));
        }
    }
    // Also reached after a dropped or failed page; if it stayed set, the guards would turn down
    // every later page.
    m_loadingMore = false;
    _showLeaderboard();
}

// Loads the ranking for the stored type and time range. type is optional so that a refresh or
// retry can leave the selection as it is.
QCoro::Task<void> LearningStatisticsController::loadInviteRanking(bool forceRefresh, std::optional<QString> type)
{
    if (!signedIn()) {
        log(QStringLiteral("用户未登录，无法加载邀请排行榜"));
        m_hasInviteRankingError = true;
        m_inviteRankingErrorMessage = QStringLiteral("请先登录后查看邀请排行榜");
        m_loadingInviteRanking = false;
        _showInviteRanking();
        emit busyChanged();
        co_return;
    }
    m_loadingInviteRanking = true;
    m_hasInviteRankingError = false;
    m_inviteRankingErrorMessage.clear();
    // Taken over before the first _showInviteRanking, so the page marks the new type while the old
    // entries are still listed. A signed-out call has returned by now and leaves the type
    // unchanged.
    if (type)
        m_rankingType = *type;
    _showInviteRanking();
    emit busyChanged();
    log(QStringLiteral("开始加载邀请排行榜数据 (forceRefresh=") + (forceRefresh ? QStringLiteral("true") : QStringLiteral("false")) +
        QStringLiteral(", type=") + m_rankingType + QStringLiteral(", timeRange=") + m_timeRange.value_or(QStringLiteral("null")) + u')');
    std::optional<QList<InviteRankingDto>> result;
    std::exception_ptr failure;
    try {
        auto call = InviteRankingService::instance().getInviteRanking(forceRefresh, m_timeRange, m_rankingType);
        auto answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return;
        result = std::move(*answer);
    } catch (...) {
        failure = std::current_exception();
    }
    if (tookData(m_hasInviteRankingError, m_inviteRankingErrorMessage, failure, result.has_value(),
                 QStringLiteral("加载邀请排行榜数据失败，请稍后重试"), QStringLiteral("邀请排行榜数据加载失败"),
                 QStringLiteral("加载邀请排行榜数据异常: "))) {
        // The list is not an optional, so an empty answer counts as a success here, yet switchTab
        // treats an empty list as not loaded and asks again when the tab is next chosen.
        m_inviteRankings = *result;
        log(QStringLiteral("邀请排行榜数据加载成功: count=") + QString::number(result->size()));
    }
    m_loadingInviteRanking = false;
    _showInviteRanking();
    emit busyChanged();
}

// A retry passes forceRefresh as true, unlike the load that a tab starts when it is first shown.
void LearningStatisticsController::retryLeaderboard() { startLeaderboard(true); }

void LearningStatisticsController::retryInviteRanking() { startInviteRanking(true); }

// Builds the leaderboard's whole view anew on each call. The map starts with every key at an empty
// value and the inserts further down replace them, so a reader finds the same keys with and
// without a board. A new key belongs in the starting map too.
QVariantMap LearningStatisticsController::leaderboardView() const
{
    const QString userId = UserManager::_instance().getUserid();
    QVariantMap view{{QStringLiteral("hasBoard"), m_leaderboard.has_value()},
                     {QStringLiteral("isLoadingMore"), m_loadingMore},
                     {QStringLiteral("hasMore"), m_hasMore},
                     {QStringLiteral("loadedCount"), leaderboardCount()},
                     {QStringLiteral("podium"), QVariantList()},
                     {QStringLiteral("podiumPlaces"), QVariantList()},
                     {QStringLiteral("rows"), QVariantList()},
                     {QStringLiteral("me"), QVariant()},
                     {QStringLiteral("pinned"), false}};
    if (!m_leaderboard)
        return view;
    const ranking_layouts::LeaderboardLayout layout = ranking_layouts::leaderboardLayout(*m_leaderboard, userId);
    QVariantList podium;
    for (const LeaderboardUserDto &entry : layout.podium)
        podium.append(ranking_layouts::leaderboardEntryView(entry, userId));
    QVariantList rows;
    for (const LeaderboardUserDto &entry : layout.rest)
        rows.append(ranking_layouts::leaderboardEntryView(entry, userId));
    view.insert(QStringLiteral("podium"), podium);
    view.insert(QStringLiteral("podiumPlaces"), ranking_layouts::leaderboardPodiumView(layout.podium, userId));
    view.insert(QStringLiteral("rows"), rows);
    // me stays an invalid variant when the layout names no own entry, so the page has to test for
    // it before reading its fields.
    if (layout.me)
        view.insert(QStringLiteral("me"), ranking_layouts::leaderboardEntryView(*layout.me, userId));
    view.insert(QStringLiteral("pinned"), layout.pinned);
    return view;
}

// Needs no early return like leaderboardView's, because an empty list goes through the layout as
// well. An unset time range reaches the page as an empty string.
QVariantMap LearningStatisticsController::inviteRankingView() const
{
    const QString userId = UserManager::_instance().getUserid();
    const ranking_layouts::InviteRankingLayout layout = ranking_layouts::inviteRankingLayout(m_inviteRankings, userId);
    QVariantList podium;
    for (const InviteRankingDto &entry : layout.podium)
        podium.append(ranking_layouts::inviteEntryView(entry, userId));
    QVariantList rows;
    for (const InviteRankingDto &entry : layout.rest)
        rows.append(ranking_layouts::inviteEntryView(entry, userId));
    return {{QStringLiteral("podium"), podium},
            {QStringLiteral("podiumPlaces"), ranking_layouts::invitePodiumView(layout.podium, userId)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("me"), layout.me ? QVariant(ranking_layouts::inviteEntryView(*layout.me, userId)) : QVariant()},
            {QStringLiteral("type"), m_rankingType},
            {QStringLiteral("timeRange"), m_timeRange.value_or(QString())}};
}

void LearningStatisticsController::switchInviteRankingType(const QString &type)
{
    // Choosing the current type again costs no request. The new type is stored by
    // loadInviteRanking, not here, so this comparison still sees the old one.
    if (type == m_rankingType)
        return;
    loadInviteRanking(false, type);
}

void LearningStatisticsController::switchInviteRankingTimeRange()
{
    if (m_timeRange == defaultTimeRange)
        return;
    // Set before the load, which reads the range from this field for its request.
    m_timeRange = defaultTimeRange;
    loadInviteRanking(false);
}

// The load test below stands outside the check for a changed tab, so choosing the tab already
// shown retries it after a failed load. A tab that is loading, or has data and no error, is left
// alone.
void LearningStatisticsController::switchTab(int index)
{
    if (m_currentTab != index) {
        m_currentTab = index;
        emit currentTabIndexChanged();
        emit busyChanged();
    }
    // Each tab loads its data when it shows without any (or after a failed load), the statistics
    // tab as much as the two rankings: a page opened on a ranking would otherwise show
    // "暂无学习数据" on the first tab until a refresh.
    if (index == 0 && !isLoading() && (!m_statistics || m_hasError))
        startStatistics();
    else if (index == 1 && !m_loadingLeaderboard && (!m_leaderboard || m_hasLeaderboardError))
        startLeaderboard(false);
    else if (index != 0 && index != 1 && !m_loadingInviteRanking && (m_inviteRankings.isEmpty() || m_hasInviteRankingError))
        startInviteRanking(false);
}

// Awaits the visible tab's load, so a caller can wait until the refresh is over. The conditional
// evaluates one branch only, so a single load starts. The rankings are forced; loadStatistics has
// no such parameter.
QCoro::Task<void> LearningStatisticsController::refresh()
{
    auto call = m_currentTab == 0 ? loadStatistics() : m_currentTab == 1 ? loadLeaderboard(true) : loadInviteRanking(true);
    co_await call;
}

// The busy test keeps a second load of the same tab from starting; refresh itself does not test
// for one.
void LearningStatisticsController::refreshData()
{
    if (!refreshBusy())
        refresh();
}

void LearningStatisticsController::retryStatistics() { startStatistics(); }

QCoro::Task<void> LearningStatisticsController::share()
{
    if (!m_statistics) {
        log(QStringLiteral("统计数据为空，无法分享"));
        co_return;
    }
    // The copy and the level live in the coroutine until the poster call is done, so a reload or
    // logout during the await cannot change them. After the await only locals and the log helpers
    // are used; keep it so, as no whileAlive guards this call.
    const LearningStatisticsDto s = *m_statistics;
    const QString level = learningAchievementLevel();
    std::exception_ptr failure;
    try {
        auto call = SharePosterService::shareStatisticsPoster(level, s.continuousLearningDays, s.totalMasteredWords, s.totalReviewWords,
                                                              s.totalLearningMinutes, s.totalLearnedWords);
        co_await call;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        logError(QStringLiteral("分享学习统计异常: ") + zf::errorText(failure));
    else
        log(QStringLiteral("分享学习统计海报成功"));
}

void LearningStatisticsController::shareLearningStatistics() { share(); }

void LearningStatisticsController::openLearningRecord(bool reviewOnly)
{
    if (reviewOnly)
        zf::Router::instance().to(Routes::learningRecord, QVariantMap{{QStringLiteral("filter"), QStringLiteral("review")}});
    else
        zf::Router::instance().to(Routes::learningRecord);
}

void LearningStatisticsController::openMyAudio() { zf::Router::instance().to(Routes::myAudio); }

void LearningStatisticsController::shareDailyCheckIn()
{
    if (m_statistics)
        _shareDailyCheckIn(*m_statistics);
}

// Takes the statistics by value, so the coroutine owns them while the poster is made and
// m_statistics may be cleared meanwhile. Success is silent; a failure is logged and shown as a
// toast.
QCoro::Task<void> LearningStatisticsController::_shareDailyCheckIn(LearningStatisticsDto statistics)
{
    std::exception_ptr failure;
    try {
        auto call = SharePosterService::shareDailyCheckInPoster(statistics.continuousLearningDays, statistics.todayLearnedWords,
                                                                statistics.todayLearningMinutes);
        co_await call;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(QStringLiteral("TodayStatisticsCard"), QStringLiteral("分享每日打卡失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
    }
}

void LearningStatisticsController::shareMilestone(const QString &milestoneId) { _handleShareMilestone(milestoneId); }

// Makes the poster first and marks the milestone afterwards, so a failed poster leaves it unmarked
// and open to another try. The id is taken by value because the caller's string may be gone after
// the first await. From that await on, the body uses no member of this controller.
QCoro::Task<void> LearningStatisticsController::_handleShareMilestone(QString milestoneId)
{
    // One share at a time: a second tap while the first is still running does nothing.
    if (m_sharingMilestone)
        co_return;
    m_sharingMilestone = true;
    // Lowers the flag on every way out, by co_return, failure or normal end. The controller may be
    // destroyed during an await, and the QPointer is null then, so the guard writes nothing.
    const auto sharing = qScopeGuard([self = QPointer<LearningStatisticsController>(this)] {
        if (self)
            self->m_sharingMilestone = false;
    });
    const QString cardTag = QStringLiteral("MilestoneCard");
    std::exception_ptr failure;
    try {
        // The platform's own pulse: the app's haptic switch does not silence this one.
        if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
            haptics->device().mediumImpact();
        if (m_statistics) {
            // Only the user's own figures go on the poster.
            const LearningStatisticsDto s = *m_statistics;
            auto call = SharePosterService::shareStatisticsPoster(learningAchievementLevel(), s.continuousLearningDays, s.totalMasteredWords,
                                                                  s.totalReviewWords, s.totalLearningMinutes, s.totalLearnedWords);
            co_await call;
        }
        // Throwing sends a missing service down the same path as any other failure: log entry,
        // error toast and no success message.
        LearningMilestoneService *service = LearningMilestoneService::to();
        if (!service)
            throw std::runtime_error("LearningMilestoneService 未注册");
        auto mark = service->markMilestoneShared(milestoneId);
        co_await mark;
        // The day's mark is written only if it is not there yet, so further shares on that day
        // mark just their milestone.
        if (!service->hasSharedToday()) {
            auto today = service->markSharedToday();
            co_await today;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(cardTag, QStringLiteral("分享失败: ") + zf::errorText(failure));
        ToastUtils::showError(QStringLiteral("分享失败，请重试"));
        co_return;
    }
    ToastUtils::showSuccess(QStringLiteral("分享成功！"));
    LogUtils::printLog(cardTag, QStringLiteral("里程碑分享完成: ") + milestoneId);
}

void LearningStatisticsController::goBack() { zf::Router::instance().back(); }

// Logout clears all three tabs, not just the visible one, so the next user does not find the
// previous one's figures. Login reloads the statistics on any tab, plus the visible ranking; a
// ranking that is not visible waits for switchTab.
void LearningStatisticsController::onLoginChanged(bool isSignedIn)
{
    if (!isSignedIn) {
        log(QStringLiteral("用户退出登录，清理学习统计数据"));
        _clearStatistics();
        _clearLeaderboard();
        _clearInviteRanking();
        return;
    }
    log(QStringLiteral("用户登录，重新加载学习统计数据"));
    startStatistics();
    if (m_currentTab == 1)
        startLeaderboard(true);
    else if (m_currentTab != 0)
        startInviteRanking(true);
}

// Reloads the same tabs as a login, but without forcing the ranking.
void LearningStatisticsController::onUserInfoChanged()
{
    if (m_initialising) {
        log(QStringLiteral("初始化阶段，跳过用户信息变化监听"));
        return;
    }
    log(QStringLiteral("用户信息变化，重新加载学习统计数据"));
    startStatistics();
    if (m_currentTab == 1)
        startLeaderboard(false);
    else if (m_currentTab != 0)
        startInviteRanking(false);
}

// Looks for the flag one second after onInit, and only once: if it is not registered by then, this
// controller does not listen for it.
void LearningStatisticsController::_listenToLearningEvents()
{
    timers.push_back(zf::Clock::instance().singleShot(1s, this, [this] {
        try {
            zf::Observable<bool> *flag = learningCompleted();
            if (!flag) {
                log(QStringLiteral("learning_completed 事件未注册，跳过监听"));
                return;
            }
            workers << zf::ever<bool>(flag->bindable(), [this](const bool &value) {
                log(QStringLiteral("学习完成事件状态变化: ") + (value ? QStringLiteral("true") : QStringLiteral("false")));
                // Setting the flag back below comes through this same listener as false. Without
                // this test the reset would start another reload.
                if (!value)
                    return;
                log(QStringLiteral("收到学习完成事件，立即刷新学习统计数据"));
                // Learning just changed the figures: the service's cache would answer the old ones.
                LearningStatisticsService::instance().clearCache();
                startStatistics();
                // Puts the flag back to false, so that the next finished session is a change to
                // true again. It is looked up afresh rather than kept as a pointer, in case it is
                // no longer registered after the half second.
                timers.push_back(zf::Clock::instance().singleShot(500ms, this, [] {
                    try {
                        if (zf::Observable<bool> *again = learningCompleted()) {
                            again->setValue(false);
                            log(QStringLiteral("学习完成事件已重置"));
                        }
                    } catch (...) {
                        log(QStringLiteral("重置学习完成事件失败: ") + zf::errorText(std::current_exception()));
                    }
                }));
            });
            log(QStringLiteral("学习完成事件监听已设置"));
        } catch (...) {
            log(QStringLiteral("设置学习完成事件监听失败: ") + zf::errorText(std::current_exception()));
        }
    }));
}

// Each of the three clearing methods catches its own exceptions, so a failure in one does not keep
// onLoginChanged from running the others.
void LearningStatisticsController::_clearStatistics()
{
    try {
        m_statistics.reset();
        m_achievements.clear();
        m_hasError = false;
        m_errorMessage.clear();
        setStatisticsLoading(false);
        // The login flag falls before the session is cleared: the user id is still the leaving
        // user's, whose day records go with the memory cache.
        LearningStatisticsService::instance().clearCache();
        LearningStatisticsService::instance().clearLocalStorage(UserManager::_instance().getUserid());
        // With the fields already empty, this empties the achievement and milestone rows too;
        // calling it before the reset would put the old rows back.
        _showStatistics();
        emit statisticsStateChanged();
        log(QStringLiteral("学习统计数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理学习统计数据失败: ") + zf::errorText(std::current_exception()));
    }
}

// The paging fields are not reset here: without a board the guards refuse further pages, and the
// next signed-in load sets both again.
void LearningStatisticsController::_clearLeaderboard()
{
    try {
        m_leaderboard.reset();
        m_hasLeaderboardError = false;
        m_leaderboardErrorMessage.clear();
        m_loadingLeaderboard = false;
        // The leaving user's stored page and rank history (the user id is still theirs).
        LeaderboardService::instance().clearAllCache();
        _showLeaderboard();
        emit busyChanged();
        log(QStringLiteral("排行榜数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理排行榜数据失败: ") + zf::errorText(std::current_exception()));
    }
}

// The chosen ranking type and time range outlast the logout, so the next load asks with the same
// selection.
void LearningStatisticsController::_clearInviteRanking()
{
    try {
        m_inviteRankings.clear();
        m_hasInviteRankingError = false;
        m_inviteRankingErrorMessage.clear();
        m_loadingInviteRanking = false;
        InviteRankingService::instance().clearAllCache();
        _showInviteRanking();
        emit busyChanged();
        log(QStringLiteral("邀请排行榜数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理邀请排行榜数据失败: ") + zf::errorText(std::current_exception()));
    }
}

// Hands the container a factory instead of a finished controller.
std::shared_ptr<zf::Binding> learningStatisticsBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<LearningStatisticsController>([] { return std::make_unique<LearningStatisticsController>(); });
    });
}
