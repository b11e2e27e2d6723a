#include "layout_refresh.h"

#include <QPointer>
#include <QQuickItem>

void LayoutRefresh::refreshSoon(QQuickItem *layout)
{
    if (!layout)
        return;
    // The layout is the context: a call for a layout deleted first is dropped.
    QMetaObject::invokeMethod(layout, [layout] { layout->ensurePolished(); }, Qt::QueuedConnection);
}

void LayoutRefresh::dropNow(QQuickItem *layout, QQuickItem *item)
{
    if (item && layout && item->parentItem() == layout)
        item->setParentItem(nullptr);
    if (layout)
        layout->ensurePolished();
}
