#include "epub_reader_color_picker.h"

const QList<quint32> &EpubReaderColorPicker::presetValues()
{
    // Black at 87 %, black, white, three greys, two browns, then a darker and a lighter shade each
    // of amber, orange, deep orange, red, pink, purple, indigo, blue, light blue, cyan, teal,
    // green, light green, lime and yellow.
    static const QList<quint32> values{
        0xDD000000, 0xFF000000, 0xFFFFFFFF, 0xFF616161, 0xFF9E9E9E, 0xFFE0E0E0, 0xFF5D4037, 0xFF795548,
        0xFFFF6F00, 0xFFFFA000, 0xFFE65100, 0xFFF57C00, 0xFFBF360C, 0xFFE64A19, 0xFFB71C1C, 0xFFD32F2F,
        0xFF880E4F, 0xFFC2185B, 0xFF4A148C, 0xFF7B1FA2, 0xFF1A237E, 0xFF303F9F, 0xFF0D47A1, 0xFF1976D2,
        0xFF01579B, 0xFF0288D1, 0xFF006064, 0xFF0097A7, 0xFF004D40, 0xFF00796B, 0xFF1B5E20, 0xFF388E3C,
        0xFF33691E, 0xFF689F38, 0xFF827717, 0xFFAFB42B, 0xFFF57F17, 0xFFFBC02D,
    };
    return values;
}

QVariantList EpubReaderColorPicker::presets()
{
    QVariantList colours;
    for (const quint32 value : presetValues())
        colours << QColor::fromRgba(value);
    return colours;
}

int EpubReaderColorPicker::presetIndex(const QColor &colour)
{
    return int(presetValues().indexOf(colour.rgba()));
}

QString EpubReaderColorPicker::hexText(const QColor &colour)
{
    return u'#' + QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0')).toUpper().mid(2);
}

QColor EpubReaderColorPicker::glow(const QColor &colour)
{
    QColor glow = colour;
    glow.setAlphaF(0.6);
    return glow;
}
