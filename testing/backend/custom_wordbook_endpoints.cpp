#include "backend_data.h"
#include "custom_wordbook_state.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonDocument>
#include <QPointer>

#include <memory>

namespace zt {

namespace {

using Operation = QJsonObject (CustomWordbookState::*)(qint64, const QJsonObject &);

StandInReply replyWith(const QJsonObject &body) { return StandInReply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)); }

// The custom word-book endpoints of one backend: per-user books in memory, mirrored into the
// backend's vocabulary state so that their pages and learning records are served there.
class CustomWordbookEndpoints
{
public:
    CustomWordbookEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(&backend), m_accounts(store) {}

    std::optional<qint64> userOf(const RecordedRequest &request) const
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        return account ? std::optional<qint64>(account->userId) : std::nullopt;
    }

    CustomWordbookState &state()
    {
        if (!m_state) {
            m_state = std::make_unique<CustomWordbookState>(BackendData::json(QStringLiteral("vocabulary/words.json")).toObject());
            QPointer<StandInBackend> backend = m_backend;
            m_state->vocabulary = [backend]() -> VocabularyState * { return backend ? &vocabularyStateOf(*backend) : nullptr; };
        }
        return *m_state;
    }

private:
    QPointer<StandInBackend> m_backend;
    StandInAccounts m_accounts;
    std::unique_ptr<CustomWordbookState> m_state;
};

QJsonObject sessionOver() { return CustomWordbookState::envelope(2001, QStringLiteral("登录已过期")); }

void addCustomWordbookRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<CustomWordbookEndpoints>(backend, store);
    const auto route = [&](const char *path, Operation operation) {
        backend.addRoute(QStringLiteral("POST"), QString::fromUtf8(path), [endpoints, operation](const RecordedRequest &request) {
            const std::optional<qint64> userId = endpoints->userOf(request);
            if (!userId)
                return replyWith(sessionOver());
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            return replyWith((endpoints->state().*operation)(*userId, body));
        });
    };
    route("/api/wordbooks/create", &CustomWordbookState::create);
    route("/api/wordbooks/update", &CustomWordbookState::update);
    route("/api/wordbooks/addWords", &CustomWordbookState::addWords);
    route("/api/wordbooks/removeWords", &CustomWordbookState::removeWords);
    route("/api/wordbooks/addCustomToLearn", &CustomWordbookState::addToLearn);
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/myCustomWordbooks"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        return replyWith(userId ? endpoints->state().myCustomWordbooks(*userId) : sessionOver());
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/search"), [endpoints](const RecordedRequest &request) {
        if (!endpoints->userOf(request))
            return replyWith(sessionOver());
        return replyWith(endpoints->state().search(QJsonDocument::fromJson(request.body).object()));
    });
}

const EndpointRegistry registrar{"custom_wordbook", &addCustomWordbookRoutes};

} // namespace

} // namespace zt
