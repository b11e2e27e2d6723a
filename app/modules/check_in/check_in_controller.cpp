/*
 * Loads the activity, the joined challenge and one month's calendar grid from the check-in API,
 * and turns them into the values and list rows the page reads. Loads run as coroutines that write
 * the member state and then call sync(), which refills the list models and announces property
 * changes. The start-up and each refresh take the activity first, then the challenge detail for a
 * joined activity, then the calendar. Today's figures come from the challenge's record of today
 * when there is one, else from the grid, and they decide whether the button can check in. onInit()
 * must run first, since it makes the dialog and calendar handlers.
 */
#include "check_in_controller.h"

#include "base/api/json_input.h"
#include "base/controller/controller_of.h"
#include "check_in_pages.h"
#include "check_in_style.h"
#include "check_in_texts.h"
#include "config/app_routes.h"
#include "global/services/haptic_feedback_service.h"
#include "modules/feature_module.h"
#include "modules/web_page/web_view_page.h"
#include "snackbar.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "reactive.h"
#include "router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <utility>

using namespace std::chrono_literals;

namespace {

const QString kTag = QStringLiteral("CheckInController");

// Shows a snackbar in the page's own hint text colour. The callers choose the background by
// outcome; without a margin argument the request carries nullopt.
void hint(const QString &title, const QString &message, const QColor &background,
          std::chrono::milliseconds duration = Snackbar::defaultDuration, SnackPosition position = SnackPosition::top,
          std::optional<int> margin = std::nullopt)
{
    Snackbar::show(SnackbarRequest{.title = title,
                                   .message = message,
                                   .backgroundColor = background,
                                   .colorText = CheckInStyle::color(QStringLiteral("hintText")),
                                   .position = position,
                                   .duration = duration,
                                   .margin = margin});
}

// Gives an empty string for a missing key, a value that is not a string, or a body that is not an
// object, so callers test isEmpty() to pick a fallback and need no exception handling.
QString textOf(const Json &json, const char *key)
{
    const auto member = json.is_object() ? json.find(key) : json.end();
    return member != json.end() && member->is_string() ? QString::fromStdString(member->get<std::string>()) : QString();
}

// The check-in reply's "code", when it is a number.
std::optional<double> replyCode(const std::optional<Json> &body)
{
    // An empty result compares unequal to every number, so a reply without a numeric code fails
    // tests such as code == 2000 and ends in the caller's failure branch.
    if (!body || !body->is_object())
        return std::nullopt;
    const auto member = body->find("code");
    return member != body->end() && member->is_number() ? std::optional<double>(member->get<double>()) : std::nullopt;
}

// The day's check-in stands once the backend has answered 2000, whether or not the page is still
// there to show it: the pages with the day's figures are told here, with the answer, and not after
// the page's own reloads, which are dropped when the learner has gone back.
QCoro::Task<HttpResponse<Json>> checkInAndTell(QCoro::Task<HttpResponse<Json>> call)
{
    // The task is a by-value parameter, so it lives in this coroutine's own frame and nothing here
    // depends on the controller.
    HttpResponse<Json> reply = co_await std::move(call);
    if (replyCode(reply.data) == 2000)
        if (auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
            completed->setValue(true);
    co_return reply;
}

} // namespace

// The month starts as today's full date, not its first day, which is why later checks compare year
// and month and not whole dates. The first rows come from empty state: no cells, and two targets
// at 0 of the default 20 words and 15 minutes.
CheckInController::CheckInController() : m_currentMonth(zf::Clock::instance().now().toLocalTime().date())
{
    m_cells.setRows(calendarCells());
    m_targets.setRows(targets());
    m_changes.capture();
}

void CheckInController::onInit()
{
    BaseController::onInit();
    // The callback holds a QPointer because a date can be chosen after the controller is gone;
    // then no request is started. The handler is parented to the controller, which owns it.
    m_dialogHandler = new CheckInDialogHandler(
        [self = QPointer<CheckInController>(this)](QString date) {
            if (self)
                self->launch(self->generarInviteLink(std::move(date)), QStringLiteral("生成邀请链接失败"), false);
        },
        this);
    // Must exist before the initial load is launched below, since loadCalendar() dereferences it
    // without a check.
    m_calendarHandler = std::make_unique<CheckInCalendarHandler>(m_api);
    // The route that made this controller is on the stack once the page is built; its
    // arguments are read then, before anything is shown.
    timers.push_back(zf::Clock::instance().singleShot(0ms, this, [this] {
        // If applyArguments() was already called directly, the deferred lookup must not run it
        // again with the route's arguments.
        if (m_argumentsApplied)
            return;
        zf::RouteContext *own = nullptr;
        // The loop does not stop at a match, so the last matching route in the stack is used.
        // Without a match an invalid QVariant is passed on, which applyArguments() ignores.
        for (zf::RouteContext *route : zf::Router::instance().stack())
            if (route->controller() == this)
                own = route;
        applyArguments(own ? own->arguments() : QVariant());
    }));
    launch(_initializeData(), QStringLiteral("初始化数据失败"), false);
}

void CheckInController::applyArguments(const QVariant &arguments)
{
    // Set before the arguments are examined, so missing or unusable ones also count as applied.
    m_argumentsApplied = true;
    const QVariant status = arguments.toMap().value(QStringLiteral("activityStatus"));
    // Arguments that are not a map convert to an empty map, so they end here as an invalid value,
    // as does a status of another type.
    if (!status.isValid() || status.typeId() != QMetaType::QVariantMap)
        return;
    try {
        // The map goes through JSON text so that ActivityStatus::fromJson() can decode it from a
        // Json value. The string_view on the next line points into this array, which must
        // therefore stay alive during the parse.
        const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(status.toMap())).toJson(QJsonDocument::Compact);
        const std::optional<Json> json = JsonInput::parse(std::string_view(text.constData(), std::size_t(text.size())));
        if (json)
            m_activityStatus = ActivityStatus::fromJson(*json);
    } catch (const std::exception &error) {
        LogUtils::printLog(kTag, QStringLiteral("活动状态参数无效: ") + QString::fromUtf8(error.what()));
    }
}

// Callers compare this text for plain equality with the dates of grid cells and check-in records,
// so a change of format would make today match nothing. The day is the local one, not the UTC one.
QString CheckInController::todayText()
{
    return CheckInCalendarHandler::dateText(zf::Clock::instance().now().toLocalTime().date());
}

// ---- loads -----------------------------------------------------------------------------------

QCoro::Task<void> CheckInController::_initializeData()
{
    setLoading(true);
    m_initializing = true;
    std::exception_ptr failure;
    try {
        // An empty result from whileAlive() means the controller is gone, so the coroutine leaves
        // without touching a member. cargarActivityInfo() reports its own failures and does not
        // rethrow them, so the calendar is still loaded after a failed activity request.
        if (!co_await whileAlive(cargarActivityInfo()))
            co_return;
        // Loaded for the month on show once the activity's start is known.
        if (!co_await whileAlive(loadCalendar(m_currentMonth.year(), m_currentMonth.month())))
            co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("初始化数据失败: ") + zf::errorText(failure));
        Snackbar::show(QStringLiteral("错误"), QStringLiteral("加载失败，请重试"));
    }
    setLoading(false);
    sync();
    // Cleared before the waiting callbacks run, so a callback that pulls again starts a real
    // refresh. Taking the list out with std::exchange also means that the loop does not walk a
    // list that is being appended to.
    m_initializing = false;
    for (QJSValue done : std::exchange(m_pullsWaiting, {}))
        if (done.isCallable())
            done.call();
}

QCoro::Task<void> CheckInController::cargarActivityInfo()
{
    setLoading(true);
    sync();
    std::exception_ptr failure;
    try {
        auto call = m_api.getActivityInfo();
        const auto reply = co_await whileAlive(std::move(call));
        if (!reply)
            co_return;
        // A reply without success or data changes nothing, so an activity loaded earlier stays on
        // show.
        if (reply->data && reply->data->success == true && reply->data->data) {
            m_activityInfo = *reply->data->data;
            // Tells the page about the activity before the detail request: a user who has not
            // joined gets that view at once, while a joined one without a detail still sees the
            // skeleton because loading is on.
            sync();
            if (m_activityInfo->partStatus == PartStatus::joinCompleted && m_activityInfo->challengeId
                && !co_await whileAlive(obtainChallengeDetail(*m_activityInfo->challengeId)))
                co_return;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Snackbar::show(QStringLiteral("错误"), QStringLiteral("加载活动信息失败: ") + zf::errorText(failure));
    // Loading goes off before sync() because view() depends on it: a joined activity whose detail
    // could not be loaded then moves from skeleton to content.
    setLoading(false);
    sync();
}

// The id is taken by value because callers pass it out of m_activityInfo or m_challengeDetail, and
// the latter is overwritten here after the wait. Failures end in the log, so awaiting callers
// carry on with the detail they had.
QCoro::Task<void> CheckInController::obtainChallengeDetail(QString challengeId)
{
    // Hand guard: a failure is logged also once the page is gone, which whileAlive would drop.
    QPointer<CheckInController> self(this);
    try {
        auto call = m_api.getChallengeDetail(challengeId);
        const auto reply = co_await call;
        // self is tested first, because the members below may be touched only while the controller
        // still exists.
        if (self && reply.data && reply.data->success == true && reply.data->data) {
            m_challengeDetail = *reply.data->data;
            _updateTodayCheckInRecord();
            sync();
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("获取挑战详情失败"));
    }
}

QCoro::Task<void> CheckInController::loadCalendar(int year, int month)
{
    std::exception_ptr failure;
    try {
        // Without a loaded activity the handler gets no start time. The value is copied here, so a
        // later reload of the activity does not affect this call.
        const std::optional<QDateTime> start = m_activityInfo ? m_activityInfo->activityStartTime : std::nullopt;
        auto call = m_calendarHandler->loadCalendar(year, month, start);
        std::optional<QList<CalendarDay>> grid = co_await whileAlive(std::move(call));
        if (!grid)
            co_return;
        // The header moved on while this month loaded: its grid is not shown.
        if (m_currentMonth.year() != year || m_currentMonth.month() != month)
            co_return;
        m_calendarDays = std::move(*grid);
        const QDate today = zf::Clock::instance().now().toLocalTime().date();
        // The reminder belongs to the current month of a user with a challenge, so browsing to
        // other months does not raise it.
        if (today.year() == year && today.month() == month && m_challengeDetail) {
            _updateTodayCheckInRecord();
            _showMakeUpReminderIfNeeded(m_calendarDays);
        }
        sync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Snackbar::show(QStringLiteral("错误"), QStringLiteral("加载日历失败: ") + zf::errorText(failure));
}

QCoro::Task<void> CheckInController::refreshAll()
{
    // The activity comes first because the calendar load reads its start time. A failed activity
    // request is reported inside that call, and the month is then reloaded with the activity
    // already held.
    if (co_await whileAlive(cargarActivityInfo()))
        co_await loadCalendar(m_currentMonth.year(), m_currentMonth.month());
}

void CheckInController::refresh(const QJSValue &done)
{
    // The first load still runs: it is the refresh, and the pull ends with it.
    if (m_initializing) {
        // The callback is kept until _initializeData() finishes, which calls it after a failed
        // load too, so the page's pull indicator is released.
        m_pullsWaiting.append(done);
        return;
    }
    // The default argument is an undefined QJSValue, which is not callable, so a refresh without a
    // callback passes through the same code.
    launch(refreshAll(), [done]() mutable {
        if (done.isCallable())
            done.call();
    }, QStringLiteral("刷新失败"), false);
}

void CheckInController::reloadActivity()
{
    // As a pull does: while the first load runs it is the reload, and nothing more is asked.
    if (m_initializing)
        return;
    launch(refreshAll(), QStringLiteral("刷新失败"), false);
}

void CheckInController::_updateTodayCheckInRecord()
{
    // Cleared before the search so that a record from an earlier day does not outlive midnight or
    // a reload. With no match the figures for today come from the grid instead.
    m_todayCheckInRecord.reset();
    if (!m_challengeDetail)
        return;
    const QString today = todayText();
    for (const CheckInRecordModel &record : m_challengeDetail->recentCheckIns)
        if (record.checkInDate == today) {
            m_todayCheckInRecord = record;
            return;
        }
}

void CheckInController::_showMakeUpReminderIfNeeded(const QList<CalendarDay> &days)
{
    // One due day is enough, and several still give a single hint. Days marked checked or past are
    // left out even when their canMakeUp flag is set.
    const bool due = std::any_of(days.cbegin(), days.cend(), [](const CalendarDay &day) {
        return day.canMakeUp && day.status != CheckInDayStatus::checked && day.status != CheckInDayStatus::past;
    });
    if (due)
        hint(QStringLiteral("补签提醒"), QStringLiteral("您有需要补签的日期，请尽快补签，超过补签期限未补签将视为挑战失败哦。"),
             CheckInStyle::color(QStringLiteral("hintMakeUpDue")), 8000ms);
}

// ---- today -----------------------------------------------------------------------------------

int CheckInController::todayLearnedWords() const
{
    // The challenge's record wins over the grid. Without a record, today's cell is used, and the
    // result is 0 when that cell has no figure or the grid does not contain today.
    if (m_todayCheckInRecord)
        return m_todayCheckInRecord->learnedWords;
    const QString today = todayText();
    for (const CalendarDay &day : m_calendarDays)
        if (day.date == today)
            return day.learnedWords.value_or(0);
    return 0;
}

int CheckInController::todayLearningMinutes() const
{
    if (m_todayCheckInRecord)
        return m_todayCheckInRecord->learningMinutes;
    const QString today = todayText();
    for (const CalendarDay &day : m_calendarDays)
        if (day.date == today)
            return day.learningMinutes.value_or(0);
    return 0;
}

bool CheckInController::isTodayCheckedIn() const
{
    // The existence of a record is enough, whatever its figures. Otherwise today's cell must be in
    // the grid with status checked.
    if (m_todayCheckInRecord)
        return true;
    const QString today = todayText();
    return std::any_of(m_calendarDays.cbegin(), m_calendarDays.cend(),
                       [&today](const CalendarDay &day) { return day.date == today && day.status == CheckInDayStatus::checked; });
}

int CheckInController::wordsTarget() const { return m_activityInfo ? m_activityInfo->dailyWordsRequired : defaultWordsTarget; }
int CheckInController::minutesTarget() const { return m_activityInfo ? m_activityInfo->dailyTimesRequired : defaultMinutesTarget; }

bool CheckInController::isTodayTaskCompleted() const
{
    const int words = wordsTarget();
    const int minutes = minutesTarget();
    // A target of 0 waives that half: with 20 words and 0 minutes required, 20 learned words
    // complete the day with no learning time at all. Both halves must hold.
    return (words == 0 || todayLearnedWords() >= words) && (minutes == 0 || todayLearningMinutes() >= minutes);
}

// ---- check-in --------------------------------------------------------------------------------

void CheckInController::setCheckingIn(bool value)
{
    m_isCheckingIn = value;
    sync();
}

QCoro::Task<void> CheckInController::realizeCheckIn()
{
    // A second tap while the first runs sends nothing.
    if (m_isCheckingIn)
        co_return;
    // Set before the first suspension, so a second tap already finds the flag. It stays set during
    // the reloads after a successful check-in, which keeps the button on "checkingIn" until they
    // end.
    setCheckingIn(true);
    std::exception_ptr failure;
    try {
        auto call = checkInAndTell(m_api.checkIn());
        const std::optional<HttpResponse<Json>> reply = co_await whileAlive(std::move(call));
        if (!reply)
            co_return;
        // A body that is not an object is raised as an error and reported by the catch below. A
        // failed status gives text such as "HTTP 500"; otherwise the text says that the response
        // was empty.
        if (!reply->data || !reply->data->is_object())
            throw std::runtime_error(reply->statusCode && !reply->isOk() ? "HTTP " + std::to_string(*reply->statusCode)
                                                                         : std::string("响应数据为空"));
        const Json &body = *reply->data;
        const std::optional<double> code = replyCode(reply->data);
        QString message = textOf(body, "message");
        if (message.isEmpty())
            message = QStringLiteral("打卡失败");
        if (code == 2000) {
            hint(QStringLiteral("成功"), QStringLiteral("打卡成功！"), CheckInStyle::color(QStringLiteral("hintSuccess")));
            if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>()) {
                auto vibration = haptics->sustainedSuccessVibration();
                Q_UNUSED(vibration)
            }
            // Published by the sync() further down, together with today's changed cell. The timer
            // takes it back after 3500 ms, and it is bound to this object as its context.
            m_showCelebration = true;
            timers.push_back(zf::Clock::instance().singleShot(celebrationDuration, this, [this] {
                if (m_showCelebration) {
                    m_showCelebration = false;
                    sync();
                }
            }));
            // Today's cell turns at once; the backend's grid replaces it when it comes.
            const QString today = todayText();
            // Both figures are read before the loop because their getters may fall back on the
            // very cell that the loop replaces.
            const int words = todayLearnedWords();
            const int minutes = todayLearningMinutes();
            for (CalendarDay &day : m_calendarDays)
                if (day.date == today)
                    day = CalendarDay{.date = today,
                                      .status = CheckInDayStatus::checked,
                                      .learnedWords = words,
                                      .learningMinutes = minutes,
                                      .checkInTime = zf::Clock::instance().now().toLocalTime().toString(Qt::ISODateWithMs)};
            sync();
            // The detail is refreshed before the grid, since loadCalendar() works out today's
            // record from the detail held at that moment. Without a challenge this step is
            // skipped.
            if (m_challengeDetail && !co_await whileAlive(obtainChallengeDetail(m_challengeDetail->challengeId)))
                co_return;
            if (!co_await whileAlive(loadCalendar(m_currentMonth.year(), m_currentMonth.month())))
                co_return;
        } else if (code == 6101 || code == 6102) {
            // These two codes are shown as a notice with the backend's message, not as a failure,
            // and nothing is reloaded for them.
            hint(QStringLiteral("提示"), message, CheckInStyle::color(QStringLiteral("hintNotice")), 3000ms);
        } else {
            hint(QStringLiteral("失败"), message, CheckInStyle::color(QStringLiteral("hintFailure")));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Snackbar::show(QStringLiteral("错误"), QStringLiteral("打卡失败: ") + zf::errorText(failure));
    // Reached after success, refusal and error alike, so the button is released in each case; the
    // early exits above skip it because the controller no longer exists.
    setCheckingIn(false);
}

void CheckInController::pressCheckIn()
{
    const QString state = buttonState();
    if (state == QStringLiteral("ready"))
        launch(realizeCheckIn(), QStringLiteral("打卡失败"), false);
    else if (state == QStringLiteral("locked"))
        hint(QStringLiteral("提示"), QStringLiteral("请先完成今日学习任务（单词和时长）后再打卡"), CheckInStyle::color(QStringLiteral("hintTasksUnfinished")), 2000ms,
             SnackPosition::bottom, 16);
}

// ---- months and days -------------------------------------------------------------------------

void CheckInController::nextMonth()
{
    // Moves to the first day before stepping, so a start on January 31 gives February 1, and
    // December leads into January of the next year.
    m_currentMonth = QDate(m_currentMonth.year(), m_currentMonth.month(), 1).addMonths(1);
    // The title changes at once while the old grid is still held. calendarCells() marks the cells
    // outside the new month until the load replaces them.
    sync();
    launch(loadCalendar(m_currentMonth.year(), m_currentMonth.month()), QStringLiteral("加载日历失败"), false);
}

void CheckInController::previousMonth()
{
    m_currentMonth = QDate(m_currentMonth.year(), m_currentMonth.month(), 1).addMonths(-1);
    sync();
    launch(loadCalendar(m_currentMonth.year(), m_currentMonth.month()), QStringLiteral("加载日历失败"), false);
}

void CheckInController::tapDay(int index)
{
    if (index < 0 || index >= m_calendarDays.size())
        return;
    // A copy, so the day handed to the dialog does not refer into a list that a finishing load
    // replaces.
    const CalendarDay day = m_calendarDays.at(index);
    const QDate date = QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd"));
    // Ignores unreadable dates and cells of a neighbouring month, and also the previous month's
    // cells that are still held after the header has moved.
    if (!date.isValid() || date.year() != m_currentMonth.year() || date.month() != m_currentMonth.month())
        return;
    if (day.canMakeUp)
        mostrarMakeUpOptions(day);
    else
        mostrarCheckInDetail(day);
}

void CheckInController::mostrarCheckInDetail(const CalendarDay &day) { m_dialogHandler->mostrarCheckInDetail(day, m_challengeDetail); }
void CheckInController::mostrarMakeUpOptions(const CalendarDay &day) { m_dialogHandler->mostrarMakeUpOptions(day); }

QCoro::Task<void> CheckInController::generarInviteLink(QString makeUpDate)
{
    setLoading(true);
    std::exception_ptr failure;
    try {
        // Without a loaded challenge the request goes out with no challenge id.
        const std::optional<QString> challengeId = m_challengeDetail ? std::optional<QString>(m_challengeDetail->challengeId) : std::nullopt;
        auto call = m_api.generateInviteMakeUp(challengeId, makeUpDate);
        const std::optional<HttpResponse<Json>> reply = co_await whileAlive(std::move(call));
        if (!reply)
            co_return;
        // A missing body becomes a JSON null, so the lookups below find nothing and the request
        // counts as failed with the fallback message.
        const Json body = reply->data.value_or(Json());
        const auto success = body.is_object() ? body.find("success") : body.end();
        // Success must be a JSON true; the text "true" or the number 1 does not count.
        const bool succeeded = success != body.end() && success->is_boolean() && success->get<bool>();
        const auto data = body.is_object() ? body.find("data") : body.end();
        if (succeeded && data != body.end() && !data->is_null()) {
            // Checked up front because textOf() would turn a missing value into an empty string
            // and the dialog would open with blanks. The URL is required as well, although the
            // dialog receives just the code and the expiry. The exception is caught below and
            // shown as an error.
            for (const char *key : {"inviteUrl", "inviteCode", "expireTime"})
                if (!data->is_object() || !data->contains(key) || !(*data)[key].is_string())
                    throw DecodeError(std::string("expected a text: ") + key);
            // The learner may have opened another day's dialog while the request ran: a late
            // invitation does not take its place (a new choice asks again).
            if (m_dialogHandler->dialog().isEmpty())
                m_dialogHandler->mostrarInviteDialog(textOf(*data, "inviteCode"), textOf(*data, "expireTime"));
            else
                LogUtils::printLog(kTag, QStringLiteral("邀请码已生成，另一对话框正在显示，不再打开"));
        } else if (!succeeded) {
            const QString message = textOf(body, "message");
            Snackbar::show(QStringLiteral("失败"), message.isEmpty() ? QStringLiteral("生成邀请链接失败") : message);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Snackbar::show(QStringLiteral("错误"), QStringLiteral("生成邀请链接失败: ") + zf::errorText(failure));
    setLoading(false);
    sync();
}

// ---- views -----------------------------------------------------------------------------------

QString CheckInController::view() const
{
    if (!m_activityInfo)
        return QStringLiteral("skeleton");
    const bool joined = m_activityInfo->partStatus == PartStatus::joinCompleted;
    // The skeleton needs a missing detail, so a later refresh keeps the content on screen while it
    // loads.
    if (isLoading() && joined && !m_challengeDetail)
        return QStringLiteral("skeleton");
    return joined ? QStringLiteral("content") : QStringLiteral("notJoined");
}

QVariantMap CheckInController::activityView() const
{
    if (!m_activityInfo)
        return {};
    const ActivityInfo &a = *m_activityInfo;
    QString times;
    // Both ends are needed; with either one missing the text stays empty instead of showing half a
    // range.
    if (a.joinStartTime && a.joinEndTime)
        times = QStringLiteral("报名时间：") + a.joinStartTime->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ")
                + a.joinEndTime->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    QString status;
    switch (a.partStatus) {
    case PartStatus::failed:
        status = QStringLiteral("本轮挑战未能完成，下一轮活动开始后可以再次参加");
        break;
    case PartStatus::cancelled:
        status = QStringLiteral("本轮挑战已取消");
        break;
    case PartStatus::joinNotCompleted:
        status = QStringLiteral("正在为你报名，请稍后刷新");
        break;
    // Takes the remaining statuses, joinCompleted among them, for which view() answers "content".
    default:
        status = QStringLiteral("本轮活动报名已结束，敬请期待下一轮");
        break;
    }
    return {{QStringLiteral("name"), a.activityName.isEmpty() ? QStringLiteral("打卡挑战") : a.activityName},
            {QStringLiteral("description"), check_in_texts::activityGoalText(a)},
            {QStringLiteral("wordsTarget"), a.dailyWordsRequired},
            {QStringLiteral("minutesTarget"), a.dailyTimesRequired},
            {QStringLiteral("timesText"), times},
            {QStringLiteral("statusText"), status}};
}

QVariantMap CheckInController::challengeView() const
{
    if (!m_challengeDetail)
        return {};
    const ChallengeDetail &d = *m_challengeDetail;
    const QVariantMap chip = check_in_texts::challengeChip(d.status);
    // A percentage: 45.67 gives a bar value of 0.4567 and the text 45.7%. The bar is clamped to 0
    // to 1, while the text shows the number as calculated. With 12 days done and 18 remaining,
    // allText is "/30天".
    const double progress = d.calculatedProgress();
    return {{QStringLiteral("chipText"), chip.value(QStringLiteral("text"))},
            {QStringLiteral("chipColor"), chip.value(QStringLiteral("color"))},
            {QStringLiteral("total"), d.totalCheckInDays},
            {QStringLiteral("allText"), QStringLiteral("/") + QString::number(d.totalCheckInDays + d.remainingDays) + QStringLiteral("天")},
            {QStringLiteral("progress"), std::clamp(progress / 100.0, 0.0, 1.0)},
            {QStringLiteral("progressText"), QStringLiteral("进度 ") + QString::number(progress, 'f', 1) + u'%'},
            {QStringLiteral("continuous"), d.continuousDays},
            {QStringLiteral("remaining"), d.remainingDays}};
}

QString CheckInController::monthTitle() const
{
    return QString::number(m_currentMonth.year()) + QStringLiteral("年") + QString::number(m_currentMonth.month()) + QStringLiteral("月");
}

// The page reads cells, targets and derived properties from what was last published here, so code
// that changes the state behind them has to call this afterwards. The models are refilled before
// the property changes are told.
void CheckInController::sync()
{
    m_cells.setRows(calendarCells());
    m_targets.setRows(targets());
    m_changes.retell();
}

QVariantList CheckInController::calendarCells() const
{
    // Indexed by the numeric value of CheckInDayStatus, so the names must keep the order of its
    // enumerators, and a new status needs a name here.
    static const QStringList names{QStringLiteral("checked"), QStringLiteral("missed"), QStringLiteral("available"), QStringLiteral("future"),
                                   QStringLiteral("past")};
    const QDate today = zf::Clock::instance().now().toLocalTime().date();
    QVariantList cells;
    for (const CalendarDay &day : m_calendarDays) {
        const QDate date = QDate::fromString(day.date, QStringLiteral("yyyy-MM-dd"));
        // An unreadable date counts as outside the month and gets day number 0. canMakeUp is
        // masked by this flag, in line with tapDay(), which ignores cells outside the month.
        const bool inMonth = date.isValid() && date.year() == m_currentMonth.year() && date.month() == m_currentMonth.month();
        cells.append(QVariantMap{{QStringLiteral("date"), day.date},
                                 {QStringLiteral("day"), date.isValid() ? date.day() : 0},
                                 {QStringLiteral("status"), names.at(int(day.status))},
                                 {QStringLiteral("inMonth"), inMonth},
                                 {QStringLiteral("isToday"), date == today},
                                 {QStringLiteral("canMakeUp"), inMonth && day.canMakeUp},
                                 {QStringLiteral("isMakeUp"), day.isMakeUp}});
    }
    return cells;
}

QVariantList CheckInController::targets() const
{
    const auto item = [](TaskDataType type, int count, int target, const QString &targetText, const QString &inlineText) {
        // 15 of 20 gives 0.75, and 25 of 20 is held at 1.0 and counts as reached. The zero test
        // avoids dividing by a target of 0, which yields progress 0.
        const double progress = target == 0 ? 0.0 : std::clamp(double(count) / target, 0.0, 1.0);
        return QVariantMap{{QStringLiteral("type"), int(type)},
                           {QStringLiteral("count"), count},
                           {QStringLiteral("target"), target},
                           {QStringLiteral("targetText"), targetText},
                           {QStringLiteral("inlineText"), inlineText},
                           {QStringLiteral("progress"), progress},
                           {QStringLiteral("reached"), progress >= 1.0}};
    };
    const QString words = QStringLiteral("/") + QString::number(wordsTarget());
    const QString minutes = QStringLiteral("/") + QString::number(minutesTarget());
    return {item(TaskDataType::wordCount, todayLearnedWords(), wordsTarget(), words, words),
            item(TaskDataType::learningDuration, todayLearningMinutes(), minutesTarget(), minutes + QStringLiteral("分"), minutes + u'm')};
}

QString CheckInController::buttonState() const
{
    // The order matters: during the reloads after a check-in today's cell is already checked, yet
    // the button still reports the running request. A checked day usually meets its targets too,
    // so it is tested before "ready".
    if (m_isCheckingIn)
        return QStringLiteral("checkingIn");
    if (isTodayCheckedIn())
        return QStringLiteral("checkedIn");
    if (isTodayTaskCompleted())
        return QStringLiteral("ready");
    return QStringLiteral("locked");
}

QVariantList CheckInController::ruleSections() const { return check_in_texts::ruleSections(m_activityInfo); }

QVariantMap CheckInController::taskExplanation(int type) const
{
    // Any number other than 1 gets the explanation for words.
    return check_in_texts::taskDataExplanation(type == 1 ? TaskDataType::learningDuration : TaskDataType::wordCount);
}

bool CheckInController::openRulesLink()
{
    // The link was stored by takeRuleSections(), so that must have run first; until then it is
    // empty and the user is told there is no link. A reload of the activity while the dialog is
    // open does not change it.
    const QString link = m_rulesLink.trimmed();
    const QString check = check_in_texts::rulesLinkCheck(link);
    if (check == QStringLiteral("empty")) {
        ToastUtils::showInfo(QStringLiteral("暂无完整规则链接"));
        return false;
    }
    if (check != QStringLiteral("ok")) {
        ToastUtils::showInfo(QStringLiteral("规则链接无效"));
        return false;
    }
    WebViewPage::open(link, QStringLiteral("活动规则"), true);
    return true;
}


void CheckInController::goBack() { zf::Router::instance().back(); }

std::shared_ptr<zf::Binding> checkInBinding()
{
    return zf::makeBinding([] { zf::Container::instance().lazyPut<CheckInController>([] { return std::make_unique<CheckInController>(); }); });
}
