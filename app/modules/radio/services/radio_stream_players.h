#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The radio's two stream players. The primary one reports its state and a completion of the
// source as events; the fallback one reports a playing flag and a processing state. The real ones
// play through the media library; tests install scripted ones.
enum class PrimaryPlayerState { stopped, playing, paused, completed, disposed };

class RadioPrimaryPlayer
{
public:
    struct Listeners
    {
        std::function<void(PrimaryPlayerState)> state;
        std::function<void(qint64 ms)> position;
        std::function<void()> complete;
        std::function<void(const QString &)> logLine;
    };

    virtual ~RadioPrimaryPlayer() = default;
    // The set-up steps; each may throw.
    virtual void setStreamMode() {}
    virtual void setReleaseModeStop() {}
    virtual void setAudioContext() {}
    virtual void setVolume(double volume) = 0;
    // Starts the address; throws when the request fails.
    virtual QCoro::Task<void> play(QString url) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void dispose() = 0;
    virtual PrimaryPlayerState state() const = 0;

    Listeners listeners;
};

enum class FallbackProcessing { idle, loading, buffering, ready, completed };

struct FallbackPlayerState
{
    bool playing = false;
    FallbackProcessing processing = FallbackProcessing::idle;
};

class RadioFallbackPlayer
{
public:
    virtual ~RadioFallbackPlayer() = default;
    virtual void setVolume(double volume) = 0;
    // Loads the address; throws when it cannot be loaded.
    virtual QCoro::Task<void> setUrl(QString url) = 0;
    // Returns once playback started or failed to start (throws then).
    virtual QCoro::Task<void> play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void dispose() = 0;
    // None before the first event.
    virtual std::optional<FallbackPlayerState> latest() const = 0;

    std::function<void(const FallbackPlayerState &)> onState;
};

// Where the radio controller gets its players: the media library's unless a test installed others.
class RadioPlayerFactory
{
public:
    using PrimaryMaker = std::function<std::unique_ptr<RadioPrimaryPlayer>()>;
    using FallbackMaker = std::function<std::unique_ptr<RadioFallbackPlayer>()>;

    // Throws when no player can be made (the media library is missing).
    static std::unique_ptr<RadioPrimaryPlayer> makePrimary();
    static std::unique_ptr<RadioFallbackPlayer> makeFallback();
    // Empty makers restore the media library's players.
    static void install(PrimaryMaker primary, FallbackMaker fallback);
    // How long a playing stream may wait for data before it counts as ended (about 10 s).
    static std::chrono::milliseconds stallTimeout();
    static void setStallTimeout(std::chrono::milliseconds timeout);
    // The error text the media library gives when its plug-in cannot be loaded.
    static inline const QString missingPluginText = QStringLiteral("MissingPluginException");
};
