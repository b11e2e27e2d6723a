#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Zoom and pan of one picture. A pinch may run past the limits to the overshoot bounds; on
// release the scale springs back into [minScale, maxScale]. The mouse wheel zooms in when turned
// away from the user and never leaves the limits. The pan keeps the zoomed picture over the
// viewport (centred on an axis where it is smaller than the viewport). With an inertial speed, a
// pan released fast enough glides on that far in its direction.
class ZoomState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minScale READ minScale WRITE setMinScale NOTIFY limitsChanged)
    Q_PROPERTY(qreal maxScale READ maxScale WRITE setMaxScale NOTIFY limitsChanged)
    Q_PROPERTY(qreal overshootMin READ overshootMin WRITE setOvershootMin NOTIFY limitsChanged)
    Q_PROPERTY(qreal overshootMax READ overshootMax WRITE setOvershootMax NOTIFY limitsChanged)
    // Logical pixels a released pan glides on (0: it stops where it is released).
    Q_PROPERTY(qreal inertialSpeed READ inertialSpeed WRITE setInertialSpeed NOTIFY limitsChanged)
    // True while the offset moves to the end of a glide (the view animates that move alone).
    Q_PROPERTY(bool gliding READ gliding NOTIFY glidingChanged)
    Q_PROPERTY(qreal initialScale READ initialScale CONSTANT)
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(QPointF offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(QSizeF viewport READ viewport WRITE setViewport NOTIFY viewportChanged)
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY scaleChanged)
    Q_PROPERTY(int springBackDuration READ springBackDuration CONSTANT)

public:
    // Relative scale per wheel notch (120 eighths of a degree).
    static constexpr qreal wheelStep = 1.2;
    // A release slower than this (logical pixels a second) does not glide.
    static constexpr qreal minFlingVelocity = 50;

    explicit ZoomState(QObject *parent = nullptr) : QObject(parent) {}

    qreal minScale() const { return m_min; }
    void setMinScale(qreal v);
    qreal maxScale() const { return m_max; }
    void setMaxScale(qreal v);
    qreal overshootMin() const { return m_overMin; }
    void setOvershootMin(qreal v);
    qreal overshootMax() const { return m_overMax; }
    void setOvershootMax(qreal v);
    qreal inertialSpeed() const { return m_inertialSpeed; }
    void setInertialSpeed(qreal v);
    bool gliding() const { return m_gliding; }
    qreal initialScale() const { return 1.0; }
    qreal scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    QSizeF viewport() const { return m_viewport; }
    void setViewport(const QSizeF &size);
    bool zoomed() const { return m_scale > 1.0 + 1e-6; }
    int springBackDuration() const { return 200; }

    // A pinch gesture: `factor` is the gesture's scale relative to where it started.
    Q_INVOKABLE void beginPinch();
    Q_INVOKABLE void pinch(qreal factor);
    // Answers the scale the picture springs back to (and takes it).
    Q_INVOKABLE qreal endPinch();
    // A wheel turn in eighths of a degree (positive: away from the user, zooms in).
    Q_INVOKABLE void wheel(qreal angleDeltaY);
    // Moves the picture by (dx, dy) within the pan limits; answers the part it could not take
    // (the picture's edge was reached).
    Q_INVOKABLE QPointF panBy(qreal dx, qreal dy);
    // A pan released with this velocity (logical pixels a second): glides `inertialSpeed` pixels
    // on in its direction, inside the pan limits.
    Q_INVOKABLE void fling(qreal vx, qreal vy);
    // The view's glide has come to its end.
    Q_INVOKABLE void endGlide();
    // Back to the initial scale, centred.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setScale(qreal scale);

signals:
    void limitsChanged();
    void scaleChanged();
    void offsetChanged();
    void viewportChanged();
    void glidingChanged();

private:
    void setOffset(QPointF offset);
    void setGliding(bool gliding);
    QPointF clampOffset(QPointF offset) const;

    qreal m_min = 1.0;
    qreal m_max = 1.0;
    qreal m_overMin = 1.0;
    qreal m_overMax = 1.0;
    qreal m_scale = 1.0;
    qreal m_pinchStart = 1.0;
    qreal m_inertialSpeed = 0;
    bool m_gliding = false;
    QPointF m_offset;
    QSizeF m_viewport;
};
