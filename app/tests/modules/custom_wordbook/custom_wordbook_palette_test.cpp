#include <gtest/gtest.h>

#include "modules/custom_wordbook/custom_wordbook_models.h"
#include "palette_names.h"

TEST(CustomWordbookPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/custom_wordbook/palette.json"), CustomWordbook::categoryColorNames()));
}
