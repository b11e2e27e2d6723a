#include "pronunciation_palette.h"

#include "design/palette.h"

namespace pronunciation_palette {

QString hex(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/pronunciation/palette.json"));
    return QStringLiteral("#%1").arg(palette.color(name, dark).rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

const QStringList &names()
{
    static const QStringList list = [] {
        QStringList names;
        for (const char *category : {"basic", "advanced", "special"})
            for (const char *part : {"Accent", "ListFrom", "ListTo", "ListText", "DetailBackground", "DetailText"})
                names << QLatin1String(category) + QLatin1String(part);
        for (const char *chip : {"All", "Basic", "Advanced", "Special"})
            names << QStringLiteral("chip%1From").arg(QLatin1String(chip)) << QStringLiteral("chip%1To").arg(QLatin1String(chip));
        return names;
    }();
    return list;
}

} // namespace pronunciation_palette
