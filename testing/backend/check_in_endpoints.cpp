#include "check_in_state.h"
#include "endpoint_registry.h"
#include "signed_in_routes.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonDocument>

#include <functional>
#include <memory>

namespace zt {

namespace {

// The check-in endpoints: every call a POST of a signed-in user, answered in the day of the
// request's own zone. The rules are CheckInState's.
class CheckInEndpoints
{
public:
    CheckInEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(backend), m_store(store), m_accounts(store) {}

    std::optional<qint64> userOf(const RecordedRequest &request) const { return signedInUser(m_accounts, request); }
    CheckInState &state() { return checkInStateOf(m_backend, m_store); }

private:
    StandInBackend &m_backend;
    StandInStore &m_store;
    StandInAccounts m_accounts;
};

// The state reads its day in the request's zone while the request is answered.
class RequestZone
{
public:
    RequestZone(CheckInState &state, const RecordedRequest &request) : m_state(state)
    {
        m_state.setRequestTimeZone(request.header(QStringLiteral("timezone")));
    }
    ~RequestZone() { m_state.clearRequestTimeZone(); }
    RequestZone(const RequestZone &) = delete;
    RequestZone &operator=(const RequestZone &) = delete;

private:
    CheckInState &m_state;
};

using Answer = std::function<QJsonObject(CheckInState &, qint64, const RecordedRequest &)>;

void addCheckInRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<CheckInEndpoints>(backend, store);
    checkInStateOf(backend, store);
    const auto route = [&](const char *path, Answer answer) {
        backend.addRoute(QStringLiteral("POST"), QString::fromUtf8(path), [endpoints, answer](const RecordedRequest &request) {
            const std::optional<qint64> userId = endpoints->userOf(request);
            if (!userId)
                return StandInReply::object(sessionOver<CheckInState>());
            const RequestZone zone(endpoints->state(), request);
            return StandInReply::object(answer(endpoints->state(), *userId, request));
        });
    };
    route("/api/check-in/learning-data/update", [](CheckInState &state, qint64 user, const RecordedRequest &request) {
        return state.updateLearningData(user, request.jsonBody());
    });
    route("/api/check-in/activity/info", [](CheckInState &state, qint64 user, const RecordedRequest &) { return state.activityInfo(user); });
    route("/api/check-in/activity/status", [](CheckInState &state, qint64 user, const RecordedRequest &) { return state.activityStatus(user); });
    route("/api/check-in/activity/histories", [](CheckInState &state, qint64 user, const RecordedRequest &) { return state.histories(user); });
    route("/api/check-in/calendar", [](CheckInState &state, qint64 user, const RecordedRequest &request) { return state.calendar(user, request.query); });
    route("/api/check-in/check-in", [](CheckInState &state, qint64 user, const RecordedRequest &) { return state.checkIn(user); });
    route("/api/check-in/challenge/detail", [](CheckInState &state, qint64 user, const RecordedRequest &request) {
        return state.challengeDetail(user, request.query);
    });
    route("/api/check-in/invite-make-up/generate", [](CheckInState &state, qint64 user, const RecordedRequest &request) {
        return state.generateInviteMakeUp(user, request.query);
    });
}

const EndpointRegistry checkInEndpoints{"check_in", &addCheckInRoutes};

} // namespace

} // namespace zt
