#pragma once

#include "base/controller/while_alive.h"
#include "speech/tts_types.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class AssetAudioPlayer;
class HybridTtsService;

// Every sound of the pronunciation course, one at a time: a syllable from its recording with
// speech as the fallback, a letter from the alphabet's recordings, and play-all through a list
// of syllables. What plays is shown as "正在播放: <text>". Nothing of it fails towards the caller.
class PronunciationPlayback : public QObject
{
    Q_OBJECT

public:
    static constexpr auto playAllGap = std::chrono::milliseconds(300);
    static constexpr auto speechStartPoll = std::chrono::milliseconds(100);
    static constexpr int speechStartPolls = 20;
    static constexpr auto speechCompletionLimit = std::chrono::seconds(30);

    // `tts` may be missing: a sound without a recording then fails with a toast.
    explicit PronunciationPlayback(HybridTtsService *tts, QObject *parent = nullptr);
    ~PronunciationPlayback() override;

    // Makes the asset player; the course calls it when it opens.
    void open();
    // Stops what plays; whatever is pending from here on changes nothing.
    void close();

    bool isPlayingAudio() const { return m_isPlayingAudio; }
    QString currentPlayingText() const { return m_currentPlayingText; }
    bool isPlayingAll() const { return m_isPlayingAll; }
    int playAllIndex() const { return m_playAllIndex; }

    // A tap on a sound while one plays stops it instead.
    QCoro::Task<void> play(QString text);
    QCoro::Task<void> playLetter(QString letter);
    // A second call while the run goes stops it.
    QCoro::Task<void> playAll(QStringList syllables);
    QCoro::Task<void> stopAll();
    QCoro::Task<void> stop();

signals:
    // Any of the four values above changed.
    void playbackChanged();

private:
    QCoro::Task<void> _playWithTts(QString text, LatestRequest::Ticket sound);
    QCoro::Task<void> _waitForTtsCompletion(LatestRequest::Ticket sound);
    // Marks a new sound as playing.
    LatestRequest::Ticket beginSound(const QString &text);
    void setPlaying(bool playing, const QString &text);
    void clearPlaying();
    // The one-time completion handler of the asset that `sound` started.
    void onAssetEnd(LatestRequest::Ticket sound);
    void endAssetWait(bool completed);
    bool alive() const { return !m_closed; }

    std::unique_ptr<AssetAudioPlayer> _audioPlayer;
    HybridTtsService *m_tts = nullptr;

    bool m_isPlayingAudio = false;
    QString m_currentPlayingText;
    bool m_isPlayingAll = false;
    int m_playAllIndex = 0;

    bool m_closed = false;
    // Every sound started or stopped replaces the one before; a handler of an older one does nothing.
    LatestRequest m_sound;
    // Every play-all run replaces the one before; a run that is no longer the latest leaves the
    // state alone.
    LatestRequest m_playAllRun;
    // Play-all's wait for the asset that plays: true when it played through.
    std::optional<tts::TtsCompleter<bool>> m_assetWait;
    QMetaObject::Connection m_assetEnd;
    QMetaObject::Connection m_assetBreak;
};
