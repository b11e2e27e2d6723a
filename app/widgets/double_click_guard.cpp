#include "double_click_guard.h"

#include "app_overlay.h"
#include "router.h"
#include "utils/toast_utils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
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
    scene.toasts = ToastCenter::instance().requestCount();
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

namespace {

// How far apart two presses may lie and still make a double click (or a double tap).
qreal doubleClickDistance(bool touch)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    return touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance();
}

// What holds the event's point: its exclusive grabber, else its first passive one.
QObject *grabberOf(const QPointerEvent *event, const QEventPoint &point)
{
    if (QObject *grabber = event->exclusiveGrabber(point))
        return grabber;
    const auto passive = event->passiveGrabbers(point);
    return passive.isEmpty() ? nullptr : passive.first().data();
}

// The item a grabber stands for: the item itself, or the item a pointer handler belongs to.
QQuickItem *itemOf(QObject *grabber)
{
    for (QObject *object = grabber; object; object = object->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(object))
            return item;
    }
    return nullptr;
}

// The texts shown by `item` and the items within it whose bounds meet `area` (in the scene), in
// the order of the item tree.
void collectTexts(const QQuickItem *item, const QRectF &area, QStringList &texts)
{
    if (!item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && item->mapRectToScene(item->boundingRect()).intersects(area))
        texts << text.toString();
    for (const QQuickItem *child : item->childItems())
        collectTexts(child, area, texts);
}

// What the item that takes a click reads as: its own text, or, for a tap area without one (a
// MouseArea laid over a button that its neighbours draw: an icon, a caption), the texts that the
// button's items show within the tap area. A play button whose icon turns into a stop has changed
// its label as much as a "检查" that became "继续".
QVariant labelOf(const QQuickItem *taker)
{
    if (!taker)
        return {};
    const QVariant own = taker->property("text");
    if (own.isValid())
        return own;
    const QRectF area = taker->mapRectToScene(taker->boundingRect());
    QStringList texts;
    collectTexts(taker->parentItem() ? taker->parentItem() : taker, area, texts);
    return texts.isEmpty() ? QVariant() : QVariant(texts);
}

// Whether the item that took a first click can take a second one at `position` as it did: there,
// shown, enabled and under the same label (a button whose label the click changed now does
// something else).
bool stillTakes(const QPointer<QQuickItem> &taker, const QVariant &label, QQuickWindow *window, QPointF position)
{
    return taker && taker->window() == window && taker->isVisible() && taker->isEnabled()
        && taker->contains(taker->mapFromScene(position)) && labelOf(taker) == label;
}

} // namespace

void DoubleClickGuard::noteTaker(const QPointerEvent *event, int button)
{
    if (!m_last || m_last->button != button || event->points().isEmpty())
        return;
    const QEventPoint &point = event->points().first();
    // A press that was dragged away before its release (a swipe) is no click: the next press
    // begins a pair of its own, also where the swipe changed what lies under it.
    if ((point.position() - m_last->position).manhattanLength() > doubleClickDistance(button == 0)) {
        m_last.reset();
        return;
    }
    QObject *grabber = grabberOf(event, point);
    m_last->taken = grabber != nullptr;
    m_last->taker = itemOf(grabber);
    // The release reaches this filter before the item: its label is still the one it was pressed
    // under.
    m_last->label = labelOf(m_last->taker);
}

bool DoubleClickGuard::overtaken(QPointerEvent *event, int button)
{
    if (!m_second || m_second->button != button || event->points().isEmpty())
        return false;
    const QPointer<QQuickItem> taker = m_second->taker;
    m_second.reset();
    const QEventPoint &point = event->points().first();
    const QQuickItem *item = itemOf(grabberOf(event, point));
    if (!item || item == taker)
        return false;
    // Taken back, the item cancels its press: a button shows no press and sends no click.
    event->setExclusiveGrabber(point, nullptr);
    event->clearPassiveGrabbers(point);
    return true;
}

bool DoubleClickGuard::strayPress(QQuickWindow *window, int button, quint64 timestamp, QPointF position)
{
    const Scene scene = sceneOf(window);
    const bool second = m_last && m_last->window == window && m_last->button == button && timestamp >= m_last->timestamp
        && timestamp - m_last->timestamp < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval())
        && (position - m_last->position).manhattanLength() <= doubleClickDistance(button == 0);
    if (second) {
        const bool changed = !(m_last->scene == scene)
            || (m_last->taken && !stillTakes(m_last->taker, m_last->label, window, position));
        if (!changed && m_last->taken)
            m_second = Second{button, m_last->taker};
        // A third press is the first of a new pair.
        m_last.reset();
        return changed;
    }
    m_second.reset();
    m_last = Press{window, button, timestamp, position, scene, false, nullptr, QVariant()};
    return false;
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
    case QEvent::MouseButtonDblClick: {
        if (!qobject_cast<QQuickWindow *>(watched))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_strayButton != 0 && int(mouse->button()) == m_strayButton)
            return true;
        if (event->spontaneous() && overtaken(mouse, int(mouse->button()))) {
            m_strayButton = int(mouse->button());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!qobject_cast<QQuickWindow *>(watched))
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_strayButton != 0 && int(mouse->button()) == m_strayButton) {
            m_strayButton = 0;
            return true;
        }
        if (event->spontaneous()) {
            if (overtaken(mouse, int(mouse->button())))
                return true;
            noteTaker(mouse, int(mouse->button()));
        }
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
    case QEvent::TouchCancel:
        if (!qobject_cast<QQuickWindow *>(watched))
            return false;
        if (m_strayTouch) {
            m_strayTouch = false;
            return true;
        }
        if (event->type() == QEvent::TouchEnd && event->spontaneous()) {
            if (overtaken(static_cast<QTouchEvent *>(event), 0))
                return true;
            noteTaker(static_cast<QTouchEvent *>(event), 0);
        }
        return false;
    default:
        return false;
    }
}

namespace {
void installDoubleClickGuard() { DoubleClickGuard::install(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDoubleClickGuard)
