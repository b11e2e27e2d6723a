#include "api_throttle_utils.h"

#include "log_utils.h"

QHash<QString, ApiThrottleUtils::Pending> &ApiThrottleUtils::_pendingRequests()
{
    static QHash<QString, Pending> pending;
    return pending;
}

QHash<QString, std::shared_ptr<ApiThrottleUtils::Debounce>> &ApiThrottleUtils::_debounceTimers()
{
    static QHash<QString, std::shared_ptr<Debounce>> timers;
    return timers;
}

void ApiThrottleUtils::resetForTest()
{
    _pendingRequests().clear();
    _debounceTimers().clear();
}

void ApiThrottleUtils::_logReuse(const QString &key)
{
    LogUtils::printLog(QStringLiteral("ApiThrottleUtils"), QStringLiteral("检测到重复请求，复用已有请求: ") + key);
}

void ApiThrottleUtils::_typeClash(const QString &key)
{
    throw std::logic_error("ApiThrottleUtils: key \"" + key.toStdString() + "\" is in use with another result type");
}
