#pragma once

#include <QColor>

// Colours and counts of the skeleton lists that pages show before their first data.
class SkeletonStyle
{
public:
    enum Kind { favoriteWords, favoriteCategory, learningRecord };

    static QColor shimmerBase(bool dark);
    static QColor shimmerHighlight(bool dark);

    struct Card
    {
        int count;
        double left, top, right, bottom; // list spacing
        double radius;
        QColor fill;
        QColor border;   // transparent: none
        QColor shadow;   // transparent: none (offset (0, 4), blur 16)
        double padding;  // inside the card
        double gap;      // below each card
    };
    static Card card(Kind kind, bool dark);
};
