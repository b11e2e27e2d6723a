/*
 * Keeps the time of the last use in memory and in the preferences, and turns the time since then
 * into a churn stage. onInit loads the stored times, and recordActivity replaces them after
 * setting the old activity time aside, so that the absence just ended can still be graded. Without
 * a registered SpService the times live in memory only. Failures end in a log line.
 */
#include "user_activity_tracker.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"


namespace {
// Awaited calls take named keys: g++ 12 may destroy temporaries of a co_await twice.
const QString kLastActiveKey = QString::fromLatin1(UserActivityTracker::lastActiveKey);
const QString kLastAppOpenKey = QString::fromLatin1(UserActivityTracker::lastAppOpenKey);
const QString kTag = QStringLiteral("UserActivityTracker");
// 86,400,000 ms. A day is a full 24 hours, not a calendar day: activity at 23:00 checked at 01:00
// is 0 days ago.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

QString activityTimeText(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}
} // namespace

// Each limit belongs to the later stage: 2 days is active, 3 to 6 is days3, 7 is days7, 60 is
// longInactive. Negative days also count as active.
ChurnStage churn::fromDays(qint64 days)
{
    if (days < 3)
        return ChurnStage::active;
    if (days < 7)
        return ChurnStage::days3;
    if (days < 14)
        return ChurnStage::days7;
    if (days < 30)
        return ChurnStage::days14;
    if (days < 60)
        return ChurnStage::days30;
    return ChurnStage::longInactive;
}

QString churn::name(ChurnStage stage)
{
    // Indexed by the stage's number, so the order must follow the enum; a new stage needs a name
    // here and a wider range in fromIndex.
    static const char *const names[] = {"active", "days3", "days7", "days14", "days30", "longInactive"};
    return QStringLiteral("ChurnStage.") + QString::fromLatin1(names[int(stage)]);
}

std::optional<ChurnStage> churn::fromIndex(qint64 index)
{
    // Tested before the cast to int, since narrowing could bring a huge stored number back into
    // range.
    if (index < 0 || index > 5)
        return std::nullopt;
    return ChurnStage(int(index));
}

UserActivityTracker::UserActivityTracker(QObject *parent) : QObject(parent) {}

UserActivityTracker *UserActivityTracker::to() { return zf::Container::instance().find<UserActivityTracker>(); }

void UserActivityTracker::onInit()
{
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            const qint64 active = sp->getInt(QString::fromLatin1(lastActiveKey), 0);
            const qint64 open = sp->getInt(QString::fromLatin1(lastAppOpenKey), 0);
            // 0 is what a missing key reads as, so it leaves the time unknown instead of setting
            // it to 1970.
            if (active > 0) {
                m_lastActive = QDateTime::fromMSecsSinceEpoch(active);
                LogUtils::printLog(kTag, QStringLiteral("上次活跃时间: ") + activityTimeText(m_lastActive));
            }
            if (open > 0) {
                m_lastAppOpen = QDateTime::fromMSecsSinceEpoch(open);
                LogUtils::printLog(kTag, QStringLiteral("上次应用启动时间: ") + activityTimeText(m_lastAppOpen));
            }
        }
        LogUtils::printLog(kTag, QStringLiteral("用户活跃度追踪服务已初始化"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载活跃度数据失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> UserActivityTracker::recordActivity()
{
    try {
        const QDateTime now = zf::Clock::instance().now();
        // Must come before m_lastActive is overwritten. With the last activity 8 days ago,
        // getChurnStage then answers active while churnStageBeforeCurrentActivity still answers
        // days7.
        m_previousActive = m_lastActive;
        m_recorded = true;
        m_lastActive = now;
        m_lastAppOpen = now;
        // Both times are stored even when the tracker goes meanwhile.
        bool alive = true;
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            co_await sp->setInt(kLastActiveKey, now.toMSecsSinceEpoch());
            alive = (co_await whileAlive(this, sp->setInt(kLastAppOpenKey, now.toMSecsSinceEpoch()))).has_value();
        }
        if (alive)
            LogUtils::printLog(kTag, QStringLiteral("用户活跃已记录: ") + now.toString(Qt::ISODateWithMs));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("记录用户活跃失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> UserActivityTracker::clearActivityData()
{
    try {
        m_lastActive.reset();
        m_lastAppOpen.reset();
        m_previousActive.reset();
        // Makes previousActiveTime fall back to m_lastActive, which is empty by now, so both
        // stages read active until the next activity.
        m_recorded = false;
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            co_await sp->remove(kLastActiveKey);
            co_await sp->remove(kLastAppOpenKey);
        }
        LogUtils::printLog(kTag, QStringLiteral("活跃度数据已清除"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("清除活跃度数据失败: ") + zf::errorText(std::current_exception()));
    }
}

qint64 UserActivityTracker::daysSince(const std::optional<QDateTime> &time)
{
    // An unknown time counts as no absence, so a fresh installation is graded active.
    if (!time)
        return 0;
    // Integer division truncates towards zero, so a time in the future gives zero or below.
    return (zf::Clock::instance().nowMs() - time->toMSecsSinceEpoch()) / kDayMs;
}

qint64 UserActivityTracker::getDaysSinceLastActive() const { return daysSince(m_lastActive); }

ChurnStage UserActivityTracker::getChurnStage() const { return churn::fromDays(getDaysSinceLastActive()); }

ChurnStage UserActivityTracker::churnStageBeforeCurrentActivity() const
{
    return churn::fromDays(daysSince(previousActiveTime()));
}
