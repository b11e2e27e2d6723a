#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zf {

class RouteContext;

// The item that shows the router's navigation stack: each route's page is created from its QML
// file with the initial properties `route` (its RouteContext) and, when the route has one,
// `controller`, and sized to the host. Pages under the top one stay alive but hidden; a page is
// destroyed when its route leaves the stack, the fonts its texts used kept (KeptFonts). A page
// pushed with a slide comes in from the right edge over the page below, which stays in view until
// the slide ends, and going back it slides out the same way over the page below, its controllers
// kept until it is out; everything else changes at once.
//
//   import Zorkamo.Framework
//   NavigationHost { anchors.fill: parent }
class NavigationHost : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *currentItem READ currentItem NOTIFY currentItemChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentItemChanged)

public:
    explicit NavigationHost(QQuickItem *parent = nullptr);
    ~NavigationHost() override;

    QQuickItem *currentItem() const;
    int depth() const { return int(m_pages.size()); }
    // The page item shown for `route` (null when its page failed to load).
    QQuickItem *itemFor(const RouteContext *route) const;

signals:
    void currentItemChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Page
    {
        QPointer<RouteContext> route;
        QPointer<QQuickItem> item;
        // What had the keys inside the page when another one covered it.
        QPointer<QQuickItem> keys;
    };
    void sync();
    void showTop();
    void giveKeysTo(Page &page);
    void slideIn(QQuickItem *item, const RouteContext *route);
    // Answers false when `route` came in at once (its page then goes at once too).
    bool slideOut(QQuickItem *item, RouteContext *route);
    QQuickItem *createPage(RouteContext *route);
    void layoutPage(QQuickItem *item);

    std::vector<Page> m_pages;
    QPointer<QQuickItem> m_current;
    // The top page while it slides in.
    QPointer<QQuickItem> m_sliding;
};

} // namespace zf
