// The stand-in's fixture of favourites: counts per category, every word with its translation
// and part of speech, and the Russian spelled correctly.
#include <gtest/gtest.h>

#include "backend_data.h"
#include "russian_spelling.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

// Reads the favourites JSON and walks its entries in one pass, which checks each entry, tallies
// the categories and gathers the Russian text; the totals are compared after the loop. The
// gathered text, joined by the lexicon's words, is then cut into distinct words for the spelling
// check. That check comes last because it may skip the rest of the test.
TEST(FavoritesFixture, CountsAndRussianSpelling)
{
    const QJsonObject fixture = zt::BackendData::json(QStringLiteral("favorites/favorites.json")).toObject();
    const QJsonArray favorites = fixture.value(QStringLiteral("favorites")).toArray();
    const QJsonArray categories = fixture.value(QStringLiteral("categories")).toArray();
    // A missing key reads as an empty array, so it stops the test here with size 0.
    ASSERT_EQ(favorites.size(), 45);
    ASSERT_EQ(categories.size(), 3);
    int defaults = 0;
    for (const QJsonValue &category : categories)
        defaults += category.toObject().value(QStringLiteral("isDefault")).toBool() ? 1 : 0;
    EXPECT_EQ(defaults, 1);

    QHash<qint64, int> perCategory;
    QSet<QString> ids;
    QStringList russian;
    int withNotes = 0;
    // ё lies outside the range а-я and is listed apart; capitals, hyphens, stress marks and empty
    // text fail.
    static const QRegularExpression cyrillic(QStringLiteral("^[а-яё ]+$"));
    static const QRegularExpression han(QStringLiteral("^[\\x{4e00}-\\x{9fff}；]+$"));
    for (const QJsonValue &value : favorites) {
        const QJsonObject word = value.toObject();
        // A missing categoryId reads as 0, which leaves one of the totals below short.
        ++perCategory[word.value(QStringLiteral("categoryId")).toInteger()];
        ids.insert(word.value(QStringLiteral("wordId")).toString());
        const QString text = word.value(QStringLiteral("wordText")).toString();
        EXPECT_TRUE(cyrillic.match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(han.match(word.value(QStringLiteral("translation")).toString()).hasMatch()) << text.toStdString();
        EXPECT_FALSE(word.value(QStringLiteral("partOfSpeech")).toString().isEmpty()) << text.toStdString();
        russian << text;
        if (word.contains(QStringLiteral("notes"))) {
            ++withNotes;
            russian << word.value(QStringLiteral("notes")).toString();
        }
    }
    for (const QJsonValue &value : fixture.value(QStringLiteral("lexicon")).toArray())
        russian << value.toObject().value(QStringLiteral("wordText")).toString();
    // The set drops duplicates, so 45 means that no two favourites share a wordId.
    EXPECT_EQ(ids.size(), 45);
    // 20 + 18 + 7 = 45, which leaves no favourite for a fourth category.
    EXPECT_EQ(perCategory.value(1), 20);
    EXPECT_EQ(perCategory.value(2), 18);
    EXPECT_EQ(perCategory.value(3), 7);
    EXPECT_GE(withNotes, 3);

    QSet<QString> words;
    // Notes mix Chinese with Russian: "阳性名词，复数 дома" gives only "дома".
    static const QRegularExpression token(QStringLiteral("[А-Яа-яЁё]+"));
    for (const QString &text : russian)
        for (auto it = token.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    // A failure recorded above still fails the test after the skip.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}
