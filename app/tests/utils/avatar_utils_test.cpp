/*
 * Checks the initial shown for a user name and the palette colours picked for a key.
 */
#include <gtest/gtest.h>

#include "utils/avatar_utils.h"

TEST(AvatarUtilsTest, InitialIsTheFirstWholeCharacter)
{
    // Each row holds name, fallback and expected initial. The fallback is used when the name is
    // empty, and "U" when both are.
    const QList<std::tuple<QString, QString, QString>> cases{
        {"anna", "", "A"},
        {"иван", "", "И"},
        {"王小明", "", "王"},
        {"😀开心", "", "😀"},                        // surrogate pair stays whole
        {"👩‍💻dev", "", "👩‍💻"},                        // joined emoji sequence
        {QString::fromUtf8("e\u0301clair"), "", QString::fromUtf8("E\u0301")}, // combining mark
        {"", "nick", "N"},
        {"", "", "U"},
    };
    for (const auto &[name, fallback, expected] : cases)
        EXPECT_EQ(AvatarUtils::initial(name, fallback), expected) << name.toStdString();
}

TEST(AvatarUtilsTest, PaletteIndexIsStableAndInRange)
{
    EXPECT_EQ(AvatarUtils::paletteIndex("10086"), AvatarUtils::paletteIndex("10086"));
    // The empty key must give a valid index too; the palette's indexes run from 0 to 9.
    for (const char *key : {"", "1", "user-42", "очень длинный идентификатор"}) {
        const int index = AvatarUtils::paletteIndex(QString::fromUtf8(key));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 10);
    }
    // Pins an entry at each end of the index range, as opaque ARGB values.
    EXPECT_EQ(AvatarUtils::gradientPair(0).second.rgba(), 0xFF5A4FCFu);
    EXPECT_EQ(AvatarUtils::singleColor(9).rgba(), 0xFF9B59B6u);
}
