/*
 * Draws a blurred copy of a text as a painted Quick item. The setters and a size change drop the
 * cached picture and request a repaint; paint() then rebuilds it by drawing the text sharp into an
 * image of device pixels, blurring that, and keeping the result for later paints. The blur is
 * three rounds of a row pass and a column pass of a running average, so its cost per pixel does
 * not grow with the radius.
 */
#include "glyph_shadow.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a running box average of `radius` along rows (horizontal) or columns, on every
// channel of a premultiplied ARGB image.
void boxPass(QImage &image, int radius, bool horizontal)
{
    // A radius of 0 means a window of one pixel, which would only copy the image onto itself.
    if (radius <= 0)
        return;
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    const int window = 2 * radius + 1;
    // Each line is copied out first, because the image is overwritten as the window moves while
    // the original values are still needed when they leave the sum.
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = horizontal ? image.pixel(i, l) : image.pixel(l, i);
        int sum[4] = {0, 0, 0, 0};
        const auto add = [&](int i, int sign) {
            // Positions outside the line add nothing, yet the sum is still divided by the full
            // window, so the surroundings count as transparent. With radius 1, alphas 0, 255, 0
            // become 85, 85, 85.
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[std::size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        // Loads the window for position 0 except its right end, which the loop below adds before
        // it writes each pixel.
        for (int i = -radius; i < radius; ++i)
            add(i, 1);
        for (int i = 0; i < length; ++i) {
            add(i + radius, 1);
            const QRgb out = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            if (horizontal)
                image.setPixel(i, l, out);
            else
                image.setPixel(l, i, out);
            // The left end leaves only after the pixel is written; the same offsets as in the add
            // above keep the window at exactly 2 * radius + 1 positions.
            add(i - radius, -1);
        }
    }
}

} // namespace

GlyphShadow::GlyphShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlyphShadow::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidate();
    emit textChanged();
}

void GlyphShadow::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    invalidate();
    emit fontChanged();
}

void GlyphShadow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    invalidate();
    emit colorChanged();
}

void GlyphShadow::setBlur(double blur)
{
    if (qFuzzyCompare(blur, m_blur))
        return;
    m_blur = blur;
    invalidate();
    emit blurChanged();
}

void GlyphShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the cached picture, since only the size enters into it.
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

void GlyphShadow::invalidate()
{
    // A null image is the mark by which paint() knows it has to render again.
    m_cache = QImage();
    update();
}

QImage GlyphShadow::blurred(const QImage &source, double blur)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A blur radius r is a Gaussian of sigma 0.57735 r + 0.5; three box passes of width w give
    // sigma² = 3 (w² − 1) / 12.
    const double sigma = blur > 0 ? 0.57735 * blur + 0.5 : 0;
    // Solves the variance formula above for w. A blur of 10 gives sigma 6.27 and width 13, so
    // radius 6; a blur of 4 gives width 6, and the integer division makes that radius 2, a window
    // of 5. A blur of 0 gives width 1 and radius 0, which leaves the pixels as they are.
    const int width = int(std::lround(std::sqrt(4 * sigma * sigma + 1)));
    const int radius = std::max(0, (width - 1) / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, radius, true);
        boxPass(image, radius, false);
    }
    return image;
}

void GlyphShadow::paint(QPainter *painter)
{
    if (m_text.isEmpty() || width() <= 0 || height() <= 0)
        return;
    if (m_cache.isNull()) {
        const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        // Rounded up so that a fractional size still covers the whole item: 20.3 wide at a ratio
        // of 2 needs 41 pixels.
        QImage sharp(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                     QImage::Format_ARGB32_Premultiplied);
        sharp.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is handed to the blur.
            QPainter glyph(&sharp);
            glyph.setRenderHint(QPainter::TextAntialiasing);
            glyph.scale(dpr, dpr);
            glyph.setFont(m_font);
            glyph.setPen(m_color);
            glyph.drawText(QRectF(0, 0, width(), height()), Qt::AlignCenter, m_text);
        }
        // The image is in device pixels, so the blur is scaled too; otherwise the shadow would
        // look tighter on denser screens.
        m_cache = blurred(sharp, m_blur * dpr);
        m_cache.setDevicePixelRatio(dpr);
    }
    painter->drawImage(QRectF(0, 0, width(), height()), m_cache);
}
