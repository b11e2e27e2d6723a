/*
 * Gives the module's colours by name from one palette resource and lists the names its code asks
 * for.
 */
#include "text_check_palette.h"

#include "design/palette.h"

namespace text_check_palette {

QColor color(const QString &name)
{
    // Looked up on the first call and kept as a reference for later ones. A new colour name
    // belongs in names() as well.
    static const Palette &palette = Palette::shared(QStringLiteral(":/text_check/palette.json"));
    return palette.color(name);
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("counterOver"),
        QStringLiteral("grammar"),
        QStringLiteral("spelling"),
        QStringLiteral("other"),
        QStringLiteral("right"),
        QStringLiteral("scoreExcellent"),
        QStringLiteral("scoreGood"),
        QStringLiteral("scoreFair"),
        QStringLiteral("scorePassing"),
        QStringLiteral("scoreFailing"),
    };
    return list;
}

} // namespace text_check_palette
