#include "notification_facility.h"

#include "utils/log_utils.h"

#include "notifications.h"
#include "error_text.h"

QCoro::Task<bool> NotificationFacility::ensure()
{
    if (m_initialized)
        co_return true;
    try {
        m_handle = &zf::LocalNotifications::instance();
        co_await m_handle->initialize();
        m_initialized = true;
        LogUtils::printLog(m_tag, QStringLiteral("通知插件初始化成功"));
    } catch (...) {
        LogUtils::printLog(m_tag, QStringLiteral("通知插件初始化失败: ") + zf::errorText(std::current_exception()));
    }
    co_return bool(m_initialized);
}

zf::LocalNotifications &NotificationFacility::layer()
{
    if (!m_handle)
        m_handle = &zf::LocalNotifications::instance();
    return *m_handle;
}
