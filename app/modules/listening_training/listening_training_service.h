#pragma once

#include "listening_training_models.h"

#include "modules/study_plan/study_plan_api.h"

#include "base/api/vocabulary_api.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The data work of the listening training: the user's word books, the questions made from a
// book's study-plan words, the session record and the answer check. Keeps nothing between calls
// but its random source (the word shuffle, the template sentences, the session ids), which a
// test seeds. Every step logs under "ListeningTrainingService"; the fetching steps never fail.
class ListeningTrainingService
{
public:
    // Seeded by the platform unless a seed is given.
    explicit ListeningTrainingService(std::optional<quint32> seed = std::nullopt);

    QCoro::Task<QList<listening::UserWordbook>> getUserWordbooks();
    // The book's new (or due, with `isReview`) words as questions, shuffled. Pages are asked for
    // until the book's total is collected, a page is empty, or a page brings no word not already
    // collected (the study plan cannot ask for a page of its own, so the server answers every
    // page with the same words). Each collected word is asked once.
    QCoro::Task<QList<listening::ListeningQuestion>> generateQuestionsFromLearningWords(QString wordbookId,
                                                                                       listening::ListeningQuestionType type,
                                                                                       bool isReview);
    // The last generateQuestionsFromLearningWords found no new words because the server said
    // today's words of the book are learned.
    bool lastDailyGoalMet() const { return m_lastDailyGoalMet; }
    listening::ListeningTrainingSession createSession(const QString &wordbookId, const QString &wordbookTitle,
                                                      listening::ListeningQuestionType type,
                                                      const QList<listening::ListeningQuestion> &questions);
    listening::ListeningAnswer recordAnswer(const QString &questionId, const QString &userAnswer,
                                            const QString &correctAnswer, int answerTimeSeconds, int playCount);
    listening::ListeningTrainingSession updateSessionProgress(const listening::ListeningTrainingSession &session,
                                                              const listening::ListeningAnswer &answer);
    listening::ListeningAnswerStatus checkAnswer(const QString &userAnswer, const QString &correctAnswer);

    // A word entry: "id", "word", "translation", "exampleSentence", "exampleTranslation" and
    // "partOfSpeech" (as the server names it, "" when it sent none).
    using WordEntry = QMap<QString, QString>;
    // The example sentence, else a template sentence of the word, else "" for an empty word.
    QString _extractSentenceFromWord(const WordEntry &entry);
    // One of the word's template sentences, chosen at random, with the word as it is.
    QString _constructSimpleSentence(const QString &word, const QString &partOfSpeech);
    // Lower case, trimmed, punctuation removed, runs of white space made one space.
    static QString _normalizeAnswer(const QString &text);
    // (L − d) / L of two normalised texts, L the longer length; 1 for two empty ones, 0 for one.
    static double _calculateSimilarity(const QString &a, const QString &b);
    // The edit distance over UTF-16 code units, case kept: the same algorithm as the answer
    // accuracy of the records.
    static int _levenshteinDistance(const QString &a, const QString &b);

    // The template sentences around `word`, in the order of their random choice. The word goes in
    // as it is, so each sentence puts it where its dictionary form is right: a noun (名词) as the
    // subject in the nominative, a verb (动词) as an infinitive after хочу or нужно, an adjective
    // (形容词) as the predicate of он; any other word, or one without a part of speech, after
    // "Повторите:".
    static QStringList templateSentences(const QString &word, const QString &partOfSpeech);

private:
    // Both made with the service, on the shared HTTP client.
    VocabularyApi m_vocabulary;
    StudyPlanApi m_studyPlan;
    QRandomGenerator m_random;
    bool m_lastDailyGoalMet = false;
    // A generation still running when the service goes (its page closed mid-load) checks this
    // after every page and ends without touching the service.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
