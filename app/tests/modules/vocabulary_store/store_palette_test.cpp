/*
 * Compares the palette resource with the names WordDifficulty::colorNames() returns, so a name
 * added on one side alone fails.
 */
#include <gtest/gtest.h>

#include "modules/vocabulary_store/word_list/wordbook_words_page_state.h"
#include "palette_names.h"

TEST(StorePalette, TheFileHoldsEveryNameTheDifficultyChipAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/vocabulary_store/palette.json"), WordDifficulty::colorNames()));
}
