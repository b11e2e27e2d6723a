#pragma once

#include "speech/tts_platform_voice.h"
#include "speech/tts_playback_device.h"
#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The one player of synthesised speech: cached or downloaded files, audio bytes held in memory
// and users' uploaded recordings. Publishes whether something plays, the speech state, position
// and duration; owns the completion waiter and the playback generation that keeps a superseded
// request from being heard.
class TtsAudioPlayer : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using DeviceMaker = std::function<std::unique_ptr<TtsPlaybackDevice>()>;

    static constexpr int minStreamBytes = 100;
    static constexpr auto userAudioTimeout = std::chrono::seconds(30);

    // Without a maker the Qt Multimedia device is used.
    explicit TtsAudioPlayer(DeviceMaker device = {});
    ~TtsAudioPlayer() override;

    static TtsAudioPlayer &to() { return *zf::Container::instance().find<TtsAudioPlayer>(); }
    // Speech audio written to files before it plays lives here: "tts_temp" in the application's
    // temporary folder, not in its documents folder, which on the desktop is the user's own
    // (~/Documents/Zorkamo) and no place for scratch audio.
    static QString tempFolderPath();

    void onInit() override;
    void onClose() override;

    QCoro::Task<bool> playAudio(QString path);
    QCoro::Task<void> playAudioFile(QString path);
    QCoro::Task<bool> playAudioStream(QByteArray bytes, qint64 generation);
    QCoro::Task<bool> playUserAudioUrl(QString url);
    // Speaks through the platform voice; the speech counts as this player's playback (state,
    // completion waiter, stop).
    QCoro::Task<bool> playWithPlatformVoice(TtsPlatformVoice *voice, TtsPlatformVoice::Utterance utterance);
    QCoro::Task<void> stop();
    QCoro::Task<void> pause();
    QCoro::Task<void> resume();
    QCoro::Task<void> setPlaybackRate(double rate);
    QCoro::Task<bool> waitForCompletion(std::chrono::milliseconds timeout);

    // Advances the playback generation and answers the new value.
    qint64 incrementGeneration();
    qint64 playGeneration() const { return _playGeneration; }
    void setCurrentPlayingText(const std::optional<QString> &text);
    // The text of the speech last started, none once it was stopped.
    const std::optional<QString> &currentPlayingText() const { return _currentPlayingText; }

    zf::Observable<qint64> duration{0};  // ms
    zf::Observable<qint64> position{0};  // ms
    zf::ObservableBool isPlaying{false};
    zf::ObservableBool isPaused{false};
    zf::Observable<TtsState> ttsState{TtsState::stopped};

    bool hasCompletionWaiter() const { return _completionCompleter.has_value(); }
    // The temporary file of the current playback, if it has one.
    const QString &currentTempFile() const { return _currentTempFile; }
    TtsPlaybackDevice *device() const { return _audioPlayer.get(); }

    void _onTtsStarted();
    void _onTtsPaused();
    void _onTtsCompleted();
    QString _ensureTempDirectory();
    // Deletes what earlier runs left in the temporary folder.
    void _sweepTempDirectory();

private:
    void _initAudioPlayer();
    void _setupAudioPlayerHandlers();
    void _installWaiter();
    void _endCurrentPlayback();
    // Forgets the current playback's temporary file, deleting it.
    void _releaseTempFile();
    // Starts a temporary file; it stays until its playback ends or stops.
    QCoro::Task<bool> _playTempFile(QString path);

    DeviceMaker m_deviceMaker;
    std::unique_ptr<TtsPlaybackDevice> _audioPlayer;
    QPointer<TtsPlatformVoice> _platformVoice;
    QList<QMetaObject::Connection> _subscriptions;
    QList<QMetaObject::Connection> _voiceSubscriptions;
    qint64 _playGeneration = 0;
    std::optional<tts::TtsCompleter<bool>> _completionCompleter;
    bool _isDisposed = false;
    std::optional<QString> _tempDirPath;
    QString _currentTempFile;
    std::optional<QString> _currentPlayingText;
};
