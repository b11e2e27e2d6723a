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
