/*
 * Checks the map from pure geometry up to timed behaviour. Layout and painter tests compare
 * computed coordinates and rendered pixels, with no window needed. Controller tests build a small
 * catalogue, write progress through the controller's own service, call refreshLevels() to bring
 * that progress into the level models, and then read the models back. Scroll requests are delayed,
 * so those tests move the fixture's clock by hand and count emitted signals. The catalogue is lent
 * to the controller as a raw pointer, so the fixture has to keep it alive longer than the
 * controller.
 */
#include <gtest/gtest.h>

#include "feature_test.h"

#include "modules/quest/data/quest_data_manager.h"
#include "modules/quest/quest_map_controller.h"
#include "modules/quest/quest_map_layout.h"
#include "modules/quest/quest_path_painter.h"
#include "modules/quest/services/quest_progress_service.h"
#include "modules/quest/utils/quest_icon_mapper.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

// The quest map's geometry, icons and controller: node positions on the path, the current level,
// the node states from the progress store, the automatic scroll, reset and unlock-all.
namespace {

using namespace std::chrono_literals;

TEST(QuestMapLayout, PlacesNodesOnTheSwingingPath)
{
    struct Case
    {
        bool large;
        double width;
        int index;
        double left;
        double top;
    };
    // The horizontal swing repeats every four nodes: centre, right, centre, left. On the large
    // layout the centre is 400 and the swing 200, so node 1 starts at 400 + 200 - 55 = 545 and
    // node 3 at 400 - 200 - 55 = 145. At width 390 the swing is 97.5, a quarter of the width,
    // which gives 195 + 97.5 - 40 = 252.5. Node 47 has the same left edge as node 3 because 47 mod
    // 4 is 3. Tops are index * step + 20.
    const Case cases[] = {
        {true, 1280, 0, 345, 20},  {true, 1280, 1, 545, 165},   {true, 1280, 2, 345, 310},
        {true, 1280, 3, 145, 455}, {true, 1280, 4, 345, 600},   {false, 390, 0, 155, 20},
        {false, 390, 1, 252.5, 130}, {false, 390, 2, 155, 240}, {false, 390, 3, 57.5, 350},
        {false, 390, 47, 57.5, 47 * 110 + 20},
    };
    for (const Case &c : cases) {
        const QPointF origin = QuestMapLayout::of(c.large, c.width).nodeOrigin(c.index);
        EXPECT_DOUBLE_EQ(origin.x(), c.left) << "node " << c.index << (c.large ? " large" : " phone");
        EXPECT_DOUBLE_EQ(origin.y(), c.top) << "node " << c.index << (c.large ? " large" : " phone");
    }
}

TEST(QuestMapLayout, SizesFollowTheScreenClass)
{
    const QuestMapLayout large = QuestMapLayout::of(true, 1280);
    EXPECT_EQ(large.nodeSize, 110);
    EXPECT_EQ(large.step, 145);
    EXPECT_EQ(large.contentWidth, 800);
    EXPECT_EQ(large.sidePadding, 40);
    // The height is one step per level plus a fixed 100, so 48 levels need 7060 here and 5380 on
    // the phone.
    EXPECT_EQ(large.contentHeight(48), 48 * 145 + 100);

    const QuestMapLayout phone = QuestMapLayout::of(false, 390);
    EXPECT_EQ(phone.nodeSize, 80);
    EXPECT_EQ(phone.step, 110);
    // The phone layout uses the full width it is given, while the large one above stays at 800 in
    // a 1280 window.
    EXPECT_EQ(phone.contentWidth, 390);
    EXPECT_EQ(phone.sidePadding, 0);
    EXPECT_EQ(phone.contentHeight(48), 48 * 110 + 100);
}

TEST(QuestPathPainter, JoinsNodeCentresWithCubicCurves)
{
    const QuestMapLayout layout = QuestMapLayout::of(false, 400);
    EXPECT_TRUE(layout.path(0).isEmpty());
    EXPECT_TRUE(layout.path(1).isEmpty()) << "one level draws nothing";

    // QPainterPath stores each cubic as three consecutive elements, two controls and the end
    // point, so the curves end at elements 3 and 6.
    const QPainterPath path = layout.path(3);
    // A move and two curves of three points each.
    ASSERT_EQ(path.elementCount(), 1 + 2 * 3);
    // Node 0 starts at y 20 and is 80 high, so its centre is at 60; each later centre lies 110
    // further down.
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(200, 60));
    // The first curve: controls half a step below P0 and half a step above P1, ending at P1.
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(200, 60 + 55));
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(300, 170 - 55));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(300, 170));
    EXPECT_EQ(QPointF(path.elementAt(6)), QPointF(200, 280));

    const QPen pen = QuestPathPainter::pen();
    EXPECT_EQ(pen.widthF(), 8);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    // The tolerance absorbs the rounding of 0.3 to the colour's integer alpha channel.
    EXPECT_NEAR(pen.color().alphaF(), 0.3, 0.01);
}

// A band of the path (an item whose top edge is the map's y `pathTop`) paints exactly the rows of
// the whole path's picture it covers, the stroke crossing its edges included.
TEST(QuestPathPainter, ABandPaintsItsRowsOfTheWholePath)
{
    const QuestMapLayout layout = QuestMapLayout::of(false, 400);
    const int count = 6;
    const int height = int(count * layout.step);
    // Each call uses a new painter and a new image, so no state carries over from one band to the
    // next. The image is filled first because QImage leaves new pixels uninitialised.
    const auto painted = [&](double top, int rows) {
        QuestPathPainter painter;
        painter.setLevelCount(count);
        painter.setNodeSize(layout.nodeSize);
        painter.setStep(layout.step);
        painter.setAmplitude(layout.amplitude);
        painter.setCenterX(layout.centerX);
        painter.setPathTop(top);
        QImage image(400, rows, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter on(&image);
        painter.paint(&on);
        return image;
    };
    const QImage whole = painted(0, height);
    // With six levels the height is 660. The inner tops 128, 250 and 560 fall between node centres
    // (60, 170, 280 and so on), so those bands begin in the middle of a curve.
    for (const int top : {0, 128, 250, height - 100}) {
        // The last band starts at 560 and has only 100 rows left. Without the limit, copy() would
        // reach past the picture's bottom edge.
        const int rows = std::min(200, height - top);
        const QImage band = painted(top, rows);
        EXPECT_EQ(band, whole.copy(0, top, 400, rows)) << "band at " << top;
        // Equality alone would also hold if the painter drew nothing at all, so each band must
        // differ from an empty image too.
        QImage blank(400, rows, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        EXPECT_NE(band, blank) << "the band holds some of the stroke";
    }
}

TEST(QuestIconMapper, MapsTableCodePointsAndFallsBackToHelp)
{
    struct Case
    {
        int codePoint;
        int expectedCode;
        const char *name;
    };
    const Case cases[] = {
        {0xE649, 0xE649, "text_fields"}, {0xF04B6, 0xF04B6, "abc"},       {0xE559, 0xE559, "school"},
        {0xE28D, 0xE28D, "fitness_center"}, {0xE30B, 0xE30B, "help_outline"}, {0xE80C, 0xE30B, "help_outline"},
        {0, 0xE30B, "help_outline"},
    };
    for (const Case &c : cases) {
        const QuestIcon icon = QuestIconMapper::getIcon(c.codePoint);
        EXPECT_EQ(icon.codePoint, c.expectedCode) << std::hex << c.codePoint;
        EXPECT_EQ(icon.name, QString::fromLatin1(c.name)) << std::hex << c.codePoint;
    }
    // The 0xE30B row above passes whether or not the code is in the table, since the fallback
    // returns the same icon. Only contains() tells the two apart.
    EXPECT_FALSE(QuestIconMapper::contains(QuestIconMapper::helpOutline)) << "help_outline is the fallback, not an entry";
}

// A catalogue of `count` levels level_0 … level_<count-1>, one question each; with `shared`, the
// last two levels share one id as the conversation and grammar-deep levels do.
class SmallProvider : public QuestDataProvider
{
public:
    // With `shared`, `count` must be at least 2, or the single level would get the id level_-1.
    SmallProvider(int count, bool shared) : m_count(count), m_shared(shared) {}
    QuestLevelList getLevels() const override
    {
        QuestLevelList levels;
        for (int i = 0; i < m_count; ++i) {
            // For count 5 with `shared`, the ids run 0, 1, 2, 3, 3. The order and the question id
            // repeat as well, while the name still uses i and stays distinct.
            const int n = (m_shared && i == m_count - 1) ? i - 1 : i;
            QuestLevelModel::Fields fields;
            fields.levelId = QStringLiteral("level_%1").arg(n);
            fields.levelName = QStringLiteral("关卡 %1").arg(i);
            fields.iconCode = 0xE559;
            fields.color = 0xFF4F7CFF;
            fields.order = n;
            fields.requiredAccuracy = 70;
            // Only the first two levels are built open, so a test that finds all of them open has
            // seen the controller's work, not the provider's data.
            fields.isUnlocked = i < 2;
            fields.questions = {QuestBuild::question(QStringLiteral("q_%1_1").arg(n), {QStringLiteral("题"), {QStringLiteral("对"), QStringLiteral("错")}})};
            levels.push_back(std::make_unique<QuestLevelModel>(std::move(fields)));
        }
        return levels;
    }
    QString getDescription() const override { return QStringLiteral("测试关卡"); }

private:
    int m_count;
    bool m_shared;
};

class QuestMapControllerTest : public zt::FeatureTest
{
protected:
    // Returns a controller that has already loaded. A second call in one test would destroy the
    // catalogue that the first controller still points to.
    std::unique_ptr<QuestMapController> makeController(int count, bool shared = false)
    {
        QuestDataManager::ProviderList providers;
        providers.push_back(std::make_unique<SmallProvider>(count, shared));
        catalogue = std::make_unique<QuestDataManager>(std::move(providers));
        auto controller = std::make_unique<QuestMapController>();
        // The catalogue has to be set before onInit(), which loads the levels.
        controller->setCatalogue(catalogue.get());
        controller->onInit();
        return controller;
    }
    void TearDown() override
    {
        // The test body's controller is already gone here, and the base fixture winds down before
        // the catalogue is released.
        zt::FeatureTest::TearDown();
        catalogue.reset();
    }
    std::unique_ptr<QuestDataManager> catalogue;
};

TEST_F(QuestMapControllerTest, FreshMapOpensEveryLevelAndStartsAtTheFirst)
{
    auto controller = makeController(5);
    EXPECT_FALSE(controller->isLoading());
    ASSERT_EQ(controller->levelCount(), 5);
    for (const QuestLevelModel *level : controller->levels()) {
        EXPECT_TRUE(level->isUnlocked()) << level->levelId().toStdString();
        EXPECT_FALSE(level->isCompleted()) << level->levelId().toStdString();
        EXPECT_FALSE(level->score().has_value());
    }
    EXPECT_EQ(controller->getCurrentLevelIndex(), 0);
    // Holds straight after the load, with no scroll view set and the clock not yet moved.
    EXPECT_TRUE(controller->isScrollInitialized());
}

// The current level is the first one not done, or the last index when none is left. Here it goes
// 0, then 1 after level_0, stays 1 when level_3 is passed out of turn, and becomes 4 once levels 1
// and 2 are opened.
TEST_F(QuestMapControllerTest, OpenedAndPassedLevelsCountAsDone)
{
    auto controller = makeController(5, /*shared=*/true);
    QuestProgressService *progress = controller->progressService();
    ASSERT_NE(progress, nullptr);

    progress->markLevelAsVisited(QStringLiteral("level_0"));
    controller->refreshLevels();
    EXPECT_TRUE(controller->levels().at(0)->isCompleted());
    // The score is optional: an untouched level has no value, which would not compare equal to 0.
    EXPECT_EQ(controller->levels().at(0)->score(), 0) << "an opened level shows score 0";
    EXPECT_EQ(controller->getCurrentLevelIndex(), 1);

    // The two levels of the shared id level_3 (places 3 and 4) follow one record.
    progress->completeLevel(QStringLiteral("level_3"), 88, 7, 8);
    controller->refreshLevels();
    EXPECT_TRUE(controller->levels().at(3)->isCompleted());
    EXPECT_TRUE(controller->levels().at(4)->isCompleted());
    EXPECT_EQ(controller->levels().at(4)->score(), 88);
    EXPECT_TRUE(controller->levels().at(4)->completedAt().isValid());
    EXPECT_EQ(controller->getCurrentLevelIndex(), 1);

    for (const QString id : {QStringLiteral("level_1"), QStringLiteral("level_2")})
        progress->markLevelAsVisited(id);
    controller->refreshLevels();
    EXPECT_EQ(controller->getCurrentLevelIndex(), 4) << "all done: the last index";
}

TEST_F(QuestMapControllerTest, ResetClearsEveryNodeAndUnlockAllKeepsThemOpen)
{
    auto controller = makeController(4);
    QuestProgressService *progress = controller->progressService();
    progress->completeLevel(QStringLiteral("level_0"), 100, 1, 1);
    progress->markLevelAsVisited(QStringLiteral("level_2"));
    controller->refreshLevels();
    // Makes sure there is progress to clear, so the checks after the reset cannot pass by default.
    ASSERT_TRUE(controller->levels().at(2)->isCompleted());

    controller->resetAllProgress();
    // No refreshLevels() comes between, so the reset must update the level models itself; the same
    // goes for unlockAllLevels() below.
    for (const QuestLevelModel *level : controller->levels())
        EXPECT_FALSE(level->isCompleted()) << level->levelId().toStdString();
    EXPECT_EQ(progress->unlockedLevels(), QStringList{QStringLiteral("level_1")});
    EXPECT_EQ(controller->getCurrentLevelIndex(), 0);

    controller->unlockAllLevels();
    // The unlocked list gets 30 entries although this catalogue has four levels, so its size does
    // not follow the catalogue.
    EXPECT_EQ(progress->unlockedLevels().size(), 30);
    for (const QuestLevelModel *level : controller->levels()) {
        EXPECT_TRUE(level->isUnlocked());
        EXPECT_FALSE(level->isCompleted());
    }
}

TEST_F(QuestMapControllerTest, ScrollsToTheCurrentLevelOnlyWithAScrollView)
{
    auto controller = makeController(6);
    // Attached after the load, yet early enough for the load's delayed request, since the clock
    // has not moved.
    QSignalSpy scrolls(controller.get(), &QuestMapController::scrollRequested);
    // The load's own request found no scroll view.
    time.advance(400ms);
    EXPECT_EQ(scrolls.count(), 0);

    QObject view;
    controller->setScrollView(&view);
    // Three opened levels make index 3 current, so the expected offset is 3 * 110 = 330.
    for (const QString id : {QStringLiteral("level_0"), QStringLiteral("level_1"), QStringLiteral("level_2")})
        controller->progressService()->markLevelAsVisited(id);
    controller->refreshLevels();
    // Stopping at 299 ms and then adding 1 ms pins the delay from both sides.
    time.advance(299ms);
    EXPECT_EQ(scrolls.count(), 0) << "the scroll waits 300 ms";
    time.advance(1ms);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.at(0).at(0).toInt(), 3);
    EXPECT_DOUBLE_EQ(scrolls.at(0).at(1).toDouble(), 3 * 110.0);
    EXPECT_EQ(scrolls.at(0).at(2).toInt(), 500);

    // Large screens scroll by their own step of 145.
    controller->setScrollStep(145);
    controller->refreshLevels();
    time.advance(300ms);
    // Changing the step and refreshing adds one scroll in total, now to 3 * 145 = 435.
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_DOUBLE_EQ(scrolls.at(1).at(1).toDouble(), 3 * 145.0);

    // A request after the view went away does nothing.
    controller->scrollToCurrentLevel(145);
    // The view is removed while the request is still waiting, so the view has to be checked when
    // the delay ends, not only when the request is made.
    controller->setScrollView(nullptr);
    time.advance(300ms);
    EXPECT_EQ(scrolls.count(), 2);
}

} // namespace
