#pragma once

#include "base/controller/while_alive.h"

#include "modules/walkman/models/walkman_models.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class WalkmanSpeech;

// The local loop: speaks the current word item by item through the speech service (the Russian
// word, its spelling, the meaning, the example and its translation), with 500 ms between items,
// the word interval after each pass, the passes of the repeat count and the move to the next
// word; holds the device awake while it plays. Each turn carries a number, and a newer turn or a
// stop ends the older one at its next wait, so only the latest can advance the loop.
class WalkmanPlaybackManager : public QObject
{
    Q_OBJECT
public:
    static constexpr auto itemGap = std::chrono::milliseconds(500);

    struct Callbacks
    {
        std::function<void()> onStartRotation;
        std::function<void()> onStopRotation;
        std::function<void(PlaybackState)> onPlaybackStateChanged;
        std::function<void(PlaybackItemType)> onPlaybackItemChanged;
        std::function<void(int)> onRepeatCountChanged;
        std::function<void()> onNextWord;
        std::function<std::optional<WalkmanWord>()> getCurrentWord;
        std::function<WalkmanConfig()> getConfig;
        // Spells the word; answers when done (the loop then goes on with the meaning).
        std::function<QCoro::Task<void>(QString word, QString language)> onLetterSpelling;
        std::function<void()> onPreloadNextWord;
    };

    WalkmanPlaybackManager(WalkmanSpeech *speech, Callbacks callbacks, QObject *parent = nullptr);

    // Speaks the current item and goes on by itself (a new turn).
    QCoro::Task<void> playCurrentItem();
    void updatePlaybackState(PlaybackState state);
    void updatePlaybackItem(PlaybackItemType item);
    void updateRepeatCount(int count);
    void resetPlaybackItem();
    void stopPlayback();
    bool pausePlayback();
    // Resumes the speech; in the local loop a turn that a pause cut short between two items goes
    // on with the next step, and one cut short before its item began plays the item.
    bool resumePlayback();
    bool enableWakelock();
    void disableWakelock();
    void dispose();

    // The next item of a pass after `current`.
    static PlaybackItemType _getNextPlaybackItem(PlaybackItemType current, const WalkmanConfig &config);

    PlaybackState state() const { return m_state; }
    PlaybackItemType currentItem() const { return m_currentItem; }
    int currentRepeat() const { return m_currentRepeat; }
    // Set by the controller: whether the local loop (rather than the media session) plays.
    bool localLoop = false;

private:
    QCoro::Task<void> runTurn(LatestRequest::Ticket turn, bool advanceFirst);
    // The step after an item: the end of a pass (repeat, next word or stop) or the 500 ms gap and
    // the item due next. True when the turn goes on with the current item.
    QCoro::Task<bool> _moveToNextItemInternal(LatestRequest::Ticket turn);
    // `task`'s answer, empty once `turn` ended or this manager is gone (the controllers'
    // whileCurrent, over this manager's own turns).
    template<typename T>
    QCoro::Task<Guarded<T>> whileCurrent(LatestRequest::Ticket turn, QCoro::Task<T> task)
    {
        return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&m_turns, turn}, std::move(task));
    }

    WalkmanSpeech *m_speech;
    Callbacks m_cb;
    PlaybackState m_state = PlaybackState::idle;
    PlaybackItemType m_currentItem = PlaybackItemType::russianWord;
    int m_currentRepeat = 0;
    // The turns of the local loop: each play begins one and ends the one before; a stop ends it.
    LatestRequest m_turns;
    // The turn whose item is being spoken (asked for, synthesised or heard), 0 for none: a
    // resume leaves that item to it.
    quint64 m_waitingTurn = 0;
    // The turn in a gap between items or words (a stale ticket once that turn ended), 0 for
    // none: a resume inside the gap lets it go on from there instead of starting the item just
    // heard again.
    quint64 m_gapTurn = 0;
    // A pause came after the current item had been heard: resuming goes on with the next step.
    bool m_pendingAdvance = false;
    // A pause came in the word interval after the last pass: resuming goes to the next word.
    bool m_pendingNextWord = false;
};
