#include "skeleton_style.h"

#include "widgets_palette.h"

#include "design/design_tokens.h"

namespace {
QColor pick(const char *name, bool dark) { return WidgetsPalette::color(QLatin1String(name), dark); }
} // namespace

QColor SkeletonStyle::shimmerBase(bool dark)
{
    return pick("shimmerBase", dark);
}

QColor SkeletonStyle::shimmerHighlight(bool dark)
{
    return pick("shimmerHighlight", dark);
}

SkeletonStyle::Card SkeletonStyle::card(Kind kind, bool dark)
{
    const QColor none = Qt::transparent;
    switch (kind) {
    case favoriteWords:
        return {8, 12, 8, 12, 12, 12, pick("skeletonWordFill", dark), pick("skeletonWordBorder", dark), none, 12, 8};
    case favoriteCategory:
        return {6, 16, 12, 16, 24, 20, pick("skeletonCategoryFill", dark), none, pick("skeletonCategoryShadow", dark), 20, 12};
    case learningRecord:
        break;
    }
    return {8, 16, 8, 16, 8, 16, pick("skeletonRecordFill", dark), pick("skeletonRecordBorder", dark), none, 16, 12};
}
