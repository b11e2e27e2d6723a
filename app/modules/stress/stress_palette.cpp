/*
 * Looks up the stress page's named colours in a palette read from a bundled JSON resource, and
 * lists the four names that StressPageRules asks for.
 */
#include "stress_palette.h"

#include "design/palette.h"

namespace stress_palette {

QColor color(const QString &name)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/stress/palette.json"));
    return palette.color(name);
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("error"),
        QStringLiteral("multiStressTag"),
        QStringLiteral("confidenceTag"),
        QStringLiteral("neutralTag"),
    };
    return list;
}

} // namespace stress_palette
