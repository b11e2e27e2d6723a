/*
 * Checks that the word games' palette resource and the style's colour names match exactly.
 */
#include <gtest/gtest.h>

#include "modules/word_games/word_games_style.h"
#include "palette_names.h"

TEST(WordGamesPalette, TheFileHoldsEveryNameTheStyleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/word_games/palette.json"), WordGamesStyle::colorNames()));
}
