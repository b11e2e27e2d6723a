/*
 * Works out a page's background as plain data and then draws it, base first and pattern on top.
 * The setters compare, store, emit and then call changeLook(). pattern() turns a size and the dark
 * flag into coordinates and colours, which paintPattern() draws without asking the theme again.
 * The item's own painting and paintAhead() share these steps and lookKey(), so whatever affects
 * the drawing, apart from the size, has to be part of that key.
 */
#include "modern_background_painter.h"

#include "design/design_tokens.h"
#include "gradient_surface.h"

#include <QDataStream>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QColor ModernThemeColors::tertiary()
{
    return withOpacity(DesignTokens::secondary(), 0.8);
}

ModernBackgroundPainter::ModernBackgroundPainter(QQuickItem *parent) : CachedPaintItem(parent) {}

void ModernBackgroundPainter::setIsDarkMode(bool dark)
{
    // The old flag is needed for the comparison, so this comes before the assignment.
    const bool repaint = shouldRepaint(m_isDarkMode, dark);
    m_isDarkMode = dark;
    if (!repaint)
        return;
    emit isDarkModeChanged();
    changeLook();
}

void ModernBackgroundPainter::setScaffold(const QColor &color)
{
    // The other half of the base is carried over, so scaffold and gradient can be set in either
    // order.
    setBase({color, m_base.gradient});
}

void ModernBackgroundPainter::setGradient(const QVariantList &colors)
{
    setBase({m_base.scaffold, colors});
}

void ModernBackgroundPainter::setBase(const Base &base)
{
    // An equal base, gradient entries included, ends here without a signal or a changeLook().
    if (base == m_base)
        return;
    m_base = base;
    emit baseChanged();
    changeLook();
}

void ModernBackgroundPainter::paintBase(QPainter &painter, QSizeF size, const Base &base)
{
    // The default scaffold is fully transparent and would add nothing, so its fill is skipped.
    if (base.scaffold.alpha() > 0)
        painter.fillRect(QRectF(QPointF(0, 0), size), base.scaffold);
    if (!base.gradient.isEmpty())
        GradientSurface::paintFill(painter, size, base.gradient);
}

namespace {
QList<QColor> shades(const QColor &color, std::initializer_list<double> opacities)
{
    QList<QColor> result;
    for (double opacity : opacities)
        result << withOpacity(color, opacity);
    return result;
}

QGradientStops evenStops(const QList<QColor> &colors)
{
    QGradientStops stops;
    // Three colours land at 0, 0.5 and 1. A single colour is put at 0, because the division would
    // otherwise be 0 / 0.
    for (qsizetype i = 0; i < colors.size(); ++i)
        stops << QGradientStop(colors.size() == 1 ? 0.0 : double(i) / double(colors.size() - 1), colors[i]);
    return stops;
}
} // namespace

QList<QPointF> ModernBackgroundPainter::dots(QSizeF size)
{
    QList<QPointF> result;
    const double w = size.width();
    const double h = size.height();
    // A canvas of 300 x 400 gives x = 60, 120, 180 and y = 60, 180, 300, of which (60, 300), (120,
    // 60) and (180, 180) pass the test. A side of 120 or less gives no dots.
    for (int x = 60; x < w - 60; x += 60)
        for (int y = 60; y < h - 60; y += 120)
            if ((x / 60 + y / 60) % 3 == 0)
                result << QPointF(x, y);
    return result;
}

ModernBackgroundPainter::Pattern ModernBackgroundPainter::pattern(QSizeF size, bool dark)
{
    const double w = size.width();
    const double h = size.height();
    const QColor primary = DesignTokens::primary();
    const QColor secondary = DesignTokens::secondary();

    Pattern p;
    // Centres and radii follow the width alone, so each circle touches two edges whatever the
    // height: at a width of 400 the first has centre (80, 80) and radius 80, the second (300, 100)
    // and 100, and the third sits 72 from the right and bottom edges.
    p.circles = {
        {QPointF(0.2 * w, 0.2 * w), 0.2 * w, dark ? shades(primary, {0.12, 0.06, 0.02}) : shades(primary, {0.20, 0.10, 0.04})},
        {QPointF(0.75 * w, 0.25 * w), 0.25 * w,
         dark ? shades(secondary, {0.10, 0.05, 0.02}) : shades(secondary, {0.18, 0.08, 0.03})},
        {QPointF(0.82 * w, h - 0.18 * w), 0.18 * w,
         dark ? shades(secondary, {0.08, 0.04, 0.01}) : shades(secondary, {0.15, 0.07, 0.02})},
    };
    // The diamond does not scale: it fills an 80 x 80 box whose centre is 100 from the left and
    // bottom edges. Its gradient runs from that box's top left corner to its bottom right one.
    p.diamond = {QPointF(100, h - 140), QPointF(140, h - 100), QPointF(100, h - 60), QPointF(60, h - 100)};
    p.diamondGradientFrom = QPointF(60, h - 140);
    p.diamondGradientTo = QPointF(140, h - 60);
    p.diamondColors = dark ? shades(secondary, {0.12, 0.06}) : shades(secondary, {0.20, 0.10});
    p.smallCircle = {QPointF(0.5 * w, 0.3 * h), 30, dark ? shades(secondary, {0.08, 0.03}) : shades(secondary, {0.15, 0.06})};
    p.lines = {
        {QPointF(0, 0.15 * h), QPointF(0.3 * w, 0.15 * h)},
        {QPointF(0.7 * w, 0.85 * h), QPointF(w, 0.85 * h)},
        {QPointF(0.85 * w, 0), QPointF(0.85 * w, 0.4 * h)},
    };
    p.lineColor = withOpacity(primary, dark ? 0.05 : 0.10);
    p.dots = dots(size);
    p.dotColor = withOpacity(ModernThemeColors::tertiary(), dark ? 0.08 : 0.15);
    return p;
}

void ModernBackgroundPainter::paintPattern(QPainter &painter, QSizeF size, bool dark)
{
    paintPattern(painter, pattern(size, dark));
}

void ModernBackgroundPainter::paintPattern(QPainter &painter, const Pattern &p)
{
    // Pen and brush are switched between the groups below: filled shapes have no outline, lines
    // need a pen, and the dots need it gone again. The painter is not restored at the end, so a
    // caller that draws on must set its own state.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    auto fillCircle = [&painter](const Circle &circle) {
        QRadialGradient gradient(circle.center, circle.radius);
        gradient.setStops(evenStops(circle.stops));
        gradient.setSpread(QGradient::PadSpread);
        painter.setBrush(gradient);
        painter.drawEllipse(circle.center, circle.radius, circle.radius);
    };
    for (const Circle &circle : p.circles)
        fillCircle(circle);

    QLinearGradient diamondFill(p.diamondGradientFrom, p.diamondGradientTo);
    diamondFill.setStops(evenStops(p.diamondColors));
    painter.setBrush(diamondFill);
    painter.drawPolygon(QPolygonF(p.diamond));
    fillCircle(p.smallCircle);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(p.lineColor, p.lineWidth));
    for (const Line &line : p.lines)
        painter.drawLine(line.from, line.to);

    painter.setPen(Qt::NoPen);
    painter.setBrush(p.dotColor);
    for (const QPointF &dot : p.dots)
        painter.drawEllipse(dot, p.dotRadius, p.dotRadius);
}

QByteArray ModernBackgroundPainter::lookKey(bool dark, const Base &base)
{
    // The theme colours the pattern is made of, as they are now, and the base under it.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    // The theme colours are written out beside the flag, so a theme with other colours gets
    // another key even when `dark` stays the same. The size is not included; paintAhead() passes
    // it separately.
    out << dark << quint64(DesignTokens::primary().rgba64()) << quint64(DesignTokens::secondary().rgba64())
        << quint64(base.scaffold.rgba64());
    // Each colour takes the same eight bytes, so gradients of different lengths give keys of
    // different lengths without a count.
    for (const QVariant &color : base.gradient)
        out << quint64(color.value<QColor>().rgba64());
    return key;
}

QByteArray ModernBackgroundPainter::pictureKey() const { return lookKey(m_isDarkMode, m_base); }

void ModernBackgroundPainter::paintAhead(QSizeF size, double devicePixelRatio, bool dark, const Base &base)
{
    // The pattern, with the theme's colours, is made here; the worker only draws it.
    CachedPaintItem::paintAhead(staticMetaObject.className(), lookKey(dark, base), size, devicePixelRatio,
                                base.isOpaque(), [pattern = pattern(size, dark), base](QPainter &painter, QSizeF at) {
                                    // The lambda holds its own copies of the pattern and the base
                                    // and touches no item, so it does not depend on the caller's
                                    // arguments living on. The pattern keeps the geometry of
                                    // `size`, while the base fills `at`.
                                    paintBase(painter, at, base);
                                    paintPattern(painter, pattern);
                                });
}

void ModernBackgroundPainter::paintPicture(QPainter &painter, QSizeF size) const
{
    // Must draw the same as the lambda in paintAhead(), since both go by the same key.
    paintBase(painter, size, m_base);
    paintPattern(painter, size, m_isDarkMode);
}
