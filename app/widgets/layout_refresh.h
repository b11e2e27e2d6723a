#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Brings a Qt Quick layout's arrangement up to date on the next turn of the event loop. Asked
// while a Repeater drops a delegate, it runs before the delegate is deleted (the deletion is
// queued after it), which is what LayoutRepeater needs (see LayoutRepeater.qml).
class LayoutRefresh : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Polishes `layout` now if a polish is pending when the queued call runs; nothing once the
    // layout is gone.
    Q_INVOKABLE void refreshSoon(QQuickItem *layout);
    // Takes `item` out of `layout` and brings the layout's arrangement up to date at once, so no
    // arrangement made before the item's deletion still holds it.
    Q_INVOKABLE void dropNow(QQuickItem *layout, QQuickItem *item);
};
