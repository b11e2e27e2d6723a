#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <optional>

// One entry the desktop's now-playing display shows.
struct MediaItem
{
    QString id;
    QString title;
    QString album;
    QString artist;
    std::optional<qint64> durationMs;
    QString artUri;
    bool playable = true;
    QString displayTitle;
    QString displaySubtitle;
    QString displayDescription;
};

enum class MediaControl { play, pause, stop, skipToPrevious, skipToNext };

struct MediaPlaybackState
{
    bool playing = false;
    QString processingState = QStringLiteral("idle"); // "idle" or "ready"
    QList<MediaControl> controls;
    QList<int> compactControls;
    QStringList systemActions;
};

// How the session presents itself. A session uses what its platform offers: the desktop's MPRIS
// player has no notification channel, icon or badge, and is never raised by a tap.
struct MediaSessionConfig
{
    QString channelId;
    QString channelName;
    QString channelDescription;
    quint32 accentColor = 0;
    QString smallIcon;
    bool showBadge = false;
    // A tap on the notification resumes playback rather than opening the application.
    bool tapResumesPlayback = false;
    bool ongoingWhilePlaying = false;
    bool releaseForegroundOnPause = false;
    int fastForwardSeconds = 10;
    int rewindSeconds = 10;
    bool preloadArtwork = false;
};

// The desktop's media session: shows what plays and hands the transport controls back.
class MediaSession
{
public:
    virtual ~MediaSession() = default;
    // Throws std::runtime_error when the session cannot be offered.
    virtual void start(const MediaSessionConfig &config) = 0;
    virtual void publishState(const MediaPlaybackState &state) = 0;
    virtual void publishQueue(const QList<MediaItem> &queue) = 0;
    virtual void publishItem(const MediaItem &item) = 0;

    // Transport controls from the desktop.
    std::function<void(MediaControl)> onControl;
};

// Records what it is given (tests).
class FakeMediaSession final : public MediaSession
{
public:
    void start(const MediaSessionConfig &config) override
    {
        ++starts;
        if (failStart)
            throw std::runtime_error("no media session");
        this->config = config;
    }
    void publishState(const MediaPlaybackState &state) override { states << state; }
    void publishQueue(const QList<MediaItem> &queue) override { this->queue = queue; }
    void publishItem(const MediaItem &item) override { items << item; }

    bool failStart = false;
    int starts = 0;
    MediaSessionConfig config;
    QList<MediaPlaybackState> states;
    QList<MediaItem> queue;
    QList<MediaItem> items;
};
