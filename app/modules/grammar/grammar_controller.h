#pragma once

#include "base/controller/base_controller.h"
#include "grammar_records.h"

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

namespace zf {
class Binding;
}

// The one controller of the grammar course: the topics with their completion and progress, the
// filter of the topic list, and the one test that may be running. Every change emits `changed`,
// which all the pages' bindings follow.
class GrammarController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(int topicCount READ topicCount NOTIFY changed)
    Q_PROPERTY(QString currentCategory READ currentCategory NOTIFY changed)
    Q_PROPERTY(QString searchKeyword READ searchKeyword NOTIFY changed)
    Q_PROPERTY(int currentTopicIndex READ currentTopicIndex NOTIFY changed)
    // Topic cards of the filtered list: {index (in the full list), id, title, subtitle, category,
    // difficulty, isCompleted, progress}.
    Q_PROPERTY(QVariantList topicCards READ topicCards NOTIFY changed)
    // {category, name, icon, tone, selected} for "all" and every category.
    Q_PROPERTY(QVariantList categoryItems READ categoryItems NOTIFY changed)
    // The statistics with their display texts: completed, total, progress, completionRate,
    // completedText ("3/69"), completionRateText ("4%"), progressText ("12%").
    Q_PROPERTY(QVariantMap statisticsView READ statisticsView NOTIFY changed)

    Q_PROPERTY(bool isTestMode READ isTestMode NOTIFY changed)
    Q_PROPERTY(QString currentTestTopicId READ currentTestTopicId NOTIFY changed)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool showAnswerFeedback READ showAnswerFeedback NOTIFY changed)
    Q_PROPERTY(int selectedAnswerIndex READ selectedAnswerIndex NOTIFY changed)
    Q_PROPERTY(bool isAnswerCorrect READ isAnswerCorrect NOTIFY changed)
    // The shown question as the test page draws it (see questionView()).
    Q_PROPERTY(QVariantMap currentQuestion READ questionView NOTIFY changed)
    // The result of the test held (see resultView()).
    Q_PROPERTY(QVariantMap testResult READ resultView NOTIFY changed)

public:
    using QuestionSource = std::function<QList<GrammarQuestion>(const QString &topicId)>;
    static constexpr int testLength = 40;

    explicit GrammarController(QObject *parent = nullptr);

    void onInit() override;

    // The question sources of a topic test, asked in this order while the test is short: the
    // generated advanced exercises, then the generated basic exercises. The question banks take
    // their places in front of and after them as they arrive.
    static std::vector<QuestionSource> defaultQuestionSources();
    void setQuestionSources(std::vector<QuestionSource> sources) { m_sources = std::move(sources); }
    // The five questions of the comprehensive test.
    void setComprehensiveSource(std::function<QList<GrammarQuestion>()> source) { m_comprehensive = std::move(source); }

    const QList<GrammarTopic> &topics() const { return m_topics; }
    int topicCount() const { return int(m_topics.size()); }
    QString currentCategory() const { return m_currentCategory; }
    QString searchKeyword() const { return m_searchKeyword; }
    int currentTopicIndex() const { return m_currentTopicIndex; }
    QStringList categories() const;
    QList<GrammarTopic> filteredTopics() const;
    QVariantMap statistics() const;

    static QStringList categoriesOf(const QList<GrammarTopic> &topics);
    static QVariantMap statisticsOf(const QList<GrammarTopic> &topics);

    Q_INVOKABLE void setCategory(const QString &category);
    Q_INVOKABLE void setSearchKeyword(const QString &keyword);
    Q_INVOKABLE void setCurrentTopicIndex(int index);
    Q_INVOKABLE void markTopicCompleted(const QString &topicId);
    // The weakest tested topic, else the first topic not completed; empty when there is none.
    Q_INVOKABLE QString getRecommendedNextTopic() const;

    // Tests.
    bool isTestMode() const { return m_isTestMode; }
    QString currentTestTopicId() const { return m_currentTestTopicId; }
    int currentQuestionIndex() const { return m_currentQuestionIndex; }
    int questionCount() const { return int(m_testQuestions.size()); }
    bool showAnswerFeedback() const { return m_showAnswerFeedback; }
    int selectedAnswerIndex() const { return m_selectedAnswerIndex; }
    bool isAnswerCorrect() const { return m_isAnswerCorrect; }
    const QList<GrammarQuestion> &testQuestions() const { return m_testQuestions; }
    const QList<int> &userAnswers() const { return m_userAnswers; }

    Q_INVOKABLE void startTest(const QString &topicId);
    Q_INVOKABLE void submitAnswer(int optionIndex);
    Q_INVOKABLE void nextQuestion();
    void updateTopicProgress(const QString &topicId, double score);
    Q_INVOKABLE void resetTest();
    Q_INVOKABLE void startComprehensiveTest();
    // The questions of a topic test: the topic's own (its sources, topped up with its fallback
    // questions, repeated up to the test length); for a topic with none of its own, the questions
    // of the other topics of its category, else of the whole course, each once and at most 40,
    // carrying the topic's id.
    QList<GrammarQuestion> _generateTestQuestions(const QString &topicId) const;
    // What tops up a topic test that its sources left short: the topic's own fallback questions
    // (none for most topics).
    static QList<GrammarQuestion> fallbackQuestions(const QString &topicId);
    // For a test of borrowed questions, the line the test page shows over them: where they come
    // from and how many there are. Empty for a topic's own questions.
    QString testNote() const { return m_testNote; }

    // The test page: a running test of another topic is dropped when the page opens; a test of
    // the page's own topic still running when it closes is dropped after the current event.
    Q_INVOKABLE void dropForeignTest(const QString &pageTopicId);
    Q_INVOKABLE void abandonTestLater(const QString &pageTopicId);

    // Views for the pages.
    QVariantList topicCards() const;
    QVariantList categoryItems() const;
    QVariantMap statisticsView() const;
    // {number ("问题 3 / 40"), note (testNote), percentText, progress, question, options: [{letter, text, state}],
    // explanation, correctText, isLast}; state is "open", "right", "wrong", "missed" or "other".
    QVariantMap questionView() const;
    // {percent ("90%"), grade, tone ("good", "fair", "poor"), icon, summary ("答对 36 题，共 40 题"),
    // correct, total}.
    QVariantMap resultView() const;
    // One topic for the detail page: its fields, the rules and the examples with their rich text.
    Q_INVOKABLE QVariantMap topicDetail(int index, const QColor &base, const QColor &primary,
                                        const QColor &highlight) const;
    // Where the detail page opens for a topic id: its first topic, or 0.
    Q_INVOKABLE int startIndexFor(const QString &topicId) const;

    // Category presentation: the name shown, the icon and the colour tone.
    static QString categoryDisplayName(const QString &category);
    static QString categoryIcon(const QString &category);
    static QString categoryTone(const QString &category);
    // Whole percent of a fraction, truncated (0.975 -> 97).
    static int percentOf(double fraction);
    // The grade of a score: {grade, tone, icon}.
    static QVariantMap band(double score);
    static QString scoreLogMessage(double score);

    // Navigation and actions of the pages.
    Q_INVOKABLE void openTopic(int index);
    Q_INVOKABLE void openTest(const QString &topicId);
    Q_INVOKABLE void openRecommendedTest();
    Q_INVOKABLE void speak(const QString &text);
    Q_INVOKABLE void lookUpWord(const QString &word);
    Q_INVOKABLE void completeTopic(const QString &topicId);
    Q_INVOKABLE void goBack();

signals:
    void changed();

private:
    void notify() { emit changed(); }
    void _initializeTopics();
    void _expandTopicRules();
    void _loadProgress();
    void _saveProgress();
    void _finishTest();
    struct TestAssembly
    {
        QList<GrammarQuestion> questions;
        QString note;
    };
    TestAssembly _assembleTest(const QString &topicId) const;
    // The sources' questions for the topic, topped up with its fallback questions; not repeated.
    QList<GrammarQuestion> _ownQuestions(const QString &topicId) const;
    // The own questions of the topics of `category` (every topic when empty) other than
    // `topicId`, in catalogue order, each question once, retagged with `topicId`; at most 40.
    QList<GrammarQuestion> _borrowedQuestions(const QString &topicId, const QString &category) const;
    int firstIndexOf(const QString &topicId) const;
    bool passesFilter(const GrammarTopic &topic) const;

    QList<GrammarTopic> m_topics;
    int m_currentTopicIndex = 0;
    QString m_currentCategory = QStringLiteral("all");
    QString m_searchKeyword;
    bool m_isTestMode = false;
    int m_currentQuestionIndex = 0;
    QList<int> m_userAnswers;
    QList<GrammarQuestion> m_testQuestions;
    QString m_currentTestTopicId;
    QString m_testNote;
    bool m_showAnswerFeedback = false;
    int m_selectedAnswerIndex = -1;
    bool m_isAnswerCorrect = false;

    std::vector<QuestionSource> m_sources;
    std::function<QList<GrammarQuestion>()> m_comprehensive;
};

// Registers the controller lazily; the first page that looks it up builds it.
std::shared_ptr<zf::Binding> grammarBinding();

// The comprehensive test's five questions.
class GrammarTestBank
{
public:
    GrammarTestBank() = delete;
    static QList<GrammarQuestion> getComprehensiveTests();
};
