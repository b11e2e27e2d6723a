#pragma once

#include "cached_paint_item.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An outline icon painted from its SVG path data on a 24 x 24 grid, scaled to the item's width
// and filled in one colour. KitIcon shows it on Qt Quick's software renderer in place of a Shape:
// an image node is cut by every clip around it, where that renderer draws a Shape's node uncut
// whenever the clip it is handed is empty (a Shape only a few pixels into a list's edge).
class PaintedIcon : public CachedPaintItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit PaintedIcon(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void pathChanged();
    void colorChanged();

protected:
    QByteArray pictureKey() const override;
    void paintPicture(QPainter &painter, QSizeF size) const override;

private:
    QString m_path;
    QColor m_color = Qt::white;
};
