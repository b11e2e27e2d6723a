#include "statistics_style.h"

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
    if (name == u"local_fire_department")
        return QStringLiteral("🔥");
    if (name == u"library_books")
        return QStringLiteral("📚");
    if (name == u"star")
        return QStringLiteral("★");
    if (name == u"track_changes")
        return QStringLiteral("◎");
    if (name == u"schedule")
        return QStringLiteral("⏰");
    if (name == u"verified")
        return QStringLiteral("✔");
    return QStringLiteral("🏆");
}

QString StatisticsStyle::milestoneIcon(const QString &name)
{
    if (name == u"local_fire_department" || name == u"library_books" || name == u"star")
        return _getIconFromName(name);
    return QStringLiteral("🏆");
}
