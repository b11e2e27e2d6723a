// The completion screen's rules without a view: the encouragement bands, the count-up, the
// haptic pattern, the timelines on the fake clock, the trophy's bursts and the confetti.
#include "learning_screens_fixture.h"

#include "modules/vocabulary_learning/completion/celebration_haptics.h"
#include "modules/vocabulary_learning/completion/completion_rules.h"
#include "palette_names.h"
#include "modules/vocabulary_learning/completion/full_screen_confetti_widget.h"
#include "modules/vocabulary_learning/completion/learning_completion_data.h"
#include "modules/vocabulary_learning/completion/learning_completion_widget_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using Timeline = LearningCompletionWidgetState::Timeline;

namespace {

// The band follows from correct out of total, and the wording from the size of the session as
// well. 17 of 19 is about 89.5 %, just under 90, so it shares the line of 3 of 4. An empty session
// gets the lowest band's line, the same one as 9 of 20.
TEST(CompletionEncouragementTest, BandsSizesAndTheEmptySession)
{
    struct Case
    {
        int correct;
        int total;
        bool review;
        const char *title;
        QString subtitle;
    };
    const Case cases[] = {
        // The bands start at 90, 75 and 50 exactly (small sessions).
        {9, 10, false, "学习完成", QStringLiteral("真优秀！新单词学习效果超棒，继续保持💎")},
        {3, 4, false, "学习完成", QStringLiteral("做得很好！新单词掌握得不错，继续加油✨")},
        {1, 2, false, "学习完成", QStringLiteral("不错的开始！新单词有点难，但你已经迈出了重要一步💪，坚持就是胜利")},
        {17, 19, false, "学习完成", QStringLiteral("做得很好！新单词掌握得不错，继续加油✨")},
        // 20 words is no longer small: the count is in the line.
        {18, 20, false, "学习完成", QStringLiteral("太厉害了！20个新单词轻松掌握，你是语言天才🌟")},
        {15, 20, false, "学习完成", QStringLiteral("真不错！完成了20个新单词的学习，表现很棒🎊")},
        {9, 20, false, "学习完成", QStringLiteral("敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好")},
        {0, 0, false, "学习完成", QStringLiteral("敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好")},
        // Reviews: only the top band is "完美复习".
        {19, 20, true, "完美复习", QStringLiteral("太优秀了！20个单词复习全部掌握，你就是学习之星🌟")},
        {9, 10, true, "完美复习", QStringLiteral("太棒了！复习单词几乎全对，继续保持这股冲劲💪")},
        {89, 100, true, "复习完成", QStringLiteral("真不错！完成了100个单词的复习，正确率很棒🎉")},
        {3, 4, true, "复习完成", QStringLiteral("做得很好！大部分单词都掌握了，继续加油✨")},
        {10, 20, true, "复习完成", QStringLiteral("不错的表现！有些单词需要再加强，但你已经很棒了💪，继续坚持就是胜利")},
        {0, 0, true, "复习完成", QStringLiteral("敢于挑战就很棒！每次复习都是进步，坚持下去你会越来越强")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << "/" << c.total << (c.review ? " review" : " learning"));
        // The same accuracy goes in for every row and fits none of the upper bands, so a subtitle
        // taken from it instead of the counts would fail the rows at 50 % and above.
        const auto data = LearningCompletionData::create(
            {.totalCount = c.total, .correctCount = c.correct, .accuracy = 12.5, .isReview = c.review});
        EXPECT_EQ(data.title, QString::fromUtf8(c.title));
        EXPECT_EQ(data.subtitle, c.subtitle);
    }
    // The caller's accuracy never decides the band.
    const auto data = LearningCompletionData::create({.totalCount = 10, .correctCount = 9, .accuracy = 10});
    // 9 of 10 still gets the top line although the accuracy says 10; the value itself is handed on
    // unchanged.
    EXPECT_EQ(data.subtitle, QStringLiteral("真优秀！新单词学习效果超棒，继续保持💎"));
    EXPECT_DOUBLE_EQ(data.accuracy, 10);
}

TEST(CompletionCountUpTest, TruncatesOnTheWayAndEndsOnTheTotal)
{
    // 7 × 0.5 is 3.5 and shows 3; 7 × 0.99 is 6.93 and shows 6. The full number appears only at
    // progress 1, so the count never runs ahead of the animation.
    EXPECT_EQ(CompletionRules::countUp(7, 0.5), 3);
    EXPECT_EQ(CompletionRules::countUp(7, 0.99), 6);
    EXPECT_EQ(CompletionRules::countUp(7, 1.0), 7);
    EXPECT_EQ(CompletionRules::countUp(0, 0.5), 0);
    EXPECT_EQ(CompletionRules::countUp(0, 1.0), 0);
}

TEST(CompletionHapticPatternTest, WaitsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(CelebrationHaptics::nearest(2.5), 3);
    // The negative half tells this rounding from adding 0.5 and taking the floor, which would give
    // -2.
    EXPECT_EQ(CelebrationHaptics::nearest(-2.5), -3);
    EXPECT_EQ(CelebrationHaptics::nearest(1.25), 1);

    const QList<CelebrationHaptics::Step> steps = CelebrationHaptics::pattern();
    // An ASSERT, because the checks below index up to step 72 and must not run on a shorter list.
    ASSERT_EQ(steps.size(), 73); // 70 pulses, the pause, two heavy impacts
    using P = CelebrationHaptics::Pulse;
    // Clicks from 100 down to 55 ms apart.
    EXPECT_EQ(steps.at(0), (CelebrationHaptics::Step{P::selection, 100ms}));
    // Ten clicks have nine gaps between their waits, so the 45 ms drop works out at 5 ms a step.
    EXPECT_EQ(steps.at(9), (CelebrationHaptics::Step{P::selection, 55ms}));
    // Light and clicks: 50, 49, 47 (25·2/20 = 2.5 rounds to 3).
    EXPECT_EQ(steps.at(10), (CelebrationHaptics::Step{P::light, 50ms}));
    // The reduction is rounded, not the result: 25·1/20 = 1.25 rounds to 1 and leaves 49. At the
    // next step 2.5 rounds to 3 and leaves 47, where rounding 47.5 itself would have given 48.
    EXPECT_EQ(steps.at(11), (CelebrationHaptics::Step{P::selection, 49ms}));
    EXPECT_EQ(steps.at(12), (CelebrationHaptics::Step{P::light, 47ms}));
    // Medium on every third, light otherwise.
    EXPECT_EQ(steps.at(30), (CelebrationHaptics::Step{P::medium, 25ms}));
    // One past the start of the phase at step 30, so not a third one.
    EXPECT_EQ(steps.at(31).pulse, P::light);
    // Step 69 is 39 past the phase's start, and 39 is a multiple of three, so the phase closes on
    // a medium pulse.
    EXPECT_EQ(steps.at(69), (CelebrationHaptics::Step{P::medium, 8ms}));
    // A step without a pulse only waits; it is the reason 73 steps give 72 events further down.
    EXPECT_EQ(steps.at(70), (CelebrationHaptics::Step{std::nullopt, 50ms}));
    EXPECT_EQ(steps.at(71), (CelebrationHaptics::Step{P::heavy, 150ms}));
    EXPECT_EQ(steps.at(72).pulse, P::heavy);
    // The length runs to the moment of the last heavy impact, as the clock test below measures.
    // The sum also guards the waits in between that no line above checks singly.
    EXPECT_EQ(CelebrationHaptics::length(), 2403ms);
}

// Gives the timeline tests a suite name of their own; the fake clock `time` and the recorded
// `haptics` are inherited.
class CompletionTimelineTest : public LearningScreensTest
{
};

TEST_F(CompletionTimelineTest, HapticPatternPlaysOnTheClockToTheLastHeavyImpact)
{
    LearningCompletionWidgetState state;
    const qint64 opened = nowMs();
    // The first pulse comes inside start() itself, before the clock moves: a step gives its pulse
    // first and waits afterwards.
    state.start();
    EXPECT_EQ(haptics->events, QStringList{QStringLiteral("selection")});
    time.advance(100ms);
    // The first step waits 100 ms, so the second click falls exactly here.
    EXPECT_EQ(haptics->events.size(), 2);
    time.advance(3s);
    // 3 s is longer than the 2403 ms pattern, so by now all 72 pulses are in. Both sizes are
    // asserted because the gaps below are read by index.
    ASSERT_EQ(haptics->events.size(), 72);
    ASSERT_EQ(haptics->times.size(), 72);
    // Up to the pause, event and step indices agree, so the gap after event 10 is the wait of step
    // 10.
    EXPECT_EQ(haptics->times.at(11) - haptics->times.at(10), 50);
    EXPECT_EQ(haptics->times.at(12) - haptics->times.at(11), 49);
    EXPECT_EQ(haptics->times.at(13) - haptics->times.at(12), 47);
    // The last pulse of the third phase, 8 ms + 50 ms, a heavy impact, 150 ms, a heavy impact.
    EXPECT_EQ(haptics->events.mid(69), (QStringList{"medium", "heavy", "heavy"}));
    // The pause between the two has no event, so its 50 ms are added to the 8 ms wait of the
    // medium pulse.
    EXPECT_EQ(haptics->times.at(70) - haptics->times.at(69), 58);
    EXPECT_EQ(haptics->times.at(71) - haptics->times.at(70), 150);
    EXPECT_EQ(haptics->times.last() - opened, CelebrationHaptics::length().count());
    // The pattern goes past the user's haptics switch.
    HapticFeedbackService::to()->toggleHaptic();
    // toggleHaptic only flips the switch, so this makes sure it is off now and not on.
    ASSERT_FALSE(HapticFeedbackService::to()->enabled());
    haptics->events.clear();
    // The first pattern has already run out, so the events counted after the clear belong to this
    // second state alone.
    LearningCompletionWidgetState again;
    again.start();
    time.advance(3s);
    EXPECT_EQ(haptics->events.size(), 72);
}

TEST_F(CompletionTimelineTest, TimelinesStartOnTheirDelaysAndTheBurstsReset)
{
    LearningCompletionWidgetState state;
    // The spy is attached before start(), so a timeline that began inside start() would be counted
    // too.
    QSignalSpy started(&state, &LearningCompletionWidgetState::timelineStarted);
    state.start();
    // The clock starts the timelines, while the drawn values are read after an advanceFrame; that
    // is why a frame is stepped before each group of value checks.
    state.advanceFrame();
    EXPECT_DOUBLE_EQ(state.fade(), 0);
    EXPECT_DOUBLE_EQ(state.slideOffset(), 0.2);

    time.advance(100ms);
    // Two timelines have begun by 100 ms, the fade among them. The bursts follow at 200 ms, the
    // slide at 400 and the statistics at 600, which makes the five counted at the end.
    EXPECT_EQ(started.size(), 2);
    time.advance(100ms);
    EXPECT_TRUE(state.hasStarted(Timeline::confetti));
    EXPECT_FALSE(state.hasStarted(Timeline::slide));
    time.advance(400ms); // 600 ms after opening
    EXPECT_TRUE(state.hasStarted(Timeline::slide));
    EXPECT_TRUE(state.hasStarted(Timeline::stats));
    state.advanceFrame();
    // The statistics have started at this very moment, so no time has passed for them yet and the
    // value is still 0.
    EXPECT_DOUBLE_EQ(state.stats(), 0);
    // The fade is 500 of its 600 ms in, about 0.83 of the way, and the easing has already lifted
    // it above 0.9.
    EXPECT_GT(state.fade(), 0.9);
    EXPECT_GT(state.scale(), 1.0) << "the trophy overshoots on its way in";

    time.advance(600ms); // the statistics half way
    state.advanceFrame();
    // Half of the 1200 ms has passed; the value lies above 0.5 because the curve is fast at first.
    EXPECT_GT(state.stats(), 0.5);
    EXPECT_LT(state.stats(), 1);
    time.advance(600ms); // 1.8 s
    state.advanceFrame();
    EXPECT_NEAR(state.fade(), 1, 1e-9);
    EXPECT_NEAR(state.scale(), 1, 1e-9);
    EXPECT_NEAR(state.slideOffset(), 0, 1e-9);
    EXPECT_NEAR(state.stats(), 1, 1e-9);
    // 1800 − 200 = 1600 of 4000 ms is exactly 0.4: the bursts run evenly, without easing.
    EXPECT_NEAR(state.confetti(), 0.4, 1e-9);

    // The bursts run once, 4 s from 200 ms, and are reset to 0.
    time.advance(2400ms);
    state.advanceFrame();
    // 4200 ms is the end of the bursts' run. The value goes back to 0 instead of resting at 1, and
    // the timeline counts as not started again.
    EXPECT_DOUBLE_EQ(state.confetti(), 0);
    EXPECT_FALSE(state.hasStarted(Timeline::confetti));
    time.advance(5s);
    EXPECT_EQ(started.size(), 5) << "nothing starts twice";
}

// The fade, the slide and the count-up ease out: fast at first, settling at the end (the cubic
// 0, 0, 0.58, 1), not the slow-starting "ease"; the trophy's overshoot is a curve of its own.
TEST_F(CompletionTimelineTest, FadeSlideAndCountUpEaseOut)
{
    LearningCompletionWidgetState state;
    state.start();
    // One curve serves all three, so the same fractions recur. At 160 ms the fade is a tenth
    // through, which gives 0.1606, and at 480 ms the slide is a tenth through and has covered the
    // same share of its 0.2. At 800 ms the statistics are 200 of 1200 ms in, a sixth, which gives
    // 0.2603.
    struct Sample
    {
        std::chrono::milliseconds sinceOpening;
        double fade;
        double slideOffset;
        double stats;
    };
    // Fade from 100 ms over 600, slide from 400 over 800, statistics from 600 over 1200.
    const Sample samples[] = {
        {160ms, 0.1606, 0.2, 0},
        {400ms, 0.6846, 0.2, 0},
        {480ms, 0.8154, 0.2 * (1 - 0.1606), 0},
        {800ms, 1, 0.2 * (1 - 0.6846), 0.2603},
        {1200ms, 1, 0.2 * (1 - 1), 0.6846},
    };
    std::chrono::milliseconds elapsed{0};
    for (const Sample &sample : samples) {
        // The samples hold times since opening while the clock takes a step, so the second sample
        // advances 400 − 160 = 240 ms. The samples must therefore stay in rising order.
        time.advance(sample.sinceOpening - elapsed);
        elapsed = sample.sinceOpening;
        state.advanceFrame();
        SCOPED_TRACE(testing::Message() << sample.sinceOpening.count() << " ms");
        // The tolerance is tight enough to tell the curves apart: the standard \"ease\" is at
        // about 0.80 half way, where 0.6846 is expected here.
        EXPECT_NEAR(state.fade(), sample.fade, 0.005);
        EXPECT_NEAR(state.slideOffset(), sample.slideOffset, 0.002);
        EXPECT_NEAR(state.stats(), sample.stats, 0.005);
    }
}

TEST_F(CompletionTimelineTest, ClosedAfter300msStartsNothingMoreButTheHapticsRunOut)
{
    // Held by pointer so that the state can be destroyed in the middle of its run, as when the
    // screen closes.
    auto state = std::make_unique<LearningCompletionWidgetState>();
    QSignalSpy started(state.get(), &LearningCompletionWidgetState::timelineStarted);
    state->start();
    time.advance(300ms);
    EXPECT_FALSE(state->hasStarted(Timeline::slide));
    EXPECT_FALSE(state->hasStarted(Timeline::stats));
    // The two timelines of 100 ms and the bursts; the slide is still 100 ms away.
    EXPECT_EQ(started.size(), 3);
    const qsizetype pulsesSoFar = haptics->events.size();
    // The slide and the statistics are still waiting for their delays here, so advancing the clock
    // afterwards goes past both moments with the state gone.
    state.reset();

    time.advance(3s);
    EXPECT_GT(haptics->events.size(), pulsesSoFar);
    // The full 72 pulses arrive, so the pattern does not depend on the state that started it.
    EXPECT_EQ(haptics->events.size(), 72);
}

TEST_F(CompletionTimelineTest, ButtonTapsGiveLightThenMediumAndActAtOnce)
{
    int finished = 0;
    LearningCompletion completion(LearningCompletionData::create({.totalCount = 5, .onFinish = [&] { ++finished; }}));
    completion.finish();
    EXPECT_EQ(finished, 1) << "the action does not wait for the second pulse";
    EXPECT_EQ(haptics->events, QStringList{"light"});
    // Stopping one millisecond short and then adding it pins the second pulse to exactly 50 ms
    // after the first.
    time.advance(49ms);
    EXPECT_EQ(haptics->events, QStringList{"light"});
    time.advance(1ms);
    EXPECT_EQ(haptics->events, (QStringList{"light", "medium"}));

    // An absent action only gives the pulses; the taps follow the user's switch.
    completion.reviewAgain();
    // Lets the medium pulse of this tap arrive before the switch is turned off, so the list below
    // shows two full pairs.
    time.advance(50ms);
    HapticFeedbackService::to()->toggleHaptic();
    completion.finish();
    time.advance(100ms);
    EXPECT_EQ(haptics->events, (QStringList{"light", "medium", "light", "medium"}));
    // With the haptics off the button gives no pulse, yet its action still runs.
    EXPECT_EQ(finished, 2);
}

TEST(CompletionBurstsTest, SparklesAndRibbonsFollowTheBurstsProgress)
{
    // Sparkles exist from progress 0.2 on and ribbons from 0.1; just below that each list is
    // empty, not filled with invisible pieces.
    EXPECT_TRUE(CompletionRules::sparkles(0.19).isEmpty());
    EXPECT_TRUE(CompletionRules::ribbons(0.09).isEmpty());

    // At the start every sparkle sits on the box's centre, invisible; later ones start later.
    const QList<BurstPiece> first = CompletionRules::sparkles(0.2);
    ASSERT_EQ(first.size(), 16);
    for (const BurstPiece &sparkle : first) {
        EXPECT_DOUBLE_EQ(sparkle.x, 128);
        EXPECT_DOUBLE_EQ(sparkle.opacity, 0);
    }
    // Progress 0.6 is half way through the first sparkle's own span from 0.2 to 1: 0.4 / 0.8 =
    // 0.5. It is therefore expected at 128 + 62.5 = 190.5.
    const QList<BurstPiece> half = CompletionRules::sparkles(0.6);
    EXPECT_GT(half.at(0).opacity, 0.9);
    EXPECT_NEAR(half.at(0).x, 128 + 125 * 0.5, 1e-9); // direction 0°, reach 125, own progress 0.5
    EXPECT_LT(half.at(15).opacity, half.at(0).opacity);
    // rgb() leaves out the alpha, so the colour is compared whatever the sparkle's opacity.
    EXPECT_EQ(half.at(1).color.rgb(), QColor(0xFFA500).rgb());

    // Ribbons start on the centre and keep their course from frame to frame.
    const QList<BurstPiece> thrown = CompletionRules::ribbons(0.1);
    ASSERT_EQ(thrown.size(), 40);
    // The ribbons are thrown from a centre of their own, 135, where the sparkles use 128.
    EXPECT_DOUBLE_EQ(thrown.at(7).x, 135);
    EXPECT_DOUBLE_EQ(thrown.at(7).y, 135);
    // Two calls at one progress must agree, since a course drawn anew at each call would make the
    // ribbons jump between frames.
    const QList<BurstPiece> a = CompletionRules::ribbons(0.55);
    const QList<BurstPiece> b = CompletionRules::ribbons(0.55);
    for (int i = 0; i < 40; ++i) {
        EXPECT_DOUBLE_EQ(a.at(i).x, b.at(i).x);
        // The shapes simply take turns by index: 0, 1, 2, 0 and so on.
        EXPECT_EQ(a.at(i).shape, i % 3);
    }
    EXPECT_NE(a.at(0).x, a.at(1).x) << "each ribbon has its own course";
    // They fall (the f² term) and fade out by the end.
    const QList<BurstPiece> late = CompletionRules::ribbons(1.0);
    EXPECT_DOUBLE_EQ(late.at(3).opacity, 0);
    EXPECT_DOUBLE_EQ(late.at(3).scale, 0.5);
}

class ConfettiTest : public LearningScreensTest
{
protected:
    // Gives the layer its size and its seeded random source before start(), because start()
    // already creates the pieces. The caller owns the layer.
    std::unique_ptr<FullScreenConfettiWidget> startedLayer(quint32 seed)
    {
        auto layer = std::make_unique<FullScreenConfettiWidget>();
        layer->setSize(QSizeF(400, 800));
        layer->setRandom(std::make_unique<SeededParticleRandom>(seed));
        layer->start();
        return layer;
    }
};

TEST_F(ConfettiTest, PiecesStartAboveComeBackWhileSpawningThenDrainAndTheTickerStops)
{
    auto layer = startedLayer(42);
    // A reference to the layer's live list, so it shows each later frame without being fetched
    // again; the loops below copy it where they need the state before a frame.
    const auto &pieces = layer->particles();
    ASSERT_EQ(pieces.size(), 50u);
    const QList<QColor> &colors = CompletionRules::confettiColors();
    for (const ConfettiParticle &piece : pieces) {
        // Positions are fractions of the layer: -1 is one whole height above the top edge and 0 is
        // the edge itself, so no piece begins in view.
        EXPECT_GE(piece.y, -1.0);
        EXPECT_LE(piece.y, 0.0);
        EXPECT_GE(piece.x, 0.0);
        EXPECT_LT(piece.x, 1.0);
        EXPECT_GE(piece.size, 6.0);
        EXPECT_LT(piece.size, 14.0);
        EXPECT_GE(piece.speed, 0.005);
        EXPECT_LT(piece.speed, 0.02);
        EXPECT_GE(piece.rotationSpeed, -0.1);
        EXPECT_LT(piece.rotationSpeed, 0.1);
        EXPECT_TRUE(piece.shape >= 0 && piece.shape <= 2);
        EXPECT_TRUE(colors.contains(piece.color));
    }
    EXPECT_TRUE(layer->running());

    // While spawning, a piece past 1.2 of the height comes back 0.1 to 0.6 above the top with its
    // own turn kept.
    int reused = 0;
    // The clock is not advanced in this loop, so the layer goes on spawning however many frames
    // are stepped.
    for (int frame = 0; frame < 300; ++frame) {
        const std::vector<ConfettiParticle> before = pieces;
        layer->advanceFrame();
        ASSERT_EQ(pieces.size(), 50u);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // A piece otherwise only moves down, so a smaller y than before marks one that was
            // sent back to the top.
            if (pieces[i].y >= before[i].y)
                continue;
            ++reused;
            EXPECT_GE(pieces[i].y, -0.6);
            EXPECT_LE(pieces[i].y, -0.1);
            EXPECT_DOUBLE_EQ(pieces[i].rotationSpeed, before[i].rotationSpeed);
            // The turn of this frame is added on the way back too; a return neither restarts nor
            // skips it.
            EXPECT_DOUBLE_EQ(pieces[i].rotation, before[i].rotation + before[i].rotationSpeed);
        }
    }
    // Without at least one return the checks inside the loop would have passed without testing
    // anything.
    EXPECT_GT(reused, 0);

    // 2 s after the start nothing comes back: the pieces leave one by one and the layer stops.
    time.advance(2s);
    EXPECT_FALSE(layer->spawning());
    // Created after start(), so it counts only the change to stopped.
    QSignalSpy stopped(layer.get(), &FullScreenConfettiWidget::runningChanged);
    int frames = 0;
    // The limit of 2000 frames ends the test if the pieces never drain; the check for an empty
    // list after the loop then fails.
    for (std::size_t left = pieces.size(); !pieces.empty() && frames < 2000; ++frames) {
        const std::vector<ConfettiParticle> before = pieces;
        layer->advanceFrame();
        ASSERT_LE(pieces.size(), left);
        left = pieces.size();
        // Indices can be compared only in a frame in which no piece left, because a removal shifts
        // the pieces behind it.
        if (pieces.size() == before.size())
            for (std::size_t i = 0; i < pieces.size(); ++i)
                ASSERT_GT(pieces[i].y, before[i].y) << "nothing is reused after 2 s";
    }
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(layer->running());
    EXPECT_EQ(stopped.size(), 1);
    // Another frame on a stopped, empty layer must not report the stop a second time.
    layer->advanceFrame();
    EXPECT_EQ(stopped.size(), 1);
}

// Two layers with the same seed are stepped side by side and must agree piece by piece, which the
// fixed-seed pictures of the screen rely on.
TEST_F(ConfettiTest, OneSeedOneFall)
{
    auto a = startedLayer(7);
    auto b = startedLayer(7);
    for (int i = 0; i < 120; ++i) {
        a->advanceFrame();
        b->advanceFrame();
    }
    // Asserted because the loop takes its bound from one list and indexes both with it.
    ASSERT_EQ(a->particles().size(), b->particles().size());
    for (std::size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_DOUBLE_EQ(a->particles()[i].x, b->particles()[i].x);
        EXPECT_DOUBLE_EQ(a->particles()[i].y, b->particles()[i].y);
    }
}

} // namespace

// The check works both ways: a colour that is asked for but absent fails, and so does one in the
// file that nobody asks for. A new palette entry therefore has to be added to colorNames() or to
// the list below as well.
TEST(VocabularyLearningPalette, TheFileHoldsEveryNameTheCompletionAsksForAndNoOther)
{
    // The names the C++ asks for, and those the completion and flash-card pages read themselves.
    const QStringList page{"shareFrom", "shareTo", "trophyFrom", "trophyMid", "trophyTo", "slashDeepOrange"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/vocabulary_learning/palette.json"), CompletionRules::colorNames() + page));
}
