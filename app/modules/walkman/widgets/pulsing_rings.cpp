/*
 * Draws the rings on the CPU into an image and shows it as a scene graph texture. A setter that
 * sees a new value stores it in the shared look, marks the picture dirty and asks for a repaint;
 * the next updatePaintNode then has the painter make a new picture at the window's pixel ratio.
 * The painter works out one colour per quarter pixel of radius and lays these out through a list
 * of the pixels of one quadrant. That list is kept while size and covered radius stay the same, so
 * a change of phase costs only a new colour table and the copying.
 */
#include "pulsing_rings.h"

#include "record_player_geometry.h"

#include "picture_node.h"

#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A premultiplied colour, components 0 to 1.
struct Premultiplied
{
    double r = 0, g = 0, b = 0, a = 0;

    Premultiplied operator*(double k) const { return {r * k, g * k, b * k, a * k}; }
    Premultiplied operator+(const Premultiplied &o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // This colour drawn over `under`.
    Premultiplied over(const Premultiplied &under) const { return *this + under * (1 - a); }
    QRgb rgb() const
    {
        const auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        const int alpha = channel(a);
        // Rounding may not lift a colour channel above its alpha in a premultiplied pixel.
        return qRgba(std::min(channel(r), alpha), std::min(channel(g), alpha), std::min(channel(b), alpha), alpha);
    }
};

Premultiplied premultiplied(const QColor &color, double alpha)
{
    const double a = color.alphaF() * alpha;
    return {color.redF() * a, color.greenF() * a, color.blueF() * a, a};
}

// One ring at its phase, in device pixels.
struct Ring
{
    double radius;
    double border;
    double opacity;
    Premultiplied fill;
    Premultiplied line;

    // The ring's colour at `r` from the centre: the gradient disc, edge smoothed over a pixel,
    // under its border, at the ring's opacity.
    Premultiplied at(double r) const
    {
        // Coverage falls from 1 to 0 over the pixel around the edge: for radius 100 it is 1 at r =
        // 99.5, 0.5 at 100 and 0 at 100.5.
        const double inside = std::clamp(radius - r + 0.5, 0.0, 1.0);
        if (inside <= 0)
            return {};
        const double x = r / radius;
        // Full strength up to 60 % of the radius, then linear to zero: x = 0.8 gives 0.2 / 0.4 =
        // 0.5.
        const double gradient = x <= 0.6 ? 1.0 : std::max(0.0, (1 - x) / 0.4);
        // The border is the disc's coverage less that of a disc smaller by the border's width.
        // With radius 100, border 1.25 and r = 99 that is 1 - 0.25 = 0.75.
        const double band = std::max(0.0, inside - std::clamp(radius - border - r + 0.5, 0.0, 1.0));
        return ((line * band).over(fill * (gradient * inside))) * opacity;
    }
};

constexpr int stepsPerPixel = 4;

// The rings' node: their picture, and its side in logical pixels.
struct RingsNode : PictureNode
{
    using PictureNode::PictureNode;
    double side = 0;
};

} // namespace

PulsingRings::PulsingRings(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void PulsingRings::setDiameter(double value)
{
    if (qFuzzyCompare(m_look.diameter, value))
        return;
    m_look.diameter = value;
    emit diameterChanged();
    changed();
}

void PulsingRings::setColor(const QColor &value)
{
    if (m_look.color == value)
        return;
    m_look.color = value;
    emit colorChanged();
    changed();
}

void PulsingRings::setDark(bool value)
{
    if (m_look.dark == value)
        return;
    m_look.dark = value;
    emit darkChanged();
    changed();
}

void PulsingRings::setPhase(double value)
{
    // Compared exactly, unlike the sizes, so even the smallest step of the phase makes a new
    // picture.
    if (m_look.phase == value)
        return;
    m_look.phase = value;
    emit phaseChanged();
    changed();
}

void PulsingRings::setCoveredRadius(double value)
{
    if (qFuzzyCompare(m_look.coveredRadius, value))
        return;
    m_look.coveredRadius = value;
    emit coveredRadiusChanged();
    changed();
}

// Both steps are needed: update() gets updatePaintNode called, and the flag tells it to paint
// again instead of keeping the texture it has.
void PulsingRings::changed()
{
    m_dirty = true;
    update();
}

// The 4 extra pixels leave 2 on each side for the smoothed edge: a diameter of 200 gives 250 + 4 =
// 254.
double PulsingRings::pictureSide(double diameter) { return diameter * RecordPlayerGeometry::waveScale(1) + 4; }

QImage PulsingRings::picture(const Look &look)
{
    Painter painter;
    return painter.paint(look);
}

QImage PulsingRings::Painter::paint(const Look &look)
{
    const double dpr = std::max(look.devicePixelRatio, 0.1);
    const int side = int(std::ceil(pictureSide(look.diameter) * dpr));
    if (side <= 0)
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, and the loops below write only those that have a
    // colour.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);

    // The pixels between the covered circle and the largest ring: those of a quarter, by their
    // distance from the centre, worked out once for the picture's size.
    const double inner = std::max(0.0, look.coveredRadius * dpr);
    // One device pixel beyond the largest ring takes in its smoothed edge, which reaches half a
    // pixel out.
    const double outer = look.diameter / 2 * RecordPlayerGeometry::waveScale(1) * dpr + 1;
    if (outer <= inner)
        return image;
    // The member starts with an inner radius of -1, which the clamped value never equals, so the
    // first call always builds the list.
    if (side != m_side || inner != m_inner || outer != m_outer) {
        m_side = side;
        m_inner = inner;
        m_outer = outer;
        m_quarter.clear();
        const double centre = side / 2.0;
        // With an odd side the middle row and column belong to the quarter and mirror onto
        // themselves: for side 5, y = 2 has dy = 0 and its mirror is 5 - 1 - 2 = 2.
        for (int y = side / 2; y < side; ++y) {
            const double dy = y + 0.5 - centre;
            for (int x = side / 2; x < side; ++x) {
                const double dx = x + 0.5 - centre;
                const double r = std::sqrt(dx * dx + dy * dy);
                // The distance only grows along the row, so the rest of it lies outside too.
                if (r >= outer)
                    break;
                if (r >= inner)
                    m_quarter.push_back({x, y, int((r - inner) * stepsPerPixel + 0.5)});
            }
        }
        // Two spare entries keep the rounded step inside the table: a span of 10 pixels gives 42
        // entries, while the highest step is 40.
        m_steps = int(std::ceil((outer - inner) * stepsPerPixel)) + 2;
    }

    // The three rings, the last on top, a quarter pixel's step at a time from the covered circle.
    std::array<Ring, 3> rings{};
    const QVariantList phases = RecordPlayerGeometry::wavePhases(look.phase);
    const QColor line = look.dark ? QColor(Qt::white) : QColor(Qt::black);
    for (int i = 0; i < 3; ++i) {
        const double p = phases.value(i).toDouble();
        const double f = std::clamp(1 - p, 0.0, 1.0);
        const double scale = RecordPlayerGeometry::waveScale(p);
        // The border is scaled with its ring, as if the whole circle were enlarged: at phase 0.5
        // it is 1.125 logical pixels wide.
        rings[size_t(i)] = {look.diameter / 2 * scale * dpr, scale * dpr, RecordPlayerGeometry::waveOpacity(p),
                            premultiplied(look.color, 0.1 * f), premultiplied(line, 0.08)};
    }
    std::vector<QRgb> table(static_cast<size_t>(m_steps), 0);
    for (size_t i = 0; i < table.size(); ++i) {
        const double r = inner + double(i) / stepsPerPixel;
        Premultiplied colour;
        for (const Ring &ring : rings)
            colour = ring.at(r).over(colour);
        table[i] = colour.rgb();
    }

    // Each pixel of the quarter and its mirror images in the other three.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QuarterPixel &pixel : m_quarter) {
        const QRgb colour = table[size_t(pixel.step)];
        if (!colour)
            continue;
        const int mx = side - 1 - pixel.x;
        const int my = side - 1 - pixel.y;
        auto *lower = reinterpret_cast<QRgb *>(bits + pixel.y * stride);
        auto *upper = reinterpret_cast<QRgb *>(bits + my * stride);
        // The rows were found through the stride, as a line's bytes belong to the image's layout,
        // not to this loop.
        lower[pixel.x] = lower[mx] = upper[pixel.x] = upper[mx] = colour;
    }
    return image;
}

void PulsingRings::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The picture is made in device pixels, so a new ratio, or a window that may have another one,
    // makes it stale.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        changed();
    QQuickItem::itemChange(change, value);
}

// Owns the old node's fate: it is returned for reuse, or deleted before null is returned.
QSGNode *PulsingRings::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<RingsNode *>(old);
    if (m_look.diameter <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new RingsNode(window());
        // A new node has no texture yet, so it needs a picture even when no property has changed
        // since the last one.
        m_dirty = true;
    }
    if (m_dirty) {
        Look look = m_look;
        look.devicePixelRatio = window()->effectiveDevicePixelRatio();
        const QImage image = m_painter.paint(look);
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        node->show(window(), image);
        // Back to logical pixels, so that one texture pixel falls on one device pixel: 381 pixels
        // at ratio 1.5 are shown 254 wide.
        node->side = image.width() / look.devicePixelRatio;
        m_dirty = false;
    }
    // Set on each call, outside the dirty branch, since the item's size moves the centre without
    // needing a new picture.
    node->image->setRect(QRectF(width() / 2 - node->side / 2, height() / 2 - node->side / 2, node->side, node->side));
    return node;
}
