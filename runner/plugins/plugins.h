#pragma once

#include "engine.h"

#include <QString>
#include <QStringList>

// The host program's plugins. Each serves one method channel for the application; where Qt
// already gives the application the facility directly (audio playback, dialogs, recording),
// the plugin only claims its channel and answers "not implemented" to methods it does not
// serve, so the application falls back to Qt.
namespace host {

inline constexpr const char *kAudioPlayerChannel = "zorkamo/audio_player";
inline constexpr const char *kFileSelectorChannel = "zorkamo/file_selector";
inline constexpr const char *kCrashReportingCoreChannel = "zorkamo/crash_reporting_core";
inline constexpr const char *kSpeechEvaluationChannel = "flutter_plugin_tonvex";
inline constexpr const char *kStreamAudioPlayerChannel = "zorkamo/stream_audio_player";
inline constexpr const char *kPermissionsChannel = "zorkamo/permissions";
inline constexpr const char *kRecorderChannel = "zorkamo/recorder";
inline constexpr const char *kShareChannel = "zorkamo/share";
inline constexpr const char *kUrlLauncherChannel = "zorkamo/url_launcher";
inline constexpr const char *kDeepLinkChannel = "com.mirdax.russian/deep_link";

void registerAudioPlayerPlugin(zf::PluginRegistrar *registrar);
void registerFileSelectorPlugin(zf::PluginRegistrar *registrar);
void registerCrashReportingCorePlugin(zf::PluginRegistrar *registrar);
void registerSpeechEvaluationPlugin(zf::PluginRegistrar *registrar);
void registerStreamAudioPlayerPlugin(zf::PluginRegistrar *registrar);
void registerPermissionsPlugin(zf::PluginRegistrar *registrar);
void registerRecorderPlugin(zf::PluginRegistrar *registrar);
void registerSharePlugin(zf::PluginRegistrar *registrar);
void registerUrlLauncherPlugin(zf::PluginRegistrar *registrar);
// Registered after the fixed nine: answers the link the program was started with.
void registerDeepLinkPlugin(zf::PluginRegistrar *registrar);
// The first velunar:// or russian:// link among the program's arguments (after its name), or empty.
QString initialDeepLink(const QStringList &arguments);

} // namespace host
