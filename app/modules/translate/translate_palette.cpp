/*
 * Looks colours up in one shared Palette, bound on the first call of color() and reused by later
 * ones; the name list is likewise built once.
 */
#include "translate_palette.h"

#include "design/palette.h"

namespace translate_palette {

QColor color(const QString &name)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/translate/palette.json"));
    return palette.color(name);
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("error"),
        QStringLiteral("success"),
        QStringLiteral("speak"),
        QStringLiteral("grammarTag"),
        QStringLiteral("spellingTag"),
    };
    return list;
}

} // namespace translate_palette
