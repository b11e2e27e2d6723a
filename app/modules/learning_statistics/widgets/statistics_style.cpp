/*
 * Looks up the module's named colours in a palette resource and maps icon names to ligatures of
 * the icon font, with a trophy as the fallback.
 */
#include "statistics_style.h"

#include "design/palette.h"

QColor StatisticsStyle::color(const QString &name, bool dark)
{
    // The reference is bound on the first call and reused by every later one, so the palette is
    // not fetched again for each colour a view reads. The ":/" path is a Qt resource, so the JSON
    // must be built into the program.
    static const Palette &palette = Palette::shared(QStringLiteral(":/learning_statistics/palette.json"));
    return palette.color(name, dark);
}

const QStringList &StatisticsStyle::colorNames()
{
    // Built once, which also makes returning a reference valid. A colour added to the class needs
    // its name both here and in the palette.
    static const QStringList names{
        QStringLiteral("green"), QStringLiteral("red"), QStringLiteral("amber"), QStringLiteral("purple"), QStringLiteral("orange"),
        QStringLiteral("materialGreen"), QStringLiteral("rankingAccent"), QStringLiteral("gold"), QStringLiteral("goldLight"),
        QStringLiteral("todayTile"), QStringLiteral("reviewTile"), QStringLiteral("unlearnedBar"), QStringLiteral("notLearned"),
        QStringLiteral("titleText"), QStringLiteral("greyText"), QStringLiteral("dimText"), QStringLiteral("neutralText"),
        QStringLiteral("descriptionText"), QStringLiteral("groupTitle"), QStringLiteral("slotTrack"), QStringLiteral("rowRankText"),
        QStringLiteral("discFill"), QStringLiteral("streakText"), QStringLiteral("dialogDark"), QStringLiteral("dialogText"), QStringLiteral("tooltipText"),
        QStringLiteral("emptyIcon"), QStringLiteral("stateText"), QStringLiteral("greyItemFill"), QStringLiteral("greyItemBorder"),
        QStringLiteral("greyDisc"), QStringLiteral("milestoneTitleGrey"), QStringLiteral("milestoneDescription"),
        QStringLiteral("milestoneDescriptionGrey"), QStringLiteral("lockMark"), QStringLiteral("rankGold"),
        QStringLiteral("rankSilver"), QStringLiteral("rankBronze")};
    return names;
}

QString StatisticsStyle::_getIconFromName(const QString &name)
{
    static const QStringList known{QStringLiteral("local_fire_department"), QStringLiteral("library_books"),
                                   QStringLiteral("star"), QStringLiteral("track_changes"), QStringLiteral("schedule"),
                                   QStringLiteral("verified")};
    // A known name is itself the ligature, so it is returned unchanged.
    return known.contains(name) ? name : QStringLiteral("emoji_events");
}

QString StatisticsStyle::milestoneIcon(const QString &name)
{
    // Accepts fewer names than _getIconFromName(): "schedule" stays "schedule" there but becomes
    // the trophy here.
    if (name == u"local_fire_department" || name == u"library_books" || name == u"star")
        return name;
    return QStringLiteral("emoji_events");
}
