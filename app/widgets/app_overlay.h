#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The window's overlay: views laid over every page (the celebration effects, the holiday banner,
// the dancing bear), above the navigation and below dialogs and toasts. Each entry is made from a
// QML file, fills the overlay, lies above the entries inserted before it and stays until its
// owner removes it. The root view holds one; the overlay attached last is the one in use.
//
//   AppOverlay { anchors.fill: parent; z: 800 }
class AppOverlay : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AppOverlay(QQuickItem *parent = nullptr);
    ~AppOverlay() override;

    // The overlay in use, or null when no window has one.
    static AppOverlay *root();

    // Creates `view` with `properties` on top of the other entries; null (logged) when the view
    // does not load.
    QQuickItem *insert(const QUrl &view, const QVariantMap &properties = {});
    // Takes an entry out and releases it; false when it is no longer in an overlay.
    static bool remove(QQuickItem *entry);
    static bool isMounted(const QQuickItem *entry);

    QList<QQuickItem *> entries() const { return childItems(); }
    // The entry on top of the overlay in use (a sheet or dialog opened last), or null.
    static QQuickItem *topEntry();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};
