/*
 * Runs a looped playback of selected cards: it turns cards into a queue for the background player
 * and mirrors the player's progress into its own state. startLoop fixes the selection, starts
 * preloading the speech and then the playback; once the player has started, queued subscriptions
 * feed position, text, language and pause state back. The last queue position and length seen are
 * kept apart from the player's values, because they decide between a finished run and an
 * interrupted one and tell a restart where to begin. stopBrainwash resets the run but keeps the
 * selection.
 */
#include "looped_listening_service.h"

#include "queued_observer.h"

#include "global/services/background_audio_service.h"
#include "speech/tts_preload_manager.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QPointer>

#include <algorithm>

namespace {

// A QSet has no defined order, so the positions are sorted to make the cards play in list order
// and the first selected card predictable.
QList<int> sortedPositions(const QSet<int> &set)
{
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Both services are optional: a failed look-up leaves a null pointer, which is why the methods
// test m_audio and m_preload before using them.
LoopedListeningService::LoopedListeningService(LoopedListeningPolicy policy, QObject *parent)
    : QObject(parent), m_policy(std::move(policy))
{
    auto &container = zf::Container::instance();
    m_audio = container.tryFind<BackgroundAudioService>();
    m_preload = container.tryFind<TtsPreloadManager>();
}

LoopedListeningService::~LoopedListeningService() { m_subscriptions.clear(); }

void LoopedListeningService::onClose() { m_subscriptions.clear(); }

void LoopedListeningService::log(const QString &message, const QString &secTag) const
{
    LogUtils::printLog(m_policy.logTag, message, secTag);
}

// With clamping on, 0 becomes 1 and 15 becomes 10. The value is handed to the player only when
// playback starts, so a change during a run isn't pushed to it here.
void LoopedListeningService::setRepeatCount(int count)
{
    set(m_repeatCount, m_policy.clampSettings ? std::clamp(count, 1, 10) : count);
}

void LoopedListeningService::setPlaybackSpeed(double speed)
{
    // Clamping precedes the comparison, so asking for 3.0 when the speed is already 2.0 counts as
    // no change and emits nothing.
    if (m_policy.clampSettings)
        speed = std::clamp(speed, 0.5, 2.0);
    if (speed == m_playbackSpeed)
        return;
    m_playbackSpeed = speed;
    // A running loop takes the new speed from its next item; the stored speech rate is not touched.
    if (m_isBrainwashMode && m_audio)
        m_audio->updatePlaybackSpeed(speed);
    if (m_policy.logSteps)
        log(QStringLiteral("洗脑播放速度: %1x").arg(speed, 0, 'f', 1));
    emit changed();
}

// An empty selection means every card, while a non-empty one is only filtered. For 3 cards, {}
// gives {0, 1, 2}, {1, 5} gives {1}, and {7} gives an empty set, not all cards.
QSet<int> LoopedListeningService::_resolveSelection(int count, const QSet<int> &selection)
{
    QSet<int> resolved;
    if (count < 1)
        return resolved;
    if (!selection.isEmpty()) {
        for (int position : selection) {
            if (position >= 0 && position < count)
                resolved.insert(position);
        }
        return resolved;
    }
    for (int position = 0; position < count; ++position)
        resolved.insert(position);
    return resolved;
}

QSet<int> LoopedListeningService::getSelectedIndices(int count) const
{
    return _resolveSelection(count, QSet<int>(m_selectedIndices.begin(), m_selectedIndices.end()));
}

// Stores the resolved positions, so passing an empty set explicitly selects all cards. The count
// is updated along with the list and must always match its size.
void LoopedListeningService::setSelectedIndices(int count, const QSet<int> &selection)
{
    m_selectedIndices = sortedPositions(_resolveSelection(count, selection));
    m_selectedCount = int(m_selectedIndices.size());
    emit changed();
}

// Unlike setSelectedIndices, this stores the list exactly as given, without resolving or sorting,
// so an empty list stays empty here. The comparison depends on order: [1, 2] and [2, 1] count as
// different.
void LoopedListeningService::replaceSelection(const QList<int> &positions)
{
    if (positions == m_selectedIndices)
        return;
    m_selectedIndices = positions;
    m_selectedCount = int(positions.size());
    emit changed();
}

// Positions outside the list and cards with no text in either language are skipped, so a queue
// position can differ from a card position. If card 1 of cards 0 to 2 is blank, the queue has two
// entries whose sourceIndex values are "0" and "2"; that value leads back to the card.
QList<QVariantMap> LoopedListeningService::queueItems(const QList<LoopedListeningItem> &items, const QList<int> &positions)
{
    QList<QVariantMap> queue;
    for (int index : positions) {
        if (index < 0 || index >= items.size())
            continue;
        const LoopedListeningItem &item = items.at(index);
        if (item.russian.isEmpty() && item.chinese.isEmpty())
            continue;
        queue.append(QVariantMap{{QStringLiteral("russian"), item.russian},
                                 {QStringLiteral("chinese"), item.chinese},
                                 {QStringLiteral("id"), item.id},
                                 {QStringLiteral("sourceIndex"), QString::number(index)}});
    }
    return queue;
}

void LoopedListeningService::startLoop(const QList<LoopedListeningItem> &items, const QSet<int> &selection)
{
    if (items.isEmpty()) {
        ToastUtils::showInfo(m_policy.noItemsToast);
        return;
    }
    m_items = items;
    // The old selection must be read before m_selectedIndices is overwritten below, since the
    // start position depends on comparing the two.
    const QSet<int> previous(m_selectedIndices.begin(), m_selectedIndices.end());
    const QSet<int> chosen = _resolveSelection(int(m_items.size()), selection);
    m_selectedIndices = sortedPositions(chosen);
    m_selectedCount = int(m_selectedIndices.size());
    // The run keeps its own copy of the positions, so changing the selection while paused doesn't
    // alter what resumeBrainwash restarts.
    m_runPositions = m_selectedIndices;
    m_isBrainwashMode = true;
    m_isPaused = false;
    m_currentRepeatIndex = 0;
    m_currentWordIndex = m_selectedIndices.isEmpty() ? 0 : m_selectedIndices.first();
    if (m_policy.logSteps)
        log(QStringLiteral("开始洗脑模式: %1 张卡片, 已选择 %2 张").arg(m_items.size()).arg(m_selectedCount));
    emit changed();
    emit currentWordChanged(m_currentWordIndex);
    // Neither this task nor the playback task is awaited. A QCoro task runs at once up to its
    // first suspension, so the preload request is made before playback is asked for, and startLoop
    // returns without waiting for either.
    _preloadAudios(m_selectedIndices);
    // Continues from the last queue position only if the same cards are chosen again. With {0, 2,
    // 5} unchanged and a last position of 2, playback starts at queue entry 2; with any other
    // selection it starts at 0, because the old position would point into a different queue.
    const int startIndex = previous == chosen && m_lastQueueIndex >= 1 ? m_lastQueueIndex : 0;
    _startBackgroundBrainwash(m_selectedIndices, startIndex);
}

// The positions are taken by value because the coroutine can outlast the caller's list.
QCoro::Task<void> LoopedListeningService::_startBackgroundBrainwash(QList<int> positions, int startIndex)
{
    const QString secTag = m_policy.logTag + QStringLiteral("._startBackgroundBrainwash");
    QList<int> playable;
    for (int index : positions)
        if (index >= 0 && index < m_items.size())
            playable.append(index);
    if (playable.isEmpty())
        co_return;
    const QList<QVariantMap> items = queueItems(m_items, playable);
    if (items.isEmpty()) {
        ToastUtils::showInfo(m_policy.nothingToPlayToast);
        co_return;
    }
    // Forgets the previous run's length, so the end-of-queue test in _onPlayingChanged can't
    // succeed until the player has reported a length for this run.
    m_lastQueueLength = 0;
    if (!m_audio) {
        log(QStringLiteral("启动后台洗脑模式失败: 后台播放服务不可用"), secTag);
        co_return;
    }
    try {
        // The service may be destroyed while the player is starting. The QPointer then turns null,
        // and the coroutine must leave before touching any member.
        QPointer<LoopedListeningService> self(this);
        auto started = m_audio->startBackgroundPlayback(m_repeatCount, startIndex, items, m_playbackSpeed);
        co_await started;
        if (!self)
            co_return;
        _listenToBackgroundPlayback();
        log(QStringLiteral("后台洗脑模式已启动: %1 个%2").arg(items.size()).arg(m_policy.itemNoun));
    } catch (...) {
        LogUtils::printLog(m_policy.logTag, QStringLiteral("启动后台洗脑模式失败: ") + zf::errorText(std::current_exception()),
                           secTag, m_policy.failureLevel);
    }
}

// Preloading is an aid only: without a preload manager it does nothing, and a failure is logged
// without stopping the playback.
QCoro::Task<void> LoopedListeningService::_preloadAudios(QList<int> positions)
{
    if (positions.isEmpty() || !m_preload)
        co_return;
    try {
        if (m_policy.logSteps)
            log(QStringLiteral("开始预加载洗脑模式音频..."));
        QList<QVariantMap> entries;
        const auto entry = [](const QString &text, const char *language) {
            return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("language"), QString::fromLatin1(language)},
                               {QStringLiteral("priority"), QStringLiteral("high")}};
        };
        // Going through queueItems preloads the same cards that will be played. A card with both
        // texts adds two entries, Russian first; a card with one text adds one.
        for (const QVariantMap &item : queueItems(m_items, positions)) {
            const QString russian = item.value(QStringLiteral("russian")).toString();
            const QString chinese = item.value(QStringLiteral("chinese")).toString();
            if (!russian.isEmpty())
                entries.append(entry(russian, "ru"));
            if (!chinese.isEmpty())
                entries.append(entry(chinese, "zh"));
        }
        const int count = int(entries.size());
        auto preload = m_preload->preloadTextList(entries, TtsPreloadPriority::high);
        co_await preload;
        if (m_policy.logSteps)
            log(QStringLiteral("洗脑模式音频预加载: %1 条").arg(count));
    } catch (...) {
        LogUtils::printLog(m_policy.logTag, QStringLiteral("预加载洗脑音频失败: ") + zf::errorText(std::current_exception()),
                           m_policy.logTag + u'.' + m_policy.preloadStep, m_policy.failureLevel);
    }
}

// Out-of-range positions, such as the -1 used for an unknown source, leave the current card as it
// is. Outside a run the index may still move, but currentWordChanged stays silent.
void LoopedListeningService::_setCurrentWordIndex(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_currentWordIndex)
        return;
    m_currentWordIndex = index;
    emit changed();
    if (m_isBrainwashMode)
        emit currentWordChanged(index);
}

void LoopedListeningService::_listenToBackgroundPlayback()
{
    // Old subscriptions go first, because a resume that restarts the queue comes through here
    // again and would otherwise handle each change twice.
    m_subscriptions.clear();
    BackgroundAudioService *audio = m_audio;
    // Queued, each with the value it changed to: when the player ends its queue it sets the
    // position to 0 and the length to 0 together, and the position handler then sees the length
    // at 0 and keeps the last position, which tells the end of the queue from a stop elsewhere.
    m_subscriptions.push_back(everQueued<int>(audio->totalLength.bindable(), this, [this](const int &length) {
        // A length of 0 isn't stored, so m_lastQueueLength still holds the real length when the
        // end of the queue is tested.
        if (length > 0)
            m_lastQueueLength = length;
        emit queueMoved();
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentIndex.bindable(), this, [this, audio](const int &index) {
        if (audio->totalLength.value() > 0)
            m_lastQueueIndex = index;
        emit queueMoved();
    }));
    m_subscriptions.push_back(everQueued<int>(audio->currentSourceIndex.bindable(), this,
                                              [this](const int &source) { _setCurrentWordIndex(source); }));
    m_subscriptions.push_back(everQueued<int>(audio->currentRepeatIndex.bindable(), this,
                                              [this](const int &repeat) { set(m_currentRepeatIndex, repeat); }));
    m_subscriptions.push_back(
        everQueued<bool>(audio->isPlaying.bindable(), this, [this](const bool &playing) { _onPlayingChanged(playing); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentText.bindable(), this,
                                                  [this](const QString &text) { set(m_currentText, text); }));
    m_subscriptions.push_back(everQueued<QString>(audio->currentLanguage.bindable(), this, [this](const QString &language) {
        set(m_isPlayingRussian, language == u"ru");
    }));

    // The player announced its first entry before these listeners existed: read it once.
    try {
        const QVariantMap info = audio->getCurrentPlaybackInfo();
        // The -1 default makes _setCurrentWordIndex ignore a reply that has no source position,
        // instead of jumping to card 0.
        const int source = info.value(QStringLiteral("currentSourceIndex"), -1).toInt();
        _setCurrentWordIndex(source);
        m_currentRepeatIndex = info.value(QStringLiteral("currentRepeatIndex"), 0).toInt();
        m_currentText = info.value(QStringLiteral("currentText")).toString();
        m_isPlayingRussian = info.value(QStringLiteral("currentLanguage"), QStringLiteral("ru")).toString() == u"ru";
        // Under this policy the queue position is taken straight from the player, so a run started
        // in the middle has the right position before the first change arrives.
        if (m_policy.readQueuePositionOnStart)
            m_lastQueueIndex = info.value(QStringLiteral("currentIndex"), 0).toInt();
        const int length = info.value(QStringLiteral("totalLength"), 0).toInt();
        if (length > 0)
            m_lastQueueLength = length;
        if (m_policy.readQueuePositionOnStart)
            log(QStringLiteral("首帧同步: queueIdx=%1, sourceIdx=%2, text=%3").arg(m_lastQueueIndex).arg(m_currentWordIndex).arg(m_currentText));
        else
            log(QStringLiteral("首帧同步: sourceIdx=%1, text=%2").arg(source).arg(m_currentText));
        emit changed();
    } catch (...) {
    }
}

// Decides what it means when the player falls silent during a run: a pause, the end of the queue
// or a stop from elsewhere. Playing again isn't handled here; resumeBrainwash clears the paused
// flag itself.
void LoopedListeningService::_onPlayingChanged(bool playing)
{
    if (playing || !m_isBrainwashMode)
        return;
    const QVariantMap info = getBackgroundPlaybackInfo();
    const bool paused = info.value(QStringLiteral("isPaused"), false).toBool();
    const int length = info.value(QStringLiteral("totalLength"), 0).toInt();
    if (paused) {
        set(m_isPaused, true);
        return;
    }
    // All three conditions are needed to call the run finished. For a queue of 4, the last
    // position 3 satisfies 3 >= 4 - 1 and the player's length is now 0. A stop at position 1 fails
    // the second test and falls through to paused.
    if (m_lastQueueLength > 0 && m_lastQueueIndex >= m_lastQueueLength - 1 && length == 0) {
        // The state is reset before `finished` is emitted, so its listeners already see the loop
        // as off.
        stopBrainwash();
        emit finished();
        ToastUtils::showSuccess(m_policy.finishedToast);
        return;
    }
    // Stopped from elsewhere before its end: paused, so the learner can resume where it was.
    set(m_isPaused, true);
}

QCoro::Task<void> LoopedListeningService::pauseBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, true);
    // The paused flag is set before this await, so the state changes at once and doesn't wait for
    // the player.
    if (m_audio) {
        auto pausing = m_audio->pauseBackgroundPlayback();
        co_await pausing;
    }
}

QCoro::Task<void> LoopedListeningService::resumeBrainwash()
{
    if (!m_isBrainwashMode)
        co_return;
    set(m_isPaused, false);
    // A length below 1 means the player no longer holds a queue, so there is nothing to resume.
    // The queue is rebuilt from the run's own positions and begins at the last known entry. A
    // missing player also reads as 0 and ends in the start routine's log message.
    if (getBackgroundPlaybackInfo().value(QStringLiteral("totalLength"), 0).toInt() < 1) {
        auto restart = _startBackgroundBrainwash(m_runPositions, m_lastQueueIndex);
        co_await restart;
        co_return;
    }
    if (m_audio) {
        auto resuming = m_audio->resumeBackgroundPlayback();
        co_await resuming;
    }
}

void LoopedListeningService::stopBrainwash()
{
    // The mode goes off before the player is stopped, so if the stop is reported as "not playing",
    // _onPlayingChanged ignores it and doesn't mark the loop as paused.
    m_isBrainwashMode = false;
    m_isPaused = false;
    m_currentWordIndex = 0;
    m_currentRepeatIndex = 0;
    m_currentText.clear();
    m_isPlayingRussian = true;
    // Clearing the queue position makes the next startLoop begin at the first entry, even for the
    // same selection.
    m_lastQueueIndex = 0;
    m_lastQueueLength = 0;
    if (m_audio)
        m_audio->stopBackgroundPlayback();
    m_subscriptions.clear();
    if (m_policy.logSteps)
        log(QStringLiteral("停止洗脑模式"));
    emit changed();
}

// Without a player the map is empty, and callers fall back on their defaults: not paused and
// length 0.
QVariantMap LoopedListeningService::getBackgroundPlaybackInfo() const
{
    return m_audio ? m_audio->getCurrentPlaybackInfo() : QVariantMap();
}
