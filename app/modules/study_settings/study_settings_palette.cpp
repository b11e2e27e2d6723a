#include "study_settings_palette.h"

#include "design/palette.h"

QColor StudySettingsPalette::color(const QString &name, bool dark)
{
    static const Palette palette = Palette::fromFile(QStringLiteral(":/study_settings/palette.json"));
    return palette.color(name, dark);
}

const QStringList &StudySettingsPalette::colorNames()
{
    static const QStringList names{QStringLiteral("accent"), QStringLiteral("fallbackPrimary"),
                                   QStringLiteral("cacheToastBackground"), QStringLiteral("cacheToastText")};
    return names;
}
