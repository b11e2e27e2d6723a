/*
 * Fetches speech audio ahead of use through HybridTtsService. The list methods turn words,
 * articles and batches into calls of preload(), which filters out needless or repeated work, then
 * either runs a critical task directly or puts the task in a sorted queue. Each _processQueue()
 * call acts as a worker that drains this queue while the running count is below the limit, and
 * _executeTask() does the fetch, passing the throttle for the cloud engine. Ids of running and
 * finished tasks are kept to recognise repeats. The coroutines hold a QPointer to the manager,
 * because it may be destroyed while they are suspended.
 */
#include "tts_preload_manager.h"

#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QPointer>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("TtsPreloadManager");

TtsRequestPriority requestPriority(TtsPreloadPriority priority)
{
    switch (priority) {
    case TtsPreloadPriority::critical:
        return TtsRequestPriority::critical;
    case TtsPreloadPriority::high:
        return TtsRequestPriority::high;
    case TtsPreloadPriority::normal:
        return TtsRequestPriority::normal;
    case TtsPreloadPriority::low:
        // Low leaves the switch and shares the final return, which also serves as the fallback for
        // a value outside the enum.
        break;
    }
    return TtsRequestPriority::low;
}

// Gives the time a task keeps its throttle token after a cloud fetch. More urgent work waits less:
// 100 ms for critical, up to 500 ms for low.
std::chrono::milliseconds cloudPause(TtsPreloadPriority priority)
{
    switch (priority) {
    case TtsPreloadPriority::critical:
        return 100ms;
    case TtsPreloadPriority::high:
        return 200ms;
    case TtsPreloadPriority::normal:
        return 350ms;
    case TtsPreloadPriority::low:
        break;
    }
    return 500ms;
}

std::optional<QString> itemVoice(const QVariantMap &item)
{
    const QVariant voice = item.value(QStringLiteral("voice"));
    // A missing or null voice becomes no voice, so the task id ends in "default" and matches other
    // requests that name no voice.
    if (voice.isNull() || !voice.isValid())
        return std::nullopt;
    return voice.toString();
}
} // namespace

TtsPreloadManager::TtsPreloadManager() : _ttsService(zf::Container::instance().tryFind<HybridTtsService>()) {}

QString TtsPreloadManager::priorityText(TtsPreloadPriority priority)
{
    // Indexed by the enum's numeric value, so the order must match TtsPreloadPriority; high is 1
    // and gives "TtsPreloadPriority.high".
    static const char *names[] = {"critical", "high", "normal", "low"};
    return QStringLiteral("TtsPreloadPriority.") + QLatin1String(names[int(priority)]);
}

void TtsPreloadManager::onInit()
{
    _throttle = zf::Container::instance().tryFind<GlobalTtsRequestThrottle>();
    _cleanupTimer = zf::Clock::instance().periodic(cleanupInterval, this, [this] { _cleanupCompletedTasks(); });
}

void TtsPreloadManager::onClose()
{
    _cleanupTimer.cancel();
    _queue.clear();
    _preloadingIds.clear();
    _completedIds.clear();
    _completedSet.clear();
}

// For a critical text the returned task ends after the fetch. For other priorities it ends once
// the text is queued, because _processQueue() is started but not awaited.
QCoro::Task<void> TtsPreloadManager::preload(QString text, QString language, TtsPreloadPriority priority,
                                             std::optional<QString> voice)
{
    if (text.isEmpty() || !_ttsService)
        co_return;
    const TtsEngineType engine = _ttsService->currentEngine().value();
    if (engine == TtsEngineType::system)
        co_return;
    // With the local engine, a ready model makes fetching ahead needless. If the model is not
    // ready, or the check throws, the preload goes on.
    if (engine == TtsEngineType::sherpaOnnx) {
        bool ready = false;
        try {
            if (auto *sherpa = zf::Container::instance().tryFind<SherpaOnnxTtsService>()) {
                // Two model languages are used: "zh-CN" maps to "zh", while anything not starting
                // with "zh", such as "en", maps to "ru".
                const QString lang = language.toLower().startsWith(QLatin1String("zh")) ? QStringLiteral("zh") : QStringLiteral("ru");
                ready = co_await sherpa->isModelReady(sherpa->modelKeyFor(lang));
            }
        } catch (...) {
            ready = false;
        }
        if (ready)
            co_return;
    }
    TtsPreloadTask task{text, language, voice, priority, zf::Clock::instance().now()};
    const QString id = task.id();
    // Catches repeats of finished and running tasks; repeats of waiting ones are caught in
    // _addToQueue().
    if (_completedSet.contains(id) || _preloadingIds.contains(id))
        co_return;
    // The limit binds low priority alone: with 20 tasks waiting a low one is dropped, while a
    // normal or high one still joins.
    if (priority == TtsPreloadPriority::low && _queue.size() >= maxQueueForLow) {
        LogUtils::printLog(kTag, QStringLiteral("[队列限制] 队列已满 (") + QString::number(_queue.size()) + QLatin1Char('/')
                                    + QString::number(maxQueueForLow) + QStringLiteral(")，跳过低优先级任务"));
        co_return;
    }
    // Critical work bypasses the queue and does not wait for a free worker, yet it still counts in
    // _activePreloads and so can hold back queued work.
    if (priority == TtsPreloadPriority::critical) {
        co_await _executeTask(task);
        co_return;
    }
    _addToQueue(task);
    _processQueue();
}

void TtsPreloadManager::_addToQueue(const TtsPreloadTask &task)
{
    const QString id = task.id();
    if (std::any_of(_queue.cbegin(), _queue.cend(), [&](const TtsPreloadTask &queued) { return queued.id() == id; })) {
        LogUtils::printLog(kTag, QStringLiteral("任务已在队列中: ") + id);
        return;
    }
    _queue.append(task);
    // Smaller enum values come first, then older tasks; the stable sort keeps insertion order for
    // equal times. With a normal and a low task waiting, a new high one goes to the front.
    std::stable_sort(_queue.begin(), _queue.end(), [](const TtsPreloadTask &a, const TtsPreloadTask &b) {
        if (a.priority != b.priority)
            return int(a.priority) < int(b.priority);
        return a.createdAt < b.createdAt;
    });
}

// Each call is one worker. With a limit of 2, the first two queued texts can each start a worker;
// a third stays in the queue until a worker finishes its task and loops. This works because
// _executeTask() raises the count before it first suspends, so the next call already sees it.
QCoro::Task<void> TtsPreloadManager::_processQueue()
{
    QPointer<TtsPreloadManager> self(this);
    while (self && _activePreloads < _maxConcurrentPreloads && !_queue.isEmpty()) {
        const TtsPreloadTask task = _queue.takeFirst();
        co_await _executeTask(task);
    }
}

void TtsPreloadManager::_markCompleted(const QString &id)
{
    // The list keeps completion order for trimming and the set gives fast lookup; this guard keeps
    // them holding the same ids without duplicates.
    if (_completedSet.contains(id))
        return;
    _completedSet.insert(id);
    _completedIds.append(id);
}

QCoro::Task<void> TtsPreloadManager::_executeTask(TtsPreloadTask task)
{
    QPointer<TtsPreloadManager> self(this);
    const QString id = task.id();
    // Remembers which run this task belongs to. If clearPreloadingTasks() resets the count while
    // two tasks are fetching, their epochs no longer match at the end and they skip the decrement;
    // otherwise the count would drop to -2 and let in too many workers.
    const quint64 epoch = _runEpoch;
    ++_activePreloads;
    _preloadingIds.insert(id);
    try {
        // The engine is read when the task runs, not when it was queued, so a switch made in
        // between decides whether the throttle applies.
        const bool cloud = _ttsService->currentEngine().value() == TtsEngineType::qwenTts;
        if (cloud && _throttle) {
            const bool granted = co_await _throttle->requestToken(requestPriority(task.priority));
            // A refused task is dropped, not queued again. It is not marked completed either, so a
            // later request for the same text can try again. Only critical and high refusals are
            // logged.
            if (!granted) {
                if (task.priority == TtsPreloadPriority::critical || task.priority == TtsPreloadPriority::high)
                    LogUtils::printLog(kTag, QStringLiteral("[限流跳过] 高优先级任务被跳过: ") + task.text.left(20) + QStringLiteral("..."));
            } else {
                // The exception is kept because co_await is not allowed inside a catch handler,
                // and the pause and token release must follow a failed fetch too. It is rethrown
                // afterwards to reach the common logging.
                std::exception_ptr failure;
                try {
                    const double rate = _ttsService->rate();
                    const bool fetched = co_await _ttsService->preloadAudio(task.text, task.language, task.voice, rate);
                    if (fetched && self)
                        _markCompleted(id);
                } catch (...) {
                    failure = std::current_exception();
                }
                // The token is held through the pause, which delays its return by, for example,
                // 350 ms for a normal task.
                co_await zf::delay(cloudPause(task.priority));
                if (self && _throttle)
                    _throttle->releaseToken();
                if (failure)
                    std::rethrow_exception(failure);
            }
        } else {
            const double rate = _ttsService->rate();
            const bool fetched = co_await _ttsService->preloadAudio(task.text, task.language, task.voice, rate);
            if (fetched && self)
                _markCompleted(id);
            co_await zf::delay(50ms);
        }
    } catch (...) {
        // Failures end here, so one bad text does not stop the worker from taking the next task.
        LogUtils::printErrorStack(QStringLiteral("预加载任务异常: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral("._executeTask"));
    }
    // The manager may have gone during an await, so its members may be touched only after this
    // check.
    if (!self)
        co_return;
    if (epoch == _runEpoch) {
        --_activePreloads;
        _preloadingIds.remove(id);
    }
}

QCoro::Task<void> TtsPreloadManager::_preloadItem(QVariantMap item, TtsPreloadPriority priority)
{
    const QString text = item.value(QStringLiteral("text")).toString();
    if (text.isEmpty())
        co_return;
    // Russian is used only when the key is absent; a language that is present is passed on as it
    // is.
    const QString language = item.value(QStringLiteral("language"), QStringLiteral("ru")).toString();
    co_await preload(text, language, priority, itemVoice(item));
}

// The first word is critical and awaited through its fetch; the other immediate ones are high, and
// the rest are normal in groups of five. With 12 words and immediateCount 3, words 0 to 2 go
// first, then 3 to 7, a 150 ms pause, then 8 to 11.
QCoro::Task<void> TtsPreloadManager::preloadLearningWords(QList<QVariantMap> items, int immediateCount)
{
    QPointer<TtsPreloadManager> self(this);
    // Keeps the count within the list: -1 becomes 0, and 10 with four words becomes 4.
    const int immediate = std::min<int>(std::max(immediateCount, 0), items.size());
    for (int i = 0; i < immediate && self; ++i)
        co_await _preloadItem(items[i], i == 0 ? TtsPreloadPriority::critical : TtsPreloadPriority::high);
    // The cap of 15 applies to the later groups only; an immediateCount of 15 or more has already
    // handled all the words it asked for.
    if (immediateCount >= maxLearningWords || !self)
        co_return;
    if (items.size() > maxLearningWords)
        LogUtils::printLog(kTag, QStringLiteral("[预加载限制] 单词预加载限制为 ") + QString::number(maxLearningWords)
                                    + QStringLiteral(" 个（总计: ") + QString::number(items.size()) + QStringLiteral(" 个）"));
    const int end = std::min<int>(items.size(), maxLearningWords);
    for (int start = immediate; start < end && self; start += 5) {
        for (int i = start; i < std::min(start + 5, end) && self; ++i)
            co_await _preloadItem(items[i], TtsPreloadPriority::normal);
        if (start + 5 < end)
            co_await zf::delay(150ms);
    }
}

QCoro::Task<void> TtsPreloadManager::preloadTextList(QList<QVariantMap> items, TtsPreloadPriority priority)
{
    QPointer<TtsPreloadManager> self(this);
    for (const QVariantMap &item : items) {
        if (!self)
            co_return;
        co_await _preloadItem(item, priority);
    }
}

QCoro::Task<void> TtsPreloadManager::preloadArticle(QStringList paragraphs, QString title)
{
    QPointer<TtsPreloadManager> self(this);
    LogUtils::printLog(kTag, QStringLiteral("预加载文章: ") + title + QStringLiteral(", ") + QString::number(paragraphs.size())
                                + QStringLiteral(" 个段落"));
    co_await preload(title, QStringLiteral("ru"), TtsPreloadPriority::high);
    for (int i = 0; i < paragraphs.size() && self; ++i) {
        // Urgency falls with distance from the start: paragraph 0 is high, 1 and 2 are normal, and
        // from 3 on they are low, so in a long article the later ones may be dropped by the queue
        // limit.
        const TtsPreloadPriority priority = i == 0 ? TtsPreloadPriority::high
                                            : i < 3 ? TtsPreloadPriority::normal
                                                    : TtsPreloadPriority::low;
        co_await preload(paragraphs[i], QStringLiteral("ru"), priority);
    }
}

QCoro::Task<void> TtsPreloadManager::preloadBatch(QStringList texts)
{
    QPointer<TtsPreloadManager> self(this);
    if (texts.isEmpty())
        co_return;
    // Keeps the first texts in their given order: of 25, the first 20 are used and the other five
    // ignored.
    const QStringList taken = texts.mid(0, maxBatch);
    if (texts.size() > maxBatch)
        LogUtils::printLog(kTag, QStringLiteral("[批量限制] 批量预加载限制为 ") + QString::number(maxBatch) + QStringLiteral(" 个（原始: ")
                                    + QString::number(texts.size()) + QStringLiteral(" 个）"));
    LogUtils::printLog(kTag, QStringLiteral("批量预加载 ") + QString::number(taken.size()) + QStringLiteral(" 个任务"));
    for (const QString &text : taken) {
        if (!self)
            co_return;
        co_await preload(text, QStringLiteral("ru"), TtsPreloadPriority::high);
    }
}

void TtsPreloadManager::setMaxConcurrentPreloads()
{
    // Starts no worker itself; the new limit takes effect at the next check in _processQueue().
    _maxConcurrentPreloads = 3;
    LogUtils::printLog(kTag, QStringLiteral("设置最大并发数: 3"));
}

void TtsPreloadManager::clearQueue()
{
    // Affects waiting tasks only; those already taken from the queue run on.
    _queue.clear();
    LogUtils::printLog(kTag, QStringLiteral("清空预加载队列"));
}

// Forgets running tasks without cancelling them. Their fetches continue and may still be marked
// completed, but their ids no longer block a new request for the same text.
void TtsPreloadManager::clearPreloadingTasks()
{
    const int forgotten = _preloadingIds.size();
    _preloadingIds.clear();
    _activePreloads = 0;
    // Must go with the reset of the count, so that tasks begun earlier do not lower it again.
    ++_runEpoch;
    LogUtils::printLog(kTag, QStringLiteral("清空正在进行的预加载任务: ") + QString::number(forgotten) + QStringLiteral(" 个任务"));
}

void TtsPreloadManager::clearAllTasks()
{
    clearQueue();
    clearPreloadingTasks();
    LogUtils::printLog(kTag, QStringLiteral("清空所有预加载任务"));
}

void TtsPreloadManager::clearCompletedTasks()
{
    // Both records are emptied together; afterwards the same texts can be fetched again.
    _completedIds.clear();
    _completedSet.clear();
    LogUtils::printLog(kTag, QStringLiteral("清空已完成记录"));
}

void TtsPreloadManager::_cleanupCompletedTasks()
{
    if (_completedIds.size() <= maxCompletedRecords)
        return;
    // Drops the oldest records first: with 130 ids, the first 30 go and the newest 100 stay. The
    // set is updated before the list is cut, because the ids to remove are read from the list.
    const int removed = _completedIds.size() - maxCompletedRecords;
    for (int i = 0; i < removed; ++i)
        _completedSet.remove(_completedIds[i]);
    _completedIds.erase(_completedIds.begin(), _completedIds.begin() + removed);
    LogUtils::printLog(kTag, QStringLiteral("清理 ") + QString::number(removed) + QStringLiteral(" 个已完成的任务记录"));
}
