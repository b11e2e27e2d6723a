#include "global/services/device_info_service.h"

#include "base/api/api.h"

#include <QSysInfo>

DeviceInfo DeviceInfo::fromJson(const Json &json)
{
    const auto text = [&](const char *key) {
        const auto found = json.find(key);
        return found != json.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    };
    return DeviceInfo{text("deviceModel"), text("appVersion"), text("platform")};
}

Json DeviceInfo::toJson() const
{
    Json json = Json::object();
    json["deviceModel"] = deviceModel.toStdString();
    json["appVersion"] = appVersion.toStdString();
    json["platform"] = platform.toStdString();
    return json;
}

DeviceInfoService *DeviceInfoService::to() { return zf::Container::instance().find<DeviceInfoService>(); }

QString DeviceInfoService::_getDeviceModel()
{
    const QString name = QSysInfo::prettyProductName().trimmed();
    return name.isEmpty() ? QStringLiteral("Linux Device") : name;
}

void DeviceInfoService::_initDeviceInfo()
{
    m_info = DeviceInfo{_getDeviceModel(), Api::settings().package.versionName, QSysInfo::kernelType()};
}

QCoro::Task<DeviceInfo> DeviceInfoService::getDeviceInfo()
{
    if (!m_info)
        _initDeviceInfo();
    co_return *m_info;
}
