#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

// Draws one decoded picture stretched over the whole area it is given (high-quality filtering).
class SharePosterImagePainter
{
public:
    explicit SharePosterImagePainter(QImage image) : image(std::move(image)) {}

    void paint(QPainter &painter, const QRectF &area) const;
    // True only when `oldPainter` holds another picture.
    bool shouldRepaint(const SharePosterImagePainter &oldPainter) const;

    QImage image;
};
