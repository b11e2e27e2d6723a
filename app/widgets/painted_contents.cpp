#include "painted_contents.h"

#include <QQuickPaintedItem>

void holdContentsWhile(QQuickPaintedItem &item, bool shows)
{
    if (shows == item.flags().testFlag(QQuickItem::ItemHasContents))
        return;
    if (shows) {
        item.setFlag(QQuickItem::ItemHasContents, true);
        item.update();
    } else {
        // The content marked dirty first: the next sync finds the item without contents and
        // deletes its node (update() does nothing once the flag is off).
        item.update();
        item.setFlag(QQuickItem::ItemHasContents, false);
    }
}
