#include "blurred_text.h"

#include "blurred_backdrop.h"
#include "surface_shadow.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

BlurredText::BlurredText(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void BlurredText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    update();
}

void BlurredText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit fontChanged();
    update();
}

void BlurredText::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void BlurredText::setBlur(double blur)
{
    if (m_blur == blur)
        return;
    m_blur = blur;
    emit blurChanged();
    update();
}

// The blur reaches about three of its sigmas beyond the text.
double BlurredText::margin() const { return std::ceil(3 * SurfaceShadow::sigmaFor(m_blur)); }

void BlurredText::paint(QPainter *painter)
{
    const double m = margin();
    const QSizeF box(width() - 2 * m, height() - 2 * m);
    if (m_text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage text(QSize(int(std::ceil(box.width() * dpr)), int(std::ceil(box.height() * dpr))), QImage::Format_ARGB32_Premultiplied);
    text.setDevicePixelRatio(dpr);
    text.fill(Qt::transparent);
    {
        QPainter p(&text);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(m_font);
        p.setPen(m_color);
        p.drawText(QRectF(QPointF(0, 0), box), Qt::AlignCenter | Qt::TextWordWrap, m_text);
    }
    const QImage glow = BlurredBackdrop::blurred(text, SurfaceShadow::sigmaFor(m_blur) * dpr);
    if (glow.isNull())
        return;
    // Where the text's origin lies in the blurred picture, and the picture's size, in logical
    // pixels: it is drawn scaled up smoothly from the fraction of the size it was blurred at.
    const double ratio = glow.devicePixelRatio();
    const double inset = glow.offset().x() / ratio;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(m - inset, m - inset, glow.width() / ratio, glow.height() / ratio), glow, QRectF(glow.rect()));
}
