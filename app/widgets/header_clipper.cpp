#include "header_clipper.h"

QPainterPath HeaderClipper::getClip(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath path(QPointF(0, 0));
    path.lineTo(0, h - 40);
    path.quadTo(QPointF(w / 4, h), QPointF(w / 2, h));
    path.quadTo(QPointF(3 * w / 4, h), QPointF(w, h - 40));
    path.lineTo(w, 0);
    path.closeSubpath();
    return path;
}
