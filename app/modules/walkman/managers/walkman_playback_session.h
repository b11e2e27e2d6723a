#pragma once

#include "base/controller/while_alive.h"

#include "modules/walkman/models/walkman_models.h"

#include "clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class WalkmanIndexSyncManager;
class WalkmanLetterSpellingService;
class WalkmanPlaybackManager;
class WalkmanSpeech;

// The walkman's playback of its words: started through the shared media session's speech queue
// (spelling off) or through the local loop (spelling on, or no session), paused, resumed, stopped,
// moved to another word and started again after a change of the settings; the queue's word ids
// and whether the walkman owns the session. The words, the current word and the settings are the
// host's.
//
// Every stop raises a generation: a start still waiting when a stop came gives up. After `close`
// no start begins.
class WalkmanPlaybackSession : public QObject
{
    Q_OBJECT

public:
    static constexpr auto switchRestartDelay = std::chrono::milliseconds(300);
    static constexpr auto configRestartDelay = std::chrono::milliseconds(200);
    static inline const QString sessionMarker = QStringLiteral("AppAudioService");

    struct Host
    {
        std::function<const QList<WalkmanWord> &()> words;
        std::function<int()> currentIndex;
        std::function<void(int)> setCurrentIndex;
        std::function<std::optional<WalkmanWord>()> currentWord;
        std::function<WalkmanConfig()> config;
        std::function<PlaybackState()> playbackState;
        std::function<void(PlaybackState)> setPlaybackState;
        std::function<void()> checkPreload;
        // Runs a start tied to the host's life; `then` after it ended well.
        std::function<void(QCoro::Task<void>, std::function<void()> then, QString failure)> launch;
    };

    WalkmanPlaybackSession(WalkmanSpeech *speech, Host host, QObject *parent = nullptr);

    // The parts made once the page starts.
    void attach(WalkmanPlaybackManager *playback, WalkmanIndexSyncManager *indexSync, WalkmanLetterSpellingService *letterSpelling);
    // No start begins after this.
    void close();

    void startPlayback();
    QCoro::Task<void> startPlaybackTask();
    void stopPlayback();
    void pausePlayback();
    void resumePlayback();
    // Pause while playing, resume while paused, start while idle.
    void togglePlayback();
    void nextWord();
    void previousWord();
    void switchToWordIndex(int index, bool shouldCheckPreload = false);
    bool needsQueueRebuild() const;
    // Stops, then starts again at the current word with the settings now set. A pause or a tap on
    // the play button while the start waits is the learner's pause: the start is dropped.
    void restartWithNewConfig();
    // The media session's playing flag as it changed.
    void onSessionPlayingChanged(bool playing);
    QCoro::Task<void> handleLetterSpelling(QString word, QString language);

    const QStringList &queueWordIds() const { return m_queueWordIds; }
    // Forgets the queue (the words of an earlier book).
    void clearQueue() { m_queueWordIds.clear(); }

signals:
    // The queue's word ids changed.
    void queueChanged();

private:
    QCoro::Task<std::optional<QString>> _startForegroundService();
    QCoro::Task<void> _startLocalLoop();
    void scheduleStart(std::chrono::milliseconds delay);
    const QList<WalkmanWord> &words() const { return m_host.words(); }
    WalkmanConfig config() const { return m_host.config(); }
    bool isPlaying() const { return m_host.playbackState() == PlaybackState::playing; }
    bool isPaused() const { return m_host.playbackState() == PlaybackState::paused; }

    WalkmanSpeech *m_speech;
    Host m_host;
    WalkmanPlaybackManager *m_playbackManager = nullptr;
    WalkmanIndexSyncManager *m_indexSync = nullptr;
    WalkmanLetterSpellingService *m_letterSpelling = nullptr;
    zf::TimerHandle m_startTimer;
    // The start after a settings change is waiting: the walkman plays for the learner meanwhile.
    bool m_restarting = false;
    QStringList m_queueWordIds;
    // Raised by every stop: a start still waiting when a stop came gives up.
    // The starts: each begins one and ends the one before; a stop or the close ends it.
    LatestRequest m_plays;
    bool m_closed = false;
    // The session speaks the walkman's queue: a stop of the walkman stops the session too.
    bool m_ownsSession = false;
};
