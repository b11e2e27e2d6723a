#include <gtest/gtest.h>

#include "palette_names.h"
#include "widgets_palette.h"

TEST(WidgetsPalette, TheFileHoldsEveryNameTheWidgetsAskForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/widgets/palette.json"), WidgetsPalette::colorNames()));
}
