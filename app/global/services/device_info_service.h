#pragma once

#include "base/model/base_model.h"
#include "container.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// What the feedback and account-deletion submissions say about the device.
struct DeviceInfo
{
    QString deviceModel;
    QString appVersion;
    QString platform;

    static DeviceInfo fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const DeviceInfo &) const = default;
};

// Builds the device record once: the operating system's name as the device model, the
// application's version and the platform.
class DeviceInfoService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using QObject::QObject;

    static DeviceInfoService *to();

    void onInit() override { _initDeviceInfo(); }
    // Builds the record when it is not there yet.
    QCoro::Task<DeviceInfo> getDeviceInfo();

    static QString _getDeviceModel();

private:
    void _initDeviceInfo();
    std::optional<DeviceInfo> m_info;
};
