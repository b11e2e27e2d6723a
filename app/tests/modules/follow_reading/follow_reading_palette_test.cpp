#include <gtest/gtest.h>

#include "modules/follow_reading/follow_reading_palette.h"
#include "palette_names.h"

TEST(FollowReadingPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/follow_reading/palette.json"), follow_reading_palette::names()));
}
