#pragma once

#include "base/bean/wordbook_beans.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The records of one dictation drill. They live in memory only, for as long as the controller
// holds the session; nothing of them is stored or sent.
namespace listening {

enum class ListeningQuestionType { word, sentence };
enum class ListeningInputMode { keyboard, selection };
enum class ListeningAnswerStatus { correct, incorrect };

// "ListeningQuestionType.word" ...
QString text(ListeningQuestionType type);
QString text(ListeningInputMode mode);
QString text(ListeningAnswerStatus status);

// The Levenshtein distance over UTF-16 code units, compared exactly.
int levenshteinDistance(const QString &a, const QString &b);

// One word book the user has added. Equal when the ids are.
struct UserWordbook
{
    QString id;
    QString title;
    QString description;
    int wordCount = 0;
    QString category;

    // None for a book without an id; a missing title reads "未知词书", a missing category "其它".
    static std::optional<UserWordbook> fromWordbook(const Wordbook &book);
    bool operator==(const UserWordbook &other) const { return id == other.id; }
    QString toString() const;
};

// One dictation item; `text` is spoken and is the expected answer.
struct ListeningQuestion
{
    QString id;
    ListeningQuestionType type = ListeningQuestionType::word;
    QString text;
    std::optional<QString> translation;

    bool operator==(const ListeningQuestion &other) const
    {
        return id == other.id && type == other.type && text == other.text;
    }
    QString toString() const;
};

// One submission.
struct ListeningAnswer
{
    QString questionId;
    QString userAnswer; // trimmed
    QString correctAnswer;
    ListeningAnswerStatus status = ListeningAnswerStatus::incorrect;
    int answerTimeSeconds = 0;
    int playCount = 0;

    // (L − d) / L over the lower-cased, trimmed texts, L the correct answer's length: 1 when they
    // are equal, 0 for an empty correct answer, negative when more edits are needed than it has
    // characters.
    double accuracy() const;
    QString toString() const;
};

// One run of the drill over a fixed list of questions. Never changed in place: progress makes a
// new record with copyWith.
struct ListeningTrainingSession
{
    QString sessionId;
    QString wordbookId;
    QString wordbookTitle;
    ListeningQuestionType questionType = ListeningQuestionType::word;
    QList<ListeningQuestion> questions;
    QList<ListeningAnswer> answers; // every submission, in order
    int currentIndex = 0;           // the number of answers recorded
    QDateTime startTime;
    std::optional<QDateTime> endTime;

    // A copy with these three replaced; no end time keeps the old one.
    ListeningTrainingSession copyWith(QList<ListeningAnswer> newAnswers, int newIndex,
                                      std::optional<QDateTime> newEndTime = std::nullopt) const;

    int correctCount() const;
    // correctCount over the answers; 0 without answers.
    double accuracy() const;
    double averageAnswerTime() const;
    int totalPlayCount() const;
    // currentIndex over the questions; 0 without questions.
    double progress() const;
    QString toString() const;
};

} // namespace listening
