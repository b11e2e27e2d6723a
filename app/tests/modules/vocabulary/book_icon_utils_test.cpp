/*
 * Checks how a vocabulary book's category is turned into an icon name and its title into a label
 * of at most four characters. The first two tests run tables of inputs through
 * VocabularyBookIconUtils and trace the input of each row, so a failure shows which text went
 * wrong. The last test goes through VocabularyBookIcons, which takes a QVariant and also names the
 * font family. The tests share no state and can run in any order.
 */
#include "modules/vocabulary/utils/vocabulary_book_icon_utils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IconCase
{
    // Optional, so that an absent category and an empty one are separate rows; both must give
    // "book".
    std::optional<QString> category;
    const char *icon;
};

TEST(VocabularyBookIcon, RulesInOrder)
{
    // "BUSINESS" matches as a whole text, but "business english" falls back to "book", while "商务"
    // is also found inside "商务俄语".
    const IconCase cases[] = {
        {std::nullopt, "book"},
        {QString(), "book"},
        {QStringLiteral("   "), "book"},
        {QStringLiteral("  OTHER "), "book"},
        {QStringLiteral("其它"), "book"},
        {QStringLiteral("其它分类"), "book"}, // "其它" must be the whole text
        // Ties: the earlier rule wins.
        {QStringLiteral("大学俄语教材"), "school"},
        {QStringLiteral("俄语语法"), "format_quote"},
        {QStringLiteral("基础俄语"), "school"},
        {QStringLiteral("俄语单词"), "language"},
        {QStringLiteral("基础"), "book"}, // both key words are needed
        {QStringLiteral("用户分享"), "share"},
        {QStringLiteral("BUSINESS"), "business_center"},
        {QStringLiteral("business english"), "book"},
        {QStringLiteral("IT"), "computer"},
        {QStringLiteral("it词汇"), "library_books"},
        {QStringLiteral("juniorHigh"), "school"},
        {QStringLiteral("日常生活"), "home"},
        {QStringLiteral("动物"), "pets"},
        {QStringLiteral("植物"), "eco"},
        {QStringLiteral("影视俄语"), "movie"},
        {QStringLiteral("课堂用语"), "class"},
        {QStringLiteral("形容词"), "text_fields"},
        {QStringLiteral("常用动词"), "format_quote"},
        {QStringLiteral("重点"), "star"},
        {QStringLiteral("视听说"), "headphones"},
        {QStringLiteral("走遍俄罗斯"), "menu_book"},
        {QStringLiteral("商务俄语"), "business_center"},
        {QStringLiteral("入门教程"), "menu_book"},
        {QStringLiteral("初中"), "school"},
    };
    for (const IconCase &c : cases) {
        // An absent category has no text to print, so a marker tells it from the empty one.
        SCOPED_TRACE(c.category.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(VocabularyBookIconUtils::getBookIcon(c.category), QString::fromLatin1(c.icon));
    }
}

TEST(VocabularyBookIcon, ShortTitleCountsUserPerceivedCharacters)
{
    // A family emoji: four people joined by zero-width joiners, one character on screen.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    // e + combining acute accent is one character as well.
    const QString accented = QStringLiteral("e\u0301");
    const struct
    {
        QString title;
        // Counted in characters, not UTF-16 units: the family emoji alone takes 11 units (four
        // surrogate pairs and three joiners), so its expected label is 14 units long.
        QString expected;
    } cases[] = {
        {QStringLiteral("俄语基础词汇"), QStringLiteral("俄语基础")},
        {QStringLiteral("ABCD"), QStringLiteral("ABCD")},
        {QString(), QString()},
        {family + QStringLiteral("动物世界"), family + QStringLiteral("动物世")},
        {accented + QStringLiteral("tude"), accented + QStringLiteral("tud")},
        {QStringLiteral("абв"), QStringLiteral("абв")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(VocabularyBookIconUtils::getShortTitle(c.title), c.expected);
    }
}

TEST(VocabularyBookIcon, NamesAreGlyphsOfTheMaterialFont)
{
    // Every name the rules give is drawn through the font's ligatures.
    EXPECT_EQ(VocabularyBookIcons::iconFamily(), QStringLiteral("Material Icons"));
    // An invalid QVariant counts as no category.
    EXPECT_EQ(VocabularyBookIcons::icon(QVariant()), QStringLiteral("book"));
    EXPECT_EQ(VocabularyBookIcons::icon(QStringLiteral("动物")), QStringLiteral("pets"));
}

} // namespace
