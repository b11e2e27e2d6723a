#include "app_background_state.h"

#include "app_background_style.h"
#include "gradient_surface.h"
#include "modern_background_painter.h"
#include "surfaces.h"

#include "global/services/theme_service.h"

#include "container.h"

namespace {
ThemeService *theme()
{
    return zf::Container::instance().tryFind<ThemeService>();
}
} // namespace

AppBackgroundState::AppBackgroundState(QObject *parent) : QObject(parent)
{
    if (auto *t = theme()) {
        connect(t, &ThemeService::isDarkModeChanged, this, &AppBackgroundState::refresh);
        connect(t, &ThemeService::backgroundChanged, this, &AppBackgroundState::refresh);
    }
    refresh();
}

void AppBackgroundState::setIsDarkMode(const QVariant &value)
{
    const QVariant next = value.isValid() && !value.isNull() ? QVariant(value.toBool()) : QVariant();
    if (next == m_forced)
        return;
    m_forced = next;
    emit changed();
}

bool AppBackgroundState::dark() const
{
    if (m_forced.isValid())
        return m_forced.toBool();
    auto *t = theme();
    return t && t->isDarkMode();
}

void AppBackgroundState::refresh()
{
    auto *t = theme();
    const auto choice = t ? AppBackgroundStyle::choose(t->useCustomBackground(), t->customBackgroundImagePath(),
                                                       t->backgroundImageType())
                          : AppBackgroundStyle::Choice{};
    m_picture = choice.picture;
    m_source = choice.source;
    emit changed();
}

QColor AppBackgroundState::scaffold() const
{
    return AppBackgroundStyle::scaffold(dark());
}

QColor AppBackgroundState::veil() const
{
    return AppBackgroundStyle::veil(dark());
}

QVariantList AppBackgroundState::gradient() const
{
    return Surfaces::toList(AppBackgroundStyle::gradient(dark()));
}

void AppBackgroundState::paintAhead(QSizeF size, double devicePixelRatio)
{
    auto *t = theme();
    const bool dark = t && t->isDarkMode();
    const bool picture = t && AppBackgroundStyle::choose(t->useCustomBackground(), t->customBackgroundImagePath(),
                                                         t->backgroundImageType()).picture;
    const QVariantList gradient = Surfaces::toList(AppBackgroundStyle::gradient(dark));
    // The gradient (what the page's frosted panels blur, and the picture's underlay), and the
    // pattern with the page's base under it unless a picture shows.
    GradientSurface::paintAhead(size, devicePixelRatio, gradient);
    ModernBackgroundPainter::paintAhead(size, devicePixelRatio, dark,
                                        picture ? ModernBackgroundPainter::Base{}
                                                : ModernBackgroundPainter::Base{AppBackgroundStyle::scaffold(dark), gradient});
}

int AppBackgroundState::fadeInMs() const
{
    return AppBackgroundStyle::fadeInMs;
}
