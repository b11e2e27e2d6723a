#include "ink_checks.h"
#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "in_reach.h"
#include "large_text.h"
#include "in_reach.h"
#include "speech_stack.h"
#include "screen_size.h"
#include "text_fit.h"
#include "word_query_opener.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "design/design_tokens.h"
#include "utils/app_fonts.h"
#include "utils/screen_utils.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"

#include "container.h"
#include "router.h"

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <QTest>

namespace {

using namespace std::chrono_literals;

using GrammarPageTest = zt::FeatureTest;

void tap(zt::PageHarness &pages, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, centre);
    pages.render();
}

// A learner's walk: the course, one topic's rules and examples, its test, the result.
TEST_F(GrammarPageTest, WalkFromTheCourseThroughATopicTest)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    pages().render();
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("语法学习")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0/69")));
    EXPECT_TRUE(texts.contains(QStringLiteral("名词格变")));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("leftPanel")))) << "a phone shows no side panel";
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-page-phone.png"))));

    controller->openTopic(15);
    pages().render();
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/grammarDetail/tenses"));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("16/69 俄语时态")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("例句解析")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-detail-phone.png"))));

    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    EXPECT_EQ(find(QStringLiteral("questionNumber"))->property("text").toString(), QStringLiteral("问题 1 / 40"));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("testNote")))) << "the topic's own questions need no note";
    tap(pages(), find(QStringLiteral("option_0")));
    EXPECT_TRUE(controller->showAnswerFeedback());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-test-phone.png"))));
    // The remaining questions, all right.
    for (int i = controller->currentQuestionIndex(); i < controller->questionCount(); ++i) {
        if (!controller->showAnswerFeedback())
            controller->submitAnswer(controller->testQuestions().at(i).correctAnswer);
        if (i < controller->questionCount() - 1)
            controller->nextQuestion();
    }
    // "查看结果" lies below the fold of a phone window; the press itself.
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("nextButton")), "clicked"));
    pages().render();
    EXPECT_FALSE(controller->isTestMode());
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("resultView"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-result-phone.png"))));
    EXPECT_GT(controller->topics().at(15).progress, 0.9);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// 标记为完成 on a topic's page: the button goes and the header says 已完成, without leaving the page.
TEST_F(GrammarPageTest, MarkingATopicCompletedShowsAtOnceOnItsPage)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTopic(15);
    pages().render();
    QQuickItem *pager = find(QStringLiteral("topicPager"));
    ASSERT_NE(pager, nullptr);
    QQuickItem *page = pager->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    QQuickItem *button = zt::findShownItem(page, QStringLiteral("markCompletedButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(zt::findShownItem(page, QStringLiteral("headerProgress")), nullptr) << "no progress yet";
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
    pages().render();
    EXPECT_TRUE(controller->topics().at(15).isCompleted);
    EXPECT_EQ(zt::findShownItem(page, QStringLiteral("markCompletedButton")), nullptr);
    QQuickItem *progress = zt::findShownItem(page, QStringLiteral("headerProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->property("text").toString(), QStringLiteral("已完成"));
}

// A topic without questions of its own (every built-in topic has some, so the sources here leave
// one out): its test says where its questions come from.
TEST_F(GrammarPageTest, ABorrowedTestSaysWhereItsQuestionsComeFrom)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    std::vector<GrammarController::QuestionSource> sources;
    for (const GrammarController::QuestionSource &source : GrammarController::defaultQuestionSources())
        sources.push_back([source](const QString &topic) {
            return topic == u"mood_modality"_qs ? QList<GrammarQuestion>() : source(topic);
        });
    controller->setQuestionSources(sources);
    controller->openTest(QStringLiteral("mood_modality"));
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    const int count = controller->questionCount();
    EXPECT_EQ(count, 37) << "what the other topics of its category hold, each question once";
    EXPECT_EQ(find(QStringLiteral("questionNumber"))->property("text").toString(), QStringLiteral("问题 1 / %1").arg(count));
    QQuickItem *note = find(QStringLiteral("testNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(zt::isShown(note));
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("本专题暂无专属题目，本次测试的 %1 道题取自同类专题").arg(count));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-borrowed-test-phone.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The banks after the generated exercises: a syntax topic's test opens with its list's first
// question, and a wrong answer shows the right punctuation and the rule; a stress question draws its
// marks in the Russian face.
TEST_F(GrammarPageTest, ASyntaxQuestionAndAStressQuestion)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTest(u"parenthetical_words"_qs);
    pages().render();
    pages().render();
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("exitTestButton")))) << "not on the start view";
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("exitTestButton"))));
    EXPECT_EQ(find(QStringLiteral("questionNumber"))->property("text").toString(), QStringLiteral("问题 1 / 40"));
    EXPECT_EQ(find(QStringLiteral("questionText"))->property("text").toString(), u"选择句子的正确标点：Он кажется устал."_qs);
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("testNote"))));
    tap(pages(), find(QStringLiteral("option_0")));
    EXPECT_FALSE(controller->isAnswerCorrect()) << "the first option leaves a comma out";
    // An option neither chosen nor right dims its text only: its card and its badge stay as they are.
    EXPECT_EQ(find(QStringLiteral("option_1"))->opacity(), 1);
    EXPECT_EQ(find(QStringLiteral("optionBadge_1"))->opacity(), 1);
    EXPECT_LT(find(QStringLiteral("optionText_1"))->opacity(), 1);
    EXPECT_EQ(find(QStringLiteral("optionText_0"))->opacity(), 1) << "the chosen option is not dimmed";
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("answerFeedback"))));
    EXPECT_EQ(find(QStringLiteral("correctAnswerLine"))->property("text").toString(), u"正确答案：C. Он, кажется, устал."_qs);
    EXPECT_TRUE(pages().visibleTexts().contains(u"插入语кажется位于句中，两边都要用逗号隔开：Он, кажется, устал."_qs));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-syntax-question-phone.png"))));

    controller->openTest(u"stress_patterns"_qs);
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    QQuickItem *question = find(QStringLiteral("questionText"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->property("text").toString(), u"选择正确的重音类型：го\u0301род → города\u0301"_qs);
    EXPECT_EQ(question->property("font").value<QFont>().family(), AppFonts::russianFamily());
    tap(pages(), find(QStringLiteral("option_1")));
    EXPECT_TRUE(controller->isAnswerCorrect());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-stress-question-phone.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A topic that only the supplementary bank answers: its test of 40 opens with the set's first
// question; a wrong answer shows the right one and the rule, on a phone and in a 1280×720 window.
TEST_F(GrammarPageTest, ASupplementaryQuestionWithItsFeedback)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const QList<GrammarTopic> &topics = controller->topics();
    const auto topic = std::find_if(topics.begin(), topics.end(), [](const GrammarTopic &t) { return t.id == u"noun_plural_forms"_qs; });
    ASSERT_NE(topic, topics.end());
    EXPECT_EQ(topic->title, QStringLiteral("名词复数形式"));
    controller->openTest(topic->id);
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    EXPECT_EQ(find(QStringLiteral("questionNumber"))->property("text").toString(), QStringLiteral("问题 1 / 40"));
    EXPECT_EQ(find(QStringLiteral("questionText"))->property("text").toString(), QStringLiteral("选择：\"студент\"的复数是？"));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("testNote"))));
    tap(pages(), find(QStringLiteral("option_3")));
    EXPECT_FALSE(controller->isAnswerCorrect()) << "студентов is no nominative";
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("answerFeedback"))));
    EXPECT_EQ(find(QStringLiteral("correctAnswerLine"))->property("text").toString(), QStringLiteral("正确答案：C. студенты"));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("阳性名词复数加-ы：студенты。")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-supplement-question-phone.png"))));
    pages().resize(QSize(1280, 720));
    ScreenUtils::_instance().didChangeMetrics();
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("answerFeedback"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-supplement-question-1280.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The advanced bank opens a noun-case test and the second advanced bank a particles test; the
// extended bank's questions follow the supplementary thirty of a reported-speech test. A wrong
// answer shows the right one and the rule, on a phone and in a 1280×720 window.
TEST_F(GrammarPageTest, AdvancedAndExtendedQuestionsWithTheirFeedback)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    bool testPageOpen = false;
    // One test page at a time: the one below would answer the look-ups with its own copies.
    const auto start = [&](const QString &topic) {
        if (testPageOpen) {
            controller->goBack();
            pages().render();
        }
        testPageOpen = true;
        controller->openTest(topic);
        pages().render();
        pages().render();
        tap(pages(), find(QStringLiteral("startButton")));
        ASSERT_TRUE(controller->isTestMode()) << topic.toStdString();
    };
    const auto wrongNounCase = [&] {
        start(u"noun_cases"_qs);
        EXPECT_EQ(find(QStringLiteral("questionText"))->property("text").toString(), u"选择正确的形式：Он работает _____. (医生)"_qs);
        tap(pages(), find(QStringLiteral("option_1")));
        EXPECT_FALSE(controller->isAnswerCorrect()) << "врач is no instrumental";
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("answerFeedback"))));
        EXPECT_EQ(find(QStringLiteral("correctAnswerLine"))->property("text").toString(), u"正确答案：C. врачом"_qs);
        EXPECT_TRUE(pages().visibleTexts().contains(u"работать кем表示职业，用工具格：работает врачом。"_qs));
    };
    // The thirty-first question of a reported-speech test, answered wrong.
    const auto wrongReported = [&] {
        start(u"reported_speech"_qs);
        for (int i = 0; i < 30; ++i) {
            controller->submitAnswer(0);
            controller->nextQuestion();
        }
        pages().render();
        EXPECT_EQ(find(QStringLiteral("questionNumber"))->property("text").toString(), QStringLiteral("问题 31 / 40"));
        EXPECT_EQ(find(QStringLiteral("questionText"))->property("text").toString(), u"转换为间接引语：Он сказал: «Я устал»."_qs);
        tap(pages(), find(QStringLiteral("option_0")));
        EXPECT_FALSE(controller->isAnswerCorrect()) << "the person changes: я → он";
        EXPECT_EQ(find(QStringLiteral("correctAnswerLine"))->property("text").toString(), u"正确答案：C. Он сказал, что он устал."_qs);
    };

    wrongNounCase();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-advanced-question-phone.png"))));
    start(u"particles"_qs);
    EXPECT_EQ(find(QStringLiteral("questionText"))->property("text").toString(),
              u"选择正确的语气词：_____ ты не знал об этом? (难道你不知道这件事吗？)"_qs);
    wrongReported();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-extended-question-phone.png"))));

    pages().resize(QSize(1280, 720));
    ScreenUtils::_instance().didChangeMetrics();
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("answerFeedback"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-extended-question-1280.png"))));
    wrongNounCase();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-advanced-question-1280.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// In a 1280×720 window the answer's feedback pushes the next button below the options: the view
// scrolls it into sight, and the buttons are drawn in the primary colour, not the style's grey.
TEST_F(GrammarPageTest, TheNextButtonIsInSightAfterAnAnswerAt1280x720)
{
    pages().resize(QSize(1280, 720));
    ScreenUtils::_instance().didChangeMetrics();
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTest(u"noun_cases"_qs);
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    ASSERT_TRUE(controller->isTestMode());
    QQuickItem *view = find(QStringLiteral("questionView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->property("contentY").toDouble(), 0);
    tap(pages(), find(QStringLiteral("option_1")));
    ASSERT_TRUE(controller->showAnswerFeedback());
    pages().render();
    QQuickItem *next = find(QStringLiteral("nextButton"));
    ASSERT_TRUE(zt::isShown(next));
    const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    const QRectF button = next->mapRectToScene(QRectF(0, 0, next->width(), next->height()));
    EXPECT_TRUE(shown.contains(button)) << "the next button at y " << button.y() << " in a view ending at " << shown.bottom();
    QQuickItem *fill = zt::findItem(next, QStringLiteral("wideButtonFill"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->property("color").value<QColor>(), DesignTokens::primary());
    // The arrow after "下一题" is an icon of the icon font.
    QQuickItem *arrow = zt::findItem(next, QStringLiteral("wideButtonIcon"));
    ASSERT_TRUE(zt::isShown(arrow));
    EXPECT_EQ(arrow->property("name").toString(), QStringLiteral("arrow_forward"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-test-next-in-sight-1280x720.png"))));

    // The next question starts at the top again.
    tap(pages(), next);
    EXPECT_FALSE(controller->showAnswerFeedback());
    EXPECT_EQ(view->property("contentY").toDouble(), 0);
}

// The stress topic's examples carry stress marks: they are drawn in the Russian face, so that the
// mark sits over its vowel (the Chinese face sets it beside the letter).
TEST_F(GrammarPageTest, StressedExamplesAreDrawnInTheRussianFace)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const QList<GrammarTopic> &topics = controller->topics();
    const auto topic = std::find_if(topics.begin(), topics.end(), [](const GrammarTopic &t) { return t.id == QStringLiteral("stress_patterns"); });
    ASSERT_NE(topic, topics.end());
    controller->openTopic(int(topic - topics.begin()));
    pages().render();
    QList<QQuickItem *> examples;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->objectName() == QStringLiteral("exampleSentence"))
            examples << item;
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(pages().window().contentItem());
    ASSERT_FALSE(examples.isEmpty());
    const auto stressed = std::find_if(examples.begin(), examples.end(), [](QQuickItem *item) {
        return item->property("text").toString().contains(QStringLiteral("за\u0301мок"));
    });
    ASSERT_NE(stressed, examples.end());
    for (QQuickItem *example : examples)
        EXPECT_EQ(example->property("font").value<QFont>().family(), AppFonts::russianFamily());
    // The stressed example scrolled into view for the picture.
    for (QQuickItem *up = (*stressed)->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickFlickable")) {
            QQuickItem *content = up->property("contentItem").value<QQuickItem *>();
            up->setProperty("contentY", (*stressed)->mapToItem(content, QPointF(0, 0)).y() - 120);
            break;
        }
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-stressed-example-phone.png"))));
}

// A topic's page makes the arrangement the window shows, the phone's column or the large
// screen's two panes, the first time it shows there and keeps it; the panes made on widening
// hold the topic and their "开始测试" opens its test.
TEST_F(GrammarPageTest, ATopicPageMakesEachArrangementWhenItFirstShows)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    zf::Container::instance().find<GrammarController>()->openTopic(15);
    pages().render();
    QQuickItem *pager = find(QStringLiteral("topicPager"));
    ASSERT_NE(pager, nullptr);
    QQuickItem *page = pager->property("currentItem").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    const auto named = [](QQuickItem *root, const QString &name, bool shownOnly) {
        QList<QQuickItem *> found = zt::findItems(root, name);
        if (shownOnly)
            found.removeIf([](QQuickItem *item) { return !zt::isShown(item); });
        return found;
    };
    ASSERT_EQ(named(page, QStringLiteral("startTestButton"), false).size(), 1) << "the phone's column alone";
    QPointer<QQuickItem> phoneButton = named(page, QStringLiteral("startTestButton"), true).value(0);
    ASSERT_TRUE(phoneButton);

    zt::resizeScreen(pages(), {1400, 1200});
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("16/69 俄语时态")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("例句解析")));
    EXPECT_EQ(named(page, QStringLiteral("startTestButton"), false).size(), 2);
    const QList<QQuickItem *> shown = named(page, QStringLiteral("startTestButton"), true);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_NE(shown.front(), phoneButton.data()) << "the large screen's own panes";
    EXPECT_FALSE(phoneButton.isNull()) << "the phone's column is kept";
    const int depth = zf::Router::instance().depth();
    tap(pages(), shown.front());
    pages().render();
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("startButton")))) << "the topic's test page";
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// Every topic opened by its route shows itself at once: its position and title in the bar and,
// on the page on screen, its own header and first rule (a shared id opens its first topic). The
// walk is made in `parts` cases side by side, this one taking every topic whose index leaves
// `part` divided by `parts`: all 69 pages in one case took minutes on a busy machine, near the
// test time-out.
void expectEveryTopicOpensByRoute(zt::PageHarness &pages, const std::function<QQuickItem *(const QString &)> &open,
                                  int part, int parts)
{
    auto *controller = zf::Container::instance().find<GrammarController>();
    const QList<GrammarTopic> topics = controller->topics();
    ASSERT_FALSE(topics.isEmpty());
    const auto textsUnder = [](QQuickItem *root) {
        QStringList texts;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (const QVariant text = item->property("text"); text.isValid())
                texts << text.toString();
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(root);
        return texts;
    };
    for (qsizetype index = part; index < topics.size(); index += parts) {
        const GrammarTopic &topic = topics.at(index);
        const int first = controller->startIndexFor(topic.id);
        SCOPED_TRACE(topic.id.toStdString());
        QQuickItem *detail = open(Routes::grammarDetailWithId(topic.id));
        ASSERT_NE(detail, nullptr);
        pages.render();
        QQuickItem *bar = zt::findItems(detail, QStringLiteral("appBar")).value(0);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->property("title").toString(),
                  QStringLiteral("%1/%2 %3").arg(first + 1).arg(topics.size()).arg(topics.at(first).title));
        QQuickItem *pager = zt::findItems(detail, QStringLiteral("topicPager")).value(0);
        ASSERT_NE(pager, nullptr);
        EXPECT_EQ(pager->property("currentIndex").toInt(), first);
        auto *page = pager->property("currentItem").value<QQuickItem *>();
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(page->x(), pager->property("contentX").toDouble()) << "the page on screen";
        EXPECT_EQ(page->width(), pager->width());
        const QStringList texts = textsUnder(page);
        EXPECT_TRUE(texts.contains(topics.at(first).title));
        if (!topics.at(first).rules.isEmpty())
            EXPECT_TRUE(texts.contains(topics.at(first).rules.first().title)) << "its first rule";
        // A rule's example row is as tall as its sentence's lines (or its speak button), with no
        // blank band below a sentence that was measured at another width.
        for (QQuickItem *row : zt::findItems(page, QStringLiteral("ruleExample"))) {
            qreal tallest = 0;
            for (QQuickItem *child : row->childItems())
                tallest = std::max(tallest, child->implicitHeight());
            EXPECT_LE(row->height(), tallest + 1) << topic.id.toStdString();
            for (QQuickItem *child : row->childItems())
                if (child->property("lineCount").isValid() && child->width() > 200)
                    EXPECT_LE(child->property("lineCount").toInt(), 3) << "a short example wraps little";
        }
        zf::Router::instance().back();
        pages.render();
    }
    EXPECT_TRUE(pages.errors().isEmpty()) << pages.errors().join(u'\n').toStdString();
}

// The walk over the topics in four parts (see expectEveryTopicOpensByRoute).
constexpr int kTopicWalkParts = 4;

class GrammarPageWalkTest : public zt::FeatureTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(GrammarPageWalkTest, EveryTopicOpensByRouteOnItsOwnPage)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    expectEveryTopicOpensByRoute(pages(), [this](const QString &route) { return openRoute(route); }, GetParam(),
                                 kTopicWalkParts);
}

INSTANTIATE_TEST_SUITE_P(Part, GrammarPageWalkTest, ::testing::Range(0, kTopicWalkParts));

class GrammarDesktopTest : public zt::FeatureTest
{
protected:
    GrammarDesktopTest() : zt::FeatureTest(QSize(1400, 1200)) {}
};

TEST_F(GrammarDesktopTest, LargeScreenShowsTheSidePanel)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("leftPanel"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("学习统计")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-page-desktop.png"))));

    zf::Container::instance().find<GrammarController>()->openTopic(0);
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("1/69 名词格变")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-detail-desktop.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The same on a large screen, whose pages hold the two panes.
class GrammarDesktopWalkTest : public zt::FeatureTest, public ::testing::WithParamInterface<int>
{
protected:
    GrammarDesktopWalkTest() : zt::FeatureTest(QSize(1400, 1200)) {}
};

TEST_P(GrammarDesktopWalkTest, EveryTopicOpensByRouteOnItsOwnPage)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    expectEveryTopicOpensByRoute(pages(), [this](const QString &route) { return openRoute(route); }, GetParam(),
                                 kTopicWalkParts);
}

INSTANTIATE_TEST_SUITE_P(Part, GrammarDesktopWalkTest, ::testing::Range(0, kTopicWalkParts));

// A tapped Russian word of a topic goes to the word look-up, stress marks dropped.
TEST_F(GrammarDesktopTest, TappedExampleWordOpensTheLookUpSheet)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    QStringList opened;
    WordQueryOpener::instance().setHandler([&](const QString &word) { opened << word; });
    zf::Container::instance().find<GrammarController>()->lookUpWord(QStringLiteral("кни\u0301га"));
    WordQueryOpener::instance().setHandler({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("книга")});
}

} // namespace

namespace {

// The search dialog stands in the middle of the window, over the bar too, with its texts and its
// field's hint whole, from a wide screen down to a narrow phone and a short window at the largest
// text size; its "搜索" sets the keyword.
TEST_F(GrammarPageTest, TheSearchDialogIsCentredInTheWindowAndFitsAtEverySize)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const struct
    {
        QSize size;
        double scale;
    } cases[] = {{QSize(400, 800), 1.0}, {QSize(1280, 720), 1.0}, {QSize(1920, 1080), 1.0},
                 {QSize(320, 640), 1.6}, {QSize(360, 640), 1.6}, {QSize(760, 360), 1.6}};
    for (const auto &[size, scale] : cases) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
        tap(pages(), find(QStringLiteral("searchButton")));
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("searchDialog"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->property("opened").toBool());
        QQuickItem *field = find(QStringLiteral("searchField"));
        ASSERT_TRUE(zt::isShown(field));
        auto *box = qobject_cast<QQuickItem *>(dialog->property("contentItem").value<QObject *>())->parentItem();
        ASSERT_NE(box, nullptr);
        const QPointF centre = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
        EXPECT_NEAR(centre.x(), size.width() / 2.0, 2);
        EXPECT_NEAR(centre.y(), size.height() / 2.0, 2);
        EXPECT_EQ(zt::clippedTexts(box), QStringList());
        EXPECT_TRUE(zt::placeholderFits(field));

        field->setProperty("text", QStringLiteral("格"));
        QMetaObject::invokeMethod(field, "textEdited");
        tap(pages(), find(QStringLiteral("runSearchButton")));
        EXPECT_EQ(controller->searchKeyword(), QStringLiteral("格"));
        EXPECT_FALSE(dialog->property("opened").toBool());
        controller->setSearchKeyword(QString());
        pages().render();
    }
}

// A topic's test opened on a 320 px phone, at the largest and at the normal text size: the start
// view's title and its line read whole inside the window.
TEST_F(GrammarPageTest, TheTestsStartViewReadsWholeOnANarrowPhoneAtEveryTextSize)
{
    zt::resizeScreen(pages(), QSize(320, 640));
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTopic(15);
    pages().render();
    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    for (const double scale : {1.6, 1.0}) {
        SCOPED_TRACE(testing::Message() << "at " << scale);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        QQuickItem *view = find(QStringLiteral("startView"));
        ASSERT_TRUE(zt::isShown(view));
        EXPECT_TRUE(zt::visibleTextItems(view).size() >= 2);
        EXPECT_EQ(zt::textsPast(find(QStringLiteral("startScroll"))), QStringList());
        EXPECT_EQ(zt::textsPast(view), QStringList());
        EXPECT_EQ(zt::clippedTexts(view), QStringList());
    }
}

} // namespace

// A keyword that matches no topic: the list gives way to the empty state, centred where the
// cards were, below the statistics and the category strip, which still count every topic.
TEST_F(GrammarPageTest, AKeywordWithoutTopicsShowsTheEmptyStateInPlaceOfTheList)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->setSearchKeyword(QStringLiteral("zzzz"));
    pages().render();
    QQuickItem *icon = find(QStringLiteral("emptyStateIcon"));
    QQuickItem *tabs = find(QStringLiteral("categoryTabs"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(zt::isShown(icon));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("topicList"))));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("没有找到相关语法知识点")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("0/69")));
    const QRectF shown = icon->mapRectToScene(QRectF(0, 0, icon->width(), icon->height()));
    const QRectF strip = tabs->mapRectToScene(QRectF(0, 0, tabs->width(), tabs->height()));
    EXPECT_GT(shown.top(), strip.bottom()) << "the empty state lies over the statistics";
    EXPECT_NEAR(shown.center().x(), pages().window().width() / 2.0, 2.0);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("grammar-page-empty-phone.png"))));

    controller->setSearchKeyword(QString());
    pages().render();
    EXPECT_FALSE(zt::isShown(icon));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("topicList"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A test left running for another topic gives way to the start view once the test page has
// drawn its first frame; a running test of the page's own topic goes on.
TEST_F(GrammarPageTest, ATestOfAnotherTopicGivesWayOnceThePageHasDrawnItsFirstFrame)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->startTest(QStringLiteral("noun_cases"));
    controller->submitAnswer(0);
    QStringList order;
    const auto frames = QObject::connect(&pages().window(), &QQuickWindow::afterRendering, [&order] { order << u"frame"_qs; });
    const auto drops = QObject::connect(controller, &GrammarController::isTestModeChanged, [&order, controller] {
        if (!controller->isTestMode())
            order << u"dropped"_qs;
    });
    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    pages().render();
    QObject::disconnect(frames);
    QObject::disconnect(drops);
    EXPECT_FALSE(controller->isTestMode());
    ASSERT_TRUE(order.contains(u"dropped"_qs));
    EXPECT_EQ(order.first(), u"frame"_qs) << "dropped before the page's first frame: " << order.join(u' ').toStdString();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("startView"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("exitTestButton"))));
    zf::Router::instance().back();
    pages().render();

    controller->startTest(QStringLiteral("tenses"));
    controller->submitAnswer(0);
    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    pages().render();
    EXPECT_TRUE(controller->isTestMode());
    EXPECT_EQ(controller->userAnswers(), QList<int>{0});
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("questionView"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A double click on a button that puts another view in its place acts once: its second click
// lands on what the first one brought and must do nothing there. "开始测试" and "重新测试" must not
// answer the first question with it, "查看结果" must not press "重新测试" or "返回详情" (the result
// gone, or the page left, before the learner sees it), and a double-clicked option must not press
// "下一题" that its feedback brought under the pointer. A click of its own on an option still
// answers. At five window sizes, with short, long and two options, where the views lie under the
// buttons in different ways.
TEST_F(GrammarPageTest, ADoubleClickOnAButtonThatSwitchesTheViewActsOnce)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    // A learner's double click: the window draws the view the first click brought before the
    // second click comes (QTest's own double click sends both before any frame).
    auto doubleClick = [this](const QString &name) {
        QQuickItem *button = find(name);
        ASSERT_TRUE(zt::isShown(button)) << name.toStdString();
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        // QTest moves its clock past the double-click interval after a release; back within it.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        pages().render();
    };
    const QList<QStringList> optionSets{
        {u"вариант 1"_qs, u"вариант 2"_qs, u"вариант 3"_qs, u"вариант 4"_qs},
        {u"вариант 1, довольно длинный, чтобы занять две строки в узком окне телефона"_qs,
         u"вариант 2, довольно длинный, чтобы занять две строки в узком окне телефона"_qs,
         u"вариант 3, довольно длинный, чтобы занять две строки в узком окне телефона"_qs,
         u"вариант 4, довольно длинный, чтобы занять две строки в узком окне телефона"_qs},
        {u"正确"_qs, u"错误"_qs},
    };
    for (const QStringList &options : optionSets) {
        controller->setQuestionSources({[options](const QString &topicId) {
            const GrammarQuestion question{u"q"_qs, topicId, u"判断：这是一个很长的题目，长得足以在窄窗口里占两行。"_qs, options, 0,
                                           u"因为这个解释也不短，在窄窗口里同样要占上两行甚至三行的位置。"_qs};
            return QList<GrammarQuestion>(GrammarController::testLength, question);
        }});
        for (const QSize size : {QSize(400, 800), QSize(400, 600), QSize(800, 1280), QSize(1280, 720), QSize(1920, 1080)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << ", options like "
                                            << options.first().toStdString());
            pages().resize(size);
            ScreenUtils::_instance().didChangeMetrics();
            controller->openTest(QStringLiteral("tenses"));
            pages().render();
            pages().render();
            const QString route = zf::Router::instance().currentRoute();

            doubleClick(QStringLiteral("startButton"));
            ASSERT_TRUE(controller->isTestMode());
            EXPECT_FALSE(controller->showAnswerFeedback()) << "the second click answered the first question";
            EXPECT_TRUE(controller->userAnswers().isEmpty());

            // The lowest option in sight double-clicked: the answer's feedback scrolls "下一题"
            // into view, at times under the pointer, and the second click must not move on.
            int lowest = int(options.size()) - 1;
            while (lowest > 0) {
                QQuickItem *item = find(QStringLiteral("option_%1").arg(lowest));
                if (item && item->mapToScene(QPointF(0, item->height() / 2)).y() < size.height())
                    break;
                --lowest;
            }
            doubleClick(QStringLiteral("option_%1").arg(lowest));
            EXPECT_TRUE(controller->showAnswerFeedback()) << "the second click moved on past the feedback";
            EXPECT_EQ(controller->currentQuestionIndex(), 0);
            EXPECT_EQ(controller->userAnswers(), QList<int>{lowest});

            // Answered to the last question, then "查看结果" double-clicked.
            for (int i = 1; i < controller->questionCount(); ++i) {
                controller->nextQuestion();
                controller->submitAnswer(0);
            }
            pages().render();
            doubleClick(QStringLiteral("nextButton"));
            EXPECT_EQ(zf::Router::instance().currentRoute(), route) << "the second click left the page";
            EXPECT_FALSE(controller->isTestMode()) << "the second click started the test again";
            EXPECT_TRUE(zt::isShown(find(QStringLiteral("resultView"))));

            doubleClick(QStringLiteral("retryButton"));
            ASSERT_TRUE(controller->isTestMode());
            EXPECT_EQ(controller->currentQuestionIndex(), 0);
            EXPECT_FALSE(controller->showAnswerFeedback()) << "the second click answered the restarted test";
            EXPECT_TRUE(controller->userAnswers().isEmpty());

            tap(pages(), find(QStringLiteral("option_1")));
            EXPECT_TRUE(controller->showAnswerFeedback());
            EXPECT_EQ(controller->userAnswers(), QList<int>{1});

            controller->resetTest();
            if (zf::Router::instance().currentRoute() == route)
                zf::Router::instance().back();
            pages().render();
            pages().render();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// Leaving a running test through "退出测试": "取消" keeps it, "确定" drops it unsaved and leaves the
// page; from the result view "重新测试" starts the same topic afresh.
TEST_F(GrammarPageTest, TheExitDialogDropsTheTestAndRetryStartsAfresh)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const QString before = zf::Router::instance().currentRoute();
    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    tap(pages(), find(QStringLiteral("option_0")));
    ASSERT_TRUE(controller->isTestMode());

    QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("exitDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("exitTestButton")), "clicked"));
    pages().render();
    EXPECT_TRUE(dialog->property("visible").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("exitCancelButton")), "clicked"));
    pages().render();
    EXPECT_TRUE(controller->isTestMode()) << "取消 keeps the test";
    EXPECT_EQ(controller->userAnswers().size(), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("exitTestButton")), "clicked"));
    pages().render();
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("exitConfirmButton")), "clicked"));
    pages().render();
    pages().render();
    EXPECT_FALSE(controller->isTestMode());
    EXPECT_TRUE(controller->testQuestions().isEmpty());
    EXPECT_EQ(zf::Router::instance().currentRoute(), before) << "确定 leaves the test page";
    EXPECT_EQ(controller->topics().at(controller->startIndexFor(QStringLiteral("tenses"))).progress, 0.0);

    // A finished test, 39 right of 40: its result, then "重新测试".
    controller->setQuestionSources({[](const QString &topicId) {
        return QList<GrammarQuestion>(40, {u"q"_qs, topicId, u"题"_qs, {u"a"_qs, u"b"_qs}, 0, u"因为"_qs});
    }});
    controller->openTest(QStringLiteral("tenses"));
    pages().render();
    pages().render();
    tap(pages(), find(QStringLiteral("startButton")));
    EXPECT_EQ(controller->questionCount(), 40);
    for (int i = 0; i < 40; ++i) {
        controller->submitAnswer(i == 0 ? 1 : 0);
        if (i < 39)
            controller->nextQuestion();
    }
    pages().render();
    EXPECT_EQ(find(QStringLiteral("nextButton"))->property("text").toString(), QStringLiteral("查看结果"));
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("nextButton")), "clicked"));
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("resultView"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("exitTestButton")))) << "not on the result view";
    EXPECT_EQ(find(QStringLiteral("resultPercent"))->property("text").toString(), QStringLiteral("97%"));
    EXPECT_EQ(find(QStringLiteral("resultGrade"))->property("text").toString(), QStringLiteral("优秀！"));
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("retryButton")), "clicked"));
    pages().render();
    EXPECT_TRUE(controller->isTestMode());
    EXPECT_EQ(controller->currentQuestionIndex(), 0);
    EXPECT_TRUE(controller->userAnswers().isEmpty());
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("questionView"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a short window (a phone held sideways, a low window) the start and result views reach below
// the page: the learner drags them up to the button wanted and presses it; each view shows from
// its top, under the app bar, also when a second result follows a retry.
TEST_F(GrammarPageTest, TheStartAndResultButtonsAreWithinReachOnAShortWindow)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const QString course = zf::Router::instance().currentRoute();
    controller->setQuestionSources({[](const QString &topicId) {
        return QList<GrammarQuestion>(3, {u"q"_qs, topicId, u"题"_qs, {u"a"_qs, u"b"_qs}, 0, u"因为"_qs});
    }});

    // Whether `item` lies whole in the part of the window below the app bar.
    auto inSight = [this](QQuickItem *item) {
        QQuickItem *bar = find(QStringLiteral("appBar"));
        const double top = bar ? bar->mapToScene(QPointF(0, bar->height())).y() : 0;
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return rect.top() >= top - 0.5 && rect.bottom() <= pages().window().height() + 0.5;
    };
    // Drags the page up, a turn at a time, until `name` is in sight; then presses it.
    auto reachAndPress = [&](const QString &name) {
        QQuickItem *button = find(name);
        ASSERT_TRUE(zt::isShown(button)) << name.toStdString();
        for (int turn = 0; turn < 8 && !inSight(button); ++turn)
            pages().dragUp(find(QStringLiteral("grammarTestPage")), 100, 60);
        ASSERT_TRUE(inSight(button)) << name.toStdString() << " stays out of reach";
        tap(pages(), button);
    };
    auto finish = [&] {
        for (int i = 0; i < controller->questionCount(); ++i) {
            controller->submitAnswer(i == 0 ? 1 : 0);
            if (i + 1 < controller->questionCount())
                controller->nextQuestion();
        }
        pages().render();
        tap(pages(), find(QStringLiteral("nextButton")));
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("resultView"))));
        EXPECT_TRUE(inSight(find(QStringLiteral("resultIcon")))) << "the result shows from its top";
    };

    for (const QSize size : {QSize(360, 420), QSize(640, 360), QSize(400, 300), QSize(400, 800)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        controller->openTest(QStringLiteral("tenses"));
        pages().render();
        pages().render();

        reachAndPress(QStringLiteral("startButton"));
        ASSERT_TRUE(controller->isTestMode());
        finish();
        reachAndPress(QStringLiteral("retryButton"));
        EXPECT_TRUE(controller->isTestMode()) << "重新测试 starts the test again";
        EXPECT_TRUE(controller->userAnswers().isEmpty());
        finish();
        reachAndPress(QStringLiteral("backButton"));
        pages().render();
        EXPECT_EQ(zf::Router::instance().currentRoute(), course) << "返回详情 leaves the test page";
        if (zf::Router::instance().currentRoute() != course)
            zf::Router::instance().back();
        pages().render();
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A swipe to the next topic: the bar's title and its test button follow the page on screen.
// An example still being spoken ends with its topic: on a swipe to another topic, and on leaving
// the topic page for the course.
TEST_F(GrammarPageTest, AnExampleStillSpokenEndsWithItsTopic)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTopic(15);
    pages().render();
    QQuickItem *pager = find(QStringLiteral("topicPager"));
    ASSERT_NE(pager, nullptr);
    const auto speakUntilHeard = [&](const QString &example) {
        controller->speak(example);
        return zt::runUntil([&] {
            time.advance(10ms);
            return speech.playing();
        });
    };

    ASSERT_TRUE(speakUntilHeard(QStringLiteral("Я читаю книгу.")));
    pager->setProperty("currentIndex", 16);
    pages().render();
    EXPECT_TRUE(zt::runUntil([&] { return !speech.playing(); })) << "the example does not go on over the next topic";

    ASSERT_TRUE(speakUntilHeard(QStringLiteral("Он пишет письмо.")));
    zf::Router::instance().back();
    pages().render();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::grammar);
    EXPECT_TRUE(zt::runUntil([&] { return !speech.playing(); })) << "the example does not go on over the course";
}

TEST_F(GrammarPageTest, SwipingToTheNextTopicMovesTheTitleAndTheTestButton)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    controller->openTopic(15);
    pages().render();
    QQuickItem *pager = find(QStringLiteral("topicPager"));
    ASSERT_NE(pager, nullptr);
    const QPoint from = pager->mapToScene(QPointF(pager->width() * 0.8, pager->height() / 2)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(&pages().window(), from - QPoint(step * 25, 0), 16);
        pages().render();
    }
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(300, 0), 16);
    for (int i = 0; i < 30; ++i)
        pages().render();
    EXPECT_EQ(pager->property("currentIndex").toInt(), 16);
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("17/69 ") + controller->topics().at(16).title));
    const int depth = zf::Router::instance().depth();
    ASSERT_TRUE(QMetaObject::invokeMethod(find(QStringLiteral("barTestButton")), "pressed"));
    pages().render();
    pages().render();
    EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
    tap(pages(), find(QStringLiteral("startButton")));
    EXPECT_EQ(controller->currentTestTopicId(), controller->topics().at(16).id);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The bar names the topic whole, its long titles too, on a small phone at the largest text size:
// the test button then leaves the title's row for a line under the panel, still within reach,
// above the topic's page, and tests the topic the bar names.
TEST_F(GrammarPageTest, TheBarNamesALongTopicWholeAndKeepsItsTestButton)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(320, 640), 1.6}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.0}};
    for (const auto &look : looks) {
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        for (const QString &title : {QStringLiteral("直接引语和间接引语"), QStringLiteral("比较级和最高级"),
                                     QStringLiteral("双部句和单部句"), QStringLiteral("名词格变")}) {
            SCOPED_TRACE(testing::Message() << title.toStdString() << " at " << look.window.width() << " px, " << look.scale);
            const QList<GrammarTopic> topics = controller->topics();
            const auto topic = std::find_if(topics.begin(), topics.end(), [&](const GrammarTopic &t) { return t.title == title; });
            ASSERT_NE(topic, topics.end());
            QQuickItem *page = openRoute(Routes::grammarDetailWithId(topic->id));
            ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
            pages().render();
            QQuickItem *barTitle = zt::findItem(page, QStringLiteral("appBarTitle"));
            ASSERT_NE(barTitle, nullptr);
            EXPECT_TRUE(barTitle->property("text").toString().endsWith(title));
            EXPECT_FALSE(barTitle->property("truncated").toBool()) << "the title is cut";
            QQuickItem *button = find(QStringLiteral("barTestButton"));
            ASSERT_TRUE(zt::isShown(button));
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(look.window)).contains(box(button))) << "the test button runs out of the window";
            EXPECT_FALSE(box(button).intersects(box(barTitle))) << "the test button lies over the title";
            QQuickItem *pager = find(QStringLiteral("topicPager"));
            ASSERT_NE(pager, nullptr);
            EXPECT_GE(box(pager).top() + 0.5, box(button).bottom()) << "the topic's page lies under the test button";
            const int depth = zf::Router::instance().depth();
            tap(pages(), button);
            pages().render();
            ASSERT_EQ(zf::Router::instance().depth(), depth + 1) << "the test page opened";
            QQuickItem *test = zt::findShownItem(pages().window().contentItem(), QStringLiteral("grammarTestPage"));
            ASSERT_NE(test, nullptr);
            EXPECT_EQ(test->property("topicId").toString(), topic->id);
            zf::Router::instance().back();
            zf::Router::instance().back();
            pages().render();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The bar's test button tapped while a swipe to another topic still glides tests the topic the
// pager comes to rest on, the one its title then names.
TEST_F(GrammarPageTest, TheTestButtonDuringASwipesGlideTestsTheTopicItRestsOn)
{
    const struct
    {
        const char *name;
        int towards; // -1: to the next topic, 1: to the one before
    } cases[] = {
        {"a swipe on", -1},
        {"a swipe back", 1},
    };
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        controller->openTopic(15);
        pages().render();
        QQuickItem *pager = find(QStringLiteral("topicPager"));
        ASSERT_NE(pager, nullptr);
        const int depth = zf::Router::instance().depth();
        // A quick, short flick: the pager glides on after the finger has let go.
        const QPoint from = pager->mapToScene(QPointF(pager->width() / 2, pager->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(&pages().window(), from + QPoint(c.towards * step * 20, 0), 16);
            pages().render();
        }
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(c.towards * 100, 0), 16);
        pages().render();
        ASSERT_TRUE(pager->property("moving").toBool()) << "the swipe still glides";
        QQuickItem *button = find(QStringLiteral("barTestButton"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        ASSERT_TRUE(zt::runUntil([&] {
            pages().render();
            return !pager->property("moving").toBool() && zf::Router::instance().depth() > depth;
        }, 3s));
        const int resting = pager->property("currentIndex").toInt();
        EXPECT_EQ(resting, 15 - c.towards) << "the swipe went on";
        pages().render();
        tap(pages(), find(QStringLiteral("startButton")));
        EXPECT_EQ(controller->currentTestTopicId().toStdString(), controller->topics().at(resting).id.toStdString())
            << "the test is of the topic shown";
        while (zf::Router::instance().depth() > 1 && zf::Router::instance().currentRoute() != Routes::grammar) {
            zf::Router::instance().back();
            pages().render();
        }
    }
}

// On a phone at the largest text size in the dark theme, the learner tells a topic's difficulty:
// each of its five stars, the amber ones and the grey ones left empty, stands out on the card.
TEST_F(GrammarPageTest, ATopicsDifficultyStarsStandOutInTheDarkTheme)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    if (!theme->isDarkMode())
        theme->toggleTheme();
    pages().render();
    // The first card in sight whose topic leaves a star empty.
    QQuickItem *card = nullptr;
    int difficulty = 0;
    for (QQuickItem *shown : zt::findItems(pages().root(), QStringLiteral("topicCard"))) {
        const int stars = shown->property("topic").toMap().value(QStringLiteral("difficulty")).toInt();
        if (zt::isShown(shown) && zt::wholeInSight(zt::findItem(shown, QStringLiteral("difficultyStar_4"))) && stars > 0 && stars < 5) {
            card = shown;
            difficulty = stars;
            break;
        }
    }
    ASSERT_NE(card, nullptr) << "a card in sight with an empty star";
    for (int star = 0; star < 5; ++star) {
        SCOPED_TRACE(star < difficulty ? "filled" : "empty");
        QQuickItem *icon = zt::findItem(card, QStringLiteral("difficultyStar_%1").arg(star));
        ASSERT_TRUE(zt::isShown(icon)) << star;
        const QString fault = zt::inkOnBackdropFault(icon);
        EXPECT_TRUE(fault.isEmpty()) << star << ": " << fault.toStdString();
    }
}

// In either theme the learner reads the search dialog's field: its hint while empty, and what was
// typed; in the dark theme it is no light patch in the dark dialog.
TEST_F(GrammarPageTest, TheSearchFieldReadsInBothThemes)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("searchDialog"));
    ASSERT_NE(dialog, nullptr);
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        tap(pages(), find(QStringLiteral("searchButton")));
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_TRUE(dialog->property("opened").toBool());
        QQuickItem *field = find(QStringLiteral("searchField"));
        ASSERT_TRUE(zt::isShown(field));
        for (const QString &typed : {QString(), QStringLiteral("падеж")})
            EXPECT_EQ(zt::fieldReadingFault(pages(), field, typed, dark), QString());
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_FALSE(dialog->property("opened").toBool());
    }
}

// The search dialog as a keyboard meets it: the field has the keys when it opens, Enter searches
// what was typed and closes, Escape closes it leaving the keyword, and the keys go back to the page.
TEST_F(GrammarPageTest, TheSearchDialogTakesTypingEnterAndEscape)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("searchDialog"));
    ASSERT_NE(dialog, nullptr);
    const auto openDialog = [&] {
        tap(pages(), find(QStringLiteral("searchButton")));
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_TRUE(dialog->property("opened").toBool());
    };
    openDialog();
    QQuickItem *field = find(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus()) << "typing goes to the field";
    for (const char c : {'g', 'o'})
        QTest::keyClick(&pages().window(), c);
    QTest::keyClick(&pages().window(), Qt::Key_Return);
    pages().render();
    EXPECT_EQ(controller->searchKeyword(), QStringLiteral("go"));
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(20);
        pages().render();
    }
    EXPECT_FALSE(dialog->property("visible").toBool()) << "Enter closes the dialog";
    EXPECT_FALSE(field->hasActiveFocus());

    openDialog();
    EXPECT_EQ(field->property("text").toString(), QString()) << "the field starts empty";
    QTest::keyClick(&pages().window(), 'x');
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(20);
        pages().render();
    }
    EXPECT_FALSE(dialog->property("visible").toBool()) << "Escape closes the dialog";
    EXPECT_EQ(controller->searchKeyword(), QStringLiteral("go")) << "Escape keeps the keyword";
    EXPECT_FALSE(field->hasActiveFocus());
    controller->setSearchKeyword(QString());
}


// On a phone the topic list scrolled down by hand shows the next category's or keyword's topics
// from the first card, also when they are as many as the last ones (the categories of five topics
// each; 动词 and 名词, 句 and 式 find twenty and twenty-five).
TEST_F(GrammarPageTest, AnotherCategoryOrKeywordShowsItsTopicsFromTheFirstCard)
{
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *controller = zf::Container::instance().find<GrammarController>();
    pages().render();
    QQuickItem *tabs = find(QStringLiteral("categoryTabs"));
    QQuickItem *list = find(QStringLiteral("topicList"));
    QObject *dialog = pages().root()->findChild<QObject *>(QStringLiteral("searchDialog"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(dialog, nullptr);

    const auto pick = [&](const QString &category) {
        if (controller->currentCategory() == category)
            return;
        const QString name = GrammarController::categoryDisplayName(category);
        const QVariantList chips = controller->categoryItems();
        const auto at = std::find_if(chips.cbegin(), chips.cend(),
                                     [&](const QVariant &chip) { return chip.toMap().value(u"category"_qs) == category; });
        ASSERT_NE(at, chips.cend()) << qPrintable(category);
        // The learner brings the chip into the strip's view, then taps it.
        QMetaObject::invokeMethod(tabs, "positionViewAtIndex", Q_ARG(int, int(at - chips.cbegin())), Q_ARG(int, 0));
        pages().render();
        QQuickItem *label = nullptr;
        for (QQuickItem *item : zt::findItems(tabs, QString()))
            if (!label && item->property("text").toString() == name && zt::isShown(item))
                label = item;
        ASSERT_NE(label, nullptr) << qPrintable(name);
        tap(pages(), label);
        pages().render();
        ASSERT_EQ(controller->currentCategory(), category);
    };
    // The keyword goes in through the search dialog and its Enter.
    const auto search = [&](const QString &keyword) {
        if (controller->searchKeyword() == keyword)
            return;
        tap(pages(), find(QStringLiteral("searchButton")));
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_TRUE(dialog->property("opened").toBool());
        QQuickItem *field = find(QStringLiteral("searchField"));
        ASSERT_NE(field, nullptr);
        field->setProperty("text", keyword);
        QTest::keyClick(&pages().window(), Qt::Key_Return);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            pages().render();
        }
        ASSERT_EQ(controller->searchKeyword(), keyword);
    };
    const auto dragListUp = [&] {
        const QPoint from = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from - QPoint(0, 15 * step));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
        zt::runUntil([list] { return !list->property("moving").toBool(); });
        pages().render();
        ASSERT_GT(list->property("contentY").toDouble(), list->property("originY").toDouble() - list->property("topMargin").toDouble() + 1)
            << "the list does not scroll at this size";
    };

    struct Filter
    {
        const char *category;
        const char *keyword;
    };
    const struct
    {
        Filter first;
        Filter next;
    } moves[] = {
        {{"数词", ""}, {"文体", ""}},
        {{"词汇", ""}, {"语音", ""}},
        {{"语音", ""}, {"数词", ""}},
        {{"all", "动词"}, {"all", "名词"}},
        {{"all", "句"}, {"all", "式"}},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(std::string(move.next.category) + " " + move.next.keyword);
        pick(QString::fromUtf8(move.first.category));
        search(QString::fromUtf8(move.first.keyword));
        dragListUp();
        pick(QString::fromUtf8(move.next.category));
        search(QString::fromUtf8(move.next.keyword));
        const QVariantList cards = controller->topicCards();
        ASSERT_FALSE(cards.isEmpty());
        QQuickItem *title = pages().findByText(cards.first().toMap().value(u"title"_qs).toString());
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->mapToItem(list, QPointF(0, 0)).y(), 0.0) << "the first card is scrolled out of sight";
    }
    controller->setSearchKeyword(QString());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// With the text at its largest on a small phone, every topic card's one-line subtitle reads whole
// inside its card, as it does at the normal size, instead of ending in an ellipsis.
TEST_F(GrammarPageTest, TheTopicCardsSubtitlesReadWholeAtTheLargestTextSize)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    int read = 0;
    for (QQuickItem *subtitle : zt::findItems(find(QStringLiteral("topicList")), QStringLiteral("topicSubtitle"))) {
        if (!zt::isShown(subtitle))
            continue;
        const QRectF at = subtitle->mapRectToScene(QRectF(0, 0, subtitle->width(), subtitle->height()));
        if (at.top() >= 640)
            continue;
        ++read;
        const std::string text = subtitle->property("text").toString().toStdString();
        EXPECT_FALSE(subtitle->property("truncated").toBool()) << text;
        EXPECT_LE(subtitle->property("contentWidth").toReal(), subtitle->width() + 0.5) << text;
        EXPECT_LE(at.right(), 360) << text;
    }
    EXPECT_GE(read, 2) << "the cards in the window were read";
}

// On a 320 or 360 px phone with the text at its largest, a card's subtitle that reads whole at the
// normal size still reads whole, and every part of the card (its chevron too) stays inside it.
TEST_F(GrammarPageTest, TheTopicCardsReadAsWholeAtTheLargestTextSizeAsAtTheNormalOne)
{
    const auto cards = [&] {
        pages().render();
        QList<QQuickItem *> shown;
        // The open page's list: a page left by a fresh opening may still be on its way out.
        QQuickItem *list = zt::findShownItem(pages().window().contentItem(), QStringLiteral("topicList"));
        for (QQuickItem *card : zt::findItems(list, QStringLiteral("topicCard")))
            if (zt::isShown(card))
                shown << card;
        return shown;
    };
    const auto subtitleOf = [](QQuickItem *card) { return zt::findItem(card, QStringLiteral("topicSubtitle")); };
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
        QStringList whole;
        for (QQuickItem *card : cards())
            if (!subtitleOf(card)->property("truncated").toBool())
                whole << subtitleOf(card)->property("text").toString();
        ASSERT_FALSE(whole.isEmpty());
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        ASSERT_NE(openRoute(Routes::grammar), nullptr) << pages().errors().join(u'\n').toStdString();
        int read = 0;
        for (QQuickItem *card : cards()) {
            const QString subtitle = subtitleOf(card)->property("text").toString();
            EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "") << subtitle.toStdString();
            if (!whole.contains(subtitle))
                continue;
            ++read;
            EXPECT_FALSE(subtitleOf(card)->property("truncated").toBool()) << subtitle.toStdString() << " is cut";
        }
        EXPECT_GE(read, 2) << "the cards in the window were read";
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a short window, at the largest text size and at the normal one, the test-all button leaves
// the category strip free: each category, its strip swiped to it and the page dragged until it is
// in sight, lies clear of the button and takes its tap.
TEST_F(GrammarPageTest, OnAShortWindowTheTestAllButtonLeavesTheCategoriesFree)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}};
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " at " << c.scale);
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *page = openRoute(Routes::grammar);
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        auto *controller = zf::Container::instance().find<GrammarController>();
        QQuickItem *strip = zt::findShownItem(page, QStringLiteral("categoryTabs"));
        QQuickItem *body = zt::findShownItem(page, QStringLiteral("pageBody"));
        QQuickItem *fab = zt::findShownItem(page, QStringLiteral("testAllButton"));
        ASSERT_TRUE(zt::isShown(strip) && body && zt::isShown(fab));
        const QStringList categories = controller->categories();
        for (int index = 0; index < categories.size(); ++index) {
            SCOPED_TRACE(categories.at(index).toStdString());
            QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
            pages().render();
            QQuickItem *chip = nullptr;
            for (QQuickItem *child : strip->property("contentItem").value<QQuickItem *>()->childItems())
                if (child->property("item").toMap().value(QStringLiteral("category")).toString() == categories.at(index))
                    chip = child;
            ASSERT_NE(chip, nullptr);
            EXPECT_TRUE(zt::dragIntoSight(pages(), body, chip, [this] { pages().render(); })) << "the category comes into sight";
            EXPECT_FALSE(box(chip).intersects(box(fab))) << "the test-all button lies over the category";
            tap(pages(), chip);
            EXPECT_EQ(controller->currentCategory(), categories.at(index)) << "the category takes its tap";
        }
        controller->setCategory(categories.first());
        pages().render();
        // The button itself still comes into reach and opens a test.
        EXPECT_TRUE(zt::dragIntoSight(pages(), body, fab, [this] { pages().render(); })) << "the test-all button comes into reach";
        const int depth = zf::Router::instance().depth();
        tap(pages(), fab);
        EXPECT_TRUE(zt::runUntil([depth] { return zf::Router::instance().depth() > depth; }, 2s)) << "the test-all button opens a test";
        while (zf::Router::instance().depth() > depth) {
            zf::Router::instance().back();
            pages().render();
        }
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        zf::Router::instance().back();
        pages().render();
    }
}
