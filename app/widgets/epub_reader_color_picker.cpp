#include "epub_reader_color_picker.h"

#include "widgets_palette.h"

const QList<quint32> &EpubReaderColorPicker::presetValues()
{
    static const QList<quint32> values = [] {
        QList<quint32> list;
        for (int i = 1; i <= kPresetCount; ++i)
            list << WidgetsPalette::color(QStringLiteral("readerSwatch%1").arg(i)).rgba();
        return list;
    }();
    return values;
}

QColor EpubReaderColorPicker::dialogBackground(bool dark) { return WidgetsPalette::color(QStringLiteral("pickerDialog"), dark); }

QColor EpubReaderColorPicker::previewBorder(bool dark)
{
    return WidgetsPalette::color(QStringLiteral("pickerPreviewBorder"), dark);
}

QColor EpubReaderColorPicker::cancelColor(bool dark) { return WidgetsPalette::color(QStringLiteral("pickerCancel"), dark); }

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
