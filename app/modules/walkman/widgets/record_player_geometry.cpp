/*
 * Describes the record player's parts as lists of drawing layers and can paint such a list with a
 * QPainter. Each layer is a map whose "op" names the shape, with its numbers and its colour as
 * rgba text; the disc, well and tonearm lists are computed from the sizes and theme colours, and
 * paintLayers draws a list in order, later layers over earlier ones. Colours go into the maps
 * through css and come back through cssColor, so the two must agree on the format. The wave
 * functions at the end give the phase, opacity and scale of the pulsing rings.
 */
#include "record_player_geometry.h"

#include "base/controller/assign_if_changed.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

QVariantMap fill(double cx, double cy, double r, const QString &color)
{
    return {{"op", "fill"}, {"cx", cx}, {"cy", cy}, {"r", r}, {"color", color}};
}

// Both gradient circles share the centre (gx, gy), so the colour runs from `from` there to `to` at
// distance gr and beyond. The centre may differ from the circle's own, as in the disc's sheen. The
// plain "color" entry is also set to `to`, but paintLayers uses the gradient when there is one.
QVariantMap gradientFill(double cx, double cy, double r, double gx, double gy, double gr, const QString &from, const QString &to)
{
    QVariantMap layer = fill(cx, cy, r, to);
    layer.insert("gradient", QVariantMap{{"x0", gx}, {"y0", gy}, {"r0", 0.0}, {"x1", gx}, {"y1", gy}, {"r1", gr}, {"from", from}, {"to", to}});
    return layer;
}

// The line is centred on the radius, half its width on either side: radius r - 1 with width 2 ends
// exactly at r.
QVariantMap stroke(double cx, double cy, double r, double width, const QString &color)
{
    return {{"op", "stroke"}, {"cx", cx}, {"cy", cy}, {"r", r}, {"width", width}, {"color", color}};
}

} // namespace

void RecordPlayerGeometry::setLargeLayout(bool value)
{
    // The layers are announced only when assignIfChanged reports a change, so setting the same
    // value again does not cause a redraw.
    if (assignIfChanged(this, m_large, value, &RecordPlayerGeometry::largeLayoutChanged))
        emit layersChanged();
}

void RecordPlayerGeometry::setDark(bool value)
{
    if (assignIfChanged(this, m_dark, value, &RecordPlayerGeometry::darkChanged))
        emit layersChanged();
}

void RecordPlayerGeometry::setPrimary(const QColor &value)
{
    if (assignIfChanged(this, m_primary, value, &RecordPlayerGeometry::primaryChanged))
        emit layersChanged();
}

void RecordPlayerGeometry::setSecondary(const QColor &value)
{
    if (assignIfChanged(this, m_secondary, value, &RecordPlayerGeometry::secondaryChanged))
        emit layersChanged();
}

// A negative alpha means the colour's own. Opaque black gives "rgba(0,0,0,1.000)"; the number is
// written with a decimal point whatever the locale, which cssColor's pattern relies on.
QString RecordPlayerGeometry::css(const QColor &color, double alpha)
{
    const double a = alpha < 0 ? color.alphaF() : alpha;
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(a, 0, 'f', 3);
}

// Reads back exactly what css writes: no spaces, whole-number channels and an alpha, which is
// clamped to 0 to 1. Other text, names and hex colours included, gives an invalid QColor.
QColor RecordPlayerGeometry::cssColor(const QString &text)
{
    static const QRegularExpression rgba(QStringLiteral(R"(^rgba\((\d+),(\d+),(\d+),(\d*\.?\d+)\)$)"));
    const QRegularExpressionMatch match = rgba.match(text);
    if (!match.hasMatch())
        return {};
    QColor color(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    color.setAlphaF(float(std::clamp(match.captured(4).toDouble(), 0.0, 1.0)));
    return color;
}

void RecordPlayerGeometry::paintLayers(QPainter &painter, const QVariantList &layers)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A canvas's lines end square at their ends until a layer asks for round caps, and keep them.
    Qt::PenCapStyle cap = Qt::FlatCap;
    // Captures `cap` by reference, so a layer that changes it also changes the pens made for the
    // layers after it.
    const auto pen = [&](const QVariantMap &layer) {
        return QPen(cssColor(layer.value("color").toString()), layer.value("width").toDouble(), Qt::SolidLine, cap, Qt::MiterJoin);
    };
    // A missing key reads as 0, which lets the centre and radius be read up front for shapes that
    // have none.
    const auto number = [](const QVariantMap &map, const char *key) { return map.value(QLatin1String(key)).toDouble(); };
    for (const QVariant &value : layers) {
        const QVariantMap layer = value.toMap();
        const QString op = layer.value("op").toString();
        const QPointF centre(number(layer, "cx"), number(layer, "cy"));
        const double r = number(layer, "r");
        // Cleared for each layer, so that a fill gets no outline and a stroke or path is not
        // filled with the brush of the layer before.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        if (op == QLatin1String("fill")) {
            const QVariantMap g = layer.value("gradient").toMap();
            if (g.isEmpty()) {
                painter.setBrush(cssColor(layer.value("color").toString()));
            } else {
                // Qt takes the outer circle first and the focal one second, so the map's end
                // circle (x1, y1, r1) comes before its start circle (x0, y0, r0).
                QRadialGradient gradient(QPointF(number(g, "x1"), number(g, "y1")), number(g, "r1"), QPointF(number(g, "x0"), number(g, "y0")),
                                         number(g, "r0"));
                gradient.setColorAt(0, cssColor(g.value("from").toString()));
                gradient.setColorAt(1, cssColor(g.value("to").toString()));
                painter.setBrush(gradient);
            }
            painter.drawEllipse(centre, r, r);
        } else if (op == QLatin1String("stroke")) {
            painter.setPen(pen(layer));
            painter.drawEllipse(centre, r, r);
        } else if (op == QLatin1String("line")) {
            painter.setPen(pen(layer));
            painter.drawLine(QPointF(number(layer, "x1"), number(layer, "y1")), QPointF(number(layer, "x2"), number(layer, "y2")));
        } else if (op == QLatin1String("arc")) {
            // Clockwise on screen from `start`: the painter's angles are degrees the other way.
            const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
            // The disc's highlight starts at -45 degrees and sweeps 90. Negated, it starts at 45,
            // the upper right, and sweeps -90 to the lower right, passing the rightmost point.
            const double start = -qRadiansToDegrees(number(layer, "start"));
            const double sweep = -qRadiansToDegrees(number(layer, "sweep"));
            QPainterPath path;
            // Without this move, arcTo would join the path's start at (0, 0) to the arc with a
            // straight line.
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            painter.setPen(pen(layer));
            painter.drawPath(path);
        } else if (op == QLatin1String("triangle")) {
            const QVariantList p = layer.value("points").toList();
            // Three corners need six numbers; a shorter list skips the layer instead of reading
            // past its end.
            if (p.size() < 6)
                continue;
            const QPointF points[] = {{p[0].toDouble(), p[1].toDouble()}, {p[2].toDouble(), p[3].toDouble()}, {p[4].toDouble(), p[5].toDouble()}};
            painter.setBrush(cssColor(layer.value("color").toString()));
            painter.drawPolygon(points, 3);
        } else if (op == QLatin1String("curve")) {
            // Stays in force for later layers of this list; the next call starts with flat caps
            // again.
            cap = Qt::RoundCap;
            QPainterPath path(QPointF(number(layer, "x1"), number(layer, "y1")));
            // For a curve, "cx" and "cy" are the control point, not a centre.
            path.quadTo(QPointF(number(layer, "cx"), number(layer, "cy")), QPointF(number(layer, "x2"), number(layer, "y2")));
            painter.setPen(pen(layer));
            painter.drawPath(path);
        }
    }
    painter.restore();
}

// Radii every 2 pixels from 0.35 r up to, but not including, 0.94 r, at most maxGrooves of them.
// For r = 100 they run 35, 37 and so on to 93, if the cap allows those 30. An r of zero or less
// gives an empty list.
QList<double> RecordPlayerGeometry::grooveRadii(double r)
{
    QList<double> radii;
    for (int i = 0; i < maxGrooves; ++i) {
        const double radius = 0.35 * r + 2.0 * i;
        if (radius >= 0.94 * r)
            break;
        radii << radius;
    }
    return radii;
}

// The order of the layers is the stacking order, from the base up to the spindle. Radii scale with
// the disc, whereas line widths, the marks and the pointer's 4 by 6 pixel offsets are fixed.
QVariantList RecordPlayerGeometry::discLayers() const
{
    const double w = discSize();
    const double r = w / 2;
    const double c = w / 2;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QVariantList layers;
    // 1 base
    layers << gradientFill(c, c, r, c, c, r, m_dark ? css(black) : css(QColor(0xFF151515u)),
                           m_dark ? css(QColor(0xFF1E1E1Eu)) : css(QColor(0xFF2A2A2Au)));
    // 2 sheen: a square of side 1.6 r whose centre is 0.2 r left of and above the disc's
    layers << gradientFill(c, c, 0.95 * r, c - 0.2 * r, c - 0.2 * r, 0.8 * r, css(white, 0.12), css(white, 0.0));
    // 3 rim
    layers << stroke(c, c, r - 1, 2, css(black, 0.6));
    // 4 grooves
    const QList<double> radii = grooveRadii(r);
    const QColor line = m_dark ? white : black;
    // Width and strength follow different cycles, so the pattern repeats every 12 grooves: groove
    // 0 is wide and strong, 3 wide and weak, 4 thin and strong.
    for (int i = 0; i < radii.size(); ++i)
        layers << stroke(c, c, radii[i], i % 3 == 0 ? 1.2 : 0.6, css(line, i % 4 == 0 ? 0.16 : 0.1));
    // 5 label, 6 its ring, 7 its centre
    layers << gradientFill(c, c, 0.22 * r, c, c, 0.22 * r, css(m_secondary, 0.95), css(m_primary, 0.95));
    // Lies inside the label's 0.22 r, so it must come after the label to be seen.
    layers << stroke(c, c, 0.19 * r, 1.5, css(QColor(0xFFFFD700u), 0.6));
    layers << gradientFill(c, c, 0.12 * r, c, c, 0.12 * r, css(white, 0.85), css(white, 0.65));
    // 8 spokes
    for (int k = 0; k < 24; ++k) {
        // 24 steps of 15 degrees make the full turn. As y grows downwards, k = 6, at 90 degrees,
        // points down.
        const double angle = qDegreesToRadians(15.0 * k);
        layers << QVariantMap{{"op", "line"},
                              {"x1", c + 0.4 * r * std::cos(angle)},
                              {"y1", c + 0.4 * r * std::sin(angle)},
                              {"x2", c + 0.88 * r * std::cos(angle)},
                              {"y2", c + 0.88 * r * std::sin(angle)},
                              {"width", 0.5},
                              {"color", css(m_primary, 0.08)}};
    }
    // 9 faint rings
    layers << stroke(c, c, 0.55 * r, 2, css(m_primary, 0.03));
    layers << stroke(c, c, 0.70 * r, 2, css(m_primary, 0.04));
    layers << stroke(c, c, 0.85 * r, 2, css(m_primary, 0.05));
    // 10 marks
    for (int k = 0; k < 4; ++k) {
        // Right, bottom, left and top, in that order.
        const double angle = qDegreesToRadians(90.0 * k);
        layers << fill(c + 0.92 * r * std::cos(angle), c + 0.92 * r * std::sin(angle), 3, css(m_primary, 0.6));
    }
    // 11 highlight
    layers << QVariantMap{{"op", "arc"}, {"cx", c}, {"cy", c}, {"r", 0.16 * r}, {"start", qDegreesToRadians(-45.0)},
                          {"sweep", qDegreesToRadians(90.0)}, {"width", 2}, {"color", css(white, 0.5)}};
    // 12 pointer
    const double top = c - 0.18 * r;
    // The tip comes first and points up, away from the centre: with r = 100 the corners are (100,
    // 82), (96, 88) and (104, 88).
    layers << QVariantMap{{"op", "triangle"}, {"points", QVariantList{c, top, c - 4, top + 6, c + 4, top + 6}}, {"color", css(m_primary)}};
    // 13 spindle
    layers << gradientFill(c, c, 0.03 * r, c, c, 0.03 * r, css(QColor(0xFFE0E0E0u)), css(QColor(0xFF757575u)));
    return layers;
}

// Made for a square of side playerSize(). The stroke keeps 1 pixel inside the edge, so its width
// of 2 is not cut off by the square.
QVariantList RecordPlayerGeometry::wellLayers() const
{
    const double s = playerSize();
    const double c = s / 2;
    return {gradientFill(c, c, c, c, c, c, css(m_primary, m_dark ? 0.2 : 0.15), css(m_secondary, m_dark ? 0.1 : 0.08)),
            stroke(c, c, c - 1, 2, css(m_primary, 0.3))};
}

QRectF RecordPlayerGeometry::tonearmSweep() const
{
    // The canvas's corners about the pivot, turned clockwise on screen from one end of the swing
    // to the other, a degree at a time (the extremes of a turned corner lie within a degree of one).
    const double m = tonearmMargin();
    // Relative to the pivot, which is the point (m + width, m) in the canvas's own coordinates:
    // the arm extends to the left and down from it, with the margin m on every side.
    const QPointF corners[] = {{-tonearmWidth() - m, -m}, {m, -m}, {-tonearmWidth() - m, tonearmHeight() + m}, {m, tonearmHeight() + m}};
    // Starting from zero keeps the pivot itself inside the result.
    double left = 0, top = 0, right = 0, bottom = 0;
    // Counts upwards, so playingAngle must not exceed restingAngle; otherwise no corner is
    // measured and only the padding around the pivot is left.
    for (double angle = playingAngle; angle <= restingAngle; angle += 1) {
        const double c = std::cos(qDegreesToRadians(angle));
        const double s = std::sin(qDegreesToRadians(angle));
        for (const QPointF &p : corners) {
            // With y growing downwards this turns clockwise for a positive angle: at 90 degrees
            // (-100, 0) goes to (0, -100), from the left to the top.
            const double x = p.x() * c - p.y() * s;
            const double y = p.x() * s + p.y() * c;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Rounded outwards to whole pixels, then padded by 2. A left of -10.3 becomes -13 and a right
    // of 4.2 becomes 7, which gives a width of 20.
    left = std::floor(left) - 2;
    top = std::floor(top) - 2;
    return {left, top, std::ceil(right) + 2 - left, std::ceil(bottom) + 2 - top};
}

// Every point is shifted by the margin, so that round caps and circles that reach past the arm's
// box have room on the canvas. The curve comes first and the two circles cover its ends.
QVariantList RecordPlayerGeometry::tonearmLayers() const
{
    const double w = tonearmWidth();
    const double h = tonearmHeight();
    const double m = tonearmMargin();
    return {QVariantMap{{"op", "curve"},
                        {"x1", m + 0.8 * w},
                        {"y1", m},
                        {"cx", m + 0.5 * w},
                        {"cy", m + 0.3 * h},
                        {"x2", m + 0.2 * w},
                        {"y2", m + 0.8 * h},
                        {"width", 4},
                        {"color", css(m_primary, m_dark ? 0.8 : 0.7)}},
            fill(m + 0.8 * w, m, 8, css(m_primary, m_dark ? 0.9 : 0.8)),
            fill(m + 0.2 * w, m + 0.8 * h, 6, css(m_primary))};
}

// The first phase is passed on as it is, so t should already be within 0 to 1; the other two wrap.
// For t = 0.8 the result is 0.8, 0.13 and 0.46.
QVariantList RecordPlayerGeometry::wavePhases(double t)
{
    return {t, std::fmod(t + 0.33, 1.0), std::fmod(t + 0.66, 1.0)};
}

double RecordPlayerGeometry::waveOpacity(double phase) { return 0.55 * std::clamp(1.0 - phase, 0.0, 1.0); }

// Not clamped, unlike the opacity. PulsingRings sizes its picture by the scale at phase 1, which
// is 1.25, so a larger phase would not fit it.
double RecordPlayerGeometry::waveScale(double phase) { return 1.0 + 0.25 * phase; }

// Moves t on by ms as a fraction of wavePeriod: from 0.9, a quarter of a period gives 1.15,
// wrapped to 0.15. fmod keeps the sign, so a step back from 0.1 by the same amount gives -0.15,
// which is lifted to 0.85.
double RecordPlayerGeometry::wavePhaseAfter(double t, double ms)
{
    const double next = std::fmod(t + ms / wavePeriod, 1.0);
    return next < 0 ? next + 1 : next;
}
