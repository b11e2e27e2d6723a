/*
 * Gives the word game tests a signed-in session, repeatable randomness, builders for words and
 * control of time. Tests build their lists with word() or standInBooks(), start a game and let its
 * delayed steps run through pass().
 */
#pragma once

#include "signed_in_feature_test.h"

#include "modules/word_games/game_random.h"
#include "modules/word_games/game_word.h"

#include "container.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <chrono>
#include <memory>

// The fixture account signed in on the stand-in, with the games' random source seeded.
class WordGamesTest : public zt::SignedInFeatureTest
{
protected:
    explicit WordGamesTest(QSize size = QSize(420, 760)) : zt::SignedInFeatureTest(size) {}

    static inline const QString homeBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e402");

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        // The fixed seed makes the draws repeat from run to run. The container takes over the
        // object; `random` only borrows it.
        random = zf::Container::instance().put(std::make_unique<GameRandom>(20261217u));
    }

    static GameWord word(const QString &id, const QString &text, const QString &translation,
                         std::optional<QStringList> distractors = std::nullopt)
    {
        GameWord w;
        w.id = id;
        w.word = text;
        w.translation = translation;
        w.distractors = std::move(distractors);
        return w;
    }

    // Every word book of the stand-in by title, its words as the games get them, in book order.
    static QMap<QString, QList<GameWord>> standInBooks()
    {
        QFile books(QStringLiteral(":/backend-data/vocabulary/wordbooks.json"));
        QFile words(QStringLiteral(":/backend-data/vocabulary/words.json"));
        if (!books.open(QIODevice::ReadOnly) || !words.open(QIODevice::ReadOnly))
            return {};
        const QJsonObject wordsByBook = QJsonDocument::fromJson(words.readAll()).object();
        QMap<QString, QList<GameWord>> result;
        for (const QJsonValue &book : QJsonDocument::fromJson(books.readAll()).array()) {
            QList<GameWord> list;
            for (const QJsonValue &row : wordsByBook.value(book[QStringLiteral("wordbookId")].toString()).toArray())
                list << word(row[QStringLiteral("wordId")].toString(), row[QStringLiteral("word")].toString(),
                             row[QStringLiteral("translation")].toString());
            // A book without an entry in the words file is kept with an empty list; of two books
            // with one title the later replaces the earlier.
            result.insert(book[QStringLiteral("title")].toString(), list);
        }
        return result;
    }

    // The event loop and the fake clock for `span` of fake time, in 10 ms steps.
    void pass(std::chrono::milliseconds span)
    {
        // A span that is no multiple of 10 ms is rounded up: 25 ms takes three steps and advances
        // 30.
        for (auto left = span; left.count() > 0; left -= std::chrono::milliseconds(10)) {
            zt::processEvents();
            time.advance(std::chrono::milliseconds(10));
        }
        // Runs what fell due on the last step, so callers see its effect on return.
        zt::processEvents();
    }

    GameRandom *random = nullptr;
};
