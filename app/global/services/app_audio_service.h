#pragma once

#include "global/services/app_lifecycle_service.h"
#include "global/services/media_session.h"
#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AppAudioService;

// The media session's handler: speaks a queue of texts item by item through the speech facade,
// publishes each as the current media item, follows jumps to a word and takes play, pause and
// stop from the desktop.
class ForegroundAudioHandler
{
public:
    explicit ForegroundAudioHandler(MediaSession &session);

    QCoro::Task<void> setQueue(QList<QVariantMap> items, double speed);
    QCoro::Task<void> play();
    QCoro::Task<void> pause();
    QCoro::Task<void> stop();
    QCoro::Task<void> jumpToWordIndex(int wordIndex);
    QCoro::Task<void> showBadgeOnly();

    MediaItem _buildMediaItem(int index, const QString &language, const QString &text, int total) const;
    void publishQueue(const QList<MediaItem> &queue) { m_session.publishQueue(queue); }
    void publishItem(const MediaItem &item) { m_session.publishItem(item); }

    int currentIndex() const { return _currentIndex; }
    bool isLoopActive() const { return _isLoopActive; }
    const QList<QVariantMap> &items() const { return _items; }
    QString artUri;

private:
    AppAudioService *service() const;
    void publishIndex(int index);
    void setPlaying(bool playing);
    // At most 500 ms; a time-out or a failure of the old loop is logged when `logTimeout`.
    QCoro::Task<void> waitForLoop(bool logTimeout = true);

    MediaSession &m_session;
    QList<QVariantMap> _items;
    double _playbackSpeed = 1.0;
    int _currentIndex = 0;
    bool _isRunning = false;
    // Paused (not stopped): the loop holds its item until play() or stop().
    bool _isPaused = false;
    bool _isLoopActive = false;
    std::optional<tts::TtsCompleter<bool>> _loopCompleter;
    bool _jumpRequested = false;
};

// The application's one media session, shared by every feature that plays for a long time.
// Started once; when starting fails, every operation does nothing for the rest of the process.
class AppAudioService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using SessionMaker = std::function<std::unique_ptr<MediaSession>()>;
    using ControlTarget = std::function<void(MediaControl)>;

    AppAudioService();
    ~AppAudioService() override;

    static AppAudioService *to() { return zf::Container::instance().tryFind<AppAudioService>(); }
    static QCoro::Task<void> ensureInitialized();
    // Which session the next start uses (tests install a fake); also forgets an earlier start.
    static void setSessionMaker(SessionMaker maker);
    static ForegroundAudioHandler *handler();
    static MediaSession *session();
    // While set, the desktop's transport controls go to `target` instead of the queue: a feature
    // that shows its own item in the session (the radio's station) sets it and clears it when
    // it stops. A new speech queue takes the controls back.
    static void setControlTarget(ControlTarget target);

    QCoro::Task<void> startTtsQueue(QList<QVariantMap> items, double speed);
    QCoro::Task<void> startForeground(QString artist, QString title, AudioType type = AudioType::walkman);
    QCoro::Task<void> stopForeground();
    QCoro::Task<void> pauseQueue();
    QCoro::Task<void> resumeQueue();
    QCoro::Task<void> playFromWordIndex(int wordIndex);

    zf::ObservableBool isForegroundActive{false};
    zf::ObservableBool isPlaying{false};
    zf::ObservableInt currentQueueIndex{0};
    QString artworkUri() const { return _artworkUri; }

    void _ensureArtworkPrepared();

private:
    QCoro::Task<void> _ensureInitialized();
    QString _artworkUri;
};
