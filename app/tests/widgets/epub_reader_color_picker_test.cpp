// The colour picker's presets and how it compares and writes colours: by the 32-bit ARGB value,
// so a colour that differs only in its alpha is another colour.
#include "epub_reader_color_picker.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(EpubReaderColorPickerTest, PresetsInDisplayOrderAndMatchedByArgb)
{
    const QList<quint32> &values = EpubReaderColorPicker::presetValues();
    ASSERT_EQ(values.size(), 38);
    EXPECT_EQ(QSet<quint32>(values.begin(), values.end()).size(), 38) << "no colour twice";
    EXPECT_EQ(EpubReaderColorPicker::presets().size(), 38);
    struct Case
    {
        quint32 argb;
        int index;
    };
    for (const Case &c : {Case{0xDD000000, 0}, Case{0xFF000000, 1}, Case{0xFFFFFFFF, 2}, Case{0xFF795548, 7},
                          Case{0xFFFF6F00, 8}, Case{0xFF1976D2, 23}, Case{0xFFFBC02D, 37},
                          // Same RGB as a preset, other alpha: none of them.
                          Case{0x80000000, -1}, Case{0xDDFFFFFF, -1}, Case{0xFFF5F5DC, -1}}) {
        EXPECT_EQ(EpubReaderColorPicker::presetIndex(QColor::fromRgba(c.argb)), c.index) << std::hex << c.argb;
    }
    EXPECT_TRUE(EpubReaderColorPicker::sameColor(QColor::fromRgba(0xFF1E1E1E), QColor(0x1E, 0x1E, 0x1E)));
    EXPECT_FALSE(EpubReaderColorPicker::sameColor(QColor::fromRgba(0xFF1E1E1E), QColor::fromRgba(0xFE1E1E1E)));
}

TEST(EpubReaderColorPickerTest, HexTextDropsTheAlphaDigits)
{
    struct Case
    {
        quint32 argb;
        const char *text;
    };
    for (const Case &c : {Case{0xFFF5F5DC, "#F5F5DC"}, Case{0xDD000000, "#000000"}, Case{0x80112233, "#112233"},
                          Case{0xFFFFFFFF, "#FFFFFF"}, Case{0x00000000, "#000000"}, Case{0xFF0a0b0c, "#0A0B0C"}}) {
        EXPECT_EQ(EpubReaderColorPicker::hexText(QColor::fromRgba(c.argb)), QString::fromLatin1(c.text));
    }
}

// The swatches and the dialog's own colours, read from the widgets' palette, are the values the
// dialog has always offered and drawn, in the same order and in both looks.
TEST(EpubReaderColorPickerTest, ThePaletteKeepsEverySwatchAndTheDialogsColours)
{
    const QList<quint32> swatches{
        0xDD000000, 0xFF000000, 0xFFFFFFFF, 0xFF616161, 0xFF9E9E9E, 0xFFE0E0E0, 0xFF5D4037, 0xFF795548,
        0xFFFF6F00, 0xFFFFA000, 0xFFE65100, 0xFFF57C00, 0xFFBF360C, 0xFFE64A19, 0xFFB71C1C, 0xFFD32F2F,
        0xFF880E4F, 0xFFC2185B, 0xFF4A148C, 0xFF7B1FA2, 0xFF1A237E, 0xFF303F9F, 0xFF0D47A1, 0xFF1976D2,
        0xFF01579B, 0xFF0288D1, 0xFF006064, 0xFF0097A7, 0xFF004D40, 0xFF00796B, 0xFF1B5E20, 0xFF388E3C,
        0xFF33691E, 0xFF689F38, 0xFF827717, 0xFFAFB42B, 0xFFF57F17, 0xFFFBC02D,
    };
    EXPECT_EQ(EpubReaderColorPicker::presetValues(), swatches);
    const QVariantList offered = EpubReaderColorPicker::presets();
    ASSERT_EQ(offered.size(), swatches.size());
    for (qsizetype i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(offered.at(i).value<QColor>().rgba(), swatches.at(i)) << "swatch " << i + 1;

    struct Look
    {
        const char *what;
        QColor (*colour)(bool dark);
        quint32 light;
        quint32 dark;
    };
    for (const Look &l : {Look{"card", &EpubReaderColorPicker::dialogBackground, 0xFFFFFFFF, 0xFF2A2A3E},
                          Look{"preview border", &EpubReaderColorPicker::previewBorder, 0xFFE0E0E0, 0x33FFFFFF},
                          Look{"cancel", &EpubReaderColorPicker::cancelColor, 0xFF616161, 0xFFE0E0E0}}) {
        EXPECT_EQ(l.colour(false).rgba(), l.light) << l.what << " (light)";
        EXPECT_EQ(l.colour(true).rgba(), l.dark) << l.what << " (dark)";
    }
}
