#pragma once

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The device description sent with requests to our own services.
struct DeviceInfoData
{
    QString deviceName;
    QString systemVersion;
    QString deviceModel;
};

// Reads the device description once per process and keeps it.
class DeviceInfoUtils
{
public:
    static DeviceInfoUtils &instance();

    QCoro::Task<DeviceInfoData> getDeviceInfo();
    // "deviceName", "deviceModel" and "systemVersion", each percent-encoded as a URI component.
    QCoro::Task<QMap<QString, QString>> getDeviceInfoHeaders();
    // The same headers without a coroutine: the request path asks for them on every exchange,
    // so they are encoded once and kept with the description.
    const QMap<QString, QString> &deviceInfoHeaders();

    // What the platform reports: host name, product name and version numbers.
    struct PlatformDescription
    {
        QString computerName;
        QString productName;
        int majorVersion = 0;
        int minorVersion = 0;
        int buildNumber = 0;
    };
    static DeviceInfoData describe(const PlatformDescription &platform);
    static DeviceInfoData _fallbackDeviceInfo();
    // Encodes like a URI component: letters, digits and - _ . ! ~ * ' ( ) stay.
    static QString encodeComponent(const QString &text);

private:
    DeviceInfoUtils() = default;
    DeviceInfoData _getWindowsDeviceInfo();
    const DeviceInfoData &_info();
    std::optional<DeviceInfoData> _cachedInfo;
    std::optional<QMap<QString, QString>> _cachedHeaders;
};
