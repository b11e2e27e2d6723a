#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace zt {

namespace {

constexpr qint64 kEditors = -1;

// The store's own books (store_catalogue.json), each without its "wordIds" and with them apart.
struct CatalogueEntry
{
    QJsonObject book;
    QJsonArray wordIds;
};

QList<CatalogueEntry> storeCatalogue()
{
    QList<CatalogueEntry> entries;
    for (const QJsonValue &value : BackendData::json(QStringLiteral("vocabulary/store_catalogue.json")).toArray()) {
        QJsonObject book = value.toObject();
        const QJsonArray wordIds = book.take(QStringLiteral("wordIds")).toArray();
        entries.append({book, wordIds});
    }
    return entries;
}

bool isListed(const QJsonObject &book)
{
    return book.value(QStringLiteral("isPublic")) == QJsonValue(1)
        && book.value(QStringLiteral("reviewStatus")).toString() == QLatin1String("approved");
}

// The store: the catalogue grouped by category, and the add call, by which a public, reviewed
// book of the catalogue joins the signed-in user's books in the backend's vocabulary state (kept
// in the backend's store), so the user's book list and learning serve it next.
//
// The catalogue is the vocabulary home's books followed by the store's own books
// (store_catalogue.json, each listing its words by id in words.json). The reply also carries the
// books the app must not show (private, unreviewed, or public only in a malformed way), as the
// server does; the add call refuses them.
class WordbookStoreEndpoints
{
public:
    WordbookStoreEndpoints(StandInBackend &backend, StandInStore &store) : m_backend(backend), m_store(store), m_accounts(store) {}

    // {"category", "wordbooks"} per category in the order of first appearance; each book with
    // "isAdded" for the signed-in user (false for everybody without a session).
    QJsonObject allWordbooks(const RecordedRequest &request)
    {
        QSet<QString> added;
        if (const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")))) {
            for (const QJsonValue &book : vocabularyStateOf(m_backend, m_store).userWordbooks(account->userId).value(QStringLiteral("data")).toArray())
                added.insert(book.toObject().value(QStringLiteral("wordbookId")).toString());
        }
        QStringList order;
        QHash<QString, QJsonArray> groups;
        QList<QJsonObject> odd;
        for (QJsonObject book : books()) {
            book.insert(QStringLiteral("isAdded"), added.contains(book.value(QStringLiteral("wordbookId")).toString()));
            if (!book.value(QStringLiteral("isPublic")).isDouble()) {
                odd.append(book);
                continue;
            }
            const QString category = book.value(QStringLiteral("category")).toString();
            if (!groups.contains(category))
                order.append(category);
            groups[category].append(book);
        }
        QJsonArray beans;
        for (const QString &category : order)
            beans.append(QJsonObject{{QStringLiteral("category"), category}, {QStringLiteral("wordbooks"), groups.value(category)}});
        // A book whose "isPublic" is no number fails the app's decoding, and with it its whole
        // group: those come last, each in a group of its own, so the rest of the category shows.
        for (const QJsonObject &book : odd)
            beans.append(QJsonObject{{QStringLiteral("category"), book.value(QStringLiteral("category"))},
                                     {QStringLiteral("wordbooks"), QJsonArray{book}}});
        return VocabularyState::envelope(2000, QStringLiteral("操作成功"), beans);
    }

    QJsonObject add(const RecordedRequest &request)
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return VocabularyState::envelope(2001, QStringLiteral("登录已过期"));
        const QJsonValue id = request.jsonBody().value(QStringLiteral("wordbookId"));
        if (!id.isString() || id.toString().trimmed().isEmpty())
            return VocabularyState::envelope(2006, QStringLiteral("参数错误"));
        const QString bookId = id.toString();
        if (!catalogue().contains(bookId))
            return VocabularyState::envelope(4004, QStringLiteral("词书不存在"));
        VocabularyState &state = vocabularyStateOf(m_backend, m_store);
        for (const QJsonValue &book : state.userWordbooks(account->userId).value(QStringLiteral("data")).toArray()) {
            if (book.toObject().value(QStringLiteral("wordbookId")).toString() == bookId)
                return VocabularyState::envelope(4009, QStringLiteral("该词书已在我的词书中"));
        }
        if (!state.addUserBook(account->userId, bookId))
            return VocabularyState::envelope(4004, QStringLiteral("词书不存在"));
        return VocabularyState::envelope(2000, QStringLiteral("添加成功"));
    }

private:
    // The catalogue, read at the first request (the store's books are in the vocabulary state
    // from the state's making on).
    const QList<QJsonObject> &books()
    {
        if (!m_books) {
            m_books.emplace();
            for (const QJsonValue &value : BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray())
                m_books->append(value.toObject());
            for (const CatalogueEntry &entry : storeCatalogue())
                m_books->append(entry.book);
        }
        return *m_books;
    }

    // The ids of the public, approved books.
    const QSet<QString> &catalogue()
    {
        if (!m_catalogue) {
            m_catalogue.emplace();
            for (const QJsonObject &book : books())
                if (isListed(book))
                    m_catalogue->insert(book.value(QStringLiteral("wordbookId")).toString());
        }
        return *m_catalogue;
    }

    StandInBackend &m_backend;
    StandInStore &m_store;
    StandInAccounts m_accounts;
    std::optional<QList<QJsonObject>> m_books;
    std::optional<QSet<QString>> m_catalogue;
};

void addWordbookStoreRoutes(StandInBackend &backend, StandInStore &store)
{
    auto endpoints = std::make_shared<WordbookStoreEndpoints>(backend, store);
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/add"),
                     [endpoints](const RecordedRequest &request) { return StandInReply::object(endpoints->add(request)); });
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/allWordbooks"),
                     [endpoints](const RecordedRequest &request) { return StandInReply::object(endpoints->allWordbooks(request)); });
}

const EndpointRegistry wordbookStoreEndpoints{"vocabulary", &addWordbookStoreRoutes};

} // namespace

void putStoreCatalogue(VocabularyState &state)
{
    QHash<QString, QJsonObject> wordsById;
    const QJsonObject words = BackendData::json(QStringLiteral("vocabulary/words.json")).toObject();
    for (auto it = words.begin(); it != words.end(); ++it)
        for (const QJsonValue &word : it.value().toArray())
            wordsById.insert(word.toObject().value(QStringLiteral("wordId")).toString(), word.toObject());
    for (const CatalogueEntry &entry : storeCatalogue()) {
        QJsonArray bookWords;
        for (const QJsonValue &id : entry.wordIds)
            bookWords.append(wordsById.value(id.toString()));
        // Owned by no user: a private one stays unreadable to every user.
        state.putBook(entry.book, bookWords, kEditors);
    }
}

} // namespace zt
