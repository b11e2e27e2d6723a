#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Drag-to-reorder chips: a long press picks a chip up (with a medium haptic impact given
// straight to the device, whatever the user's haptics switch), a drop on another chip asks the
// owner to move it. The wrap never reorders by itself.
class ReorderableWrapState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int longPressDelay READ longPressDelay CONSTANT)
    Q_PROPERTY(double dragOpacity READ dragOpacity CONSTANT)
    Q_PROPERTY(double placeholderOpacity READ placeholderOpacity CONSTANT)
    Q_PROPERTY(double hoverBorderWidth READ hoverBorderWidth CONSTANT)
    Q_PROPERTY(double hoverBorderOpacity READ hoverBorderOpacity CONSTANT)
    Q_PROPERTY(double hoverRadius READ hoverRadius CONSTANT)
    Q_PROPERTY(int hoverAnimation READ hoverAnimation CONSTANT)

public:
    explicit ReorderableWrapState(QObject *parent = nullptr) : QObject(parent) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int longPressDelay() const { return 500; }
    double dragOpacity() const { return 0.8; }
    double placeholderOpacity() const { return 0.3; }
    double hoverBorderWidth() const { return 2; }
    double hoverBorderOpacity() const { return 0.5; }
    double hoverRadius() const { return 8; }
    int hoverAnimation() const { return 200; }

    // Whether chip `target` takes the chip dragged from `dragged`.
    Q_INVOKABLE bool accepts(int dragged, int target) const;
    Q_INVOKABLE void dragStarted();
    // A drop of `dragged` on `target`: emits reorder when accepted.
    Q_INVOKABLE void drop(int dragged, int target);

signals:
    void enabledChanged();
    void reorder(int from, int to);

private:
    bool m_enabled = false;
};
