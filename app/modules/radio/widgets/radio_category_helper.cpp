/*
 * Maps a station category to its card colour and list icon, and a category name back to its value.
 * The colour's name comes from radio_palette; where that has none, the theme's primary colour is
 * used.
 */
#include "radio_category_helper.h"

#include "modules/radio/widgets/radio_palette.h"

#include "design/design_tokens.h"

QColor RadioCategoryHelper::getColor(RadioCategory category, bool dark)
{
    const std::optional<QString> name = radio_palette::categoryName(category, QStringLiteral("Card"));
    return name ? radio_palette::color(*name, dark) : DesignTokens::primary();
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
    // Shares the icon after the switch with values outside the enumeration. Without a default
    // label, compilers can warn about a category left out.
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
