#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

namespace {

void addFollowReadingRoutes(StandInBackend &backend, StandInStore &)
{
    // Saving a follow-reading score: a body with the word and the overall score is stored
    // (the backend records every request); anything else is refused.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/follow-reading/save"), [](const RecordedRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const bool complete = body.value(QStringLiteral("wordText")).isString() && body.value(QStringLiteral("overallScore")).isDouble();
        return BackendData::reply(QStringLiteral("follow_reading"), complete ? QStringLiteral("saved") : QStringLiteral("badRequest"));
    });
}

const EndpointRegistry registrar{"follow_reading", &addFollowReadingRoutes};

} // namespace

void addFollowReadingEndpoints(StandInBackend &backend)
{
    addEndpoints(backend, QStringLiteral("follow_reading"));
}

} // namespace zt
