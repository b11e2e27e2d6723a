/*
 * Looks up the announcement colours by name in one palette shared by all the getters.
 */
#include "announcement_style.h"

#include "design/palette.h"

namespace {

QColor announcementColor(const char *name)
{
    // The reference is bound on the first call and reused by later ones.
    static const Palette &palette = Palette::shared(QStringLiteral(":/announcement/palette.json"));
    return palette.color(QLatin1String(name));
}

} // namespace

QColor AnnouncementStyle::reportFrom() { return announcementColor("reportFrom"); }
QColor AnnouncementStyle::reportTo() { return announcementColor("reportTo"); }
QColor AnnouncementStyle::service() { return announcementColor("service"); }
QColor AnnouncementStyle::unread() { return announcementColor("unread"); }
QColor AnnouncementStyle::codeLight() { return announcementColor("codeLight"); }
QColor AnnouncementStyle::codeDark() { return announcementColor("codeDark"); }

// Each entry must equal the key its getter passes, so a renamed colour has to change in both
// places.
const QStringList &AnnouncementStyle::colorNames()
{
    static const QStringList names{QStringLiteral("reportFrom"), QStringLiteral("reportTo"), QStringLiteral("service"),
                                   QStringLiteral("unread"),     QStringLiteral("codeLight"), QStringLiteral("codeDark")};
    return names;
}
