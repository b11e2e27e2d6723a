// The flash-card audio on a recording speech whose player is driven by the test.
#include <gtest/gtest.h>

#include "fake_learning_speech.h"
#include "signed_in_feature_test.h"

#include "base/sp_service.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_audio_service.h"

#include <functional>

namespace {

using namespace std::chrono_literals;

// A speech whose player reports playing while `playing` says so.
class PlayerSpeech : public FakeLearningSpeech
{
public:
    bool isPlaying() const override { return playing; }
    bool playing = false;
};

FlashcardData card(const QString &word, const QString &sentence = {}, const QString &example = {})
{
    FlashcardData c;
    c.id = word;
    c.word = word;
    if (!sentence.isEmpty())
        c.sentence = sentence;
    if (!example.isEmpty())
        c.exampleSentence = example;
    return c;
}

class FlashcardAudioTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        speech = std::make_shared<PlayerSpeech>();
        audio = std::make_unique<FlashcardAudioService>(speech);
    }
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::min(left, std::chrono::milliseconds(10))) {
            time.advance(std::min(left, std::chrono::milliseconds(10)));
            zt::processEvents();
        }
    }
    void mute(bool on) { drive(sp->setBool(fixtureUserId + "flashcardFrontMuteAutoplay", on)); }

    std::shared_ptr<PlayerSpeech> speech;
    std::unique_ptr<FlashcardAudioService> audio;
};

} // namespace

// Of two moves within 250 ms only the later card speaks; the same word again within 500 ms of
// its auto-play is skipped, later it speaks again.
TEST_F(FlashcardAudioTest, TheLaterMoveSpeaksAndRepeatsWithin500msAreSkipped)
{
    audio->autoPlayCurrentWord(card("дом"));
    pass(120ms);
    audio->autoPlayCurrentWord(card("кот"));
    pass(400ms);
    EXPECT_EQ(speech->spoken, QStringList{"кот"});

    speech->spoken.clear();
    audio->autoPlayCurrentWord(card("вода"));
    pass(300ms);
    audio->autoPlayCurrentWord(card("вода"));
    pass(300ms);
    EXPECT_EQ(speech->spoken, QStringList{"вода"}) << "300 ms after the first began";
    audio->autoPlayCurrentWord(card("вода"));
    pass(300ms);
    EXPECT_EQ(speech->spoken, (QStringList{"вода", "вода"})) << "600 ms after";
}

// No speech failure reaches the caller of an auto-play; a failed preload still speaks the card.
TEST_F(FlashcardAudioTest, SpeechFailuresStayInsideTheAutoPlays)
{
    QString error;
    speech->preloadFails = true;
    zt::FeatureTest::driveVoid(audio->autoPlayCurrentWord(card("дом")), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(speech->spoken, QStringList{"дом"});

    speech->speakFails = true;
    const struct
    {
        const char *name;
        std::function<QCoro::Task<void>()> play;
    } plays[] = {
        {"first word", [&] { return audio->autoPlayFirstWord(card("кот")); }},
        {"current word", [&] { return audio->autoPlayCurrentWord(card("вода")); }},
        {"back side", [&] { return audio->autoPlayOnBackSideIfNeeded(card("сок")); }},
    };
    for (const auto &p : plays) {
        error.clear();
        zt::FeatureTest::driveVoid(p.play(), &error);
        EXPECT_TRUE(error.isEmpty()) << p.name << ": " << error.toStdString();
    }
}

// The front-side mute silences a new card but not its back; with auto-play off neither speaks.
TEST_F(FlashcardAudioTest, FrontMuteAndTheBackSide)
{
    mute(true);
    audio->autoPlayCurrentWord(card("дом"));
    audio->autoPlayFirstWord(card("дом"));
    pass(400ms);
    EXPECT_TRUE(speech->spoken.isEmpty());
    audio->autoPlayOnBackSideIfNeeded(card("дом"));
    pass(100ms);
    EXPECT_EQ(speech->spoken, QStringList{"дом"});

    mute(false);
    speech->autoPlaySwitch = false;
    speech->spoken.clear();
    audio->autoPlayCurrentWord(card("кот"));
    audio->autoPlayOnBackSideIfNeeded(card("кот"));
    pass(400ms);
    EXPECT_TRUE(speech->spoken.isEmpty());
}

// The word button speaks the sentence in sentence mode (the word when there is none); while the
// learner's own play runs no auto-play speaks.
TEST_F(FlashcardAudioTest, OwnPlaysAndTheirText)
{
    audio->playWordAudio(card("дом", "Мой дом."), true);
    pass(50ms);
    audio->playWordAudio(card("кот"), true);
    pass(50ms);
    EXPECT_EQ(speech->spoken, (QStringList{"Мой дом.", "кот"}));
    EXPECT_TRUE(audio->isPlaying());
    audio->autoPlayCurrentWord(card("вода"));
    pass(400ms);
    EXPECT_FALSE(speech->spoken.contains("вода"));
}

// The playing state ends with the player: a player that never starts ends it 2 s + 3 s later; one
// that plays ends it when it stops; one that never stops ends it after 30 s of waiting.
TEST_F(FlashcardAudioTest, PlayingStateFollowsThePlayer)
{
    audio->playAudio("дом", "ru");
    pass(4900ms);
    EXPECT_TRUE(audio->isPlaying());
    pass(300ms);
    EXPECT_FALSE(audio->isPlaying());

    audio->playAudio("кот", "ru");
    pass(500ms);
    speech->playing = true;
    pass(6s);
    EXPECT_TRUE(audio->isPlaying());
    speech->playing = false;
    pass(200ms);
    EXPECT_FALSE(audio->isPlaying());

    audio->playAudio("вода", "ru");
    speech->playing = true;
    pass(29s);
    EXPECT_TRUE(audio->isPlaying());
    pass(2s);
    EXPECT_FALSE(audio->isPlaying()) << "gives up after 300 polls";
    speech->playing = false;
}
