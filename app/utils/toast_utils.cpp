/*
 * Turns toast requests into a signal that carries everything a host needs to draw them. The show
 * helpers fill in a title and a kind and end in showUnifiedToast(), which counts the request,
 * drops a quick repeat and emits toastRequested() on the shared ToastCenter. The last key and time
 * are static, so the repeat filter works across all callers.
 */
#include "toast_utils.h"

#include "container.h"

#include "clock.h"

#include <array>

QString toastTypeName(ToastType type)
{
    // Indexed by the enumerator's value, so the order here must match ToastType: error is 1 and
    // gives "error". A new kind needs its name added at the same position.
    static const std::array<const char *, 5> names{"success", "error", "warning", "info", "loading"};
    return QLatin1String(names[static_cast<int>(type)]);
}

QString toString(ToastType type)
{
    return QStringLiteral("ToastType.") + toastTypeName(type);
}

ToastStyle toastStyle(ToastType type)
{
    // Only the background copy gets the reduced alpha; the icon and text colours stay opaque.
    auto style = [](QRgb base, QRgb shade700, const char *icon) {
        QColor background = QColor::fromRgba(base);
        background.setAlphaF(0.15f);
        return ToastStyle{QColor::fromRgba(base), QColor::fromRgba(shade700), background, QString::fromLatin1(icon)};
    };
    switch (type) {
    case ToastType::success:
        return style(0xFF4CAF50, 0xFF388E3C, "check_circle");
    case ToastType::error:
        return style(0xFFF44336, 0xFFD32F2F, "error");
    case ToastType::warning:
        return style(0xFFFF9800, 0xFFF57C00, "warning");
    case ToastType::info:
        return style(0xFF2196F3, 0xFF1976D2, "info");
    // Leaves the switch to share the final return, which also gives a result for a value that no
    // case names.
    case ToastType::loading:
        break;
    }
    return style(0xFF9C27B0, 0xFF7B1FA2, "hourglass_empty");
}

ToastCenter &ToastCenter::instance()
{
    return zf::Container::instance().service<ToastCenter>();
}

void ToastCenter::attach(QObject *host)
{
    m_host = host;
}

void ToastCenter::detach(QObject *host)
{
    // Only the current host can detach itself. If a new host attaches before the old one lets go,
    // the late detach changes nothing.
    if (m_host == host)
        m_host = nullptr;
}

namespace {
QString toastKey(const QString &message, const QString &title, ToastType type)
{
    return title + QLatin1Char('_') + message + QLatin1Char('_') + toastTypeName(type);
}
} // namespace

void ToastUtils::allowRepeat(const QString &message, const QString &title, ToastType type)
{
    // Clearing the time is enough, since the filter needs both key and time. When the last key
    // differs, this toast would not be filtered anyway.
    if (_lastToastId == toastKey(message, title, type))
        _lastToastTime.reset();
}

void ToastUtils::showUnifiedToast(const QString &message, const QString &title, ToastType type,
                                  std::chrono::milliseconds duration)
{
    ToastCenter &center = ToastCenter::instance();
    // Leaves before anything is counted or remembered, so a toast asked for without a host does
    // not suppress the same one once a host exists.
    if (!center.hasHost())
        return;
    ++center.m_requests;

    const QString key = toastKey(message, title, type);
    const QDateTime now = zf::Clock::instance().now();
    // secsTo() drops the fraction: a repeat 4.9 seconds later counts as 4 and is dropped, one at
    // 5.0 seconds is shown. A dropped repeat leaves the stored time alone, so the window runs from
    // the last toast shown and steady repeats cannot extend it.
    if (_lastToastId == key && _lastToastTime && _lastToastTime->secsTo(now) < 5)
        return;
    // Stored before the signal goes out, so a directly connected slot that asks for the same toast
    // again meets the filter.
    _lastToastId = key;
    _lastToastTime = now;

    const ToastStyle style = toastStyle(type);
    emit center.toastRequested(QVariantMap{
        {QStringLiteral("title"), title},
        {QStringLiteral("message"), message},
        {QStringLiteral("kind"), toastTypeName(type)},
        {QStringLiteral("textColor"), style.text},
        {QStringLiteral("backgroundColor"), style.background},
        {QStringLiteral("iconColor"), style.base},
        {QStringLiteral("icon"), style.icon},
        {QStringLiteral("durationMs"), qint64(duration.count())},
    });
}

void ToastUtils::showSuccess(const QString &message, const QString &title)
{
    showUnifiedToast(message, title, ToastType::success);
}

void ToastUtils::showError(const QString &message, const QString &title)
{
    showUnifiedToast(message, title, ToastType::error);
}

void ToastUtils::showInfo(const QString &message, const QString &title)
{
    showUnifiedToast(message, title, ToastType::info);
}

void ToastUtils::showWarning(const QString &message)
{
    showUnifiedToast(message, QStringLiteral("警告"), ToastType::warning);
}

void ToastUtils::showLoading()
{
    showUnifiedToast(QStringLiteral("正在刷新词书列表..."), QStringLiteral("加载中"), ToastType::loading,
                     std::chrono::milliseconds(1000));
}

ToastUtils &ToastUtils::getIns()
{
    static ToastUtils instance;
    return instance;
}

void ToastUtils::show() const
{
    showInfo(QStringLiteral("文件太大了"), QStringLiteral("提示"));
}

void ToastUtils::resetForTest()
{
    _lastToastId.reset();
    _lastToastTime.reset();
}
