#include "request_support.h"

#include "base/api/api.h"
#include "global/global.h"

#include <QCryptographicHash>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QUrl>
#include <QUuid>

DeviceInfoUtils &DeviceInfoUtils::instance()
{
    static DeviceInfoUtils _instance;
    return _instance;
}

QCoro::Task<DeviceInfoData> DeviceInfoUtils::getDeviceInfo()
{
    if (!_cachedInfo) {
        try {
            _cachedInfo = _readDeviceInfo();
        } catch (...) {
            _cachedInfo = _fallbackDeviceInfo();
        }
    }
    co_return *_cachedInfo;
}

QCoro::Task<QMap<QString, QString>> DeviceInfoUtils::getDeviceInfoHeaders()
{
    const DeviceInfoData info = co_await getDeviceInfo();
    QMap<QString, QString> headers;
    headers.insert(QStringLiteral("deviceName"), encodeComponent(info.deviceName));
    headers.insert(QStringLiteral("deviceModel"), encodeComponent(info.deviceModel));
    headers.insert(QStringLiteral("systemVersion"), encodeComponent(info.systemVersion));
    co_return headers;
}

DeviceInfoData DeviceInfoUtils::describe(const PlatformDescription &platform)
{
    DeviceInfoData info;
    info.deviceName = platform.computerName.trimmed().isEmpty() ? QStringLiteral("Windows PC") : platform.computerName;
    info.deviceModel = platform.productName.trimmed().isEmpty() ? QStringLiteral("Windows") : platform.productName;
    const QString numbers = QStringLiteral("%1.%2.%3").arg(platform.majorVersion).arg(platform.minorVersion).arg(platform.buildNumber);
    info.systemVersion = platform.productName.trimmed().isEmpty() ? numbers : platform.productName + QStringLiteral(" (") + numbers + u')';
    return info;
}

DeviceInfoData DeviceInfoUtils::_readDeviceInfo()
{
    // On Linux: the host name, the distribution's pretty name and the kernel's version numbers.
    PlatformDescription platform;
    platform.computerName = QSysInfo::machineHostName();
    platform.productName = QSysInfo::prettyProductName();
    const QStringList kernel = QSysInfo::kernelVersion().split(u'.');
    auto part = [&](int i) { return i < kernel.size() ? kernel[i].section(u'-', 0, 0).toInt() : 0; };
    platform.majorVersion = part(0);
    platform.minorVersion = part(1);
    platform.buildNumber = part(2);
    return describe(platform);
}

DeviceInfoData DeviceInfoUtils::_fallbackDeviceInfo()
{
    return {QStringLiteral("Unknown Device"), QStringLiteral("Unknown"), QStringLiteral("Unknown")};
}

QString DeviceInfoUtils::encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

QString AppUtils::buildSignatureHash(const QString &text)
{
    if (Global::buildSignature.isEmpty() || text.isEmpty())
        return {};
    const QByteArray digest = QCryptographicHash::hash((Global::buildSignature + text).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

QString AppUtils::appendHost(const QString &path)
{
    return path.startsWith(QStringLiteral("http")) ? path : Api::baseUrl + path;
}

QString UuidUtil::generateUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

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
