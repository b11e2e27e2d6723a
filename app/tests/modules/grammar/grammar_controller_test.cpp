#include <gtest/gtest.h>

#include "feature_test.h"

#include "base/sp_service.h"
#include "modules/grammar/grammar_analytics.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_exercise_types.h"
#include "modules/grammar/grammar_text.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSet>

#include <memory>

namespace {

class GrammarControllerTest : public zt::FeatureTest
{
protected:
    std::unique_ptr<GrammarController> started()
    {
        auto controller = std::make_unique<GrammarController>();
        controller->onInit();
        return controller;
    }

    // Answers every question, the first `right` of them correctly.
    static void answer(GrammarController &c, int right)
    {
        for (int i = 0; i < c.questionCount(); ++i) {
            const GrammarQuestion &q = c.testQuestions().at(i);
            c.submitAnswer(i < right ? q.correctAnswer : (q.correctAnswer + 1) % int(q.options.size()));
            c.nextQuestion();
        }
    }
};

QStringList questionIds(const QList<GrammarQuestion> &questions)
{
    QStringList out;
    for (const GrammarQuestion &q : questions)
        out << q.id;
    return out;
}

TEST_F(GrammarControllerTest, FilterByCategoryAndKeyword)
{
    auto c = started();
    c->setCategory(QStringLiteral("代词"));
    QStringList found;
    for (const GrammarTopic &t : c->filteredTopics())
        found << t.id;
    EXPECT_EQ(found, QStringList({QStringLiteral("pronouns"), QStringLiteral("pronoun_declension"),
                                  QStringLiteral("demonstrative_pronouns")}));

    struct Case
    {
        const char *category;
        const char *keyword;
        int count;
    };
    // Title, description and key points are searched, lower-cased; the subtitle and examples not.
    for (const Case &k : {Case{"all", "", 69}, Case{"all", "SVO", 0}, Case{"all", "ИК-5", 1},
                          Case{"all", "主从复合句和并列复合句", 0}, Case{"all", "Ночь. Улица.", 0},
                          Case{"动词", "运动动词", 3}, Case{"名词", "no such thing", 0}}) {
        SCOPED_TRACE(k.keyword);
        c->setCategory(QString::fromUtf8(k.category));
        c->setSearchKeyword(QString::fromUtf8(k.keyword));
        EXPECT_EQ(c->filteredTopics().size(), k.count);
    }
    c->setCategory(QStringLiteral("all"));
    c->setSearchKeyword(QStringLiteral("ик-5"));
    EXPECT_EQ(c->filteredTopics().size(), 1) << "the keyword is lower-cased, and so is what it is found in";
    // A card keeps its place in the whole list.
    c->setSearchKeyword(QStringLiteral("不定人称句"));
    ASSERT_FALSE(c->topicCards().isEmpty());
    EXPECT_EQ(c->topicCards().last().toMap().value(u"index"_qs).toInt(), 65);
}

// Every category word has its name, its icon of the icon font and its tone; an unknown word keeps
// its own text with the book icon in grey.
TEST(GrammarCategoryTest, PresentationOfEachCategoryWord)
{
    struct Case
    {
        const char *category;
        const char *name;
        const char *icon;
        const char *tone;
    };
    for (const Case &k : {Case{"all", "全部知识点", "all_inclusive", "blue"}, Case{"名词", "名词语法", "person", "green"},
                          Case{"动词", "动词语法", "directions_run", "red"}, Case{"形容词", "形容词语法", "palette", "purple"},
                          Case{"语序", "语序规则", "sort", "orange"}, Case{"句法", "句法", "book", "grey"}}) {
        SCOPED_TRACE(k.category);
        const QString category = QString::fromUtf8(k.category);
        EXPECT_EQ(GrammarController::categoryDisplayName(category), QString::fromUtf8(k.name));
        EXPECT_EQ(GrammarController::categoryIcon(category), QString::fromLatin1(k.icon));
        EXPECT_EQ(GrammarController::categoryTone(category), QString::fromLatin1(k.tone));
    }
}

TEST_F(GrammarControllerTest, StatisticsOfNoTopicsAndOfTheCourse)
{
    const QVariantMap empty = GrammarController::statisticsOf({});
    EXPECT_EQ(empty.value(u"completed"_qs).toInt(), 0);
    EXPECT_EQ(empty.value(u"total"_qs).toInt(), 0);
    EXPECT_EQ(empty.value(u"progress"_qs).toDouble(), 0.0);
    EXPECT_EQ(empty.value(u"completionRate"_qs).toDouble(), 0.0);
    EXPECT_EQ(GrammarController::categoriesOf({}), QStringList{QStringLiteral("all")});

    auto c = started();
    c->markTopicCompleted(QStringLiteral("noun_cases"));
    c->markTopicCompleted(QStringLiteral("verb_aspects"));
    const QVariantMap view = c->statisticsView();
    EXPECT_EQ(view.value(u"completedText"_qs).toString(), QStringLiteral("2/69"));
    EXPECT_EQ(view.value(u"completionRateText"_qs).toString(), QStringLiteral("2%")) << "2/69 is truncated";
}

// Completion and a test score below 1.0 both survive a restart; a duplicate id is stored once.
// The test page's state runs on the course alone: what its test scores, every reader of the
// course sees, and a second page's test keeps its own answers.
TEST_F(GrammarControllerTest, PageStatesShareTheCourse)
{
    GrammarCourse course;
    course.load();
    GrammarTestState first(course);
    GrammarTestState second(course);
    int courseChanges = 0;
    QObject::connect(&course, &GrammarCourse::changed, [&courseChanges] { ++courseChanges; });

    first.startTest(u"tenses"_qs);
    second.startTest(u"noun_cases"_qs);
    ASSERT_EQ(first.questionCount(), GrammarCourse::testLength);
    for (int i = 0; i < first.questionCount(); ++i) {
        first.submitAnswer(first.testQuestions().at(i).correctAnswer);
        first.nextQuestion();
    }
    EXPECT_FALSE(first.isTestMode());
    EXPECT_TRUE(second.isTestMode());
    EXPECT_EQ(second.currentQuestionIndex(), 0);
    EXPECT_TRUE(course.topics().at(15).isCompleted);
    EXPECT_GE(courseChanges, 1);

    // A controller made later reads the stored score through its own course.
    auto c = started();
    EXPECT_TRUE(c->topics().at(15).isCompleted);
}

TEST_F(GrammarControllerTest, ProgressSurvivesARestart)
{
    // How often a course tells its observers while it loads.
    const auto changesWhileLoading = [](GrammarCourse &course) {
        int changes = 0;
        QObject::connect(&course, &GrammarCourse::changed, [&changes] { ++changes; });
        course.load();
        return changes;
    };
    GrammarCourse nothingStored;
    const int builtChanges = changesWhileLoading(nothingStored);
    {
        auto c = started();
        c->markTopicCompleted(QStringLiteral("impersonal_sentences"));
        c->updateTopicProgress(QStringLiteral("tenses"), 0.8);
        c->markTopicCompleted(QStringLiteral("nope"));
        EXPECT_TRUE(c->topics().at(23).isCompleted);
        EXPECT_FALSE(c->topics().at(65).isCompleted) << "only the first topic with the id";
    }
    auto c = started();
    EXPECT_TRUE(c->topics().at(23).isCompleted);
    EXPECT_TRUE(c->topics().at(65).isCompleted) << "both topics of the id come back completed";
    EXPECT_DOUBLE_EQ(c->topics().at(15).progress, 0.8);
    EXPECT_FALSE(c->topics().at(15).isCompleted);
    EXPECT_EQ(c->topics().at(15).rules.size(), 6) << "progress keeps the expanded rules";
    EXPECT_EQ(c->getRecommendedNextTopic(), QStringLiteral("noun_cases"));

    GrammarCourse restored;
    EXPECT_EQ(changesWhileLoading(restored) - builtChanges, restored.topics().size())
        << "each topic the stored progress replaces is told on its own";
}

TEST_F(GrammarControllerTest, RecommendationAndAnalytics)
{
    const QVariantMap none = GrammarAnalytics::analyzeWeaknesses();
    EXPECT_TRUE(none.value(u"weakest_topics"_qs).toStringList().isEmpty());
    EXPECT_TRUE(none.value(u"average_scores"_qs).toMap().isEmpty());

    const QVariantMap some = GrammarAnalytics::analyze({{QStringLiteral("tenses"), 0.6},
                                                        {QStringLiteral("particles"), 0.4},
                                                        {QStringLiteral("tenses"), 0.8},
                                                        {QStringLiteral("voice"), 0.5}});
    EXPECT_EQ(some.value(u"weakest_topics"_qs).toStringList(),
              QStringList({QStringLiteral("particles"), QStringLiteral("voice"), QStringLiteral("tenses")}));
    EXPECT_EQ(some.value(u"recommendations"_qs).toStringList(),
              QStringList({QStringLiteral("未知知识点：建议重新学习基础概念"), QStringLiteral("语态：需要更多练习"),
                           QStringLiteral("时态：接近掌握，继续巩固")}));

    auto c = started();
    for (const GrammarTopic &t : QList<GrammarTopic>(c->topics()))
        c->markTopicCompleted(t.id);
    // A mark finds the first topic of its id, so the second "impersonal_sentences" stays open.
    EXPECT_EQ(c->getRecommendedNextTopic(), u"impersonal_sentences"_qs);
    c->updateTopicProgress(u"impersonal_sentences"_qs, 1.0);
    EXPECT_EQ(c->statistics().value(u"completed"_qs).toInt(), 68);
}

QStringList numberedIds(const char *prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
    return out;
}

// The built-in sources in their order: the advanced and supplementary sets first, then the
// generated exercises while the test is short, the fallback questions, and a short collection run
// through cyclically.
TEST_F(GrammarControllerTest, TopicTestsOpenWithTheSupplementarySets)
{
    auto c = started();
    struct Case
    {
        const char *topic;
        QStringList head;
        // The questions collected before the test runs through them again.
        int collected;
    };
    const Case cases[] = {
        {"voice", numberedIds("voice_sup", 1, 30) << u"q1_voice"_qs, 31},
        {"noun_gender_number", numberedIds("gender_sup", 1, 30), 30},
        {"noun_plural_forms", numberedIds("plural_sup", 1, 30), 30},
        // Ten generated exercises fill the test; the fallback questions are not needed.
        {"word_order", numberedIds("word_order_sup", 1, 30), 40},
        // The advanced thirty, then the supplementary set, whose closing block of verb aspects stays
        // out of a noun-case test.
        {"noun_cases", numberedIds("noun_case", 1, 30) << numberedIds("noun_sup", 1, 10), 40},
        // The set's thirty, then the extended bank's six under the same first six ids: both kept.
        {"emphasis_focus", numberedIds("emphasis", 1, 30) << numberedIds("emphasis", 1, 6), 40},
        // The second advanced bank's ten come first, then the supplementary thirty, some ids again.
        {"impersonal_sentences", numberedIds("impersonal", 1, 10) << numberedIds("impersonal", 1, 30), 40},
        // The second bank's list and the supplementary set make thirty and nothing later serves
        // these topics: the test runs through again from the second bank's first question.
        {"particles", numberedIds("particles", 1, 10) << numberedIds("particle_sup", 1, 20), 30},
        {"motion_verbs", numberedIds("motion", 1, 15) << numberedIds("motion_verb_sup", 1, 15), 30},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.topic);
        const QString topic = QString::fromLatin1(k.topic);
        const QList<GrammarQuestion> test = c->_generateTestQuestions(topic);
        ASSERT_EQ(test.size(), 40);
        EXPECT_EQ(questionIds(test.mid(0, k.head.size())), k.head);
        for (qsizetype p = 0; p < test.size(); ++p)
            EXPECT_EQ(test.at(p), test.at(p % k.collected));
        for (const GrammarQuestion &q : test)
            EXPECT_EQ(q.topicId, topic);
    }
    const QList<GrammarQuestion> emphasis = c->_generateTestQuestions(u"emphasis_focus"_qs);
    for (qsizetype p = 0; p < 6; ++p)
        EXPECT_NE(emphasis.at(30 + p).question, emphasis.at(p).question) << emphasis.at(p).id.toStdString();
    const QList<GrammarQuestion> wordOrder = c->_generateTestQuestions(u"word_order"_qs);
    for (const GrammarQuestion &q : wordOrder.mid(30))
        EXPECT_FALSE(q.id.startsWith(u"word_order_sup_"_qs) || q.id.startsWith(u"q"_qs)) << q.id.toStdString();
}

// A topic without questions of its own takes those of the other topics of its category, else of
// the whole course: each question once, under the topic's id, not repeated, and the test says so.
TEST_F(GrammarControllerTest, ATopicWithoutQuestionsBorrowsFromItsCategory)
{
    auto c = started();
    auto question = [](const char *id, const QString &topic) {
        return GrammarQuestion{QString::fromLatin1(id), topic, u"?"_qs, {u"a"_qs, u"b"_qs}, 0, {}};
    };
    // noun_cases and noun_plural_forms (both 名词) share one question.
    c->setQuestionSources({[&question](const QString &topic) {
        if (topic == u"noun_cases"_qs)
            return QList<GrammarQuestion>{question("nc_1", topic), question("shared", topic)};
        if (topic == u"noun_plural_forms"_qs)
            return QList<GrammarQuestion>{question("shared", topic), question("np_1", topic)};
        return QList<GrammarQuestion>();
    }});
    struct Case
    {
        const char *topic;
        QStringList head;
        int count;
        const char *note;
    };
    for (const Case &k : {
             Case{"noun_gender_number", {u"nc_1"_qs, u"shared"_qs, u"q1_noun"_qs, u"q2_noun"_qs, u"q3_noun"_qs, u"np_1"_qs},
                  6, "本专题暂无专属题目，本次测试的 6 道题取自同类专题"},
             // 副词 holds only the adverbs: the whole course, its 26 fallback questions and the three above.
             Case{"adverbs", {u"nc_1"_qs, u"shared"_qs, u"q1_noun"_qs}, 29, "本专题暂无专属题目，本次测试的 29 道题取自其他专题"},
             Case{"all", {u"nc_1"_qs, u"shared"_qs, u"q1_noun"_qs}, 29, ""},
             Case{"voice", {u"q1_voice"_qs}, 40, ""},
         }) {
        SCOPED_TRACE(k.topic);
        c->startTest(QString::fromLatin1(k.topic));
        const QList<GrammarQuestion> &test = c->testQuestions();
        ASSERT_EQ(test.size(), k.count);
        EXPECT_EQ(questionIds(test.mid(0, k.head.size())), k.head);
        const QStringList testIds = questionIds(test);
        if (k.count < GrammarController::testLength)
            EXPECT_EQ(QSet<QString>(testIds.begin(), testIds.end()).size(), k.count) << "each question once";
        for (const GrammarQuestion &q : test)
            EXPECT_EQ(q.topicId, QString::fromLatin1(k.topic));
        EXPECT_EQ(c->testNote(), QString::fromUtf8(k.note));
        EXPECT_EQ(c->questionView().value(u"note"_qs).toString(), QString::fromUtf8(k.note));
        EXPECT_EQ(c->questionView().value(u"number"_qs).toString(), QStringLiteral("问题 1 / %1").arg(k.count));
    }
    c->startTest(u"noun_gender_number"_qs);
    c->resetTest();
    EXPECT_TRUE(c->testNote().isEmpty());
    c->startTest(u"noun_gender_number"_qs);
    c->startComprehensiveTest();
    EXPECT_TRUE(c->testNote().isEmpty()) << "the comprehensive test is no borrowed one";

    // With the built-in sources every topic's test has questions, none a placeholder.
    auto built = started();
    for (const GrammarTopic &topic : built->topics()) {
        const QList<GrammarQuestion> test = built->_generateTestQuestions(topic.id);
        EXPECT_FALSE(test.isEmpty()) << topic.id.toStdString();
        EXPECT_LE(test.size(), GrammarController::testLength);
    }
    EXPECT_EQ(built->_generateTestQuestions(u"all"_qs).size(), GrammarController::testLength);
}

// Sources are asked in order only while the test is short, and a whole list is taken.
TEST_F(GrammarControllerTest, SourcesStopOnceFortyAreCollected)
{
    auto c = started();
    int asked = 0;
    auto bank = [](int n, const char *prefix) {
        return [n, prefix](const QString &topic) {
            QList<GrammarQuestion> out;
            for (int i = 1; i <= n; ++i)
                out << GrammarQuestion{QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i), topic, u"?"_qs,
                                       {u"a"_qs, u"b"_qs}, 0, {}};
            return out;
        };
    };
    c->setQuestionSources({bank(30, "first"), bank(30, "second"), [&asked](const QString &) {
                               ++asked;
                               return QList<GrammarQuestion>();
                           }});
    const QList<GrammarQuestion> test = c->_generateTestQuestions(QStringLiteral("noun_cases"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(questionIds(test.mid(28, 4)), QStringList({u"first_29"_qs, u"first_30"_qs, u"second_1"_qs, u"second_2"_qs}));
    EXPECT_EQ(test.size(), 40);
}

TEST_F(GrammarControllerTest, GeneratedExercisesServeTheirTopics)
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QList<GrammarQuestion> mixed = GrammarExerciseTypes::generateMixedExercises(u"verb_aspects"_qs);
        ASSERT_EQ(mixed.size(), 10);
        for (const GrammarQuestion &q : mixed)
            seen.insert(q.id);
    }
    EXPECT_EQ(seen.size(), 19);
    EXPECT_EQ(GrammarExerciseTypes::generateMixedExercises(u"numerals"_qs).size(), 6);
    EXPECT_TRUE(GrammarExerciseTypes::generateMixedExercises(u"voice"_qs).isEmpty());
    EXPECT_TRUE(GrammarExerciseAdvanced::generateComprehensiveTests(u"all"_qs).isEmpty());
    EXPECT_EQ(GrammarExerciseAdvanced::generateComprehensiveTests(u"verbs_of_motion"_qs).size(), 6);
    EXPECT_EQ(questionIds(GrammarExerciseAdvanced::generateComprehensiveTests(u"hypothetical_wishes"_qs)),
              QStringList{u"compare_hypo_1"_qs});
    EXPECT_EQ(questionIds(GrammarExerciseTypes::generateMatchingTests(u"tenses"_qs)), QStringList{u"match_verb_1"_qs});
    EXPECT_EQ(questionIds(GrammarExerciseTypes::generateMatchingTests(u"verb_aspects"_qs)), QStringList{u"match_verb_1"_qs});
    EXPECT_TRUE(GrammarExerciseTypes::generateMatchingTests(u"pronouns"_qs).isEmpty());
    EXPECT_EQ(questionIds(GrammarExerciseTypes::generateWordOrderTests(u"complex_sentences"_qs)), QStringList{u"order_complex_1"_qs});
    EXPECT_EQ(questionIds(GrammarExerciseAdvanced::generateErrorCorrectionTests(u"impersonal_sentences"_qs)),
              QStringList{u"error_impersonal_1"_qs});
    EXPECT_TRUE(GrammarExerciseAdvanced::generateComparisonTests(u"voice"_qs).isEmpty());
    const QList<GrammarQuestion> match = GrammarExerciseTypes::generateMatchingTests(u"prepositions"_qs);
    ASSERT_EQ(match.size(), 1);
    EXPECT_TRUE(match.first().question.contains(u'\n'));
}

// Scores and bands on the exact fraction, each band with its icon of the icon font; a perfect
// score completes, less takes completion away.
TEST_F(GrammarControllerTest, FinishingScoresTheTopic)
{
    auto c = started();
    struct Case
    {
        int right;
        const char *percent;
        const char *grade;
        const char *tone;
        const char *icon;
    };
    for (const Case &k : {Case{40, "100%", "优秀！", "good", "emoji_events"}, Case{39, "97%", "优秀！", "good", "emoji_events"},
                          Case{36, "90%", "优秀！", "good", "emoji_events"}, Case{32, "80%", "很好！", "good", "emoji_events"},
                          Case{28, "70%", "良好", "fair", "thumb_up"}, Case{24, "60%", "及格", "fair", "thumb_up"},
                          Case{23, "57%", "需要加强", "poor", "sentiment_dissatisfied"}}) {
        SCOPED_TRACE(k.right);
        c->startTest(u"tenses"_qs);
        ASSERT_EQ(c->questionCount(), 40);
        answer(*c, k.right);
        EXPECT_FALSE(c->isTestMode());
        const QVariantMap result = c->resultView();
        EXPECT_EQ(result.value(u"percent"_qs).toString(), QString::fromLatin1(k.percent));
        EXPECT_EQ(result.value(u"grade"_qs).toString(), QString::fromUtf8(k.grade));
        EXPECT_EQ(result.value(u"tone"_qs).toString(), QString::fromLatin1(k.tone));
        EXPECT_EQ(result.value(u"icon"_qs).toString(), QString::fromLatin1(k.icon));
        EXPECT_DOUBLE_EQ(c->topics().at(15).progress, k.right / 40.0);
        EXPECT_EQ(c->topics().at(15).isCompleted, k.right == 40);
    }
    EXPECT_EQ(GrammarController::scoreLogMessage(39 / 40.0), QStringLiteral("测试完成，得分: 97%"));
    EXPECT_EQ(c->currentTestTopicId(), u"tenses"_qs) << "the ended test is kept for its result";
}

TEST_F(GrammarControllerTest, QuestionFeedbackAndOptionStates)
{
    auto c = started();
    c->startTest(u"verb_aspects"_qs);
    QVariantMap view = c->questionView();
    EXPECT_EQ(view.value(u"number"_qs).toString(), QStringLiteral("问题 1 / 40"));
    EXPECT_EQ(view.value(u"percentText"_qs).toString(), QStringLiteral("2%"));
    const GrammarQuestion first = c->testQuestions().first();
    const int wrong = (first.correctAnswer + 1) % int(first.options.size());
    c->submitAnswer(wrong);
    view = c->questionView();
    EXPECT_FALSE(c->isAnswerCorrect());
    const QVariantList options = view.value(u"options"_qs).toList();
    EXPECT_EQ(options.at(wrong).toMap().value(u"state"_qs).toString(), u"wrong"_qs);
    EXPECT_EQ(options.at(first.correctAnswer).toMap().value(u"state"_qs).toString(), u"missed"_qs);
    EXPECT_EQ(view.value(u"correctText"_qs).toString(),
              QString(QChar(char16_t(u'A' + first.correctAnswer))) + u". "_qs + first.options.at(first.correctAnswer));
    c->nextQuestion();
    EXPECT_EQ(c->selectedAnswerIndex(), -1);
    EXPECT_EQ(c->currentQuestionIndex(), 1);
}

TEST_F(GrammarControllerTest, TestsOfAnotherTopicAndTheComprehensiveTest)
{
    auto c = started();
    c->startTest(u"noun_cases"_qs);
    c->submitAnswer(0);
    c->startTest(u"tenses"_qs);
    EXPECT_EQ(c->currentTestTopicId(), u"tenses"_qs);
    EXPECT_TRUE(c->userAnswers().isEmpty());
    c->dropForeignTest(u"tenses"_qs);
    EXPECT_TRUE(c->isTestMode());
    c->dropForeignTest(u"noun_cases"_qs);
    EXPECT_FALSE(c->isTestMode());
    EXPECT_TRUE(c->testQuestions().isEmpty());

    c->startComprehensiveTest();
    ASSERT_EQ(c->questionCount(), 5);
    EXPECT_EQ(c->testQuestions().first().topicId, u"comprehensive"_qs);
    answer(*c, 5);
    EXPECT_EQ(c->resultView().value(u"percent"_qs).toString(), u"100%"_qs);
    EXPECT_EQ(c->statistics().value(u"completed"_qs).toInt(), 0) << "the comprehensive test changes no topic";

    c->startTest(u"all"_qs);
    answer(*c, 40);
    EXPECT_EQ(c->statistics().value(u"completed"_qs).toInt(), 0);

    // A reset tells its fields at once and sends the pages' update once, after the current event.
    c->startTest(u"tenses"_qs);
    QCoreApplication::processEvents(); // the earlier resets' updates
    int updates = 0;
    int testModeChanges = 0;
    const auto updateCount = QObject::connect(&c->testState(), &GrammarTestState::changed, [&updates] { ++updates; });
    const auto modeCount = QObject::connect(c.get(), &GrammarController::isTestModeChanged,
                                            [&testModeChanges] { ++testModeChanges; });
    c->resetTest();
    EXPECT_EQ(testModeChanges, 1);
    EXPECT_FALSE(c->isTestMode());
    EXPECT_EQ(updates, 0) << "no update at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(testModeChanges, 1);
    QObject::disconnect(modeCount);

    // With a window on screen the update waits for the window's next frame: the events before it
    // do not bring it.
    QQuickWindow &window = pages().window();
    c->startTest(u"tenses"_qs);
    QCoreApplication::processEvents();
    updates = 0;
    c->resetTest();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(updates, 0) << "not before the frame";
    emit window.frameSwapped();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(updates, 1);
    emit window.frameSwapped();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(updates, 1) << "once";
    QObject::disconnect(updateCount);

    // A test left running when its page closes is dropped once the window has drawn its current
    // frame; one started afresh for another topic in the meantime stays.
    c->startTest(u"gerunds"_qs);
    c->abandonTestLater(u"gerunds"_qs);
    EXPECT_TRUE(c->isTestMode());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(c->isTestMode()) << "not before the frame";
    emit window.frameSwapped();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(c->isTestMode());
    c->startTest(u"gerunds"_qs);
    c->abandonTestLater(u"gerunds"_qs);
    c->startTest(u"tenses"_qs);
    emit window.frameSwapped();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(c->isTestMode()) << "the new test is not the one left";
    EXPECT_EQ(c->currentTestTopicId(), u"tenses"_qs);
}

TEST_F(GrammarControllerTest, DetailPageStartIndex)
{
    auto c = started();
    EXPECT_EQ(c->startIndexFor(QString()), 0);
    EXPECT_EQ(c->startIndexFor(u"no_such_topic"_qs), 0);
    EXPECT_EQ(c->startIndexFor(u"impersonal_sentences"_qs), 23);
    EXPECT_EQ(c->startIndexFor(u"emphasis_focus"_qs), 68);
}

// Words are runs of Cyrillic letters (stress marks inside); highlighted words are matched
// exactly; the text between words is marked where an entry occurs in it.
TEST(GrammarTextTest, SpansOfExampleSentences)
{
    using K = GrammarSpan::Kind;
    struct Case
    {
        const char *name;
        QString sentence;
        QStringList highlighted;
        QList<GrammarSpan> spans;
    };
    const QString stressed = QStringLiteral("до\u0301ма");
    const Case cases[] = {
        {"two of three words", u"Студент читает книгу."_qs, {u"Студент"_qs, u"книгу"_qs},
         {{u"Студент"_qs, K::HighlightedWord, u"Студент"_qs}, {u" "_qs, K::Plain, {}},
          {u"читает"_qs, K::Word, u"читает"_qs}, {u" "_qs, K::Plain, {}},
          {u"книгу"_qs, K::HighlightedWord, u"книгу"_qs}, {u"."_qs, K::Plain, {}}}},
        {"a multi-word entry is never marked", u"Я не люблю."_qs, {u"не люблю"_qs},
         {{u"Я"_qs, K::Word, u"Я"_qs}, {u" "_qs, K::Plain, {}}, {u"не"_qs, K::Word, u"не"_qs},
          {u" "_qs, K::Plain, {}}, {u"люблю"_qs, K::Word, u"люблю"_qs}, {u"."_qs, K::Plain, {}}}},
        {"first capital differs", u"Вот дом."_qs, {u"вот"_qs},
         {{u"Вот"_qs, K::Word, u"Вот"_qs}, {u" "_qs, K::Plain, {}}, {u"дом"_qs, K::Word, u"дом"_qs},
          {u"."_qs, K::Plain, {}}}},
        {"hyphen", u"кто-то"_qs, {},
         {{u"кто"_qs, K::Word, u"кто"_qs}, {u"-"_qs, K::Plain, {}}, {u"то"_qs, K::Word, u"то"_qs}}},
        {"stressed word stays whole", u"Он "_qs + stressed + u"."_qs, {stressed},
         {{u"Он"_qs, K::Word, u"Он"_qs}, {u" "_qs, K::Plain, {}}, {stressed, K::HighlightedWord, u"дома"_qs},
          {u"."_qs, K::Plain, {}}}},
        {"no Cyrillic: marked, nothing tappable", u"ИК 1 (A) B"_qs.mid(3), {u"B"_qs},
         {{u"1 (A) "_qs, K::Plain, {}}, {u"B"_qs, K::Marked, {}}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(GrammarText::spans(k.sentence, k.highlighted), k.spans);
    }
    EXPECT_EQ(GrammarText::speechLanguage(u"你好"_qs), u"zh"_qs);
    EXPECT_EQ(GrammarText::speechLanguage(u"мне холодно (我冷)"_qs), u"ru"_qs);
}

} // namespace
