#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <memory>
#include <optional>

namespace zt {

namespace {

StandInReply replyWith(const QJsonObject &body) { return StandInReply::json(QJsonDocument(body).toJson(QJsonDocument::Compact)); }

// The store's add call: a public, reviewed book of the catalogue joins the signed-in user's
// books in the backend's vocabulary state, so the user's book list and learning serve it next.
class WordbookStoreEndpoints
{
public:
    WordbookStoreEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(backend), m_accounts(store) {}

    QJsonObject add(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return VocabularyState::envelope(2001, QStringLiteral("登录已过期"));
        const QJsonValue id = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("wordbookId"));
        if (!id.isString() || id.toString().trimmed().isEmpty())
            return VocabularyState::envelope(2006, QStringLiteral("参数错误"));
        const QString bookId = id.toString();
        if (!catalogue().contains(bookId))
            return VocabularyState::envelope(4004, QStringLiteral("词书不存在"));
        VocabularyState &state = vocabularyStateOf(m_backend);
        for (const QJsonValue &book : state.userWordbooks(account->userId).value(QStringLiteral("data")).toArray()) {
            if (book.toObject().value(QStringLiteral("wordbookId")).toString() == bookId)
                return VocabularyState::envelope(4009, QStringLiteral("该词书已在我的词书中"));
        }
        if (!state.addUserBook(account->userId, bookId))
            return VocabularyState::envelope(4004, QStringLiteral("词书不存在"));
        return VocabularyState::envelope(2000, QStringLiteral("添加成功"));
    }

private:
    // The ids of the public, approved books.
    const QSet<QString> &catalogue()
    {
        if (!m_catalogue) {
            m_catalogue.emplace();
            for (const QJsonValue &value : BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray()) {
                const QJsonObject book = value.toObject();
                if (book.value(QStringLiteral("isPublic")).toInt() == 1
                    && book.value(QStringLiteral("reviewStatus")).toString() == QLatin1String("approved"))
                    m_catalogue->insert(book.value(QStringLiteral("wordbookId")).toString());
            }
        }
        return *m_catalogue;
    }

    StandInBackend &m_backend;
    StandInAccounts m_accounts;
    std::optional<QSet<QString>> m_catalogue;
};

void addWordbookStoreRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<WordbookStoreEndpoints>(backend, store);
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/add"),
                     [endpoints](const RecordedRequest &request) { return replyWith(endpoints->add(request)); });
}

const EndpointRegistry registrar{"vocabulary", &addWordbookStoreRoutes};

} // namespace

} // namespace zt
