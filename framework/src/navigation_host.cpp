#include "navigation_host.h"

#include "kept_fonts.h"
#include "page_transition.h"
#include "router.h"
#include "uncaught_errors.h"

#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <functional>

namespace zf {

Q_LOGGING_CATEGORY(lcNavigationHost, "zorkamo.navigation")

namespace {

// Closes the tool tips open in the window's popup layer: they belong to the page that was under
// the pointer, and would otherwise stay over the next one.
void closeToolTips(QQuickWindow *window)
{
    if (!window)
        return;
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *popupItem : layer->childItems()) {
            QObject *popup = popupItem->parent();
            if (popup && popup->inherits("QQuickToolTip"))
                QMetaObject::invokeMethod(popup, "close");
        }
    }
}

// A page that failed to build: to the application's error capture, which prints it unless it is
// expected noise (the message log has it when no capture is installed).
void pageFailed(const QUrl &page, const char *what, const QList<QQmlError> &errors)
{
    QString message = QStringLiteral("Page %1 %2").arg(page.toString(), QString::fromLatin1(what));
    QStringList lines;
    for (const QQmlError &error : errors)
        lines.append(error.toString());
    if (!lines.isEmpty())
        message += QStringLiteral(": ") + lines.join(u'\n');
    UiErrors::report(message);
}

} // namespace

NavigationHost::NavigationHost(QQuickItem *parent) : QQuickItem(parent) {}

NavigationHost::~NavigationHost() = default;

void NavigationHost::componentComplete()
{
    QQuickItem::componentComplete();
    connect(&Router::instance(), &Router::stackChanged, this, &NavigationHost::sync);
    sync();
}

QQuickItem *NavigationHost::currentItem() const { return m_pages.empty() ? nullptr : m_pages.back().item.data(); }

QQuickItem *NavigationHost::itemFor(const RouteContext *route) const
{
    for (const Page &page : m_pages)
        if (page.route == route)
            return page.item;
    return nullptr;
}

void NavigationHost::sync()
{
    // The page on top notes what has the keys inside it, for when it shows again.
    if (QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr) {
        for (Page &page : m_pages) {
            if (page.item && page.item == m_current && page.item->isAncestorOf(focused))
                page.keys = focused;
        }
    }
    const auto &stack = Router::instance().stack();
    std::size_t kept = 0;
    while (kept < m_pages.size() && kept < stack.size() && m_pages[kept].route == stack[kept])
        ++kept;
    // The top page alone going back to the one below leaves the way it came.
    const bool oneBack = kept > 0 && kept + 1 == m_pages.size() && kept == stack.size();
    while (m_pages.size() > kept) {
        if (QQuickItem *item = m_pages.back().item) {
            // The next page that uses its fonts finds them loaded.
            KeptFonts::instance().keepFrom(item);
            if (!(oneBack && slideOut(item, m_pages.back().route))) {
                item->setVisible(false);
                item->setParentItem(nullptr);
                item->deleteLater();
            }
        }
        m_pages.pop_back();
    }
    for (std::size_t i = kept; i < stack.size(); ++i)
        m_pages.push_back(Page{stack[i], createPage(stack[i])});
    // Only a page that enters over another one can slide; the first page comes at once.
    if (m_sliding && m_sliding != currentItem())
        m_sliding = nullptr;
    if (kept > 0 && kept + 1 == m_pages.size() && m_pages.back().item)
        slideIn(m_pages.back().item, m_pages.back().route);
    showTop();
}

void NavigationHost::showTop()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (QQuickItem *item = m_pages[i].item) {
            const bool top = i + 1 == m_pages.size();
            const bool under = i + 2 == m_pages.size() && m_sliding;
            item->setVisible(top || under);
            item->setEnabled(top);
            if (top)
                giveKeysTo(m_pages[i]);
        }
    }
    if (m_current != currentItem()) {
        m_current = currentItem();
        closeToolTips(window());
        emit currentItemChanged();
    }
}

void NavigationHost::giveKeysTo(Page &page)
{
    QQuickItem *item = page.item;
    QQuickItem *kept = page.keys;
    page.keys = nullptr;
    QQuickWindow *window = this->window();
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    if (focused && (focused == item || item->isAncestorOf(focused)))
        return;
    // A page shown again gives them back to what had them inside it: an open overlay of its own,
    // a field.
    if (kept && kept->isVisible() && kept->isEnabled() && item->isAncestorOf(kept))
        kept->forceActiveFocus();
    else
        item->setFocus(true);
}

void NavigationHost::slideIn(QQuickItem *item, const RouteContext *route)
{
    const PageTransition transition = PageTransitions::of(route);
    if (transition.kind != PageTransition::Kind::slideFromRight || transition.duration.count() <= 0)
        return;
    m_sliding = item;
    auto *animation = new QPropertyAnimation(item, "x", item);
    animation->setDuration(int(transition.duration.count()));
    animation->setStartValue(width());
    animation->setEndValue(0.0);
    animation->setEasingCurve(transition.easing);
    connect(animation, &QAbstractAnimation::finished, this, [this, item = QPointer<QQuickItem>(item)] {
        if (item && m_sliding == item) {
            m_sliding = nullptr;
            showTop();
        }
    });
    item->setX(width());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool NavigationHost::slideOut(QQuickItem *item, RouteContext *route)
{
    const PageTransition transition = PageTransitions::of(route);
    if (transition.kind != PageTransition::Kind::slideFromRight || transition.duration.count() <= 0 || !route)
        return false;
    if (m_sliding == item)
        m_sliding = nullptr;
    // Its controllers stay for as long as the page is in view, and no longer.
    const std::function<void()> release = Router::instance().holdLeaving(route);
    // Also when the host goes first, taking its pages with it.
    QObject::connect(item, &QObject::destroyed, [release] { release(); });
    item->setEnabled(false);
    item->setVisible(true);
    auto *animation = new QPropertyAnimation(item, "x", item);
    animation->setDuration(int(transition.duration.count()));
    animation->setStartValue(item->x());
    animation->setEndValue(width());
    animation->setEasingCurve(transition.easing);
    connect(animation, &QAbstractAnimation::finished, item, [item, release] {
        item->setVisible(false);
        item->setParentItem(nullptr);
        item->deleteLater();
        release();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

QQuickItem *NavigationHost::createPage(RouteContext *route)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || !route->page().isValid()) {
        qCWarning(lcNavigationHost) << "No page to show for" << route->location();
        return nullptr;
    }
    QQmlComponent component(engine, route->page(), QQmlComponent::PreferSynchronous);
    if (component.isError() || !component.isReady()) {
        pageFailed(route->page(), "did not load", component.errors());
        return nullptr;
    }
    QObject *object = component.beginCreate(qmlContext(this));
    if (!object) {
        pageFailed(route->page(), "was not created", component.errors());
        return nullptr;
    }
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item) {
        item->setParent(this);
        item->setParentItem(this);
    }
    // Only the properties the page declares: a page without a controller need not declare one.
    QVariantMap properties;
    const QMetaObject *meta = object->metaObject();
    if (meta->indexOfProperty("route") >= 0)
        properties.insert(QStringLiteral("route"), QVariant::fromValue<QObject *>(route));
    if (route->controller() && meta->indexOfProperty("controller") >= 0)
        properties.insert(QStringLiteral("controller"), QVariant::fromValue<QObject *>(route->controller()));
    component.setInitialProperties(object, properties);
    component.completeCreate();
    if (component.isError()) {
        pageFailed(route->page(), "failed", component.errors());
        delete object;
        return nullptr;
    }
    if (!item) {
        pageFailed(route->page(), "is not an Item", {});
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    layoutPage(item);
    return item;
}

void NavigationHost::layoutPage(QQuickItem *item)
{
    // A sliding page keeps its place in the slide.
    item->setPosition(QPointF(item == m_sliding ? item->x() : 0, 0));
    item->setSize(size());
}

void NavigationHost::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (const Page &page : m_pages)
        if (page.item)
            layoutPage(page.item);
}

} // namespace zf
