#include "popup_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

void PopupKeys::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<PopupKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PopupKeys(app));
}

bool PopupKeys::insidePopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

bool PopupKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (tabInFence(watched, event) || closeKeyPastWebPage(watched, event))
            return true;
        return backAsEscape(watched, event);
    case QEvent::KeyRelease:
        if (closeKeyPastWebPage(watched, event))
            return true;
        return backAsEscape(watched, event);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (auto *item = qobject_cast<QQuickItem *>(watched))
            followFocus(item, event);
        return false;
    default:
        return false;
    }
}

bool PopupKeys::backAsEscape(QObject *watched, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Back || !insidePopup(qobject_cast<QQuickItem *>(watched)))
        return false;
    // The window walks the item's parents while the key is not accepted; each of them gets Escape.
    QKeyEvent escape(key->type(), Qt::Key_Escape, key->modifiers(), QString(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &escape);
    key->setAccepted(escape.isAccepted());
    return true;
}

bool PopupKeys::closeKeyPastWebPage(QObject *watched, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back)
        return false;
    QQuickItem *view = qobject_cast<QQuickItem *>(watched);
    while (view && !view->inherits("QQuickWebEngineView"))
        view = view->parentItem();
    if (!view || !(insidePopup(view) || TabFence::fenceOf(view)))
        return false;
    // Left unaccepted, the window hands the key on to the view's parents, as for any item that
    // does not use it.
    key->ignore();
    return true;
}

bool PopupKeys::tabInFence(QObject *watched, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto *item = qobject_cast<QQuickItem *>(watched);
    if (!item || insidePopup(item))
        return false;
    QQuickItem *fence = TabFence::fenceOf(item);
    if (!fence)
        return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    TabFence::moveWithin(fence, item, forward);
    key->accept();
    return true;
}

void PopupKeys::followFocus(QQuickItem *item, QEvent *event)
{
    QQuickWindow *window = item->window();
    if (!window)
        return;
    if (!m_windows.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    Keys &keys = m_windows[window];
    const bool inPopup = insidePopup(item);
    if (event->type() == QEvent::FocusOut) {
        keys.lost = item;
        keys.lostInPopup = inPopup;
        return;
    }
    if (inPopup)
        return;
    if (item == window->contentItem()) {
        // The keys fell to the window's root: a popup closed, or the item that had them went away
        // or out of sight. They go back once the change that dropped them has ended.
        QMetaObject::invokeMethod(this, [this, window = QPointer(window)] { giveKeysBack(window); }, Qt::QueuedConnection);
        return;
    }
    keys.holders.removeIf([item](const QPointer<QQuickItem> &held) { return !held || held == item; });
    keys.holders.append(item);
    if (keys.holders.size() > kHoldersKept)
        keys.holders.removeFirst();
}

void PopupKeys::giveKeysBack(QQuickWindow *window)
{
    if (!window)
        return;
    const QQuickItem *now = window->activeFocusItem();
    if (now && now != window->contentItem())
        return;
    const Keys keys = m_windows.value(window);
    const auto shown = [window](const QQuickItem *held) {
        return held && held->window() == window && held->isVisible() && held->isEnabled();
    };
    // An item that let the keys go on its own (a field done with typing) and is still shown keeps
    // them gone.
    if (!keys.lostInPopup && shown(keys.lost))
        return;
    for (auto it = keys.holders.crbegin(); it != keys.holders.crend(); ++it) {
        if (shown(*it) && *it != keys.lost) {
            (*it)->forceActiveFocus(Qt::PopupFocusReason);
            return;
        }
    }
}

void TabFence::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

QQuickItem *TabFence::fenceOf(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        const auto *fence = qobject_cast<TabFence *>(qmlAttachedPropertiesObject<TabFence>(item, false));
        if (fence && fence->enabled() && item->isVisible())
            return item;
    }
    return nullptr;
}

void TabFence::moveWithin(QQuickItem *fence, QQuickItem *from, bool forward)
{
    const auto inside = [fence](const QQuickItem *candidate) {
        return candidate == fence || fence->isAncestorOf(candidate);
    };
    // The chain is the window's: it leaves the fence and comes round again; it ends where it
    // began, or at the first item met twice when it began outside it.
    QQuickItem *first = nullptr;
    int steps = 0;
    for (QQuickItem *next = from->nextItemInFocusChain(forward); next && next != from && next != first && steps < kMaxSteps;
         next = next->nextItemInFocusChain(forward), ++steps) {
        if (!first)
            first = next;
        if (inside(next) && next->isVisible() && next->isEnabled()) {
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

namespace {
void installPopupKeys() { PopupKeys::install(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPopupKeys)
