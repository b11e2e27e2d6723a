/*
 * Resolves colours by name through one Palette, which is bound to its resource path on the first
 * call to color() and reused by later calls for both looks.
 */
#include "dictionary_palette.h"

#include "design/palette.h"

namespace dictionary_palette {

QColor color(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/dictionary/palette.json"));
    return palette.color(name, dark);
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("containerShadow"), QStringLiteral("lightGreyBackground"), QStringLiteral("muted"),
        QStringLiteral("title"), QStringLiteral("chinese"),
    };
    return list;
}

} // namespace dictionary_palette
