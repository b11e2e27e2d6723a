#pragma once

#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <optional>

namespace zt {

// The user a request's "session-token" header signs in; none without a valid session.
inline std::optional<qint64> signedInUser(const StandInAccounts &accounts, const RecordedRequest &request)
{
    const auto account = accounts.forSession(request.header(QStringLiteral("session-token")));
    return account ? std::optional<qint64>(account->userId) : std::nullopt;
}

// The reply to a request whose session is missing or over.
template<typename State>
QJsonObject sessionOver()
{
    return State::envelope(2001, QStringLiteral("登录已过期"));
}

// A POST route answered by `operation` of the endpoints' state for the signed-in user and the
// request's JSON body; without a session it answers that the session is over. `Endpoints` has
// `userOf(request)` and `state()`.
template<typename Endpoints, typename State>
void addSignedInRoute(StandInBackend &backend, const QString &path, std::shared_ptr<Endpoints> endpoints,
                      QJsonObject (State::*operation)(qint64, const QJsonObject &))
{
    backend.addRoute(QStringLiteral("POST"), path, [endpoints, operation](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        if (!userId)
            return StandInReply::object(sessionOver<State>());
        const QJsonObject body = request.jsonBody();
        return StandInReply::object((endpoints->state().*operation)(*userId, body));
    });
}

} // namespace zt
