/*
 * Drawing is forwarded to the PosterPaint helper, and two painters count as equal when their
 * images share a cache key.
 */
#include "share_poster_image_painter.h"

#include "poster_painting.h"

void SharePosterImagePainter::paint(QPainter &painter, const QRectF &area) const { PosterPaint::drawPicture(painter, image, area); }

bool SharePosterImagePainter::shouldRepaint(const SharePosterImagePainter &oldPainter) const
{
    return image.cacheKey() != oldPainter.image.cacheKey();
}
