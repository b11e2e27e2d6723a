/*
 * Supplies the card colours to QML. Apart from the shadow, which is black at a fixed opacity, each
 * colour is looked up by name in the module's shared palette through color().
 */
#include "article_card_style.h"

#include "design/palette.h"

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor ArticleCardStyle::shadowColor(bool dark) { return withAlpha(Qt::black, dark ? 0.3 : 0.05); }

QColor ArticleCardStyle::titleColor(bool dark) { return color(QStringLiteral("cardTitle"), dark); }

QColor ArticleCardStyle::shimmerBase() { return color(QStringLiteral("shimmerBase")); }

QColor ArticleCardStyle::shimmerHighlight(bool dark) { return color(QStringLiteral("shimmerHighlight"), dark); }

QColor ArticleCardStyle::cardColor(bool dark) { return color(QStringLiteral("cardFill"), dark); }

QColor ArticleCardStyle::summaryColor(bool dark) { return color(QStringLiteral("cardSummary"), dark); }

QColor ArticleCardStyle::mutedText() { return color(QStringLiteral("cardMuted")); }

QColor ArticleCardStyle::color(const QString &name, bool dark)
{
    // Fetched on the first call and kept as a reference, so the shared palette has to outlive
    // later calls.
    static const Palette &palette = Palette::shared(QStringLiteral(":/reading/palette.json"));
    return palette.color(name, dark);
}

const QStringList &ArticleCardStyle::colorNames()
{
    // Keep this in step with the names passed to color() above; the shadow has no entry because it
    // is not in the palette.
    static const QStringList names{QStringLiteral("cardFill"),        QStringLiteral("cardTitle"),
                                   QStringLiteral("cardSummary"),     QStringLiteral("cardMuted"),
                                   QStringLiteral("shimmerBase"),     QStringLiteral("shimmerHighlight")};
    return names;
}
