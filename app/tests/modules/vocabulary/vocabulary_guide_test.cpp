// The first-visit guide of the vocabulary tab offscreen: when the page shows it, the hole of each
// step, the tip's progress and buttons, finishing and skipping, and the mask rules.
#include "screenshots.h"
#include "vocabulary_controller_fixture.h"

#include "base/sp_service.h"
#include "modules/vocabulary/widgets/vocabulary_page_rules.h"
#include "utils/screen_utils.h"
#include "vocabulary_pages.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class VocabularyGuideTest : public VocabularyControllerTest
{
protected:
    void SetUp() override
    {
        VocabularyControllerTest::SetUp();
        auth->isLoggedIn.setValue(true);
        books(QStringLiteral("traditional"), {QStringLiteral("66f1a3c0b2d4e6f8a0c2e401"), QStringLiteral("b2")});
    }

    // Opens the tab in a window of `size` and lets the guide check run (first frame, 500 ms).
    QQuickItem *openPage(QSize size = QSize(400, 800))
    {
        controller();
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        QQuickItem *page = pages().load(VocabularyPages::VocabularyPage);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        pages().render();
        time.advance(499ms);
        pages().render();
        EXPECT_EQ(guide(), nullptr) << "not before 500 ms";
        time.advance(1ms);
        settle();
        return page;
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QQuickItem *guide() { return item(QStringLiteral("guideOverlay")); }
    QString textOf(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Lets the card move and the new target be measured (a frame, then 100 ms).
    void settleStep()
    {
        for (int i = 0; i < 8; ++i) {
            zt::runUntil([] { return false; }, 60ms);
            pages().render();
            time.advance(60ms);
        }
        pages().render();
    }
    // The hole the mask cuts, in the overlay's coordinates.
    QRectF hole()
    {
        QQuickItem *mask = item(QStringLiteral("guideMask"));
        return mask && mask->property("hasHole").toBool() ? mask->property("hole").toRectF() : QRectF();
    }
    QRectF boxOf(const QString &name)
    {
        QQuickItem *target = item(name);
        return target ? QRectF(target->mapToItem(guide(), QPointF(0, 0)), target->size()) : QRectF();
    }
    void tapAt(QPointF scenePoint)
    {
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, scenePoint.toPoint());
        pages().render();
    }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        tapAt(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
    }
};

// The walk through the seven steps on a phone: the first hole is the whole tab box, then one tab
// each from left to right, a tap in the hole advances without reaching the tab, 3/7 on step 3,
// "开始" ends the guide and stores it.
TEST_F(VocabularyGuideTest, SevenStepsWithAHolePerTab)
{
    ASSERT_NE(openPage(), nullptr);
    ASSERT_NE(guide(), nullptr);
    settleStep();
    const double pad = 4;
    const QRectF box = boxOf(QStringLiteral("learningModeTabsBox"));
    EXPECT_EQ(hole(), box.adjusted(-pad, -pad, pad, pad));
    EXPECT_EQ(textOf(QStringLiteral("guideTitle")), QStringLiteral("四种学习模式"));

    double lastX = -1;
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        // A tap inside the current hole: the guide goes on, the mode stays.
        tapAt(guide()->mapToScene(hole().center()));
        settleStep();
        EXPECT_EQ(controller().currentModeIndex(), 0);
        const QRectF expected = boxOf(QStringLiteral("modeTab_%1").arg(tab)).adjusted(-pad, -pad, pad, pad);
        EXPECT_EQ(hole(), expected);
        EXPECT_GT(hole().x(), lastX);
        lastX = hole().x();
        if (tab == 1) {
            EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("3/7"));
            EXPECT_EQ(textOf(QStringLiteral("guideTitle")), QStringLiteral("单词闪卡模式"));
            pages().screenshot(zt::screenshotPath(QStringLiteral("vocabulary-guide.png")));
        }
    }
    tap(item(QStringLiteral("guideNext")));
    settleStep();
    EXPECT_EQ(hole(), boxOf(QStringLiteral("addBookButton")).adjusted(-pad, -pad, pad, pad));
    tap(item(QStringLiteral("guideNext")));
    settleStep();
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("7/7"));
    EXPECT_EQ(textOf(QStringLiteral("guideSkip")), QStringLiteral("跳过引导"));
    EXPECT_TRUE(zt::shownTexts(guide()).contains(QStringLiteral("开始")));
    QQuickItem *fill = item(QStringLiteral("guideProgressFill"));
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->width(), fill->parentItem()->width());
    EXPECT_FALSE(sp->getBool(QStringLiteral("vocabulary_guide_completed")));

    tap(item(QStringLiteral("guideNext")));
    EXPECT_TRUE(sp->getBool(QStringLiteral("vocabulary_guide_completed"))) << "stored before the card drops";
    settleStep();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// "跳过引导" on the first step stores the completion; the overlay leaves once the card dropped.
TEST_F(VocabularyGuideTest, SkipStoresAndLeaves)
{
    ASSERT_NE(openPage(), nullptr);
    settleStep();
    tap(item(QStringLiteral("guideSkip")));
    EXPECT_TRUE(sp->getBool(QStringLiteral("vocabulary_guide_completed")));
    settleStep();
    EXPECT_EQ(guide(), nullptr);
}

// While the guide shows no key reaches the page under it: Tab moves no focus to a control of the
// page and a typed key changes nothing, Escape and Back go on as a tap on the mask does; once the
// guide has gone the window has the keys again.
TEST_F(VocabularyGuideTest, TheGuideHoldsTheKeysWhileShown)
{
    QQuickItem *page = openPage();
    ASSERT_NE(page, nullptr);
    settleStep();
    ASSERT_NE(guide(), nullptr);
    QQuickWindow &window = pages().window();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_X, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&window, key);
        settleStep();
        EXPECT_TRUE(guide()->hasActiveFocus()) << "the focus went under the mask";
    }
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("1/7"));
    QTest::keyClick(&window, Qt::Key_Escape);
    settleStep();
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("2/7"));
    QTest::keyClick(&window, Qt::Key_Back);
    settleStep();
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("3/7"));

    tap(item(QStringLiteral("guideSkip")));
    settleStep();
    ASSERT_EQ(guide(), nullptr);
    EXPECT_NE(window.activeFocusItem(), nullptr) << "the keys went with the guide";
}

// The home shell hides a tab that is switched away from and takes the keys; when the tab shows
// again with the guide still up, the guide holds the keys again, so Tab does not walk the controls
// under the mask and Escape goes on.
TEST_F(VocabularyGuideTest, TheGuideTakesTheKeysBackWhenItsTabShowsAgain)
{
    QQuickItem *page = openPage();
    ASSERT_NE(page, nullptr);
    settleStep();
    ASSERT_NE(guide(), nullptr);
    QQuickWindow &window = pages().window();
    // What the shell gives the keys to while another tab shows.
    QQuickItem shell(window.contentItem());
    page->setVisible(false);
    shell.forceActiveFocus();
    settleStep();
    ASSERT_TRUE(shell.hasActiveFocus());
    page->setVisible(true);
    settleStep();
    QTest::keyClick(&window, Qt::Key_Tab);
    settleStep();
    EXPECT_TRUE(guide()->hasActiveFocus()) << "the focus went under the mask";
    QTest::keyClick(&window, Qt::Key_Escape);
    settleStep();
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("2/7"));
}

// A wheel over the mask leaves the page under it where it was, so the hole stays over its target.
TEST_F(VocabularyGuideTest, AWheelOverTheGuideLeavesThePageStill)
{
    ASSERT_NE(openPage(), nullptr);
    settleStep();
    ASSERT_NE(guide(), nullptr);
    // The mode view on screen, under the mask.
    QQuickItem *view = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *at) {
        if (at->objectName().startsWith(QStringLiteral("modeView_")) && at->isVisible())
            view = at;
        for (QQuickItem *child : at->childItems())
            walk(child);
    };
    walk(pages().window().contentItem());
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->property("contentHeight").toReal(), view->height()) << "the page can scroll";
    const double before = view->property("contentY").toDouble();
    const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
    QWheelEvent wheel(at, pages().window().mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent twice: offscreen the first of these hand-made events moves nothing.
    for (int turn = 0; turn < 2; ++turn) {
        QCoreApplication::sendEvent(&pages().window(), &wheel);
        settleStep();
    }
    EXPECT_EQ(view->property("contentY").toDouble(), before);
    EXPECT_EQ(textOf(QStringLiteral("guideProgress")), QStringLiteral("1/7"));
}

// No guide once completed, and none on a landscape tablet or a desktop-sized window.
TEST_F(VocabularyGuideTest, ShownOnlyOnThePhoneLayoutUntilCompleted)
{
    struct Case
    {
        QSize size;
        bool completed;
        bool shown;
    };
    for (const Case &c : {Case{{400, 800}, true, false}, Case{{1600, 1200}, false, false}, Case{{1280, 720}, false, false},
                          Case{{700, 1000}, false, true}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        auto writing = sp->setBool(QStringLiteral("vocabulary_guide_completed"), c.completed);
        settle();
        harness.reset();
        ASSERT_NE(openPage(c.size), nullptr);
        EXPECT_EQ(guide() != nullptr, c.shown);
    }
}

// A page closed before its guide delay ends starts nothing afterwards.
TEST_F(VocabularyGuideTest, DelayedCheckDoesNothingAfterThePageIsGone)
{
    controller();
    pages().resize({400, 800});
    ScreenUtils::_instance().setWindow(&pages().window());
    ScreenUtils::_instance().didChangeMetrics();
    ASSERT_NE(pages().load(VocabularyPages::VocabularyPage), nullptr);
    pages().render();
    time.advance(200ms);
    harness.reset();
    time.advance(400ms); // would crash or warn if the step still ran
    settle();
    SUCCEED();
}

// The measuring rules: the fallback box of a tab that cannot be measured, the margin by screen,
// and the tip's symbol per step.
TEST_F(VocabularyGuideTest, MeasuringRules)
{
    const QRectF box(10, 100, 400, 180);
    const double w = (400 - 32) / 4.0;
    EXPECT_EQ(VocabularyGuideSteps::fallbackTabRect(box, 2), QRectF(10 + 16 + 2 * w + 4, 100 + 16 + 48, w - 8, 75));
    EXPECT_EQ(VocabularyGuideSteps::tabHighlight(box, box, 2), VocabularyGuideSteps::fallbackTabRect(box, 2))
        << "a tab measured as the whole box counts as unmeasured";
    EXPECT_EQ(VocabularyGuideSteps::tabHighlight(box, QRectF(), 0), VocabularyGuideSteps::fallbackTabRect(box, 0));
    EXPECT_EQ(VocabularyGuideSteps::tabHighlight(box, QRectF(20, 160, 90, 67), 0), QRectF(20, 160, 90, 67));
    EXPECT_EQ(VocabularyGuideSteps::highlightPadding(true, false), 8);
    EXPECT_EQ(VocabularyGuideSteps::highlightPadding(false, true), 6);
    EXPECT_EQ(VocabularyGuideSteps::highlightPadding(false, false), 4);
    QStringList symbols;
    for (const QVariant &step : VocabularyGuideSteps().steps())
        symbols << step.toMap().value(QStringLiteral("symbol")).toString();
    EXPECT_EQ(symbols, (QStringList{"add_circle_outline", "menu_book", "style", "format_quote", "trending_up",
                                    "add_circle_outline", "settings"}));
    EXPECT_EQ(VocabularyGuideSteps::nextText(5), QStringLiteral("下一步"));
    EXPECT_EQ(VocabularyGuideSteps::nextText(6), QStringLiteral("开始"));
}

// The mask without a target dims everything with no outline; with one, the hole is clear.
TEST_F(VocabularyGuideTest, MaskDimsAllButTheHole)
{
    QQuickItem *mask = loadSnippet("import Zorkamo.Vocabulary\nRectangle { width: 200; height: 200; color: \"white\"\n"
                                   " GuideMask { objectName: \"mask\"; anchors.fill: parent } }\n",
                                   QSize(200, 200));
    ASSERT_NE(mask, nullptr);
    QImage image = pages().render();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("guideHoleOutline"))));
    EXPECT_LT(qGray(image.pixel(100, 100)), 160) << "dimmed without a target";
    item(QStringLiteral("mask"))->setProperty("highlight", QRectF(60, 60, 80, 80));
    image = pages().render();
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("guideHoleOutline"))));
    EXPECT_GT(qGray(image.pixel(100, 100)), 240) << "the target is never dimmed";
    EXPECT_LT(qGray(image.pixel(20, 20)), 160);
}

} // namespace
