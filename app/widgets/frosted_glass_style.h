#pragma once

#include "design/design_tokens.h"

#include <QColor>
#include <QList>

// The blurred, translucent panel.
class FrostedGlassStyle
{
public:
    static constexpr double defaultRadius = 24;
    static constexpr double blurSigma = 10;
    static QColor fill(bool dark);
    // A light diagonal gradient for a large panel, such as the home shell's side bar: a little
    // more opaque at the top left than at the bottom right.
    static QList<QColor> diagonalFill(bool dark);
    static QColor border(bool dark);
    static BoxShadow dropShadow(bool dark);
    static BoxShadow highlight(bool dark);
};
