#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "stand_in_documents.h"

#include <functional>
#include <optional>

namespace zt {

class StandInStore;

// The vocabulary side of the stand-in backend: the catalogue of word books with their words (from
// the data), and in the store the books put in from outside the catalogue and per user the books
// added ("books") and a learning record per book and mode ("record/<mode>/<book id>"). The day
// totals that learning reports for the check-in belong to the check-in state. The fixture user starts from the initial state; any other user
// starts with no books. Every operation takes the request body and answers the reply body.
class VocabularyState
{
public:
    // `wordbooks`: word-book objects; `words`: book id -> word objects; `initial`: {"userId",
    // "books": [book id ...], "records": [{"wordbookId", "learningMode", "learnedWords",
    // "reviewWords", "updatedAt"} ...]}: the first learnedWords words of the book learned, the
    // first reviewWords of those due for review.
    VocabularyState(StandInStore &store, QJsonArray wordbooks, QJsonObject words, QJsonObject initial);
    VocabularyState(const VocabularyState &) = delete;
    VocabularyState &operator=(const VocabularyState &) = delete;

    // The date the day's counts belong to; a new date starts them from zero. By default the
    // store's clock read in the zone of the request being answered (see setRequestTimeZone).
    std::function<QDate()> today = [this] { return requestDay(); };

    // The zone of the request being answered, from its "timezone" header ("+08:00", "-03:30");
    // a missing or malformed header leaves the machine's own zone.
    void setRequestTimeZone(const QString &header) { m_requestOffset = offsetSecondsOf(header); }
    void clearRequestTimeZone() { m_requestOffset.reset(); }
    // "+08:00" -> 28800; none unless it is a sign, two-digit hours up to 14 and two-digit minutes.
    static std::optional<int> offsetSecondsOf(const QString &header);
    // The store's now as a date in the request's zone.
    QDate requestDay() const;

    QJsonObject learningWords(qint64 userId, const QJsonObject &body);
    // The three wrong meanings of a four-option item for `word` of the book `words`: the next
    // translations round the book that share no sense (a "；"-separated part, notes in brackets
    // aside) with the word's or with one taken before, so that no option is a second right one.
    static QJsonArray distractorsFor(const QJsonArray &words, const QJsonObject &word);
    QJsonObject records(qint64 userId, const QJsonObject &body);
    QJsonObject singleRecord(qint64 userId, const QJsonObject &body);
    QJsonObject updateRecords(qint64 userId, const QJsonObject &body);
    QJsonObject slashWords(qint64 userId, const QJsonObject &body);
    // One page of the words the user has learned over all their books and modes, each with its
    // book, mode, memory stage, mastery and times ("firstLearnedAt", "lastLearnedAt" and
    // "nextReviewDate" as local times of the request's zone, without a zone), filtered by
    // "learningMode", "wordbookId", "masteredOnly" and "reviewOnly" and sorted by "sortBy"
    // ("lastLearnedAt" or "firstLearnedAt") in "sortOrder" ("desc" or "asc").
    QJsonObject learnedWords(qint64 userId, const QJsonObject &body);
    QJsonObject userWordbooks(qint64 userId);
    // The raw page {"code", "message", "data"} of any catalogue book.
    QJsonObject wordbookWords(const QJsonObject &body) const;
    QJsonObject deleteWordbook(qint64 userId, const QJsonObject &body);

    // A word book kept outside the catalogue (a user's own book), put in place or replaced with
    // its words, so that its pages and learning records are served like a catalogue book's.
    // `ownerId` is the user who made it: nobody else reads its pages while it is private.
    void putBook(const QJsonObject &book, const QJsonArray &words, qint64 ownerId);
    // A word of any book this state serves (the catalogue's, then those put in from outside it),
    // by its id; none when no book holds it.
    std::optional<QJsonObject> wordById(const QString &wordId) const;
    // Whether the user may read the pages of the book.
    bool canRead(qint64 userId, const QString &bookId) const;
    bool isExternal(const QString &bookId) const { return externalBook(bookId).has_value(); }
    // Adds a book known to this state to the user's books (the learning plan); false when the
    // book is unknown. Adding it again changes nothing.
    bool addUserBook(qint64 userId, const QString &bookId);

    // The user's learning over all their books and modes: words learned, due for review and
    // mastered (slashed), and the words learned and reviewed today.
    struct LearningTotals
    {
        qint64 learnedWords = 0;
        qint64 reviewWords = 0;
        qint64 masteredWords = 0;
        qint64 todayLearned = 0;
        qint64 todayReviewed = 0;
    };
    LearningTotals learningTotals(qint64 userId);

    // Whether an answers upload is well formed: a book id, a mode, the review flag and two
    // parallel, non-empty lists of word ids and correct flags.
    static bool validRecordsUpdate(const QJsonObject &body);
    static QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null);

private:
    struct Record
    {
        qint64 learningId = 0;
        QSet<QString> learned;
        QSet<QString> mastered; // slashed: never served again
        QStringList reviewIds;  // due for review, in the order they fell due
        int todayLearned = 0;
        int todayReviewed = 0;
        QDate countsDate;
        QString createdAt;
        QString updatedAt;
        // Per word: when first and last answered (ms since the epoch) and the right answers
        // since; words learned before the stand-in kept these have none.
        struct WordTimes
        {
            qint64 firstMs = 0;
            qint64 lastMs = 0;
            int rightAnswers = 0;
        };
        QHash<QString, WordTimes> times;

        // Marks an answer to the word now.
        void answered(const QString &wordId, qint64 nowMs, bool right);
        QJsonObject toJson() const;
        static Record fromJson(const QJsonObject &json);
    };
    // A book and its words, from the catalogue or put in from outside it.
    struct Book
    {
        QJsonObject book;
        QJsonArray words;
        std::optional<qint64> owner; // none for a catalogue book
    };

    QStringList userBooks(qint64 userId) const;
    void setUserBooks(qint64 userId, const QStringList &books);
    // The user's record of a book, made and kept when missing.
    Record record(qint64 userId, const QString &mode, const QString &bookId);
    void saveRecord(qint64 userId, const QString &mode, const QString &bookId, const Record &record);
    // The user's record of a book of theirs; none when they lack the book.
    std::optional<Record> ownedRecord(qint64 userId, const QString &mode, const QString &bookId);
    std::optional<Book> externalBook(const QString &bookId) const;
    std::optional<Book> bookOf(const QString &bookId) const;
    QJsonArray wordsOf(const QString &bookId) const;
    QSet<QString> wordIdsOf(const QString &bookId) const;
    void rollDay(Record &record) const;
    QJsonObject recordJson(qint64 userId, const QString &mode, const QString &bookId, const Record &record) const;
    QJsonObject learningWord(const QJsonArray &words, const QJsonObject &word, const Record &record) const;
    QJsonObject bookJson(const QString &bookId) const;
    QList<StandInDocument> seed(qint64 userId);
    static bool validMode(const QString &mode);
    static QString nowText();

    QHash<QString, QJsonObject> m_books; // the catalogue
    QHash<QString, QJsonArray> m_words;
    QJsonObject m_initial;
    qint64 m_fixtureUser = 0;
    StandInStore &m_store;
    std::optional<int> m_requestOffset;
    StandInDocuments m_documents;
};

class StandInBackend;

// The vocabulary state of a backend, made from the data files at first use with its state in
// `store` (by default the backend's own store). The vocabulary endpoints and the other endpoint
// files of the same backend share it through here.
VocabularyState &vocabularyStateOf(StandInBackend &backend, StandInStore &store);
VocabularyState &vocabularyStateOf(StandInBackend &backend);

// Puts the word-book store's own books (store_catalogue.json, each with its words from
// words.json) into `state`, owned by no user; done once, when the state is made.
void putStoreCatalogue(VocabularyState &state);

} // namespace zt
