/*
 * Filters the application's key events and sends a Back aimed inside a popup to the same receiver
 * again as Escape.
 */
#include "popup_back_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

void PopupBackKey::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The filter is a direct child of the application, so finding one there means it is already
    // installed; the application also deletes it.
    if (!app || app->findChild<PopupBackKey *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PopupBackKey(app));
}

bool PopupBackKey::insidePopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

bool PopupBackKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Back || !insidePopup(qobject_cast<QQuickItem *>(watched)))
        return false;
    // The window walks the item's parents while the key is not accepted; each of them gets Escape.
    QKeyEvent escape(key->type(), Qt::Key_Escape, key->modifiers(), QString(), key->isAutoRepeat(), key->count());
    // This event passes through the filter too, but as Escape it is let through, so there is no
    // loop.
    QCoreApplication::sendEvent(watched, &escape);
    key->setAccepted(escape.isAccepted());
    return true;
}

namespace {
void installPopupBackKey() { PopupBackKey::install(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPopupBackKey)
