/*
 * Passes haptic requests to a HapticDevice only while the switch m_enabled is on, and catches and
 * logs what the device throws, so callers need no error handling. onInit reads the switch from the
 * preferences; toggleHaptic flips it, signals, and stores it through saveSettings. The long
 * vibration is a coroutine that shares the same switch and reads it again before each pulse.
 */
#include "haptic_feedback_service.h"

#include "qml_singleton.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QQmlEngine>

#include <optional>

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("HapticFeedbackService");

// The pause between two pulses of the long vibration, as a task.
QCoro::Task<void> pulseGap()
{
    co_await zf::delay(45ms);
}

} // namespace

// A null device is replaced by the recording one, so m_device is never null and device() can
// dereference it without a test.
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

// The signal is emitted only when the stored value differs from the initial true. Without a stored
// value or a preferences service the switch stays on.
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
    // Integer division drops the rest: 1600 / 45 gives 35, and 35 gaps of 45 ms last 1575 ms.
    // Indices 0, 4, ... 32 give 9 medium impacts; the other 26 are clicks.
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
        // A false result ends the coroutine before the loop reads m_enabled or m_device again,
        // which must not happen once the service is destroyed.
        if (!co_await whileAlive(this, pulseGap()))
            co_return;
    }
}

// The flip comes first, so listeners and mediumImpact, which tests the switch itself, see the new
// value. The save is not awaited, so the confirming pulse does not wait for the write.
void HapticFeedbackService::toggleHaptic()
{
    m_enabled = !m_enabled;
    emit enabledChanged();
    saveSettings(m_enabled);
    if (m_enabled)
        mediumImpact();
}

QCoro::Task<void> HapticFeedbackService::saveSettings(bool value)
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            co_return;
        const std::optional<bool> saved = co_await whileAlive(this, sp->setBool(QString::fromLatin1(key), value));
        if (!saved)
            co_return;
        // The switch stays flipped for this run either way.
        if (*saved)
            LogUtils::printLog(kTag, QStringLiteral("保存震动设置: ") + LogUtils::boolText(value));
        else
            LogUtils::printLog(kTag, QStringLiteral("保存震动设置失败: ") + QStringLiteral("偏好设置写入失败"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存震动设置失败: ") + zf::errorText(std::current_exception()));
    }
}
