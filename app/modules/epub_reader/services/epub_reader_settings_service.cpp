/*
 * Loads and saves the reader settings through the preference store, turning failures into logged
 * results: defaults when reading, false when saving.
 */
#include "epub_reader_settings_service.h"

#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

namespace {
void log(const QString &message) { LogUtils::printLog(EpubReaderSettingsService::tag, message); }
} // namespace

SpService *EpubReaderSettingsService::prefs() const
{
    // Looked up again on each call, so a store registered after construction is still found. Both
    // callers handle null.
    return m_sp ? m_sp : zf::Container::instance().tryFind<SpService>();
}

QCoro::Task<EpubReaderSettings> EpubReaderSettingsService::getSettings()
{
    try {
        SpService *sp = prefs();
        // No store or no entry gives the defaults without a log line.
        if (!sp || !sp->containsKey(storageKey))
            co_return EpubReaderSettings{};
        const std::optional<Json> json = JsonInput::parse(sp->getString(storageKey).toStdString());
        // Thrown to reach the handler below, so broken JSON and a failing fromJson end alike.
        if (!json)
            throw DecodeError("不是有效的 JSON");
        co_return EpubReaderSettings::fromJson(*json);
    } catch (...) {
        log(QStringLiteral("读取阅读设置失败: ") + zf::errorText(std::current_exception()));
        co_return EpubReaderSettings{};
    }
}

// Taken by value: the coroutine's own copy outlives the caller's object across the suspension.
QCoro::Task<bool> EpubReaderSettingsService::saveSettings(EpubReaderSettings settings)
{
    try {
        SpService *sp = prefs();
        if (!sp) {
            log(QStringLiteral("保存阅读设置失败: 偏好存储未注册"));
            co_return false;
        }
        auto writing = sp->setString(storageKey, QString::fromStdString(settings.toJson().dump()));
        const bool saved = co_await writing;
        co_return saved;
    } catch (...) {
        log(QStringLiteral("保存阅读设置失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}
