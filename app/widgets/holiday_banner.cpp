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

namespace {

// Code points that belong to an emoji run: the pictographs, the older symbol blocks, the joiner,
// the variation selector, the keycap mark and the tag characters of flag sequences.
bool inEmojiRun(char32_t cp)
{
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF)
        || cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0xE0020 && cp <= 0xE007F);
}

} // namespace

qsizetype HolidayBanner::leadingEmojiLength(const QString &text)
{
    qsizetype length = 0;
    while (length < text.size()) {
        const char32_t cp = text.at(length).isHighSurrogate() && length + 1 < text.size()
                                ? QChar::surrogateToUcs4(text.at(length), text.at(length + 1))
                                : char32_t(text.at(length).unicode());
        if (!inEmojiRun(cp))
            break;
        length += cp > 0xFFFF ? 2 : 1;
    }
    return length;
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
