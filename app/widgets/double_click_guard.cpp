#include "double_click_guard.h"

#include "app_overlay.h"
#include "router.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>

void DoubleClickGuard::install()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<DoubleClickGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DoubleClickGuard(app));
}

void DoubleClickGuard::followPages()
{
    if (m_followingPages)
        return;
    m_followingPages = true;
    connect(&zf::Router::instance(), &zf::Router::stackChanged, this, [this] { ++m_pageGeneration; });
}

DoubleClickGuard::Scene DoubleClickGuard::sceneOf(QQuickWindow *window)
{
    followPages();
    Scene scene;
    scene.pages = m_pageGeneration;
    auto addShown = [&scene](const QQuickItem *layer) {
        for (const QQuickItem *item : layer->childItems()) {
            if (item->isVisible())
                scene.shown.append(item);
        }
    };
    // The popups lie in the window's popup layer, a child of its content item.
    if (QQuickItem *content = window->contentItem()) {
        for (const QQuickItem *child : content->childItems()) {
            if (child->inherits("QQuickOverlay"))
                addShown(child);
        }
    }
    if (const AppOverlay *overlay = AppOverlay::root(); overlay && overlay->window() == window)
        addShown(overlay);
    std::sort(scene.shown.begin(), scene.shown.end());
    return scene;
}

bool DoubleClickGuard::strayPress(QQuickWindow *window, int button, quint64 timestamp, QPointF position)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const bool touch = button == 0;
    const qreal distance = touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance();
    const Scene scene = sceneOf(window);
    const bool second = m_last && m_last->window == window && m_last->button == button && timestamp >= m_last->timestamp
        && timestamp - m_last->timestamp < quint64(hints->mouseDoubleClickInterval())
        && (position - m_last->position).manhattanLength() <= distance;
    if (second) {
        const bool changed = !(m_last->scene == scene) || targetLeft(window, position);
        // A third press is the first of a new pair.
        m_last.reset();
        if (changed)
            return true;
        return false;
    }
    m_last = Press{window, button, timestamp, position, scene};
    return false;
}

void DoubleClickGuard::noteTarget(QQuickWindow *window, int button, const QPointerEvent *event)
{
    if (!m_last || m_last->window != window || m_last->button != button || event->points().isEmpty())
        return;
    const QEventPoint &point = event->points().first();
    QObject *grabber = event->exclusiveGrabber(point);
    if (!grabber && !event->passiveGrabbers(point).isEmpty())
        grabber = event->passiveGrabbers(point).first();
    // A pointer handler grabs for the item it sits in.
    auto *item = qobject_cast<QQuickItem *>(grabber);
    if (!item && grabber)
        item = qobject_cast<QQuickItem *>(grabber->parent());
    m_last->hasTarget = item != nullptr;
    m_last->target = item;
}

bool DoubleClickGuard::targetLeft(QQuickWindow *window, QPointF position) const
{
    if (!m_last || !m_last->hasTarget)
        return false;
    const QQuickItem *target = m_last->target;
    return !target || target->window() != window || !target->isVisible() || !target->isEnabled()
        || !target->contains(target->mapFromScene(position));
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || !event->spontaneous())
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (strayPress(window, int(mouse->button()), mouse->timestamp(), mouse->position())) {
            m_strayButton = int(mouse->button());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        return m_strayButton != 0 && qobject_cast<QQuickWindow *>(watched)
            && int(static_cast<QMouseEvent *>(event)->button()) == m_strayButton;
    case QEvent::MouseButtonRelease: {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_strayButton != 0 && int(mouse->button()) == m_strayButton) {
            m_strayButton = 0;
            return true;
        }
        if (event->spontaneous())
            noteTarget(window, int(mouse->button()), mouse);
        return false;
    }
    case QEvent::TouchBegin: {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || !event->spontaneous())
            return false;
        const auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->points().size() != 1) {
            m_last.reset();
            return false;
        }
        m_strayTouch = strayPress(window, 0, touch->timestamp(), touch->points().first().position());
        return m_strayTouch;
    }
    case QEvent::TouchUpdate:
        return m_strayTouch && qobject_cast<QQuickWindow *>(watched);
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window)
            return false;
        if (m_strayTouch) {
            m_strayTouch = false;
            return true;
        }
        if (event->type() == QEvent::TouchEnd && event->spontaneous())
            noteTarget(window, 0, static_cast<QTouchEvent *>(event));
        return false;
    }
    default:
        return false;
    }
}

namespace {
void installDoubleClickGuard() { DoubleClickGuard::install(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDoubleClickGuard)
