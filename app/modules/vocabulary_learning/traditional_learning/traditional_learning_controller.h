#pragma once

#include "base/controller/base_controller.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"
#include "global/services/app_lifecycle_service.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/word_learning/question/learning_question.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_audio_preloader.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_audio_service.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_data_service.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_sentence_service.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_answer.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_result_page.h"

#include "reactive.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// One traditional session on one word book: one multiple-choice question per word, a result page
// per answer, the wrong-word review at the end of a new-learning pass, and the uploads (at the
// completion, when the learner leaves, when the app goes to the background and when the page
// closes) by the one upload rule of the data service. The answer to the question on screen is its
// TraditionalAnswer's, the result page's word its TraditionalResultPage's.
class TraditionalLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the route's binding")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The page's view of the answer: only the current question's (see answerShown).
    Q_PROPERTY(int selectedIndex READ shownSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int correctIndex READ correctIndexValue NOTIFY correctIndexChanged)
    Q_PROPERTY(bool isAnswered READ answerShown NOTIFY isAnsweredChanged)
    Q_PROPERTY(bool showCompletionPage READ showCompletionPage NOTIFY showCompletionPageChanged)
    Q_PROPERTY(int emptyReason READ emptyReasonValue NOTIFY emptyReasonChanged)
    Q_PROPERTY(bool hasQuestions READ hasQuestions NOTIFY hasQuestionsChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions NOTIFY totalQuestionsChanged)
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY isReviewModeChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    // The key of the question or result on screen ("question_3", "result_3"): a new key is a new view.
    Q_PROPERTY(QString viewKey READ viewKey NOTIFY viewKeyChanged)
    Q_PROPERTY(QString resultPageWordId READ resultPageWordId NOTIFY resultPageWordIdChanged)
    Q_PROPERTY(QVariantMap question READ questionMap NOTIFY questionChanged)
    Q_PROPERTY(QVariantMap result READ resultMap NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap statistics READ statisticsMap NOTIFY statisticsChanged)
    Q_PROPERTY(LearningCompletion *completion READ completion NOTIFY completionChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY emptyStateChanged)
    Q_PROPERTY(bool showSentenceReconstruction READ showSentenceReconstruction NOTIFY showSentenceReconstructionChanged)
    Q_PROPERTY(QVariantMap sentenceData READ sentenceDataMap NOTIFY sentenceDataChanged)

public:
    static constexpr auto loadTimeout = std::chrono::seconds(45);
    static constexpr auto nextDebounce = std::chrono::milliseconds(200);
    // From the completion page to the milestone check.
    static constexpr auto milestoneDelay = std::chrono::milliseconds(500);
    static constexpr int reviewGoal = 9999;

    TraditionalLearningController(std::optional<QList<LearningWordData>> prefetchedWords, int dailyGoal,
                                  QObject *parent = nullptr);
    ~TraditionalLearningController() override;

    // The book and kind of session come from the route once it is on the stack.
    void setSession(std::optional<QString> bookId, bool isReviewMode);

    void onInit() override;
    void onReady() override;
    void onClose() override;
    void didChangeAppLifecycleState(AppLifecycleState state);

    Q_INVOKABLE void selectAnswer(int index);
    Q_INVOKABLE void checkAnswer();
    Q_INVOKABLE void previous() { previousQuestion(); }
    Q_INVOKABLE void handleNextFromResult();
    Q_INVOKABLE void slash() { slashCurrentWord(); }
    Q_INVOKABLE void back() { backAndSaveRecords(); }
    Q_INVOKABLE void play() { playAudio(); }
    Q_INVOKABLE void playExample() { playExampleAudio(); }
    Q_INVOKABLE void restart() { restartPractice(); }
    // The result page is built: its automatic pronunciation and its index listener, right after.
    Q_INVOKABLE void resultPageShown();
    // Keeps `resultPageWordId` on the word at `currentIndex` while the result page is up.
    void startResultPageIndexListener();
    void stopResultPageIndexListener();
    // The sentence step's end: its result (practice only), or a skip.
    Q_INVOKABLE void onSentenceReconstructionCompleted(bool isCorrect, int timeSpentSeconds)
    {
        onSentenceReconstructionCompleted(SentenceReconstructionResult{isCorrect, timeSpentSeconds});
    }
    void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result);
    Q_INVOKABLE void skipSentenceReconstruction();

    QCoro::Task<void> previousQuestion();
    QCoro::Task<void> nextQuestion();
    QCoro::Task<void> slashCurrentWord();
    QCoro::Task<void> backAndSaveRecords();
    // The completion's learn-again and review-again buttons: a practice pass over the same words.
    QCoro::Task<void> restartReview();
    QCoro::Task<void> restartPractice();
    QCoro::Task<void> playAudio();
    QCoro::Task<void> playExampleAudio();
    QCoro::Task<void> autoPlayOnResultPageIfNeeded();

    int currentIndex() const { return m_index.value(); }
    std::optional<int> selectedIndex() const { return m_answer->selectedIndex(); }
    std::optional<int> correctIndex() const { return m_answer->correctIndex(); }
    int selectedIndexValue() const { return m_answer->selectedIndex().value_or(-1); }
    int correctIndexValue() const { return m_answer->correctIndex().value_or(-1); }
    bool isAnswered() const { return m_answer->isAnswered(); }
    // The answer state belongs to the question on screen. Moving on, the index changes at once and
    // the answer state is cleared 100 ms later; meanwhile the next question shows unanswered, not
    // as a result page revealing its answer.
    bool answerShown() const { return m_answer->shownOn(m_index.value()); }
    int shownSelectedIndex() const { return m_answer->selectedIndexShownOn(m_index.value()); }
    bool showCompletionPage() const { return m_showCompletionPage; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    int emptyReasonValue() const { return m_emptyReason ? int(*m_emptyReason) : -1; }
    bool hasQuestions() const { return !m_questions.isEmpty() && !m_data->learningWords.isEmpty(); }
    int totalQuestions() const { return m_totalQuestions; }
    bool isReviewMode() const { return m_data->isReviewMode; }
    bool canGoBack() const { return m_index.value() > 0; }
    QString progressText() const;
    QString viewKey() const { return (answerShown() ? QStringLiteral("result_") : QStringLiteral("question_")) + QString::number(m_index.value()); }
    QString resultPageWordId() const { return m_resultPage->wordId(); }
    std::optional<QString> bookId() const { return m_bookId; }
    bool recordsSaved() const { return m_recordsSaved; }
    const QList<LearningQuestion> &questions() const { return m_questions; }
    const QList<LearningWordData> &learningWords() const { return m_data->learningWords; }
    QString getCurrentWordId() const { return m_data->getCurrentWordId(m_index.value()); }
    // The question at `currentIndex`; read only while one is there (`hasQuestions`).
    const LearningQuestion &currentQuestion() const { return m_questions.at(m_index.value()); }
    // A learning word's details by its text, for the question and result pages.
    std::optional<QString> getPronunciationFromAPI(const QString &word) const { return m_data->getPronunciationFromAPI(word); }
    std::optional<QString> getExampleSentenceFromAPI(const QString &word) const { return m_data->getExampleSentenceFromAPI(word); }
    std::optional<QString> getExampleTranslationFromAPI(const QString &word) const
    {
        return m_data->getExampleTranslationFromAPI(word);
    }
    QString getExplanationFromAPI(const QString &word) const { return m_data->getExplanationFromAPI(word); }
    std::optional<QString> getPartOfSpeechFromAPI(const QString &word) const { return m_data->getPartOfSpeechFromAPI(word); }
    QVariantMap getLearningStatistics() const { return m_data->getLearningStatistics(m_totalQuestions); }
    TraditionalLearningDataService &dataService() const { return *m_data; }
    TraditionalLearningAudioService &audioService() const { return *m_audio; }
    TraditionalLearningSentenceService &sentenceService() const { return *m_sentence; }
    // The step is on screen: shown and with an exercise.
    bool showSentenceReconstruction() const
    {
        return m_sentence->showSentenceReconstruction() && m_sentence->currentSentenceData().has_value();
    }
    const std::optional<SentenceReconstructionData> &currentSentenceData() const { return m_sentence->currentSentenceData(); }
    // The exercise on screen for the page: {"id", "translation", "words"} (texts in sentence order);
    // empty while none is.
    QVariantMap sentenceDataMap() const;

    QVariantMap questionMap() const;
    QVariantMap resultMap() const;
    QVariantMap statisticsMap() const;
    LearningCompletion *completion() const { return m_completion.get(); }
    // The empty state's type (0 goal reached, 1 nothing to learn, 2 nothing due), title, subtitle
    // and buttons for the current empty reason.
    QVariantMap emptyState() const;
    Q_INVOKABLE void openStudySettings();
    // The word feedback sheet for the question on screen, from the question page or the result page.
    Q_INVOKABLE void showQuestionFeedback();
    Q_INVOKABLE void showResultFeedback();
    // The achievement poster of the session; a failure is shown as a toast.
    QCoro::Task<void> shareTraditionalLearningAchievement(int total, int correctCount, bool isReview, double accuracy);

signals:
    void currentIndexChanged();
    void selectedIndexChanged();
    void correctIndexChanged();
    void isAnsweredChanged();
    void showCompletionPageChanged();
    void emptyReasonChanged();
    void hasQuestionsChanged();
    void totalQuestionsChanged();
    void isReviewModeChanged();
    void canGoBackChanged();
    void progressTextChanged();
    void viewKeyChanged();
    void resultPageWordIdChanged();
    void questionChanged();
    void resultChanged();
    void statisticsChanged();
    void completionChanged();
    void emptyStateChanged();
    void showSentenceReconstructionChanged();
    void sentenceDataChanged();

private:
    // Keeps a play the learner asked for from an auto-play still getting ready.
    void _keepLearnersPlay();
    QCoro::Task<void> _start();
    QCoro::Task<void> _loadLearningWords();
    void _usePrefetchedWords();
    void _startPlay();
    // The first two words and their examples fetched together, after the questions are shown.
    void _preloadFirstFewWordsDuringLoading();
    void _autoPlayFirstQuestion();
    void _autoPlayFirstWrongQuestion(int index);
    // A practice pass over the session's words: questions made anew, all words queued for
    // preloading, the first one spoken.
    void _regenerateQuestionsAndPreload();
    // Back at the first question, unanswered, the completion page gone.
    void _resetLearningState();
    // The page's close: what is not yet confirmed goes out (not awaited: the close cannot wait).
    void _saveLearningRecordsOnExitIfNeeded();
    // The application paused: what is not yet confirmed goes out.
    void _saveOnAppBackground();
    void _autoPlayQuestion(int index);
    QCoro::Task<void> _completeLearning();
    void displayCompletionPage();
    void _resetQuestionState();
    // The answer state dropped at once (no pending reset, no sentence step).
    void _clearAnswerState();
    QCoro::Task<void> _handlePendingAudioRequests();
    QCoro::Task<void> _preloadNextTwoWords();
    void _ensureAnswerStateIntegrity();
    void _startSentenceStepIfEnabled();
    void _setCurrentIndex(int index);
    // Starts an upload of the answers due; `recordsSaved` follows the server's confirmation.
    void _saveInBackground();
    std::pair<QString, QString> _spoken(const LearningQuestion &question) const;
    // What the page shows of the session, to tell at each change which of it changed; the
    // completion by the number of the one made last, since a new one may take the old one's place.
    struct Shown
    {
        int currentIndex;
        int selectedIndex;
        int correctIndex;
        bool isAnswered;
        bool showCompletionPage;
        int emptyReason;
        bool hasQuestions;
        int totalQuestions;
        bool isReviewMode;
        bool canGoBack;
        QString progressText;
        QString viewKey;
        QString resultPageWordId;
        QVariantMap question;
        QVariantMap result;
        QVariantMap statistics;
        quint64 completionSerial;
        QVariantMap emptyState;
        bool showSentenceReconstruction;
        QVariantMap sentenceData;
    };
    Shown _shown() const;
    // The signal of each property that changed since the page was last told.
    void _changed();

    std::optional<QList<LearningWordData>> m_prefetchedWords;
    std::optional<QString> m_bookId;
    int m_dailyGoal = 20;
    zf::ObservableInt m_index{0};
    QList<LearningQuestion> m_questions;
    int m_totalQuestions = 0;
    bool m_showCompletionPage = false;
    std::optional<LearningEmptyReason> m_emptyReason;
    bool m_isProcessingNext = false;
    // A slash is between its tap and its end.
    bool m_isSlashing = false;
    // The completion's upload is on its way: a 下一题 tapped again meanwhile completes nothing more.
    bool m_isCompleting = false;
    zf::TimerHandle m_nextTimer;
    // The move (next, back, a slash, the wrong words' review) whose question is to be spoken once
    // its speech is ready: a later move takes it over, and an earlier one then speaks nothing.
    LatestRequest m_spokenMoves;
    bool m_recordsSaved = false;
    bool m_started = false;
    std::shared_ptr<LearningSpeech> m_speech;
    // The collaborators in the order they are made: audio, data, sentence step, fast switching,
    // preloads. The data is shared so an upload started when the page closes outlives it.
    // Shared so the close can stop the speech before it lets the audio go.
    std::shared_ptr<TraditionalLearningAudioService> m_audio;
    std::shared_ptr<TraditionalLearningDataService> m_data;
    std::unique_ptr<TraditionalLearningSentenceService> m_sentence;
    std::unique_ptr<TraditionalLearningFastSwitchManager> m_fastSwitchManager;
    std::unique_ptr<TraditionalLearningAudioPreloader> m_audioPreloader;
    // Children of the controller.
    TraditionalAnswer *m_answer;
    TraditionalResultPage *m_resultPage;
    zf::Worker m_lifecycleWorker;
    std::unique_ptr<LearningCompletion> m_completion;
    quint64 m_completionSerial = 0;
    Shown m_shown{};
};
