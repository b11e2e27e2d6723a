#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"
#include "dictionary_lexicon.h"
#include "vocabulary_state.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>

namespace zt {

namespace {

const QString kFeature = QStringLiteral("favorites");

StandInReply envelope(const QString &name, const QJsonValue &data = QJsonValue::Undefined)
{
    return BackendData::reply(kFeature, name, data);
}

struct Category
{
    qint64 id = 0;
    QString name;
    QString description;
    bool isDefault = false;
    QString createdAt;

    // The stored document, in the shape of the fixture's categories.
    QJsonObject toJson() const
    {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("categoryName"), name},
                {QStringLiteral("description"), description},
                {QStringLiteral("isDefault"), isDefault},
                {QStringLiteral("createdAt"), createdAt}};
    }
    static Category fromJson(const QJsonObject &c)
    {
        return {c.value(QStringLiteral("id")).toInteger(), c.value(QStringLiteral("categoryName")).toString(),
                c.value(QStringLiteral("description")).toString(), c.value(QStringLiteral("isDefault")).toBool(),
                c.value(QStringLiteral("createdAt")).toString()};
    }
};

struct Favorite
{
    qint64 id = 0;
    qint64 categoryId = 0;
    QString wordType;
    QString wordId;
    QString wordText;
    QString translation;
    QString partOfSpeech;
    std::optional<QString> notes;
    QString createdAt;
    QString pronunciation;

    // The stored document, in the shape of the fixture's favourites.
    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("id"), id},
                         {QStringLiteral("categoryId"), categoryId},
                         {QStringLiteral("wordType"), wordType},
                         {QStringLiteral("wordId"), wordId},
                         {QStringLiteral("wordText"), wordText},
                         {QStringLiteral("translation"), translation},
                         {QStringLiteral("partOfSpeech"), partOfSpeech},
                         {QStringLiteral("createdAt"), createdAt}};
        if (notes)
            json.insert(QStringLiteral("notes"), *notes);
        if (!pronunciation.isEmpty())
            json.insert(QStringLiteral("pronunciation"), pronunciation);
        return json;
    }
    static Favorite fromJson(const QJsonObject &f)
    {
        Favorite favorite{f.value(QStringLiteral("id")).toInteger(),
                          f.value(QStringLiteral("categoryId")).toInteger(),
                          f.value(QStringLiteral("wordType")).toString(),
                          f.value(QStringLiteral("wordId")).toString(),
                          f.value(QStringLiteral("wordText")).toString(),
                          f.value(QStringLiteral("translation")).toString(),
                          f.value(QStringLiteral("partOfSpeech")).toString(),
                          std::nullopt,
                          f.value(QStringLiteral("createdAt")).toString()};
        if (f.contains(QStringLiteral("notes")))
            favorite.notes = f.value(QStringLiteral("notes")).toString();
        favorite.pronunciation = f.value(QStringLiteral("pronunciation")).toString();
        return favorite;
    }
};

// One user's favourites as read from the store for one request.
struct UserFavorites
{
    QList<Category> categories;
    QList<Favorite> favorites;
};

QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

QString categoryKey(qint64 id) { return QStringLiteral("category/") + QString::number(id); }
QString favoriteKey(qint64 id) { return QStringLiteral("favorite/") + QString::number(id); }

// The favourites of every user in the store ("category/<id>", "favorite/<id>"); the fixture
// account starts with the fixture's favourites, any other user with an empty default category.
class FavoriteState
{
public:
    static constexpr qint64 firstId = 50000;

    explicit FavoriteState(StandInStore &store)
        : m_accounts(store), m_documents(store, QStringLiteral("favorites"), [this](qint64 userId) { return seed(userId); })
    {
        const QJsonObject fixture = BackendData::json(QStringLiteral("favorites/favorites.json")).toObject();
        m_fixture = fixture;
        m_fixtureUser = fixture.value(QStringLiteral("userId")).toInteger();
        for (const QJsonValue &value : fixture.value(QStringLiteral("lexicon")).toArray())
            m_lexicon.insert(value.toObject().value(QStringLiteral("wordId")).toString(), value.toObject());
    }

    // The signed-in user's favourites; none for a request without a valid session.
    std::optional<UserFavorites> forRequest(const RecordedRequest &request, qint64 *userId) const
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return std::nullopt;
        *userId = account->userId;
        UserFavorites user;
        for (const StandInDocument &document : m_documents.list(account->userId, QStringLiteral("category/")))
            user.categories.append(Category::fromJson(document.json));
        for (const StandInDocument &document : m_documents.list(account->userId, QStringLiteral("favorite/")))
            user.favorites.append(Favorite::fromJson(document.json));
        return user;
    }

    void put(qint64 userId, const Category &category) { m_documents.put(userId, categoryKey(category.id), category.toJson()); }
    void put(qint64 userId, const Favorite &favorite) { m_documents.put(userId, favoriteKey(favorite.id), favorite.toJson()); }
    bool removeCategory(qint64 userId, qint64 id) { return m_documents.remove(userId, categoryKey(id)); }
    bool removeFavorite(qint64 userId, qint64 id) { return m_documents.remove(userId, favoriteKey(id)); }

    qint64 nextId() { return m_documents.nextId(QStringLiteral("id"), firstId); }

    // Where the words this backend serves are looked up: the word books' words (every book it
    // serves) and the dictionary's headwords.
    std::function<VocabularyState *()> vocabulary;
    std::function<std::shared_ptr<const DictionaryLexicon>()> dictionary = &DictionaryLexicon::shared;

    // What the stand-in knows of a word (text, translation, part of speech, pronunciation) from
    // the data it serves: a dictionary word ("dictionary_cache") by the dictionary's id, a word
    // of a word book ("russian_word", the shared star and the daily list) by the word's id, the
    // other source when the first has none, and the fixture's own lexicon last. Empty when none
    // knows the id.
    QJsonObject wordEntry(const QString &wordType, const QString &wordId) const
    {
        const bool dictionaryFirst = wordType == QStringLiteral("dictionary_cache");
        for (int pass = 0; pass < 2; ++pass) {
            const QJsonObject found = (pass == 0) == dictionaryFirst ? dictionaryEntry(wordId) : bookWordEntry(wordId);
            if (!found.isEmpty())
                return found;
        }
        return m_lexicon.value(wordId);
    }

private:
    QJsonObject dictionaryEntry(const QString &wordId) const
    {
        bool numeric = false;
        const qint64 id = wordId.toLongLong(&numeric);
        const std::shared_ptr<const DictionaryLexicon> lexicon = numeric && dictionary ? dictionary() : nullptr;
        if (!lexicon)
            return {};
        for (const LexiconEntry &entry : lexicon->entries()) {
            if (entry.id == id)
                return {{QStringLiteral("wordText"), entry.lemma},
                        {QStringLiteral("translation"), entry.text(QStringLiteral("translation"))},
                        {QStringLiteral("partOfSpeech"), entry.text(QStringLiteral("partOfSpeech"))},
                        {QStringLiteral("pronunciation"), entry.text(QStringLiteral("transcription"))}};
        }
        return {};
    }
    QJsonObject bookWordEntry(const QString &wordId) const
    {
        VocabularyState *state = vocabulary ? vocabulary() : nullptr;
        const std::optional<QJsonObject> word = state ? state->wordById(wordId) : std::nullopt;
        if (!word)
            return {};
        return {{QStringLiteral("wordText"), word->value(QStringLiteral("word")).toString()},
                {QStringLiteral("translation"), word->value(QStringLiteral("translation")).toString()},
                {QStringLiteral("partOfSpeech"), word->value(QStringLiteral("partOfSpeech")).toString()},
                {QStringLiteral("pronunciation"), word->value(QStringLiteral("pronunciation")).toString()}};
    }

    QList<StandInDocument> seed(qint64 userId)
    {
        QList<StandInDocument> documents;
        if (userId != m_fixtureUser) {
            const Category fresh{nextId(), QStringLiteral("默认收藏"), QStringLiteral("收藏单词时默认放入此分类"), true, nowText()};
            return {{userId, categoryKey(fresh.id), fresh.toJson()}};
        }
        for (const QJsonValue &value : m_fixture.value(QStringLiteral("categories")).toArray()) {
            const Category category = Category::fromJson(value.toObject());
            documents.append({userId, categoryKey(category.id), category.toJson()});
        }
        for (const QJsonValue &value : m_fixture.value(QStringLiteral("favorites")).toArray()) {
            const Favorite favorite = Favorite::fromJson(value.toObject());
            documents.append({userId, favoriteKey(favorite.id), favorite.toJson()});
        }
        return documents;
    }

    StandInAccounts m_accounts;
    qint64 m_fixtureUser = 0;
    QJsonObject m_fixture;
    QHash<QString, QJsonObject> m_lexicon;
    StandInDocuments m_documents;
};

const Category *categoryOf(const UserFavorites &user, qint64 id)
{
    for (const Category &category : user.categories) {
        if (category.id == id)
            return &category;
    }
    return nullptr;
}

QJsonObject favoriteRecord(const UserFavorites &user, const Favorite &favorite, qint64 userId)
{
    const Category *category = categoryOf(user, favorite.categoryId);
    QJsonObject record{{QStringLiteral("id"), favorite.id},
                       {QStringLiteral("userId"), QString::number(userId)},
                       {QStringLiteral("categoryId"), favorite.categoryId},
                       {QStringLiteral("categoryName"), category ? category->name : QString()},
                       {QStringLiteral("wordType"), favorite.wordType},
                       {QStringLiteral("wordId"), favorite.wordId},
                       {QStringLiteral("wordText"), favorite.wordText},
                       {QStringLiteral("translation"), favorite.translation},
                       {QStringLiteral("partOfSpeech"), favorite.partOfSpeech},
                       {QStringLiteral("pronunciation"), favorite.pronunciation},
                       {QStringLiteral("createdAt"), favorite.createdAt},
                       {QStringLiteral("updatedAt"), favorite.createdAt}};
    if (favorite.notes)
        record.insert(QStringLiteral("notes"), *favorite.notes);
    return record;
}

QJsonObject categoryRecord(const UserFavorites &user, const Category &category, qint64 userId)
{
    const auto count = std::count_if(user.favorites.cbegin(), user.favorites.cend(),
                                     [&](const Favorite &f) { return f.categoryId == category.id; });
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("userId"), QString::number(userId)},
            {QStringLiteral("categoryName"), category.name},
            {QStringLiteral("description"), category.description},
            {QStringLiteral("isDefault"), category.isDefault},
            {QStringLiteral("wordCount"), qint64(count)},
            {QStringLiteral("createdAt"), category.createdAt},
            {QStringLiteral("updatedAt"), category.createdAt}};
}

// An integer of a request body; none when absent or not a whole number.
std::optional<qint64> integerOf(const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

void addFavoriteRoutes(StandInBackend &backend, StandInStore &store)
{
    auto state = std::make_shared<FavoriteState>(store);
    QPointer<StandInBackend> owner = &backend;
    StandInStore *words = &store;
    state->vocabulary = [owner, words]() -> VocabularyState * { return owner ? &vocabularyStateOf(*owner, *words) : nullptr; };
    const QString post = QStringLiteral("POST");

    // Whether a word is a favourite of the user.
    backend.addRoute(post, QStringLiteral("/api/favorites/words/check"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const QString wordType = body.value(QStringLiteral("wordType")).toString();
        const QString wordId = body.value(QStringLiteral("wordId")).toString();
        const auto found = std::find_if(user->favorites.cbegin(), user->favorites.cend(), [&](const Favorite &f) {
            return f.wordType == wordType && f.wordId == wordId;
        });
        QJsonObject data{{QStringLiteral("favorited"), found != user->favorites.cend()}};
        if (found != user->favorites.cend())
            data.insert(QStringLiteral("favoriteId"), found->id);
        return envelope(QStringLiteral("ok"), data);
    });

    // One page of the user's favourites, newest last, filtered by category, word type and a
    // keyword in the word or its translation.
    backend.addRoute(post, QStringLiteral("/api/favorites/words/list"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const auto current = integerOf(body, "current");
        const auto size = integerOf(body, "size");
        if (!current || !size || *current < 1 || *size < 1 || *size > 500)
            return envelope(QStringLiteral("badRequest"));
        const auto categoryId = integerOf(body, "categoryId");
        const QString wordType = body.value(QStringLiteral("wordType")).toString();
        const QString keyword = body.value(QStringLiteral("keyword")).toString().trimmed();
        QJsonArray matching;
        for (const Favorite &favorite : user->favorites) {
            if (categoryId && favorite.categoryId != *categoryId)
                continue;
            if (!wordType.isEmpty() && favorite.wordType != wordType)
                continue;
            if (!keyword.isEmpty() && !favorite.wordText.contains(keyword, Qt::CaseInsensitive)
                && !favorite.translation.contains(keyword))
                continue;
            matching.append(favoriteRecord(*user, favorite, userId));
        }
        const qint64 total = matching.size();
        const qint64 pages = (total + *size - 1) / *size;
        QJsonArray records;
        for (qint64 i = (*current - 1) * *size; i < std::min(total, *current * *size); ++i)
            records.append(matching.at(i));
        return envelope(QStringLiteral("ok"), QJsonObject{{QStringLiteral("current"), *current},
                                                          {QStringLiteral("size"), *size},
                                                          {QStringLiteral("total"), total},
                                                          {QStringLiteral("pages"), pages},
                                                          {QStringLiteral("records"), records}});
    });

    // Files a word in one of the user's categories; a word is a favourite at most once.
    backend.addRoute(post, QStringLiteral("/api/favorites/words/favorite"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const auto categoryId = integerOf(body, "categoryId");
        const QString wordType = body.value(QStringLiteral("wordType")).toString();
        const QString wordId = body.value(QStringLiteral("wordId")).toString();
        if (!categoryId || wordType.isEmpty() || wordId.isEmpty())
            return envelope(QStringLiteral("badRequest"));
        if (!categoryOf(*user, *categoryId))
            return envelope(QStringLiteral("noCategory"));
        const bool known = std::any_of(user->favorites.cbegin(), user->favorites.cend(),
                                       [&](const Favorite &f) { return f.wordType == wordType && f.wordId == wordId; });
        if (known)
            return envelope(QStringLiteral("alreadyFavorited"));
        // The request names the word by its type and id only: a word no data of this backend
        // holds keeps its id as its text.
        const QJsonObject entry = state->wordEntry(wordType, wordId);
        Favorite favorite{state->nextId(),
                          *categoryId,
                          wordType,
                          wordId,
                          entry.value(QStringLiteral("wordText")).toString(wordId),
                          entry.value(QStringLiteral("translation")).toString(),
                          entry.value(QStringLiteral("partOfSpeech")).toString(),
                          std::nullopt,
                          nowText(),
                          entry.value(QStringLiteral("pronunciation")).toString()};
        if (body.value(QStringLiteral("notes")).isString())
            favorite.notes = body.value(QStringLiteral("notes")).toString();
        state->put(userId, favorite);
        return envelope(QStringLiteral("ok"));
    });

    // Removes one favourite record of the user.
    backend.addRoute(post, QStringLiteral("/api/favorites/words/unfavorite"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const auto favoriteId = integerOf(request.jsonBody(), "favoriteId");
        if (!favoriteId)
            return envelope(QStringLiteral("badRequest"));
        return envelope(state->removeFavorite(userId, *favoriteId) ? QStringLiteral("ok") : QStringLiteral("noFavorite"));
    });

    // The user's categories with their word counts, the default one first.
    backend.addRoute(post, QStringLiteral("/api/favorites/categories/list"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        QJsonArray list;
        for (const Category &category : user->categories)
            list.append(categoryRecord(*user, category, userId));
        return envelope(QStringLiteral("ok"), list);
    });

    // A new category; the name is required and unique per user.
    backend.addRoute(post, QStringLiteral("/api/favorites/categories/create"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const QString name = body.value(QStringLiteral("categoryName")).toString().trimmed();
        if (name.isEmpty())
            return envelope(QStringLiteral("nameRequired"));
        if (std::any_of(user->categories.cbegin(), user->categories.cend(), [&](const Category &c) { return c.name == name; }))
            return envelope(QStringLiteral("nameTaken"));
        Category category{state->nextId(), name, body.value(QStringLiteral("description")).toString().trimmed(), false, nowText()};
        state->put(userId, category);
        return envelope(QStringLiteral("ok"), categoryRecord(*user, category, userId));
    });

    // Deletes a category with every favourite in it; the default category stays.
    backend.addRoute(post, QStringLiteral("/api/favorites/categories/delete"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<UserFavorites> user = state->forRequest(request, &userId);
        if (!user)
            return envelope(QStringLiteral("sessionOver"));
        const auto categoryId = integerOf(request.jsonBody(), "categoryId");
        if (!categoryId)
            return envelope(QStringLiteral("badRequest"));
        const Category *category = categoryOf(*user, *categoryId);
        if (!category)
            return envelope(QStringLiteral("noCategory"));
        if (category->isDefault)
            return envelope(QStringLiteral("defaultCategory"));
        for (const Favorite &favorite : user->favorites)
            if (favorite.categoryId == *categoryId)
                state->removeFavorite(userId, favorite.id);
        state->removeCategory(userId, *categoryId);
        return envelope(QStringLiteral("ok"));
    });
}

// One word note of a user.
struct WordNoteEntry
{
    qint64 noteId = 0;
    QString wordId;
    std::optional<QString> title;
    QString content;
    int isShared = 0;
    QString createdAt;
    QString updatedAt;

    // The stored document, in the shape of the fixture's notes.
    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("noteId"), noteId}, {QStringLiteral("wordId"), wordId}};
        if (title)
            json.insert(QStringLiteral("title"), *title);
        json.insert(QStringLiteral("content"), content);
        json.insert(QStringLiteral("isShared"), isShared);
        json.insert(QStringLiteral("createdAt"), createdAt);
        json.insert(QStringLiteral("updatedAt"), updatedAt);
        return json;
    }
    static WordNoteEntry fromJson(const QJsonObject &n)
    {
        WordNoteEntry note{n.value(QStringLiteral("noteId")).toInteger(),
                           n.value(QStringLiteral("wordId")).toString(),
                           std::nullopt,
                           n.value(QStringLiteral("content")).toString(),
                           int(n.value(QStringLiteral("isShared")).toInteger()),
                           n.value(QStringLiteral("createdAt")).toString(),
                           n.value(QStringLiteral("updatedAt")).toString()};
        if (n.contains(QStringLiteral("title")))
            note.title = n.value(QStringLiteral("title")).toString();
        return note;
    }
};

// Local time without a zone, as the backend writes note times.
QString noteTimeText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString noteKey(qint64 id) { return QStringLiteral("note/") + QString::number(id); }

// The word notes of every user in the store ("note/<id>"); the fixture account starts with the
// fixture's notes, any other user with none.
class WordNoteState
{
public:
    explicit WordNoteState(StandInStore &store)
        : m_accounts(store), m_documents(store, QStringLiteral("word_notes"), [this](qint64 userId) { return seed(userId); })
    {
        const QJsonObject fixture = BackendData::json(QStringLiteral("favorites/word_notes.json")).toObject();
        m_fixtureUser = fixture.value(QStringLiteral("userId")).toInteger();
        for (const QJsonValue &value : fixture.value(QStringLiteral("notes")).toArray()) {
            m_fixture.append(WordNoteEntry::fromJson(value.toObject()));
            m_firstId = std::max(m_firstId, m_fixture.last().noteId);
        }
    }

    // The signed-in user's notes, oldest first; none for a request without a valid session.
    std::optional<QList<WordNoteEntry>> forRequest(const RecordedRequest &request, qint64 *userId) const
    {
        const auto account = m_accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return std::nullopt;
        *userId = account->userId;
        QList<WordNoteEntry> notes;
        for (const StandInDocument &document : m_documents.list(account->userId, QStringLiteral("note/")))
            notes.append(WordNoteEntry::fromJson(document.json));
        return notes;
    }

    // The ids of every note there may be: the fixture's and those of every user in the store.
    QList<qint64> knownIds() const
    {
        QList<qint64> ids;
        for (const WordNoteEntry &note : m_fixture)
            ids.append(note.noteId);
        for (const StandInDocument &document : m_documents.listAll(QStringLiteral("note/")))
            ids.append(document.json.value(QStringLiteral("noteId")).toInteger());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    void put(qint64 userId, const WordNoteEntry &note) { m_documents.put(userId, noteKey(note.noteId), note.toJson()); }
    bool remove(qint64 userId, qint64 noteId) { return m_documents.remove(userId, noteKey(noteId)); }
    qint64 nextId() { return m_documents.nextId(QStringLiteral("noteId"), m_firstId); }

    QList<StandInDocument> seed(qint64 userId) const
    {
        QList<StandInDocument> documents;
        if (userId == m_fixtureUser)
            for (const WordNoteEntry &note : m_fixture)
                documents.append({userId, noteKey(note.noteId), note.toJson()});
        return documents;
    }

    StandInAccounts m_accounts;
    qint64 m_fixtureUser = 0;
    QList<WordNoteEntry> m_fixture;
    qint64 m_firstId = 9000;
    StandInDocuments m_documents;
};

QJsonObject noteRecord(const WordNoteEntry &note, qint64 userId)
{
    QJsonObject record{{QStringLiteral("noteId"), note.noteId},
                       {QStringLiteral("userId"), QString::number(userId)},
                       {QStringLiteral("wordId"), note.wordId}};
    if (note.title)
        record.insert(QStringLiteral("title"), *note.title);
    record.insert(QStringLiteral("content"), note.content);
    record.insert(QStringLiteral("isShared"), note.isShared);
    record.insert(QStringLiteral("createdAt"), note.createdAt);
    record.insert(QStringLiteral("updatedAt"), note.updatedAt);
    return record;
}

// The note fields of a create or update body: the content is required, the title kept only
// when it is a text that is not blank, "isShared" is 1 or taken as 0.
bool readNoteFields(const QJsonObject &body, WordNoteEntry *note)
{
    const QString content = body.value(QStringLiteral("content")).toString().trimmed();
    if (content.isEmpty())
        return false;
    note->content = content;
    const QString title = body.value(QStringLiteral("title")).toString().trimmed();
    note->title = title.isEmpty() ? std::nullopt : std::optional<QString>(title);
    note->isShared = integerOf(body, "isShared") == 1 ? 1 : 0;
    return true;
}

void addWordNoteRoutes(StandInBackend &backend, StandInStore &store)
{
    auto state = std::make_shared<WordNoteState>(store);
    const QString post = QStringLiteral("POST");
    const QString prefix = QStringLiteral("/api/word-notes/");

    // DELETE names the note in its path: each note id gets its route when the note comes to be.
    StandInBackend *server = &backend;
    auto addDeleteRoute = [state, server, prefix](qint64 noteId) {
        server->addRoute(QStringLiteral("DELETE"), prefix + QString::number(noteId), [state, noteId](const RecordedRequest &request) {
            qint64 userId = 0;
            if (!state->forRequest(request, &userId))
                return envelope(QStringLiteral("sessionOver"));
            return envelope(state->remove(userId, noteId) ? QStringLiteral("noteDeleted") : QStringLiteral("noNote"));
        });
    };
    for (const qint64 noteId : state->knownIds())
        addDeleteRoute(noteId);

    // Every note of the user, oldest first.
    backend.addRoute(post, prefix + QStringLiteral("my/list"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<QList<WordNoteEntry>> notes = state->forRequest(request, &userId);
        if (!notes)
            return envelope(QStringLiteral("sessionOver"));
        QJsonArray list;
        for (const WordNoteEntry &note : *notes)
            list.append(noteRecord(note, userId));
        return envelope(QStringLiteral("notesListed"), list);
    });

    // A new note on a word (the word id may be empty); the reply carries the note.
    backend.addRoute(post, prefix + QStringLiteral("create"), [state, addDeleteRoute](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<QList<WordNoteEntry>> notes = state->forRequest(request, &userId);
        if (!notes)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        if (!body.value(QStringLiteral("wordId")).isString())
            return envelope(QStringLiteral("badRequest"));
        WordNoteEntry note;
        if (!readNoteFields(body, &note))
            return envelope(QStringLiteral("noteContentRequired"));
        note.noteId = state->nextId();
        note.wordId = body.value(QStringLiteral("wordId")).toString();
        note.createdAt = noteTimeText();
        note.updatedAt = note.createdAt;
        state->put(userId, note);
        addDeleteRoute(note.noteId);
        return envelope(QStringLiteral("noteCreated"), noteRecord(note, userId));
    });

    // Changes one of the user's notes; a request without a title leaves the note without one.
    backend.addRoute(post, prefix + QStringLiteral("update"), [state](const RecordedRequest &request) {
        qint64 userId = 0;
        std::optional<QList<WordNoteEntry>> notes = state->forRequest(request, &userId);
        if (!notes)
            return envelope(QStringLiteral("sessionOver"));
        const QJsonObject body = request.jsonBody();
        const auto noteId = integerOf(body, "noteId");
        if (!noteId)
            return envelope(QStringLiteral("badRequest"));
        const auto found = std::find_if(notes->begin(), notes->end(), [&](const WordNoteEntry &n) { return n.noteId == *noteId; });
        if (found == notes->end())
            return envelope(QStringLiteral("noNote"));
        WordNoteEntry changed = *found;
        if (!readNoteFields(body, &changed))
            return envelope(QStringLiteral("noteContentRequired"));
        changed.updatedAt = noteTimeText();
        state->put(userId, changed);
        return envelope(QStringLiteral("noteUpdated"));
    });
}

const EndpointRegistry favoriteEndpoints{"favorites", &addFavoriteRoutes};
const EndpointRegistry wordNoteEndpoints{"favorites", &addWordNoteRoutes};

} // namespace

} // namespace zt
