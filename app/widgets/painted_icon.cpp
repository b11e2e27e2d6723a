/*
 * Paints one SVG path in one colour; each setter that changes something calls changeLook(), and
 * pictureKey() is built from the same two values that paintPicture() draws with.
 */
#include "painted_icon.h"

#include "svg_path.h"

#include <QDataStream>
#include <QPainter>

PaintedIcon::PaintedIcon(QQuickItem *parent) : CachedPaintItem(parent) {}

void PaintedIcon::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    emit pathChanged();
    changeLook();
}

void PaintedIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    changeLook();
}

QByteArray PaintedIcon::pictureKey() const
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << quint64(m_color.rgba64()) << m_path;
    return key;
}

void PaintedIcon::paintPicture(QPainter &painter, QSizeF size) const
{
    if (m_path.isEmpty() || m_color.alpha() == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Both axes use the width's factor, so the icon is never stretched: a 48 x 60 item scales by 2
    // and leaves the bottom 12 empty.
    painter.scale(size.width() / 24, size.width() / 24);
    painter.fillPath(parseSvgPath(m_path), m_color);
}
