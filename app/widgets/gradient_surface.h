#pragma once

#include "cached_paint_item.h"

#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A rounded box filled with a plain colour or a diagonal gradient (top left to bottom right,
// evenly spaced stops), with an optional border. Painted, so it looks the same on every renderer;
// surfaces alike (the cards of a list, a page's background opened again) share one picture.
class GradientSurface : public CachedPaintItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)

public:
    explicit GradientSurface(QQuickItem *parent = nullptr);

    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);

    // Paints, on a worker thread, the picture of a surface of this look at `size`, for a surface
    // that will show soon (see CachedPaintItem::paintAhead()).
    static void paintAhead(QSizeF size, double devicePixelRatio, const QVariantList &colors, double radius = 0,
                           const QColor &borderColor = Qt::transparent, double borderWidth = 0);

    // Paints the fill of a surface of `colors` over `size` as the item paints it, with no corner
    // radius or border (for a painter that lays a surface under its own drawing).
    static void paintFill(QPainter &painter, QSizeF size, const QVariantList &colors);

signals:
    void colorsChanged();
    void radiusChanged();
    void borderColorChanged();
    void borderWidthChanged();

protected:
    QByteArray pictureKey() const override;
    void paintPicture(QPainter &painter, QSizeF size) const override;
    bool pictureIsOpaque() const override;

private:
    struct Look
    {
        QVariantList colors;
        double radius = 0;
        QColor borderColor = Qt::transparent;
        double borderWidth = 0;

        QByteArray key() const;
        bool isOpaque() const;
        void paint(QPainter &painter, QSizeF size) const;
    };
    Look look() const { return {m_colors, m_radius, m_borderColor, m_borderWidth}; }

    QVariantList m_colors;
    double m_radius = 0;
    QColor m_borderColor = Qt::transparent;
    double m_borderWidth = 0;
};
