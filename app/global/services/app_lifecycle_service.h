#pragma once

#include "container.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The application's lifecycle states, as the lifecycle observer reports them.
enum class AppLifecycleState { detached, resumed, inactive, hidden, paused };

QString appLifecycleStateName(AppLifecycleState state);

// The log line a learning session writes when the app enters the state ("应用失去焦点"…); empty for
// paused, on which a session saves instead.
QString appLifecycleStateLogText(AppLifecycleState state);

// The kinds of media the app audio service plays in its foreground media notification.
enum class AudioType { walkman, radio, article };

// "AudioType.radio" and the like.
QString audioTypeName(AudioType type);

// Follows the application's lifecycle (foreground, background, detached), knows whether
// background audio plays and keeps the screen awake only while audio plays in the background.
class AppLifecycleService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    explicit AppLifecycleService(QObject *parent = nullptr);

    static AppLifecycleService *to();

    void onInit() override;

    // The state read directly by pages that pause their work in the background.
    zf::Observable<AppLifecycleState> lifecycleState{AppLifecycleState::resumed};

    bool isInBackground() const { return lifecycleState.value() != AppLifecycleState::resumed; }
    bool audioPlaying() const { return m_audioPlaying; }

    // Called by the background audio service when its playback asks the screen to stay awake
    // (true) and when it releases that request (false).
    void setAudioPlaying(bool playing);

    // Whether background audio plays, asked when the application leaves the foreground; none
    // when no player is there to ask. The background audio service, which sits above this one,
    // puts its answer in place when the program loads (background_audio_service.cpp).
    using AudioPlayingProbe = std::function<std::optional<bool>()>;
    static void provideAudioPlayingProbe(AudioPlayingProbe probe);

    // The lifecycle observer's callback.
    void didChangeAppLifecycleState(AppLifecycleState state);

private:
    void _onAppBackground();
    void _onAppForeground();
    void _onAppDetached();
    void _checkAudioPlayingStatus();
    void _disableWakelockIfNeeded();

    bool m_audioPlaying = false;
    bool m_observing = false;
};
