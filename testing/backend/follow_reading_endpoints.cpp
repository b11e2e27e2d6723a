#include "backend_data.h"
#include "endpoint_registry.h"
#include "signed_in_routes.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace zt {

namespace {

struct FollowReadingState
{
    explicit FollowReadingState(StandInStore &store) : accounts(store), documents(store, QStringLiteral("follow_reading")) {}
    StandInAccounts accounts;
    StandInDocuments documents;
};

void addFollowReadingRoutes(StandInBackend &backend, StandInStore &store)
{
    // Saving a follow-reading score: a body with the word and the overall score is stored as it
    // came ("score/<n>", under the signed-in user, user 0 without a session); anything else is
    // refused.
    auto state = std::make_shared<FollowReadingState>(store);
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/follow-reading/save"), [state](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        const bool complete = body.value(QStringLiteral("wordText")).isString() && body.value(QStringLiteral("overallScore")).isDouble();
        if (complete) {
            const qint64 userId = signedInUser(state->accounts, request).value_or(0);
            state->documents.put(userId, QStringLiteral("score/") + QString::number(state->documents.nextId(QStringLiteral("score"), 0)),
                                 body);
        }
        return BackendData::reply(QStringLiteral("follow_reading"), complete ? QStringLiteral("saved") : QStringLiteral("badRequest"));
    });
}

const EndpointRegistry followReadingEndpoints{"follow_reading", &addFollowReadingRoutes};

} // namespace

void addFollowReadingEndpoints(StandInBackend &backend)
{
    addEndpoints(backend, QStringLiteral("follow_reading"));
}

} // namespace zt
