/*
 * Translates Qt's application state changes into AppLifecycleState and decides from them whether
 * the screen may go on being kept awake. Signals connected in onInit lead to
 * didChangeAppLifecycleState, which publishes the state and then runs the background, foreground
 * or detached step. On the way to the background the audio probe is asked first, since its answer
 * decides whether the wakelock is released. setAudioPlaying is the second way in: it changes the
 * same m_audioPlaying flag and touches the wakelock only while the application is in the
 * background. The free functions at the top give names and log texts for the enums.
 */
#include "global/services/app_lifecycle_service.h"

#include "utils/log_utils.h"

#include "keep_awake.h"
#include "error_text.h"

#include <QGuiApplication>

namespace {
const QString kTag = QStringLiteral("AppLifecycleService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// No Qt state maps to detached; that one comes from aboutToQuit instead.
AppLifecycleState fromQt(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    }
    return AppLifecycleState::resumed;
}

AppLifecycleService::AudioPlayingProbe &audioPlayingProbe()
{
    // Local to the function so that it is built on first use: a probe may be provided while other
    // translation units are still initialising their globals, when a namespace-level variable
    // might not exist yet.
    static AppLifecycleService::AudioPlayingProbe probe;
    return probe;
}
} // namespace

void AppLifecycleService::provideAudioPlayingProbe(AudioPlayingProbe probe) { audioPlayingProbe() = std::move(probe); }

QString appLifecycleStateName(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::detached:
        return QStringLiteral("detached");
    case AppLifecycleState::resumed:
        return QStringLiteral("resumed");
    case AppLifecycleState::inactive:
        return QStringLiteral("inactive");
    case AppLifecycleState::hidden:
        return QStringLiteral("hidden");
    case AppLifecycleState::paused:
        return QStringLiteral("paused");
    }
    return QString();
}

QString appLifecycleStateLogText(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::detached:
        return QStringLiteral("应用即将被销毁");
    case AppLifecycleState::resumed:
        return QStringLiteral("应用恢复到前台");
    case AppLifecycleState::inactive:
        return QStringLiteral("应用失去焦点");
    case AppLifecycleState::hidden:
        return QStringLiteral("应用被隐藏");
    case AppLifecycleState::paused:
        break;
    }
    return QString();
}

QString audioTypeName(AudioType type)
{
    switch (type) {
    case AudioType::walkman:
        return QStringLiteral("AudioType.walkman");
    case AudioType::radio:
        return QStringLiteral("AudioType.radio");
    case AudioType::article:
        return QStringLiteral("AudioType.article");
    }
    return QString();
}

AppLifecycleService::AppLifecycleService(QObject *parent) : QObject(parent) {}

AppLifecycleService *AppLifecycleService::to() { return zf::Container::instance().find<AppLifecycleService>(); }

void AppLifecycleService::onInit()
{
    // A desktop application has no "current state" before its first window: resumed until the
    // windowing system says otherwise.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // A repeated onInit must not connect again, or each state change would be handled twice.
        if (!m_observing) {
            m_observing = true;
            connect(app, &QGuiApplication::applicationStateChanged, this,
                    [this](Qt::ApplicationState state) { didChangeAppLifecycleState(fromQt(state)); });
            connect(app, &QCoreApplication::aboutToQuit, this,
                    [this] { didChangeAppLifecycleState(AppLifecycleState::detached); });
        }
        const bool hasWindow = !QGuiApplication::topLevelWindows().isEmpty();
        // Set directly and not through didChangeAppLifecycleState, so starting up runs neither the
        // audio check nor the wakelock release.
        lifecycleState.setValue(hasWindow ? fromQt(QGuiApplication::applicationState()) : AppLifecycleState::resumed);
    } else {
        // Reached when there is no application object or it is not a GUI one; no state signals are
        // connected in that case.
        lifecycleState.setValue(AppLifecycleState::resumed);
    }
    log(QStringLiteral("应用生命周期服务已初始化"));
}

void AppLifecycleService::didChangeAppLifecycleState(AppLifecycleState state)
{
    // Published before the steps run, so isInBackground() already answers for the new state. It
    // counts detached as background too.
    lifecycleState.setValue(state);
    switch (state) {
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
    case AppLifecycleState::paused:
        _onAppBackground();
        break;
    case AppLifecycleState::resumed:
        _onAppForeground();
        break;
    case AppLifecycleState::detached:
        _onAppDetached();
        break;
    }
}

void AppLifecycleService::_onAppBackground()
{
    log(QStringLiteral("应用进入后台，开始优化资源"));
    // Must come before the test below, which would otherwise decide on the flag left by the last
    // setAudioPlaying call.
    _checkAudioPlayingStatus();
    if (!m_audioPlaying)
        _disableWakelockIfNeeded();
}

void AppLifecycleService::_onAppForeground() { log(QStringLiteral("应用回到前台")); }

void AppLifecycleService::_onAppDetached()
{
    log(QStringLiteral("应用已分离"));
    _disableWakelockIfNeeded();
}

void AppLifecycleService::_checkAudioPlayingStatus()
{
    try {
        if (const AudioPlayingProbe &probe = audioPlayingProbe()) {
            // No probe, or a probe without an answer, leaves m_audioPlaying as it was; only a
            // definite true or false replaces it.
            if (const std::optional<bool> playing = probe())
                m_audioPlaying = *playing;
        }
    } catch (...) {
        log(QStringLiteral("检查音频状态失败: ") + zf::errorText(std::current_exception()));
        // A failing probe counts as silence, so _onAppBackground goes on to release the wakelock.
        m_audioPlaying = false;
    }
}

void AppLifecycleService::_disableWakelockIfNeeded()
{
    try {
        zf::KeepAwake &keepAwake = zf::KeepAwake::instance();
        // The flag is tested here as well because _onAppDetached calls this without looking at it.
        if (keepAwake.isEnabled() && !m_audioPlaying) {
            keepAwake.disable();
            log(QStringLiteral("已禁用wakelock以节省电量"));
        }
    } catch (...) {
        log(QStringLiteral("禁用wakelock失败: ") + zf::errorText(std::current_exception()));
    }
}

void AppLifecycleService::setAudioPlaying(bool playing)
{
    // Stored before anything else: _disableWakelockIfNeeded does nothing while the flag is true,
    // so the release at the end depends on the new value. In the foreground this is the whole
    // effect of the call.
    m_audioPlaying = playing;
    if (playing && isInBackground()) {
        try {
            zf::KeepAwake::instance().enable();
        } catch (...) {
            log(QStringLiteral("启用wakelock失败: ") + zf::errorText(std::current_exception()));
        }
        return;
    }
    if (!playing && isInBackground())
        _disableWakelockIfNeeded();
}
