/*
 * Checks the VocabularyMapperUtils functions that turn loose text into a level, a category, a
 * theme colour, a review state or display text. Each test runs a table of inputs through the
 * mapper, and SCOPED_TRACE names the row that fails. The tests share no state, so none depends on
 * another having run.
 */
#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include <gtest/gtest.h>

namespace {

// Outer spaces and letter case don't count, but the word must match as a whole: "  Medium " gives
// intermediate, while "mediums" falls back to beginner.
TEST(VocabularyMapperUtils, Levels)
{
    const struct
    {
        // A QVariant, so that an invalid value and a number can be rows too; the number 2 isn't
        // taken for a level and ends at beginner.
        QVariant value;
        VocabularyLevel level;
    } cases[] = {
        {QStringLiteral("  Medium "), VocabularyLevel::intermediate},
        {QStringLiteral("中等"), VocabularyLevel::intermediate},
        {QStringLiteral("INTERMEDIATE"), VocabularyLevel::intermediate},
        {QStringLiteral("hard"), VocabularyLevel::advanced},
        {QStringLiteral("困难"), VocabularyLevel::advanced},
        {QStringLiteral("Advanced"), VocabularyLevel::advanced},
        {QStringLiteral("初级"), VocabularyLevel::beginner},
        {QStringLiteral("mediums"), VocabularyLevel::beginner},
        {QVariant(), VocabularyLevel::beginner},
        {QVariant(2), VocabularyLevel::beginner},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(VocabularyMapperUtils::mapLevel(c.value), c.level);
    }
}

// Here a key word may sit inside longer text: "高中词汇" gives juniorHigh. "商务俄语" matches none and
// gives other, as does the enumerator's own name "basicRussian".
TEST(VocabularyMapperUtils, CategoriesAndTheirColoursShareTheKeyWords)
{
    const struct
    {
        std::optional<QString> text;
        VocabularyCategory category;
        // QRgb is 0xAARRGGBB, so the leading FF means fully opaque.
        QRgb color;
    } cases[] = {
        {QStringLiteral(" 基础俄语 "), VocabularyCategory::basicRussian, 0xFF6C5CE7},
        {QStringLiteral("商业外贸"), VocabularyCategory::business, 0xFF9C27B0},
        // The business key word is tested before the school words.
        {QStringLiteral("初中商业"), VocabularyCategory::business, 0xFF9C27B0},
        {QStringLiteral("高中词汇"), VocabularyCategory::juniorHigh, 0xFFFF9800},
        {QStringLiteral("初中"), VocabularyCategory::juniorHigh, 0xFFFF9800},
        {QStringLiteral("商务俄语"), VocabularyCategory::other, 0xFF2196F3},
        {QStringLiteral("basicRussian"), VocabularyCategory::other, 0xFF2196F3},
        {std::nullopt, VocabularyCategory::other, 0xFF2196F3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(VocabularyMapperUtils::mapCategory(c.text), c.category);
        // The colour mapper is given plain text, so the absent row passes a null QString and must
        // still get the colour of other.
        EXPECT_EQ(VocabularyMapperUtils::mapThemeColor(c.text.value_or(QString())).rgba(), c.color);
    }
}

// "审核中" stays pending although "已审核" is approved: sharing 审核 is not enough.
TEST(VocabularyMapperUtils, ReviewStatesAndSafeText)
{
    const struct
    {
        std::optional<QString> text;
        const char *state;
    } cases[] = {
        {QStringLiteral(" TRUE "), "approved"}, {QStringLiteral("1"), "approved"},  {QStringLiteral("Passed"), "approved"},
        {QStringLiteral("通过"), "approved"},   {QStringLiteral("已审核"), "approved"}, {QStringLiteral("0"), "pending"},
        {QStringLiteral("审核中"), "pending"},  {QString(), "pending"},            {std::nullopt, "pending"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(VocabularyMapperUtils::normalizeReviewStatus(c.text), QString::fromLatin1(c.state));
        // QByteArray makes this compare characters; == on two const char pointers would compare
        // addresses.
        EXPECT_EQ(VocabularyMapperUtils::isReviewed(c.text), QByteArray(c.state) == "approved");
    }
    // Only the missing optional gets the fallback label; a present but null QString stays empty.
    EXPECT_EQ(VocabularyMapperUtils::safeToString(std::nullopt), QStringLiteral("其它"));
    EXPECT_EQ(VocabularyMapperUtils::safeToString(QStringLiteral("  商务 ")), QStringLiteral("商务"));
    EXPECT_EQ(VocabularyMapperUtils::safeToString(QString()), QString());
}

} // namespace
