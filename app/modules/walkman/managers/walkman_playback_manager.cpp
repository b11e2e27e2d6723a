/*
 * Runs the walkman's own playback loop as a chain of coroutine turns. playCurrentItem opens a
 * turn; runTurn speaks the current item, then _moveToNextItemInternal waits out the gap and picks
 * the next item, and the two alternate until the word is done. Every wait is tied to the turn's
 * ticket, so a newer turn or a stop makes the old one return. A pause does not end the ticket: the
 * turn notices it after its wait and leaves a pending flag or the due item behind, from which
 * resumePlayback decides whether a new turn is needed.
 */
#include "walkman_playback_manager.h"

#include "walkman_speech.h"

#include "global/services/app_audio_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"
#include "keep_awake.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("WalkmanPlaybackManager");

// A pause of the framework's clock as a task, for whileTurn.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }

} // namespace

WalkmanPlaybackManager::WalkmanPlaybackManager(WalkmanSpeech *speech, Callbacks callbacks, QObject *parent)
    : QObject(parent), m_speech(speech), m_cb(std::move(callbacks))
{
}

// With spelling on and onlyPlayWord off, a pass runs word, spelling, translation, example, example
// translation and back to the word. onlyPlayWord takes out the translation; the examples remain in
// the order and are skipped in runTurn by skipExamples or when they are empty.
PlaybackItemType WalkmanPlaybackManager::_getNextPlaybackItem(PlaybackItemType current, const WalkmanConfig &config)
{
    switch (current) {
    case PlaybackItemType::russianWord:
        if (config.spellLettersEnabled)
            return PlaybackItemType::letterSpelling;
        return config.onlyPlayWord ? PlaybackItemType::russianExample : PlaybackItemType::chineseTranslation;
    case PlaybackItemType::letterSpelling:
        return config.onlyPlayWord ? PlaybackItemType::russianExample : PlaybackItemType::chineseTranslation;
    case PlaybackItemType::chineseTranslation:
        return PlaybackItemType::russianExample;
    case PlaybackItemType::russianExample:
        return PlaybackItemType::chineseExample;
    case PlaybackItemType::chineseExample:
        return PlaybackItemType::russianWord;
    }
    return PlaybackItemType::russianWord;
}

void WalkmanPlaybackManager::updatePlaybackState(PlaybackState state)
{
    if (state == m_state)
        return;
    // Stored before the callbacks run, so one that asks for state() gets the new value. Any state
    // other than playing stops the rotation.
    m_state = state;
    if (m_cb.onPlaybackStateChanged)
        m_cb.onPlaybackStateChanged(state);
    if (state == PlaybackState::playing) {
        if (m_cb.onStartRotation)
            m_cb.onStartRotation();
    } else if (m_cb.onStopRotation) {
        m_cb.onStopRotation();
    }
}

void WalkmanPlaybackManager::updatePlaybackItem(PlaybackItemType item)
{
    if (item == m_currentItem)
        return;
    m_currentItem = item;
    if (m_cb.onPlaybackItemChanged)
        m_cb.onPlaybackItemChanged(item);
}

void WalkmanPlaybackManager::updateRepeatCount(int count)
{
    if (count == m_currentRepeat)
        return;
    m_currentRepeat = count;
    if (m_cb.onRepeatCountChanged)
        m_cb.onRepeatCountChanged(count);
}

void WalkmanPlaybackManager::resetPlaybackItem()
{
    updateRepeatCount(0);
    updatePlaybackItem(PlaybackItemType::russianWord);
}

QCoro::Task<void> WalkmanPlaybackManager::playCurrentItem()
{
    // Beginning a turn ends the one before. The pending flags belong to that older turn and would
    // make a later resume skip an item or a word. The state is not set here: it must already be
    // playing, or runTurn returns at once.
    const LatestRequest::Ticket turn = m_turns.begin();
    m_pendingAdvance = false;
    m_pendingNextWord = false;
    co_await runTurn(turn, false);
}

// With advanceFirst the current item counts as heard and the turn starts with the step after it.
QCoro::Task<void> WalkmanPlaybackManager::runTurn(LatestRequest::Ticket turn, bool advanceFirst)
{
    bool advance = advanceFirst;
    while (true) {
        if (!advance) {
            // Word and settings are read afresh for each item, so a change made during playback
            // shows from the next item on.
            const std::optional<WalkmanWord> word = m_cb.getCurrentWord ? m_cb.getCurrentWord() : std::nullopt;
            if (!word) {
                LogUtils::printLog(kTag, QStringLiteral("当前单词为空，停止播放"));
                stopPlayback();
                co_return;
            }
            // Also reached when a pause fell into the interval before a repeated pass; the item is
            // already set, so a resume can play it.
            if (m_state != PlaybackState::playing) {
                LogUtils::printLog(kTag, QStringLiteral("播放状态已停止，终止播放"));
                co_return;
            }
            const WalkmanConfig config = m_cb.getConfig ? m_cb.getConfig() : WalkmanConfig{};
            QString text;
            QString language = QStringLiteral("ru");
            bool skip = false;
            switch (m_currentItem) {
            case PlaybackItemType::russianWord:
                text = word->word;
                // Preloading is asked for on the first pass; repeats of the same word do not ask
                // again.
                if (m_currentRepeat == 0 && m_cb.onPreloadNextWord)
                    m_cb.onPreloadNextWord();
                break;
            case PlaybackItemType::letterSpelling: {
                if (m_cb.onLetterSpelling
                    && !co_await whileCurrent(turn, m_cb.onLetterSpelling(word->word, QStringLiteral("ru"))))
                    co_return;
                // A pause ended the spelling before its end: resuming spells the word again.
                if (!m_turns.isCurrent(turn) || m_state != PlaybackState::playing)
                    co_return;
                // Goes straight to the translation without the usual gap. With onlyPlayWord that
                // item is then skipped below and the move leads on to the example.
                updatePlaybackItem(PlaybackItemType::chineseTranslation);
                continue;
            }
            case PlaybackItemType::chineseTranslation:
                skip = config.onlyPlayWord;
                text = word->translation;
                language = QStringLiteral("zh");
                break;
            case PlaybackItemType::russianExample:
                skip = config.skipExamples || !word->examples || word->examples->isEmpty();
                text = word->examples.value_or(QString());
                break;
            case PlaybackItemType::chineseExample:
                skip = config.skipExamples || !word->exampleTranslation || word->exampleTranslation->isEmpty();
                text = word->exampleTranslation.value_or(QString());
                language = QStringLiteral("zh");
                break;
            }
            // A skipped or empty item still goes through the move below, gap included. With
            // onlyPlayWord and skipExamples on and spelling off, two gaps of 500 ms follow the
            // word before the pass ends.
            if (!skip) {
                if (text.isEmpty()) {
                    LogUtils::printLog(kTag, QStringLiteral("文本为空，跳过播放"));
                } else {
                    // Waiting from the request on: a pause and a resume while the item is still
                    // being synthesised leave this turn to speak it, instead of asking for it again.
                    m_waitingTurn = turn;
                    const auto started = co_await whileCurrent(turn, m_speech->speak(text, language, config.playbackSpeed));
                    // The turn has ended, so m_waitingTurn is left alone: it may already hold the
                    // number of a newer turn, and a stale one is harmless because resumePlayback
                    // checks that it is current.
                    if (!started)
                        co_return;
                    // The speech did not start; the loop moves on to the next item instead of
                    // halting.
                    if (!*started) {
                        m_waitingTurn = 0;
                        LogUtils::printLog(kTag, QStringLiteral("播放失败，跳过"));
                    } else {
                        try {
                            // Paused while the item was being synthesised: its audio waits paused as well.
                            if (m_state == PlaybackState::paused)
                                m_speech->pause();
                            auto completed = co_await whileCurrent(turn, m_speech->waitForCompletion(WalkmanSpeech::completionTimeout));
                            // Paused time does not count: a paused item is waited for until it is resumed or stopped.
                            while (completed && !*completed && m_state == PlaybackState::paused)
                                completed = co_await whileCurrent(turn, m_speech->waitForCompletion(WalkmanSpeech::completionTimeout));
                            // Only an ended turn leaves here. A wait that answered false while
                            // playing falls through, and the item is treated as finished.
                            if (!completed)
                                co_return;
                        } catch (...) {
                            // A failing wait is handled like a finished item, so one error does
                            // not end the loop.
                            LogUtils::printLog(kTag, QStringLiteral("播放完成监听异常: ") + zf::errorText(std::current_exception()));
                        }
                        m_waitingTurn = 0;
                        if (m_state == PlaybackState::paused) {
                            // The item was heard to its end although the pause had already come;
                            // without the flag a resume would speak it a second time.
                            m_pendingAdvance = true;
                            co_return;
                        }
                    }
                }
            }
        }
        // The skip applies to the first round alone; from now on each round speaks its item.
        advance = false;
        const auto goesOn = co_await whileCurrent(turn, _moveToNextItemInternal(turn));
        if (!goesOn || !*goesOn)
            co_return;
    }
}

// False ends the calling turn, either because playback stops or pauses or because the next word is
// to be started by a new turn.
QCoro::Task<bool> WalkmanPlaybackManager::_moveToNextItemInternal(LatestRequest::Ticket turn)
{
    if (m_state != PlaybackState::playing)
        co_return false;
    const WalkmanConfig config = m_cb.getConfig ? m_cb.getConfig() : WalkmanConfig{};
    // A negative interval counts as 0, and no wait is made for it.
    const auto interval = std::chrono::seconds(std::max(0, config.wordInterval));
    if (m_currentItem == PlaybackItemType::chineseExample) {
        updateRepeatCount(m_currentRepeat + 1);
        // The count goes up at the end of each pass. With repeatCount 3 the passes end at 1, 2 and
        // 3, and the third one leaves the word; a repeatCount of 0 or less is taken as 1.
        if (m_currentRepeat >= std::max(1, config.repeatCount)) {
            updateRepeatCount(0);
            if (!config.autoPlayNext) {
                stopPlayback();
                co_return false;
            }
            // Marks the gap so that a pause and a resume inside it do not open a second turn. If
            // the ticket ends during the wait the mark stays, but resumePlayback no longer finds
            // it current.
            m_gapTurn = turn;
            if (interval.count() > 0 && !co_await whileCurrent(turn, paused(interval)))
                co_return false;
            m_gapTurn = 0;
            // Reached when the pause outlasted the interval. A resume before its end has set the
            // state back to playing, and the next word follows from here.
            if (m_state == PlaybackState::paused) {
                m_pendingNextWord = true;
                co_return false;
            }
            if (m_state == PlaybackState::playing && m_cb.onNextWord)
                m_cb.onNextWord();
            // This turn is over in any case, so the loop goes on only if the handler of onNextWord
            // leads to a new playCurrentItem.
            co_return false;
        }
        m_gapTurn = turn;
        if (interval.count() > 0 && !co_await whileCurrent(turn, paused(interval)))
            co_return false;
        m_gapTurn = 0;
        // The repeat count stays above 0 here, which is how the next pass is known to be a repeat.
        updatePlaybackItem(PlaybackItemType::russianWord);
        co_return true;
    }
    m_gapTurn = turn;
    if (!co_await whileCurrent(turn, paused(itemGap)))
        co_return false;
    m_gapTurn = 0;
    // The settings are read again because they may have changed during the gap; the copy from
    // above would choose by the old ones.
    updatePlaybackItem(_getNextPlaybackItem(m_currentItem, m_cb.getConfig ? m_cb.getConfig() : WalkmanConfig{}));
    // Paused in the gap: resuming plays the item due next.
    co_return m_state != PlaybackState::paused;
}

void WalkmanPlaybackManager::stopPlayback()
{
    try {
        // Dropped first, so that a turn woken by the callbacks or by the speech stopping finds its
        // ticket ended and cannot go on to another item.
        m_turns.drop();
        m_waitingTurn = 0;
        m_gapTurn = 0;
        m_pendingAdvance = false;
        m_pendingNextWord = false;
        updatePlaybackState(PlaybackState::idle);
        m_speech->stop();
        resetPlaybackItem();
        disableWakelock();
        LogUtils::printLog(kTag, QStringLiteral("播放已停止"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("停止播放失败: ") + zf::errorText(std::current_exception()));
    }
}

bool WalkmanPlaybackManager::pausePlayback()
{
    if (m_state != PlaybackState::playing) {
        LogUtils::printLog(kTag, QStringLiteral("当前未在播放，忽略暂停请求"));
        return false;
    }
    try {
        // The local loop holds no queue of the session: pausing it would pause whoever uses it now.
        if (!localLoop) {
            if (AppAudioService *session = AppAudioService::to())
                session->pauseQueue();
        }
        // Set before the speech is paused, because the waiting turn reads m_state to tell a pause
        // from a finished or timed-out item. The device is still held awake during a pause;
        // stopPlayback releases it.
        updatePlaybackState(PlaybackState::paused);
        m_speech->pause();
        return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("暂停播放失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}

bool WalkmanPlaybackManager::resumePlayback()
{
    if (m_state != PlaybackState::paused) {
        LogUtils::printLog(kTag, QStringLiteral("当前未暂停，忽略继续播放请求"));
        return false;
    }
    try {
        if (!localLoop) {
            if (AppAudioService *session = AppAudioService::to())
                session->resumeQueue();
        }
        // Must come before a turn is started below, since runTurn returns at once unless the state
        // is playing.
        updatePlaybackState(PlaybackState::playing);
        m_speech->resume();
        // The word had finished all its passes and its interval, so there is no item left to carry
        // on with.
        if (localLoop && m_pendingNextWord) {
            m_pendingNextWord = false;
            if (m_cb.onNextWord)
                m_cb.onNextWord();
        } else if (localLoop && !(m_waitingTurn != 0 && m_turns.isCurrent(m_waitingTurn))
                   && !(m_gapTurn != 0 && m_turns.isCurrent(m_gapTurn))) {
            // No turn is waiting for its speech or in a gap: carry the loop on from where the
            // pause left it. A turn still in its gap goes on by itself once the gap is over.
            const bool advance = m_pendingAdvance;
            // Cleared before the new turn starts, so that a later pause does not find the old flag
            // and skip an item that was not heard.
            m_pendingAdvance = false;
            // Not awaited: a QCoro task starts right away and runs on by itself, while this method
            // answers at its first wait.
            runTurn(m_turns.begin(), advance);
        }
        return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("继续播放失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}

// The loop does not call this itself, so whoever starts playback has to; the release comes with
// stopPlayback.
bool WalkmanPlaybackManager::enableWakelock()
{
    try {
        zf::KeepAwake::instance().enable();
        LogUtils::printLog(kTag, QStringLiteral("息屏播放已启用"));
        return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("启用息屏播放失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}

void WalkmanPlaybackManager::disableWakelock()
{
    // Errors are caught here, so a failing release does not make stopPlayback report a failure
    // after its other steps are done.
    try {
        zf::KeepAwake::instance().disable();
        LogUtils::printLog(kTag, QStringLiteral("息屏播放已禁用"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("禁用息屏播放失败: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanPlaybackManager::dispose()
{
    // Ends the loop quietly: unlike stopPlayback it calls no callbacks and leaves the speech, the
    // state and the wake lock as they are.
    m_turns.drop();
    m_waitingTurn = 0;
    m_gapTurn = 0;
}
