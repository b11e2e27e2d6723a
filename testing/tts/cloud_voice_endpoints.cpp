#include "tts_standins.h"

namespace zt {

void addCloudVoiceRoutes(StandInBackend &backend)
{
    backend.replaceRoute(QStringLiteral("POST"), CloudVoicePaths::synthesize, [&backend](const RecordedRequest &) {
        const QByteArray url = (backend.baseUrl() + CloudVoicePaths::audio).toUtf8();
        return StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":{"audioUrl":")" + url
                                  + R"(","fromCache":false,"duration":0.4}})");
    });
    backend.addRoute(QStringLiteral("GET"), CloudVoicePaths::audio,
                     [](const RecordedRequest &) { return StandInReply{200, generatedWav(), "audio/wav"}; });
}

} // namespace zt
