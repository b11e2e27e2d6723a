/*
 * Turns the drill's records into figures and log text, and measures how far two strings lie apart.
 * A session's figures are computed from its answers, questions and index at each call, so no
 * stored total can fall out of step when copyWith makes a new record. The edit distance written
 * here serves both an answer's accuracy and the service's check of what was typed.
 */
#include "listening_training_models.h"

#include <QVector>

#include <algorithm>

namespace listening {

QString text(ListeningQuestionType type)
{
    return QStringLiteral("ListeningQuestionType.")
           + (type == ListeningQuestionType::word ? QStringLiteral("word") : QStringLiteral("sentence"));
}

QString text(ListeningInputMode mode)
{
    return QStringLiteral("ListeningInputMode.")
           + (mode == ListeningInputMode::keyboard ? QStringLiteral("keyboard") : QStringLiteral("selection"));
}

QString text(ListeningAnswerStatus status)
{
    return QStringLiteral("ListeningAnswerStatus.")
           + (status == ListeningAnswerStatus::correct ? QStringLiteral("correct") : QStringLiteral("incorrect"));
}

// Counts the fewest insertions, deletions and replacements that turn one text into the other:
// "кот" to "кит" gives 1. Keeping two rows instead of the whole table limits the memory to the
// length of `b`.
int levenshteinDistance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    // Row by row: `previous` is row i − 1 of the table, `current` row i.
    QVector<int> previous(b.size() + 1);
    QVector<int> current(b.size() + 1);
    for (int j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        // Turning the first i characters of `a` into an empty text takes i deletions.
        current[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        // The finished row becomes `previous`, which is why the result is read from `previous`
        // after the loop.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// Defaults replace only absent fields; a title that is present but empty stays empty.
std::optional<UserWordbook> UserWordbook::fromWordbook(const Wordbook &book)
{
    if (!book.wordbookId || book.wordbookId->isEmpty())
        return std::nullopt;
    UserWordbook result;
    result.id = *book.wordbookId;
    result.title = book.title.value_or(QStringLiteral("未知词书"));
    result.description = book.description.value_or(QString());
    result.wordCount = book.wordCount ? int(book.wordCount->toDouble()) : 0;
    result.category = book.category.value_or(QStringLiteral("其它"));
    return result;
}

QString UserWordbook::toString() const
{
    // One pass over the placeholders: a "%1" inside a title stays text.
    return QStringLiteral("UserWordbook(id: %1, title: %2, wordCount: %3)").arg(id, title, QString::number(wordCount));
}

QString ListeningQuestion::toString() const
{
    // The qualified name is needed because the member `text` hides the function of the same name.
    return QStringLiteral("ListeningQuestion(id: %1, type: %2, text: %3, translation: %4)")
        .arg(id, listening::text(type), text, translation.value_or(QStringLiteral("null")));
}

// Punctuation counts here, unlike in the service's check: "это дом" for "Это дом." can be marked
// correct and still score (8 − 1) / 8 = 0.875.
double ListeningAnswer::accuracy() const
{
    if (correctAnswer.isEmpty())
        return 0;
    const QString c = correctAnswer.toLower().trimmed();
    const QString u = userAnswer.toLower().trimmed();
    if (c == u)
        return 1;
    // A correct answer made only of spaces gets past the first test and trims to nothing, so this
    // guards the division.
    const int length = int(c.size());
    if (length == 0)
        return 0;
    return double(length - levenshteinDistance(c, u)) / length;
}

QString ListeningAnswer::toString() const
{
    return QStringLiteral("ListeningAnswer(questionId: %1, status: %2, accuracy: %3)")
        .arg(questionId, text(status), QString::number(accuracy(), 'f', 2));
}

ListeningTrainingSession ListeningTrainingSession::copyWith(QList<ListeningAnswer> newAnswers, int newIndex,
                                                            std::optional<QDateTime> newEndTime) const
{
    ListeningTrainingSession copy = *this;
    copy.answers = std::move(newAnswers);
    copy.currentIndex = newIndex;
    if (newEndTime)
        copy.endTime = newEndTime;
    return copy;
}

int ListeningTrainingSession::correctCount() const
{
    return int(std::count_if(answers.cbegin(), answers.cend(),
                             [](const ListeningAnswer &a) { return a.status == ListeningAnswerStatus::correct; }));
}

double ListeningTrainingSession::accuracy() const
{
    // Each submission weighs the same, so two correct out of three give about 0.67. The casts keep
    // the division from being cut to an integer.
    return answers.isEmpty() ? 0.0 : double(correctCount()) / double(answers.size());
}

double ListeningTrainingSession::averageAnswerTime() const
{
    if (answers.isEmpty())
        return 0;
    double sum = 0;
    for (const ListeningAnswer &answer : answers)
        sum += answer.answerTimeSeconds;
    return sum / double(answers.size());
}

int ListeningTrainingSession::totalPlayCount() const
{
    int sum = 0;
    for (const ListeningAnswer &answer : answers)
        sum += answer.playCount;
    return sum;
}

double ListeningTrainingSession::progress() const
{
    return questions.isEmpty() ? 0.0 : double(currentIndex) / double(questions.size());
}

QString ListeningTrainingSession::toString() const
{
    return QStringLiteral("ListeningTrainingSession(sessionId: %1, dictionary: %2, progress: %3%)")
        .arg(sessionId, wordbookTitle, QString::number(progress() * 100, 'f', 1));
}

} // namespace listening
