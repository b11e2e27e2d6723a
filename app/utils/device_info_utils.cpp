/*
 * Builds the machine's description and the three request headers made from it, each on first use.
 * _info fills the first cache, and deviceInfoHeaders encodes that description into the second.
 * Neither cache is cleared or refilled afterwards, so the returned references keep showing the
 * same values while the object lives. The two coroutines only hand out copies of these values and
 * never suspend.
 */
#include "device_info_utils.h"

#include "container.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QUrl>

DeviceInfoUtils &DeviceInfoUtils::instance()
{
    // The object is created in a lambda here because the constructor is private and the container
    // could not call it itself.
    return zf::Container::instance().service<DeviceInfoUtils>([] { return new DeviceInfoUtils; });
}

const DeviceInfoData &DeviceInfoUtils::_info()
{
    if (!_cachedInfo) {
        try {
            _cachedInfo = _getWindowsDeviceInfo();
        } catch (...) {
            // The fallback is cached like a real description, so a failed reading is not tried
            // again.
            _cachedInfo = _fallbackDeviceInfo();
        }
    }
    return *_cachedInfo;
}

QCoro::Task<DeviceInfoData> DeviceInfoUtils::getDeviceInfo()
{
    // A copy: QCoro's return_value moves from an lvalue it is handed, which would empty the cache.
    co_return DeviceInfoData(_info());
}

const QMap<QString, QString> &DeviceInfoUtils::deviceInfoHeaders()
{
    if (!_cachedHeaders) {
        const DeviceInfoData &info = _info();
        QMap<QString, QString> headers;
        headers.insert(QStringLiteral("deviceName"), encodeComponent(info.deviceName));
        headers.insert(QStringLiteral("deviceModel"), encodeComponent(info.deviceModel));
        headers.insert(QStringLiteral("systemVersion"), encodeComponent(info.systemVersion));
        _cachedHeaders = std::move(headers);
    }
    return *_cachedHeaders;
}

QCoro::Task<QMap<QString, QString>> DeviceInfoUtils::getDeviceInfoHeaders()
{
    co_return QMap<QString, QString>(deviceInfoHeaders());
}

DeviceInfoData DeviceInfoUtils::describe(const PlatformDescription &platform)
{
    DeviceInfoData info;
    // Trimming serves only the test for blankness; a name with blanks around it is passed on as it
    // stands.
    info.deviceName = platform.computerName.trimmed().isEmpty() ? QStringLiteral("Windows PC") : platform.computerName;
    info.deviceModel = platform.productName.trimmed().isEmpty() ? QStringLiteral("Windows") : platform.productName;
    const QString numbers = QStringLiteral("%1.%2.%3").arg(platform.majorVersion).arg(platform.minorVersion).arg(platform.buildNumber);
    // Product name "Linux Desktop" with version 6.8.0 gives "Linux Desktop (6.8.0)"; a blank
    // product name leaves "6.8.0" alone.
    info.systemVersion = platform.productName.trimmed().isEmpty() ? numbers : platform.productName + QStringLiteral(" (") + numbers + u')';
    return info;
}

DeviceInfoData DeviceInfoUtils::_getWindowsDeviceInfo()
{
    // The description the backend knows from Windows (computer name, edition, version numbers);
    // on Linux its counterparts: the host name, the distribution's pretty name and the kernel's
    // version numbers.
    PlatformDescription platform;
    platform.computerName = QSysInfo::machineHostName();
    platform.productName = QSysInfo::prettyProductName();
    const QStringList kernel = QSysInfo::kernelVersion().split(u'.');
    // Takes the number before any dash: "6.8.0-45-generic" splits into "6", "8" and "0-45-generic"
    // and yields 6, 8, 0. A part that is absent or not a number counts as 0.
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
    // The result is pure ASCII, so fromLatin1 loses nothing and a host name in any script fits in
    // a header: "é" becomes "%C3%A9" and a blank "%20".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}
