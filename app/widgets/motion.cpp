#include "motion.h"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

MotionWindow *MotionWindow::of(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    if (auto *state = window->findChild<MotionWindow *>(QString(), Qt::FindDirectChildrenOnly))
        return state;
    return new MotionWindow(window);
}

MotionWindow::MotionWindow(QQuickWindow *window) : QObject(window), m_window(window)
{
    connect(window, &QWindow::visibilityChanged, this, &MotionWindow::update);
    connect(window, &QWindow::activeChanged, this, [this] {
        // The grace runs from the moment the focus went.
        if (m_window->isActive())
            m_unfocused.cancel();
        else
            startGrace();
        update();
    });
    window->installEventFilter(this);
    // A window that was never focused (one shown behind another) counts from its first use.
    if (!window->isActive())
        startGrace();
    update();
}

void MotionWindow::startGrace()
{
    m_unfocused.cancel();
    m_unfocused = zf::Clock::instance().singleShot(Motion::unfocusedGrace, this, [this] { update(); });
}

bool MotionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Expose || event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QMetaObject::invokeMethod(this, &MotionWindow::update, Qt::QueuedConnection);
    return false;
}

void MotionWindow::update()
{
    const QWindow::Visibility visibility = m_window->visibility();
    const bool live = m_window->isVisible() && visibility != QWindow::Minimized && visibility != QWindow::Hidden
                      && m_window->isExposed() && (m_window->isActive() || m_unfocused.isActive());
    if (live == m_live)
        return;
    m_live = live;
    emit liveChanged();
}

MotionAttached::MotionAttached(QObject *attachee) : QObject(attachee)
{
    // An animation's item is the one it is declared in (through its groups, behaviours and
    // transitions).
    QObject *object = attachee;
    while (object && !qobject_cast<QQuickItem *>(object))
        object = object->parent();
    follow(qobject_cast<QQuickItem *>(object));
}

void MotionAttached::follow(QQuickItem *item)
{
    m_item = item;
    if (!item) {
        // Outside any item nothing says it is hidden.
        m_allowed = true;
        return;
    }
    // visibleChanged comes for a change of the effective visibility, an ancestor's included.
    connect(item, &QQuickItem::visibleChanged, this, &MotionAttached::update);
    // In a flickable (a list's footer, a card scrolled away) it moves in and out of view.
    for (QQuickItem *above = item; above && above->parentItem(); above = above->parentItem()) {
        QQuickItem *parent = above->parentItem();
        connect(above, &QQuickItem::xChanged, this, &MotionAttached::update);
        connect(above, &QQuickItem::yChanged, this, &MotionAttached::update);
        if (parent->inherits("QQuickFlickable")) {
            m_view = parent;
            break;
        }
        // A flickable's content item sits under the flickable itself.
        if (parent->parentItem() && parent->parentItem()->inherits("QQuickFlickable")
            && parent == parent->parentItem()->property("contentItem").value<QQuickItem *>()) {
            m_view = parent->parentItem();
            connect(parent, &QQuickItem::xChanged, this, &MotionAttached::update);
            connect(parent, &QQuickItem::yChanged, this, &MotionAttached::update);
            break;
        }
    }
    if (m_view) {
        connect(m_view, &QQuickItem::widthChanged, this, &MotionAttached::update);
        connect(m_view, &QQuickItem::heightChanged, this, &MotionAttached::update);
    }
    connect(item, &QQuickItem::windowChanged, this, &MotionAttached::followWindow);
    followWindow();
}

void MotionAttached::followWindow()
{
    disconnect(m_windowLive);
    m_window = m_item ? MotionWindow::of(m_item->window()) : nullptr;
    if (m_window)
        m_windowLive = connect(m_window, &MotionWindow::liveChanged, this, &MotionAttached::update);
    update();
}

bool MotionAttached::inView() const
{
    if (!m_view)
        return true;
    const QRectF shown = m_item->mapRectToItem(m_view, QRectF(0, 0, m_item->width(), m_item->height()));
    const QRectF view(0, 0, m_view->width(), m_view->height());
    // An item of no size counts by its place.
    return shown.isEmpty() ? view.contains(shown.topLeft()) : view.intersects(shown);
}

void MotionAttached::update()
{
    const bool allowed = m_item && m_item->isVisible() && m_window && m_window->live() && inView();
    if (allowed == m_allowed)
        return;
    m_allowed = allowed;
    emit allowedChanged();
}
