#pragma once

#include "modules/vocabulary/models/today_word_dto.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

// A batch of study-plan words of one book.
struct TodayWordsPage
{
    // The number of words the server reports for the request; 0 without data.
    int total = 0;
    QList<TodayWordDto> words;
    // The server gave no new words because today's goal for the book is met (its words for today
    // are learned).
    bool dailyGoalMet = false;
};

// One of the user's word books, in short.
struct WordbookBrief
{
    QString bookId; // never empty
    QString bookName; // "" when the book has no title
    std::optional<QString> category;
};

// Where a batch of words comes from.
enum class DataSourceType { newWords, review, allWords };

// "DataSourceType.newWords" ...
QString dataSourceTypeText(DataSourceType type);
// "newWords", "review", "allWords"
QString dataSourceTypeName(DataSourceType type);

Q_DECLARE_METATYPE(DataSourceType)

// The server could not be asked or did not answer with the list (no connection, an HTTP error,
// an undecodable reply, an ended session, a refused request).
class StudyPlanError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Words and word books for the features outside the word-book tab (walkman, listening training,
// word games). Holds nothing between calls: every call makes its own vocabulary client on the
// shared HTTP client. A failed call is logged and throws StudyPlanError, so that a caller never
// takes a failure for "no words" or "no books"; the server's "nothing to learn" answers (today's
// goal met, nothing to review) are an empty page.
class StudyPlanApi
{
public:
    // `learningMode` is the server's mode text ("traditional", "flashcard", ...). The page number
    // only appears in the log: the request carries none, so asking for the next page sends the
    // same request again and the server chooses the words.
    QCoro::Task<TodayWordsPage> getWords(QString bookId, bool review, QString learningMode, int page, int goal);
    // The books the user has added that have an id, in the server's order.
    QCoro::Task<QList<WordbookBrief>> getUserWordbooks();

    // The per-user random-order preference: the user id followed by this key.
    static inline const QString randomModeKey = QStringLiteral("randomModeEnabled");
    // The random-order preference of the current user; false when absent.
    static bool randomModeEnabled();
};
