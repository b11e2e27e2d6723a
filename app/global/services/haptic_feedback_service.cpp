#include "haptic_feedback_service.h"

#include "qml_singleton.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QQmlEngine>

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("HapticFeedbackService");

// The pause between two pulses of the long vibration, as a task.
QCoro::Task<void> pulseGap()
{
    co_await zf::delay(45ms);
}

} // namespace

HapticFeedbackService::HapticFeedbackService(std::unique_ptr<HapticDevice> device, QObject *parent)
    : QObject(parent), m_device(device ? std::move(device) : std::make_unique<RecordingHapticDevice>())
{
}

HapticFeedbackService::~HapticFeedbackService() = default;

HapticFeedbackService *HapticFeedbackService::to()
{
    return zf::Container::instance().find<HapticFeedbackService>();
}

HapticFeedbackService *HapticFeedbackService::create(QQmlEngine *, QJSEngine *)
{
    return zf::qmlSingleton<HapticFeedbackService>();
}

void HapticFeedbackService::onInit()
{
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            const bool value = sp->getBool(QString::fromLatin1(key), true);
            if (value != m_enabled) {
                m_enabled = value;
                emit enabledChanged();
            }
        }
        LogUtils::printLog(kTag, QStringLiteral("加载震动设置: ") + LogUtils::boolText(m_enabled));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载震动设置失败: ") + zf::errorText(std::current_exception()));
    }
}

void HapticFeedbackService::lightImpact()
{
    if (!m_enabled)
        return;
    try {
        m_device->lightImpact();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("轻微震动失败: ") + zf::errorText(std::current_exception()));
    }
}

void HapticFeedbackService::mediumImpact()
{
    if (!m_enabled)
        return;
    try {
        m_device->mediumImpact();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("中等震动失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> HapticFeedbackService::sustainedSuccessVibration()
{
    if (!m_enabled)
        co_return;
    constexpr int pulses = 1600 / 45;
    for (int i = 0; i < pulses; ++i) {
        if (!m_enabled)
            co_return;
        try {
            if (i % 4 == 0)
                m_device->mediumImpact();
            else
                m_device->selectionClick();
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("持续震动失败: ") + zf::errorText(std::current_exception()));
            co_return;
        }
        if (!co_await whileAlive(this, pulseGap()))
            co_return;
    }
}

void HapticFeedbackService::toggleHaptic()
{
    m_enabled = !m_enabled;
    emit enabledChanged();
    const bool value = m_enabled;
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            sp->setBool(QString::fromLatin1(key), value);
        LogUtils::printLog(kTag, QStringLiteral("保存震动设置: ") + LogUtils::boolText(value));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存震动设置失败: ") + zf::errorText(std::current_exception()));
    }
    if (value)
        mediumImpact();
}
