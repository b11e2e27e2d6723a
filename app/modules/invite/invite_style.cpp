/*
 * Looks up the invitation page's colours by name in a JSON palette from the Qt resources; cards
 * and code box take the theme as a flag, while white is the same in both.
 */
#include "invite_style.h"

#include "design/palette.h"

namespace {

QColor inviteColor(const char *name, bool dark = false)
{
    // A function-local static, so the palette is fetched once.
    static const Palette &palette = Palette::shared(QStringLiteral(":/invite/palette.json"));
    return palette.color(QLatin1String(name), dark);
}

} // namespace

QColor InviteStyle::cardSurface(bool dark) { return inviteColor("cardSurface", dark); }
QColor InviteStyle::cardText(bool dark) { return inviteColor("cardText", dark); }
QColor InviteStyle::codeBox(bool dark) { return inviteColor("codeBox", dark); }
QColor InviteStyle::white() { return inviteColor("white"); }

const QStringList &InviteStyle::colorNames()
{
    static const QStringList names{QStringLiteral("cardSurface"), QStringLiteral("cardText"), QStringLiteral("codeBox"),
                                   QStringLiteral("white")};
    return names;
}
