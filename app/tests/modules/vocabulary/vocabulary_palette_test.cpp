#include <gtest/gtest.h>

#include "modules/vocabulary/vocabulary_palette.h"
#include "palette_names.h"

TEST(VocabularyPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/vocabulary/palette.json"), VocabularyPalette::colorNames()));
}
