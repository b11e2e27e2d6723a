#pragma once

#include "base/controller/base_controller.h"
#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"
#include "grammar_course.h"
#include "grammar_records.h"
#include "grammar_test_state.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

// The controller of the grammar pages. The course (topics, progress, the questions of a test) is
// the pages' shared service; the test page's state lives in its own object; this keeps the topic
// list's filter and the detail page's topic, and hands the pages both through one face. After
// every change each property whose value moved tells it on its own signal.
class GrammarController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(int topicCount READ topicCount NOTIFY topicCountChanged)
    // Counts the course's changes (a topic completed, a test's score): a page that shows a topic
    // through topicDetail reads it so that it shows the topic anew.
    Q_PROPERTY(int topicsRevision READ topicsRevision NOTIFY topicsRevisionChanged)
    Q_PROPERTY(QString currentCategory READ currentCategory NOTIFY currentCategoryChanged)
    Q_PROPERTY(QString searchKeyword READ searchKeyword NOTIFY searchKeywordChanged)
    Q_PROPERTY(int currentTopicIndex READ currentTopicIndex NOTIFY currentTopicIndexChanged)
    // Topic cards of the filtered list: {index (in the full list), id, title, subtitle, category,
    // difficulty, isCompleted, progress}.
    Q_PROPERTY(QAbstractItemModel *topicCards READ topicCardsModel CONSTANT)
    // {category, name, icon, tone, selected} for "all" and every category.
    Q_PROPERTY(QAbstractItemModel *categoryItems READ categoryItemsModel CONSTANT)
    // The statistics with their display texts: completed, total, progress, completionRate,
    // completedText ("3/69"), completionRateText ("4%"), progressText ("12%").
    Q_PROPERTY(QVariantMap statisticsView READ statisticsView NOTIFY statisticsViewChanged)

    Q_PROPERTY(bool isTestMode READ isTestMode NOTIFY isTestModeChanged)
    Q_PROPERTY(QString currentTestTopicId READ currentTestTopicId NOTIFY currentTestTopicIdChanged)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY currentQuestionIndexChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionCountChanged)
    Q_PROPERTY(bool showAnswerFeedback READ showAnswerFeedback NOTIFY showAnswerFeedbackChanged)
    Q_PROPERTY(int selectedAnswerIndex READ selectedAnswerIndex NOTIFY selectedAnswerIndexChanged)
    Q_PROPERTY(bool isAnswerCorrect READ isAnswerCorrect NOTIFY isAnswerCorrectChanged)
    // The shown question as the test page draws it (see questionView()).
    Q_PROPERTY(QVariantMap currentQuestion READ questionView NOTIFY currentQuestionChanged)
    // The result of the test held (see resultView()).
    Q_PROPERTY(QVariantMap testResult READ resultView NOTIFY testResultChanged)

public:
    using QuestionSource = GrammarCourse::QuestionSource;
    static constexpr int testLength = GrammarCourse::testLength;

    explicit GrammarController(QObject *parent = nullptr);

    void onInit() override;

    // The question sources of a topic test (see GrammarCourse).
    static std::vector<QuestionSource> defaultQuestionSources() { return GrammarCourse::defaultQuestionSources(); }
    void setQuestionSources(std::vector<QuestionSource> sources) { m_course.setQuestionSources(std::move(sources)); }
    // The five questions of the comprehensive test.
    void setComprehensiveSource(std::function<QList<GrammarQuestion>()> source)
    {
        m_course.setComprehensiveSource(std::move(source));
    }

    GrammarCourse &course() { return m_course; }
    GrammarTestState &testState() { return m_test; }

    const QList<GrammarTopic> &topics() const { return m_course.topics(); }
    int topicCount() const { return int(topics().size()); }
    QString currentCategory() const { return m_currentCategory; }
    QString searchKeyword() const { return m_searchKeyword; }
    int currentTopicIndex() const { return m_currentTopicIndex; }
    QStringList categories() const;
    QList<GrammarTopic> filteredTopics() const;
    QVariantMap statistics() const;

    static QStringList categoriesOf(const QList<GrammarTopic> &topics) { return GrammarCourse::categoriesOf(topics); }
    static QVariantMap statisticsOf(const QList<GrammarTopic> &topics) { return GrammarCourse::statisticsOf(topics); }

    Q_INVOKABLE void setCategory(const QString &category);
    Q_INVOKABLE void setSearchKeyword(const QString &keyword);
    Q_INVOKABLE void setCurrentTopicIndex(int index);
    Q_INVOKABLE void markTopicCompleted(const QString &topicId) { m_course.markTopicCompleted(topicId); }
    // The weakest tested topic, else the first topic not completed; empty when there is none.
    Q_INVOKABLE QString getRecommendedNextTopic() const { return m_course.getRecommendedNextTopic(); }

    // Tests (see GrammarTestState).
    bool isTestMode() const { return m_test.isTestMode(); }
    QString currentTestTopicId() const { return m_test.currentTestTopicId(); }
    int currentQuestionIndex() const { return m_test.currentQuestionIndex(); }
    int questionCount() const { return m_test.questionCount(); }
    bool showAnswerFeedback() const { return m_test.showAnswerFeedback(); }
    int selectedAnswerIndex() const { return m_test.selectedAnswerIndex(); }
    bool isAnswerCorrect() const { return m_test.isAnswerCorrect(); }
    const QList<GrammarQuestion> &testQuestions() const { return m_test.testQuestions(); }
    const QList<int> &userAnswers() const { return m_test.userAnswers(); }

    Q_INVOKABLE void startTest(const QString &topicId) { m_test.startTest(topicId); }
    Q_INVOKABLE void submitAnswer(int optionIndex) { m_test.submitAnswer(optionIndex); }
    Q_INVOKABLE void nextQuestion() { m_test.nextQuestion(); }
    void updateTopicProgress(const QString &topicId, double score) { m_course.updateTopicProgress(topicId, score); }
    Q_INVOKABLE void resetTest() { m_test.resetTest(); }
    Q_INVOKABLE void startComprehensiveTest() { m_test.startComprehensiveTest(); }
    // The questions of a topic test (see GrammarCourse::assembleTest).
    QList<GrammarQuestion> _generateTestQuestions(const QString &topicId) const
    {
        return m_course.assembleTest(topicId).questions;
    }
    static QList<GrammarQuestion> fallbackQuestions(const QString &topicId)
    {
        return GrammarCourse::fallbackQuestions(topicId);
    }
    QString testNote() const { return m_test.testNote(); }

    Q_INVOKABLE void dropForeignTest(const QString &pageTopicId) { m_test.dropForeignTest(pageTopicId); }
    Q_INVOKABLE void abandonTestLater(const QString &pageTopicId) { m_test.abandonTestLater(pageTopicId); }

    // Views for the pages.
    QVariantList topicCards() const;
    QAbstractItemModel *topicCardsModel() { return &m_topicRows; }
    QVariantList categoryItems() const;
    QAbstractItemModel *categoryItemsModel() { return &m_categoryRows; }
    QVariantMap statisticsView() const;
    QVariantMap questionView() const { return m_test.questionView(); }
    QVariantMap resultView() const { return m_test.resultView(); }
    // One topic for the detail page: its fields, the rules and the examples with their rich text.
    Q_INVOKABLE QVariantMap topicDetail(int index, const QColor &base, const QColor &primary,
                                        const QColor &highlight) const;
    // Where the detail page opens for a topic id: its first topic, or 0.
    Q_INVOKABLE int startIndexFor(const QString &topicId) const;
    int topicsRevision() const { return m_topicsRevision; }

    // Category presentation: the name shown, the icon (a ligature of the icon font) and the colour tone.
    static QString categoryDisplayName(const QString &category);
    static QString categoryIcon(const QString &category);
    static QString categoryTone(const QString &category);
    static int percentOf(double fraction) { return GrammarTestState::percentOf(fraction); }
    static QVariantMap band(double score) { return GrammarTestState::band(score); }
    static QString scoreLogMessage(double score) { return GrammarTestState::scoreLogMessage(score); }

    // Navigation and actions of the pages.
    Q_INVOKABLE void openTopic(int index);
    Q_INVOKABLE void openTest(const QString &topicId);
    Q_INVOKABLE void openRecommendedTest();
    Q_INVOKABLE void speak(const QString &text);
    // Silences what speak started, if anything (the topic page left or another topic shown).
    Q_INVOKABLE void stopSpeaking();
    Q_INVOKABLE void lookUpWord(const QString &word);
    Q_INVOKABLE void completeTopic(const QString &topicId);
    Q_INVOKABLE void goBack();

signals:
    void topicCountChanged();
    void topicsRevisionChanged();
    void currentCategoryChanged();
    void searchKeywordChanged();
    void currentTopicIndexChanged();
    void statisticsViewChanged();
    void isTestModeChanged();
    void currentTestTopicIdChanged();
    void currentQuestionIndexChanged();
    void questionCountChanged();
    void showAnswerFeedbackChanged();
    void selectedAnswerIndexChanged();
    void isAnswerCorrectChanged();
    void currentQuestionChanged();
    void testResultChanged();

private:
    void notify() { sync(); }
    // The lists follow the course, the filter and the test; then every property tells its change.
    void sync();
    bool passesFilter(const GrammarTopic &topic) const;

    GrammarCourse m_course;
    GrammarTestState m_test{m_course};
    int m_currentTopicIndex = 0;
    int m_topicsRevision = 0;
    bool m_spoke = false;
    QString m_currentCategory = QStringLiteral("all");
    QString m_searchKeyword;
    // The rows are the maps of topicCards() and categoryItems(); a delegate reads the whole map as
    // "row" ("index" there is the topic's number, which the row's own index role also answers).
    VariantListModel m_topicRows{{"id", "title", "subtitle", "category", "difficulty", "icon", "tone", "isCompleted", "progress"}};
    VariantListModel m_categoryRows{{"category", "name", "icon", "tone", "selected"}};
    PropertyChanges m_changes{this};
};

