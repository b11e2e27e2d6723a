#include "custom_shimmer_widget_state.h"

#include "design/app_color.h"
#include "design/design_tokens.h"
#include "motion.h"
#include "painted_contents.h"

#include "clock.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QtMath>

CustomShimmerWidgetState::CustomShimmerWidgetState(QQuickItem *parent)
    : QQuickPaintedItem(parent), m_startMs(zf::Clock::instance().nowMs())
{
    setAntialiasing(true);
    updateContents();
}

CustomShimmerWidgetState::~CustomShimmerWidgetState()
{
    disconnect(m_frame);
}

void CustomShimmerWidgetState::setBaseColor(const QColor &color)
{
    if (m_baseColor == color)
        return;
    m_baseColor = color;
    emit baseColorChanged();
    update();
}

void CustomShimmerWidgetState::setHighlightColor(const QColor &color)
{
    if (m_highlightColor == color)
        return;
    m_highlightColor = color;
    emit highlightColorChanged();
    update();
}

void CustomShimmerWidgetState::setCircle(bool circle)
{
    if (m_circle == circle)
        return;
    m_circle = circle;
    emit circleChanged();
    update();
}

void CustomShimmerWidgetState::setBandItem(QQuickItem *item)
{
    if (m_bandItem == item)
        return;
    m_bandItem = item;
    emit bandItemChanged();
    update();
}

void CustomShimmerWidgetState::setContentItem(QQuickItem *item)
{
    if (m_contentItem == item)
        return;
    disconnect(m_contentSize);
    m_contentItem = item;
    m_grab.reset();
    m_contentPicture = QImage();
    if (item)
        m_contentSize = connect(item, &QQuickItem::childrenRectChanged, this, &CustomShimmerWidgetState::takeContentPicture);
    emit contentItemChanged();
    takeContentPicture();
    update();
}

void CustomShimmerWidgetState::takeContentPicture()
{
    // The picture comes with a later frame; until then the band waits.
    if (!m_contentItem || !m_painting || m_placeholder || !m_contentItem->window() || width() <= 0 || height() <= 0)
        return;
    const double ratio = m_contentItem->window()->effectiveDevicePixelRatio();
    auto grab = m_contentItem->grabToImage(QSize(qCeil(width() * ratio), qCeil(height() * ratio)));
    if (!grab)
        return;
    m_grab = grab;
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, taken = grab.data()] {
        if (m_grab.data() != taken)
            return;
        m_contentPicture = m_grab->image();
        m_grab.reset();
        update();
    });
}

void CustomShimmerWidgetState::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void CustomShimmerWidgetState::setPlaceholder(bool placeholder)
{
    if (m_placeholder == placeholder)
        return;
    m_placeholder = placeholder;
    emit placeholderChanged();
    takeContentPicture();
    update();
}

void CustomShimmerWidgetState::setPainting(bool painting)
{
    if (m_painting == painting)
        return;
    m_painting = painting;
    emit paintingChanged();
    updateContents();
    takeContentPicture();
    update();
}

QColor CustomShimmerWidgetState::fillColor() const
{
    return AppColor::colors().shimmerFill;
}

double CustomShimmerWidgetState::valueAt(qint64 elapsedMs)
{
    if (elapsedMs < 0)
        elapsedMs = 0;
    return double(elapsedMs % periodMs) / periodMs;
}

QGradientStops CustomShimmerWidgetState::bandStops(const QColor &base, const QColor &highlight)
{
    return {{0.1, base}, {0.5, highlight}, {0.9, base}};
}

std::pair<double, double> CustomShimmerWidgetState::bandSpan(double width, double v)
{
    const double shift = (2 * v - 1) * width;
    return {shift, shift + width};
}

void CustomShimmerWidgetState::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        attach(data.window);
        takeContentPicture();
    } else if (change == ItemVisibleHasChanged) {
        updateContents();
        if (data.boolValue)
            tick();
    }
}

void CustomShimmerWidgetState::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updateContents();
    if (newGeometry.size() != oldGeometry.size())
        takeContentPicture();
}

void CustomShimmerWidgetState::updateContents()
{
    holdContentsWhile(*this, isVisible() && m_painting && width() > 0 && height() > 0);
}

void CustomShimmerWidgetState::attach(QQuickWindow *window)
{
    disconnect(m_frame);
    m_window = window;
    disconnect(m_live);
    if (window) {
        m_frame = connect(window, &QQuickWindow::afterAnimating, this, &CustomShimmerWidgetState::tick);
        m_live = connect(MotionWindow::of(window), &MotionWindow::liveChanged, this, &CustomShimmerWidgetState::tick);
    }
}

void CustomShimmerWidgetState::tick()
{
    // A hidden shimmer, or one in a window nobody looks at, lets the window rest.
    if (!isVisible() || !m_window || !MotionWindow::of(m_window)->live())
        return;
    const double v = valueAt(zf::Clock::instance().nowMs() - m_startMs);
    if (v != m_value) {
        m_value = v;
        emit valueChanged();
        if (m_painting)
            update();
    }
    m_window->update();
}

void CustomShimmerWidgetState::paint(QPainter *painter)
{
    if (!m_painting)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = boundingRect();
    QPainterPath shape;
    if (m_circle)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, m_radius, m_radius);

    // Across the band item's width, in this shape's coordinates, when the shape shows a part of it.
    double left = 0;
    double span = box.width();
    if (m_bandItem && m_bandItem->width() > 0) {
        left = -mapToItem(m_bandItem, QPointF(0, 0)).x();
        span = m_bandItem->width();
    }
    auto [from, to] = bandSpan(span, m_value);
    from += left;
    to += left;
    QLinearGradient band(QPointF(from, 0), QPointF(to, 0));
    band.setStops(bandStops(m_baseColor, m_highlightColor));
    band.setSpread(QGradient::PadSpread);

    // Layers at the screen's density, so that the shape's edges stay sharp.
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto layerOf = [&] {
        QImage layer(QSize(qCeil(box.width() * ratio), qCeil(box.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        return layer;
    };
    if (m_placeholder) {
        // The band colours only the box's own pixels (source-atop).
        QImage layer = layerOf();
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, fillColor());
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(box, band);
        p.end();
        painter->drawImage(box, layer);
    } else if (m_contentItem) {
        // Over the content's own painted pixels only: the band where the content's picture is
        // opaque, drawn over the content (source-atop wherever the content covers its pixels).
        if (m_contentPicture.isNull())
            return;
        QImage layer = layerOf();
        QPainter p(&layer);
        p.drawImage(box, m_contentPicture);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(box, band);
        p.end();
        painter->drawImage(box, layer);
    } else {
        painter->fillPath(shape, band);
    }
}
