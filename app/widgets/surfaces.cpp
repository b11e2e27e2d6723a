/*
 * Turns the style classes' values into forms QML can use, and cuts a card's decorations to its
 * rounded inside. Colour lists and shadows go through toList() and toMap(). Shapes are built as
 * QPainterPath, intersected with the card's inside where one is given, and written out as SVG text
 * by svgPath(). Surfaces keeps no state, so each call builds its result again.
 */
#include "surfaces.h"

#include "header_clipper.h"

#include <QPainterPath>
#include <QQmlEngine>
#include <QStringList>

#include <algorithm>

Surfaces *Surfaces::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine becomes the QObject parent and so deletes the singleton with itself.
    return new Surfaces(engine);
}

QVariantMap Surfaces::background(bool useCustomBackground, const QString &path, const QString &type) const
{
    const auto choice = AppBackgroundStyle::choose(useCustomBackground, path, type);
    return {{QStringLiteral("picture"), choice.picture}, {QStringLiteral("source"), choice.source}};
}

QVariantList Surfaces::cardFill(bool dark, bool useGradient) const
{
    if (useGradient)
        return toList(AppCardStyle::_buildCardGradient(dark));
    // Wrapped as a list of one, so both fills have the same shape for QML.
    return toList({AppCardStyle::_getCardColor(dark)});
}

QVariantList Surfaces::cardShadows(bool dark) const
{
    QVariantList result;
    for (const BoxShadow &shadow : AppCardStyle::shadows(dark))
        result << toMap(shadow);
    return result;
}

namespace {

// SVG path data of `path`, for a Shape's PathSvg. QPainterPath keeps quadratic curves as cubic
// ones; SVG takes them as they are.
QString svgPath(const QPainterPath &path)
{
    // QString::number() writes a decimal point whatever the locale, as SVG needs.
    auto n = [](double v) { return QString::number(v, 'g', 10); };
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M %1 %2").arg(n(e.x), n(e.y));
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L %1 %2").arg(n(e.x), n(e.y));
            break;
        // Opens a curve with its first control point; the two data elements that follow complete
        // it as bare pairs, so the order of elements must be kept.
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C %1 %2").arg(n(e.x), n(e.y));
            break;
        case QPainterPath::CurveToDataElement:
            parts << QStringLiteral("%1 %2").arg(n(e.x), n(e.y));
            break;
        }
    }
    return parts.join(u' ') + QStringLiteral(" Z");
}

// The inside of a card with rounded corners, within its border.
QPainterPath cardInside(double width, double height, double cornerRadius, double inset)
{
    QPainterPath inside;
    // Taking the inset off the radius keeps the inner corner concentric with the outer one: radius
    // 20 with inset 1 gives 19. An inset larger than the radius gives square corners.
    const double radius = std::max(0.0, cornerRadius - inset);
    inside.addRoundedRect(QRectF(inset, inset, width - 2 * inset, height - 2 * inset), radius, radius);
    return inside;
}

} // namespace

QString Surfaces::headerClipPath(double width, double height) const
{
    return svgPath(HeaderClipper::getClip(QSizeF(width, height)));
}

QString Surfaces::cardHeaderPath(double width, double height, double cornerRadius, double inset) const
{
    // Only the top corners meet the band: the inside reaches past its wave.
    const QPainterPath inside = cardInside(width, height + 2 * cornerRadius, cornerRadius, inset);
    // With height 120, radius 20 and inset 1, the inside is made for a card 160 tall, and its
    // bottom corners begin to round at 140, below the wave's lowest point at 120. With the true
    // height they would cut into the wave.
    return svgPath(HeaderClipper::getClip(QSizeF(width, height)).intersected(inside));
}

QString Surfaces::cardCirclePath(double x, double y, double diameter, double cardWidth, double cardHeight,
                                 double cornerRadius, double inset) const
{
    QPainterPath circle;
    // (x, y) is the top left of the circle's bounding square, not its centre: (-30, -30) with
    // diameter 100 centres it on (20, 20), and the intersection drops what falls outside the card.
    circle.addEllipse(QRectF(x, y, diameter, diameter));
    return svgPath(circle.intersected(cardInside(cardWidth, cardHeight, cornerRadius, inset)));
}

QVariantMap Surfaces::toMap(const BoxShadow &shadow)
{
    return {{QStringLiteral("color"), shadow.color},
            {QStringLiteral("x"), shadow.offset.x()},
            {QStringLiteral("y"), shadow.offset.y()},
            {QStringLiteral("blur"), shadow.blurRadius},
            {QStringLiteral("spread"), shadow.spreadRadius}};
}

QVariantList Surfaces::toList(const QList<QColor> &colors)
{
    QVariantList result;
    for (const QColor &color : colors)
        result << color;
    return result;
}
