#pragma once

// Why a learning session has no words. A session holds it as an optional value: absent while it
// loads or while it has words. Pages get its number (the order below).
enum class LearningEmptyReason {
    // The book's goal for today is reached.
    dailyGoalCompleted,
    // No review is due.
    noReviewContent,
    // The book has nothing to learn.
    noLearningContent,
    // The load failed, or the server answered with a code none of the others covers.
    unknown,
};
