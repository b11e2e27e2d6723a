#pragma once

#include <QPainterPath>
#include <QPointF>

// Geometry of the quest map, in logical pixels: the node size S, the vertical step H between node
// tops, the path's centre line X0 and its swing A, and the content box the nodes stand in.
struct QuestMapLayout
{
    double nodeSize = 80;
    double step = 110;
    double centerX = 0;
    double amplitude = 0;
    double contentWidth = 0;
    // Free space around the content box.
    double sidePadding = 0;
    double bottomPadding = 40;

    // Large screens: S 110, H 145, X0 400, A 200 in an 800-wide box with 40 at both sides. Other
    // screens: S 80, H 110, X0 = W / 2, A = W / 4 over the full width W.
    static QuestMapLayout of(bool large, double width);

    // sin(π i / 2): 0, 1, 0, −1, ... exactly.
    static double swing(int index);

    // Top-left corner of node `index` in the content box.
    QPointF nodeOrigin(int index) const;
    // Centre of node `index`'s circle square, where the path runs through.
    QPointF nodeCentre(int index) const;
    // n × H + 100.
    double contentHeight(int count) const { return count * step + 100; }
    // The winding path through the first `count` node centres (empty below two nodes).
    QPainterPath path(int count) const;
};
