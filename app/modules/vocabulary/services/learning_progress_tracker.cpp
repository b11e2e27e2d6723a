/*
 * Measures study time in stretches that run from m_startTime to a pause or a stop, and sends the
 * whole minutes together with the word count to check-in. Lifecycle signals and window visibility
 * changes both end in _onAppPaused and _onAppResumed, where m_pausedAt filters out repeated
 * signals. Pausing and stopping both go through _takeWholeMinutes, which leaves the rest below a
 * minute in the preferences for the next report. Words and sentences count only after
 * startTracking has run with a user signed in.
 */
#include "learning_progress_tracker.h"

#include "base/sp_service.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace {
const QString kTag = QStringLiteral("LearningProgressTracker");

void log(const QString &message) { LogUtils::printLog(kTag, message); }
using zf::now;
} // namespace

LearningProgressTracker::LearningProgressTracker(QObject *parent) : QObject(parent) {}

LearningProgressTracker::~LearningProgressTracker() = default;

LearningProgressTracker *LearningProgressTracker::to()
{
    return zf::Container::instance().find<LearningProgressTracker>();
}

void LearningProgressTracker::onInit()
{
    // When no lifecycle service is found, the window watches below are what still pauses and
    // resumes the session.
    if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>()) {
        m_lifecycleWorker = zf::ever<AppLifecycleState>(lifecycle->lifecycleState.bindable(),
                                                        [this](const AppLifecycleState &state) {
                                                            didChangeAppLifecycleState(state);
                                                        });
    }
    // Without a window manager nobody hands the focus back to a window that comes back on
    // screen, so the platform never says "active" again: the windows themselves tell when the
    // session is in front of the learner.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The watches cover the top-level windows that exist when this hook runs, while
        // _inBackground asks for the current list on each call.
        for (QWindow *window : QGuiApplication::topLevelWindows())
            m_windowWatches.append(connect(window, &QWindow::visibilityChanged, this, [this] { _onWindowsChanged(); }));
    }
    log(QStringLiteral("已注册应用生命周期监听"));
}

void LearningProgressTracker::onClose()
{
    // The observers go first, so no lifecycle or window change can pause or resume the session
    // once stopTracking has taken the last minutes and reset it.
    m_lifecycleWorker.dispose();
    for (const QMetaObject::Connection &watch : std::as_const(m_windowWatches))
        disconnect(watch);
    m_windowWatches.clear();
    stopTracking();
}

bool LearningProgressTracker::_loggedIn()
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

int LearningProgressTracker::wholeMinutes(const QDateTime &from, const QDateTime &to)
{
    // The integer division drops the rest: 119999 ms gives 1 minute, 120000 ms gives 2.
    const qint64 elapsedMs = from.msecsTo(to);
    return elapsedMs <= 0 ? 0 : int(elapsedMs / 60000);
}

QString LearningProgressTracker::carryKey(const QString &userId)
{
    return QStringLiteral("learning_minutes_carry_") + userId;
}

qint64 LearningProgressTracker::carriedMs()
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString userId = UserManager::_instance().getUserid();
    if (!sp || userId.isEmpty())
        return 0;
    const QStringList parts = sp->getString(carryKey(userId)).split(u'|');
    // A value from another day, or one that does not split into exactly two parts, counts as no
    // carry, so yesterday's leftover is not added to today's minutes.
    if (parts.size() != 2 || parts[0] != now().date().toString(Qt::ISODate))
        return 0;
    bool ok = false;
    const qint64 ms = parts[1].toLongLong(&ok);
    // The cap keeps the carry below one minute, so a damaged value adds at most 59999 ms to a
    // report. Text that is no number, zero or negative gives 0.
    return ok && ms > 0 ? std::min<qint64>(ms, 60000 - 1) : 0;
}

void LearningProgressTracker::_storeCarry(qint64 ms)
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString userId = UserManager::_instance().getUserid();
    if (!sp || userId.isEmpty())
        return;
    // This replaces the old carry instead of adding to it, because the remainder passed in already
    // includes it. The date written is the current one, so what is left of a stretch across
    // midnight belongs to the new day.
    sp->setString(carryKey(userId), now().date().toString(Qt::ISODate) + u'|' + QString::number(ms));
}

// A stretch of 110 s with 50 s carried makes 160 s: 2 minutes are returned and 40 s are stored. A
// second call with the same end finds nothing uncounted, returns 0 and stores the same 40 s again,
// so counting twice adds no time.
int LearningProgressTracker::_takeWholeMinutes(const QDateTime &end)
{
    if (!m_startTime)
        return 0;
    // If the clock is set back, the stretch would come out negative; the floors at zero keep that
    // from taking time off the carry.
    const qint64 stretchMs = std::max<qint64>(0, m_startTime->msecsTo(end));
    const qint64 uncounted = std::max<qint64>(0, stretchMs - m_countedMs);
    // The counted time never shrinks within a stretch, so an end earlier than the last one cannot
    // make the same time count again.
    m_countedMs = std::max(m_countedMs, stretchMs);
    const qint64 total = carriedMs() + uncounted;
    const int minutes = int(total / 60000);
    _storeCarry(total % 60000);
    m_reportedMinutes += minutes;
    return minutes;
}

void LearningProgressTracker::startTracking()
{
    if (m_isTracking) {
        log(QStringLiteral("已经在追踪中，忽略重复调用"));
        return;
    }
    if (!_loggedIn()) {
        log(QStringLiteral("用户未登录，不开始追踪"));
        return;
    }
    m_isTracking = true;
    m_wordsLearned = 0;
    m_sentencesLearned = 0;
    // The session's counters start from zero, but the carry in the preferences stays as it is and
    // goes into the first report of this session.
    m_startTime = now();
    m_reportedMinutes = 0;
    m_countedMs = 0;
    m_pausedAt.reset();
    log(QStringLiteral("开始追踪学习进度"));
}

void LearningProgressTracker::recordLearnedWord()
{
    if (!m_isTracking)
        return;
    ++m_wordsLearned;
    log(QStringLiteral("记录学习单词，当前总数: ") + QString::number(m_wordsLearned));
}

// The counter holds the words not yet handed to a report. A pause that reported them has set it to
// 0, so an undo after that changes nothing and is just logged.
void LearningProgressTracker::undoLearnedWord()
{
    if (!m_isTracking)
        return;
    if (m_wordsLearned < 1) {
        log(QStringLiteral("撤销学习单词失败：已经是0了"));
        return;
    }
    --m_wordsLearned;
    log(QStringLiteral("撤销学习单词，当前总数: ") + QString::number(m_wordsLearned));
}

void LearningProgressTracker::recordLearnedSentence()
{
    if (!m_isTracking)
        return;
    ++m_sentencesLearned;
    ++m_wordsLearned;
    log(QStringLiteral("记录学习句子，当前总数: ") + QString::number(m_sentencesLearned) + QStringLiteral(", 单词总数: ") +
        QString::number(m_wordsLearned));
}

void LearningProgressTracker::undoLearnedSentence()
{
    if (!m_isTracking)
        return;
    // Both counts must be above zero, so neither can go negative and they move together. After one
    // recorded sentence and one undoLearnedWord they stand at 1 and 0, and this call leaves both
    // alone.
    if (m_sentencesLearned > 0 && m_wordsLearned > 0) {
        --m_sentencesLearned;
        --m_wordsLearned;
        log(QStringLiteral("撤销学习句子，当前总数: ") + QString::number(m_sentencesLearned) +
            QStringLiteral(", 单词总数: ") + QString::number(m_wordsLearned));
    } else {
        log(QStringLiteral("撤销学习句子失败：已经是0了"));
    }
}

void LearningProgressTracker::stopTracking()
{
    if (!m_isTracking)
        return;
    // Cleared before anything is reported, so a further call, such as onClose after an explicit
    // stop, returns at the guard above.
    m_isTracking = false;
    log(QStringLiteral("停止追踪学习进度，准备上报数据 - 单词数: ") + QString::number(m_wordsLearned) +
        QStringLiteral(", 句子数: ") + QString::number(m_sentencesLearned));
    // In the background the clock stopped at the pause: the time since then counts for nothing.
    const int minutes = _takeWholeMinutes(m_pausedAt.value_or(now()));
    // Minutes and words are passed by value, so the resets below do not affect a report still
    // waiting for its reply. When tracking stops during a pause, the stretch was already counted
    // at the pause, and what remains to send is the words recorded since.
    if (m_wordsLearned > 0 || minutes > 0)
        _reportLearningData(minutes, m_wordsLearned);
    else
        log(QStringLiteral("没有需要上报的数据（单词数=0, 时长=0分钟）"));
    m_startTime.reset();
    m_wordsLearned = 0;
    m_sentencesLearned = 0;
    m_reportedMinutes = 0;
    m_countedMs = 0;
    m_pausedAt.reset();
}

bool LearningProgressTracker::_inBackground()
{
    // Without a GUI application there are no windows to ask, so the session counts as being in
    // front.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    if (windows.isEmpty())
        return false;
    return std::none_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        const QWindow::Visibility visibility = window->visibility();
        // A minimised window can still answer true to isVisible(), so the visibility state is
        // checked too. One window on screen is enough to keep the session in front.
        return window->isVisible() && visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    });
}

void LearningProgressTracker::_onWindowsChanged()
{
    if (_inBackground())
        _onAppPaused();
    else
        _onAppResumed();
}

void LearningProgressTracker::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::paused:
        _onAppPaused();
        break;
    case AppLifecycleState::resumed:
        _onAppResumed();
        break;
    case AppLifecycleState::hidden:
        log(QStringLiteral("应用被隐藏"));
        // A desktop window that is hidden is in the background as much as a paused app.
        _onAppPaused();
        break;
    case AppLifecycleState::inactive:
        log(QStringLiteral("应用失去焦点"));
        // Losing the focus alone keeps the session going; no window on screen does not.
        if (_inBackground())
            _onAppPaused();
        break;
    case AppLifecycleState::detached:
        log(QStringLiteral("应用即将被销毁"));
        break;
    }
}

void LearningProgressTracker::_onAppPaused()
{
    // A second background signal (hidden, then paused) is the same pause.
    if (!m_isTracking || m_pausedAt)
        return;
    log(QStringLiteral("应用进入后台，暂停学习并上报数据"));
    // m_startTime stays set, because the report below and a later stopTracking still measure the
    // stretch that ends here.
    m_pausedAt = now();
    _reportCurrentProgress();
}

void LearningProgressTracker::_onAppResumed()
{
    // A resume signal with no pause before it must not restart the stretch, or the time since
    // m_startTime that is not yet counted would be lost.
    if (!m_isTracking || !m_pausedAt)
        return;
    log(QStringLiteral("应用恢复前台，继续学习追踪"));
    // The new stretch begins now, which leaves the time in the background out. m_countedMs belongs
    // to the old stretch and must be reset with it: a leftover 300000 would hide the first five
    // minutes of the new one.
    m_startTime = now();
    m_reportedMinutes = 0;
    m_countedMs = 0;
    m_pausedAt.reset();
}

void LearningProgressTracker::_reportCurrentProgress()
{
    if (!m_isTracking || !m_startTime)
        return;
    // The seconds short of a minute go to the carry now: the stretch ends here, and a resume
    // starts a new one.
    const int added = _takeWholeMinutes(now());
    log(QStringLiteral("上报当前进度 - 单词数: ") + QString::number(m_wordsLearned) + QStringLiteral(", 新增时长: ") +
        QString::number(added) + QStringLiteral(" 分钟"));
    if (m_wordsLearned > 0 || added > 0) {
        _reportLearningData(added, m_wordsLearned);
        // Cleared once the report has its own copy, so words learned from here on form the next
        // increment. With nothing to report, the sentence count is left as it is.
        m_wordsLearned = 0;
        m_sentencesLearned = 0;
    }
}

QCoro::Task<void> LearningProgressTracker::_reportLearningData(int minutes, int words)
{
    // Runs unawaited: the API is reached through a copy, so a tracker closed meanwhile is not touched.
    CheckInApi api = checkInApi;
    try {
        if (!_loggedIn()) {
            log(QStringLiteral("用户未登录，跳过上报"));
            co_return;
        }
        log(QStringLiteral("开始批量上报学习数据 - 单词数: ") + QString::number(words) + QStringLiteral(", 时长: ") +
            QString::number(minutes) + QStringLiteral(" 分钟"));
        // An amount below 1 is passed as absent: 3 words and 0 minutes send a word increment and
        // no minutes.
        const std::optional<int> wordsDelta = words >= 1 ? std::optional<int>(words) : std::nullopt;
        const std::optional<int> minutesDelta = minutes >= 1 ? std::optional<int>(minutes) : std::nullopt;
        auto request = api.updateLearningData(wordsDelta, minutesDelta);
        const HttpResponse<Json> response = co_await request;
        const Json body = response.data.value_or(Json());
        if (response.statusCode == 200) {
            const Json code = body.is_object() ? body.value("code", Json()) : Json();
            // Success needs both HTTP status 200 and the number 2000 under "code" in the body. A
            // body that is no object, or has no such number, is logged as a failure.
            if (code.is_number() && code.get<double>() == 2000) {
                log(QStringLiteral("批量上报学习数据成功 - 单词数: ") + QString::number(words) + QStringLiteral(", 时长: ") +
                    QString::number(minutes) + QStringLiteral(" 分钟"));
            } else {
                const Json message = body.is_object() ? body.value("message", Json()) : Json();
                log(QStringLiteral("批量上报学习数据失败: ") +
                    (message.is_string() ? QString::fromStdString(message.get<std::string>()) : QStringLiteral("未知错误")));
            }
        } else {
            log(QStringLiteral("批量上报学习数据失败，状态码: ") +
                (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
        }
    } catch (...) {
        // The callers drop the task, so none of them could catch an exception; it ends here as a
        // log line.
        log(QStringLiteral("批量上报学习数据异常: ") + zf::errorText(std::current_exception()));
    }
}
