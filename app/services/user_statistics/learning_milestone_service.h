#pragma once

#include "base/bean/statistics_beans.h"

#include "container.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

enum class MilestoneType { continuousDays, totalWords, masteryRate };

// "MilestoneType.continuousDays"
QString milestoneTypeText(MilestoneType type);

struct LearningMilestone
{
    QString id;
    MilestoneType type = MilestoneType::continuousDays;
    int targetValue = 0;
    QString title;
    QString description;
    QString iconName; // an icon of the toolkit's icon set
    quint32 color = 0; // ARGB
    quint32 secondColor = 0;
};

struct MilestoneStatus
{
    LearningMilestone milestone;
    bool reached = false;
    bool unlocked = false; // announced once on this installation
    bool shared = false;
};

// The eleven learning milestones (streaks, learned words, mastery), which of them statistics
// reach, and which were announced and shared on this installation (whoever is signed in): each
// is announced once. A long-lived service of the container.
class LearningMilestoneService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString unlockedPrefix = QStringLiteral("learning_milestone_");
    static inline const QString sharedPrefix = QStringLiteral("share_reward_");
    static inline const QString dailyShareDateKey = QStringLiteral("daily_share_date");
    static inline const QString dailyFirstShareKey = QStringLiteral("daily_first_share");

    explicit LearningMilestoneService(QObject *parent = nullptr);

    // The registered instance, or null.
    static LearningMilestoneService *to();

    const QList<LearningMilestone> &milestones() const { return m_catalogue; }

    // The milestones reached now and never announced, in catalogue order; they are marked
    // announced at once (the marks' writes are not waited for).
    QList<LearningMilestone> detectNewMilestones(const LearningStatisticsDto &statistics);
    QList<MilestoneStatus> getMilestoneStatuses(const LearningStatisticsDto &statistics) const;

    QCoro::Task<void> markSharedToday();
    bool hasSharedToday() const;
    QCoro::Task<void> markMilestoneShared(QString milestoneId);

private:
    static bool _checkMilestoneReached(const LearningMilestone &milestone, const LearningStatisticsDto &statistics);
    static bool _isMilestoneUnlocked(const QString &milestoneId);
    static bool _hasSharedMilestone(const QString &milestoneId);

    QList<LearningMilestone> m_catalogue;
};
