// The stand-in's word notes: each on a word of the fixture's favourites, with content, and the
// Russian spelled correctly.
#include <gtest/gtest.h>

#include "backend_data.h"
#include "russian_spelling.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

TEST(WordNotesFixture, NotesBelongToFavouritesAndSpellRussianCorrectly)
{
    // Gathered first, so that each note's wordId is checked with one set lookup.
    QSet<QString> favouriteWords;
    const QJsonObject favourites = zt::BackendData::json(QStringLiteral("favorites/favorites.json")).toObject();
    for (const QJsonValue &value : favourites.value(QStringLiteral("favorites")).toArray())
        favouriteWords.insert(value.toObject().value(QStringLiteral("wordId")).toString());

    const QJsonObject fixture = zt::BackendData::json(QStringLiteral("favorites/word_notes.json")).toObject();
    EXPECT_EQ(fixture.value(QStringLiteral("userId")).toInteger(), favourites.value(QStringLiteral("userId")).toInteger());
    const QJsonArray notes = fixture.value(QStringLiteral("notes")).toArray();
    // Fatal on purpose: with a missing or empty array the loop below would run zero times and its
    // checks would pass on nothing.
    ASSERT_GE(notes.size(), 3);
    QSet<qint64> ids;
    QStringList russian;
    for (const QJsonValue &value : notes) {
        const QJsonObject note = value.toObject();
        ids.insert(note.value(QStringLiteral("noteId")).toInteger());
        EXPECT_TRUE(favouriteWords.contains(note.value(QStringLiteral("wordId")).toString()));
        EXPECT_FALSE(note.value(QStringLiteral("content")).toString().trimmed().isEmpty());
        russian << note.value(QStringLiteral("content")).toString() << note.value(QStringLiteral("title")).toString();
    }
    // The set drops duplicates, so a repeated noteId leaves it smaller than the array: ids 1, 2, 2
    // give 2 against 3.
    EXPECT_EQ(ids.size(), notes.size());

    QSet<QString> words;
    // Ё and ё lie outside the А-Я and а-я ranges in Unicode, so they are named apart; without them
    // "ещё" would be cut to "ещ". Anything else, Latin letters and digits included, only separates
    // words.
    static const QRegularExpression token(QStringLiteral("[А-Яа-яЁё]+"));
    for (const QString &text : russian)
        for (auto it = token.globalMatch(text); it.hasNext();)
            words.insert(it.next().captured());
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    // A skip does not hide a failure already recorded by the checks above.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}
