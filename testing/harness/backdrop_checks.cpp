#include "backdrop_checks.h"

#include "harness.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

struct Stats
{
    double mean[4] = {0, 0, 0, 0}; // premultiplied alpha, red, green, blue
    int lowest = 255;              // of the pixels' grey level (premultiplied)
    int highest = 0;
    int largestStep = 0;           // between neighbours, any channel
};

Stats statsOf(const QImage &image, QRect inside)
{
    Stats stats;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    inside &= pixels.rect();
    double count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        const auto *below = y < inside.bottom() ? reinterpret_cast<const QRgb *>(pixels.constScanLine(y + 1)) : nullptr;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = row[x];
            const int channels[4] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 4; ++c)
                stats.mean[c] += channels[c];
            const int grey = qGray(p);
            stats.lowest = std::min(stats.lowest, grey);
            stats.highest = std::max(stats.highest, grey);
            const auto step = [&](QRgb q) {
                const int d = std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                                        std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                stats.largestStep = std::max(stats.largestStep, d);
            };
            if (x < inside.right())
                step(row[x + 1]);
            if (below)
                step(below[x]);
            ++count;
        }
    }
    for (double &m : stats.mean)
        m /= std::max(1.0, count);
    return stats;
}

} // namespace

QString blurredBackdropFault(QQuickItem *item)
{
    if (!item)
        return QStringLiteral("no blur item");
    const QImage shown = item->property("picture").value<QImage>();
    auto *backdrop = item->property("backdrop").value<QQuickItem *>();
    const QRectF region = item->property("region").toRectF();
    const double sigma = item->property("sigma").toDouble();
    const double radius = item->property("radius").toDouble();
    if (!backdrop)
        return QStringLiteral("no backdrop");
    if (shown.isNull())
        return QStringLiteral("no blurred picture drawn");
    const double ratio = shown.devicePixelRatio();

    // The corners are cut to the rounded shape.
    if (radius >= 4 && qAlpha(shown.pixel(0, 0)) != 0)
        return QStringLiteral("the top left corner is not cut to the radius");

    // Inside the rounded shape, away from the picture's own edges.
    const int inset = int(std::ceil(std::max(radius, 1.0) * ratio));
    const QRect inside = shown.rect().adjusted(inset, inset, -inset, -inset);
    if (inside.isEmpty())
        return {};
    // A Gaussian of sigma s turns a step of 255 into a slope of at most 255 / (s √(2π)) per pixel.
    const int smooth = int(std::ceil(1.5 * 255 / (sigma * ratio * 2.5066))) + 3;
    const int step = statsOf(shown, inside).largestStep;
    if (step > smooth)
        return QStringLiteral("a step of %1 between neighbours (a blur leaves at most %2)").arg(step).arg(smooth);

    // What the backdrop draws where the blur reaches no edge of it, against the same part of the
    // picture (near its edges the backdrop blurs into the transparent beyond).
    const QRectF within = QRectF(QPointF(0, 0), backdrop->size()).adjusted(3 * sigma, 3 * sigma, -3 * sigma, -3 * sigma);
    const QRectF compared = within & QRectF(region.x() + inset / ratio, region.y() + inset / ratio,
                                            region.width() - 2 * inset / ratio, region.height() - 2 * inset / ratio);
    if (compared.width() < 1 || compared.height() < 1)
        return {};
    QSharedPointer<QQuickItemGrabResult> grab = backdrop->grabToImage();
    if (!grab)
        return QStringLiteral("the backdrop cannot be grabbed");
    bool grabbed = false;
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&] { grabbed = true; });
    runUntil([&] {
        if (QQuickWindow *window = backdrop->window())
            window->update();
        return grabbed;
    });
    if (!grabbed)
        return QStringLiteral("the backdrop's grab did not finish");
    const QImage whole = grab->image();
    const double scale = whole.width() / std::max(1.0, backdrop->width());
    const auto pixels = [](const QRectF &r, double by) {
        return QRect(int(std::round(r.x() * by)), int(std::round(r.y() * by)), int(std::round(r.width() * by)),
                     int(std::round(r.height() * by)));
    };
    const Stats source = statsOf(whole, pixels(compared, scale));
    const Stats blurred = statsOf(shown, pixels(compared.translated(-region.topLeft()), ratio));
    for (int c = 0; c < 4; ++c)
        if (std::abs(source.mean[c] - blurred.mean[c]) > 16)
            return QStringLiteral("channel %1's mean is %2, the backdrop's under the item %3")
                .arg(c).arg(blurred.mean[c], 0, 'f', 1).arg(source.mean[c], 0, 'f', 1);
    if (source.highest - source.lowest >= 24 && blurred.highest - blurred.lowest < 4)
        return QStringLiteral("a flat fill (%1 to %2) where the backdrop runs from %3 to %4")
            .arg(blurred.lowest).arg(blurred.highest).arg(source.lowest).arg(source.highest);
    return {};
}

} // namespace zt
