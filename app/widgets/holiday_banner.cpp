#include "holiday_banner.h"

#include "widgets_pages.h"

#include "clock.h"
#include "design/design_tokens.h"

#include <QPointer>

HolidayBanner::HolidayBanner(HolidayInfo holiday, QObject *parent) : QObject(parent), m_holiday(std::move(holiday)) {}

QColor HolidayBanner::gradientStart() const { return withOpacity(color(), 0.95); }
QColor HolidayBanner::gradientEnd() const { return withOpacity(color(), 0.8); }

QVariantMap HolidayBanner::shadow() const
{
    return {{QStringLiteral("color"), withOpacity(color(), 0.4)},
            {QStringLiteral("x"), 0},
            {QStringLiteral("y"), 6},
            {QStringLiteral("blur"), 16},
            {QStringLiteral("spread"), 0}};
}

void HolidayBanner::dismiss()
{
    if (onDismiss)
        onDismiss();
}

void HolidayBannerUtils::showHolidayBanner(AppOverlay *overlay)
{
    auto *service = zf::Container::instance().tryFind<HolidayEggService>();
    if (!overlay || !service || !service->shouldShowEgg())
        return;
    _showOverlayBanner(overlay);
}

void HolidayBannerUtils::_showOverlayBanner(AppOverlay *overlay)
{
    auto *service = zf::Container::instance().tryFind<HolidayEggService>();
    const std::optional<HolidayInfo> holiday = service ? service->currentHoliday() : std::nullopt;
    if (!holiday)
        return;
    auto *banner = new HolidayBanner(*holiday);
    QQuickItem *entry = overlay->insert(WidgetsPages::widgets_HolidayBannerOverlay,
                                        {{QStringLiteral("banner"), QVariant::fromValue<QObject *>(banner)}});
    if (!entry) {
        delete banner;
        return;
    }
    banner->setParent(entry);
    const QPointer<QQuickItem> handle(entry);
    const auto close = [handle] {
        _safeRemoveOverlayEntry(handle);
        if (auto *egg = zf::Container::instance().tryFind<HolidayEggService>())
            egg->markEggAsShown();
    };
    banner->onDismiss = close;
    zf::Clock::instance().singleShot(holiday->displayDuration, close);
}

void HolidayBannerUtils::_safeRemoveOverlayEntry(QQuickItem *entry)
{
    AppOverlay::remove(entry);
}
