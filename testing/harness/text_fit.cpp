#include "text_fit.h"

#include "page_harness.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>

namespace zt {

namespace {

bool isTextItem(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

void collect(QQuickItem *item, QStringList &clipped)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (isTextItem(item) && isShown(item)) {
        const QString text = item->property("text").toString();
        const bool truncated = item->property("truncated").toBool();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const double overflow = item->property("contentWidth").toDouble() - item->width();
        if (!text.isEmpty() && (truncated || (!wraps && item->width() > 0 && overflow > 1)))
            clipped << text;
    }
    for (QQuickItem *child : item->childItems())
        collect(child, clipped);
}

} // namespace

QStringList clippedTexts(QQuickItem *root)
{
    QStringList clipped;
    if (root)
        collect(root, clipped);
    return clipped;
}

bool placeholderFits(QQuickItem *field)
{
    if (!field)
        return false;
    const QString hint = field->property("placeholderText").toString();
    if (hint.isEmpty())
        return true;
    const QFontMetricsF metrics(field->property("font").value<QFont>());
    const double room = field->width() - field->property("leftPadding").toDouble() - field->property("rightPadding").toDouble();
    return metrics.horizontalAdvance(hint) <= room + 0.5;
}

} // namespace zt
