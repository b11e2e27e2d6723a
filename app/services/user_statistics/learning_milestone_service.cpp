#include "learning_milestone_service.h"

#include "base/sp_service.h"
#include "learning_statistics_service.h"
#include "service_replies.h"
#include "statistics_days.h"
#include "utils/log_utils.h"

#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("LearningMilestoneService");

using service_replies::sp;

QList<LearningMilestone> catalogue()
{
    const auto streak = [](int days, const char *title) {
        return LearningMilestone{QStringLiteral("streak_%1").arg(days), MilestoneType::continuousDays, days, QString::fromUtf8(title),
                                 QStringLiteral("连续学习%1天").arg(days), QStringLiteral("local_fire_department"), 0xFFFF7043,
                                 0xFFFFA270};
    };
    const auto words = [](int count, const char *title) {
        return LearningMilestone{QStringLiteral("words_%1").arg(count), MilestoneType::totalWords, count, QString::fromUtf8(title),
                                 QStringLiteral("累计学习%1个单词").arg(count), QStringLiteral("library_books"), 0xFF42A5F5,
                                 0xFF90CAF9};
    };
    const auto mastery = [](int percent, const char *title) {
        return LearningMilestone{QStringLiteral("mastery_%1").arg(percent), MilestoneType::masteryRate, percent, QString::fromUtf8(title),
                                 QStringLiteral("掌握率达到%1%").arg(percent), QStringLiteral("star"), 0xFFFFD54F, 0xFFFFF59D};
    };
    return {streak(7, "七日坚持"),    streak(30, "月度坚持"),    streak(100, "百日坚持"),   streak(365, "年度坚持"),
            words(100, "百词达人"),   words(500, "五百词达人"),  words(1000, "千词达人"),   words(5000, "五千词达人"),
            mastery(60, "掌握新手"), mastery(80, "掌握达人"), mastery(95, "掌握大师")};
}

} // namespace

QString milestoneTypeText(MilestoneType type)
{
    switch (type) {
    case MilestoneType::continuousDays:
        return QStringLiteral("MilestoneType.continuousDays");
    case MilestoneType::totalWords:
        return QStringLiteral("MilestoneType.totalWords");
    case MilestoneType::masteryRate:
        return QStringLiteral("MilestoneType.masteryRate");
    }
    return {};
}

LearningMilestoneService::LearningMilestoneService(QObject *parent) : QObject(parent), m_catalogue(catalogue()) {}

LearningMilestoneService *LearningMilestoneService::to() { return zf::Container::instance().tryFind<LearningMilestoneService>(); }

bool LearningMilestoneService::_checkMilestoneReached(const LearningMilestone &milestone, const LearningStatisticsDto &s)
{
    switch (milestone.type) {
    case MilestoneType::continuousDays:
        return s.continuousLearningDays >= milestone.targetValue;
    case MilestoneType::totalWords:
        return s.totalLearnedWords >= milestone.targetValue;
    case MilestoneType::masteryRate:
        return s.totalLearnedWords != 0 &&
               LearningStatisticsService::roundHalfAway(s.totalMasteredWords / double(s.totalLearnedWords) * 100.0) >=
                   milestone.targetValue;
    }
    return false;
}

bool LearningMilestoneService::_isMilestoneUnlocked(const QString &milestoneId) { return sp().getBool(unlockedPrefix + milestoneId); }

bool LearningMilestoneService::_hasSharedMilestone(const QString &milestoneId) { return sp().getBool(sharedPrefix + milestoneId); }

QList<LearningMilestone> LearningMilestoneService::detectNewMilestones(const LearningStatisticsDto &statistics)
{
    QList<LearningMilestone> found;
    for (const LearningMilestone &milestone : m_catalogue) {
        if (!_checkMilestoneReached(milestone, statistics) || _isMilestoneUnlocked(milestone.id))
            continue;
        sp().setBool(unlockedPrefix + milestone.id, true); // not awaited: the store shows the value to the next read at once
        found.append(milestone);
        LogUtils::printLog(kTag, QStringLiteral("检测到新里程碑: ") + milestone.title);
    }
    return found;
}

QList<MilestoneStatus> LearningMilestoneService::getMilestoneStatuses(const LearningStatisticsDto &statistics) const
{
    QList<MilestoneStatus> statuses;
    for (const LearningMilestone &milestone : m_catalogue)
        statuses.append({milestone, _checkMilestoneReached(milestone, statistics), _isMilestoneUnlocked(milestone.id),
                         _hasSharedMilestone(milestone.id)});
    return statuses;
}

namespace {

// A share record that did not reach the disk is a failure of the share, not a silent loss.
void requireStored(bool stored, const QString &key)
{
    if (!stored)
        throw std::runtime_error(("分享记录未能保存: " + key).toStdString());
}

} // namespace

QCoro::Task<void> LearningMilestoneService::markSharedToday()
{
    const QString today = statistics_days::dayText(statistics_days::today());
    requireStored(co_await sp().setString(dailyShareDateKey, today), dailyShareDateKey);
    requireStored(co_await sp().setBool(dailyFirstShareKey, true), dailyFirstShareKey);
    LogUtils::printLog(kTag, QStringLiteral("今日首次分享已记录"));
}

bool LearningMilestoneService::hasSharedToday() const
{
    return sp().getString(dailyShareDateKey) == statistics_days::dayText(statistics_days::today()) && sp().getBool(dailyFirstShareKey);
}

QCoro::Task<void> LearningMilestoneService::markMilestoneShared(QString milestoneId)
{
    const QString key = sharedPrefix + milestoneId;
    requireStored(co_await sp().setBool(key, true), key);
    LogUtils::printLog(kTag, QStringLiteral("里程碑已分享: ") + milestoneId);
}
