#pragma once

#include "modules/word_pronunciation/api/word_pronunciation_model.h"

#include "base/controller/while_alive.h"

#include "clock.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

class TtsAudioPlayer;

// The one recording of the pronunciation tab that plays, on the shared audio player: a tap on
// the playing one stops it; only the backend's own addresses are played.
class WordPronunciationPlayback : public QObject
{
    Q_OBJECT

public:
    explicit WordPronunciationPlayback(QObject *parent = nullptr);
    ~WordPronunciationPlayback() override;

    std::optional<qint64> playingId() const { return m_playingId; }
    void setPlayingId(std::optional<qint64> id);

    QCoro::Task<void> play(WordPronunciationModel pronunciation);
    QCoro::Task<void> stop();
    // The page is left: the recording that plays, or is still being fetched, ends with it.
    void close();

    // The shared player, when there is one, and whether it plays.
    static TtsAudioPlayer *player();
    static bool playerPlaying();

signals:
    void playingIdChanged();

private:
    // Clears the playing id once the player stopped, looking every half second for half a minute.
    void watchPlaybackEnd(qint64 id);

    std::optional<qint64> m_playingId;
    zf::TimerHandle m_endWatch;
    // The latest tap on a recording: an earlier one still fetching its audio ends quietly.
    LatestRequest m_plays;
};
