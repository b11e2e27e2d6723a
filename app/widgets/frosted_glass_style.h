#pragma once

#include "design/design_tokens.h"

#include <QColor>

// The blurred, translucent panel.
class FrostedGlassStyle
{
public:
    static constexpr double defaultRadius = 24;
    static constexpr double blurSigma = 10;
    static QColor fill(bool dark);
    static QColor border(bool dark);
    static BoxShadow dropShadow(bool dark);
    static BoxShadow highlight(bool dark);
};
