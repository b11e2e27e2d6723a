/*
 * Answers the two invitation routes, the paged list of a user's invitees and the counts. Both
 * first resolve the session-token header to an account and reply sessionOver when there is none.
 * The account's user id is then what InviteState is asked with, so the body has no say in whose
 * invitations are shown.
 */
#include "backend_data.h"
#include "endpoint_registry.h"
#include "invite_state.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace zt {

namespace {

const QString kFoundation = QStringLiteral("foundation");

// Builds the envelope in code, since its data comes from the store and not from a data file.
StandInReply ok(const QJsonValue &data)
{
    return StandInReply::object({{QStringLiteral("code"), 200},
                                 {QStringLiteral("success"), true},
                                 {QStringLiteral("message"), QStringLiteral("操作成功")},
                                 {QStringLiteral("data"), data}});
}

// A page number or size from the body: a whole number within [low, high], else `fallback`.
int bounded(const QJsonObject &body, const char *key, int fallback, int low, int high)
{
    // A missing or non-numeric value gives the fallback, while a number out of range is clamped
    // instead: pageSize 500 becomes 100. A fraction is cut, so 2.9 becomes 2.
    const QJsonValue value = body.value(QLatin1String(key));
    if (!value.isDouble())
        return fallback;
    return std::clamp(int(value.toDouble()), low, high);
}

struct InviteEndpoints
{
    explicit InviteEndpoints(StandInStore &store) : accounts(store), invites(store) {}
    StandInAccounts accounts;
    InviteState invites;
};

// The signed-in user's friends who registered with their invite code ("/api/invite/records",
// {pageNum, pageSize}, newest first, at most 100 a page) and the counts ("/api/invite/stats").
void addInviteRoutes(StandInBackend &backend, StandInStore &store)
{
    // Shared by both lambdas, which keep it alive after this function returns.
    auto state = std::make_shared<InviteEndpoints>(store);

    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/invite/records"), [state](const RecordedRequest &request) {
        const auto account = state->accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return BackendData::reply(kFoundation, QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const int pageNum = bounded(body, "pageNum", 1, 1, 100000);
        const int pageSize = bounded(body, "pageSize", 10, 1, 100);
        const QList<QJsonObject> all = state->invites.invitees(account->userId);
        QJsonArray records;
        // pageNum 2 with pageSize 10 starts at index 10. A page past the end has no records but
        // still reports the full total.
        for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < all.size() && records.size() < pageSize; ++i)
            records.append(all.at(i));
        return ok(QJsonObject{{QStringLiteral("records"), records},
                              {QStringLiteral("total"), all.size()},
                              {QStringLiteral("pageNum"), pageNum},
                              {QStringLiteral("pageSize"), pageSize}});
    });

    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/invite/stats"), [state](const RecordedRequest &request) {
        const auto account = state->accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return BackendData::reply(kFoundation, QStringLiteral("sessionOver"));
        return ok(state->invites.stats(account->userId));
    });
}

const EndpointRegistry inviteEndpoints{"invite", &addInviteRoutes};

} // namespace

} // namespace zt
