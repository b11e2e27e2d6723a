/*
 * Keeps one process-wide list of completed overlays and creates QML views as full-size children of
 * an overlay. An overlay joins the list in componentComplete() and leaves it in its destructor.
 * root() returns the one that joined last, so when that one goes, the one before it takes over.
 * insert() ties an entry to the overlay as both object child and visual child; remove() cuts the
 * visual tie at once and frees the object later.
 */
#include "app_overlay.h"

#include "utils/log_utils.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include <vector>

namespace {

const QString kTag = QStringLiteral("AppOverlay");

std::vector<QPointer<AppOverlay>> &attached()
{
    static std::vector<QPointer<AppOverlay>> overlays;
    return overlays;
}

} // namespace

AppOverlay::AppOverlay(QQuickItem *parent) : QQuickItem(parent) {}

AppOverlay::~AppOverlay()
{
    auto &overlays = attached();
    // The guarded pointer to this object is not null yet, since QObject's destructor clears it
    // later, so it is matched by address.
    std::erase_if(overlays, [this](const QPointer<AppOverlay> &overlay) { return overlay.isNull() || overlay == this; });
}

void AppOverlay::componentComplete()
{
    QQuickItem::componentComplete();
    attached().push_back(this);
}

AppOverlay *AppOverlay::root()
{
    auto &overlays = attached();
    std::erase_if(overlays, [](const QPointer<AppOverlay> &overlay) { return overlay.isNull(); });
    return overlays.empty() ? nullptr : overlays.back().data();
}

QQuickItem *AppOverlay::topEntry()
{
    AppOverlay *overlay = root();
    if (!overlay)
        return nullptr;
    const QList<QQuickItem *> items = overlay->entries();
    return items.isEmpty() ? nullptr : items.last();
}

QQuickItem *AppOverlay::insert(const QUrl &view, const QVariantMap &properties)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine) {
        LogUtils::printLog(kTag, QStringLiteral("浮层没有 QML 引擎: ") + view.toString());
        return nullptr;
    }
    QQmlComponent component(engine, view, QQmlComponent::PreferSynchronous);
    QObject *object = component.isReady() ? component.beginCreate(qmlContext(this)) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        // A creation that was begun has to be completed, even for a root object that is not an
        // item and is deleted right after.
        if (object)
            component.completeCreate();
        delete object;
        LogUtils::printLog(kTag, QStringLiteral("浮层视图加载失败: ") + view.toString() + QStringLiteral(": ") +
                                     component.errorString(), {}, LogLevel::error);
        return nullptr;
    }
    // Keeps the JavaScript garbage collector from deleting the entry; it lives until remove() or
    // until the overlay, its parent, is destroyed.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    item->setPosition(QPointF(0, 0));
    item->setSize(size());
    component.setInitialProperties(item, properties);
    // Complete once it has its place, so the view starts with the overlay's size.
    component.completeCreate();
    return item;
}

bool AppOverlay::isMounted(const QQuickItem *entry)
{
    return entry && qobject_cast<AppOverlay *>(entry->parentItem());
}

bool AppOverlay::remove(QQuickItem *entry)
{
    // The visual parent is cleared below, so a second call before the deferred deletion returns
    // false.
    if (!isMounted(entry))
        return false;
    entry->setVisible(false);
    entry->setParentItem(nullptr);
    entry->deleteLater();
    return true;
}

void AppOverlay::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // Entries got their size by assignment, not by a binding, so a resize has to be handed on to
    // them.
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem *entry : childItems())
        entry->setSize(newGeometry.size());
}
