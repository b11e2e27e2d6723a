#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonDocument>

#include <memory>

namespace zt {

namespace {

using Operation = QJsonObject (VocabularyState::*)(qint64, const QJsonObject &);

StandInReply replyWith(const QJsonObject &body) { return StandInReply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)); }

// The state of one backend, kept as a child of it so that it ends with the backend.
class VocabularyStateHolder : public QObject
{
public:
    static inline const QString name = QStringLiteral("zorkamoVocabularyState");

    explicit VocabularyStateHolder(QObject *parent) : QObject(parent)
    {
        setObjectName(name);
        state = std::make_unique<VocabularyState>(
            BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray(),
            BackendData::json(QStringLiteral("vocabulary/words.json")).toObject(),
            BackendData::json(QStringLiteral("vocabulary/initial_state.json")).toObject());
    }
    std::unique_ptr<VocabularyState> state;
};

// The word books, their words and the fixture user's starting point, read at the first request.
class VocabularyEndpoints
{
public:
    VocabularyEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(backend), m_accounts(store) {}

    // The signed-in user's id; none for a request without a valid session.
    std::optional<qint64> userOf(const RecordedRequest &request) const
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        return account ? std::optional<qint64>(account->userId) : std::nullopt;
    }

    VocabularyState &state() { return vocabularyStateOf(m_backend); }

private:
    StandInBackend &m_backend;
    StandInAccounts m_accounts;
};

QJsonObject sessionOver() { return VocabularyState::envelope(2001, QStringLiteral("登录已过期")); }

void addVocabularyRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<VocabularyEndpoints>(backend, store);
    const auto route = [&](const char *path, Operation operation) {
        backend.addRoute(QStringLiteral("POST"), QString::fromUtf8(path), [endpoints, operation](const RecordedRequest &request) {
            const std::optional<qint64> userId = endpoints->userOf(request);
            if (!userId)
                return replyWith(sessionOver());
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            return replyWith((endpoints->state().*operation)(*userId, body));
        });
    };
    route("/api/learning/words", &VocabularyState::learningWords);
    route("/api/learning/records", &VocabularyState::records);
    route("/api/learning/records/single", &VocabularyState::singleRecord);
    route("/api/learning/slashWords", &VocabularyState::slashWords);
    route("/api/wordbooks/delete", &VocabularyState::deleteWordbook);
    route("/api/check-in/learning-data/update", &VocabularyState::updateLearningData);
    // Takes the place of the global endpoints' stateless check when both are installed; a request
    // without a session still gets that check, as the global services' tests expect of it.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/learning/updateRecords"), [endpoints](const RecordedRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (const std::optional<qint64> userId = endpoints->userOf(request))
            return replyWith(endpoints->state().updateRecords(*userId, body));
        return replyWith(VocabularyState::validRecordsUpdate(body)
                             ? VocabularyState::envelope(2000, QStringLiteral("操作成功"), true)
                             : VocabularyState::envelope(2006, QStringLiteral("参数错误")));
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/userWordbooks"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        return replyWith(userId ? endpoints->state().userWordbooks(*userId) : sessionOver());
    });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/words"), [endpoints](const RecordedRequest &request) {
        const std::optional<qint64> userId = endpoints->userOf(request);
        if (!userId)
            return replyWith(sessionOver());
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (!endpoints->state().canRead(*userId, body.value(QStringLiteral("wordbookId")).toString()))
            return replyWith(VocabularyState::envelope(4003, QStringLiteral("无权查看此词书")));
        QJsonObject page = endpoints->state().wordbookWords(body);
        // The users' own books answer with the full envelope of the custom word-book endpoints.
        if (endpoints->state().isExternal(body.value(QStringLiteral("wordbookId")).toString()))
            page.insert(QStringLiteral("success"), page.value(QStringLiteral("code")).toInt() == 2000);
        return replyWith(page);
    });
}

const EndpointRegistry registrar{"vocabulary", &addVocabularyRoutes};

} // namespace

VocabularyState &vocabularyStateOf(StandInBackend &backend)
{
    auto *holder = static_cast<VocabularyStateHolder *>(
        backend.findChild<QObject *>(VocabularyStateHolder::name, Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new VocabularyStateHolder(&backend);
    return *holder->state;
}

} // namespace zt
