/*
 * Compares the palette JSON in the Qt resources with the list that handwriting_palette::names()
 * returns.
 */
#include <gtest/gtest.h>

#include "modules/handwriting/handwriting_palette.h"
#include "palette_names.h"

TEST(HandwritingPalette, TheFileHoldsEveryNameThePagesAskForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/handwriting/palette.json"), handwriting_palette::names()));
}
