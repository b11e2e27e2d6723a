#pragma once

#include <QColor>
#include <QGradientStops>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItemGrabResult>
#include <QQuickPaintedItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// The moving band of a skeleton placeholder. Its phase is taken from the application clock at
// every frame: 0 to 1 over 1200 ms, restarting at 0 without reversing, counted from the moment
// the shimmer was created, so shapes created at different moments shimmer out of step.
//
// Without content of its own (`placeholder` true) it paints the grey box in its shape and lays the
// band over the box's pixels; with content (`placeholder` false), for renderers that cannot mask
// the content by its own pixels, it paints only the band over `contentItem`'s painted pixels (a
// picture of the content, taken again when the content's size changes). Hidden (its content has
// come) or not painting, it holds no picture (holdContentsWhile()).
class CustomShimmerWidgetState : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor baseColor READ baseColor WRITE setBaseColor NOTIFY baseColorChanged)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY highlightColorChanged)
    Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY circleChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool placeholder READ placeholder WRITE setPlaceholder NOTIFY placeholderChanged)
    // False: keeps time for a band drawn elsewhere (a shader over the content) and paints nothing.
    Q_PROPERTY(bool painting READ painting WRITE setPainting NOTIFY paintingChanged)
    Q_PROPERTY(QColor fillColor READ fillColor CONSTANT)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double bandOffset READ bandOffset NOTIFY valueChanged)
    // The item whose width one band crosses, this shape showing its own part of it (the shapes of
    // one skeleton under one sweep); none: the band crosses this shape's own box.
    Q_PROPERTY(QQuickItem *bandItem READ bandItem WRITE setBandItem NOTIFY bandItemChanged)
    // The content under the band, whose pixels the band colours (content only; none: the shape).
    Q_PROPERTY(QQuickItem *contentItem READ contentItem WRITE setContentItem NOTIFY contentItemChanged)

public:
    static constexpr int periodMs = 1200;

    explicit CustomShimmerWidgetState(QQuickItem *parent = nullptr);
    ~CustomShimmerWidgetState() override;

    QColor baseColor() const { return m_baseColor; }
    void setBaseColor(const QColor &color);
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color);
    bool circle() const { return m_circle; }
    void setCircle(bool circle);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    bool placeholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder);
    bool painting() const { return m_painting; }
    void setPainting(bool painting);
    QQuickItem *bandItem() const { return m_bandItem; }
    void setBandItem(QQuickItem *item);
    QQuickItem *contentItem() const { return m_contentItem; }
    void setContentItem(QQuickItem *item);
    // The placeholder box's grey (palette position 3).
    QColor fillColor() const;

    // Controller value, 0 to 1.
    double value() const { return m_value; }
    // The band's shift as a share of the width: 2 v - 1.
    double bandOffset() const { return 2 * m_value - 1; }

    // Value after `elapsedMs` since the start.
    static double valueAt(qint64 elapsedMs);
    // Left to right: base, highlight, base at 0.1, 0.5 and 0.9 of a rectangle of the content's
    // width shifted right by (2 v - 1) widths; the end colours hold beyond it.
    static QGradientStops bandStops(const QColor &base, const QColor &highlight);
    // The band's gradient line for content `width` wide at value `v`.
    static std::pair<double, double> bandSpan(double width, double v);

    void paint(QPainter *painter) override;

signals:
    void baseColorChanged();
    void highlightColorChanged();
    void circleChanged();
    void radiusChanged();
    void placeholderChanged();
    void paintingChanged();
    void valueChanged();
    void bandItemChanged();
    void contentItemChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateContents();
    void attach(QQuickWindow *window);
    void tick();
    void takeContentPicture();

    QColor m_baseColor = Qt::transparent;
    QColor m_highlightColor = Qt::transparent;
    bool m_circle = false;
    double m_radius = 0;
    bool m_placeholder = true;
    bool m_painting = true;
    qint64 m_startMs = 0;
    double m_value = 0;
    QPointer<QQuickItem> m_bandItem;
    QPointer<QQuickItem> m_contentItem;
    QMetaObject::Connection m_contentSize;
    QSharedPointer<QQuickItemGrabResult> m_grab;
    QImage m_contentPicture;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frame;
    QMetaObject::Connection m_live; // the window's state: a shimmer starts again once it is looked at
};
