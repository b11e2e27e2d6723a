#include "text_fit.h"

#include "page_harness.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>

#include <climits>

namespace zt {

namespace {

bool isTextItem(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

// A text that wraps over more than one line and is cut at the last line it may take.
bool isPreview(const QQuickItem *item)
{
    const int maximumLines = item->property("maximumLineCount").toInt();
    return item->property("wrapMode").toInt() != 0 && maximumLines > 1 && maximumLines < INT_MAX
        && item->property("lineCount").toInt() >= maximumLines;
}

void collect(QQuickItem *item, QList<QQuickItem *> &clipped, Previews previews)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (isTextItem(item) && isShown(item)) {
        const QString text = item->property("text").toString();
        const bool truncated = item->property("truncated").toBool();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const double overflow = item->property("contentWidth").toDouble() - item->width();
        const bool wanted = previews == Previews::allowed && truncated && isPreview(item);
        if (!text.isEmpty() && !wanted && (truncated || (!wraps && item->width() > 0 && overflow > 1)))
            clipped << item;
    }
    for (QQuickItem *child : item->childItems())
        collect(child, clipped, previews);
}

} // namespace

QList<QQuickItem *> clippedTextItems(QQuickItem *root, Previews previews)
{
    QList<QQuickItem *> clipped;
    if (root)
        collect(root, clipped, previews);
    return clipped;
}

QStringList clippedTexts(QQuickItem *root, Previews previews)
{
    QStringList texts;
    for (const QQuickItem *item : clippedTextItems(root, previews))
        texts << item->property("text").toString();
    return texts;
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
