#pragma once

#include "modules/vocabulary_learning/models/learning_empty_reason.h"
#include "modules/word_learning/question/learning_question.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class TraditionalLearningController;

// What the traditional page shows of the question on screen, of its result and of an empty
// session, and the feedback sheets it opens on the question; the words' details come from the
// session's look-ups.
struct TraditionalQuestionView
{
    // {"instruction", "questionText", "questionLanguage", "correctSpelling", "pronunciation",
    // "options" ({"text", "isCorrect"} each), "wordId"}.
    static QVariantMap question(const LearningQuestion &question, const TraditionalLearningController &session);
    // {"word", "language", "correctAnswer", "pronunciation", "partOfSpeech", "explanation",
    // "exampleSentence", "exampleTranslation", "isCorrect", "wordId"}: `selected` is the chosen
    // option (-1 none), `correct` the correct one.
    static QVariantMap result(const LearningQuestion &question, const TraditionalLearningController &session, int selected,
                              int correct, const QString &wordId);
    // The empty state's type (0 goal reached, 1 nothing to learn, 2 nothing due), title, subtitle
    // and buttons for `reason`; nothing without one.
    static QVariantMap emptyState(std::optional<LearningEmptyReason> reason);

    // The word feedback sheet from the question page, and from the result page.
    static void showQuestionFeedback(const LearningQuestion &question, bool review);
    static void showResultFeedback(const LearningQuestion &question, const TraditionalLearningController &session,
                                   bool review, const QString &progress);
};
