#include "stand_in_backend.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

namespace {

const QByteArray kUserData = R"({"userId":"10086","nickname":"小熊","email":"bear@example.com","avatar":"/uploads/a.png","sessionToken":"tok-secret-123"})";

} // namespace

void addFoundationEndpoints(StandInBackend &backend)
{
    // Sign-in: the right password gives the user record with a fresh session token.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/login"), [](const RecordedRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (body.value(QStringLiteral("password")).toString() != QStringLiteral("pass-1234"))
            return StandInReply::json(R"({"success":false,"code":4001,"message":"密码错误","data":null})");
        return StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":)" + kUserData + "}");
    });
    // User information of the session the token names; an unknown token ends the session.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/auth/userInfo"), [](const RecordedRequest &request) {
        if (request.header(QStringLiteral("session-token")) != QStringLiteral("tok-secret-123"))
            return StandInReply::json(R"({"success":false,"code":2001,"message":"登录已过期","data":null})");
        return StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":)" + kUserData + "}");
    });
    // Streaming speech synthesis: answers audio bytes.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/tts/generate-stream"), [](const RecordedRequest &) {
        return StandInReply{200, QByteArray("ID3\x03\x00audio-bytes", 16), "audio/mpeg"};
    });
    // A downloadable file.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/files/model.bin"), [](const RecordedRequest &) {
        return StandInReply{200, QByteArray(64 * 1024, 'z'), "application/octet-stream"};
    });
    // A liveness endpoint for plain JSON calls.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/ping"), [](const RecordedRequest &) {
        return StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":true})");
    });
}

} // namespace zt
