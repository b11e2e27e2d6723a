#pragma once

#include <qcoro/qcorotask.h>

// The daily word goal of this installation: how many new words a learning session asks for.
class LearningGoalService
{
public:
    static inline const QString goalKey = QStringLiteral("daily_learning_goal");
    static constexpr int defaultGoal = 20;
    static constexpr int minGoal = 5;
    static constexpr int maxGoal = 400;
    static constexpr int goalStep = 5;

    // The stored goal, or 20 when none is stored (or the store is not there).
    static int getDailyGoal();
    // Stores `goal` when it lies in 5..400 and is a multiple of 5; answers whether it did.
    static QCoro::Task<bool> setDailyGoal(int goal);
    static QCoro::Task<int> getMaxGoal();
};
