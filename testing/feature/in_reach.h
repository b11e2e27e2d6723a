#pragma once

#include "page_harness.h"

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <functional>

namespace zt {

// The part of the window `item` is seen in: the window cut by every clipping item above it.
inline QRectF sightOf(const QQuickItem *item)
{
    QRectF seen(QPointF(), item->window() ? QSizeF(item->window()->size()) : QSizeF());
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem())
        if (above->clip())
            seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    return seen;
}

// Whether `item` (or only its lowest `band` px, for a text taller than the room it scrolls in)
// lies whole where it can be seen, so that a learner can read it or tap it.
inline bool wholeInSight(const QQuickItem *item, qreal band = 0)
{
    if (!item)
        return false;
    const qreal top = band > 0 ? std::max<qreal>(0, item->height() - band) : 0;
    const QRectF rect = item->mapRectToScene(QRectF(0, top, item->width(), item->height() - top));
    return sightOf(item).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect);
}

// As a learner on a short window: drags `area` up from the middle of its part in sight, 60 px at
// a time and a few times at most, until `target` lies whole in sight; `settle` runs after each
// drag. Answers whether it came into sight.
inline bool dragIntoSight(PageHarness &pages, QQuickItem *area, QQuickItem *target, const std::function<void()> &settle)
{
    QQuickWindow &window = pages.window();
    for (int drag = 0; drag < 8 && !wholeInSight(target); ++drag) {
        const QRectF seen = area->mapRectToScene(QRectF(0, 0, area->width(), area->height())) & sightOf(area);
        if (seen.isEmpty())
            return false;
        const QPoint from = seen.center().toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&window, from - QPoint(0, step * 6), 16);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 60), 16);
        settle();
        pages.render();
    }
    return wholeInSight(target);
}

} // namespace zt
