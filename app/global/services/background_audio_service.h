#pragma once

#include "container.h"
#include "reactive.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>


class HybridTtsService;

// Reads a word list aloud hands-free: every word's Russian text, then its Chinese translation,
// repeated a chosen number of times, once through the list. Keeps the screen awake while it
// plays, tells the lifecycle service that audio plays and mirrors pause, resume and stop to the
// media session.
class BackgroundAudioService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    BackgroundAudioService();
    ~BackgroundAudioService() override;

    static BackgroundAudioService &to() { return *zf::Container::instance().find<BackgroundAudioService>(); }

    void onClose() override;

    // Words are maps with "russian", "chinese", "id" and "sourceIndex"; the start index is a
    // position in the play queue. Completes once playback has been started.
    QCoro::Task<void> startBackgroundPlayback(int repeatCount, int startIndex, QList<QVariantMap> words, double speed);
    QCoro::Task<void> pauseBackgroundPlayback();
    QCoro::Task<void> resumeBackgroundPlayback();
    QCoro::Task<void> stopBackgroundPlayback();
    void updatePlaybackSpeed(double speed);

    double playbackProgress() const;
    QVariantMap getCurrentPlaybackInfo() const;

    zf::ObservableBool isPlaying{false};
    zf::ObservableBool isPaused{false};
    zf::ObservableBool isWakelockEnabled{false};
    zf::ObservableString currentText{QString()};
    zf::ObservableString currentLanguage{QStringLiteral("ru")};
    zf::ObservableInt currentSourceIndex{-1};
    zf::ObservableInt currentRepeatIndex{0};
    zf::ObservableInt currentIndex{0};
    zf::ObservableInt totalLength{0};

    // The speech rate for a playback speed: speed - 1, within -0.5 .. 0.5.
    static double rateForSpeed(double speed);
    // How long an item is waited for when the player never reports playing.
    static int estimatedWaitMs(const QString &text, const QString &language, double rate);
    const QList<QVariantMap> &playQueue() const { return _playQueue; }

private:
    void _buildPlayQueue(const QList<QVariantMap> &words, int repeatCount, int startIndex);
    QCoro::Task<void> _startPlayback(double speed);
    QCoro::Task<void> _playNextAudio(quint64 run);
    QCoro::Task<void> _waitForTtsCompletion(quint64 run);
    QCoro::Task<void> _waitWithTimeEstimation(quint64 run);
    // Returns once the playback is no longer paused (or was stopped or replaced).
    QCoro::Task<void> _holdWhilePaused(quint64 run);
    bool _running(quint64 run) const { return _shouldContinue && run == _run; }
    void _enableBackgroundPlayback();
    void _disableBackgroundPlayback();
    void _notifyLifecycleService(bool playing);

    HybridTtsService *_ttsService = nullptr;
    QList<QVariantMap> _playQueue;
    bool _shouldContinue = true;
    double _playbackSpeed = 1.0;
    // Counts playbacks, so a wait left over from an earlier playback never advances a newer one.
    quint64 _run = 0;
};
