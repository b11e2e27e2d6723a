/*
 * Puts a count on the application icon once three gates are passed in a fixed order: the user's
 * switch, platform support and the notification permission. updateBadge leaves without touching
 * the icon at the first closed gate. Support is asked at most once per service object and
 * remembered, while the permission is looked at again on each update that gets that far. onInit
 * loads the switch from SpService; setBadgeEnabled stores it back, then either resends the
 * recorded count or clears the icon. An empty result from whileAlive means the service is gone, so
 * the coroutine must leave without using its members.
 */
#include "app_badge_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "app_badge.h"
#include "error_text.h"
#include "notifications.h"


namespace {
// Awaited calls take named keys: g++ 12 may destroy temporaries of a co_await twice.
const QString kBadgeEnabledKey = QString::fromLatin1(AppBadgeService::enabledKey);
const QString kTag = QStringLiteral("AppBadgeService");

} // namespace

AppBadgeService::AppBadgeService(QObject *parent) : QObject(parent) {}

AppBadgeService *AppBadgeService::to() { return zf::Container::instance().find<AppBadgeService>(); }

void AppBadgeService::onInit()
{
    // The service also starts where no SpService is registered; the switch then keeps its initial
    // value, true.
    auto *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        return;
    try {
        m_badgeEnabled.setValue(sp->getBool(QString::fromLatin1(enabledKey), true));
        LogUtils::printLog(kTag, QStringLiteral("角标启用状态已加载: ") + LogUtils::boolText(m_badgeEnabled.value()));
    } catch (...) {
        // A setting that cannot be read counts as switched on, the same default as for a missing
        // one.
        m_badgeEnabled.setValue(true);
        LogUtils::printLog(kTag, QStringLiteral("加载角标启用状态失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> AppBadgeService::updateBadge(int count, bool silentUpdate)
{
    if (!m_badgeEnabled.value()) {
        LogUtils::printLog(kTag, QStringLiteral("角标已在设置中关闭，跳过更新"));
        co_return;
    }
    if (!m_supportAsked) {
        // Set before the await, so an overlapping call does not ask a second time; until the
        // answer arrives, such a call finds m_badgeSupported false and skips its update.
        m_supportAsked = true;
        bool supported = false;
        try {
            const std::optional<bool> answer = co_await whileAlive(this, zf::AppBadge::instance().isSupported());
            if (!answer)
                co_return;
            supported = *answer;
            LogUtils::printLog(kTag, QStringLiteral("设备") + (supported ? QStringLiteral("支持") : QStringLiteral("不支持")) +
                                         QStringLiteral("应用角标"));
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("检查角标支持失败: ") + zf::errorText(std::current_exception()));
        }
        // A check that threw arrives here with false, and as m_supportAsked stays set, later
        // updates stop at the test below.
        m_badgeSupported = supported;
    }
    if (!m_badgeSupported) {
        LogUtils::printLog(kTag, QStringLiteral("设备不支持角标，跳过更新"));
        co_return;
    }
    const std::optional<bool> permitted = co_await whileAlive(this, ensureNotificationPermission());
    if (!permitted)
        co_return;
    if (!*permitted) {
        LogUtils::printLog(kTag, QStringLiteral("通知权限未授予，跳过角标更新"));
        co_return;
    }
    try {
        // Recorded before the platform call, so badgeCount() gives the new number even when
        // setCount throws.
        m_badgeCount.setValue(count);
        co_await zf::AppBadge::instance().setCount(count);
        co_await _sendBadgeNotification(count, silentUpdate);
        LogUtils::printLog(kTag, (count < 1 ? QStringLiteral("清除角标") : QStringLiteral("更新角标数量: ") + QString::number(count)) +
                                     (silentUpdate ? QStringLiteral(" (静默更新)") : QString()));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("更新角标失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> AppBadgeService::setReviewWordsCount(int count, bool silentUpdate, QHash<QString, int>)
{
    co_await updateBadge(count, silentUpdate);
}

QCoro::Task<void> AppBadgeService::_sendBadgeNotification(int, bool)
{
    // The desktop shows the number on the icon alone; no notification carries it.
    co_return;
}

QCoro::Task<bool> AppBadgeService::ensureNotificationPermission()
{
    auto &permission = zf::NotificationPermission::instance();
    if (m_permissionRequested) {
        try {
            // co_await binds tighter than ==, so it is the awaited status that is compared, not
            // the task.
            co_return co_await permission.status() == zf::PermissionStatus::granted;
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("检查通知权限状态失败: ") + zf::errorText(std::current_exception()));
            co_return false;
        }
    }
    // Set before the first await, so an overlapping call takes the branch above and no second
    // request is made. It stays set when this attempt fails.
    m_permissionRequested = true;
    try {
        const zf::PermissionStatus status = co_await permission.status();
        if (status == zf::PermissionStatus::granted) {
            LogUtils::printLog(kTag, QStringLiteral("通知权限已授予"));
            co_return true;
        }
        // Only a plain denied leads to a request; permanentlyDenied, for one, ends here with false
        // and no prompt.
        if (status != zf::PermissionStatus::denied)
            co_return false;
        const zf::PermissionStatus answer = co_await permission.request();
        if (answer == zf::PermissionStatus::granted) {
            LogUtils::printLog(kTag, QStringLiteral("通知权限已授予，角标功能可用"));
            co_return true;
        }
        LogUtils::printLog(kTag, answer == zf::PermissionStatus::permanentlyDenied
                                     ? QStringLiteral("通知权限被永久拒绝，请在系统设置中手动开启")
                                     : QStringLiteral("通知权限被拒绝"));
        co_return false;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("请求通知权限失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<void> AppBadgeService::setBadgeEnabled(bool enabled)
{
    m_badgeEnabled.setValue(enabled);
    if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
        // Stays true when setBool throws, so a failed save still lets the switch take effect for
        // this run. Only an empty result from whileAlive makes it false, and the method then ends
        // before it reads a member again.
        bool alive = true;
        try {
            alive = (co_await whileAlive(this, sp->setBool(kBadgeEnabledKey, enabled))).has_value();
            LogUtils::printLog(kTag, QStringLiteral("角标启用状态已保存: ") + LogUtils::boolText(enabled));
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("保存角标启用状态失败: ") + zf::errorText(std::current_exception()));
        }
        if (!alive)
            co_return;
    }
    if (enabled) {
        // Goes through the same gates as any update. The count sent is the last one recorded,
        // which is 0 after a successful switch-off, because updateBadge records nothing while the
        // switch is off.
        co_await updateBadge(m_badgeCount.value());
    } else {
        // Switching off clears the icon whatever the support check found.
        try {
            if (co_await whileAlive(this, zf::AppBadge::instance().setCount(0)))
                m_badgeCount.setValue(0);
            LogUtils::printLog(kTag, QStringLiteral("已清除角标和通知"));
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("清除角标和通知失败: ") + zf::errorText(std::current_exception()));
        }
    }
    LogUtils::printLog(kTag, QStringLiteral("角标已") + (enabled ? QStringLiteral("启用") : QStringLiteral("禁用")));
}
