#include <gtest/gtest.h>

#include "modules/vocabulary/vocabulary_palette.h"
#include "palette_names.h"

TEST(VocabularyPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    // The names the C++ asks for, and those the tab's picture reads itself.
    const QStringList pages{"illustrationInk"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/vocabulary/palette.json"), VocabularyPalette::colorNames() + pages));
}
