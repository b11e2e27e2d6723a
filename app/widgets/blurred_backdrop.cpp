#include "blurred_backdrop.h"

#include "cached_paint_item.h"
#include "kept_images.h"
#include "utils/image_blur.h"

#include "clock.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

std::atomic_int g_blurs{0};

KeptImages &blurredPictures()
{
    // A blurred full-window backdrop at a sixth of its size is about 100 KB: a few dozen looks
    // and sizes fit. Never destroyed, like the painted pictures.
    static auto *kept = new KeptImages(8 << 20);
    return *kept;
}

// What the backdrops of one window share: a frame that draws nothing but a backdrop being taken
// (a grab) is no change for any of them. Were it one, two backdrops would take each other again
// for good, each grab's frame setting the other going.
class WindowFrames final : public QObject
{
public:
    explicit WindowFrames(QQuickWindow *window) : QObject(window), m_window(window)
    {
        // Connected before any backdrop of the window follows its frames, so it is told first.
        connect(window, &QQuickWindow::afterAnimating, this, [this] { grabOnly = std::exchange(grabAsked, false); });
    }
    ~WindowFrames() override { all().remove(m_window); }

    static WindowFrames *of(QQuickWindow *window)
    {
        WindowFrames *&frames = all()[window];
        if (!frames)
            frames = new WindowFrames(window);
        return frames;
    }

    bool grabAsked = false; // a grab waits for the coming frame
    bool grabOnly = false;  // the frame being drawn is the one a grab asked for

private:
    static QHash<const QQuickWindow *, WindowFrames *> &all()
    {
        static QHash<const QQuickWindow *, WindowFrames *> frames;
        return frames;
    }
    const QQuickWindow *m_window;
};

} // namespace

BlurredBackdrop::BlurredBackdrop(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

BlurredBackdrop::~BlurredBackdrop() = default;

int BlurredBackdrop::blurCount() { return g_blurs.load(); }

QImage BlurredBackdrop::blurred(const QImage &source, double sigma)
{
    if (source.isNull())
        return {};
    ++g_blurs;
    // A Gaussian of sigma s keeps no detail finer than about s; made at 1/f of the size with
    // sigma s/f of at least 3 pixels, it is the same picture once drawn scaled up smoothly. The
    // source lies on a transparent margin of 3 sigma, into which its edges blur as the shaders'
    // blur lets them (beyond its item, the shader's source is transparent).
    const int fraction = std::max(1, int(std::floor(sigma / 3)));
    const int margin = int(std::ceil(3 * sigma / fraction)) * fraction;
    QImage padded(source.width() + 2 * margin, source.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QImage plain = source;
        plain.setDevicePixelRatio(1);
        QPainter painter(&padded);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(margin, margin, plain);
    }
    QImage small = fraction > 1 ? padded.scaled(padded.width() / fraction, padded.height() / fraction, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation)
                                : padded;
    const double scale = double(small.width()) / padded.width(); // of the source's pixels
    ImageBlur::gaussian(small, sigma * scale);
    // Its pixels per logical pixel of the source, and where the source's origin lies in it.
    small.setDevicePixelRatio(scale * source.devicePixelRatio());
    small.setOffset(QPoint(int(std::lround(margin * scale)), int(std::lround(margin * scale))));
    return small;
}

void BlurredBackdrop::setBackdrop(QQuickItem *backdrop)
{
    if (m_backdrop == backdrop)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_backdropConnections))
        disconnect(connection);
    m_backdropConnections.clear();
    m_backdrop = backdrop;
    watchFrames(false);
    if (backdrop) {
        const auto resized = [this] { invalidateBlur(); };
        m_backdropConnections << connect(backdrop, &QQuickItem::widthChanged, this, resized)
                              << connect(backdrop, &QQuickItem::heightChanged, this, resized);
        if (auto *painted = qobject_cast<CachedPaintItem *>(backdrop))
            m_backdropConnections << connect(painted, &CachedPaintItem::lookChanged, this, resized);
    }
    emit backdropChanged();
    invalidateBlur();
}

void BlurredBackdrop::setSigma(double sigma)
{
    if (qFuzzyCompare(m_sigma, sigma))
        return;
    m_sigma = sigma;
    emit sigmaChanged();
    invalidateBlur();
}

void BlurredBackdrop::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    invalidateShown();
}

void BlurredBackdrop::setRegion(const QRectF &region)
{
    if (m_region == region)
        return;
    m_region = region;
    emit regionChanged();
    invalidateShown();
}

bool BlurredBackdrop::active() const
{
    return m_backdrop && window() && isVisible() && !boundingRect().isEmpty() && m_backdrop->width() > 0
           && m_backdrop->height() > 0;
}

void BlurredBackdrop::invalidateBlur()
{
    m_takeAgain = false;
    m_blurred = QImage();
    m_taken = QImage();
    m_grab.reset();
    invalidateShown();
}

void BlurredBackdrop::invalidateShown()
{
    m_shownDirty = true;
    if (active())
        polish();
    retellReady();
}

bool BlurredBackdrop::live() const { return m_backdrop && !qobject_cast<CachedPaintItem *>(m_backdrop.data()); }

void BlurredBackdrop::grabBackdrop()
{
    if (m_grab)
        return;
    // Taken at the fraction of its size the blur is made at (see blurred()): a third of the
    // pixels each way for a sigma of 10, all of them for no blur.
    const double ratio = window()->effectiveDevicePixelRatio();
    const int fraction = std::max(1, int(std::floor(m_sigma * ratio / 3)));
    m_grab = m_backdrop->grabToImage(CachedPaintItem::pixelsOf(m_backdrop->size(), ratio / fraction));
    if (!m_grab)
        return;
    WindowFrames::of(window())->grabAsked = true; // the frame that draws the grab
    retellReady();
    const QSharedPointer<QQuickItemGrabResult> grab = m_grab;
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, grab] {
        if (m_grab != grab || !m_backdrop)
            return;
        m_grab.reset();
        // What changed while this one was taken is taken next.
        if (std::exchange(m_takeAgain, false))
            QMetaObject::invokeMethod(this, &BlurredBackdrop::takeAgain, Qt::QueuedConnection);
        QImage image = grab->image();
        if (!m_blurred.isNull() && image == m_taken) {
            retellReady(); // nothing under the blur changed
            return;
        }
        m_taken = image;
        image.setDevicePixelRatio(double(image.width()) / std::max(1.0, m_backdrop->width()));
        m_blurred = blurred(image, m_sigma * image.devicePixelRatio());
        ++m_ownFrames; // the frame that draws the new blur
        invalidateShown();
    });
}

void BlurredBackdrop::takeAgain()
{
    if (!active() || !live())
        return;
    if (m_grab) {
        m_takeAgain = true;
        return;
    }
    grabBackdrop();
}

void BlurredBackdrop::watchFrames(bool watch)
{
    if (!watch) {
        disconnect(m_frames);
        m_frames = {};
        m_settle.cancel();
        m_ownFrames = 0;
        retellReady();
        return;
    }
    if (m_frames)
        return;
    WindowFrames *frames = WindowFrames::of(window());
    m_frames = connect(window(), &QQuickWindow::afterAnimating, this, [this, frames = QPointer<WindowFrames>(frames)] {
        if (m_ownFrames > 0) {
            --m_ownFrames;
            return;
        }
        if (frames && frames->grabOnly)
            return;
        m_lastFrameMs = zf::Clock::instance().nowMs();
        if (!m_settle.isActive())
            takeAgainAfter(settleMs);
        retellReady();
    });
}

void BlurredBackdrop::takeAgainAfter(qint64 ms)
{
    m_settle = zf::Clock::instance().singleShot(std::chrono::milliseconds(ms), this, [this] {
        const qint64 quiet = zf::Clock::instance().nowMs() - m_lastFrameMs;
        if (quiet < settleMs)
            takeAgainAfter(settleMs - quiet);
        else if (active() && live())
            grabBackdrop();
        retellReady();
    });
}

void BlurredBackdrop::updatePolish()
{
    if (!active())
        return;
    const double ratio = window()->effectiveDevicePixelRatio();
    if (m_blurred.isNull()) {
        if (auto *painted = qobject_cast<CachedPaintItem *>(m_backdrop.data())) {
            QByteArray key = painted->keptName(ratio);
            key += KeptImages::key({m_sigma});
            m_blurred = blurredPictures().get(key, [&] { return blurred(painted->toImage(ratio), m_sigma * ratio); });
        } else {
            grabBackdrop();
        }
    }
    watchFrames(live());
    if (m_blurred.isNull() || !m_shownDirty) {
        retellReady();
        return;
    }
    m_shownDirty = false;
    const QSize pixels = CachedPaintItem::pixelsOf(size(), ratio);
    QImage shown(pixels, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    shown.setDevicePixelRatio(ratio);
    {
        QPainter painter(&shown);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath shape;
        const QRectF box(QPointF(0, 0), size());
        shape.addRoundedRect(box, m_radius, m_radius);
        painter.setClipPath(shape);
        // The region's share of the blurred picture, drawn over the item's box.
        const double scale = m_blurred.devicePixelRatio();
        const QPointF origin = m_blurred.offset();
        const QRectF from(origin.x() + m_region.x() * scale, origin.y() + m_region.y() * scale, m_region.width() * scale,
                          m_region.height() * scale);
        painter.drawImage(box, m_blurred, from);
    }
    setShown(shown);
    retellReady();
}

void BlurredBackdrop::setShown(const QImage &image)
{
    m_shown = image;
    update();
    emit pictureChanged();
}

bool BlurredBackdrop::ready() const { return !m_shown.isNull() && !m_shownDirty && !m_grab; }

void BlurredBackdrop::retellReady()
{
    if (m_toldReady == ready())
        return;
    m_toldReady = ready();
    emit readyChanged();
}

QSGNode *BlurredBackdrop::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_shown.isNull() || !window()) {
        delete node;
        m_nodeImage = 0;
        return nullptr;
    }
    if (!node || m_shown.cacheKey() != m_nodeImage) {
        delete node;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_shown));
        m_nodeImage = m_shown.cacheKey();
    }
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(m_shown.size())));
    node->setRect(QRectF(QPointF(0, 0), QSizeF(m_shown.size()) / m_shown.devicePixelRatio()));
    node->setFiltering(QSGTexture::Linear);
    return node;
}

void BlurredBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        invalidateShown();
}

void BlurredBackdrop::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        invalidateBlur();
    else if (change == ItemSceneChange || (change == ItemVisibleHasChanged && value.boolValue))
        invalidateShown();
    // Another item is taken again each time the blur shows: what it draws may have changed.
    if ((change == ItemVisibleHasChanged && !value.boolValue) || change == ItemSceneChange) {
        watchFrames(false);
        if (live())
            invalidateBlur();
    }
}
