/*
 * Fills the shared store of kept fonts to its limit with fonts that differ only in pixel size,
 * then checks which one a further font pushes out.
 */
#include "kept_fonts.h"

#include <gtest/gtest.h>

namespace {

QFont sized(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

TEST(KeptFonts, BeyondTheLimitTheFontKeptLongestGoes)
{
    zf::KeptFonts &kept = zf::KeptFonts::instance();
    kept.clear();
    // Sizes start at 1 because QFont::setPixelSize does not accept zero or less.
    for (int pixels = 1; pixels <= zf::KeptFonts::limit; ++pixels)
        kept.keep(sized(pixels));
    kept.keep(sized(1)); // already kept: it keeps its place
    EXPECT_EQ(kept.count(), zf::KeptFonts::limit);

    kept.keep(sized(zf::KeptFonts::limit + 1));
    EXPECT_EQ(kept.count(), zf::KeptFonts::limit);
    EXPECT_FALSE(kept.contains(sized(1)));
    EXPECT_TRUE(kept.contains(sized(2)));
    EXPECT_TRUE(kept.contains(sized(zf::KeptFonts::limit + 1)));
    kept.clear();
}

} // namespace
