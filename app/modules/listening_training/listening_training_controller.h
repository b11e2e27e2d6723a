#pragma once

#include "listening_training_models.h"
#include "listening_training_service.h"

#include "modules/study_plan/study_plan_api.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "router.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class HybridTtsService;

// The whole dictation drill: the user's word books and choices, the session built by the
// service, the question on screen with its speech, timing and check, the retry after a wrong
// answer and the result dialog. Lives with the route of the selection page; the session page
// pushed over it uses the same instance. Records nothing anywhere.
class ListeningTrainingController : public OptimizedBaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ListeningTrainingSelectionBinding")

    // {id, title, description, wordCount, category, icon, color, selected} per book.
    // The books as cards: id, title, description, wordCount, category, icon, color, selected.
    Q_PROPERTY(QAbstractItemModel *userWordbooks READ userWordbooksModel CONSTANT)
    Q_PROPERTY(QString selectedWordbookId READ selectedWordbookId NOTIFY wordbooksChanged)
    Q_PROPERTY(bool canStartTraining READ canStartTraining NOTIFY wordbooksChanged)
    // 0 the day's new words, 1 the words due for review.
    Q_PROPERTY(int dataSourceIndex READ dataSourceIndex NOTIFY choicesChanged)
    // 0 words, 1 sentences.
    Q_PROPERTY(int questionTypeIndex READ questionTypeIndex NOTIFY choicesChanged)
    Q_PROPERTY(bool isSelectionMode READ isSelectionMode NOTIFY choicesChanged)

    Q_PROPERTY(bool isTraining READ isTraining NOTIFY sessionChanged)
    Q_PROPERTY(QString wordbookTitle READ wordbookTitle NOTIFY sessionChanged)
    Q_PROPERTY(QString questionId READ questionId NOTIFY sessionChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY sessionChanged)
    // The meaning, or "暂无翻译" when the question has none.
    Q_PROPERTY(QString translationText READ translationText NOTIFY sessionChanged)
    Q_PROPERTY(bool hasTranslation READ hasTranslation NOTIFY sessionChanged)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY sessionChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions NOTIFY sessionChanged)
    Q_PROPERTY(int currentQuestionNumber READ currentQuestionNumber NOTIFY sessionChanged)
    Q_PROPERTY(double currentAccuracy READ currentAccuracy NOTIFY sessionChanged)
    // "3/20", never past the total; "67%".
    Q_PROPERTY(QString counterText READ counterText NOTIFY sessionChanged)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY sessionChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY sessionChanged)

    Q_PROPERTY(QString userAnswer READ userAnswer WRITE setUserAnswer NOTIFY answerChanged)
    Q_PROPERTY(int playCount READ playCount NOTIFY answerChanged)
    Q_PROPERTY(bool isAnswerSubmitted READ isAnswerSubmitted NOTIFY answerChanged)
    Q_PROPERTY(bool isAnswerCorrect READ isAnswerCorrect NOTIFY answerChanged)
    Q_PROPERTY(bool canSubmitAnswer READ canSubmitAnswer NOTIFY answerChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY answerChanged)
    Q_PROPERTY(bool showWordDetails READ showWordDetails NOTIFY answerChanged)
    // The question card asks by meaning (the study setting), read live.
    Q_PROPERTY(bool isMeaningMode READ isMeaningMode NOTIFY meaningModeChanged)

public:
    ListeningTrainingController();
    ~ListeningTrainingController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Selection.
    void selectWordbook(const listening::UserWordbook &book);
    Q_INVOKABLE void selectWordbookById(const QString &id);
    void setDataSource(DataSourceType source);
    Q_INVOKABLE void setDataSourceIndex(int index);
    void setQuestionType(listening::ListeningQuestionType type);
    Q_INVOKABLE void setQuestionTypeIndex(int index);
    QCoro::Task<void> refreshWordbooks();
    Q_INVOKABLE void refresh();
    QCoro::Task<void> startTraining();
    // The start button: starts, then pushes the session page when a session is held.
    Q_INVOKABLE void startAndOpen();
    // "去添加词书": the word-book store, then the books again once the user is back.
    Q_INVOKABLE void openWordbookStore();

    // Session.
    QCoro::Task<void> playAudio();
    Q_INVOKABLE void replayAudio();
    Q_INVOKABLE void play();
    QCoro::Task<void> stopAudio();
    Q_INVOKABLE void submitAnswer();
    Q_INVOKABLE void retryAnswer();
    Q_INVOKABLE void skipCurrentQuestion();
    Q_INVOKABLE void nextQuestion();
    Q_INVOKABLE void clearAnswer();
    Q_INVOKABLE void toggleInputMode();
    Q_INVOKABLE void toggleWordDetails();
    Q_INVOKABLE void openStudySettings();
    // The session page went away: speech stops and pending auto-plays are dropped.
    Q_INVOKABLE void sessionPageClosed();
    // The wrong-answer sheet may open for `questionId`: it is still the question on screen,
    // answered wrongly and not re-opened.
    Q_INVOKABLE bool wrongAnswerStillCurrent(const QString &questionId) const;

    const QList<listening::UserWordbook> &userWordbooks() const { return m_userWordbooks; }
    QVariantList userWordbooksView() const;
    QAbstractItemModel *userWordbooksModel() { return &m_userWordbooksModel; }
    const std::optional<listening::UserWordbook> &selectedWordbook() const { return m_selectedWordbook; }
    QString selectedWordbookId() const { return m_selectedWordbook ? m_selectedWordbook->id : QString(); }
    DataSourceType dataSource() const { return m_dataSource; }
    int dataSourceIndex() const { return m_dataSource == DataSourceType::review ? 1 : 0; }
    listening::ListeningQuestionType questionType() const { return m_questionType; }
    int questionTypeIndex() const { return int(m_questionType); }
    listening::ListeningInputMode inputMode() const { return m_inputMode; }
    bool isSelectionMode() const { return m_inputMode == listening::ListeningInputMode::selection; }
    const std::optional<listening::ListeningTrainingSession> &currentSession() const { return m_currentSession; }
    const std::optional<listening::ListeningQuestion> &currentQuestion() const { return m_currentQuestion; }
    std::optional<listening::ListeningAnswerStatus> answerStatus() const { return m_answerStatus; }

    bool isTraining() const { return m_currentSession && m_currentQuestion; }
    bool canStartTraining() const { return m_selectedWordbook && !m_userWordbooks.isEmpty(); }
    bool canSubmitAnswer() const { return !m_userAnswer.trimmed().isEmpty() && !m_isAnswerSubmitted; }
    bool canRetry() const { return m_isAnswerSubmitted && m_answerStatus == listening::ListeningAnswerStatus::incorrect; }
    int totalQuestions() const { return m_currentSession ? int(m_currentSession->questions.size()) : 0; }
    int currentQuestionIndex() const { return m_currentQuestionIndex; }
    int currentQuestionNumber() const { return m_currentQuestionIndex + 1; }
    double currentAccuracy() const { return m_currentSession ? m_currentSession->accuracy() : 0.0; }
    QString wordbookTitle() const;
    QString questionId() const { return m_currentQuestion ? m_currentQuestion->id : QString(); }
    QString questionText() const { return m_currentQuestion ? m_currentQuestion->text : QString(); }
    bool hasTranslation() const { return m_currentQuestion && m_currentQuestion->translation; }
    QString translationText() const;
    QString counterText() const;
    QString accuracyText() const;
    double progressValue() const;

    QString userAnswer() const { return m_userAnswer; }
    void setUserAnswer(const QString &answer);
    int playCount() const { return m_playCount; }
    bool isAnswerSubmitted() const { return m_isAnswerSubmitted; }
    bool isAnswerCorrect() const { return m_answerStatus == listening::ListeningAnswerStatus::correct; }
    bool showWordDetails() const { return m_showWordDetails; }
    bool isMeaningMode() const;

    // The start-up message when a book has no words for the source.
    static QString noWordsMessage(bool isReview);
    // The start-up message when the book's daily words of today are all learned.
    static inline const QString dailyWordsLearnedMessage = QStringLiteral("该词书今天的每日学习单词已学完，可以切换到复习词模式，或选择其他词书");
    // The six lines of the result dialog.
    static QString resultText(const listening::ListeningTrainingSession &session);

    static constexpr auto autoPlayDelay = std::chrono::milliseconds(500);

signals:
    void wordbooksChanged();
    void choicesChanged();
    void sessionChanged();
    void answerChanged();
    void meaningModeChanged();
    // The answer field takes the focus (a question starts, a retry, clearing).
    void focusAnswerRequested();
    // An answer was submitted; `correct` tells which.
    void answerSubmitted(bool correct);

private:
    QCoro::Task<void> _loadUserWordbooks();
    void _initializeControllers();
    void _clearTrainingData();
    void _startFirstQuestion();
    void _startAnswerTimer();
    int _getAnswerTimeSeconds() const;
    void _resetQuestionState();
    void _resetTraining();
    void _finishTraining();
    void _disposeControllers();
    QCoro::Task<void> preloadAllAudios();
    QCoro::Task<void> preloadNextAudio();
    void _autoPlay();
    QCoro::Task<void> _startAndOpen();
    QCoro::Task<void> _showResult(listening::ListeningTrainingSession session);
    void _pushSessionPage();

    ListeningTrainingService *m_service = nullptr;
    QPointer<QObject> m_settings;

    QList<listening::UserWordbook> m_userWordbooks;
    VariantListModel m_userWordbooksModel{
        {"id", "title", "description", "wordCount", "category", "icon", "color", "selected"}};
    std::optional<listening::UserWordbook> m_selectedWordbook;
    DataSourceType m_dataSource = DataSourceType::newWords;
    listening::ListeningQuestionType m_questionType = listening::ListeningQuestionType::word;
    listening::ListeningInputMode m_inputMode = listening::ListeningInputMode::keyboard;
    std::optional<listening::ListeningTrainingSession> m_currentSession;
    std::optional<listening::ListeningQuestion> m_currentQuestion;
    int m_currentQuestionIndex = 0;
    QString m_userAnswer;
    int m_playCount = 0;
    std::optional<listening::ListeningAnswerStatus> m_answerStatus;
    bool m_isAnswerSubmitted = false;
    bool m_showWordDetails = false;
    std::optional<QDateTime> answerStartTime;
    bool _isClosed = false;
    // Raised whenever what is on screen is replaced (another question, a closed session page),
    // so a late speech result or auto-play of an earlier one changes nothing.
    quint64 m_questionRun = 0;
    // The learner's taps on a speaker so far: an auto-play whose wait saw one does not play.
    quint64 m_learnerPlays = 0;
    // When the latest playing was begun, and on which question.
    std::optional<qint64> m_playBegunMs;
    quint64 m_playBegunRun = 0;
    // The playings of the question: a replay takes over from the one before, whose answer then
    // tells nothing.
    LatestRequest m_plays;
    bool m_sessionPageOpen = false;
    // A start is on its way: a reload of the books that ends first keeps its loading view.
    bool m_starting = false;
};

// The route's binding: the service, then the controller, both lazily.
class ListeningTrainingSelectionBinding : public zf::Binding
{
public:
    void dependencies() override;
};
