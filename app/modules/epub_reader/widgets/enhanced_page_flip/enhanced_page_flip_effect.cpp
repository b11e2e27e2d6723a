/*
 * Paints a turning page by cutting its snapshot into vertical strips one logical pixel wide and
 * placing each on its own. The page's value is first turned into fractions of the page width,
 * which then steer the strips, the page colour under them, the outer shadow and the bands at the
 * curl's edge. The drawing functions are static and keep no state, so the item's paint only hands
 * over its stored image, value and colour. The setters compare before they store, notify and
 * schedule a repaint.
 */
#include "enhanced_page_flip_effect.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The Gaussian sigma of a blur radius.
double sigmaOf(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0.0; }

// A soft shadow around `rect`: layered, growing outlines fading outwards (an outer blur).
void outerShadow(QPainter *painter, const QRectF &rect, const QColor &colour, double sigma)
{
    if (sigma <= 0)
        return;
    const int steps = 6;
    painter->save();
    painter->setPen(Qt::NoPen);
    QPainterPath outside;
    outside.addRect(rect.adjusted(-3 * sigma, -3 * sigma, 3 * sigma, 3 * sigma));
    QPainterPath inner;
    inner.addRect(rect);
    // The layers below are drawn as full rectangles, so the clip cuts out the rectangle itself;
    // without it they would darken the page too.
    painter->setClipPath(outside.subtracted(inner));
    for (int i = steps; i >= 1; --i) {
        const double spread = sigma * 3.0 * i / steps;
        QColor c = colour;
        // The layers overlap, so the darkness adds up towards the rectangle. The widest (i = 6)
        // gets about 0.04 of the colour's alpha, the narrowest (i = 1) 0.25.
        c.setAlphaF(float(colour.alphaF() * (1.0 - double(i - 1) / steps) / steps * 1.5));
        painter->setBrush(c);
        painter->drawRect(rect.adjusted(-spread, -spread, spread, spread));
    }
    painter->restore();
}

void blurredLine(QPainter *painter, QPointF from, QPointF to, const QColor &colour, double width, double sigma)
{
    painter->save();
    const int steps = 4;
    for (int i = steps; i >= 0; --i) {
        QColor c = colour;
        const double grow = sigma * 2.0 * i / steps;
        // The widest stroke comes first with a fifth of the alpha; the last (i = 0) has the bare
        // width and the full alpha, which gives a sharp core in a soft halo.
        c.setAlphaF(float(colour.alphaF() / (i + 1)));
        painter->setPen(QPen(c, width + grow, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(from, to);
    }
    painter->restore();
}

} // namespace

EnhancedPageFlipEffect::Geometry EnhancedPageFlipEffect::geometry(double value)
{
    Geometry g;
    g.slide = 0.85 * (1.0 - value);
    // Both branches meet at slide 0.2, where 0.9 * 0.2 equals maxCurl, so the curl does not jump.
    // Value 1 gives slide 0, curl 0 and edge 1; value 0 gives slide 0.85, curl 0.18, width 0.82
    // and edge -0.03, which puts the page wholly beyond the left side.
    g.curl = g.slide >= 0.2 ? maxCurl : 0.9 * g.slide;
    g.width = 1.0 - g.curl;
    g.edge = g.width - g.slide;
    return g;
}

QRectF EnhancedPageFlipEffect::stripTarget(int g, double pageWidth, double pageHeight, double imageWidth, double imageHeight,
                                           double value)
{
    const Geometry geo = geometry(value);
    const double h = g / pageWidth;
    const double r = imageHeight / imageWidth;
    // One full sine wave spans the page and travels with the value. Adding 1.1 keeps the factor
    // positive even at the wave's lowest point, and a flat page has curl 0 and so no bulge.
    const double s = (std::sin(2 * std::numbers::pi * (h - (1 - value))) + 1.1) * geo.curl;
    const double y = s * (pageHeight * geo.curl * geo.slide * r - (r - 1) / 2);
    // With W = 400 and value 0.5 the width is 0.82 and the slide 0.425, so strip 200 lands at
    // (0.41 - 0.425) * 400 = -6.
    const double left = (h * geo.width - geo.slide) * pageWidth;
    // The height grows by y at the top and at the bottom. Being 1.1 wide, a strip overlaps its
    // neighbour, which starts at most one pixel further on, and no seam shows.
    return QRectF(QPointF(left, -y), QPointF(left + 1.1, pageHeight + y));
}

void EnhancedPageFlipEffect::paintCurl(QPainter *painter, const QSizeF &size, const QImage &image, double value,
                                       const QColor &background)
{
    const double W = size.width();
    const double H = size.height();
    const Geometry geo = geometry(value);
    const QRectF covered(0, 0, W * geo.edge, H);
    // Near value 0 the edge is negative and nothing of the page is left to cover or to shade.
    if (covered.width() > 0)
        painter->fillRect(covered, background);
    if (value != 0.0 && covered.width() > 0)
        outerShadow(painter, covered, QColor(0, 0, 0, 0x8A), sigmaOf((1 - geo.edge) * 32 + 8));
    if (!image.isNull() && W > 0) {
        const double iw = image.width();
        const double ih = image.height();
        for (int g = 0; g < W; ++g) {
            const double h = g / W;
            // The column is picked by its share of the width, so the image may have another
            // resolution: on an 800 pixel image and a 400 wide page, strip 100 reads column 200.
            const QRectF source(h * iw, 0, 1, ih);
            painter->drawImage(stripTarget(g, W, H, iw, ih, value), image, source);
        }
    }
    paintCurlEdge(painter, size, geo.curl, value, geo.edge);
}

void EnhancedPageFlipEffect::paintCurlEdge(QPainter *painter, const QSizeF &size, double curl, double value, double edge)
{
    const double W = size.width();
    const double H = size.height();
    if (W <= 0 || H <= 0)
        return;
    const double X = edge * W;
    const double t = std::clamp(curl / maxCurl, 0.0, 1.0);
    const double I = t * ((1 - value) * 0.65 + 0.35);
    // With W = 400 and I = 1 the band is 26 * 1.55 = 40.3 wide; the floor of 14 keeps it visible
    // on narrow pages.
    const double band = std::max(14.0, 0.065 * W) * (0.9 * I + 0.65);
    painter->save();

    QLinearGradient shadow(QPointF(X - band, 0), QPointF(X, 0));
    shadow.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0));
    shadow.setColorAt(1, QColor::fromRgbF(0, 0, 0, float((0.35 * I + 0.1) * shadowStrength)));
    // Multiply can only darken and Screen, used for the light below, can only brighten; the
    // transparent ends of both gradients leave the pixels as they are.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->fillRect(QRectF(X - band, 0, band, H), shadow);

    QLinearGradient light(QPointF(X, 0), QPointF(X + band, 0));
    light.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
    light.setColorAt(1, QColor::fromRgbF(1, 1, 1, float((0.3 * I + 0.08) * highlightStrength)));
    light.setSpread(QGradient::PadSpread);
    painter->setCompositionMode(QPainter::CompositionMode_Screen);
    // Left of X the gradient is transparent (padded with its first stop).
    painter->fillRect(QRectF(X - 0.15 * band, 0, band, H), light);

    // The lines need plain blending again: a black line would have no effect under Screen.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const double lineWidth = std::max(1.0, 1.3 * I + 1);
    blurredLine(painter, QPointF(X, 0.03 * H), QPointF(X, H - 0.03 * H),
                QColor::fromRgbF(1, 1, 1, float((0.4 * I + 0.1) * highlightStrength)), lineWidth, sigmaOf(4 * I + 2));
    blurredLine(painter, QPointF(X - 1.2, 0.03 * H), QPointF(X - 1.2, H - 0.03 * H),
                QColor::fromRgbF(0, 0, 0, float(0.1 * I)), lineWidth + 0.6, sigmaOf(6 * I + 3));
    painter->restore();
}

bool EnhancedPageFlipEffect::shouldRepaint(const QImage &image, double value, const QImage &oldImage, double oldValue)
{
    // The cache key tells image data apart by identity, not by pixels: copies that share data
    // count as equal, a separately made image with the same content as new.
    return image.cacheKey() != oldImage.cacheKey() || value != oldValue;
}

EnhancedPageFlipEffect::EnhancedPageFlipEffect(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void EnhancedPageFlipEffect::setImage(const QImage &image)
{
    // The current value is passed on both sides, so only the image decides here; setValue does the
    // reverse.
    if (!shouldRepaint(image, m_value, m_image, m_value))
        return;
    m_image = image;
    emit imageChanged();
    update();
}

void EnhancedPageFlipEffect::setValue(double value)
{
    if (!shouldRepaint(m_image, value, m_image, m_value))
        return;
    m_value = value;
    emit valueChanged();
    update();
}

void EnhancedPageFlipEffect::setBackgroundColor(const QColor &color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged();
    update();
}

void EnhancedPageFlipEffect::paint(QPainter *painter)
{
    paintCurl(painter, size(), m_image, m_value, m_backgroundColor);
}
