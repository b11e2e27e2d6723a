/*
 * Keeps a page background in step with the theme and signals only real differences. Theme signals
 * lead to refresh(), which chooses the picture again and then calls retell(); setIsDarkMode() goes
 * straight to retell(). The palette getters compute their values from dark() on each read, while
 * m_palette holds what was last told, for comparison. The static paintAhead() uses no instance and
 * prepares the drawing from the theme alone.
 */
#include "app_background_state.h"

#include "app_background_style.h"
#include "gradient_surface.h"
#include "modern_background_painter.h"
#include "surfaces.h"

#include "global/services/theme_service.h"

#include "container.h"

#include <utility>

namespace {
ThemeService *theme()
{
    // May give null, so each user checks it. Without the service the background is light, unless a
    // mode is forced, and has no picture.
    return zf::Container::instance().tryFind<ThemeService>();
}
} // namespace

AppBackgroundState::AppBackgroundState(QObject *parent) : QObject(parent)
{
    if (auto *t = theme()) {
        connect(t, &ThemeService::isDarkModeChanged, this, &AppBackgroundState::refresh);
        connect(t, &ThemeService::backgroundChanged, this, &AppBackgroundState::refresh);
    }
    // Taken before refresh(), so that the retell() in it compares with real colours and not with a
    // default palette.
    m_palette = palette();
    refresh();
}

AppBackgroundState::Palette AppBackgroundState::palette() const
{
    return {dark(), scaffold(), veil(), gradient()};
}

void AppBackgroundState::retell()
{
    const Palette now = palette();
    // The new palette is stored before any signal goes out. A slot that leads back here compares
    // with the values now being told and does not tell them again.
    const Palette before = std::exchange(m_palette, now);
    if (now.dark != before.dark)
        emit darkChanged();
    if (now.scaffold != before.scaffold)
        emit scaffoldChanged();
    if (now.veil != before.veil)
        emit veilChanged();
    if (now.gradient != before.gradient)
        emit gradientChanged();
}

void AppBackgroundState::setIsDarkMode(const QVariant &value)
{
    // Undefined and null both become an invalid QVariant, meaning "follow the theme", and anything
    // else becomes a bool. Setting 1 after true is therefore no change.
    const QVariant next = value.isValid() && !value.isNull() ? QVariant(value.toBool()) : QVariant();
    if (next == m_forced)
        return;
    m_forced = next;
    // Told even when the palette stays the same: forcing true under a dark theme changes this
    // property, but retell() then finds nothing to signal.
    emit isDarkModeChanged();
    retell();
}

bool AppBackgroundState::dark() const
{
    // A forced value wins over the theme; a forced false is still valid, so it gives the light
    // palette under a dark theme.
    if (m_forced.isValid())
        return m_forced.toBool();
    auto *t = theme();
    return t && t->isDarkMode();
}

void AppBackgroundState::refresh()
{
    // Without a theme service the choice is the default one, which clears a picture shown before.
    auto *t = theme();
    const auto choice = t ? AppBackgroundStyle::choose(t->useCustomBackground(), t->customBackgroundImagePath(),
                                                       t->backgroundImageType())
                          : AppBackgroundStyle::Choice{};
    // Both are in place before either is told.
    const bool pictureDiffers = std::exchange(m_picture, choice.picture) != choice.picture;
    const bool sourceDiffers = std::exchange(m_source, choice.source) != choice.source;
    if (pictureDiffers)
        emit pictureChanged();
    if (sourceDiffers)
        emit sourceChanged();
    // The theme's dark mode may have changed too.
    retell();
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
    return Surfaces::toList(AppBackgroundStyle::_buildModernGradient(dark()));
}

void AppBackgroundState::paintAhead(QSizeF size, double devicePixelRatio)
{
    auto *t = theme();
    // Being static, this reads the theme's mode directly; a mode forced on some instance plays no
    // part.
    const bool dark = t && t->isDarkMode();
    const bool picture = t && AppBackgroundStyle::choose(t->useCustomBackground(), t->customBackgroundImagePath(),
                                                         t->backgroundImageType()).picture;
    const QVariantList gradient = Surfaces::toList(AppBackgroundStyle::_buildModernGradient(dark));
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
