#include <gtest/gtest.h>

#include "modules/custom_wordbook/custom_wordbook_models.h"
#include "palette_names.h"

TEST(CustomWordbookPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    // The names the C++ asks for, and those the pages read themselves.
    const QStringList pages{"flatPurple", "flatWarning", "flatFair"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/custom_wordbook/palette.json"), CustomWordbook::categoryColorNames() + pages));
}
