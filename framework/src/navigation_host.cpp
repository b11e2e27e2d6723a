#include "navigation_host.h"

#include "router.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace zf {

Q_LOGGING_CATEGORY(lcNavigationHost, "zorkamo.navigation")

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
    const auto &stack = Router::instance().stack();
    std::size_t kept = 0;
    while (kept < m_pages.size() && kept < stack.size() && m_pages[kept].route == stack[kept])
        ++kept;
    while (m_pages.size() > kept) {
        if (QQuickItem *item = m_pages.back().item) {
            item->setVisible(false);
            item->setParentItem(nullptr);
            item->deleteLater();
        }
        m_pages.pop_back();
    }
    for (std::size_t i = kept; i < stack.size(); ++i)
        m_pages.push_back(Page{stack[i], createPage(stack[i])});

    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (QQuickItem *item = m_pages[i].item) {
            const bool top = i + 1 == m_pages.size();
            item->setVisible(top);
            item->setEnabled(top);
            if (top)
                item->setFocus(true);
        }
    }
    if (m_current != currentItem()) {
        m_current = currentItem();
        emit currentItemChanged();
    }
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
        qCWarning(lcNavigationHost) << "Page" << route->page() << "did not load:" << component.errors();
        return nullptr;
    }
    QObject *object = component.beginCreate(qmlContext(this));
    if (!object) {
        qCWarning(lcNavigationHost) << "Page" << route->page() << "was not created:" << component.errors();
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
        qCWarning(lcNavigationHost) << "Page" << route->page() << "failed:" << component.errors();
        delete object;
        return nullptr;
    }
    if (!item) {
        qCWarning(lcNavigationHost) << "Page" << route->page() << "is not an Item";
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    layoutPage(item);
    return item;
}

void NavigationHost::layoutPage(QQuickItem *item)
{
    item->setPosition(QPointF(0, 0));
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
