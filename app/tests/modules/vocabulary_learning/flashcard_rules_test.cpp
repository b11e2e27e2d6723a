// The flash card's swipe decision and drag feedback, and the session's answer tallies.
#include <gtest/gtest.h>

#include "modules/vocabulary_learning/flashcard_learning/flashcard_deck.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_swipe_rules.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_learning_stats_service.h"

namespace {

using Release = FlashcardSwipeRules::Release;

struct ReleaseCase
{
    const char *name;
    double dragX;
    double velocityX;
    Release expected;
};

} // namespace

// On a 1000 px wide screen: the distance must pass 200 px, the speed 500 px/s, both strictly; the
// side follows the offset's sign even against the fling, and no offset at all goes left.
TEST(FlashcardSwipeRules, ReleaseDecidesByDistanceOrSpeedAndTheOffsetsSign)
{
    const ReleaseCase cases[] = {
        {"exactly a fifth, slow", 200.0, 0.0, Release::springBack},
        {"exactly a fifth to the left, slow", -200.0, 100.0, Release::springBack},
        {"past a fifth", 200.5, 0.0, Release::swipeRight},
        {"past a fifth to the left", -200.5, 0.0, Release::swipeLeft},
        {"exactly 500 px/s", 10.0, 500.0, Release::springBack},
        {"tiny offset, fling against it", 3.0, -900.0, Release::swipeRight},
        {"tiny left offset, fling to the right", -3.0, 900.0, Release::swipeLeft},
        {"no offset, fast fling right", 0.0, 900.0, Release::swipeLeft},
    };
    for (const ReleaseCase &c : cases)
        EXPECT_EQ(FlashcardSwipeRules::release(c.dragX, 1000.0, c.velocityX), c.expected) << c.name;
}

// The hint replaces the progress label just past 30 px, the border is drawn from 50 px on, and
// nothing shows while not dragging; the tilt follows the offset within ±0.4 rad.
TEST(FlashcardSwipeRules, DragFeedbackThresholdsAndColours)
{
    EXPECT_FALSE(FlashcardSwipeRules::showsDragHint(true, 30.0));
    EXPECT_TRUE(FlashcardSwipeRules::showsDragHint(true, 30.5));
    EXPECT_TRUE(FlashcardSwipeRules::showsDragHint(true, -31.0));
    EXPECT_FALSE(FlashcardSwipeRules::showsDragHint(false, 120.0));
    EXPECT_EQ(FlashcardSwipeRules::borderWidth(true, 49.9), 0.0);
    EXPECT_EQ(FlashcardSwipeRules::borderWidth(true, 50.0), 2.0);
    EXPECT_EQ(FlashcardSwipeRules::borderWidth(true, -50.0), 2.0);
    EXPECT_EQ(FlashcardSwipeRules::borderWidth(false, 300.0), 0.0);
    EXPECT_DOUBLE_EQ(FlashcardSwipeRules::tiltFor(40.0), 0.2);
    EXPECT_DOUBLE_EQ(FlashcardSwipeRules::tiltFor(500.0), 0.4);
    EXPECT_DOUBLE_EQ(FlashcardSwipeRules::tiltFor(-500.0), -0.4);

    const QColor plain = FlashcardSwipeRules::cardColor(false, 150.0, false);
    EXPECT_EQ(plain, QColor(Qt::white));
    const QColor right = FlashcardSwipeRules::cardColor(true, 150.0, false);
    const QColor left = FlashcardSwipeRules::cardColor(true, -150.0, false);
    EXPECT_GT(right.greenF(), right.redF()) << "dragged right the card leans green";
    EXPECT_GT(left.redF(), left.greenF()) << "dragged left it leans red";
    EXPECT_NE(FlashcardSwipeRules::cardColor(false, 0, true), plain) << "the dark theme's card is not white";
    EXPECT_NEAR(FlashcardSwipeRules::borderColor(100.0).alphaF(), 0.8, 0.01);
    EXPECT_NEAR(FlashcardSwipeRules::borderColor(50.0).alphaF(), 0.4, 0.01);
}

// Marks, changed marks and taken-back answers in the tallies.
TEST(FlashcardLearningStats, TalliesFollowMarksAndTakenBackAnswers)
{
    FlashcardLearningStatsService stats;
    EXPECT_EQ(stats.accuracyRate(), 0.0) << "no answers";

    stats.markAsMastered("a");
    stats.markAsMastered("a");
    EXPECT_EQ(stats.masteredCount(), 1) << "a double mark counts once";
    EXPECT_EQ(stats.masteredWordIds(), QStringList{"a"});

    stats.markAsUnmastered("a");
    EXPECT_EQ(stats.unmasteredWordIds(), QStringList{"a"});
    EXPECT_TRUE(stats.masteredWordIds().isEmpty());
    EXPECT_EQ(stats.masteredCount(), 1) << "mastered then not: the count stays one above the list";

    stats.undoLastLearning("a");
    EXPECT_EQ(stats.masteredCount(), 1) << "taking back a not-mastered answer leaves the count";
    EXPECT_TRUE(stats.unmasteredWordIds().isEmpty());
    stats.markAsMastered("b");
    stats.undoLastLearning("b");
    stats.undoLastLearning("b");
    EXPECT_EQ(stats.masteredCount(), 1);
    stats.resetStats();
    stats.markAsMastered("x");
    stats.undoLastLearning("x");
    stats.undoLastLearning("x");
    EXPECT_EQ(stats.masteredCount(), 0) << "never below 0";

    stats.resetStats();
    for (const char *id : {"1", "2", "3"})
        stats.markAsMastered(id);
    stats.markAsUnmastered("4");
    EXPECT_DOUBLE_EQ(stats.accuracyRate(), 75.0);
}

// Each reason for an empty session gives its page its own icon; without a reason the page keeps
// the type's own look.
TEST(FlashcardEmptyState, EachReasonNamesItsIcon)
{
    const struct
    {
        std::optional<LearningEmptyReason> reason;
        int type;
        const char *icon;
    } cases[] = {
        {LearningEmptyReason::dailyGoalCompleted, 0, "flag_circle"},
        {LearningEmptyReason::noReviewContent, 2, "calendar_today"},
        {LearningEmptyReason::noLearningContent, 1, "menu_book"},
        {LearningEmptyReason::unknown, 1, "wifi_off"},
        {std::nullopt, 0, ""},
    };
    for (const auto &c : cases) {
        const QVariantMap state = FlashcardDeck::emptyState(c.reason, false, false, false);
        EXPECT_EQ(state.value("type").toInt(), c.type) << c.icon;
        EXPECT_EQ(state.value("icon").toString(), QString::fromLatin1(c.icon)) << c.type;
    }
}
