#pragma once

#include <QPainterPath>
#include <QSizeF>

// The wave-bottomed clip of the update dialog's header.
class HeaderClipper
{
public:
    // Down the left side to 40 above the bottom, two quadratic curves through the bottom centre,
    // up the right side.
    static QPainterPath getClip(QSizeF size);
    static bool shouldReclip(const HeaderClipper &) { return false; }
};
