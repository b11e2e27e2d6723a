#include "ink_checks.h"

#include "page_harness.h"

#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

namespace zt {

namespace {

double relativeLuminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString hex(QRgb rgb)
{
    return QColor(rgb).name();
}

} // namespace

QString readingFault(QQuickItem *item, bool darkTheme, double least)
{
    if (!item || !item->window())
        return QStringLiteral("no item in a window");
    const QImage frame = item->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = frame.devicePixelRatio();
    // Inside its paddings, where it has them: a field's or a row's text, not its frame.
    const auto padding = [item](const char *side) { return std::max(0.0, item->property(side).toReal()); };
    const QRectF inside = QRectF(0, 0, item->width(), item->height())
                              .adjusted(padding("leftPadding"), padding("topPadding"), -padding("rightPadding"), -padding("bottomPadding"));
    const QRectF inScene = item->mapRectToScene(inside);
    const QRect area = QRect(QPoint(int(std::ceil(inScene.left() * ratio)), int(std::ceil(inScene.top() * ratio))),
                             QPoint(int(std::floor(inScene.right() * ratio)) - 1, int(std::floor(inScene.bottom() * ratio)) - 1))
                           .intersected(frame.rect());
    if (area.isEmpty())
        return QStringLiteral("the item lies outside the window");
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[frame.pixel(x, y) & RGB_MASK];
    QRgb fill = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            fill = it.key();
        }
    }
    QRgb ink = fill;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrastRatio(it.key(), fill) > contrastRatio(ink, fill))
            ink = it.key();
    }
    QStringList faults;
    const double contrast = contrastRatio(ink, fill);
    if (contrast < least)
        faults << QStringLiteral("ink %1 on %2 stands out only %3:1").arg(hex(ink), hex(fill)).arg(contrast, 0, 'f', 2);
    const bool darkFill = relativeLuminance(fill) < 0.18;
    if (darkFill != darkTheme)
        faults << QStringLiteral("the fill %1 is %2 in the %3 theme")
                      .arg(hex(fill), darkFill ? QStringLiteral("dark") : QStringLiteral("light"),
                           darkTheme ? QStringLiteral("dark") : QStringLiteral("light"));
    return faults.join(QStringLiteral("; "));
}

QString inkOnBackdropFault(QQuickItem *item, double least)
{
    if (!item || !item->window())
        return QStringLiteral("no item in a window");
    QQuickWindow *window = item->window();
    const QImage drawn = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const qreal opacity = item->opacity();
    item->setOpacity(0);
    const QImage behind = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    item->setOpacity(opacity);
    window->grabWindow();
    if (drawn.size() != behind.size())
        return QStringLiteral("the window changed its size");
    const qreal ratio = drawn.devicePixelRatio();
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect area = QRect(QPoint(int(std::floor(inScene.left() * ratio)), int(std::floor(inScene.top() * ratio))),
                             QPoint(int(std::ceil(inScene.right() * ratio)) - 1, int(std::ceil(inScene.bottom() * ratio)) - 1))
                           .intersected(drawn.rect());
    if (area.isEmpty())
        return QStringLiteral("the item lies outside the window");
    double red = 0, green = 0, blue = 0;
    int glyphPixels = 0;
    QRgb ink = 0;
    double standsOut = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb with = drawn.pixel(x, y) & RGB_MASK;
            const QRgb without = behind.pixel(x, y) & RGB_MASK;
            if (with == without)
                continue;
            ++glyphPixels;
            red += qRed(without);
            green += qGreen(without);
            blue += qBlue(without);
            const double contrast = contrastRatio(with, without);
            if (contrast > standsOut) {
                standsOut = contrast;
                ink = with;
            }
        }
    }
    if (glyphPixels == 0)
        return QStringLiteral("the item draws nothing");
    const QRgb backdrop = qRgb(int(std::lround(red / glyphPixels)), int(std::lround(green / glyphPixels)),
                               int(std::lround(blue / glyphPixels)));
    const double contrast = contrastRatio(ink, backdrop);
    if (contrast < least)
        return QStringLiteral("ink %1 on %2 (what it covers, on average) stands out only %3:1")
            .arg(hex(ink), hex(backdrop))
            .arg(contrast, 0, 'f', 2);
    return {};
}

QString fieldReadingFault(PageHarness &pages, QQuickItem *field, const QString &typed, bool darkTheme)
{
    if (!field)
        return QStringLiteral("no field");
    field->setProperty("text", typed);
    pages.render();
    const QString fault = readingFault(field, darkTheme);
    if (fault.isEmpty())
        return fault;
    return QStringLiteral("%1 theme, \"%2\": %3").arg(darkTheme ? QStringLiteral("dark") : QStringLiteral("light"), typed, fault);
}

} // namespace zt
