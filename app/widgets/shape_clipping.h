#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Written straight inside a Shape (`ShapeClipping {}`): on Qt Quick's software renderer, while the
// Shape lies wholly outside what the items that clip it show (a row scrolled out of a list), it is
// drawn through a layer, which the renderer cuts away. Qt 6.4's software renderer clips a Shape
// that is partly in view, but draws one wholly out of view uncut (its painter gets an empty clip
// region and ignores it). Other renderers, and a Shape with a layer of its own, are left alone.
class ShapeClipping : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // True while the Shape is out of view and drawn through the layer.
    Q_PROPERTY(bool outOfView READ outOfView NOTIFY outOfViewChanged)

public:
    explicit ShapeClipping(QQuickItem *parent = nullptr);

    bool outOfView() const { return m_outOfView; }

signals:
    void outOfViewChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // Follows the moves of the Shape and of every item above it, on the software renderer only.
    void follow();
    void check();

    QPointer<QQuickItem> m_shape;
    QList<QMetaObject::Connection> m_connections;
    bool m_outOfView = false;
};
