#include "gradient_surface.h"

#include <QDataStream>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

GradientSurface::GradientSurface(QQuickItem *parent) : CachedPaintItem(parent)
{
}

void GradientSurface::setColors(const QVariantList &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit colorsChanged();
    changeLook();
}

void GradientSurface::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    changeLook();
}

void GradientSurface::setBorderColor(const QColor &color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    emit borderColorChanged();
    changeLook();
}

void GradientSurface::setBorderWidth(double width)
{
    if (qFuzzyCompare(m_borderWidth, width))
        return;
    m_borderWidth = width;
    emit borderWidthChanged();
    changeLook();
}

QByteArray GradientSurface::Look::key() const
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << radius << borderWidth << quint64(borderColor.rgba64());
    for (const QVariant &color : colors)
        out << quint64(color.value<QColor>().rgba64());
    return key;
}

bool GradientSurface::Look::isOpaque() const
{
    if (colors.isEmpty() || radius > 0)
        return false;
    const bool opaqueFill = std::all_of(colors.begin(), colors.end(), [](const QVariant &c) { return c.value<QColor>().alpha() == 255; });
    return opaqueFill && (borderWidth <= 0 || borderColor.alpha() == 0 || borderColor.alpha() == 255);
}

void GradientSurface::Look::paint(QPainter &painter, QSizeF size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), size);
    QBrush fill(Qt::transparent);
    if (colors.size() == 1) {
        fill = QBrush(colors.front().value<QColor>());
    } else if (colors.size() > 1) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(double(i) / double(colors.size() - 1), colors[i].value<QColor>());
        fill = QBrush(gradient);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, fill);
    if (borderWidth > 0 && borderColor.alpha() > 0) {
        // The border lies inside the box.
        const double inset = borderWidth / 2;
        const QRectF line = box.adjusted(inset, inset, -inset, -inset);
        const double r = std::max(0.0, radius - inset);
        painter.setPen(QPen(borderColor, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line, r, r);
    }
}

void GradientSurface::paintFill(QPainter &painter, QSizeF size, const QVariantList &colors)
{
    painter.save();
    Look{colors}.paint(painter, size);
    painter.restore();
}

QByteArray GradientSurface::pictureKey() const { return look().key(); }

bool GradientSurface::pictureIsOpaque() const { return look().isOpaque(); }

void GradientSurface::paintPicture(QPainter &painter, QSizeF size) const { look().paint(painter, size); }

void GradientSurface::paintAhead(QSizeF size, double devicePixelRatio, const QVariantList &colors, double radius,
                                 const QColor &borderColor, double borderWidth)
{
    const Look look{colors, radius, borderColor, borderWidth};
    CachedPaintItem::paintAhead(staticMetaObject.className(), look.key(), size, devicePixelRatio, look.isOpaque(),
                                [look](QPainter &painter, QSizeF at) { look.paint(painter, at); });
}
