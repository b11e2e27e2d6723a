/*
 * Turns the radio's colour names into colours from the module's palette file and builds those
 * names. A category's name is its own word plus the use, so music with "Card" gives "musicCard".
 */
#include "radio_palette.h"

#include "design/palette.h"

namespace radio_palette {

QColor color(const QString &name, bool dark)
{
    // The reference is bound on the first call and reused by later ones, for both themes.
    static const Palette &palette = Palette::shared(QStringLiteral(":/radio/palette.json"));
    return palette.color(name, dark);
}

const QStringList &names()
{
    // Built once: ten category names, three for the page and shades, seven for the disclaimer,
    // twenty in all. A new name used elsewhere in the module belongs here too.
    static const QStringList all = [] {
        QStringList names;
        for (const char *category : {"news", "music", "talk", "culture", "sports"})
            for (const char *use : {"Card", "Page"})
                names << QLatin1String(category) + QLatin1String(use);
        names << QStringLiteral("pageBase") << QStringLiteral("shadeBlack") << QStringLiteral("shadeWhite");
        for (const char *section : {"Operator", "Region", "Technology", "Copyright", "Duty", "Liability", "Law"})
            names << QStringLiteral("disclaimer") + QLatin1String(section);
        return names;
    }();
    return all;
}

std::optional<QString> categoryName(RadioCategory category, const QString &use)
{
    switch (category) {
    case RadioCategory::news:
        return QStringLiteral("news") + use;
    case RadioCategory::music:
        return QStringLiteral("music") + use;
    case RadioCategory::talk:
        return QStringLiteral("talk") + use;
    case RadioCategory::culture:
        return QStringLiteral("culture") + use;
    case RadioCategory::sports:
        return QStringLiteral("sports") + use;
    case RadioCategory::other:
        break;
    }
    return std::nullopt;
}

} // namespace radio_palette
