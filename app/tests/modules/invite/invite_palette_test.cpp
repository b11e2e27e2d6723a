/*
 * Compares the palette resource with the names InviteStyle lists, then pins three theme-dependent
 * colours and the fixed white to literal values.
 */
#include <gtest/gtest.h>

#include "modules/invite/invite_style.h"
#include "palette_names.h"

// The file holds what the page asks for, and the cards keep their colours in both looks.
TEST(InvitePalette, TheFileHoldsEveryNameThePageAsksForWithItsColours)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/invite/palette.json"), InviteStyle::colorNames()));
    struct Case
    {
        const char *name;
        // The argument picks the look: false for light, true for dark.
        QColor (*color)(bool);
        // Laid out 0xAARRGGBB as rgba() returns it, so the leading FF also requires full opacity;
        // 0x001F2937 would not match.
        quint32 light;
        quint32 dark;
    };
    for (const Case &c : {Case{"card surface", &InviteStyle::cardSurface, 0xFFFFFFFF, 0xFF1E1E2A},
                          Case{"card text", &InviteStyle::cardText, 0xFF1F2937, 0xFFF1F1F5},
                          Case{"code box", &InviteStyle::codeBox, 0xFFF3F4FF, 0xFF2A2A38}}) {
        EXPECT_EQ(c.color(false).rgba(), c.light) << c.name;
        EXPECT_EQ(c.color(true).rgba(), c.dark) << c.name;
    }
    EXPECT_EQ(InviteStyle::white().rgba(), 0xFFFFFFFFu);
}
