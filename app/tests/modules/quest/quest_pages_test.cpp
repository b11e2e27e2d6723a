#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "large_text.h"
#include "screen_size.h"

#include "utils/app_fonts.h"

#include "global/services/theme_service.h"

#include "config/app_routes.h"
#include "modules/quest/data/quest_data_manager.h"
#include "modules/quest/quest_learning_controller.h"
#include "modules/quest/quest_map_controller.h"
#include "modules/quest/services/quest_progress_service.h"

#include "container.h"
#include "router.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

// The quest pages as a learner walks them: the map, a lesson's knowledge points, its test and its
// result (passed and failed, retry), the exit and reset dialogs, at phone and desktop sizes.
namespace {

using namespace std::chrono_literals;

class QuestPagesTest : public zt::FeatureTest
{
protected:
    explicit QuestPagesTest(QSize size = QSize(390, 844)) : zt::FeatureTest(size) {}

    // The last shown item named `name` in the whole window (pages and popups).
    QQuickItem *shown(const QString &name, QQuickItem *under = nullptr)
    {
        QQuickItem *found = nullptr;
        const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            if (item->objectName() == name)
                found = item;
            for (QQuickItem *child : item->childItems())
                visit(child);
        };
        visit(under ? under : pages().window().contentItem());
        return found;
    }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    void press(const QString &buttonName)
    {
        QQuickItem *button = shown(buttonName);
        ASSERT_NE(button, nullptr) << buttonName.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked")) << buttonName.toStdString();
        pages().render();
    }
    QString text(const QString &name)
    {
        QQuickItem *item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    bool showsText(const QString &value) { return pages().visibleTexts().contains(value); }
    // Lets the result badge's grow-in animation (real time) finish before a screenshot.
    void settleAnimations()
    {
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(100);
            pages().render();
        }
    }

    QuestMapController *openMap()
    {
        EXPECT_NE(openRoute(Routes::questMap), nullptr) << pages().errors().join(u'\n').toStdString();
        time.advance(350ms);
        pages().render();
        return zf::Container::instance().tryFind<QuestMapController>();
    }
    QuestLearningController *lesson() { return zf::Container::instance().tryFind<QuestLearningController>(); }
    // Taps node `index` and waits for its lesson.
    QuestLearningController *openNode(int index)
    {
        QQuickItem *node = shown(QStringLiteral("questNode_%1").arg(index));
        EXPECT_NE(node, nullptr) << index;
        if (!node)
            return nullptr;
        tap(shown(QStringLiteral("nodeCircle"), node));
        zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questLearning; }, 2s);
        zt::processEvents();
        pages().render();
        return lesson();
    }
    // Twelve levels opened before, so the current level is the thirteenth, 1320 px down: the map
    // opens and glides there, the learner scrolls far below it to 2500, opens a level there and
    // comes back. The map view, with the glide after the return still to fall due.
    QQuickItem *backOnTheMapFarBelowTheCurrentLevel()
    {
        QuestProgressService *progress = QuestProgressService::ensureRegistered();
        progress->resetAllProgress();
        const QList<QuestLevelModel *> &levels = QuestDataManager::instance().getAllLevels();
        for (int i = 0; i < 12; ++i)
            progress->markLevelAsVisited(levels.at(i)->levelId());
        QuestMapController *map = openMap();
        QQuickItem *view = shown(QStringLiteral("questMap"));
        EXPECT_TRUE(map && view);
        if (!map || !view)
            return nullptr;
        // The glide of the map's opening (real time) ends there.
        zt::runUntil([&] {
            QTest::qWait(20);
            return view->property("contentY").toDouble() == 1320;
        }, 3s);
        view->setProperty("contentY", 2500);
        pages().render();
        if (!openNode(24))
            return nullptr;
        zf::Router::instance().back();
        zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questMap; }, 2s);
        pages().render();
        view = shown(QStringLiteral("questMap"));
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(map->currentLevelIndex(), 12);
        return view;
    }
    // The learner scrolls the map on down from where it stands by a "drag", a "wheel" turn or a
    // "scroll bar" drag.
    void scrollOn(const QString &gesture, QQuickItem *view)
    {
        QQuickWindow &window = pages().window();
        if (gesture == QLatin1String("drag")) {
            const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.75)).toPoint();
            QTest::mousePress(&window, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(&window, from - QPoint(0, 20 * step));
            QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 200));
        } else if (gesture == QLatin1String("wheel")) {
            const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
            QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Sent twice: offscreen the first of these hand-made events moves nothing.
            for (int turn = 0; turn < 2; ++turn) {
                QCoreApplication::sendEvent(&window, &wheel);
                QTest::qWait(20);
            }
        } else {
            QQuickItem *bar = zt::findItem(view, QStringLiteral("questMapScrollBar"));
            ASSERT_NE(bar, nullptr);
            // The bar's handle stands for the map's place.
            const double contentHeight = view->property("contentHeight").toDouble();
            const double handle = bar->height() * (view->property("contentY").toDouble() + view->height() / 2) / contentHeight;
            const QPoint from = bar->mapToScene(QPointF(bar->width() / 2, handle)).toPoint();
            QTest::mousePress(&window, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 5; ++step)
                QTest::mouseMove(&window, from + QPoint(0, 4 * step));
            QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(0, 20));
        }
    }
    // Answers every question through the view: the first `right` right, the rest wrong.
    void answerAll(int right)
    {
        QuestLearningController *controller = lesson();
        const int total = controller->questionCount();
        for (int i = 0; i < total; ++i) {
            const QuestionModel question = *controller->currentQuestion();
            const int option = i < right ? int(question.options.indexOf(question.correctAnswer))
                                         : (question.options.indexOf(question.correctAnswer) == 0 ? 1 : 0);
            tap(shown(QStringLiteral("option_%1").arg(option)));
            press(QStringLiteral("mainButton"));
        }
    }
};

// A lesson's buttons with the text as large as the learner can make it: each label lies whole
// inside its button, and the buttons inside the window, on a phone as on a laptop.
TEST_F(QuestPagesTest, TheLessonButtonsHoldTheirLabelsAtEveryTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(1280, 800), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        // The text size is chosen first, then the map and a lesson opened.
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        if (&c == cases) {
            ASSERT_NE(openMap(), nullptr);
        } else {
            zf::Router::instance().offAll(Routes::questMap);
            time.advance(350ms);
            pages().render();
        }
        ASSERT_NE(openNode(0), nullptr);
        for (const char *name : {"skipButton", "nextButton"}) {
            QQuickItem *button = shown(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            QQuickItem *label = shown(QStringLiteral("questButtonLabel"), button);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.window)).contains(sceneBox(button))) << name << " runs past the window";
            EXPECT_TRUE(sceneBox(button).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(label)))
                << label->property("text").toString().toStdString() << " runs past its button";
        }
    }
}

// The result's three statistic cards at every text size the learner can choose, on the narrowest
// phones as on a tablet and a laptop: each value and label lies whole inside its card.
TEST_F(QuestPagesTest, TheResultCardsHoldTheirTextsAtEveryTextSize)
{
    openMap();
    QuestLearningController *controller = openNode(1);
    ASSERT_NE(controller, nullptr);
    press(QStringLiteral("skipButton"));
    // 12 of 15: the widest count ("12/15") a level of 15 questions shows.
    answerAll(12);
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("result"));
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.35}, {QSize(320, 640), 1.6},
                 {QSize(960, 600), 1.6}, {QSize(1280, 720), 1.6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(c.window.width()).arg(c.window.height()).arg(c.scale).toStdString());
        zt::resizeScreen(pages(), c.window);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        int cards = 0;
        for (QQuickItem *card : zt::findItems(shown(QStringLiteral("resultView")), QStringLiteral("statCard"))) {
            if (!zt::isShown(card))
                continue;
            ++cards;
            const QStringList past = zt::textsPast(card);
            EXPECT_TRUE(past.isEmpty()) << past.join(u'\n').toStdString();
            for (QQuickItem *text : zt::visibleTextItems(card))
                EXPECT_FALSE(text->property("truncated").toBool()) << text->property("text").toString().toStdString();
        }
        EXPECT_EQ(cards, 3);
    }
}

// The levels' names under their nodes on a phone read whole at the largest text size as at the
// normal one, instead of ending in an ellipsis ("基础知识：重音…").
TEST_F(QuestPagesTest, TheLevelNamesReadWholeAtEveryTextSize)
{
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(scale);
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        if (scale == 1.0) {
            ASSERT_NE(openMap(), nullptr);
        } else {
            zf::Router::instance().offAll(Routes::questMap);
            time.advance(350ms);
            pages().render();
        }
        QQuickItem *map = shown(QStringLiteral("questMap"));
        ASSERT_NE(map, nullptr);
        int read = 0;
        for (QQuickItem *name : zt::findItems(map, QStringLiteral("nodeLabelText"))) {
            if (!zt::isShown(name))
                continue;
            ++read;
            const std::string text = name->property("text").toString().toStdString();
            EXPECT_FALSE(name->property("truncated").toBool()) << text;
            EXPECT_LE(name->property("contentWidth").toReal(), name->width() + 0.5) << text;
        }
        EXPECT_GT(read, 3);
    }
}

// A lesson's bar names its level whole on the narrowest phones, at the largest text size as at the
// normal one ("动词体：完成体与未完成体", not "动词体：完成…"), and "跳过学习" stays in the window, clear of
// the name, and still starts the test.
TEST_F(QuestPagesTest, TheLessonBarNamesEveryLevelWholeAndKeepsItsSkipButton)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(320, 640), 1.6}, {QSize(360, 640), 1.6}, {QSize(320, 568), 1.0}};
    const QList<QuestLevelModel *> &levels = QuestDataManager::instance().getAllLevels();
    ASSERT_EQ(levels.size(), 48);
    ASSERT_NE(openMap(), nullptr);
    for (const auto &look : looks) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3").arg(look.window.width()).arg(look.window.height()).arg(look.scale).toStdString());
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        for (QuestLevelModel *level : levels) {
            SCOPED_TRACE(level->levelName().toStdString());
            ASSERT_NE(openRoute(Routes::questLearning, QVariantMap{{QStringLiteral("level"), QVariant::fromValue(level)}}), nullptr);
            QQuickItem *view = shown(QStringLiteral("knowledgeView"));
            ASSERT_NE(view, nullptr);
            QQuickItem *title = shown(QStringLiteral("appBarTitle"), view);
            QQuickItem *skip = shown(QStringLiteral("skipButton"), view);
            ASSERT_TRUE(title && skip);
            EXPECT_EQ(title->property("text").toString(), level->levelName());
            EXPECT_FALSE(title->property("truncated").toBool()) << "the level's name is cut";
            EXPECT_LE(title->property("contentWidth").toReal(), title->width() + 0.5) << "the level's name runs past its place";
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(look.window)).contains(sceneBox(skip))) << "跳过学习 runs out of the window";
            EXPECT_FALSE(sceneBox(skip).intersects(sceneBox(title))) << "跳过学习 lies over the name";
            if (&look == looks && level == levels.last()) {
                tap(skip);
                ASSERT_NE(lesson(), nullptr);
                EXPECT_EQ(lesson()->currentPhase(), QStringLiteral("test")) << "跳过学习 starts the test";
            }
            zf::Router::instance().back();
            zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questMap; }, 2s);
            pages().render();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(QuestPagesTest, WalkALessonFromTheMapToAPassedResult)
{
    QuestMapController *map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->levelCount(), 48);
    EXPECT_TRUE(showsText(QStringLiteral("俄语闯关")));
    EXPECT_TRUE(showsText(QStringLiteral("俄语入门")));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("nodeBadge")))) << "a fresh map has nothing done";

    QuestLearningController *controller = openNode(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->currentLevel(), nullptr);
    EXPECT_EQ(controller->currentLevel()->levelId(), QStringLiteral("level_0"));
    EXPECT_TRUE(showsText(QStringLiteral("俄语入门")));
    EXPECT_TRUE(showsText(QStringLiteral("跳过学习")));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("knowledgeList")))) << "a phone shows no point list";
    EXPECT_EQ(shown(QStringLiteral("previousButton")), nullptr) << "the first point has no 上一步";
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-knowledge-phone.png"))));

    // Through the points to the test.
    const int points = controller->currentLevel()->knowledgePointCount();
    for (int i = 1; i < points; ++i) {
        press(QStringLiteral("nextButton"));
        EXPECT_NE(shown(QStringLiteral("previousButton")), nullptr);
    }
    EXPECT_EQ(text(QStringLiteral("nextButton")), QStringLiteral("开始测试"));
    press(QStringLiteral("nextButton"));
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("test"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("testView"))));
    EXPECT_EQ(text(QStringLiteral("questionBadge")), QStringLiteral("第 1 题"));
    EXPECT_EQ(text(QStringLiteral("mainButton")), QStringLiteral("确认"));
    EXPECT_FALSE(shown(QStringLiteral("mainButton"))->isEnabled());

    // A wrong tap: red with a cancel icon, the right row green, then 继续.
    const QuestionModel first = *controller->currentQuestion();
    const int right = int(first.options.indexOf(first.correctAnswer));
    const int wrong = right == 0 ? 1 : 0;
    tap(shown(QStringLiteral("option_%1").arg(wrong)));
    EXPECT_TRUE(controller->hasAnswered());
    EXPECT_NE(shown(QStringLiteral("optionIcon_%1").arg(wrong)), nullptr);
    EXPECT_EQ(shown(QStringLiteral("optionIcon_%1").arg(right)), nullptr);
    EXPECT_EQ(text(QStringLiteral("mainButton")), QStringLiteral("继续"));
    tap(shown(QStringLiteral("option_%1").arg(right)));
    EXPECT_EQ(controller->userAnswers().at(0), first.options.at(wrong)) << "a second tap changes nothing";
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-test-phone.png"))));
    press(QStringLiteral("mainButton"));

    // The rest right: 14 of 15 passes level_0 (60).
    const int total = controller->questionCount();
    for (int i = 1; i < total; ++i) {
        const QuestionModel question = *controller->currentQuestion();
        tap(shown(QStringLiteral("option_%1").arg(question.options.indexOf(question.correctAnswer))));
        if (i == total - 1)
            EXPECT_EQ(text(QStringLiteral("mainButton")), QStringLiteral("查看结果"));
        press(QStringLiteral("mainButton"));
    }
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("result"));
    settleAnimations();
    EXPECT_EQ(text(QStringLiteral("resultTitle")), QStringLiteral("恭喜通过！"));
    EXPECT_EQ(text(QStringLiteral("primaryButton")), QStringLiteral("返回地图"));
    EXPECT_TRUE(showsText(QStringLiteral("正确答案：") + first.correctAnswer));
    const int expected = QuestLearningController::accuracyOf(total - 1, total);
    EXPECT_TRUE(showsText(QString::number(expected) + u'%'));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-result-phone.png"))));

    // Back on the map: level_0 done, with its check and star.
    press(QStringLiteral("primaryButton"));
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questMap; }, 2s);
    zt::processEvents();
    time.advance(350ms);
    pages().render();
    EXPECT_TRUE(map->levels().at(0)->isCompleted());
    EXPECT_EQ(map->levels().at(0)->score(), expected);
    EXPECT_NE(shown(QStringLiteral("nodeBadge")), nullptr);
    EXPECT_EQ(map->getCurrentLevelIndex(), 1);
    EXPECT_TRUE(QuestProgressService::to()->isLevelUnlocked(QStringLiteral("level_1")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-map-phone.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A question with a stress mark: the question and its options are drawn in the Russian face, so
// that the mark sits over its vowel.
// The path is painted in bands, each the first time it comes near the view: the map opens with
// the top bands alone, and scrolled to its end it has the last band, whose painter starts where
// the band does; together the bands cover the whole path.
// On the point before the last, 下一步 becomes 开始测试 under the pointer: the second click of a
// double click is no click of its own, so the last point is shown, not passed over into the test.
TEST_F(QuestPagesTest, ADoubleClickOnTheStepBeforeTheLastPointShowsThatPoint)
{
    ASSERT_NE(openMap(), nullptr);
    QuestLearningController *controller = openNode(0);
    ASSERT_NE(controller, nullptr);
    const int points = controller->currentLevel()->knowledgePointCount();
    ASSERT_GE(points, 3);
    for (int i = 1; i < points - 1; ++i)
        press(QStringLiteral("nextButton"));
    ASSERT_EQ(text(QStringLiteral("nextButton")), QStringLiteral("下一步"));
    QQuickItem *next = shown(QStringLiteral("nextButton"));
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint());
    pages().render();
    EXPECT_EQ(controller->currentPhase(), QStringLiteral("knowledge")) << "the second click started the test";
    EXPECT_EQ(controller->currentKnowledgeIndex(), points - 1);
    EXPECT_EQ(text(QStringLiteral("nextButton")), QStringLiteral("开始测试"));
}

// 上一步 stays where it is while the point before comes in beside it: a double click goes back one
// point, not past the one the learner has not seen yet. The same for 下一步 on an earlier point.
TEST_F(QuestPagesTest, ADoubleClickOnAStepMovesOnePoint)
{
    const struct
    {
        const char *button;
        int from; // the point shown before the double click
        int to;
    } cases[] = {{"previousButton", 2, 1}, {"nextButton", 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(openMap(), nullptr);
        QuestLearningController *controller = openNode(0);
        ASSERT_NE(controller, nullptr);
        ASSERT_GE(controller->currentLevel()->knowledgePointCount(), 4);
        for (int i = 0; i < c.from; ++i)
            press(QStringLiteral("nextButton"));
        ASSERT_EQ(controller->currentKnowledgeIndex(), c.from);
        QQuickItem *button = shown(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        time.advance(100ms);
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        time.advance(400ms);
        pages().render();
        EXPECT_EQ(controller->currentKnowledgeIndex(), c.to);
        zf::Router::instance().reset();
        zt::processEvents();
        pages().render();
    }
}

// Back on the map from a level far below the current one, the map glides up to the current level;
// a drag, a wheel turn or a drag of the scroll bar made during that glide keeps the map where the
// learner took it.
TEST_F(QuestPagesTest, TheGlideToTheCurrentLevelGivesWayToTheLearner)
{
    for (const char *gesture : {"drag", "wheel", "scroll bar"}) {
        SCOPED_TRACE(gesture);
        QQuickItem *view = backOnTheMapFarBelowTheCurrentLevel();
        ASSERT_NE(view, nullptr);
        // The glide begins, and at once the learner scrolls on down the map.
        time.advance(350ms);
        scrollOn(QString::fromLatin1(gesture), view);
        // The glide's own time (it runs on real time).
        for (int i = 0; i < 8; ++i) {
            QTest::qWait(100);
            pages().render();
        }
        EXPECT_GE(view->property("contentY").toDouble(), 2500) << "the glide took the map back over the learner's gesture";
        zf::Router::instance().reset();
        zt::processEvents();
        pages().render();
    }
}

// Back from a level, the learner scrolls on before the glide's 300 ms are up: a flick still running
// or a finger still on the map when the glide falls due, or a wheel turn or scroll-bar drag already
// done. The glide does not start: the map stays where the learner takes it.
TEST_F(QuestPagesTest, ScrollingBeforeTheGlideStartsCancelsIt)
{
    const auto glideFallsDue = [this] { time.advance(350ms); };
    const struct
    {
        const char *gesture;
        std::function<void(QQuickItem *)> act;
    } cases[] = {
        {"flick",
         [&](QQuickItem *view) {
             QQuickWindow &window = pages().window();
             const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.8)).toPoint();
             QTest::mousePress(&window, Qt::LeftButton, {}, from);
             for (int step = 1; step <= 6; ++step) {
                 QTest::qWait(5);
                 QTest::mouseMove(&window, from - QPoint(0, 60 * step));
             }
             QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 360), 5);
             glideFallsDue();
         }},
        {"held drag",
         [&](QQuickItem *view) {
             QQuickWindow &window = pages().window();
             const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.75)).toPoint();
             QTest::mousePress(&window, Qt::LeftButton, {}, from);
             for (int step = 1; step <= 5; ++step)
                 QTest::mouseMove(&window, from - QPoint(0, 20 * step));
             glideFallsDue();
             for (int i = 0; i < 4; ++i) {
                 QTest::qWait(100);
                 pages().render();
             }
             for (int step = 6; step <= 10; ++step)
                 QTest::mouseMove(&window, from - QPoint(0, 20 * step));
             QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 200));
         }},
        {"wheel",
         [&](QQuickItem *view) {
             scrollOn(QStringLiteral("wheel"), view);
             glideFallsDue();
         }},
        {"scroll bar",
         [&](QQuickItem *view) {
             scrollOn(QStringLiteral("scroll bar"), view);
             glideFallsDue();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gesture);
        QQuickItem *view = backOnTheMapFarBelowTheCurrentLevel();
        ASSERT_NE(view, nullptr);
        c.act(view);
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(100);
            pages().render();
        }
        EXPECT_GE(view->property("contentY").toDouble(), 2500) << "the glide took the map back over the learner's gesture";
        zf::Router::instance().reset();
        zt::processEvents();
        pages().render();
    }
}

TEST_F(QuestPagesTest, PathBandsArePaintedAsTheyComeIntoView)
{
    ASSERT_NE(openMap(), nullptr);
    QQuickItem *map = find(QStringLiteral("questMap"));
    ASSERT_TRUE(map && map->isVisible());
    const auto bands = [&] { return zt::findItems(map, QStringLiteral("questPath")); };
    const double pathHeight = 48 * 110;
    const int all = int(std::ceil(pathHeight / 512));
    const int atOpen = int(bands().size());
    EXPECT_GE(atOpen, 1);
    EXPECT_LT(atOpen, all) << "the bands far below are not painted yet";

    map->setProperty("contentY", map->property("contentHeight").toDouble() - map->height());
    pages().render();
    const QList<QQuickItem *> made = bands();
    EXPECT_GT(made.size(), atOpen);
    double covered = 0;
    QQuickItem *last = nullptr;
    for (QQuickItem *band : made) {
        EXPECT_DOUBLE_EQ(band->property("pathTop").toDouble(), band->parentItem()->y());
        if (!last || band->parentItem()->y() > last->parentItem()->y())
            last = band;
        covered += band->height();
    }
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(last->parentItem()->y() + last->height(), pathHeight) << "the last band ends with the path";
    EXPECT_LE(covered, pathHeight);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(QuestPagesTest, AStressedQuestionIsDrawnInTheRussianFace)
{
    QuestMapController *map = openMap();
    ASSERT_NE(map, nullptr);
    map->openLevel(6);
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questLearning; }, 2s);
    zt::processEvents();
    QuestLearningController *controller = lesson();
    ASSERT_NE(controller, nullptr);
    controller->startTest();
    pages().render();
    const QString stressed = QStringLiteral("\"за\u0301мок\"的意思是？");
    for (int i = 0; i < controller->questionCount() && controller->currentQuestion()->question != stressed; ++i) {
        controller->selectAnswer(controller->currentQuestion()->correctAnswer);
        controller->nextQuestion();
    }
    ASSERT_EQ(controller->currentQuestion()->question, stressed);
    pages().render();
    QQuickItem *question = shown(QStringLiteral("questionText"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->property("text").toString(), stressed);
    EXPECT_EQ(question->property("font").value<QFont>().family(), AppFonts::russianFamily());
    QQuickItem *option = shown(QStringLiteral("optionText"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->property("font").value<QFont>().family(), AppFonts::russianFamily());
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-stressed-question-phone.png"))));
}

TEST_F(QuestPagesTest, AFailedTestOffersARetry)
{
    openMap();
    QuestLearningController *controller = openNode(1);
    ASSERT_NE(controller, nullptr);
    press(QStringLiteral("skipButton"));
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("test"));
    answerAll(0);
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("result"));
    EXPECT_EQ(text(QStringLiteral("resultTitle")), QStringLiteral("再接再厉！"));
    EXPECT_EQ(text(QStringLiteral("primaryButton")), QStringLiteral("重新测试"));
    EXPECT_FALSE(QuestProgressService::to()->getLevelProgress(QStringLiteral("level_1"))->isCompleted);

    press(QStringLiteral("primaryButton"));
    EXPECT_EQ(controller->currentPhase(), QStringLiteral("test"));
    EXPECT_EQ(text(QStringLiteral("questionBadge")), QStringLiteral("第 1 题"));
    EXPECT_FALSE(controller->hasAnswered());

    // Then passed; relearning goes back to the first point.
    answerAll(controller->questionCount());
    EXPECT_EQ(text(QStringLiteral("resultTitle")), QStringLiteral("恭喜通过！"));
    EXPECT_EQ(QuestProgressService::to()->getLevelProgress(QStringLiteral("level_1"))->attempts, 1);
    press(QStringLiteral("relearnButton"));
    EXPECT_EQ(controller->currentPhase(), QStringLiteral("knowledge"));
    EXPECT_EQ(controller->currentKnowledgeIndex(), 0);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(QuestPagesTest, ExitAndResetAskFirst)
{
    QuestMapController *map = openMap();
    openNode(2);
    // The app bar's back button asks; 取消 stays, 确定 leaves for the map.
    tap(shown(QStringLiteral("leadingBox")));
    ASSERT_NE(shown(QStringLiteral("dialogTitle")), nullptr);
    EXPECT_EQ(text(QStringLiteral("dialogMessage")), QStringLiteral("确定要退出当前学习吗？进度不会保存。"));
    press(QStringLiteral("dialogCancel"));
    pages().render();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::questLearning);
    tap(shown(QStringLiteral("leadingBox")));
    press(QStringLiteral("dialogConfirm"));
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questMap; }, 2s);
    pages().render();
    EXPECT_TRUE(map->levels().at(2)->isCompleted()) << "an opened level counts as done";

    // The menu: 重置进度, then 确定.
    tap(shown(QStringLiteral("moreButton")));
    ASSERT_NE(shown(QStringLiteral("menu_reset")), nullptr);
    EXPECT_NE(shown(QStringLiteral("menu_unlockAll")), nullptr);
    tap(shown(QStringLiteral("menu_reset")));
    EXPECT_EQ(text(QStringLiteral("dialogTitle")), QStringLiteral("确认重置"));
    press(QStringLiteral("dialogConfirm"));
    for (const QuestLevelModel *level : map->levels())
        EXPECT_FALSE(level->isCompleted()) << level->levelId().toStdString();
    EXPECT_EQ(QuestProgressService::to()->unlockedLevels(), QStringList{QStringLiteral("level_1")});
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// While a text is being spoken (and for its tail after) the test's speaker buttons take no tap: a
// tap then says nothing, also when the speech ends while the button's press animation still runs,
// and a tap on an option's speaker does not answer with that option either.
TEST_F(QuestPagesTest, ASpeakerTappedWhileATextIsSpokenSaysNothing)
{
    openMap();
    QuestLearningController *controller = openNode(1);
    ASSERT_NE(controller, nullptr);
    QStringList spoken;
    controller->setSpeaker([&spoken](QString text, QString) -> QCoro::Task<bool> {
        spoken.append(text);
        co_return true;
    });
    press(QStringLiteral("skipButton"));
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("test"));
    // The first option speaker of a question (the row under it answers a tap).
    QQuickItem *speaker = nullptr;
    for (int guard = 0; !speaker && guard < controller->questionCount(); ++guard) {
        for (int i = 0; !speaker && i < controller->currentQuestion()->options.size(); ++i)
            speaker = shown(QStringLiteral("optionSpeaker_%1").arg(i));
        if (!speaker) {
            controller->selectAnswer(controller->currentQuestion()->correctAnswer);
            controller->nextQuestion();
            pages().render();
        }
    }
    ASSERT_NE(speaker, nullptr) << "no option of the level has a Russian text";
    const auto afterThePress = [this] {
        for (int i = 0; i < 8; ++i) {
            QTest::qWait(100);
            pages().render();
        }
    };
    tap(speaker);
    afterThePress();
    ASSERT_EQ(spoken.size(), 1);
    ASSERT_TRUE(controller->isPlayingAudio()) << "its tail runs";

    // Tapped during the tail, which ends before the button is back at rest.
    tap(speaker);
    time.advance(std::chrono::milliseconds(QuestLearningController::audioTailMs + 100));
    zt::processEvents();
    ASSERT_FALSE(controller->isPlayingAudio());
    afterThePress();
    EXPECT_EQ(spoken.size(), 1) << "a tap while the text was spoken spoke it again";
    EXPECT_FALSE(controller->hasAnswered()) << "the tap went through to the option's row";

    tap(speaker);
    afterThePress();
    EXPECT_EQ(spoken.size(), 2) << "once it is quiet, the speaker speaks";
}

// The question's speaker tapped just before "下一题": its action comes once its press animation
// is over, by which time the next question is on the card. The tap was for the question left
// and says nothing; a press over before the move says its own question.
TEST_F(QuestPagesTest, AQuestionSpeakerTappedJustBeforeTheNextQuestionSaysNoOther)
{
    openMap();
    QuestLearningController *controller = openNode(1);
    ASSERT_NE(controller, nullptr);
    QStringList spoken;
    controller->setSpeaker([&spoken](QString text, QString) -> QCoro::Task<bool> {
        spoken.append(text);
        co_return true;
    });
    press(QStringLiteral("skipButton"));
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("test"));
    const auto afterThePress = [this] {
        for (int i = 0; i < 8; ++i) {
            QTest::qWait(100);
            pages().render();
        }
    };
    struct Case
    {
        const char *what;
        bool nextDuringThePress;
    };
    for (const Case c : {Case{"next during the press", true}, Case{"next after the press", false}}) {
        SCOPED_TRACE(c.what);
        // A question with a Russian text to speak, answered, and one after it.
        for (int guard = 0; guard < controller->questionCount() && !shown(QStringLiteral("questionSpeaker")); ++guard) {
            controller->selectAnswer(controller->currentQuestion()->correctAnswer);
            controller->nextQuestion();
            pages().render();
        }
        ASSERT_NE(shown(QStringLiteral("questionSpeaker")), nullptr) << "no question of the level has a Russian text";
        ASSERT_LT(controller->currentQuestionIndex() + 1, controller->questionCount());
        const QString asked = controller->questionView().value(QStringLiteral("speakText")).toString();
        controller->selectAnswer(controller->currentQuestion()->correctAnswer);
        pages().render();
        spoken.clear();
        tap(shown(QStringLiteral("questionSpeaker")));
        if (!c.nextDuringThePress)
            afterThePress();
        press(QStringLiteral("mainButton"));
        afterThePress();
        time.advance(std::chrono::milliseconds(QuestLearningController::audioTailMs + 100));
        zt::processEvents();
        EXPECT_EQ(spoken, c.nextDuringThePress ? QStringList{} : QStringList{asked});
    }
}

class QuestShortPhoneTest : public QuestPagesTest
{
protected:
    QuestShortPhoneTest() : QuestPagesTest(QSize(390, 560)) {}
};

// On a short phone a knowledge point scrolled down by hand gives way to the next or the previous
// one shown from its top, its title in sight.
TEST_F(QuestShortPhoneTest, AnotherKnowledgePointShowsFromItsTop)
{
    ASSERT_NE(openMap(), nullptr);
    QuestLearningController *controller = openNode(0);
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->currentLevel()->knowledgePointCount(), 3);
    const struct
    {
        const char *button;
        int point; // the point it leads to
    } moves[] = {
        {"nextButton", 1},
        {"nextButton", 2},
        {"previousButton", 1},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.point);
        QQuickItem *content = shown(QStringLiteral("knowledgeContent"));
        ASSERT_NE(content, nullptr);
        const QPoint from = content->mapToScene(QPointF(content->width() / 2, content->height() - 20)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from - QPoint(0, 15 * step));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
        zt::runUntil([content] { return !content->property("moving").toBool(); }, 2s);
        pages().render();
        ASSERT_GT(content->property("contentY").toDouble(), content->property("originY").toDouble() + 20)
            << "the point does not scroll at this size";

        press(QString::fromLatin1(move.button));
        ASSERT_EQ(controller->currentKnowledgeIndex(), move.point);
        content = shown(QStringLiteral("knowledgeContent"));
        QQuickItem *title = shown(QStringLiteral("knowledgeTitle"), content);
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->mapToItem(content, QPointF(0, 0)).y(), 0.0) << "the point's title is out of sight";
    }
}

// On a short phone a question's options run below the view. The learner scrolls down and taps the
// last one: the answer shows where it was tapped, the content stays where it was scrolled. "继续"
// then shows the next question from its top, its badge in sight.
TEST_F(QuestShortPhoneTest, AnAnswerStaysUnderTheFingerAndTheNextQuestionShowsFromItsTop)
{
    ASSERT_NE(openMap(), nullptr);
    QuestLearningController *controller = openNode(0);
    ASSERT_NE(controller, nullptr);
    press(QStringLiteral("skipButton"));
    ASSERT_EQ(controller->currentPhase(), QStringLiteral("test"));
    for (int question = 0; question < 3; ++question) {
        SCOPED_TRACE(question);
        QQuickItem *content = shown(QStringLiteral("questionContent"));
        ASSERT_NE(content, nullptr);
        const QPoint from = content->mapToScene(QPointF(content->width() / 2, content->height() - 20)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(&pages().window(), from - QPoint(0, 15 * step));
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 300));
        zt::runUntil([content] { return !content->property("moving").toBool(); }, 2s);
        pages().render();
        const double scrolled = content->property("contentY").toDouble();
        ASSERT_GT(scrolled, content->property("originY").toDouble() + 20) << "the question does not scroll at this size";

        const int last = int(controller->currentQuestion()->options.size()) - 1;
        QQuickItem *row = shown(QStringLiteral("option_%1").arg(last));
        ASSERT_NE(row, nullptr);
        const double rowY = row->mapToScene(QPointF(0, 0)).y();
        tap(row);
        ASSERT_TRUE(controller->hasAnswered());
        EXPECT_DOUBLE_EQ(content->property("contentY").toDouble(), scrolled) << "the content jumped at the answer";
        row = shown(QStringLiteral("option_%1").arg(last));
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ(row->mapToScene(QPointF(0, 0)).y(), rowY) << "the tapped row moved from under the finger";
        EXPECT_NE(shown(QStringLiteral("optionIcon_%1").arg(last)), nullptr) << "the chosen row shows its result";

        press(QStringLiteral("mainButton"));
        ASSERT_EQ(controller->currentQuestionIndex(), question + 1);
        content = shown(QStringLiteral("questionContent"));
        QQuickItem *badge = shown(QStringLiteral("questionBadge"), content);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->property("text").toString(), QStringLiteral("第 %1 题").arg(question + 2));
        EXPECT_GE(badge->mapToItem(content, QPointF(0, 0)).y(), 0.0) << "the next question's badge is out of sight";
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

class QuestNarrowPhoneTest : public QuestPagesTest
{
protected:
    QuestNarrowPhoneTest() : QuestPagesTest(QSize(320, 640)) {}
};

// A grammar question at the largest text on a narrow phone in the dark theme: an option whose
// speaker runs under the bottom bar by a sliver or a few pixels has its glyph cut at the bar, as
// the blue disc behind it is; nothing of the glyph stands on the bar beside "继续".
TEST_F(QuestNarrowPhoneTest, AnOptionSpeakerUnderTheBottomBarLeavesNoGlyphOnIt)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    theme->toggleTheme();
    ASSERT_TRUE(theme->isDarkMode());
    QuestMapController *map = openMap();
    ASSERT_NE(map, nullptr);
    // The first grammar-deep level (21 to 35) with a Russian option.
    const QList<QuestLevelModel *> &levels = QuestDataManager::instance().getAllLevels();
    const auto deep = std::find_if(levels.begin(), levels.end(), [](const QuestLevelModel *level) {
        const int number = level->levelId().mid(6).toInt();
        if (!level->levelId().startsWith(u"level_") || number < 21 || number > 35)
            return false;
        return std::any_of(level->questions().begin(), level->questions().end(), [](const QuestionModel &question) {
            return std::any_of(question.options.begin(), question.options.end(),
                               [](const QString &option) { return QuestLearningController::_containsRussian(option); });
        });
    });
    ASSERT_NE(deep, levels.end());
    map->openLevel(int(deep - levels.begin()));
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::questLearning; }, 2s);
    zt::processEvents();
    QuestLearningController *controller = lesson();
    ASSERT_NE(controller, nullptr);
    controller->startTest();
    pages().render();
    // The first question with a Russian option, answered; the last option with a speaker.
    QQuickItem *speaker = nullptr;
    for (int question = 0; question < controller->questionCount() && !speaker; ++question) {
        if (question > 0) {
            controller->nextQuestion();
            pages().render();
        }
        controller->selectAnswer(controller->currentQuestion()->correctAnswer);
        pages().render();
        for (int i = 0; i < int(controller->currentQuestion()->options.size()); ++i)
            if (QQuickItem *found = shown(QStringLiteral("optionSpeaker_%1").arg(i)))
                speaker = found;
    }
    ASSERT_NE(speaker, nullptr) << "no option of the level has a Russian text";
    ASSERT_EQ(text(QStringLiteral("mainButton")), QStringLiteral("继续"));
    QQuickItem *content = shown(QStringLiteral("questionContent"));
    ASSERT_NE(content, nullptr);
    QQuickItem *glyph = nullptr;
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (QByteArray(item->metaObject()->className()).startsWith("KitIcon"))
            glyph = item;
        for (QQuickItem *child : item->childItems())
            visit(child);
    };
    visit(speaker);
    ASSERT_NE(glyph, nullptr);

    const double viewBottom = content->mapToScene(QPointF(0, content->height())).y();
    const double restingY = content->property("contentY").toDouble();
    for (const double into : {0.5, 1.0, 2.0, 3.0, 4.0, 5.0}) {
        SCOPED_TRACE(into);
        // From where the glyph shows whole, the content is scrolled until the glyph's top lies
        // `into` above the bar.
        content->setProperty("contentY", restingY + 200);
        pages().render();
        const double glyphTop = glyph->mapToScene(QPointF(0, 0)).y();
        content->setProperty("contentY", content->property("contentY").toDouble() + glyphTop - (viewBottom - into));
        const QImage shot = pages().render().convertToFormat(QImage::Format_RGB32);
        const QRectF box = glyph->mapRectToScene(QRectF(0, 0, glyph->width(), glyph->height()));
        ASSERT_NEAR(box.top(), viewBottom - into, 0.01);
        // The bar under the glyph's box, against the bar as far to its left.
        const QRect onTheBar = QRectF(box.left() - 1, viewBottom + 1, box.width() + 2, box.bottom() - viewBottom).toAlignedRect();
        const int aside = onTheBar.width() + 4;
        int inked = 0;
        for (int y = onTheBar.top(); y <= onTheBar.bottom(); ++y)
            for (int x = onTheBar.left(); x <= onTheBar.right(); ++x) {
                const QColor a = shot.pixelColor(x, y);
                const QColor b = shot.pixelColor(x - aside, y);
                inked += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())}) > 24;
            }
        EXPECT_EQ(inked, 0) << "pixels of the speaker's glyph on the bar";
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

class QuestDesktopTest : public QuestPagesTest
{
protected:
    QuestDesktopTest() : QuestPagesTest(QSize(1280, 720)) {}
};

// On a large screen the nodes stand 145 apart: the map's first opening glides to the current level
// by that step, as every later load does, not by the phone's 110, which stops ever further short.
TEST_F(QuestDesktopTest, TheFirstOpeningGlidesToTheCurrentLevel)
{
    QuestProgressService *progress = QuestProgressService::ensureRegistered();
    progress->resetAllProgress();
    const QList<QuestLevelModel *> &levels = QuestDataManager::instance().getAllLevels();
    for (int i = 0; i < 20; ++i)
        progress->markLevelAsVisited(levels.at(i)->levelId());
    QuestMapController *map = openMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->currentLevelIndex(), 20);
    QQuickItem *view = shown(QStringLiteral("questMap"));
    ASSERT_NE(view, nullptr);
    // The glide runs on real time.
    zt::runUntil([&] {
        QTest::qWait(20);
        return !view->property("moving").toBool() && view->property("contentY").toDouble() > 0;
    }, 3s);
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(100);
        pages().render();
    }
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), 20 * 145);
    QQuickItem *node = shown(QStringLiteral("questNode_20"));
    ASSERT_NE(node, nullptr);
    const QRectF sight = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    EXPECT_TRUE(sight.contains(node->mapRectToScene(QRectF(0, 0, node->width(), node->height()))))
        << "the current level is out of sight";
}

TEST_F(QuestDesktopTest, LargeScreensShowTheSideLists)
{
    QuestMapController *map = openMap();
    ASSERT_NE(map, nullptr);
    // Node 1 swings right: 400 + 200 − 55 from the content's left edge.
    QQuickItem *node = shown(QStringLiteral("questNode_1"));
    ASSERT_NE(node, nullptr);
    EXPECT_DOUBLE_EQ(node->x(), 545);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-map-desktop.png"))));

    QuestLearningController *controller = openNode(3);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("knowledgeList"))));
    press(QStringLiteral("nextButton"));
    // Back to the first point from the list.
    tap(shown(QStringLiteral("knowledgeEntry_0")));
    EXPECT_EQ(controller->currentKnowledgeIndex(), 0);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-knowledge-desktop.png"))));

    press(QStringLiteral("skipButton"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("questionList"))));
    // Three answered, the current one wrong: earlier entries carry a check either way.
    for (int i = 0; i < 3; ++i) {
        const QuestionModel question = *controller->currentQuestion();
        tap(shown(QStringLiteral("option_%1").arg(i == 2 ? (question.options.indexOf(question.correctAnswer) == 0 ? 1 : 0)
                                                         : question.options.indexOf(question.correctAnswer))));
        if (i < 2)
            press(QStringLiteral("mainButton"));
    }
    EXPECT_EQ(controller->questionList().at(0).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("answered"));
    EXPECT_EQ(controller->questionList().at(2).toMap().value(QStringLiteral("marker")).toString(), QStringLiteral("wrong"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-test-desktop.png"))));
    press(QStringLiteral("mainButton"));
    while (controller->currentPhase() == QStringLiteral("test")) {
        controller->selectAnswer(controller->currentQuestion()->options.value(0));
        controller->nextQuestion();
    }
    pages().render();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("resultLarge"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("resultCompact"))));
    settleAnimations();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("quest-result-desktop.png"))));
    // The summary pane scrolls under its border line, which stays down the pane's whole height.
    QQuickItem *summary = find(QStringLiteral("resultSummary"));
    QQuickItem *border = find(QStringLiteral("resultSummaryBorder"));
    ASSERT_TRUE(summary && border);
    summary->setProperty("contentY", 60);
    pages().render();
    EXPECT_DOUBLE_EQ(border->mapToScene(QPointF()).y(), summary->mapToScene(QPointF()).y());
    EXPECT_DOUBLE_EQ(border->height(), summary->height());
    EXPECT_DOUBLE_EQ(border->mapToScene(QPointF(1, 0)).x(), summary->mapToScene(QPointF(summary->width(), 0)).x());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
