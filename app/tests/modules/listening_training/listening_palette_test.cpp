/*
 * Checks the palette resource's names against the list from ListeningStyle, failing on missing or
 * extra ones.
 */
#include <gtest/gtest.h>

#include "modules/listening_training/listening_style.h"
#include "palette_names.h"

TEST(ListeningPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/listening_training/palette.json"), ListeningStyle::paletteNames()));
}
