/*
 * Decides what a page background is made of and keeps no state. choose() turns the background
 * settings into a picture or none, and the colour functions look up palette entries by key for the
 * dark or light mode.
 */
#include "app_background_style.h"

#include "widgets_palette.h"

#include "design/design_tokens.h"

#include <QFileInfo>


AppBackgroundStyle::Choice AppBackgroundStyle::choose(bool useCustomBackground, const QString &path, const QString &type,
                                                      const FileExists &fileExists)
{
    // Each refusal returns a default Choice, so the source is empty whenever picture is false. An
    // unknown type and a missing file reach the same result at the end.
    if (!useCustomBackground || path.isEmpty())
        return {};
    if (type == QLatin1String("asset"))
        return {true, assetUrl(path)};
    if (type == QLatin1String("file")) {
        // An empty function tests as false, so the disk is asked unless the caller supplies its
        // own check.
        const bool exists = fileExists ? fileExists(path) : QFileInfo::exists(path);
        if (exists)
            return {true, QUrl::fromLocalFile(path)};
    }
    return {};
}

QUrl AppBackgroundStyle::assetUrl(const QString &path)
{
    // The bundle's assets are compiled in as resources under their own paths.
    return QUrl(QStringLiteral("qrc:/") + path);
}

QList<QColor> AppBackgroundStyle::_buildModernGradient(bool dark)
{
    return {WidgetsPalette::color(QStringLiteral("backgroundStart"), dark), WidgetsPalette::color(QStringLiteral("backgroundMiddle"), dark),
            WidgetsPalette::color(QStringLiteral("backgroundEnd"), dark)};
}

QColor AppBackgroundStyle::scaffold(bool dark)
{
    // The same key as the gradient's first colour, so the scaffold matches the page's top left
    // corner.
    return WidgetsPalette::color(QStringLiteral("backgroundStart"), dark);
}

QColor AppBackgroundStyle::veil(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("backgroundVeil"), dark);
}
