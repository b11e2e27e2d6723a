#include "turning_disc.h"

#include "picture_node.h"
#include "record_player_geometry.h"

#include <QPainter>
#include <QQuickWindow>
#include <QtMath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace {

// The transparent border around the picture the turn reads from, in pixels.
constexpr int border = 2;

// The four pixels at `top` and `bottom` (each the pixel and its right neighbour) mixed, the right
// ones weighing `fx` 256ths and the lower ones `fy`; premultiplied.
inline quint32 mixFour(const quint32 *top, const quint32 *bottom, int fx, int fy)
{
#if defined(__SSE2__)
    // The two rows mixed by fy, then the two columns by fx, four channels of two pixels at a time
    // (a channel times a weight stays within 16 bits).
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(top)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(bottom)), zero);
    const __m128i columns = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(short(256 - fy))), _mm_mullo_epi16(lower, _mm_set1_epi16(short(fy)))), 8);
    const short ix = short(256 - fx);
    const __m128i weighed = _mm_mullo_epi16(columns, _mm_set_epi16(short(fx), short(fx), short(fx), short(fx), ix, ix, ix, ix));
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    return quint32(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    // The same, two channels at a time in a word.
    const auto mix = [](quint32 a, quint32 b, quint32 w) {
        const quint32 v = 256 - w;
        const quint32 rb = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
        const quint32 ag = (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
        return rb | ag;
    };
    const auto column = [&](int i) { return mix(top[i], bottom[i], quint32(fy)); };
    return mix(column(0), column(1), quint32(fx));
#endif
}

} // namespace

TurningDisc::TurningDisc(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void TurningDisc::setLayers(const QVariantList &value)
{
    if (m_layers == value)
        return;
    m_layers = value;
    m_lookChanged = true;
    emit layersChanged();
    update();
}

void TurningDisc::setAngle(double value)
{
    if (m_angle == value)
        return;
    m_angle = value;
    m_turned = true;
    emit angleChanged();
    update();
}

void TurningDisc::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        m_lookChanged = true;
        update();
    }
    // Hidden, the disc is not drawn (the page keeps a player for each layout); shown, it is
    // drawn as it now stands.
    if (change == ItemVisibleHasChanged && value.boolValue)
        update();
    QQuickItem::itemChange(change, value);
}

void TurningDisc::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size()) {
        m_lookChanged = true;
        update();
    }
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

QImage TurningDisc::picture(const QVariantList &layers, double side, double devicePixelRatio)
{
    const double dpr = std::max(devicePixelRatio, 0.1);
    const int pixels = int(std::ceil(side * dpr));
    if (pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(dpr, dpr);
        RecordPlayerGeometry::paintLayers(painter, layers);
    }
    image.setDevicePixelRatio(dpr);
    return image;
}

TurningDisc::Turner::Turner(const QImage &source)
{
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = std::min(picture.width(), picture.height());
    if (side <= 0)
        return;
    m_side = side;
    m_source = QImage(side + 2 * border, side + 2 * border, QImage::Format_ARGB32_Premultiplied);
    m_source.fill(Qt::transparent);
    for (int y = 0; y < side; ++y)
        std::copy_n(reinterpret_cast<const QRgb *>(picture.constScanLine(y)), side, reinterpret_cast<QRgb *>(m_source.scanLine(y + border)) + border);
    // The pixels whose centres lie within a pixel of the disc's edge: any turn of the picture
    // leaves the others transparent.
    const double centre = side / 2.0;
    const double reach = centre + 1;
    m_spans.resize(size_t(side));
    for (int y = 0; y < side; ++y) {
        const double dy = y + 0.5 - centre;
        const double half = dy * dy < reach * reach ? std::sqrt(reach * reach - dy * dy) : -1;
        const int first = std::clamp(int(std::ceil(centre - half - 0.5)), 0, side);
        const int end = std::clamp(int(std::floor(centre + half - 0.5)) + 1, first, side);
        m_spans[size_t(y)] = half < 0 ? Span{0, 0} : Span{first, end};
    }
    for (QImage &frame : m_frames) {
        frame = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        frame.setDevicePixelRatio(picture.devicePixelRatio());
    }
}

QImage TurningDisc::Turner::turned(double degrees)
{
    if (isNull())
        return {};
    // A pixel shown turned clockwise by `degrees` is the picture's point turned back by them,
    // stepped along each row in 16.16 fixed point; the picture's pixel centres lie at a half.
    const double a = qDegreesToRadians(degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double centre = m_side / 2.0;
    const auto fixed = [](double v) { return qint32(std::lround(v * 65536)); };
    const qint32 stepU = fixed(c);
    const qint32 stepV = fixed(-s);
    QImage &frame = m_frames[m_next];
    m_next = 1 - m_next;
    const quint32 *source = reinterpret_cast<const quint32 *>(m_source.constBits());
    const qsizetype stride = m_source.bytesPerLine() / 4;
    for (int y = 0; y < m_side; ++y) {
        const Span span = m_spans[size_t(y)];
        if (span.first >= span.end)
            continue;
        const double dx = span.first + 0.5 - centre;
        const double dy = y + 0.5 - centre;
        qint32 u = fixed(centre + dx * c + dy * s - 0.5 + border);
        qint32 v = fixed(centre - dx * s + dy * c - 0.5 + border);
        auto *out = reinterpret_cast<quint32 *>(frame.scanLine(y));
        for (int x = span.first; x < span.end; ++x, u += stepU, v += stepV) {
            const quint32 *top = source + (v >> 16) * stride + (u >> 16);
            const quint32 *bottom = top + stride;
            out[x] = mixFour(top, bottom, (u >> 8) & 0xFF, (v >> 8) & 0xFF);
        }
    }
    return frame;
}

QSGNode *TurningDisc::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<PictureNode *>(old);
    if (m_layers.isEmpty() || width() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    if (!isVisible())
        return node;
    if (m_lookChanged) {
        m_turner = Turner(picture(m_layers, width(), window()->effectiveDevicePixelRatio()));
        m_lookChanged = false;
        m_turned = true;
    }
    if (m_turner.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = new PictureNode(window());
        m_turned = true;
    }
    if (m_turned) {
        node->show(window(), m_turner.turned(m_angle));
        m_turned = false;
    }
    node->image->setRect(QRectF(0, 0, width(), height()));
    return node;
}
