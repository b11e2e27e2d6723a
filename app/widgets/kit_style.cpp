#include "kit_style.h"

#include "design/design_tokens.h"
#include "surfaces.h"

#include "utils/asset_utils.h"

#include <QHash>

#include <algorithm>

QString KitStyle::iconPath(const QString &name)
{
    static const QHash<QString, QString> paths{
        {QStringLiteral("person"),
         QStringLiteral("M12 12c2.21 0 4-1.79 4-4s-1.79-4-4-4-4 1.79-4 4 1.79 4 4 4zm0 2c-2.67 0-8 1.34-8 4v2h16v-2c0-2.66-5.33-4-8-4z")},
        {QStringLiteral("globe"),
         QStringLiteral("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm-1 17.93c-3.95-.49-7-3.85-7-7.93 "
                        "0-.62.08-1.21.21-1.79L9 15v1c0 1.1.9 2 2 2v1.93zm6.9-2.54c-.26-.81-1-1.39-1.9-1.39h-1v-3c0-.55-.45-1-1-1H8v-2h2"
                        "c.55 0 1-.45 1-1V7h2c1.1 0 2-.9 2-2v-.41c2.93 1.19 5 4.06 5 7.41 0 2.08-.8 3.97-2.1 5.39z")},
        {QStringLiteral("brokenImage"),
         QStringLiteral("M21 5v6.59l-3-3.01-4 4.01-4-4-4 4-3-3.01V5c0-1.1.9-2 2-2h14c1.1 0 2 .9 2 2zm-3 6.42l3 3.01V19c0 "
                        "1.1-.9 2-2 2H5c-1.1 0-2-.9-2-2v-6.58l3 2.99 4-4 4 4 4-3.99z")},
        {QStringLiteral("wifiOff"),
         QStringLiteral("M22.99 9C19.15 5.16 13.8 3.76 8.84 4.78l2.52 2.52c3.47-.17 6.99 1.05 9.63 3.7l2-2zm-4 4c-1.29-1.29"
                        "-2.84-2.13-4.49-2.56l3.53 3.53.96-.97zM2 3.05L5.07 6.1C3.6 6.82 2.22 7.78 1 9l1.99 2c1.24-1.24 2.67-2.16"
                        " 4.2-2.77l2.24 2.24C7.81 10.89 6.27 11.73 5 13v.01L6.99 15c1.36-1.36 3.14-2.04 4.92-2.06L18.98 20l1.27"
                        "-1.26L3.29 1.79 2 3.05zM9 17l3 3 3-3c-1.65-1.66-4.34-1.66-6 0z")},
        {QStringLiteral("bolt"), QStringLiteral("M7 2v11h3v9l7-12h-4l4-8z")},
        {QStringLiteral("libraryBooksOutline"),
         QStringLiteral("M4 6H2v14c0 1.1.9 2 2 2h14v-2H4V6zm16-4H8c-1.1 0-2 .9-2 2v12c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0"
                        "-1.1-.9-2-2-2zm0 14H8V4h12v12zM10 9h8v2h-8zm0 3h4v2h-4zm0-6h8v2h-8z")},
        {QStringLiteral("back"), QStringLiteral("M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z")},
        // Triangle, circle and square in outline (the icon font has the filled form only).
        {QStringLiteral("categoryOutline"),
         QStringLiteral("M12 2l-5.5 9h11L12 2zm0 3.84L13.93 9h-3.87L12 5.84zM17.5 13c-2.49 0-4.5 2.01-4.5 4.5s2.01 4.5 4.5 "
                        "4.5 4.5-2.01 4.5-4.5-2.01-4.5-4.5-4.5zm0 7c-1.38 0-2.5-1.12-2.5-2.5s1.12-2.5 2.5-2.5 2.5 1.12 2.5 "
                        "2.5-1.12 2.5-2.5 2.5zM3 21.5h8v-8H3v8zm2-6h4v4H5v-4z")},
        {QStringLiteral("volumeUp"),
         QStringLiteral("M3 9v6h4l5 5V4L7 9H3zm13.5 3c0-1.77-1.02-3.29-2.5-4.03v8.05c1.48-.73 2.5-2.25 2.5-4.02zM14 3.23v2.06"
                        "c2.89.86 5 3.54 5 6.71s-2.11 5.85-5 6.71v2.06c4.01-.91 7-4.49 7-8.77s-2.99-7.86-7-8.77z")},
    };
    return paths.value(name);
}

QString KitStyle::roundedRectPath(double width, double height, double radius)
{
    const double r = std::max(0.0, std::min({radius, width / 2, height / 2}));
    const auto n = [](double v) { return QString::number(v, 'f', 3); };
    return QStringLiteral("M%1 0H%2A%3 %3 0 0 1 %4 %3V%5A%3 %3 0 0 1 %2 %6H%1A%3 %3 0 0 1 0 %5V%3A%3 %3 0 0 1 %1 0Z")
        .arg(n(r), n(width - r), n(r), n(width), n(height - r), n(height));
}

QVariantMap KitStyle::leadingBoxShadow(const QColor &primary)
{
    return Surfaces::toMap(BoxShadow{withOpacity(primary, 0.3), QPointF(0, 4), 8, 0});
}

QVariantMap KitStyle::standardShadow(bool dark) { return Surfaces::toMap(DesignTokens::getDynamicShadow(dark).first()); }
