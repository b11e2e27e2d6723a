#include "vocabulary_state.h"

#include "stand_in_store.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <QRandomGenerator>

#include <algorithm>

namespace zt {

namespace {

const QStringList kModes{QStringLiteral("traditional"), QStringLiteral("flashcard"), QStringLiteral("combined"),
                         QStringLiteral("progressive")};

QJsonObject ok(const QJsonValue &data = QJsonValue::Null) { return VocabularyState::envelope(2000, QStringLiteral("操作成功"), data); }
QJsonObject badRequest() { return VocabularyState::envelope(2006, QStringLiteral("参数错误")); }
QJsonObject noBook() { return VocabularyState::envelope(4004, QStringLiteral("词书不存在")); }

QString textOf(const QJsonObject &object, const char *key) { return object.value(QLatin1String(key)).toString(); }

// The senses of a gloss: "给；让（某人）" means 给 and 让.
QSet<QString> sensesOf(QString gloss)
{
    static const QRegularExpression brackets(QStringLiteral("（[^（）]*）|\\([^()]*\\)"));
    static const QRegularExpression separator(QStringLiteral("[；;]"));
    gloss.remove(brackets);
    QSet<QString> senses;
    for (const QString &part : gloss.split(separator, Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            senses.insert(part.trimmed());
    return senses;
}

// A whole number of a request body; false when absent or not a whole number.
bool wholeNumber(const QJsonValue &value, qint64 *out)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return false;
    *out = value.toInteger();
    return true;
}

bool allOfType(const QJsonValue &value, bool (QJsonValue::*test)() const)
{
    if (!value.isArray())
        return false;
    const QJsonArray list = value.toArray();
    return std::all_of(list.begin(), list.end(), [&](const QJsonValue &element) { return (element.*test)(); });
}

QString recordKey(const QString &mode, const QString &bookId) { return QStringLiteral("record/") + mode + u'/' + bookId; }
QString bookKey(const QString &bookId) { return QStringLiteral("book/") + bookId; }
const QString kBooksKey = QStringLiteral("books");
constexpr qint64 kFirstLearningId = 7000;

QJsonArray sortedList(const QSet<QString> &ids)
{
    QStringList sorted(ids.begin(), ids.end());
    sorted.sort();
    return QJsonArray::fromStringList(sorted);
}

QStringList textList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &element : value.toArray())
        list.append(element.toString());
    return list;
}

// A text or null member copied as it is; any other value becomes null.
QJsonValue textOrNull(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value : QJsonValue(QJsonValue::Null);
}

} // namespace

VocabularyState::VocabularyState(StandInStore &store, QJsonArray wordbooks, QJsonObject words, QJsonObject initial)
    : m_initial(std::move(initial))
    , m_store(store)
    , m_documents(store, QStringLiteral("vocabulary"), [this](qint64 userId) { return seed(userId); })
{
    for (const QJsonValue &value : wordbooks) {
        const QJsonObject book = value.toObject();
        const QString id = textOf(book, "wordbookId");
        if (id.isEmpty() || m_books.contains(id))
            continue;
        m_books.insert(id, book);
        m_words.insert(id, words.value(id).toArray());
    }
    m_fixtureUser = m_initial.value(QStringLiteral("userId")).toInteger();
}

void VocabularyState::Record::answered(const QString &wordId, qint64 nowMs, bool right)
{
    WordTimes &entry = times[wordId];
    if (entry.firstMs == 0)
        entry.firstMs = nowMs;
    entry.lastMs = nowMs;
    entry.rightAnswers = right ? entry.rightAnswers + 1 : 0;
}

QJsonObject VocabularyState::Record::toJson() const
{
    QJsonObject timesJson;
    for (auto it = times.begin(); it != times.end(); ++it)
        timesJson.insert(it.key(), QJsonArray{it->firstMs, it->lastMs, it->rightAnswers});
    return {{QStringLiteral("learningId"), learningId},
            {QStringLiteral("times"), timesJson},
            {QStringLiteral("learned"), sortedList(learned)},
            {QStringLiteral("mastered"), sortedList(mastered)},
            {QStringLiteral("reviewIds"), QJsonArray::fromStringList(reviewIds)},
            {QStringLiteral("todayLearned"), todayLearned},
            {QStringLiteral("todayReviewed"), todayReviewed},
            {QStringLiteral("countsDate"), countsDate.toString(Qt::ISODate)},
            {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("updatedAt"), updatedAt}};
}

VocabularyState::Record VocabularyState::Record::fromJson(const QJsonObject &json)
{
    Record record;
    record.learningId = json.value(QStringLiteral("learningId")).toInteger();
    const QStringList learned = textList(json.value(QStringLiteral("learned")));
    record.learned = QSet<QString>(learned.begin(), learned.end());
    const QStringList mastered = textList(json.value(QStringLiteral("mastered")));
    record.mastered = QSet<QString>(mastered.begin(), mastered.end());
    record.reviewIds = textList(json.value(QStringLiteral("reviewIds")));
    record.todayLearned = json.value(QStringLiteral("todayLearned")).toInt();
    record.todayReviewed = json.value(QStringLiteral("todayReviewed")).toInt();
    record.countsDate = QDate::fromString(json.value(QStringLiteral("countsDate")).toString(), Qt::ISODate);
    record.createdAt = json.value(QStringLiteral("createdAt")).toString();
    record.updatedAt = json.value(QStringLiteral("updatedAt")).toString();
    const QJsonObject timesJson = json.value(QStringLiteral("times")).toObject();
    for (auto it = timesJson.begin(); it != timesJson.end(); ++it) {
        const QJsonArray entry = it.value().toArray();
        record.times.insert(it.key(), {entry.at(0).toInteger(), entry.at(1).toInteger(), entry.at(2).toInt()});
    }
    return record;
}

void VocabularyState::putBook(const QJsonObject &book, const QJsonArray &words, qint64 ownerId)
{
    const QString id = textOf(book, "wordbookId");
    if (id.isEmpty() || m_books.contains(id))
        return;
    m_documents.put(0, bookKey(id),
                    {{QStringLiteral("book"), book}, {QStringLiteral("words"), words}, {QStringLiteral("ownerId"), ownerId}});
}

std::optional<VocabularyState::Book> VocabularyState::externalBook(const QString &bookId) const
{
    const std::optional<QJsonObject> stored = m_documents.find(0, bookKey(bookId));
    if (!stored)
        return std::nullopt;
    return Book{stored->value(QStringLiteral("book")).toObject(), stored->value(QStringLiteral("words")).toArray(),
                stored->value(QStringLiteral("ownerId")).toInteger()};
}

std::optional<VocabularyState::Book> VocabularyState::bookOf(const QString &bookId) const
{
    const auto book = m_books.constFind(bookId);
    if (book != m_books.constEnd())
        return Book{*book, m_words.value(bookId), std::nullopt};
    return externalBook(bookId);
}

QJsonArray VocabularyState::wordsOf(const QString &bookId) const
{
    const std::optional<Book> book = bookOf(bookId);
    return book ? book->words : QJsonArray();
}

std::optional<QJsonObject> VocabularyState::wordById(const QString &wordId) const
{
    const auto find = [&](const QJsonArray &words) -> std::optional<QJsonObject> {
        for (const QJsonValue &word : words) {
            if (textOf(word.toObject(), "wordId") == wordId)
                return word.toObject();
        }
        return std::nullopt;
    };
    for (const QJsonArray &words : m_words) {
        if (auto found = find(words))
            return found;
    }
    for (const StandInDocument &document : m_documents.list(0, QStringLiteral("book/"))) {
        if (auto found = find(document.json.value(QStringLiteral("words")).toArray()))
            return found;
    }
    return std::nullopt;
}

bool VocabularyState::canRead(qint64 userId, const QString &bookId) const
{
    const std::optional<Book> book = bookOf(bookId);
    if (!book || !book->owner)
        return true;
    return *book->owner == userId || book->book.value(QStringLiteral("isPublic")).toInt() == 1;
}

bool VocabularyState::addUserBook(qint64 userId, const QString &bookId)
{
    if (!bookOf(bookId))
        return false;
    QStringList books = userBooks(userId);
    if (!books.contains(bookId)) {
        books.append(bookId);
        setUserBooks(userId, books);
    }
    return true;
}

QJsonObject VocabularyState::envelope(int code, const QString &message, const QJsonValue &data)
{
    return {{QStringLiteral("success"), code == 2000},
            {QStringLiteral("code"), code},
            {QStringLiteral("message"), message},
            {QStringLiteral("data"), data}};
}

std::optional<int> VocabularyState::offsetSecondsOf(const QString &header)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^([+-])(\d{2}):(\d{2})$)"));
    const QRegularExpressionMatch match = pattern.match(header.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    if (hours > 14 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return match.captured(1) == u'-' ? -seconds : seconds;
}

QDate VocabularyState::requestDay() const
{
    const qint64 now = m_store.nowMs();
    if (m_requestOffset)
        return QDateTime::fromMSecsSinceEpoch(now, QTimeZone(*m_requestOffset)).date();
    return QDateTime::fromMSecsSinceEpoch(now).date();
}

QString VocabularyState::nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

bool VocabularyState::validMode(const QString &mode) { return kModes.contains(mode); }

QList<StandInDocument> VocabularyState::seed(qint64 userId)
{
    if (userId == 0 || userId != m_fixtureUser)
        return {};
    QStringList books;
    for (const QJsonValue &id : m_initial.value(QStringLiteral("books")).toArray())
        if (m_books.contains(id.toString()) && !books.contains(id.toString()))
            books.append(id.toString());
    QList<StandInDocument> documents{{userId, kBooksKey, {{QStringLiteral("ids"), QJsonArray::fromStringList(books)}}}};
    QStringList seeded;
    for (const QJsonValue &value : m_initial.value(QStringLiteral("records")).toArray()) {
        const QJsonObject seed = value.toObject();
        const QString bookId = textOf(seed, "wordbookId");
        const QString mode = textOf(seed, "learningMode");
        if (!books.contains(bookId) || !validMode(mode) || seeded.contains(recordKey(mode, bookId)))
            continue;
        seeded.append(recordKey(mode, bookId));
        Record record;
        record.learningId = m_documents.nextId(QStringLiteral("learningId"), kFirstLearningId);
        const QJsonArray words = m_words.value(bookId);
        const int learned = std::min<int>(seed.value(QStringLiteral("learnedWords")).toInt(), int(words.size()));
        const int due = std::min(seed.value(QStringLiteral("reviewWords")).toInt(), learned);
        for (int i = 0; i < learned; ++i) {
            const QString wordId = textOf(words.at(i).toObject(), "wordId");
            record.learned.insert(wordId);
            if (i < due)
                record.reviewIds.append(wordId);
        }
        record.createdAt = record.updatedAt = seed.value(QStringLiteral("updatedAt")).toString(nowText());
        documents.append({userId, recordKey(mode, bookId), record.toJson()});
    }
    return documents;
}

QStringList VocabularyState::userBooks(qint64 userId) const
{
    return textList(m_documents.find(userId, kBooksKey).value_or(QJsonObject()).value(QStringLiteral("ids")));
}

void VocabularyState::setUserBooks(qint64 userId, const QStringList &books)
{
    m_documents.put(userId, kBooksKey, {{QStringLiteral("ids"), QJsonArray::fromStringList(books)}});
}

VocabularyState::Record VocabularyState::record(qint64 userId, const QString &mode, const QString &bookId)
{
    Record found;
    if (const std::optional<QJsonObject> stored = m_documents.find(userId, recordKey(mode, bookId))) {
        found = Record::fromJson(*stored);
    } else {
        found.learningId = m_documents.nextId(QStringLiteral("learningId"), kFirstLearningId);
        found.createdAt = found.updatedAt = nowText();
        saveRecord(userId, mode, bookId, found);
    }
    rollDay(found);
    return found;
}

void VocabularyState::saveRecord(qint64 userId, const QString &mode, const QString &bookId, const Record &record)
{
    m_documents.put(userId, recordKey(mode, bookId), record.toJson());
}

std::optional<VocabularyState::Record> VocabularyState::ownedRecord(qint64 userId, const QString &mode, const QString &bookId)
{
    if (!userBooks(userId).contains(bookId))
        return std::nullopt;
    return record(userId, mode, bookId);
}

QSet<QString> VocabularyState::wordIdsOf(const QString &bookId) const
{
    QSet<QString> ids;
    for (const QJsonValue &word : wordsOf(bookId))
        ids.insert(textOf(word.toObject(), "wordId"));
    return ids;
}

void VocabularyState::rollDay(Record &record) const
{
    const QDate date = today();
    if (record.countsDate == date)
        return;
    record.countsDate = date;
    record.todayLearned = 0;
    record.todayReviewed = 0;
}

QJsonObject VocabularyState::bookJson(const QString &bookId) const
{
    const std::optional<Book> known = bookOf(bookId);
    QJsonObject book = known ? known->book : QJsonObject();
    book.insert(QStringLiteral("isAdded"), 1);
    return book;
}

QJsonObject VocabularyState::recordJson(qint64 userId, const QString &mode, const QString &bookId, const Record &record) const
{
    QJsonArray review;
    for (const QString &id : record.reviewIds)
        review.append(id);
    return {{QStringLiteral("learningId"), record.learningId},
            {QStringLiteral("userid"), QString::number(userId)},
            {QStringLiteral("wordbookId"), bookId},
            {QStringLiteral("learningMode"), mode},
            {QStringLiteral("reviewWordIds"), review},
            {QStringLiteral("totalCount"), wordsOf(bookId).size()},
            {QStringLiteral("createdAt"), record.createdAt},
            {QStringLiteral("updatedAt"), record.updatedAt},
            {QStringLiteral("todayLearnedCount"), record.todayLearned},
            {QStringLiteral("todayReviewCount"), record.reviewIds.size()},
            {QStringLiteral("learnedWordCount"), record.learned.size()},
            {QStringLiteral("wordbook"), bookJson(bookId)}};
}

QJsonArray VocabularyState::distractorsFor(const QJsonArray &words, const QJsonObject &word)
{
    qsizetype at = 0;
    while (at < words.size() && textOf(words.at(at).toObject(), "wordId") != textOf(word, "wordId"))
        ++at;
    QJsonArray distractors;
    QSet<QString> takenSenses = sensesOf(textOf(word, "translation"));
    for (qsizetype step = 1; step < words.size() && distractors.size() < 3; ++step) {
        const QString other = textOf(words.at((at + step) % words.size()).toObject(), "translation");
        const QSet<QString> senses = sensesOf(other);
        if (senses.isEmpty() || senses.intersects(takenSenses))
            continue;
        takenSenses.unite(senses);
        distractors.append(other);
    }
    return distractors;
}

QJsonObject VocabularyState::learningWord(const QJsonArray &words, const QJsonObject &word, const Record &record) const
{
    // Three other meanings of the same book, following the word round the book.
    const QJsonArray distractors = distractorsFor(words, word);
    QJsonObject served = word;
    served.insert(QStringLiteral("distractors"), distractors);
    served.insert(QStringLiteral("isLearned"), record.learned.contains(textOf(word, "wordId")));
    served.insert(QStringLiteral("reviewCount"), record.reviewIds.contains(textOf(word, "wordId")) ? 1 : 0);
    return served;
}

QJsonObject VocabularyState::learningWords(qint64 userId, const QJsonObject &body)
{
    const QString bookId = textOf(body, "wordbookId");
    const QString mode = textOf(body, "learningMode");
    qint64 goal = 0;
    if (!validMode(mode) || !wholeNumber(body.value(QStringLiteral("learningGoal")), &goal) || goal < 1
        || !body.value(QStringLiteral("review")).isBool() || !body.value(QStringLiteral("randomMode")).isBool())
        return badRequest();
    const std::optional<Record> owned = ownedRecord(userId, mode, bookId);
    if (!owned)
        return noBook();
    const Record &progress = *owned;
    const bool review = body.value(QStringLiteral("review")).toBool();
    QList<QJsonObject> chosen;
    const QJsonArray words = wordsOf(bookId);
    if (review) {
        if (progress.reviewIds.isEmpty())
            return envelope(2302, QStringLiteral("暂无需要复习的单词"));
        for (const QJsonValue &value : words)
            if (progress.reviewIds.contains(textOf(value.toObject(), "wordId")))
                chosen.append(value.toObject());
    } else {
        if (progress.todayLearned >= goal)
            return envelope(6202, QStringLiteral("今日学习目标已完成"));
        for (const QJsonValue &value : words) {
            const QString id = textOf(value.toObject(), "wordId");
            if (!progress.learned.contains(id) && !progress.mastered.contains(id))
                chosen.append(value.toObject());
        }
        goal -= progress.todayLearned;
    }
    if (body.value(QStringLiteral("randomMode")).toBool())
        std::shuffle(chosen.begin(), chosen.end(), *QRandomGenerator::global());
    QJsonArray served;
    for (const QJsonObject &word : chosen) {
        if (served.size() >= goal)
            break;
        served.append(learningWord(words, word, progress));
    }
    const double total = double(words.size());
    return ok(QJsonObject{{QStringLiteral("words"), served},
                          {QStringLiteral("totalCount"), words.size()},
                          {QStringLiteral("learnedCount"), progress.learned.size()},
                          {QStringLiteral("reviewCount"), progress.reviewIds.size()},
                          {QStringLiteral("progressPercentage"), total > 0 ? progress.learned.size() * 100.0 / total : 0.0}});
}

QJsonObject VocabularyState::records(qint64 userId, const QJsonObject &body)
{
    const QString mode = textOf(body, "learningMode");
    if (!validMode(mode))
        return badRequest();
    QJsonArray list;
    for (const QString &bookId : userBooks(userId))
        list.append(recordJson(userId, mode, bookId, record(userId, mode, bookId)));
    return ok(list);
}

QJsonObject VocabularyState::singleRecord(qint64 userId, const QJsonObject &body)
{
    const QString bookId = textOf(body, "wordbookId");
    const QString mode = textOf(body, "learningMode");
    if (!validMode(mode))
        return badRequest();
    const std::optional<Record> owned = ownedRecord(userId, mode, bookId);
    return owned ? ok(recordJson(userId, mode, bookId, *owned)) : noBook();
}

bool VocabularyState::validRecordsUpdate(const QJsonObject &body)
{
    const QJsonValue ids = body.value(QStringLiteral("wordIds"));
    const QJsonValue correct = body.value(QStringLiteral("correctList"));
    return body.value(QStringLiteral("wordbookId")).isString() && validMode(textOf(body, "learningMode"))
        && body.value(QStringLiteral("review")).isBool() && allOfType(ids, &QJsonValue::isString)
        && allOfType(correct, &QJsonValue::isBool) && ids.toArray().size() == correct.toArray().size()
        && !ids.toArray().isEmpty();
}

QJsonObject VocabularyState::updateRecords(qint64 userId, const QJsonObject &body)
{
    const QString bookId = textOf(body, "wordbookId");
    const QString mode = textOf(body, "learningMode");
    const QJsonArray ids = body.value(QStringLiteral("wordIds")).toArray();
    const QJsonArray correct = body.value(QStringLiteral("correctList")).toArray();
    if (!validRecordsUpdate(body))
        return badRequest();
    std::optional<Record> owned = ownedRecord(userId, mode, bookId);
    if (!owned)
        return noBook();
    Record &progress = *owned;
    const bool review = body.value(QStringLiteral("review")).toBool();
    const QSet<QString> inBook = wordIdsOf(bookId);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString id = ids.at(i).toString();
        if (!inBook.contains(id))
            continue;
        const bool right = correct.at(i).toBool();
        progress.answered(id, m_store.nowMs(), right);
        if (review) {
            ++progress.todayReviewed;
            if (right)
                progress.reviewIds.removeAll(id);
            continue;
        }
        if (!progress.learned.contains(id)) {
            progress.learned.insert(id);
            ++progress.todayLearned;
        }
        if (!right && !progress.reviewIds.contains(id))
            progress.reviewIds.append(id);
    }
    progress.updatedAt = nowText();
    saveRecord(userId, mode, bookId, progress);
    return ok(true);
}

QJsonObject VocabularyState::slashWords(qint64 userId, const QJsonObject &body)
{
    const QString bookId = textOf(body, "wordbookId");
    const QString mode = textOf(body, "learningMode");
    if (!validMode(mode) || !allOfType(body.value(QStringLiteral("wordIds")), &QJsonValue::isString))
        return badRequest();
    std::optional<Record> owned = ownedRecord(userId, mode, bookId);
    if (!owned)
        return noBook();
    Record &progress = *owned;
    const QSet<QString> inBook = wordIdsOf(bookId);
    for (const QJsonValue &value : body.value(QStringLiteral("wordIds")).toArray()) {
        const QString id = value.toString();
        if (!inBook.contains(id))
            continue;
        progress.mastered.insert(id);
        progress.learned.insert(id);
        progress.reviewIds.removeAll(id);
        progress.answered(id, m_store.nowMs(), true);
    }
    progress.updatedAt = nowText();
    saveRecord(userId, mode, bookId, progress);
    return ok();
}

QJsonObject VocabularyState::userWordbooks(qint64 userId)
{
    QJsonArray list;
    for (const QString &bookId : userBooks(userId))
        list.append(bookJson(bookId));
    return ok(list);
}

QJsonObject VocabularyState::wordbookWords(const QJsonObject &body) const
{
    const auto raw = [](int code, const QString &message, const QJsonValue &data = QJsonValue::Null) {
        return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}, {QStringLiteral("data"), data}};
    };
    const QString bookId = textOf(body, "wordbookId");
    qint64 page = 0;
    qint64 pageSize = 0;
    const QJsonValue keywordValue = body.value(QStringLiteral("keyword"));
    if (!wholeNumber(body.value(QStringLiteral("page")), &page) || page < 1
        || !wholeNumber(body.value(QStringLiteral("pageSize")), &pageSize) || pageSize < 1 || pageSize > 100
        || !(keywordValue.isUndefined() || keywordValue.isNull() || keywordValue.isString()))
        return raw(2006, QStringLiteral("参数错误"));
    const std::optional<Book> known = bookOf(bookId);
    if (!known)
        return raw(4004, QStringLiteral("词书不存在"));
    const QString keyword = keywordValue.toString().trimmed();
    QJsonArray matching;
    for (const QJsonValue &value : known->words) {
        const QJsonObject word = value.toObject();
        if (keyword.isEmpty() || textOf(word, "word").contains(keyword, Qt::CaseInsensitive)
            || textOf(word, "translation").contains(keyword, Qt::CaseInsensitive))
            matching.append(word);
    }
    QJsonArray rows;
    for (qint64 i = (page - 1) * pageSize; i < matching.size() && rows.size() < pageSize; ++i)
        rows.append(matching.at(i));
    const qint64 totalPages = std::max<qint64>(1, (matching.size() + pageSize - 1) / pageSize);
    const QJsonObject &book = known->book;
    const QJsonValue isPublic = book.value(QStringLiteral("isPublic"));
    QJsonObject info{{QStringLiteral("wordbookId"), bookId},
                     {QStringLiteral("title"), textOf(book, "title")},
                     {QStringLiteral("description"), textOrNull(book, "description")},
                     {QStringLiteral("coverImageUrl"), textOrNull(book, "coverImageUrl")},
                     {QStringLiteral("category"), textOrNull(book, "category")},
                     {QStringLiteral("difficulty"), textOrNull(book, "difficulty")},
                     {QStringLiteral("wordCount"), known->words.size()},
                     {QStringLiteral("isPublic"), isPublic.toBool() || isPublic.toInt() == 1},
                     {QStringLiteral("authorName"), textOrNull(book, "authorName")},
                     {QStringLiteral("createdAt"), textOrNull(book, "createdAt")}};
    return raw(2000, QStringLiteral("获取成功"),
               QJsonObject{{QStringLiteral("words"), rows},
                           {QStringLiteral("totalCount"), matching.size()},
                           {QStringLiteral("currentPage"), page},
                           {QStringLiteral("pageSize"), pageSize},
                           {QStringLiteral("totalPages"), totalPages},
                           {QStringLiteral("hasNext"), page < totalPages},
                           {QStringLiteral("hasPrevious"), page > 1},
                           {QStringLiteral("wordbookInfo"), info}});
}

QJsonObject VocabularyState::deleteWordbook(qint64 userId, const QJsonObject &body)
{
    const QString bookId = textOf(body, "wordbookId");
    QStringList books = userBooks(userId);
    if (!books.removeOne(bookId))
        return noBook();
    setUserBooks(userId, books);
    for (const QString &mode : kModes)
        m_documents.remove(userId, recordKey(mode, bookId));
    return ok();
}

QJsonObject VocabularyState::learnedWords(qint64 userId, const QJsonObject &body)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    const auto optionalText = [&](const char *key) {
        const QJsonValue value = body.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() || value.isString();
    };
    const auto optionalFlag = [&](const char *key) {
        const QJsonValue value = body.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() || value.isBool();
    };
    const QString mode = textOf(body, "learningMode");
    const QString bookFilter = textOf(body, "wordbookId");
    const QString sortBy = textOf(body, "sortBy").isEmpty() ? QStringLiteral("lastLearnedAt") : textOf(body, "sortBy");
    const QString sortOrder = textOf(body, "sortOrder").isEmpty() ? QStringLiteral("desc") : textOf(body, "sortOrder");
    if (!wholeNumber(body.value(QStringLiteral("page")), &page) || page < 1
        || !wholeNumber(body.value(QStringLiteral("pageSize")), &pageSize) || pageSize < 1 || pageSize > 100
        || !optionalText("learningMode") || !optionalText("wordbookId") || !optionalText("sortBy") || !optionalText("sortOrder")
        || !optionalFlag("masteredOnly") || !optionalFlag("reviewOnly") || (!mode.isEmpty() && !validMode(mode))
        || (sortBy != u"lastLearnedAt" && sortBy != u"firstLearnedAt") || (sortOrder != u"desc" && sortOrder != u"asc"))
        return badRequest();
    const bool masteredOnly = body.value(QStringLiteral("masteredOnly")).toBool();
    const bool reviewOnly = body.value(QStringLiteral("reviewOnly")).toBool();

    // Days until the next review after the right answers in a row since the last wrong one.
    static constexpr int kIntervals[] = {1, 2, 4, 7, 15};
    const QTimeZone zone = m_requestOffset ? QTimeZone(*m_requestOffset) : QTimeZone::systemTimeZone();
    const auto timeText = [&](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms, zone).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    };
    struct Row
    {
        QJsonObject json;
        qint64 sortMs = 0;
        int position = 0; // in its book, for words learned at the same time
    };
    QList<Row> rows;
    for (const QString &bookId : userBooks(userId)) {
        if (!bookFilter.isEmpty() && bookId != bookFilter)
            continue;
        const std::optional<Book> book = bookOf(bookId);
        if (!book)
            continue;
        const QString title = textOf(book->book, "title");
        for (const QString &recordMode : kModes) {
            if (!mode.isEmpty() && recordMode != mode)
                continue;
            const std::optional<QJsonObject> stored = m_documents.find(userId, recordKey(recordMode, bookId));
            if (!stored)
                continue;
            const Record found = Record::fromJson(*stored);
            // Words learned before the per-word times were kept date from the record's start.
            const qint64 createdMs = QDateTime::fromString(found.createdAt, Qt::ISODate).toMSecsSinceEpoch();
            for (qsizetype at = 0; at < book->words.size(); ++at) {
                const QJsonObject word = book->words.at(at).toObject();
                const QString id = textOf(word, "wordId");
                const bool mastered = found.mastered.contains(id);
                const bool due = found.reviewIds.contains(id);
                if (!(found.learned.contains(id) || mastered) || (masteredOnly && !mastered) || (reviewOnly && !due))
                    continue;
                const Record::WordTimes times = found.times.value(id, {createdMs, createdMs, 0});
                const int stage = mastered ? 5 : due ? 0 : std::min(4, times.rightAnswers);
                QJsonValue nextReview = QJsonValue::Null;
                if (!mastered)
                    nextReview = timeText(due ? times.lastMs : times.lastMs + qint64(kIntervals[stage]) * 86'400'000);
                QJsonObject row{{QStringLiteral("wordId"), id},
                                {QStringLiteral("word"), textOf(word, "word")},
                                {QStringLiteral("translation"), textOf(word, "translation")},
                                {QStringLiteral("pronunciation"), textOrNull(word, "pronunciation")},
                                {QStringLiteral("partOfSpeech"), textOrNull(word, "partOfSpeech")},
                                {QStringLiteral("difficulty"), textOrNull(word, "difficulty")},
                                {QStringLiteral("examples"), textOrNull(word, "examples")},
                                {QStringLiteral("exampleTranslation"), textOrNull(word, "exampleTranslation")},
                                {QStringLiteral("tags"), word.value(QStringLiteral("tags")).isArray() ? word.value(QStringLiteral("tags")) : QJsonArray()},
                                {QStringLiteral("imageUrl"), textOrNull(word, "imageUrl")},
                                {QStringLiteral("learningMode"), recordMode},
                                {QStringLiteral("wordbookId"), bookId},
                                {QStringLiteral("wordbookTitle"), title},
                                {QStringLiteral("memoryStage"), stage},
                                {QStringLiteral("nextReviewDate"), nextReview},
                                {QStringLiteral("isMastered"), mastered},
                                {QStringLiteral("firstLearnedAt"), timeText(times.firstMs)},
                                {QStringLiteral("lastLearnedAt"), timeText(times.lastMs)}};
                rows.append({row, sortBy == u"firstLearnedAt" ? times.firstMs : times.lastMs, int(at)});
            }
        }
    }
    const bool descending = sortOrder == u"desc";
    std::stable_sort(rows.begin(), rows.end(), [descending](const Row &a, const Row &b) {
        if (a.sortMs != b.sortMs)
            return descending ? a.sortMs > b.sortMs : a.sortMs < b.sortMs;
        return descending ? a.position > b.position : a.position < b.position;
    });
    QJsonArray pageRows;
    for (qint64 i = (page - 1) * pageSize; i < rows.size() && pageRows.size() < pageSize; ++i)
        pageRows.append(rows.at(i).json);
    const qint64 totalPages = (rows.size() + pageSize - 1) / pageSize;
    return ok(QJsonObject{{QStringLiteral("learnedWords"), pageRows},
                          {QStringLiteral("totalCount"), rows.size()},
                          {QStringLiteral("currentPage"), page},
                          {QStringLiteral("pageSize"), pageSize},
                          {QStringLiteral("totalPages"), totalPages},
                          {QStringLiteral("hasNext"), page < totalPages},
                          {QStringLiteral("hasPrevious"), page > 1}});
}

VocabularyState::LearningTotals VocabularyState::learningTotals(qint64 userId)
{
    LearningTotals totals;
    for (const QString &bookId : userBooks(userId)) {
        for (const QString &mode : kModes) {
            const std::optional<QJsonObject> stored = m_documents.find(userId, recordKey(mode, bookId));
            if (!stored)
                continue;
            Record found = Record::fromJson(*stored);
            rollDay(found);
            totals.learnedWords += found.learned.size();
            totals.reviewWords += found.reviewIds.size();
            totals.masteredWords += found.mastered.size();
            totals.todayLearned += found.todayLearned;
            totals.todayReviewed += found.todayReviewed;
        }
    }
    return totals;
}

} // namespace zt
