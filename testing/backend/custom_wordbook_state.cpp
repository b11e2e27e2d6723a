/*
 * Keeps users' word books as JSON documents in the store and answers the operations on them. A
 * changing operation loads the book through ownBook or builds a new one, checks the request, edits
 * the copy in memory and passes it to save, which stores it and mirrors it into the vocabulary
 * state. Until save runs, nothing has changed, so a refusal can return at any earlier point.
 * Search works apart from the books, on the word table filled by the constructor. Replies are
 * built with envelope, where code 2000 means success.
 */
#include "custom_wordbook_state.h"

#include "vocabulary_state.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace zt {

namespace {

// A missing key or a value that is not a string reads as an empty string, so callers test for
// empty rather than for absence.
QString textOf(const QJsonObject &object, const char *key) { return object.value(QLatin1String(key)).toString(); }

// Unlike textOf, this keeps "no text" apart from empty text: a missing or non-string value becomes
// JSON null.
QJsonValue textOrNull(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value : QJsonValue(QJsonValue::Null);
}

QString randomHexId()
{
    QString id;
    for (int i = 0; i < 24; ++i)
        id.append(QLatin1Char("0123456789abcdef"[QRandomGenerator::global()->bounded(16)]));
    return id;
}

// One character from U+4E00 to U+9FFF, the basic block of CJK ideographs, is enough, so a keyword
// mixing Cyrillic and Chinese counts as Chinese.
bool hasChinese(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

QJsonObject refusal(int code, const QString &message) { return CustomWordbookState::envelope(code, message); }

// The prefix must stay the same as the one passed to list and listAll, or stored books would no
// longer be found there.
QString bookKey(const QString &id) { return QStringLiteral("book/") + id; }

} // namespace

CustomWordbookState::CustomWordbookState(StandInStore &store, const QJsonObject &words)
    : newId(randomHexId), m_documents(store, QStringLiteral("custom_wordbook"))
{
    for (auto book = words.begin(); book != words.end(); ++book)
        for (const QJsonValue &value : book.value().toArray()) {
            const QJsonObject word = value.toObject();
            const QString id = textOf(word, "wordId");
            // The first object with a given id wins. Words without an id are dropped, since a book
            // could not refer to them.
            if (id.isEmpty() || m_words.contains(id))
                continue;
            m_words.insert(id, word);
            // QHash has no dependable order, so this list records the order of reading and gives
            // search a stable result order.
            m_wordOrder.append(id);
        }
}

// The success flag is derived from the code alone, so the two cannot disagree. Refusals leave out
// the data argument and so carry null.
QJsonObject CustomWordbookState::envelope(int code, const QString &message, const QJsonValue &data)
{
    return {{QStringLiteral("success"), code == 2000},
            {QStringLiteral("code"), code},
            {QStringLiteral("message"), message},
            {QStringLiteral("data"), data}};
}

// UTC in ISO 8601 form with whole seconds, so two changes within one second get the same time.
QString CustomWordbookState::now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

// All or nothing: one entry that is not a string, or is empty, rejects the whole list. An empty
// array is valid here and gives an empty list, so callers that need at least one id must test for
// that themselves.
std::optional<QStringList> CustomWordbookState::idList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList ids;
    for (const QJsonValue &id : value.toArray()) {
        if (!id.isString() || id.toString().isEmpty())
            return std::nullopt;
        ids.append(id.toString());
    }
    return ids;
}

// The stored form, not the one sent to clients. fromJson reads these same keys, so a field added
// here must be added there too, or it is lost the next time the book is loaded and saved.
QJsonObject CustomWordbookState::Book::toJson() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("ownerId"), ownerId},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("difficulty"), difficulty},
            {QStringLiteral("category"), category},
            {QStringLiteral("isPublic"), isPublic},
            {QStringLiteral("reviewStatus"), reviewStatus},
            {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("updatedAt"), updatedAt},
            {QStringLiteral("wordIds"), QJsonArray::fromStringList(wordIds)},
            {QStringLiteral("inPlan"), inPlan}};
}

CustomWordbookState::Book CustomWordbookState::Book::fromJson(const QJsonObject &json)
{
    Book book;
    book.id = textOf(json, "id");
    book.ownerId = json.value(QStringLiteral("ownerId")).toInteger();
    book.title = textOf(json, "title");
    // Kept as a JSON value rather than a string so that a null description survives being stored
    // and loaded.
    book.description = json.value(QStringLiteral("description"));
    book.difficulty = textOf(json, "difficulty");
    book.category = textOf(json, "category");
    book.isPublic = json.value(QStringLiteral("isPublic")).toInt();
    book.reviewStatus = textOf(json, "reviewStatus");
    book.createdAt = textOf(json, "createdAt");
    book.updatedAt = textOf(json, "updatedAt");
    for (const QJsonValue &id : json.value(QStringLiteral("wordIds")).toArray())
        book.wordIds.append(id.toString());
    book.inPlan = json.value(QStringLiteral("inPlan")).toBool();
    return book;
}

// Each changing operation ends its edits here, which keeps the store and the mirrored copy in
// step. Changing a Book without this call affects only the local copy.
void CustomWordbookState::save(const Book &book)
{
    m_documents.put(book.ownerId, bookKey(book.id), book.toJson());
    mirror(book);
}

// The form clients see. It differs from the stored one: the owner id is sent as a string, the word
// list is reduced to its count, and inPlan is left out.
QJsonObject CustomWordbookState::bookJson(const Book &book) const
{
    return {{QStringLiteral("wordbookId"), book.id},
            {QStringLiteral("title"), book.title},
            {QStringLiteral("description"), book.description},
            {QStringLiteral("difficulty"), book.difficulty},
            {QStringLiteral("category"), book.category},
            {QStringLiteral("isPublic"), book.isPublic},
            {QStringLiteral("coverImageUrl"), QJsonValue::Null},
            {QStringLiteral("userId"), QString::number(book.ownerId)},
            {QStringLiteral("reviewStatus"), book.reviewStatus},
            {QStringLiteral("authorName"), QStringLiteral("我")},
            {QStringLiteral("createdAt"), book.createdAt},
            {QStringLiteral("updatedAt"), book.updatedAt},
            {QStringLiteral("wordCount"), int(book.wordIds.size())}};
}

void CustomWordbookState::mirror(const Book &book)
{
    // Asked for anew each time, because the callback may be unset or may return null; the book is
    // then stored without being mirrored.
    VocabularyState *state = vocabulary ? vocabulary() : nullptr;
    if (!state)
        return;
    QJsonArray words;
    // The book holds only ids, so the full word objects are looked up here, in the book's order.
    // The whole list is passed on with every save, not just the change.
    for (const QString &id : book.wordIds)
        words.append(m_words.value(id));
    state->putBook(bookJson(book), words, book.ownerId);
}

// Common first step of the operations on an existing book. On failure it fills the answer and
// returns nullopt, and the caller returns that answer as it is; on success the answer is left
// untouched.
std::optional<CustomWordbookState::Book> CustomWordbookState::ownBook(qint64 userId, const QJsonObject &body,
                                                                      QJsonObject *answer) const
{
    const QJsonValue id = body.value(QStringLiteral("wordbookId"));
    if (!id.isString() || id.toString().isEmpty()) {
        *answer = refusal(2006, QStringLiteral("参数错误：缺少词书ID"));
        return std::nullopt;
    }
    // The lookup covers the books of all users, which is what lets a missing book (4004) be told
    // apart from one with another owner (4003).
    const std::optional<StandInDocument> found = m_documents.findAny(bookKey(id.toString()));
    if (!found) {
        *answer = refusal(4004, QStringLiteral("词书不存在"));
        return std::nullopt;
    }
    if (found->userId != userId) {
        *answer = refusal(4003, QStringLiteral("无权操作此词书"));
        return std::nullopt;
    }
    // The result is a copy, so edits to it reach the store only through save.
    return Book::fromJson(found->json);
}

QJsonObject CustomWordbookState::myCustomWordbooks(qint64 userId) const
{
    // Books are read from the store on each call. A user without books gets a success reply with
    // an empty list.
    QJsonArray list;
    for (const StandInDocument &document : m_documents.list(userId, QStringLiteral("book/")))
        list.append(bookJson(Book::fromJson(document.json)));
    return envelope(2000, QStringLiteral("获取成功"), list);
}

QJsonObject CustomWordbookState::create(qint64 userId, const QJsonObject &body)
{
    const QJsonValue title = body.value(QStringLiteral("title"));
    if (!title.isString() || title.toString().trimmed().isEmpty())
        return refusal(2006, QStringLiteral("词书标题不能为空"));
    const QJsonValue description = body.value(QStringLiteral("description"));
    // The description may be absent, null or a string; the first two are both stored as null
    // further down.
    if (!(description.isUndefined() || description.isNull() || description.isString()))
        return refusal(2006, QStringLiteral("参数错误"));
    Book book;
    // Ids are drawn until one is free among the books of all users, since ownBook searches across
    // users. A replacement for newId must therefore sooner or later return an unused id, or this
    // loop does not end.
    do
        book.id = newId();
    while (m_documents.findAny(bookKey(book.id)));
    book.ownerId = userId;
    book.title = title.toString().trimmed();
    book.description = description.isString() ? description : QJsonValue(QJsonValue::Null);
    const QString difficulty = textOf(body, "difficulty");
    // A difficulty that is absent, empty or not a string falls back to the default instead of
    // being refused.
    book.difficulty = difficulty.isEmpty() ? QStringLiteral("初级") : difficulty;
    book.category = QStringLiteral("用户分享");
    book.reviewStatus = QStringLiteral("pending");
    book.createdAt = book.updatedAt = now();
    // A new book has no words, so it cannot start public.
    const bool askedPublic = body.value(QStringLiteral("isPublic")).toInt() == 1;
    // A request for a public book still succeeds; it changes only the message. With isPublic 1 in
    // the body, the reply is code 2000 and the book in it has isPublic 0.
    book.isPublic = 0;
    save(book);
    return envelope(2000,
                    askedPublic ? QStringLiteral("创建成功，单词不足30个，词书暂为私有") : QStringLiteral("创建成功"),
                    bookJson(book));
}

// Changes only the fields present in the body. All checks come before the first assignment, so a
// request with one bad field changes none of the others.
QJsonObject CustomWordbookState::update(qint64 userId, const QJsonObject &body)
{
    QJsonObject answer;
    std::optional<Book> book = ownBook(userId, body, &answer);
    if (!book)
        return answer;
    for (const char *key : {"title", "description", "difficulty", "category"}) {
        const QJsonValue value = body.value(QLatin1String(key));
        // An absent field is fine and leaves the book as it is, but an explicit null is refused
        // for these four.
        if (!(value.isUndefined() || value.isString()))
            return refusal(2006, QStringLiteral("参数错误"));
    }
    const QJsonValue isPublic = body.value(QStringLiteral("isPublic"));
    if (!(isPublic.isUndefined() || isPublic.isDouble()))
        return refusal(2006, QStringLiteral("参数错误"));
    if (body.contains(QStringLiteral("title")) && textOf(body, "title").trimmed().isEmpty())
        return refusal(2006, QStringLiteral("词书标题不能为空"));
    // Checked only on the step from private to public. A private book with 29 words is refused and
    // one with 30 passes; setting a book public that already is skips the count.
    if (isPublic.toInt() == 1 && book->isPublic != 1 && book->wordIds.size() < publicMinimumWords)
        return refusal(4001, QStringLiteral("词书需要至少30个单词才能设为公开，当前只有%1个单词").arg(book->wordIds.size()));
    if (body.contains(QStringLiteral("title")))
        book->title = textOf(body, "title").trimmed();
    if (body.contains(QStringLiteral("description")))
        book->description = body.value(QStringLiteral("description"));
    if (body.contains(QStringLiteral("difficulty")))
        book->difficulty = textOf(body, "difficulty");
    if (body.contains(QStringLiteral("category")))
        book->category = textOf(body, "category");
    // Stored as 0 or 1 only: any number other than 1 makes the book private.
    if (!isPublic.isUndefined())
        book->isPublic = isPublic.toInt() == 1 ? 1 : 0;
    book->updatedAt = now();
    save(*book);
    return envelope(2000, QStringLiteral("更新成功"), bookJson(*book));
}

QJsonObject CustomWordbookState::addWords(qint64 userId, const QJsonObject &body)
{
    QJsonObject answer;
    std::optional<Book> book = ownBook(userId, body, &answer);
    if (!book)
        return answer;
    const std::optional<QStringList> ids = idList(body.value(QStringLiteral("wordIds")));
    if (!ids || ids->isEmpty())
        return refusal(2006, QStringLiteral("参数错误：单词列表为空"));
    // The ids are all checked before the first is added, so a single unknown id refuses the
    // request and leaves the book unchanged.
    for (const QString &id : *ids)
        if (!m_words.contains(id))
            return refusal(4004, QStringLiteral("单词不存在: ") + id);
    int added = 0;
    // The test runs against the growing list, so an id repeated in the request is added once. For
    // a book holding a, the request a, b, b gives added 1 and wordCount 2.
    for (const QString &id : *ids)
        if (!book->wordIds.contains(id)) {
            book->wordIds.append(id);
            ++added;
        }
    book->updatedAt = now();
    save(*book);
    return envelope(2000, QStringLiteral("成功添加%1个单词").arg(added),
                    QJsonObject{{QStringLiteral("added"), added}, {QStringLiteral("wordCount"), int(book->wordIds.size())}});
}

QJsonObject CustomWordbookState::removeWords(qint64 userId, const QJsonObject &body)
{
    QJsonObject answer;
    std::optional<Book> book = ownBook(userId, body, &answer);
    if (!book)
        return answer;
    const std::optional<QStringList> ids = idList(body.value(QStringLiteral("wordIds")));
    if (!ids || ids->isEmpty())
        return refusal(2006, QStringLiteral("参数错误：单词列表为空"));
    int removed = 0;
    // Counts distinct ids that were in the book. From a book holding a and b, the request a, a, c
    // gives removed 1 and wordCount 1: the second a finds nothing, and c was never there. Removing
    // nothing at all is still a success.
    for (const QString &id : *ids)
        removed += book->wordIds.removeAll(id) > 0 ? 1 : 0;
    book->updatedAt = now();
    save(*book);
    return envelope(2000, QStringLiteral("成功删除%1个单词").arg(removed),
                    QJsonObject{{QStringLiteral("removed"), removed}, {QStringLiteral("wordCount"), int(book->wordIds.size())}});
}

QJsonObject CustomWordbookState::addToLearn(qint64 userId, const QJsonObject &body)
{
    QJsonObject answer;
    std::optional<Book> book = ownBook(userId, body, &answer);
    if (!book)
        return answer;
    // With 19 words the book is refused, with 20 it is accepted.
    if (book->wordIds.size() < planMinimumWords)
        return refusal(4001,
                       QStringLiteral("词书需要至少20个单词才能添加到学习计划，当前只有%1个单词").arg(book->wordIds.size()));
    // Saved before the plan is touched, because save mirrors the book: the vocabulary state has
    // been given the book before addUserBook names it by id.
    book->inPlan = true;
    save(*book);
    VocabularyState *state = vocabulary ? vocabulary() : nullptr;
    if (state)
        state->addUserBook(userId, book->id);
    return envelope(2000, QStringLiteral("已添加到学习计划"));
}

// Renames the word data's fields for the reply: description becomes explanation, examples becomes
// exampleSentence and partOfSpeech becomes category. The first three fields fall back to an empty
// string, the others to null.
QJsonObject CustomWordbookState::searchWord(const QJsonObject &word) const
{
    return {{QStringLiteral("wordId"), textOf(word, "wordId")},
            {QStringLiteral("word"), textOf(word, "word")},
            {QStringLiteral("translation"), textOf(word, "translation")},
            {QStringLiteral("pronunciation"), textOrNull(word, "pronunciation")},
            {QStringLiteral("explanation"), textOrNull(word, "description")},
            {QStringLiteral("exampleSentence"), textOrNull(word, "examples")},
            {QStringLiteral("exampleTranslation"), textOrNull(word, "exampleTranslation")},
            {QStringLiteral("category"), textOrNull(word, "partOfSpeech")},
            {QStringLiteral("difficulty"), textOrNull(word, "difficulty")}};
}

// Needs no user, as it reads only the shared word table. A Chinese keyword is looked for in the
// translations, any other in the headwords without regard to case.
QJsonObject CustomWordbookState::search(const QJsonObject &body) const
{
    const QJsonValue keywordValue = body.value(QStringLiteral("keyword"));
    if (!keywordValue.isString())
        return refusal(2006, QStringLiteral("参数错误：缺少关键词"));
    const QString keyword = keywordValue.toString().trimmed();
    if (keyword.isEmpty())
        return refusal(2006, QStringLiteral("关键词不能为空"));
    const bool chinese = hasChinese(keyword);
    // Three groups rank the hits, and the tests below run from strictest to loosest so that a word
    // lands in one group only. For the keyword "дом", "дом" is exact, "домой" is a prefix hit and
    // "ведомость" contains it.
    QJsonArray exact;
    QJsonArray prefix;
    QJsonArray inside;
    for (const QString &id : m_wordOrder) {
        const QJsonObject word = m_words.value(id);
        const QString headword = textOf(word, "word");
        if (chinese) {
            // Translation hits are not ranked; they all go into the last group and keep the order
            // of the word table.
            if (textOf(word, "translation").contains(keyword))
                inside.append(searchWord(word));
        } else if (headword.compare(keyword, Qt::CaseInsensitive) == 0) {
            exact.append(searchWord(word));
        } else if (headword.startsWith(keyword, Qt::CaseInsensitive)) {
            prefix.append(searchWord(word));
        } else if (headword.contains(keyword, Qt::CaseInsensitive)) {
            inside.append(searchWord(word));
        }
    }
    QJsonArray results;
    // The limit is applied after the whole table has been scanned, so an exact hit near its end
    // still comes first. With no exact, 15 prefix and 10 inside hits, the reply holds the 15 and
    // the first 5 of the 10.
    for (const QJsonArray &group : {exact, prefix, inside})
        for (const QJsonValue &word : group)
            if (results.size() < searchLimit)
                results.append(word);
    return envelope(2000, QStringLiteral("搜索成功"), results);
}

} // namespace zt
