/*
 * Compares the palette resource with the names AnnouncementStyle lists, then checks six of its
 * colours against fixed values.
 */
#include <gtest/gtest.h>

#include "modules/announcement/announcement_style.h"
#include "palette_names.h"

// The file holds what the pages ask for, and the cards keep their colours.
TEST(AnnouncementPalette, TheFileHoldsEveryNameThePagesAskForWithItsColours)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/announcement/palette.json"), AnnouncementStyle::colorNames()));
    struct Case
    {
        const char *name;
        QColor color;
        // Alpha, red, green and blue from the top byte down, as QColor::rgba() packs them. The
        // leading 0xFF means opaque, so 0xFF10B981 is red 16, green 185, blue 129 with no
        // transparency.
        quint32 argb;
    };
    for (const Case &c : {Case{"report from", AnnouncementStyle::reportFrom(), 0xFFEF4444},
                          Case{"report to", AnnouncementStyle::reportTo(), 0xFFB91C1C},
                          Case{"service", AnnouncementStyle::service(), 0xFF10B981},
                          Case{"unread", AnnouncementStyle::unread(), 0xFFEF4444},
                          Case{"code light", AnnouncementStyle::codeLight(), 0xFFF5F5F7},
                          Case{"code dark", AnnouncementStyle::codeDark(), 0xFF1E1E2E}})
        EXPECT_EQ(c.color.rgba(), c.argb) << c.name;
}
