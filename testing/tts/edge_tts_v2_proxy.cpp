#include "tts_standins.h"

namespace zt {

void addEdgeTtsV2ProxyRoutes(StandInBackend &proxy)
{
    const QByteArray audioPath = EdgeTtsV2ProxyPaths::audio.mid(EdgeTtsV2ProxyPaths::base.size()).toUtf8();
    proxy.addRoute(QStringLiteral("POST"), EdgeTtsV2ProxyPaths::generate, [audioPath](const RecordedRequest &) {
        return StandInReply::json(R"({"code":200,"message":"ok","data":{"audio_url":")" + audioPath + R"("}})");
    });
    proxy.addRoute(QStringLiteral("POST"), EdgeTtsV2ProxyPaths::stream,
                   [](const RecordedRequest &) { return StandInReply{200, generatedMp3(), "audio/mpeg"}; });
    proxy.addRoute(QStringLiteral("GET"), EdgeTtsV2ProxyPaths::audio,
                   [](const RecordedRequest &) { return StandInReply{200, generatedMp3(), "audio/mpeg"}; });
}

} // namespace zt
