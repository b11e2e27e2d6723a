#pragma once

#include "base/controller/base_controller.h"
#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"
#include "modules/quest/data/quest_random.h"
#include "modules/quest/models/quest_models.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QuestProgressService;

// The statistics of one test: right answers, questions, and the accuracy in whole percent (the
// score is the same number).
struct QuestTestStats
{
    int correctCount = 0;
    int totalCount = 0;
    int accuracy = 0;
    int score = 0;
    bool operator==(const QuestTestStats &) const = default;
};

// One lesson: the level's knowledge points one by one, then its questions in a shuffled order,
// then the result. A pass (accuracy at least the level's pass mark) is recorded in the progress
// store; a failed or abandoned test stores nothing. The views read the state below (and the view
// maps built from it) and call the operations; after every change each property whose value
// moved tells it on its own signal.
class QuestLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(QuestLevelModel *currentLevel READ currentLevel NOTIFY currentLevelChanged)
    Q_PROPERTY(QString levelName READ levelName NOTIFY levelNameChanged)
    Q_PROPERTY(QString currentPhase READ currentPhase NOTIFY currentPhaseChanged)
    Q_PROPERTY(int currentKnowledgeIndex READ currentKnowledgeIndex WRITE setCurrentKnowledgeIndex NOTIFY currentKnowledgeIndexChanged)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY currentQuestionIndexChanged)
    Q_PROPERTY(bool hasAnswered READ hasAnswered NOTIFY hasAnsweredChanged)
    Q_PROPERTY(bool isAnswerCorrect READ isAnswerCorrect NOTIFY isAnswerCorrectChanged)
    Q_PROPERTY(bool isPlayingAudio READ isPlayingAudio NOTIFY isPlayingAudioChanged)
    Q_PROPERTY(double knowledgeProgress READ knowledgeProgress NOTIFY knowledgeProgressChanged)
    Q_PROPERTY(double testProgress READ testProgress NOTIFY testProgressChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionCountChanged)

    // The knowledge phase as the view shows it: {hasPoint, title, content, examples: [{russian,
    // chinese}], showPrevious, mainLabel, mainIcon}.
    Q_PROPERTY(QVariantMap knowledgeView READ knowledgeView NOTIFY knowledgeViewChanged)
    // The point list of large screens: [{number, title, state ("done", "current", "later")}].
    Q_PROPERTY(QAbstractItemModel *knowledgeList READ knowledgeListModel CONSTANT)
    // The test phase: {hasQuestion, badge, question, speakable, speakText, options: [{letter, text,
    // chosen, state, icon, speakable}], answered, mainLabel, mainIcon, storedAnswer, confirmEnabled}. An option's state is
    // "selected", "neutral", "chosenRight", "chosenWrong" or "right".
    Q_PROPERTY(QVariantMap questionView READ questionView NOTIFY questionViewChanged)
    // The option rows of the question shown, as in `questionView`: [{letter, text, chosen, state,
    // icon, speakable}]. An answer changes the rows in place, so the list keeps its delegates and
    // the content where the learner scrolled it.
    Q_PROPERTY(QAbstractItemModel *optionList READ optionListModel CONSTANT)
    // The question list of large screens: [{number, label, current, marker}], marker "right",
    // "wrong", "current", "answered" or "open".
    Q_PROPERTY(QAbstractItemModel *questionList READ questionListModel CONSTANT)
    // The result phase: {passed, title, subtitle, score, accuracyText, countText, answers: [{label,
    // question, hasAnswer, userAnswer, isRight, correctAnswer}]}.
    Q_PROPERTY(QVariantMap resultView READ resultView NOTIFY resultViewChanged)

public:
    // Speaks `text` in `language`; true when it was spoken.
    using Speaker = std::function<QCoro::Task<bool>(QString text, QString language)>;
    static constexpr int audioTailMs = 500;

    explicit QuestLearningController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Takes the level from the navigation arguments ({"level": QuestLevelModel}), records the visit,
    // shuffles the questions. Runs once; a missing or wrong argument is logged and leaves the
    // lesson without a level.
    void _initData(const QVariant &arguments);
    bool isInitialized() const { return m_initialized; }

    void setSpeaker(Speaker speaker) { m_speaker = std::move(speaker); }
    void setRandomSource(QuestRandomSource random) { m_random = std::move(random); }

    QuestLevelModel *currentLevel() const { return m_currentLevel; }
    QString levelName() const;
    QuestProgressService *progressService() const { return m_progressService; }
    QString currentPhase() const { return m_currentPhase; }
    int currentKnowledgeIndex() const { return m_currentKnowledgeIndex; }
    // The point list leads back only: an index after the current one is ignored.
    void setCurrentKnowledgeIndex(int index);
    int currentQuestionIndex() const { return m_currentQuestionIndex; }
    const QList<QuestionModel> &testQuestions() const { return m_testQuestions; }
    const QList<std::optional<QString>> &userAnswers() const { return m_userAnswers; }
    bool hasAnswered() const { return m_hasAnswered; }
    bool isAnswerCorrect() const { return m_isAnswerCorrect; }
    bool isPlayingAudio() const { return m_isPlayingAudio; }
    int questionCount() const { return int(m_testQuestions.size()); }

    double knowledgeProgress() const;
    double testProgress() const;
    std::optional<KnowledgePointModel> currentKnowledge() const;
    std::optional<QuestionModel> currentQuestion() const;

    Q_INVOKABLE void nextKnowledge();
    Q_INVOKABLE void previousKnowledge();
    Q_INVOKABLE void startTest();
    Q_INVOKABLE void selectAnswer(const QString &answer);
    Q_INVOKABLE void nextQuestion();
    void showResult();
    QuestTestStats calculateStats() const;
    // Whole percent, halves away from zero (7 of 8: 88).
    static int accuracyOf(int correct, int total);
    bool isPassed() const;
    Q_INVOKABLE void retryTest();
    Q_INVOKABLE void restartLearning();
    QCoro::Task<void> playAudio(QString text);
    // playAudio, started from a view.
    Q_INVOKABLE void speak(const QString &text);
    Q_INVOKABLE void backToMap();
    // The view file of a phase ("knowledge", "test", "result"); empty for any other value.
    Q_INVOKABLE static QString phaseView(const QString &phase);

    // True when `text` holds a letter of А-Я, а-я, Ё or ё.
    static bool _containsRussian(const QString &text);
    // What the question card's speaker says: the first quoted run with a Russian letter, else the
    // first run of Russian letters and spaces (trimmed), else the whole text.
    static QString _extractRussianText(const QString &question);

    QVariantMap knowledgeView() const;
    QVariantList knowledgeList() const;
    QAbstractItemModel *knowledgeListModel() { return &m_knowledgeRows; }
    QVariantMap questionView() const;
    QVariantList questionList() const;
    QAbstractItemModel *questionListModel() { return &m_questionRows; }
    QAbstractItemModel *optionListModel() { return &m_optionRows; }
    QVariantMap resultView() const;

signals:
    void currentLevelChanged();
    void levelNameChanged();
    void currentPhaseChanged();
    void currentKnowledgeIndexChanged();
    void currentQuestionIndexChanged();
    void hasAnsweredChanged();
    void isAnswerCorrectChanged();
    void isPlayingAudioChanged();
    void knowledgeProgressChanged();
    void testProgressChanged();
    void questionCountChanged();
    void knowledgeViewChanged();
    void questionViewChanged();
    void resultViewChanged();

private:
    // The lists follow the lesson; then every property tells its change.
    void sync();
    void freshAnswers();

    QPointer<QuestLevelModel> m_currentLevel;
    QuestProgressService *m_progressService = nullptr;
    bool m_initialized = false;
    QString m_currentPhase = QStringLiteral("knowledge");
    int m_currentKnowledgeIndex = 0;
    int m_currentQuestionIndex = 0;
    QList<QuestionModel> m_testQuestions;
    QList<std::optional<QString>> m_userAnswers;
    bool m_hasAnswered = false;
    bool m_isAnswerCorrect = false;
    bool m_isPlayingAudio = false;
    bool m_closed = false;
    Speaker m_speaker;
    QuestRandomSource m_random;
    VariantListModel m_knowledgeRows{{"number", "title", "state"}};
    VariantListModel m_questionRows{{"number", "label", "current", "marker"}};
    VariantListModel m_optionRows{{"letter", "text", "chosen", "state", "icon", "speakable"}};
    PropertyChanges m_changes{this};
};
