#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "stand_in_documents.h"

#include <functional>
#include <optional>

namespace zt {

class StandInStore;
class VocabularyState;

// The users' own word books of the stand-in backend, kept in the store under their owner
// ("book/<id>"): each user's books with their words, the word search over the shared word data, and the rules the server keeps whatever the
// client sends: a book is changed only by its owner, a private one is read by nobody else, a
// public book needs 30 words and a book in the learning plan 20. Every operation takes the
// request body and answers the reply envelope {"success", "code", "message", "data"}.
class CustomWordbookState
{
public:
    static constexpr int publicMinimumWords = 30;
    static constexpr int planMinimumWords = 20;
    static constexpr int searchLimit = 20;

    // `words`: book id -> word objects (the vocabulary data); a word id seen twice is one word.
    CustomWordbookState(StandInStore &store, const QJsonObject &words);

    // Where the books are mirrored so that their pages and learning records are served with the
    // catalogue's (none: not mirrored).
    std::function<VocabularyState *()> vocabulary;
    // Ids of new books; by default 24 random hexadecimal digits.
    std::function<QString()> newId;

    QJsonObject myCustomWordbooks(qint64 userId) const;
    QJsonObject create(qint64 userId, const QJsonObject &body);
    QJsonObject update(qint64 userId, const QJsonObject &body);
    QJsonObject addWords(qint64 userId, const QJsonObject &body);
    QJsonObject removeWords(qint64 userId, const QJsonObject &body);
    QJsonObject addToLearn(qint64 userId, const QJsonObject &body);
    QJsonObject search(const QJsonObject &body) const;

    static QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null);
    // The number of books (tests).
    int bookCount() const { return int(m_documents.listAll(QStringLiteral("book/")).size()); }

private:
    struct Book
    {
        QString id;
        qint64 ownerId = 0;
        QString title;
        QJsonValue description;
        QString difficulty;
        QString category;
        int isPublic = 0;
        QString reviewStatus;
        QString createdAt;
        QString updatedAt;
        QStringList wordIds;
        bool inPlan = false;

        QJsonObject toJson() const;
        static Book fromJson(const QJsonObject &json);
    };

    // The user's book, or the refusal to answer when it is missing or another user's.
    std::optional<Book> ownBook(qint64 userId, const QJsonObject &body, QJsonObject *refusal) const;
    // Keeps the book and mirrors it.
    void save(const Book &book);
    QJsonObject bookJson(const Book &book) const;
    QJsonObject searchWord(const QJsonObject &word) const;
    void mirror(const Book &book);
    static QString now();
    static std::optional<QStringList> idList(const QJsonValue &value);

    QHash<QString, QJsonObject> m_words; // word id -> word
    QStringList m_wordOrder;
    StandInDocuments m_documents;
};

} // namespace zt
