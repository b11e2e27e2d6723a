#include "gradient_surface.h"

#include <QDataStream>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

GradientSurface::GradientSurface(QQuickItem *parent) : CachedPaintItem(parent)
{
    connect(this, &GradientSurface::changed, this, &QQuickItem::update);
}

void GradientSurface::setColors(const QVariantList &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit changed();
}

void GradientSurface::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit changed();
}

void GradientSurface::setBorderColor(const QColor &color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    emit changed();
}

void GradientSurface::setBorderWidth(double width)
{
    if (qFuzzyCompare(m_borderWidth, width))
        return;
    m_borderWidth = width;
    emit changed();
}

QByteArray GradientSurface::pictureKey() const
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << m_radius << m_borderWidth << quint64(m_borderColor.rgba64());
    for (const QVariant &color : m_colors)
        out << quint64(color.value<QColor>().rgba64());
    return key;
}

bool GradientSurface::pictureIsOpaque() const
{
    if (m_colors.isEmpty() || m_radius > 0)
        return false;
    const bool opaqueFill = std::all_of(m_colors.begin(), m_colors.end(), [](const QVariant &c) { return c.value<QColor>().alpha() == 255; });
    return opaqueFill && (m_borderWidth <= 0 || m_borderColor.alpha() == 0 || m_borderColor.alpha() == 255);
}

void GradientSurface::paintPicture(QPainter &painter, QSizeF size) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), size);
    QBrush fill(Qt::transparent);
    if (m_colors.size() == 1) {
        fill = QBrush(m_colors.front().value<QColor>());
    } else if (m_colors.size() > 1) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        for (qsizetype i = 0; i < m_colors.size(); ++i)
            gradient.setColorAt(double(i) / double(m_colors.size() - 1), m_colors[i].value<QColor>());
        fill = QBrush(gradient);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(shape, fill);
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        // The border lies inside the box.
        const double inset = m_borderWidth / 2;
        const QRectF line = box.adjusted(inset, inset, -inset, -inset);
        const double r = std::max(0.0, m_radius - inset);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line, r, r);
    }
}
