#include "statistics_style.h"

#include <QStringList>

QColor StatisticsStyle::accent(const QString &name)
{
    if (name == u"secondary")
        return DesignTokens::secondary();
    if (name == u"tertiary")
        return tertiary();
    if (name == u"green")
        return green();
    return DesignTokens::primary();
}

QString StatisticsStyle::_getIconFromName(const QString &name)
{
    static const QStringList known{QStringLiteral("local_fire_department"), QStringLiteral("library_books"),
                                   QStringLiteral("star"), QStringLiteral("track_changes"), QStringLiteral("schedule"),
                                   QStringLiteral("verified")};
    return known.contains(name) ? name : QStringLiteral("emoji_events");
}

QString StatisticsStyle::milestoneIcon(const QString &name)
{
    if (name == u"local_fire_department" || name == u"library_books" || name == u"star")
        return name;
    return QStringLiteral("emoji_events");
}
