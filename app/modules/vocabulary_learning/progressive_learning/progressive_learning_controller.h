#pragma once

#include "base/controller/base_controller.h"
#include "global/services/app_lifecycle_service.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_matching_helper.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_spelling_helper.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_question_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_stage_service.h"

#include "reactive.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One progressive session on one word book. The day's words are cut into groups; each group
// passes its stages (word detail with a self-assessment, listening, multiple choice, the review
// of wrong answers, spelling with the review of its errors, sentence reconstruction and matching)
// and the session ends when the last group is done.
//
// The class is divided by concern over its source files: the session itself and its lifecycle
// (loading, clearing, saving, the completion event: progressive_learning_controller_lifecycle.cpp),
// the stage bookkeeping with auto-play and the word-detail choice (…_stage.cpp), word moves,
// skip, slash, group completion and restarts (…_navigation.cpp), and the stage questions and
// their answers with the spelling check and the matching board (…_questions.cpp, over the two
// helpers the session owns).
//
// The current group is the source of truth for stage and word position; `currentStage` and
// `currentWordIndex` are copies. Words are replaced by copies, never changed in place. Timers and
// delayed steps hold a guard on the controller and do nothing once it is gone.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route's binding")
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY stateChanged)
    Q_PROPERTY(bool isPracticeMode READ isPracticeMode NOTIFY stateChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY stateChanged)
    Q_PROPERTY(int emptyReason READ emptyReasonValue NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY stateChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY stateChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY stateChanged)
    Q_PROPERTY(int currentGroupIndex READ currentGroupIndex NOTIFY stateChanged)
    // LearningStage's number.
    Q_PROPERTY(int currentStage READ currentStageValue NOTIFY stateChanged)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY stateChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY stateChanged)
    // "第3/4组"; empty while the chip is hidden (no groups).
    Q_PROPERTY(QString groupProgressText READ groupProgressText NOTIFY stateChanged)
    Q_PROPERTY(bool canSlash READ canSlash NOTIFY stateChanged)
    Q_PROPERTY(bool swipeEnabled READ swipeEnabled NOTIFY stateChanged)
    // The current word for the views: {"id", "word", "translation", "partOfSpeech",
    // "pronunciation", "explanation", "exampleSentence", "exampleTranslation"}; empty without one.
    Q_PROPERTY(QVariantMap currentWord READ currentWordMap NOTIFY stateChanged)
    // A new key for every word and stage: views keyed by it start afresh.
    Q_PROPERTY(QString wordKey READ wordKey NOTIFY stateChanged)
    // {"word", "options", "correctIndex"}; empty while none is published.
    Q_PROPERTY(QVariantMap listeningQuestion READ listeningQuestionMap NOTIFY stateChanged)
    Q_PROPERTY(int selectedListeningIndex READ selectedListeningIndex NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap multipleChoiceQuestion READ multipleChoiceQuestionMap NOTIFY stateChanged)
    Q_PROPERTY(int selectedMultipleChoiceIndex READ selectedMultipleChoiceIndex NOTIFY stateChanged)
    // {"words" (the right order), "shuffledWords", "translation" (of the example; absent when the
    // word has none), "serial" (new for every question published)}; empty while none is published.
    Q_PROPERTY(QVariantMap sentenceQuestion READ sentenceQuestionMap NOTIFY stateChanged)
    Q_PROPERTY(ProgressiveSpellingHelper *spellingHelper READ spellingHelper CONSTANT)
    Q_PROPERTY(ProgressiveMatchingHelper *matchingHelper READ matchingHelper CONSTANT)
    Q_PROPERTY(LearningCompletion *completion READ completion NOTIFY stateChanged)
    // The word-detail translation starts hidden for every word.
    Q_PROPERTY(bool previewTranslationHidden READ previewTranslationHidden NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds answerPause{1500};
    // The matching board's verdict stands this long before the group ends.
    static constexpr std::chrono::milliseconds matchingPause{1800};
    static constexpr std::chrono::milliseconds moveTail{300};
    static constexpr std::chrono::milliseconds moveSettle{50};
    static constexpr int defaultWordsPerGroup = 5;

    ProgressiveLearningController(bool isReviewMode, std::optional<QList<LearningWordData>> prefetchedWords,
                                  QString vocabularyBookId, QObject *parent = nullptr);
    ~ProgressiveLearningController() override;

    // The book id and review flag are read from the current route when the session starts: the
    // path parameter "vocabularyBookId" ("" when absent) and the argument "isReviewMode" (false
    // without arguments or without the key).
    void takeSessionFromRoute() { m_takesRouteSession = true; }
    void setSession(QString vocabularyBookId, bool isReviewMode);

    // Words per group from the learner's setting: 5, 10, 15 or 20, else 5.
    static int _getWordsPerGroupFromSettings();
    // The page's own measure of a word for the completion view: `know` is right; any other word
    // is right when at least one multiple-choice, spelling or matching result is set and at least
    // 70 % of those set are true.
    static bool isWordCorrectForDisplay(const ProgressiveLearningWord &word);
    static QString stageTitleOf(LearningStage stage);

    void onInit() override;
    void onReady() override;
    void onClose() override;
    void didChangeAppLifecycleState(AppLifecycleState state);

    // State.
    const QString &vocabularyBookId() const { return m_vocabularyBookId; }
    bool isReviewMode() const { return m_isReviewMode; }
    bool isPracticeMode() const { return m_isPracticeMode; }
    bool isCompleted() const { return m_isCompleted; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    int emptyReasonValue() const { return m_emptyReason ? int(*m_emptyReason) : -1; }
    QVariantMap emptyState() const;
    int dailyGoal() const { return m_dailyGoal; }
    int wordsPerGroup() const { return m_wordsPerGroup; }
    const std::vector<ProgressiveLearningGroup> &groups() const { return m_groups; }
    bool hasGroups() const { return !m_groups.empty(); }
    int groupCount() const { return int(m_groups.size()); }
    int currentGroupIndex() const { return m_currentGroupIndex; }
    LearningStage currentStage() const { return m_currentStage; }
    int currentStageValue() const { return int(m_currentStage); }
    QString stageTitle() const { return stageTitleOf(m_currentStage); }
    int currentWordIndex() const { return m_currentWordIndex; }
    QString groupProgressText() const;
    bool canSlash() const { return !m_isCompleted && !m_groups.empty(); }
    bool swipeEnabled() const;
    ProgressiveLearningGroup *currentGroup();
    const ProgressiveLearningGroup *currentGroup() const;
    ProgressiveLearningWordPtr currentWord();
    QVariantMap currentWordMap() const;
    QString wordKey() const;
    const std::optional<ListeningQuestion> &listeningQuestion() const { return m_listeningQuestion; }
    const std::optional<MultipleChoiceQuestion> &multipleChoiceQuestion() const { return m_multipleChoiceQuestion; }
    const std::optional<SentenceReconstructionQuestion> &sentenceReconstructionQuestion() const
    {
        return m_sentenceReconstructionQuestion;
    }
    int selectedListeningIndex() const { return m_selectedListeningIndex; }
    int selectedMultipleChoiceIndex() const { return m_selectedMultipleChoiceIndex; }
    QVariantMap listeningQuestionMap() const;
    QVariantMap multipleChoiceQuestionMap() const;
    QVariantMap sentenceQuestionMap() const;
    ProgressiveSpellingHelper *spellingHelper() const { return m_spellingHelper; }
    ProgressiveMatchingHelper *matchingHelper() const { return m_matchingHelper; }
    LearningCompletion *completion() const { return m_completion.get(); }
    // What the completion view shows: {"total", "correct", "wrong", "accuracy"}.
    QVariantMap completionStatistics() const;
    bool previewTranslationHidden() const;
    ProgressiveLearningStageService &stageService() { return m_stageService; }
    ProgressiveLearningAudioService &audioService() { return *m_audioService; }
    ProgressiveLearningDataService &dataService() { return *m_dataService; }

    // Stage: the word-detail self-assessment.
    void handleWordDetailChoice(UserChoice choice);
    Q_INVOKABLE void choose(int choice) { handleWordDetailChoice(static_cast<UserChoice>(choice)); }

    // Navigation.
    QCoro::Task<void> goToPreviousWord();
    QCoro::Task<void> goToNextWord();
    void skipCurrentWord();
    QCoro::Task<void> slashCurrentWord();
    QCoro::Task<void> restartLearningPractice();
    QCoro::Task<void> restartReview();
    void restartLearning();
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveLearningWordPtr word);
    Q_INVOKABLE void previous() { goToPreviousWord(); }
    Q_INVOKABLE void next() { goToNextWord(); }
    Q_INVOKABLE void skip() { skipCurrentWord(); }
    Q_INVOKABLE void slash() { slashCurrentWord(); }

    // Questions.
    void handleListeningAnswer(int index);
    void handleMultipleChoiceAnswer(int index);
    void handleSentenceReconstructionAnswer(const QStringList &words);
    Q_INVOKABLE void answerListening(int index) { handleListeningAnswer(index); }
    Q_INVOKABLE void answerMultipleChoice(int index) { handleMultipleChoiceAnswer(index); }
    Q_INVOKABLE void answerSentence(const QStringList &words) { handleSentenceReconstructionAnswer(words); }
    // Spelling: the check of the spelling helper's answer, the error sheet's two ways on.
    Q_INVOKABLE void submitSpellingAnswer();
    Q_INVOKABLE void skipSpellingWord();
    Q_INVOKABLE void retrySpelling();
    // Matching: a tap on card `index` of a column.
    Q_INVOKABLE void handleMatchingSelection(int index, bool isRussian);
    // Told (Russian card index, Chinese card index) of every wrong pair; null clears it.
    void setOnWrongMatchCallback(std::function<void(int, int)> callback);
    bool hasWrongMatchCallback() const { return bool(m_matchingHelper->onWrongMatch); }

    // The page's actions.
    Q_INVOKABLE void speak(const QString &text);
    Q_INVOKABLE void speakRussian(const QString &text);
    Q_INVOKABLE void showFeedback();
    Q_INVOKABLE void openStudySettings();

signals:
    void stateChanged();

private:
    friend class ProgressiveLearningControllerTestAccess;

    // Lifecycle.
    QCoro::Task<void> _loadLearningWords();
    void _usePrefetchedWords();
    void _takeWords(const QList<LearningWordData> &words);
    void _clearAllData();
    void _emitLearningCompletedEvent();
    void _saveLearningRecord();
    void _saveOnAppBackground();
    void _buildCompletion();
    void _startTracker();
    void _stopTracker();

    // Stage.
    void _updateCurrentStage();
    void _autoPlayIfStageSupports(std::chrono::milliseconds delay = std::chrono::milliseconds(100));
    void _syncCurrentWordIndex(const ProgressiveLearningGroup &group);
    // Puts a copy of `word` with `changes` in its place in the current group; the copy, or null
    // when the word is not in the group.
    ProgressiveLearningWordPtr _replaceWord(const ProgressiveLearningWordPtr &word, const ProgressiveWordResults &changes);

    // Navigation.
    QCoro::Task<void> _navigateToWord(bool forward);
    void _handleGroupCompletion();
    QCoro::Task<void> _restart(bool review);
    void _advanceAfterAnswer(LearningStage stage);

    // Questions.
    void _prepareListeningQuestion();
    void _prepareMultipleChoiceQuestion();
    void _prepareSentenceReconstructionQuestion();
    void _moveToNextSpellingWord();
    void _checkMatchingResults();
    void _skipUnpreparedWord(LearningStage stage);
    void _prepareFor(LearningStage stage);
    // Checks a listening or multiple-choice answer and records it on the word asked.
    void _answerChoice(LearningStage stage, int index);

    void update() { emit stateChanged(); }

    QString m_vocabularyBookId;
    std::optional<QList<LearningWordData>> m_prefetchedWords;
    int m_dailyGoal = 20;
    int m_wordsPerGroup = defaultWordsPerGroup;
    std::shared_ptr<LearningSpeech> m_speech;
    std::unique_ptr<ProgressiveLearningAudioService> m_audioService;
    // Shared so that an upload started when the page closes outlives it.
    std::shared_ptr<ProgressiveLearningDataService> m_dataService;
    std::unique_ptr<ProgressiveLearningQuestionService> m_questionService;
    ProgressiveLearningStageService m_stageService;
    bool m_isReviewMode = false;
    bool m_isPracticeMode = false;
    std::vector<ProgressiveLearningGroup> m_groups;
    int m_currentGroupIndex = 0;
    bool m_isCompleted = false;
    LearningStage m_currentStage = LearningStage::wordDetail;
    int m_currentWordIndex = 0;
    std::optional<LearningEmptyReason> m_emptyReason;
    std::optional<ListeningQuestion> m_listeningQuestion;
    int m_selectedListeningIndex = -1;
    std::optional<MultipleChoiceQuestion> m_multipleChoiceQuestion;
    int m_selectedMultipleChoiceIndex = -1;
    std::optional<SentenceReconstructionQuestion> m_sentenceReconstructionQuestion;
    int m_sentenceQuestionSerial = 0;
    // Children of the controller.
    ProgressiveSpellingHelper *m_spellingHelper = nullptr;
    ProgressiveMatchingHelper *m_matchingHelper = nullptr;
    bool m_isProcessing = false;
    // Fake-clock milliseconds until which a further self-assessment is ignored.
    qint64 m_choiceBlockedUntil = 0;
    bool m_started = false;
    bool m_takesRouteSession = false;
    std::unique_ptr<LearningCompletion> m_completion;
    zf::Worker m_lifecycleWorker;
};
