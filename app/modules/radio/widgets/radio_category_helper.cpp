#include "radio_category_helper.h"

#include "design/design_tokens.h"

QColor RadioCategoryHelper::getColor(RadioCategory category, bool dark)
{
    switch (category) {
    case RadioCategory::news:
        return QColor::fromRgba(dark ? 0xFF5B9FED : 0xFF2196F3);
    case RadioCategory::music:
        return QColor::fromRgba(dark ? 0xFFFF6B9D : 0xFFE91E63);
    case RadioCategory::talk:
        return QColor::fromRgba(dark ? 0xFFFFB74D : 0xFFFF9800);
    case RadioCategory::culture:
        return QColor::fromRgba(dark ? 0xFFBA68C8 : 0xFF9C27B0);
    case RadioCategory::sports:
        return QColor::fromRgba(dark ? 0xFF66BB6A : 0xFF4CAF50);
    case RadioCategory::other:
        break;
    }
    return DesignTokens::primary();
}

QString RadioCategoryHelper::getIcon(RadioCategory category)
{
    switch (category) {
    case RadioCategory::news:
        return QStringLiteral("newspaper");
    case RadioCategory::music:
        return QStringLiteral("music_note");
    case RadioCategory::talk:
        return QStringLiteral("chat_bubble");
    case RadioCategory::culture:
        return QStringLiteral("palette");
    case RadioCategory::sports:
        return QStringLiteral("sports_soccer");
    case RadioCategory::other:
        break;
    }
    return QStringLiteral("radio");
}

std::optional<RadioCategory> RadioCategoryHelper::fromName(const QString &name)
{
    for (RadioCategory category : allRadioCategories())
        if (radioCategoryName(category) == name)
            return category;
    return std::nullopt;
}
