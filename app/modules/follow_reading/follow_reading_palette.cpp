/*
 * Looks up the module's colours by name in one shared palette and lists the names in use.
 */
#include "follow_reading_palette.h"

#include "design/palette.h"

namespace follow_reading_palette {

QColor color(const QString &name)
{
    // The reference is bound on the first call; later calls only do the lookup.
    static const Palette &palette = Palette::shared(QStringLiteral(":/follow_reading/palette.json"));
    return palette.color(name);
}

const QStringList &names()
{
    // A name newly passed to color() belongs here as well.
    static const QStringList list{
        QStringLiteral("bandNone"), QStringLiteral("bandExcellent"), QStringLiteral("bandGood"),
        QStringLiteral("bandFair"), QStringLiteral("bandPass"),      QStringLiteral("bandWeak"),
        QStringLiteral("record"),   QStringLiteral("done"),          QStringLiteral("error"),
        QStringLiteral("neutralGrey"), QStringLiteral("darkCard"),   QStringLiteral("lightTitle"),
    };
    return list;
}

} // namespace follow_reading_palette
