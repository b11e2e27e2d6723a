/*
 * Supplies the colours, shadows and shapes of the page, card, glass and header surfaces, and hands
 * them to QML. The style functions hold no state and work from their arguments, except that
 * choosing a background may also look at the file system. Surfaces calls them and repackages what
 * they return: colour lists become a QVariantList, a shadow becomes a map, and the header's path
 * becomes SVG text. Nothing is cached, so a theme change reaches QML only when it calls again with
 * the other flag.
 */
#include "surface_styles.h"

#include <QFileInfo>
#include <QQmlEngine>

namespace {
QColor rgba(QRgb value, double opacity)
{
    // fromRgba() reads the value as 0xAARRGGBB; the QColor(QRgb) constructor would ignore the
    // alpha byte.
    return withOpacity(QColor::fromRgba(value), opacity);
}
const QRgb kSlate900 = 0xFF0F172A;
} // namespace

// Whatever does not qualify falls through to a default Choice, with picture false and no source:
// the switch is off, the path is empty, the type is unknown, or the file is gone. Callers
// therefore need to test only picture.
AppBackgroundStyle::Choice AppBackgroundStyle::choose(bool useCustomBackground, const QString &path, const QString &type,
                                                      const FileExists &fileExists)
{
    if (!useCustomBackground || path.isEmpty())
        return {};
    if (type == QLatin1String("asset"))
        return {true, assetUrl(path)};
    if (type == QLatin1String("file")) {
        // An empty std::function tests false, so a caller that passes none gets the real file
        // system; a caller can pass its own check to avoid the disk.
        const bool exists = fileExists ? fileExists(path) : QFileInfo::exists(path);
        if (exists)
            return {true, QUrl::fromLocalFile(path)};
    }
    return {};
}

// The path is expected without a leading slash: "images/a.png" gives "qrc:/images/a.png".
QUrl AppBackgroundStyle::assetUrl(const QString &path)
{
    // The bundle's assets are compiled in as resources under their own paths.
    return QUrl(QStringLiteral("qrc:/") + path);
}

// The list keeps three colours in both themes, one for each gradient stop.
QList<QColor> AppBackgroundStyle::gradient(bool dark)
{
    if (dark)
        return {QColor::fromRgba(kSlate900), rgba(kSlate900, 0.95), rgba(kSlate900, 0.90)};
    return {QColor::fromRgba(0xFFF8FAFC), QColor::fromRgba(0xFFF1F5F9), rgba(0xFFE2E8F0, 0.5)};
}

QColor AppBackgroundStyle::scaffold(bool dark)
{
    // The same colour as the first stop of gradient() in either theme; change both together to
    // keep them matching.
    return QColor::fromRgba(dark ? kSlate900 : 0xFFF8FAFC);
}

QColor AppBackgroundStyle::veil(bool dark)
{
    return dark ? rgba(kSlate900, 0.3) : rgba(0xFFFFFFFF, 0.2);
}

QColor AppCardStyle::cardColor(bool dark)
{
    return dark ? rgba(0xFF2A2A3E, 0.9) : rgba(0xFFFFFFFF, 0.95);
}

QList<QColor> AppCardStyle::cardGradient(bool dark)
{
    // The first stop has the RGB of cardColor(): in light mode the two are equal, in dark mode the
    // gradient starts at 0.95 instead of 0.9.
    if (dark)
        return {rgba(0xFF2A2A3E, 0.95), rgba(0xFF1E1E2E, 0.90), rgba(0xFF2D1B69, 0.85)};
    return {rgba(0xFFFFFFFF, 0.95), rgba(0xFFF8FAFF, 0.90), rgba(0xFFF0F4FF, 0.85)};
}

QColor AppCardStyle::border(bool dark)
{
    return rgba(0xFFFFFFFF, dark ? 0.08 : 0.60);
}

QList<BoxShadow> AppCardStyle::shadows(bool dark)
{
    return {
        {rgba(0xFF000000, dark ? 0.40 : 0.08), QPointF(0, 10), 25, 2},
        {rgba(0xFFFFFFFF, dark ? 0.05 : 0.80), QPointF(0, 1), 1, 0},
    };
}

QColor FrostedGlassStyle::fill(bool dark)
{
    return dark ? rgba(0xFF2A2A3E, 0.6) : rgba(0xFFFFFFFF, 0.6);
}

QColor FrostedGlassStyle::border(bool dark)
{
    return rgba(0xFFFFFFFF, dark ? 0.15 : 0.60);
}

BoxShadow FrostedGlassStyle::dropShadow(bool dark)
{
    return {dark ? rgba(0xFF000000, 0.5) : rgba(0xFF8A959E, 0.2), QPointF(0, 8), 30, 0};
}

BoxShadow FrostedGlassStyle::highlight(bool dark)
{
    return {rgba(0xFFFFFFFF, dark ? 0.05 : 0.80), QPointF(0, -2), 10, 0};
}

// For 400 x 120 the left side ends at (0, 80), the curves meet at (200, 120), and the right side
// starts at (400, 80). Both control points, (100, 120) and (300, 120), lie level with the meeting
// point, so the curves join there without a corner. The height should be at least 40, or the sides
// would end above the top.
QPainterPath HeaderClipper::getClip(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath path(QPointF(0, 0));
    path.lineTo(0, h - 40);
    path.quadTo(QPointF(w / 4, h), QPointF(w / 2, h));
    path.quadTo(QPointF(3 * w / 4, h), QPointF(w, h - 40));
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}

Surfaces *Surfaces::create(QQmlEngine *engine, QJSEngine *)
{
    // With the engine as its parent, the singleton is deleted along with it.
    return new Surfaces(engine);
}

QVariantMap Surfaces::background(bool useCustomBackground, const QString &path, const QString &type) const
{
    // No file check is passed, so a "file" picture is looked up on disk at each call.
    const auto choice = AppBackgroundStyle::choose(useCustomBackground, path, type);
    return {{QStringLiteral("picture"), choice.picture}, {QStringLiteral("source"), choice.source}};
}

QVariantList Surfaces::cardFill(bool dark, bool useGradient) const
{
    if (useGradient)
        return toList(AppCardStyle::cardGradient(dark));
    // The plain colour comes as a list of one, so QML reads a list in either case.
    return toList({AppCardStyle::cardColor(dark)});
}

QVariantList Surfaces::cardShadows(bool dark) const
{
    QVariantList result;
    for (const BoxShadow &shadow : AppCardStyle::shadows(dark))
        result << toMap(shadow);
    return result;
}

QString Surfaces::headerClipPath(double width, double height) const
{
    // QPainterPath keeps quadratic curves as cubic ones; SVG takes them as they are.
    const QPainterPath path = HeaderClipper::getClip(QSizeF(width, height));
    auto n = [](double v) { return QString::number(v, 'g', 10); };
    QStringList parts;
    // A cubic curve takes three elements: CurveToElement holds the first control point, and two
    // CurveToDataElements hold the second one and the end point. So "C" is written once and the
    // next two add bare pairs. For 400 x 120 the first curve reads "C 66.66666667 106.6666667
    // 133.3333333 120 200 120".
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << QStringLiteral("M %1 %2").arg(n(e.x), n(e.y));
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L %1 %2").arg(n(e.x), n(e.y));
            break;
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C %1 %2").arg(n(e.x), n(e.y));
            break;
        case QPainterPath::CurveToDataElement:
            parts << QStringLiteral("%1 %2").arg(n(e.x), n(e.y));
            break;
        }
    }
    // QPainterPath has no element type for a closed subpath, so the closing command is added by
    // hand.
    return parts.join(u' ') + QStringLiteral(" Z");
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
