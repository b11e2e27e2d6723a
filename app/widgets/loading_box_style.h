#pragma once

#include <QColor>
#include <QList>

// The colours of the search-in-progress box and the modal loading box.
class LoadingBoxStyle
{
public:
    static QColor searchFill(bool dark);
    static QColor searchBorder(bool dark);
    static QColor searchText(bool dark);
    static QColor searchSpinner(bool dark);
    // The loading indicator's card (when it has one) and its message.
    static QColor indicatorCard(bool dark);
    static QColor indicatorMessage(bool dark);
    static QColor modalFill();
    // The loading picture's dots, round the ring: indigo through violet to pink, the same in
    // light and dark.
    static QList<QColor> pictureColors();
    // One frame of the picture: the leading dot moves one place on.
    static constexpr int pictureFrameMs = 90;
};

// The width a large-screen container gives its child: at most `maxWidth` on a large screen,
// everything available otherwise.
double adaptiveContentWidth(double available, double maxWidth, bool largeScreen);
