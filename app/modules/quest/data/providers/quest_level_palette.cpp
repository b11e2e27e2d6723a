/*
 * Looks up level colours by name in a palette that is fetched on the first call and then reused,
 * and lists the names the level tables use.
 */
#include "quest_level_palette.h"

#include "design/palette.h"

#include <tuple>

quint32 questLevelColor(const char *name)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/quest/palette.json"));
    return palette.color(QLatin1String(name)).rgba();
}

const QStringList &questLevelColorNames()
{
    // Built once, giving 48 names. Levels 21 to 32 occur in two tables, so the table name keeps
    // conversation21 and grammarDeep21 apart.
    static const QStringList names = [] {
        // Each table and the numbers of its levels.
        const std::tuple<const char *, int, int> tables[] = {{"intro", 0, 2},         {"alphabet", 3, 4},      {"basics", 5, 8},
                                                             {"vocabulary", 9, 17},   {"conversation", 18, 32}, {"grammarDeep", 21, 35}};
        QStringList list;
        for (const auto &[table, first, last] : tables)
            for (int level = first; level <= last; ++level)
                list << QLatin1String(table) + QString::number(level);
        return list;
    }();
    return names;
}
