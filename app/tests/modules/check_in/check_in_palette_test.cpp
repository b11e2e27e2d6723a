/*
 * Checks that the palette resource and the style's list of colour names match exactly.
 */
#include <gtest/gtest.h>

#include "modules/check_in/check_in_style.h"
#include "palette_names.h"

TEST(CheckInPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/check_in/palette.json"), CheckInStyle::colorNames()));
}
