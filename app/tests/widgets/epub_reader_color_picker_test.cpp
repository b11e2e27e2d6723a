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
