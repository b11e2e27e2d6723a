#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "signed_in_routes.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonDocument>

#include <memory>

namespace zt {

namespace {

// The state of one backend, kept as a child of it so that it ends with the backend. The state
// itself (the data files read, the store's books put) is made at its first use: a test that never
// reaches the vocabulary pays nothing for it.
class VocabularyStateHolder : public QObject
{
public:
    static inline const QString name = QStringLiteral("zorkamoVocabularyState");

    VocabularyStateHolder(QObject *parent, StandInStore &store) : QObject(parent), m_store(store) { setObjectName(name); }

    VocabularyState &state()
    {
        if (!m_state) {
            m_state = std::make_unique<VocabularyState>(
                m_store, BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray(),
                BackendData::json(QStringLiteral("vocabulary/words.json")).toObject(),
                BackendData::json(QStringLiteral("vocabulary/initial_state.json")).toObject());
            putStoreCatalogue(*m_state);
        }
        return *m_state;
    }

private:
    StandInStore &m_store;
    std::unique_ptr<VocabularyState> m_state;
};

VocabularyStateHolder &holderOf(StandInBackend &backend, StandInStore &store)
{
    auto *holder = static_cast<VocabularyStateHolder *>(
        backend.findChild<QObject *>(VocabularyStateHolder::name, Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new VocabularyStateHolder(&backend, store);
    return *holder;
}

// The word books, their words and the fixture user's starting point, read at the first request;
// what users do with them is kept in the store the routes were added with.
class VocabularyEndpoints
{
public:
    VocabularyEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(backend), m_store(store), m_accounts(store) {}

    // The signed-in user's id; none for a request without a valid session.
    std::optional<qint64> userOf(const RecordedRequest &request) const
    {
        return signedInUser(m_accounts, request);
    }

    VocabularyState &state() { return vocabularyStateOf(m_backend, m_store); }

private:
    StandInBackend &m_backend;
    StandInStore &m_store;
    StandInAccounts m_accounts;
};

// The state reads its day in the request's zone while the request is answered.
class RequestZone
{
public:
    RequestZone(VocabularyState &state, const RecordedRequest &request) : m_state(state)
    {
        m_state.setRequestTimeZone(request.header(QStringLiteral("timezone")));
    }
    ~RequestZone() { m_state.clearRequestTimeZone(); }
    RequestZone(const RequestZone &) = delete;
    RequestZone &operator=(const RequestZone &) = delete;

private:
    VocabularyState &m_state;
};

void addVocabularyRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<VocabularyEndpoints>(backend, store);
    // Held now, so that the backend's other endpoint files share it with its state in `store`.
    holderOf(backend, store);
    // Each answered in the day of the request's own zone.
    const auto route = [&](const char *path, QJsonObject (VocabularyState::*operation)(qint64, const QJsonObject &)) {
        backend.addRoute(QStringLiteral("POST"), QString::fromUtf8(path), [endpoints, operation](const RecordedRequest &request) {
            const std::optional<qint64> userId = endpoints->userOf(request);
            if (!userId)
                return StandInReply::object(sessionOver<VocabularyState>());
            const QJsonObject body = request.jsonBody();
            const RequestZone zone(endpoints->state(), request);
            return StandInReply::object((endpoints->state().*operation)(*userId, body));
        });
    };
    route("/api/learning/words", &VocabularyState::learningWords);
    route("/api/learning/records", &VocabularyState::records);
    route("/api/learning/records/single", &VocabularyState::singleRecord);
    route("/api/learning/slashWords", &VocabularyState::slashWords);
    route("/api/wordbooks/delete", &VocabularyState::deleteWordbook);
    // Takes the place of the global endpoints' stateless check when both are installed; a request
    // without a session still gets that check, as the global services' tests expect of it.
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/learning/updateRecords"), [endpoints](const RecordedRequest &request) {
        const QJsonObject body = request.jsonBody();
        if (const std::optional<qint64> userId = endpoints->userOf(request)) {
            const RequestZone zone(endpoints->state(), request);
            return StandInReply::object(endpoints->state().updateRecords(*userId, body));
        }
        return StandInReply::object(VocabularyState::validRecordsUpdate(body)
                             ? VocabularyState::envelope(2000, QStringLiteral("操作成功"), true)
                             : VocabularyState::envelope(2006, QStringLiteral("参数错误")));
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/userWordbooks"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        return StandInReply::object(userId ? endpoints->state().userWordbooks(*userId) : sessionOver<VocabularyState>());
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/words"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        if (!userId)
            return StandInReply::object(sessionOver<VocabularyState>());
        const QJsonObject body = request.jsonBody();
        if (!endpoints->state().canRead(*userId, body.value(QStringLiteral("wordbookId")).toString()))
            return StandInReply::object(VocabularyState::envelope(4003, QStringLiteral("无权查看此词书")));
        QJsonObject page = endpoints->state().wordbookWords(body);
        // The users' own books answer with the full envelope of the custom word-book endpoints.
        if (endpoints->state().isExternal(body.value(QStringLiteral("wordbookId")).toString()))
            page.insert(QStringLiteral("success"), page.value(QStringLiteral("code")).toInt() == 2000);
        return StandInReply::object(page);
    });
}

const EndpointRegistry vocabularyEndpoints{"vocabulary", &addVocabularyRoutes};

} // namespace

VocabularyState &vocabularyStateOf(StandInBackend &backend, StandInStore &store) { return holderOf(backend, store).state(); }

VocabularyState &vocabularyStateOf(StandInBackend &backend) { return vocabularyStateOf(backend, backend.store()); }

} // namespace zt
