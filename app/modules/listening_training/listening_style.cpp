/*
 * Resolves the module's colour names through a shared palette read from its resource file.
 */
#include "listening_style.h"

#include "design/palette.h"

QColor ListeningStyle::color(const QString &name, bool dark)
{
    // Bound on the first call; later lookups reuse the reference.
    static const Palette &palette = Palette::shared(QStringLiteral(":/listening_training/palette.json"));
    return palette.color(name, dark);
}

const QStringList &ListeningStyle::paletteNames()
{
    static const QStringList names{QStringLiteral("right"), QStringLiteral("wrong"), QStringLiteral("accuracy"),
                                   QStringLiteral("barrier"), QStringLiteral("sheet")};
    return names;
}
