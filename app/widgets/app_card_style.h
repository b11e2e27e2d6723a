#pragma once

#include "design/design_tokens.h"

#include <QColor>
#include <QList>

// The rounded card surface of the check-in pages.
class AppCardStyle
{
public:
    static constexpr double radius = 20;
    static constexpr double defaultMargin = 16;
    static QColor _getCardColor(bool dark);
    // Top left to bottom right, stops 0, 0.5 and 1.
    static QList<QColor> _buildCardGradient(bool dark);
    static QColor border(bool dark);
    // Outer shadow first, then the top highlight.
    static QList<BoxShadow> shadows(bool dark);
};
