#include "notification_facility.h"

#include "utils/log_utils.h"

#include "notifications.h"

QCoro::Task<bool> NotificationFacility::ensure()
{
    if (m_initialized)
        co_return true;
    try {
        m_handle = &zf::LocalNotifications::instance();
        co_await m_handle->initialize();
        m_initialized = true;
        LogUtils::printLog(m_tag, QStringLiteral("通知插件初始化成功"));
    } catch (const std::exception &e) {
        LogUtils::printLog(m_tag, QStringLiteral("通知插件初始化失败: ") + QString::fromUtf8(e.what()));
    }
    co_return bool(m_initialized);
}

zf::LocalNotifications &NotificationFacility::layer()
{
    if (!m_handle)
        m_handle = &zf::LocalNotifications::instance();
    return *m_handle;
}
