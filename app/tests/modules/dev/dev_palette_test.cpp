/*
 * Ties palette.json to DevStyle::paletteNames(): adding or removing a name in only one fails.
 */
#include <gtest/gtest.h>

#include "modules/dev/dev_style.h"
#include "palette_names.h"

TEST(DevPalette, TheFileHoldsEveryNameThePagesAskForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/dev/palette.json"), DevStyle::paletteNames()));
}
