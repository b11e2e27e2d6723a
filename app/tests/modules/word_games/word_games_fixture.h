#pragma once

#include "signed_in_feature_test.h"

#include "modules/word_games/game_random.h"
#include "modules/word_games/game_word.h"

#include "container.h"

#include <QList>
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

    // The event loop and the fake clock for `span` of fake time, in 10 ms steps.
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::chrono::milliseconds(10)) {
            zt::processEvents();
            time.advance(std::chrono::milliseconds(10));
        }
        zt::processEvents();
    }

    GameRandom *random = nullptr;
};
