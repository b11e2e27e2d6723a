/*
 * Looks colours up by name in one shared palette loaded from a resource path, and lists the names
 * the module uses.
 */
#include "vocabulary_palette.h"

#include "design/palette.h"

namespace VocabularyPalette {

QColor color(const QString &name)
{
    // A static reference, so the palette is fetched on the first call and reused afterwards.
    static const Palette &palette = Palette::shared(QStringLiteral(":/vocabulary/palette.json"));
    return palette.color(name);
}

const QStringList &colorNames()
{
    static const QStringList names{QStringLiteral("basicRussianCover"), QStringLiteral("businessCover"),
                                   QStringLiteral("juniorHighCover"),   QStringLiteral("otherCover"),
                                   QStringLiteral("noContentEmpty"),    QStringLiteral("noReviewEmpty")};
    return names;
}

} // namespace VocabularyPalette
