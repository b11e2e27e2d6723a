/*
 * Answers the page's colours by name from the shared palette loaded from
 * `:/study_settings/palette.json`; the swatch names are built from one count, so the picker's
 * colours and the list of names stay in step.
 */
#include "study_settings_palette.h"

#include "design/palette.h"

namespace {

const Palette &palette()
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/study_settings/palette.json"));
    return palette;
}

constexpr int kSwatchCount = 23;

// `index` counts from 0 and the names from 1: 0 gives "swatch1" and the last index, 22, gives
// "swatch23".
QString swatchName(int index) { return QStringLiteral("swatch%1").arg(index + 1); }

} // namespace

QColor StudySettingsPalette::color(const QString &name, bool dark) { return palette().color(name, dark); }

QList<QColor> StudySettingsPalette::swatches()
{
    QList<QColor> colors;
    for (int i = 0; i < kSwatchCount; ++i)
        colors << palette().color(swatchName(i));
    return colors;
}

const QStringList &StudySettingsPalette::colorNames()
{
    static const QStringList names = [] {
        QStringList list{QStringLiteral("accent"), QStringLiteral("fallbackPrimary"), QStringLiteral("cacheToastBackground"),
                         QStringLiteral("cacheToastText"), QStringLiteral("pickerFallbackPrimary")};
        for (int i = 0; i < kSwatchCount; ++i)
            list << swatchName(i);
        return list;
    }();
    return names;
}
