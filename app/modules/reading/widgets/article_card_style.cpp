#include "article_card_style.h"

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QColor ArticleCardStyle::shadowColor(bool dark) { return withAlpha(Qt::black, dark ? 0.3 : 0.05); }

QColor ArticleCardStyle::titleColor(bool dark) { return dark ? withAlpha(Qt::white, 0.7) : QColor(0xFF4A4A4A); }

QColor ArticleCardStyle::shimmerBase() { return withAlpha(QColor(0xFF9E9E9E), 0.1); }

QColor ArticleCardStyle::shimmerHighlight(bool dark)
{
    return dark ? withAlpha(QColor(0xFF9E9E9E), 0.05) : withAlpha(Qt::white, 0.5);
}
