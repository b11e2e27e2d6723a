#include "backend_data.h"
#include "custom_wordbook_state.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "signed_in_routes.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonDocument>
#include <QPointer>

#include <memory>

namespace zt {

namespace {

// The custom word-book endpoints of one backend: per-user books in the store, mirrored into the
// backend's vocabulary state so that their pages and learning records are served there.
class CustomWordbookEndpoints
{
public:
    CustomWordbookEndpoints(StandInBackend &backend, StandInStore &store)
        : m_backend(&backend), m_store(store), m_accounts(store)
    {
    }

    std::optional<qint64> userOf(const RecordedRequest &request) const
    {
        return signedInUser(m_accounts, request);
    }

    CustomWordbookState &state()
    {
        // Built on the first call, so the word data is loaded only once a handler needs it; later
        // calls share the same state.
        if (!m_state) {
            m_state = std::make_unique<CustomWordbookState>(m_store,
                                                            BackendData::json(QStringLiteral("vocabulary/words.json")).toObject());
            // The callback is stored inside the state, so it holds a QPointer: once the backend is
            // destroyed it yields null and mirroring is skipped.
            QPointer<StandInBackend> backend = m_backend;
            StandInStore *store = &m_store;
            m_state->vocabulary = [backend, store]() -> VocabularyState * {
                return backend ? &vocabularyStateOf(*backend, *store) : nullptr;
            };
        }
        return *m_state;
    }

private:
    QPointer<StandInBackend> m_backend;
    StandInStore &m_store;
    StandInAccounts m_accounts;
    std::unique_ptr<CustomWordbookState> m_state;
};

void addCustomWordbookRoutes(StandInBackend &backend, StandInStore &store)
{
    // The handlers capture this shared pointer, which keeps the endpoints alive after this
    // function returns.
    auto endpoints = std::make_shared<CustomWordbookEndpoints>(backend, store);
    const auto route = [&](const char *path, QJsonObject (CustomWordbookState::*operation)(qint64, const QJsonObject &)) {
        addSignedInRoute(backend, QString::fromUtf8(path), endpoints, operation);
    };
    route("/api/wordbooks/create", &CustomWordbookState::create);
    route("/api/wordbooks/update", &CustomWordbookState::update);
    route("/api/wordbooks/addWords", &CustomWordbookState::addWords);
    route("/api/wordbooks/removeWords", &CustomWordbookState::removeWords);
    route("/api/wordbooks/addCustomToLearn", &CustomWordbookState::addToLearn);
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/myCustomWordbooks"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        return StandInReply::object(userId ? endpoints->state().myCustomWordbooks(*userId) : sessionOver<CustomWordbookState>());
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/search"), [endpoints](const RecordedRequest &request) {
        // The user is needed only as proof of a session here; the search result is the same for
        // everyone.
        if (!endpoints->userOf(request))
            return StandInReply::object(sessionOver<CustomWordbookState>());
        return StandInReply::object(endpoints->state().search(request.jsonBody()));
    });
}

const EndpointRegistry customWordbookEndpoints{"custom_wordbook", &addCustomWordbookRoutes};

} // namespace

} // namespace zt
