#include "tts_standins.h"

namespace zt {

void addEdgeTtsProxyRoutes(StandInBackend &proxy)
{
    proxy.addRoute(QStringLiteral("POST"), EdgeTtsProxyPaths::synthesize, [](const RecordedRequest &) {
        return StandInReply::json(R"({"success":true,"data":{"audio_url":")" + EdgeTtsProxyPaths::audio.toUtf8() + R"("}})");
    });
    proxy.addRoute(QStringLiteral("GET"), EdgeTtsProxyPaths::test,
                   [](const RecordedRequest &) { return StandInReply::json(R"({"success":true})"); });
    proxy.addRoute(QStringLiteral("GET"), EdgeTtsProxyPaths::audio,
                   [](const RecordedRequest &) { return StandInReply{200, generatedMp3(), "audio/mpeg"}; });
}

} // namespace zt
