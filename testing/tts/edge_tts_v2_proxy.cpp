#include "tts_standins.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

void addEdgeTtsV2ProxyRoutes(StandInBackend &proxy, std::shared_ptr<EdgeTtsV2StreamScript> script)
{
    const QByteArray audioPath = EdgeTtsV2ProxyPaths::audio.mid(EdgeTtsV2ProxyPaths::base.size()).toUtf8();
    proxy.addRoute(QStringLiteral("POST"), EdgeTtsV2ProxyPaths::generate, [audioPath](const RecordedRequest &) {
        return StandInReply::json(R"({"code":200,"message":"ok","data":{"audio_url":")" + audioPath + R"("}})");
    });
    if (script->delay.count() > 0)
        proxy.setReplyDelay(EdgeTtsV2ProxyPaths::stream, script->delay);
    proxy.addRoute(QStringLiteral("POST"), EdgeTtsV2ProxyPaths::stream, [script](const RecordedRequest &request) {
        const int number = ++script->requests;
        if (script->failAll || script->failRequest == number)
            return StandInReply::json(R"({"code":500,"message":"synthesis failed"})", 500);
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        return StandInReply{200, speechClip(body.value(QStringLiteral("text")).toString(),
                                            body.value(QStringLiteral("voice")).toString()),
                            "audio/mpeg"};
    });
    proxy.addRoute(QStringLiteral("GET"), EdgeTtsV2ProxyPaths::audio,
                   [](const RecordedRequest &) { return StandInReply{200, generatedMp3(), "audio/mpeg"}; });
}

} // namespace zt
