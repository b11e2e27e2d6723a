/*
 * Answers QML's questions about the look from the services in the container, and sends lookChanged
 * when one of them reports a change. Nothing is cached here: each read of a colour asks for the
 * theme again, so bindings that re-evaluate on the signal get current values. Without the services
 * the look is light and the scale 1.
 */
#include "tokens.h"

#include "utils/app_fonts.h"

#include "global/services/font_size_service.h"

#include "container.h"

#include <QFontDatabase>

#include <algorithm>

Tokens::Tokens(QObject *parent) : QObject(parent)
{
    if (auto *theme = zf::Container::instance().tryFind<ThemeService>()) {
        connect(theme, &ThemeService::isDarkModeChanged, this, &Tokens::lookChanged);
        connect(theme, &ThemeService::colorsChanged, this, &Tokens::lookChanged);
    }
    if (auto *font = zf::Container::instance().tryFind<FontSizeService>())
        connect(font, &FontSizeService::scaleChanged, this, &Tokens::lookChanged);
}

Tokens *Tokens::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine is the parent, so the object is deleted along with it.
    return new Tokens(engine);
}

bool Tokens::dark() const
{
    auto *theme = zf::Container::instance().tryFind<ThemeService>();
    return theme && theme->isDarkMode();
}

ThemeData Tokens::theme() const
{
    if (auto *theme = zf::Container::instance().tryFind<ThemeService>())
        return theme->isDarkMode() ? theme->_buildDarkTheme() : theme->_buildLightTheme();
    // Built at the first call that finds no theme service and then kept for the life of the
    // process. Light matches dark(), which is false in that case.
    static ThemeService *fallback = new ThemeService([] { return false; });
    return fallback->_buildLightTheme();
}

QColor Tokens::pageBackground() const
{
    return theme().scaffoldBackground;
}

QColor Tokens::card() const
{
    return theme().card;
}

QColor Tokens::text() const
{
    return theme().text;
}

QColor Tokens::secondaryText() const
{
    return theme().secondaryText;
}

QColor Tokens::error() const
{
    return theme().error;
}

QString Tokens::russianFontFamily() { return AppFonts::russianFamily(); }

QString Tokens::emojiFontFamily() const
{
    static const QString emoji = QStringLiteral("Noto Color Emoji");
    // Needs an exact match of the family name; otherwise the normal text face is used.
    return QFontDatabase::families().contains(emoji) ? emoji : fontFamily();
}

QString Tokens::transcriptionFontFamily() { return AppFonts::transcriptionFamily(); }

QString Tokens::familyCovering(const QString &preferred, const QString &text) { return AppFonts::familyCovering(preferred, text); }

QString Tokens::fontFamily() const
{
    // The first family of the Chinese fallback list that is installed.
    const QStringList installed = QFontDatabase::families();
    // The theme's order decides, not the system's: the first listed family that is installed wins.
    for (const QString &family : theme().fontFamilies)
        if (installed.contains(family))
            return family;
    return QStringLiteral("sans-serif");
}

double Tokens::fontScale() const
{
    auto *font = zf::Container::instance().tryFind<FontSizeService>();
    return font ? font->scale() : 1.0;
}

QVariantMap Tokens::loadingMetrics(int size) const
{
    // Sizes out of range go to the nearest end, so 7 counts as 2 and -1 as 0. The leading `::`
    // picks the free function over this method of the same name.
    const LoadingMetrics m = ::loadingMetrics(static_cast<LoadingSize>(std::clamp(size, 0, 2)));
    return {{QStringLiteral("indicatorSize"), m.indicatorSize},
            {QStringLiteral("strokeWidth"), m.strokeWidth},
            {QStringLiteral("labelSize"), m.labelSize}};
}
