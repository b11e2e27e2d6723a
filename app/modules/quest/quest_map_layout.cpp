/*
 * Derives the map's node positions and its curve from one set of numbers. The vertical offset of
 * 20 stands in both nodeOrigin and nodeCentre; changed in one alone, it would move the curve off
 * the nodes.
 */
#include "quest_map_layout.h"

#include <algorithm>

QuestMapLayout QuestMapLayout::of(bool large, double width)
{
    QuestMapLayout layout;
    if (large) {
        layout.nodeSize = 110;
        layout.step = 145;
        layout.centerX = 400;
        layout.amplitude = 200;
        layout.sidePadding = 40;
        // A width of 600 gives 520; below 80 the result stays 0, above 880 it stays 800.
        layout.contentWidth = std::clamp(width - 2 * layout.sidePadding, 0.0, 800.0);
    } else {
        layout.nodeSize = 80;
        layout.step = 110;
        layout.centerX = width / 2;
        layout.amplitude = 0.25 * width;
        layout.contentWidth = std::max(width, 0.0);
    }
    return layout;
}

double QuestMapLayout::swing(int index)
{
    static constexpr double values[] = {0, 1, 0, -1};
    // % keeps the sign of a negative index: −1 gives −1, then 3, so the swing is −1.
    return values[((index % 4) + 4) % 4];
}

QPointF QuestMapLayout::nodeOrigin(int index) const
{
    return {centerX + swing(index) * amplitude - nodeSize / 2, index * step + 20};
}

QPointF QuestMapLayout::nodeCentre(int index) const
{
    return {centerX + swing(index) * amplitude, index * step + 20 + nodeSize / 2};
}

QPainterPath QuestMapLayout::path(int count) const
{
    QPainterPath path;
    if (count < 2)
        return path;
    path.moveTo(nodeCentre(0));
    for (int i = 0; i + 1 < count; ++i) {
        const QPointF from = nodeCentre(i);
        const QPointF to = nodeCentre(i + 1);
        // Both control points lie straight below and above the ends, so neighbouring curves meet
        // vertically, without a kink.
        path.cubicTo(QPointF(from.x(), from.y() + step / 2), QPointF(to.x(), to.y() - step / 2), to);
    }
    return path;
}
