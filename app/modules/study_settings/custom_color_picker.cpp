/*
 * Keeps a working copy of three theme colours while they are edited and does the colour arithmetic
 * for the sliders. The state object reads the theme service at construction and writes back only
 * in apply(), so picks in between stay local. The rules class holds no state: it splits a colour
 * into its HSL parts, swaps one and rebuilds an RGB colour through fromHsl().
 */
#include "custom_color_picker.h"

#include "study_settings_palette.h"

#include "global/services/theme_service.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <algorithm>

namespace {
// Looked up on each use and may be null, so both callers check the result.
ThemeService *theme() { return zf::Container::instance().tryFind<ThemeService>(); }
} // namespace

CustomColorPickerState::CustomColorPickerState(QObject *parent) : QObject(parent)
{
    const ThemeService *t = theme();
    const QList<QColor> custom = t ? t->customColorScheme() : QList<QColor>();
    // A stored scheme with fewer than three colours is ignored as a whole, not mixed with theme
    // colours.
    if (custom.size() >= 3) {
        m_primary = custom[0];
        m_secondary = custom[1];
        m_tertiary = custom[2];
    } else if (t) {
        m_primary = t->primaryColor();
        m_secondary = t->secondaryColor();
        m_tertiary = t->tertiaryColor();
    } else {
        m_primary = StudySettingsPalette::color(QStringLiteral("pickerFallbackPrimary"));
        m_secondary = ThemeService::_generateSecondaryColor(m_primary);
        m_tertiary = ThemeService::_generateTertiaryColor(m_primary);
    }
    m_changes.capture();
}

// Overwrites earlier secondary and tertiary picks, so hand-picked ones survive only when chosen
// after the primary.
void CustomColorPickerState::pickPrimary(const QColor &color)
{
    m_primary = color;
    m_secondary = ThemeService::_generateSecondaryColor(color);
    m_tertiary = ThemeService::_generateTertiaryColor(color);
    m_changes.retell();
}

void CustomColorPickerState::pickSecondary(const QColor &color)
{
    m_secondary = color;
    m_changes.retell();
}

void CustomColorPickerState::pickTertiary(const QColor &color)
{
    m_tertiary = color;
    m_changes.retell();
}

void CustomColorPickerState::apply()
{
    if (ThemeService *t = theme())
        t->setCustomColorScheme({m_primary, m_secondary, m_tertiary});
    ToastUtils::showSuccess(QStringLiteral("已应用自定义配色"));
}

QList<QRgb> ColorPickerRules::presetValues()
{
    QList<QRgb> values;
    for (const QColor &color : StudySettingsPalette::swatches())
        values << color.rgba();
    return values;
}

QVariantList ColorPickerRules::presets()
{
    QVariantList list;
    for (const QColor &color : StudySettingsPalette::swatches())
        list << color;
    return list;
}

QString ColorPickerRules::hexText(const QColor &color)
{
    // The mask drops the alpha byte and the padding keeps six digits: opaque blue, 0xFF0000FF,
    // gives #0000FF.
    return u'#' + QStringLiteral("%1").arg(color.rgb() & RGB_MASK, 6, 16, QLatin1Char('0')).toUpper();
}

// Qt reports a grey's hue as -1, which max() lifts to 0; a hue of 0.5 becomes 180.
double ColorPickerRules::hue(const QColor &color) { return std::max(0.0, double(color.toHsl().hslHueF())) * 360.0; }

double ColorPickerRules::saturation(const QColor &color) { return color.toHsl().hslSaturationF(); }

double ColorPickerRules::lightness(const QColor &color) { return color.toHsl().lightnessF(); }

QColor ColorPickerRules::fromHsl(double hue, double saturation, double lightness, double alpha)
{
    // Degrees come in and Qt takes 0 to 1; 400 is held at 360 and does not wrap to 40.
    const double h = std::clamp(hue, 0.0, 360.0) / 360.0;
    return QColor::fromHslF(float(std::min(h, 1.0)), float(std::clamp(saturation, 0.0, 1.0)), float(std::clamp(lightness, 0.0, 1.0)),
                            float(alpha))
        .toRgb();
}

QColor ColorPickerRules::withHue(const QColor &color, double h)
{
    return fromHsl(h, saturation(color), lightness(color), color.alphaF());
}

QColor ColorPickerRules::withSaturation(const QColor &color, double s)
{
    return fromHsl(hue(color), s, lightness(color), color.alphaF());
}

QColor ColorPickerRules::withLightness(const QColor &color, double l)
{
    return fromHsl(hue(color), saturation(color), l, color.alphaF());
}
