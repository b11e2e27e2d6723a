#include "plugin_registrant.h"

#include "plugins/plugins.h"

namespace host {

const char *const kPluginOrder[9] = {
    "audio_player", "file_selector", "crash_reporting_core", "speech_evaluation", "stream_audio_player",
    "permissions",  "recorder",      "share",                "url_launcher",
};

void registerAllPlugins(zf::PluginRegistry &registry)
{
    using Register = void (*)(zf::PluginRegistrar *);
    static const Register registrations[9] = {
        registerAudioPlayerPlugin, registerFileSelectorPlugin, registerCrashReportingCorePlugin,
        registerSpeechEvaluationPlugin, registerStreamAudioPlayerPlugin, registerPermissionsPlugin,
        registerRecorderPlugin, registerSharePlugin, registerUrlLauncherPlugin,
    };
    for (int i = 0; i < 9; ++i)
        registrations[i](registry.registrarForPlugin(QString::fromLatin1(kPluginOrder[i])));
}

} // namespace host
