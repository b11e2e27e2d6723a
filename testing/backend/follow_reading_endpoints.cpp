#include "stand_in_backend.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

void addFollowReadingEndpoints(StandInBackend &backend)
{
    // Saving a follow-reading score: a body with the word and the overall score is stored
    // (the backend records every request); anything else is refused.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/follow-reading/save"), [](const RecordedRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (!body.value(QStringLiteral("wordText")).isString() || !body.value(QStringLiteral("overallScore")).isDouble())
            return StandInReply::json(R"({"success":false,"code":4000,"message":"参数错误","data":null})");
        return StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":{"saved":true}})");
    });
}

} // namespace zt
