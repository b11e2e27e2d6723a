/*
 * Reads and writes the daily goal in the preferences store through static functions, with no state
 * of its own. Only writing checks the range; reading returns the stored number as it is.
 */
#include "learning_goal_service.h"

#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("LearningGoalService");
}

int LearningGoalService::getDailyGoal()
{
    const auto *sp = zf::Container::instance().tryFind<SpService>();
    return sp ? int(sp->getInt(goalKey, defaultGoal)) : defaultGoal;
}

QCoro::Task<bool> LearningGoalService::setDailyGoal(int goal)
{
    std::exception_ptr failure;
    try {
        // All three conditions must hold: 20 passes, 22 fails because 22 % 5 is 2, and 405 is
        // above the maximum. A refused goal leaves the stored one untouched.
        if (goal < minGoal || goal > maxGoal || goal % goalStep != 0) {
            LogUtils::printLog(kTag, QStringLiteral("学习目标无效: %1, 最小: %2, 最大: %3, 必须是%4的倍数")
                                         .arg(goal).arg(minGoal).arg(maxGoal).arg(goalStep));
            co_return false;
        }
        zf::Container::instance().find<SpService>()->setInt(goalKey, goal); // not awaited
        LogUtils::printLog(kTag, QStringLiteral("学习目标设置成功: ") + QString::number(goal));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("设置学习目标失败: ") + zf::errorText(failure));
    co_return false;
}

QCoro::Task<int> LearningGoalService::getMaxGoal()
{
    co_return maxGoal;
}
