#include "network_utils.h"

#include "base/api/api.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

#include <coroutine>
#include <memory>

QString NetworkUtils::getNetworkErrorMessage(const QString &text)
{
    if (text.contains(QStringLiteral("SocketException"))) {
        if (text.contains(QStringLiteral("Connection failed")))
            return QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试");
        if (text.contains(QStringLiteral("Operation not permitted")))
            return QStringLiteral("网络权限不足，请检查应用权限设置");
        return QStringLiteral("网络连接异常，请稍后重试");
    }
    if (text.contains(QStringLiteral("TimeoutException")))
        return QStringLiteral("请求超时，请检查网络速度");
    if (text.contains(QStringLiteral("HandshakeException")))
        return QStringLiteral("SSL连接失败，请检查网络安全设置");
    if (text.contains(QStringLiteral("HttpException")))
        return QStringLiteral("HTTP请求失败，请稍后重试");
    return QStringLiteral("网络错误，请检查网络连接");
}

QString NetworkUtils::getNetworkErrorMessage(const std::exception &error)
{
    return getNetworkErrorMessage(QString::fromUtf8(error.what()));
}

namespace {

int s_pendingLookups = 0;

// Held by name in the coroutine (g++ 12 destroys a temporary awaiter twice).
struct LookupAwaiter
{
    QString host;
    std::shared_ptr<QHostInfo> result = std::make_shared<QHostInfo>();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        // Resumes from a fresh turn of the loop, not from inside the look-up's callback.
        ++s_pendingLookups;
        QHostInfo::lookupHost(host, QCoreApplication::instance(), [result = result, handle](const QHostInfo &info) {
            *result = info;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [handle] {
                    --s_pendingLookups;
                    handle.resume();
                },
                Qt::QueuedConnection);
        });
    }
    QHostInfo await_resume() const { return *result; }
};

} // namespace

int NetworkUtils::pendingLookups() { return s_pendingLookups; }

QCoro::Task<QHostInfo> NetworkUtils::lookupHost(QString host)
{
    LookupAwaiter lookup{std::move(host)};
    co_return co_await lookup;
}

namespace {

QCoro::Task<bool> resolves(QString host)
{
    const QHostInfo info = co_await NetworkUtils::lookupHost(std::move(host));
    if (info.error() != QHostInfo::NoError)
        co_return false;
    const QList<QHostAddress> addresses = info.addresses();
    co_return !addresses.isEmpty() && !addresses.first().isNull();
}

} // namespace

QCoro::Task<bool> NetworkUtils::isNetworkAvailable()
{
    return resolves(backendProbeHost());
}

QString NetworkUtils::backendProbeHost()
{
    const Api &api = Api::settings();
    return api.connectivityProbeHost.isEmpty() ? QUrl(api.baseUrl).host() : api.connectivityProbeHost;
}

QCoro::Task<bool> NetworkUtils::isBackendHostAvailable()
{
    return resolves(backendProbeHost());
}
