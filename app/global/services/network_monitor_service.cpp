#include "global/services/network_monitor_service.h"

#include "base/api/api.h"
#include "base/controller/while_alive.h"
#include "global/services/within_time.h"
#include "utils/log_utils.h"
#include "base/network_utils.h"
#include "error_text.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QUrl>

#include <memory>

namespace {
const QString kTag = QStringLiteral("NetworkMonitorService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

QCoro::Task<NetworkMonitorService::Lookup> systemLookup(QString host)
{
    const QHostInfo info = co_await NetworkUtils::lookupHost(std::move(host));
    if (info.error() != QHostInfo::NoError)
        co_return NetworkMonitorService::Lookup{{}, info.errorString()};
    co_return NetworkMonitorService::Lookup{info.addresses(), QString()};
}

// Reachable when the look-up answered and its first address is a real one.
bool reachable(const NetworkMonitorService::Lookup &lookup)
{
    return lookup.error.isEmpty() && !lookup.addresses.isEmpty() && !lookup.addresses.first().isNull();
}
} // namespace

NetworkMonitorService::NetworkMonitorService() : m_resolver(systemLookup)
{
    m_workers << zf::ever<bool>(isNetworkAvailable.bindable(), [this](const bool &) { emit networkAvailableChanged(); });
    m_workers << zf::ever<bool>(isChecking.bindable(), [this](const bool &) { emit checkingChanged(); });
}

NetworkMonitorService *NetworkMonitorService::to()
{
    return &zf::Container::instance().service<NetworkMonitorService>([] { return new NetworkMonitorService; });
}

void NetworkMonitorService::setResolver(Resolver resolver) { m_resolver = resolver ? std::move(resolver) : Resolver(systemLookup); }

QCoro::Task<bool> NetworkMonitorService::checkNetworkManually()
{
    log(QStringLiteral("手动检查网络状态"));
    isChecking.setValue(true);
    bool result = false;
    try {
        result = co_await _isNetworkAvailable();
    } catch (...) {
        isChecking.setValue(false);
        throw;
    }
    if (result != isNetworkAvailable.value())
        isNetworkAvailable.setValue(result);
    isChecking.setValue(false);
    co_return result;
}

QCoro::Task<bool> NetworkMonitorService::_isNetworkAvailable()
{
    try {
        const auto internet = co_await whileAlive(this, _checkInternetConnection());
        if (!internet)
            co_return false;
        if (!*internet) {
            log(QStringLiteral("基础网络不可用"));
            co_return false;
        }
        if (!co_await _checkServerReachability()) {
            log(QStringLiteral("服务器API不可达"));
            co_return false;
        }
        co_return true;
    } catch (...) {
        log(QStringLiteral("网络检测异常: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> NetworkMonitorService::_checkInternetConnection()
{
    try {
        const Lookup lookup = co_await withinTime(m_resolver(internetHost), lookupTimeout, "请求超时");
        if (!lookup.error.isEmpty())
            throw std::runtime_error(lookup.error.toStdString());
        co_return reachable(lookup);
    } catch (...) {
        log(QStringLiteral("百度连接检测失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<bool> NetworkMonitorService::_checkServerReachability()
{
    const QString base = Api::settings().baseUrl;
    const QString host = QUrl(base).host();
    if (host.isEmpty()) {
        log(QStringLiteral("无效的服务器地址: ") + base);
        co_return false;
    }
    try {
        const Lookup lookup = co_await withinTime(m_resolver(host), lookupTimeout, "请求超时");
        if (!lookup.error.isEmpty())
            throw std::runtime_error(lookup.error.toStdString());
        const bool ok = reachable(lookup);
        if (!ok)
            log(QStringLiteral("服务器检测结果: 不可达"));
        co_return ok;
    } catch (...) {
        log(QStringLiteral("服务器连接检测失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

void NetworkMonitorService::onClose() { _stopNetworkMonitoring(); }

void NetworkMonitorService::_stopNetworkMonitoring() { log(QStringLiteral("网络监控已停止")); }
