#pragma once

#include "container.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// How long the learner has stayed away, by whole days since the last activity.
enum class ChurnStage { active = 0, days3 = 1, days7 = 2, days14 = 3, days30 = 4, longInactive = 5 };

namespace churn {
ChurnStage fromDays(qint64 days);
// "ChurnStage.days7".
QString name(ChurnStage stage);
// The stage at a stored index, none outside 0..5.
std::optional<ChurnStage> fromIndex(qint64 index);
} // namespace churn

// When the learner last used the application; installation-wide, kept across runs.
class UserActivityTracker : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto lastActiveKey = "last_active_time";
    static constexpr auto lastAppOpenKey = "last_app_open_time";

    explicit UserActivityTracker(QObject *parent = nullptr);
    static UserActivityTracker *to();

    QCoro::Task<void> recordActivity();
    QCoro::Task<void> clearActivityData();

    std::optional<QDateTime> lastActiveTime() const { return m_lastActive; }
    std::optional<QDateTime> lastAppOpenTime() const { return m_lastAppOpen; }
    // Whole days from the last activity to now, truncated towards zero; 0 when none is known.
    qint64 getDaysSinceLastActive() const;
    ChurnStage getChurnStage() const;

    // The activity time as it stood before this run's latest recordActivity (the stored one while
    // nothing was recorded yet). Re-engagement is graded on it: grading on the time just recorded
    // would always find the learner active.
    std::optional<QDateTime> previousActiveTime() const { return m_recorded ? m_previousActive : m_lastActive; }
    ChurnStage churnStageBeforeCurrentActivity() const;

    void onInit() override;

private:
    static qint64 daysSince(const std::optional<QDateTime> &time);

    std::optional<QDateTime> m_lastActive;
    std::optional<QDateTime> m_lastAppOpen;
    std::optional<QDateTime> m_previousActive;
    bool m_recorded = false;
};
