#include "global/services/device_info_service.h"

#include "base/api/api.h"
#include "base/bean/bean_fields.h"

#include <QSysInfo>

namespace {

// A text; anything else, or nothing, is the empty text. The record is only ever one this
// application wrote, so a wrong value is never a failure.
struct TextOrEmptyLenient
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
    }
};

constexpr bean_json::BeanFields deviceInfoFields{
    "DeviceInfo",
    bean_json::field("deviceModel", &DeviceInfo::deviceModel, TextOrEmptyLenient{}),
    bean_json::field("appVersion", &DeviceInfo::appVersion, TextOrEmptyLenient{}),
    bean_json::field("platform", &DeviceInfo::platform, TextOrEmptyLenient{}),
};

} // namespace

// What is no object reads as the empty record, checked here before the table would refuse it.
DeviceInfo DeviceInfo::fromJson(const Json &json)
{
    return json.is_object() ? bean_json::decodeFields(json, deviceInfoFields) : DeviceInfo{};
}

Json DeviceInfo::toJson() const { return bean_json::encodeFields(*this, deviceInfoFields); }

DeviceInfoService *DeviceInfoService::to() { return zf::Container::instance().find<DeviceInfoService>(); }

// The record names the system the program really runs on (the feedback and account-deletion
// submissions carry it to the support staff): a fixed "Windows" would be false on this host.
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
    co_return DeviceInfo(*m_info);
}
