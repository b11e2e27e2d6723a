#pragma once

#include "base/controller/base_controller.h"
#include "global/services/app_lifecycle_service.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_matching_helper.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_spelling_helper.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_answers.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_navigation.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_questions.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_session_state.h"
#include "modules/vocabulary_learning/progressive_learning/progressive_stage_flow.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_audio_service.h"
#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"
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
// The controller holds the session itself and its lifecycle (loading, clearing, saving, the
// completion event, the restarts) and joins for the page the parts that work on the session's
// state (ProgressiveSessionState: groups, stage and word position): the published questions
// (ProgressiveQuestions), the stage flow with auto-play and the word-detail choice
// (ProgressiveStageFlow), the answers with the spelling check and the matching board
// (ProgressiveAnswers, over the two helpers the session owns) and the word moves, skip and slash
// (ProgressiveNavigation). Each says `changed` and the controller `stateChanged`.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route's binding")
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY isReviewModeChanged)
    Q_PROPERTY(bool isPracticeMode READ isPracticeMode NOTIFY isPracticeModeChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY isCompletedChanged)
    Q_PROPERTY(int emptyReason READ emptyReasonValue NOTIFY emptyReasonChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY emptyStateChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY hasGroupsChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY groupCountChanged)
    Q_PROPERTY(int currentGroupIndex READ currentGroupIndex NOTIFY currentGroupIndexChanged)
    // LearningStage's number.
    Q_PROPERTY(int currentStage READ currentStageValue NOTIFY currentStageChanged)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY stageTitleChanged)
    Q_PROPERTY(int currentWordIndex READ currentWordIndex NOTIFY currentWordIndexChanged)
    // "第3/4组"; empty while the chip is hidden (no groups).
    Q_PROPERTY(QString groupProgressText READ groupProgressText NOTIFY groupProgressTextChanged)
    Q_PROPERTY(bool canSlash READ canSlash NOTIFY canSlashChanged)
    Q_PROPERTY(bool swipeEnabled READ swipeEnabled NOTIFY swipeEnabledChanged)
    // The current word for the views: {"id", "word", "translation", "partOfSpeech",
    // "pronunciation", "explanation", "exampleSentence", "exampleTranslation"}; empty without one.
    Q_PROPERTY(QVariantMap currentWord READ currentWordMap NOTIFY currentWordChanged)
    // A new key for every word and stage: views keyed by it start afresh.
    Q_PROPERTY(QString wordKey READ wordKey NOTIFY wordKeyChanged)
    // {"word", "options", "correctIndex"}; empty while none is published.
    Q_PROPERTY(QVariantMap listeningQuestion READ listeningQuestionMap NOTIFY listeningQuestionChanged)
    Q_PROPERTY(int selectedListeningIndex READ selectedListeningIndex NOTIFY selectedListeningIndexChanged)
    Q_PROPERTY(QVariantMap multipleChoiceQuestion READ multipleChoiceQuestionMap NOTIFY multipleChoiceQuestionChanged)
    Q_PROPERTY(int selectedMultipleChoiceIndex READ selectedMultipleChoiceIndex NOTIFY selectedMultipleChoiceIndexChanged)
    // {"words" (the right order), "shuffledWords", "translation" (of the example; absent when the
    // word has none), "serial" (new for every question published)}; empty while none is published.
    Q_PROPERTY(QVariantMap sentenceQuestion READ sentenceQuestionMap NOTIFY sentenceQuestionChanged)
    Q_PROPERTY(ProgressiveSpellingHelper *spellingHelper READ spellingHelper CONSTANT)
    Q_PROPERTY(ProgressiveMatchingHelper *matchingHelper READ matchingHelper CONSTANT)
    Q_PROPERTY(LearningCompletion *completion READ completion NOTIFY completionChanged)
    // The word-detail translation starts hidden for every word.
    Q_PROPERTY(bool previewTranslationHidden READ previewTranslationHidden NOTIFY previewTranslationHiddenChanged)

public:
    static constexpr auto answerPause = ProgressiveAnswers::answerPause;
    static constexpr auto matchingPause = ProgressiveAnswers::matchingPause;
    static constexpr auto moveTail = ProgressiveNavigation::moveTail;
    static constexpr auto moveSettle = ProgressiveNavigation::moveSettle;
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
    // The page's own measure of a word for the completion view.
    static bool isWordCorrectForDisplay(const ProgressiveLearningWord &word)
    {
        return ProgressiveSessionState::isWordCorrectForDisplay(word);
    }
    static QString stageTitleOf(LearningStage stage) { return ProgressiveSessionState::stageTitleOf(stage); }

    void onInit() override;
    void onReady() override;
    void onClose() override;
    void didChangeAppLifecycleState(AppLifecycleState state);

    // State.
    const ProgressiveSessionState &state() const { return m_state; }
    const QString &vocabularyBookId() const { return m_state.vocabularyBookId; }
    bool isReviewMode() const { return m_state.isReviewMode; }
    bool isPracticeMode() const { return m_state.isPracticeMode; }
    bool isCompleted() const { return m_state.isCompleted; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_state.emptyReason; }
    int emptyReasonValue() const { return m_state.emptyReason ? int(*m_state.emptyReason) : -1; }
    QVariantMap emptyState() const;
    int dailyGoal() const { return m_state.dailyGoal; }
    int wordsPerGroup() const { return m_state.wordsPerGroup; }
    const std::vector<ProgressiveLearningGroup> &groups() const { return m_state.groups; }
    bool hasGroups() const { return !m_state.groups.empty(); }
    int groupCount() const { return int(m_state.groups.size()); }
    int currentGroupIndex() const { return m_state.currentGroupIndex; }
    LearningStage currentStage() const { return m_state.currentStage; }
    int currentStageValue() const { return int(m_state.currentStage); }
    QString stageTitle() const { return stageTitleOf(m_state.currentStage); }
    int currentWordIndex() const { return m_state.currentWordIndex; }
    QString groupProgressText() const { return m_state.groupProgressText(); }
    bool canSlash() const { return m_state.canSlash(); }
    bool swipeEnabled() const { return m_state.swipeEnabled(); }
    ProgressiveLearningGroup *currentGroup() { return m_state.currentGroup(); }
    const ProgressiveLearningGroup *currentGroup() const { return m_state.currentGroup(); }
    ProgressiveLearningWordPtr currentWord() { return m_state.currentWord(); }
    QVariantMap currentWordMap() const { return m_state.currentWordMap(); }
    QString wordKey() const { return m_state.wordKey(); }
    const std::optional<ListeningQuestion> &listeningQuestion() const { return m_questions->listening(); }
    const std::optional<MultipleChoiceQuestion> &multipleChoiceQuestion() const { return m_questions->multipleChoice(); }
    const std::optional<SentenceReconstructionQuestion> &sentenceReconstructionQuestion() const
    {
        return m_questions->sentence();
    }
    int selectedListeningIndex() const { return m_questions->selectedListeningIndex(); }
    int selectedMultipleChoiceIndex() const { return m_questions->selectedMultipleChoiceIndex(); }
    QVariantMap listeningQuestionMap() const { return m_questions->listeningMap(); }
    QVariantMap multipleChoiceQuestionMap() const { return m_questions->multipleChoiceMap(); }
    QVariantMap sentenceQuestionMap() const { return m_questions->sentenceMap(); }
    ProgressiveSpellingHelper *spellingHelper() const { return m_spellingHelper; }
    ProgressiveMatchingHelper *matchingHelper() const { return m_matchingHelper; }
    LearningCompletion *completion() const { return m_completion.get(); }
    // What the completion view shows: {"total", "correct", "wrong", "accuracy"}.
    QVariantMap completionStatistics() const { return m_state.completionStatistics(); }
    bool previewTranslationHidden() const;
    ProgressiveLearningStageService &stageService() { return m_stageService; }
    ProgressiveLearningAudioService &audioService() { return *m_audioService; }
    ProgressiveLearningDataService &dataService() { return *m_dataService; }

    // Stage: the word-detail self-assessment.
    void handleWordDetailChoice(UserChoice choice) { m_stageFlow->handleWordDetailChoice(choice); }
    Q_INVOKABLE void choose(int choice) { handleWordDetailChoice(static_cast<UserChoice>(choice)); }

    // Navigation.
    QCoro::Task<void> goToPreviousWord() { return m_navigation->goToPreviousWord(); }
    QCoro::Task<void> goToNextWord() { return m_navigation->goToNextWord(); }
    void skipCurrentWord() { m_navigation->skipCurrentWord(); }
    QCoro::Task<void> slashCurrentWord() { return m_navigation->slashCurrentWord(); }
    QCoro::Task<void> restartLearningPractice();
    QCoro::Task<void> restartReview();
    void restartLearning() { m_navigation->restartLearning(); }
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveLearningWordPtr word)
    {
        return m_navigation->ensureWordAudioReady(std::move(word));
    }
    Q_INVOKABLE void previous() { goToPreviousWord(); }
    Q_INVOKABLE void next() { goToNextWord(); }
    Q_INVOKABLE void skip() { skipCurrentWord(); }
    Q_INVOKABLE void slash() { slashCurrentWord(); }

    // Questions.
    void handleListeningAnswer(int index) { m_answers->handleListeningAnswer(index); }
    void handleMultipleChoiceAnswer(int index) { m_answers->handleMultipleChoiceAnswer(index); }
    void handleSentenceReconstructionAnswer(const QStringList &words) { m_answers->handleSentenceReconstructionAnswer(words); }
    Q_INVOKABLE void answerListening(int index) { handleListeningAnswer(index); }
    Q_INVOKABLE void answerMultipleChoice(int index) { handleMultipleChoiceAnswer(index); }
    Q_INVOKABLE void answerSentence(const QStringList &words) { handleSentenceReconstructionAnswer(words); }
    // Spelling: the check of the spelling helper's answer, the error sheet's two ways on.
    Q_INVOKABLE void submitSpellingAnswer() { m_answers->submitSpellingAnswer(); }
    Q_INVOKABLE void skipSpellingWord() { m_answers->skipSpellingWord(); }
    Q_INVOKABLE void retrySpelling() { m_answers->retrySpelling(); }
    // Matching: a tap on card `index` of a column.
    Q_INVOKABLE void handleMatchingSelection(int index, bool isRussian) { m_answers->handleMatchingSelection(index, isRussian); }
    // Told (Russian card index, Chinese card index) of every wrong pair; null clears it.
    void setOnWrongMatchCallback(std::function<void(int, int)> callback) { m_matchingHelper->onWrongMatch = std::move(callback); }
    bool hasWrongMatchCallback() const { return bool(m_matchingHelper->onWrongMatch); }

    // The page's actions.
    Q_INVOKABLE void speak(const QString &text);
    Q_INVOKABLE void speakRussian(const QString &text);
    Q_INVOKABLE void showFeedback();
    Q_INVOKABLE void openStudySettings();

signals:
    // After every change of the session (the stage views follow it); each property's own signal
    // comes first, for what of it changed.
    void stateChanged();
    void isReviewModeChanged();
    void isPracticeModeChanged();
    void isCompletedChanged();
    void emptyReasonChanged();
    void emptyStateChanged();
    void hasGroupsChanged();
    void groupCountChanged();
    void currentGroupIndexChanged();
    void currentStageChanged();
    void stageTitleChanged();
    void currentWordIndexChanged();
    void groupProgressTextChanged();
    void canSlashChanged();
    void swipeEnabledChanged();
    void currentWordChanged();
    void wordKeyChanged();
    void listeningQuestionChanged();
    void selectedListeningIndexChanged();
    void multipleChoiceQuestionChanged();
    void selectedMultipleChoiceIndexChanged();
    void sentenceQuestionChanged();
    void completionChanged();
    void previewTranslationHiddenChanged();

private:
    friend class ProgressiveLearningControllerTestAccess;

    // Lifecycle.
    QCoro::Task<void> _loadLearningWords();
    void _usePrefetchedWords();
    // The words' head preload, the groups and the first stage; then the current group's preloads.
    void _takeWords(const QList<LearningWordData> &words);
    void _preloadCurrentGroup();
    void _clearAllData();
    void _emitLearningCompletedEvent();
    void _saveLearningRecord();
    void _saveOnAppBackground();
    void _buildCompletion();
    void _startTracker();
    void _stopTracker();

    QCoro::Task<void> _restart(bool review);
    // Every group is done: the completion, the record and the completion event.
    void _finishSession();

    void update() { emit stateChanged(); }
    // What the page shows of the session, to tell at each change which of it changed; the
    // completion by the number of the one made last, since a new one may take the old one's place.
    struct Shown
    {
        bool isReviewMode;
        bool isPracticeMode;
        bool isCompleted;
        int emptyReason;
        QVariantMap emptyState;
        bool hasGroups;
        int groupCount;
        int currentGroupIndex;
        int currentStage;
        QString stageTitle;
        int currentWordIndex;
        QString groupProgressText;
        bool canSlash;
        bool swipeEnabled;
        QVariantMap currentWord;
        QString wordKey;
        QVariantMap listeningQuestion;
        int selectedListeningIndex;
        QVariantMap multipleChoiceQuestion;
        int selectedMultipleChoiceIndex;
        QVariantMap sentenceQuestion;
        quint64 completionSerial;
        bool previewTranslationHidden;
    };
    Shown _shown() const;
    // The signal of each property that changed since the page was last told.
    void _tell();

    ProgressiveSessionState m_state;
    std::optional<QList<LearningWordData>> m_prefetchedWords;
    std::shared_ptr<LearningSpeech> m_speech;
    std::unique_ptr<ProgressiveLearningAudioService> m_audioService;
    // Shared so that an upload started when the page closes outlives it.
    std::shared_ptr<ProgressiveLearningDataService> m_dataService;
    ProgressiveLearningStageService m_stageService;
    // Children of the controller.
    ProgressiveSpellingHelper *m_spellingHelper = nullptr;
    ProgressiveMatchingHelper *m_matchingHelper = nullptr;
    // The parts over the state, made after and gone before what they use.
    std::unique_ptr<ProgressiveQuestions> m_questions;
    std::unique_ptr<ProgressiveStageFlow> m_stageFlow;
    std::unique_ptr<ProgressiveAnswers> m_answers;
    std::unique_ptr<ProgressiveNavigation> m_navigation;
    bool m_started = false;
    bool m_takesRouteSession = false;
    std::unique_ptr<LearningCompletion> m_completion;
    quint64 m_completionSerial = 0;
    zf::Worker m_lifecycleWorker;
    Shown m_shown{};
};
