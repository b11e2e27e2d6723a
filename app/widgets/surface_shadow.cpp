#include "surface_shadow.h"

#include "kept_images.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

SurfaceShadow::SurfaceShadow(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SurfaceShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    m_tintedDirty = true;
    emit colorChanged();
    update(); // the mask stays
}

void SurfaceShadow::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    invalidate();
}

void SurfaceShadow::setBlur(double blur)
{
    if (qFuzzyCompare(m_blur, blur))
        return;
    const double before = extent();
    m_blur = blur;
    emit blurChanged();
    if (extent() != before)
        emit extentChanged();
    invalidate();
}

void SurfaceShadow::setSpread(double spread)
{
    if (qFuzzyCompare(m_spread, spread))
        return;
    const double before = extent();
    m_spread = spread;
    emit spreadChanged();
    if (extent() != before)
        emit extentChanged();
    invalidate();
}

void SurfaceShadow::setClipRect(const QRectF &rect)
{
    if (m_clipRect == rect)
        return;
    m_clipRect = rect;
    m_tintedDirty = true;
    emit clipRectChanged();
    update(); // the mask stays
}

double SurfaceShadow::extent() const
{
    return std::ceil(3 * sigmaFor(m_blur) + std::max(0.0, m_spread));
}

void SurfaceShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidate();
}

namespace {

// The shadow's nodes: one image node per patch, all drawing from the texture this node owns.
// It is a transform node (one that moves nothing): the patches are made anew at each update, and
// Qt Quick's software renderer places a node added to the tree from the state it keeps for the
// node's parent. It keeps none for a plain QSGNode, and draws what is added under one as if it
// hung from the window's root: from the window's top left corner, clipped by nothing and shown
// even when its item is hidden.
class ShadowNode : public QSGTransformNode
{
public:
    std::unique_ptr<QSGTexture> texture;
    qint64 imageKey = 0; // the cacheKey() of the image the texture was made from
};

} // namespace

QSGNode *SurfaceShadow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<ShadowNode *>(oldNode);
    const QSize size = boundingRect().size().toSize();
    if (size.isEmpty() || m_color.alpha() == 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!isVisible()) {
        m_paintWhenShown = true;
        return node;
    }
    prepare();
    if (!node)
        node = new ShadowNode;
    // The patches of the last update go (a node takes itself out of its parent as it is deleted).
    while (QSGNode *patch = node->firstChild())
        delete patch;
    if (!node->texture || node->imageKey != m_tinted.cacheKey()) {
        node->texture.reset(window()->createTextureFromImage(m_tinted));
        node->imageKey = m_tinted.cacheKey();
    }
    // The software renderer draws a linearly filtered patch through a smooth scale, even the
    // corners drawn at their own size and the sides stretched from one line, where the nearest
    // pixel gives the same picture; showing the dictionary's list of shadowed rows took a seventh
    // longer so. With a GPU the filter costs nothing and keeps a shadow smooth while it scales.
    const auto filtering = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? QSGTexture::Nearest
                                                                                                          : QSGTexture::Linear;
    for (const auto &[from, to] : patches()) {
        QSGImageNode *patch = window()->createImageNode();
        patch->setTexture(node->texture.get());
        patch->setOwnsTexture(false);
        patch->setFiltering(filtering);
        patch->setSourceRect(from);
        patch->setRect(to);
        node->appendChildNode(patch);
    }
    return node;
}

void SurfaceShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && m_paintWhenShown) {
        m_paintWhenShown = false;
        update();
    }
}

void SurfaceShadow::invalidate()
{
    m_cache = QImage();
    m_tintedDirty = true;
    update();
}

namespace {
// One box-blur pass of radius r along the rows, with a running sum; pixels beyond the edge count
// as transparent.
void rowPass(std::vector<float> &data, int w, int h, int r, std::vector<float> &line)
{
    line.resize(size_t(w));
    const float norm = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float *row = data.data() + size_t(y) * w;
        std::copy(row, row + w, line.begin());
        float sum = 0;
        for (int i = 0; i <= std::min(r, w - 1); ++i)
            sum += line[size_t(i)];
        for (int i = 0; i < w; ++i) {
            row[i] = sum * norm;
            const int add = i + r + 1;
            const int drop = i - r;
            if (add < w)
                sum += line[size_t(add)];
            if (drop >= 0)
                sum -= line[size_t(drop)];
        }
    }
}

// The same pass down the columns. It walks the rows in order with one running sum per column
// (a walk down each column would read a new cache line at every step); each column's sums are
// made in the order a walk down it makes them, so the result is the same to the bit.
void columnPass(std::vector<float> &data, int w, int h, int r, std::vector<float> &source, std::vector<float> &sums)
{
    source.assign(data.begin(), data.end()); // the pass writes rows it still reads later
    sums.assign(size_t(w), 0.0f);
    const float norm = 1.0f / float(2 * r + 1);
    const auto rowAt = [&](int y) { return source.data() + size_t(y) * w; };
    for (int i = 0; i <= std::min(r, h - 1); ++i) {
        const float *in = rowAt(i);
        for (int x = 0; x < w; ++x)
            sums[size_t(x)] += in[x];
    }
    for (int i = 0; i < h; ++i) {
        float *out = data.data() + size_t(i) * w;
        for (int x = 0; x < w; ++x)
            out[x] = sums[size_t(x)] * norm;
        if (i + r + 1 < h) {
            const float *in = rowAt(i + r + 1);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += in[x];
        }
        if (i - r >= 0) {
            const float *in = rowAt(i - r);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] -= in[x];
        }
    }
}
} // namespace

QImage SurfaceShadow::render(QSize size, QRectF box, double radius, double sigma)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    if (size.isEmpty())
        return mask;
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(box, radius, radius);
        painter.fillPath(shape, QColor(0, 0, 0, 255));
    }
    if (sigma <= 0)
        return mask;
    const int w = size.width();
    const int h = size.height();
    std::vector<float> data(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            data[size_t(y) * w + x] = row[x];
    }
    // Three box passes per direction approximate the Gaussian.
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    std::vector<float> line, source, sums;
    for (int pass = 0; pass < 3; ++pass) {
        rowPass(data, w, h, r, line);
        columnPass(data, w, h, r, source, sums);
    }
    for (int y = 0; y < h; ++y) {
        uchar *row = mask.scanLine(y);
        for (int x = 0; x < w; ++x)
            row[x] = uchar(std::clamp(std::lround(data[size_t(y) * w + x]), 0L, 255L));
    }
    return mask;
}

QImage SurfaceShadow::cachedRender(QSize size, QRectF box, double radius, double sigma)
{
    // At most about 16 MB of masks are kept.
    static KeptImages masks(16 << 20);
    return masks.get(KeptImages::key({double(size.width()), double(size.height()), box.x(), box.y(), box.width(), box.height(),
                                      radius, sigma}),
                     [&] { return render(size, box, radius, sigma); });
}

namespace {

// From one side of the item, how far the corners of the shadow reach in: beyond it, the rows (or
// columns) along the box's straight side are alike. The blur's passes reach about 3 sigma; a
// margin of a few pixels more keeps the rounding of the box's edge out of the stretched line.
int cornerSpan(double inset, double radius, double sigma) { return int(std::ceil(inset + radius + 4 * sigma)) + 2; }

// The source ranges [0, m), [m, m + 1), [m + 1, source) laid over [0, m), [m, target - m),
// [target - m, target): the middle one stretched; without a middle (m < 0) the whole range as is.
QList<QPair<QRect, QRect>> ninePatches(QSize source, QSize target, QPoint middle)
{
    struct Span
    {
        int from, length, to, toLength;
    };
    const auto spans = [](int sourceLength, int targetLength, int m) -> QList<Span> {
        if (m < 0)
            return {{0, sourceLength, 0, targetLength}};
        return {{0, m, 0, m}, {m, 1, m, targetLength - 2 * m}, {m + 1, sourceLength - m - 1, targetLength - m, m}};
    };
    QList<QPair<QRect, QRect>> patches;
    for (const Span &x : spans(source.width(), target.width(), middle.x()))
        for (const Span &y : spans(source.height(), target.height(), middle.y()))
            if (x.toLength > 0 && y.toLength > 0)
                patches.append({QRect(x.from, y.from, x.length, y.length), QRect(x.to, y.to, x.toLength, y.toLength)});
    return patches;
}

} // namespace

void SurfaceShadow::prepare()
{
    const QSize size = boundingRect().size().toSize();
    const double e = extent();
    const double radius = m_radius + std::max(0.0, m_spread);
    const double sigma = sigmaFor(m_blur);
    const int span = cornerSpan(e - m_spread, radius, sigma);
    // A side long enough to have a straight middle gets a mask of its two corner spans and one
    // line; a shadow painted inside a clip is rendered whole, with the clip in it.
    const bool clipped = m_clipRect.isValid();
    const QPoint middle(!clipped && size.width() > 2 * span + 1 ? span : -1, !clipped && size.height() > 2 * span + 1 ? span : -1);
    const QSize source(middle.x() < 0 ? size.width() : 2 * span + 1, middle.y() < 0 ? size.height() : 2 * span + 1);
    if (m_cache.size() != source || m_stretch != middle) {
        const QRectF box = QRectF(QPointF(0, 0), QSizeF(source)).adjusted(e, e, -e, -e).adjusted(-m_spread, -m_spread, m_spread, m_spread);
        m_cache = cachedRender(source, box, radius, sigma);
        m_stretch = middle;
        m_tintedDirty = true;
    }
    if (!m_tintedDirty)
        return;
    m_tintedDirty = false;
    // Alpha8 images paint as their alpha in the pen colour's shade through a mask fill.
    m_tinted = QImage(source, QImage::Format_ARGB32_Premultiplied);
    m_tinted.fill(m_color);
    QPainter tint(&m_tinted);
    tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tint.drawImage(0, 0, m_cache);
    if (clipped) {
        // Keep only what lies inside the rounded clip.
        QPainterPath outside;
        outside.addRect(QRectF(QPointF(0, 0), QSizeF(source)));
        QPainterPath inside;
        inside.addRoundedRect(m_clipRect, m_radius, m_radius);
        tint.setRenderHint(QPainter::Antialiasing);
        tint.setCompositionMode(QPainter::CompositionMode_Clear);
        tint.fillPath(outside.subtracted(inside), Qt::transparent);
    }
}

QList<QPair<QRect, QRect>> SurfaceShadow::patches() const
{
    return ninePatches(m_tinted.size(), boundingRect().size().toSize(), m_stretch);
}

QImage SurfaceShadow::toImage()
{
    QImage image(boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (image.isNull() || m_color.alpha() == 0)
        return image;
    prepare();
    QPainter painter(&image);
    for (const auto &[from, to] : patches())
        painter.drawImage(to, m_tinted, from);
    return image;
}
