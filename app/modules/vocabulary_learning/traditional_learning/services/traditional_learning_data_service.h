#pragma once

#include "learning_options_builder_service.h"

#include "base/api/vocabulary_api.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/word_learning/question/learning_question.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// The data side of one traditional session: the day's words, one question per word, the answer
// records and statistics, the per-user study switches and the uploads (learning mode
// "traditional"), followed by the refresh of the book's progress on the vocabulary tab.
class TraditionalLearningDataService
{
public:
    static inline const QString learningMode = QStringLiteral("traditional");

    TraditionalLearningDataService();

    // Asks the server for the day's words; true when words to learn are held. The empty-load
    // flags tell why not.
    QCoro::Task<bool> loadLearningWords(std::optional<QString> bookId, int learningGoal);
    QList<LearningQuestion> convertWordsToQuestions() const;
    QList<LearningQuestion> convertWrongWordsToQuestions(const QList<LearningWordData> &words) const;
    LearningQuestion questionFor(const LearningWordData &word) const;

    // One entry per word in the order of first answers; in a review session a word answered
    // wrong once stays wrong, in a new-learning session the last answer counts.
    void recordAnswerResult(const QString &wordId, bool correct);
    // The learning words whose recorded verdict is wrong, in answer order.
    QList<LearningWordData> getWrongAnsweredWords() const;
    QVariantMap getLearningStatistics(int total) const;
    void saveFirstLearningStatistics(int total);

    // Uploads the first-pass answers that are due (new or changed since their last confirmed
    // upload, not on their way); true when the server confirmed them. Answers of a practice pass
    // are never sent; nothing goes out without a book id.
    QCoro::Task<bool> saveLearningRecords(std::optional<QString> bookId,
                                          std::optional<QString> customSuccessMessage = std::nullopt);
    // The answers recorded but not confirmed yet, not counting those on their way.
    bool hasUnsavedAnswers() const;
    void resetForPracticeReview();
    void clearAllData();

    std::optional<LearningWordData> getCurrentWordData(int index) const;
    QString getCurrentWordId(int index) const;
    std::optional<QString> getPronunciationFromAPI(const QString &word) const;
    std::optional<QString> getExampleSentenceFromAPI(const QString &word) const;
    std::optional<QString> getExampleTranslationFromAPI(const QString &word) const;
    std::optional<QString> getPartOfSpeechFromAPI(const QString &word) const;
    QString getExplanationFromAPI(const QString &word) const;

    bool isTraditionalLetterReplacementEnabled() const;
    bool isSpellingStageEnabled() const;
    bool isWrongWordsReviewEnabled() const;
    bool isTraditionalQuestionAutoplayMuted() const;
    bool isSimultaneousAudioEnabled() const;
    bool isRandomModeEnabled() const;

    // The first-pass answers of this session and what the server confirmed of them; made on the
    // first answer, for `bookId`.
    LearningAnswerLedger *ledger() const { return m_ledger.get(); }

    VocabularyApi vocabularyApi;
    QList<LearningWordData> learningWords;
    QStringList answeredWordIds;
    QList<bool> answerResults;
    bool isReviewMode = false;
    bool isPracticeReview = false;
    std::optional<QVariantMap> firstLearningStatistics;
    bool isDailyGoalCompleted = false;
    bool hasNoReviewContent = false;
    bool hasNoLearningContent = false;
    // Set when the session's page closes; the data may outlive it (an upload on its way).
    bool pageClosed = false;
    std::optional<QString> bookId;
    std::optional<QString> pendingRefreshBookId;

private:
    QVariantMap _statistics(int total) const;
    bool _switch(const QString &name, bool defaultValue) const;
    const LearningWordData *_wordByText(const QString &word) const;
    void _startPreloads() const;
    QCoro::Task<void> _refreshBookProgress();
    LearningAnswerLedger &_ledgerFor();

    LearningOptionsBuilderService _optionsBuilder;
    std::unique_ptr<LearningAnswerLedger> m_ledger;
};
