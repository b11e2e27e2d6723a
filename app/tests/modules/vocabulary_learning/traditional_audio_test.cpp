/*
 * Checks how the traditional learning mode decides when a word is spoken, fetched ahead or
 * dropped, using a fake speech that records its calls. The fixture builds the audio service on
 * that fake and waits for its asynchronous calls, while tests about overlapping work start a call,
 * move the clock and only then act again. The fake's delay and failure settings shape the fetch,
 * and its spoken list and call log are what the expectations read. Fast switching and the next-two
 * preloader are driven apart from the learning page, with their index, word list and generation
 * supplied by the test.
 */
#include <gtest/gtest.h>

#include "fake_learning_speech.h"
#include "signed_in_feature_test.h"

#include "base/sp_service.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_audio_preloader.h"
#include "modules/vocabulary_learning/traditional_learning/services/traditional_learning_audio_service.h"

#include "container.h"

#include <memory>

namespace {

using namespace std::chrono_literals;

class TraditionalAudioTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        audio = std::make_unique<TraditionalLearningAudioService>(speech);
    }
    void TearDown() override
    {
        // The service is destroyed first, while what the base fixture set up is still in place.
        audio.reset();
        zt::SignedInFeatureTest::TearDown();
    }
    void setSwitch(const char *name, bool on)
    {
        // The key is the user id with the switch name joined straight on, so a switch belongs to
        // the signed-in user alone.
        drive(zf::Container::instance().find<SpService>()->setBool(fixtureUserId + QString::fromLatin1(name), on));
    }
    // Returns once the auto-play has finished. Passing false for checkMute is the result page's
    // way in: the word is spoken even when the question page is muted.
    void autoPlay(const QString &word, bool checkMute = true) { driveVoid(audio->autoPlayWord(word, "ru", checkMute)); }

    // Shared with the service, so a delay or failure set here in mid-test reaches the service's
    // next call.
    std::shared_ptr<FakeLearningSpeech> speech;
    std::unique_ptr<TraditionalLearningAudioService> audio;
};

} // namespace

TEST_F(TraditionalAudioTest, MuteMatrix)
{
    // The question speaks when auto-play is on and it is either not muted or simultaneous audio is
    // on. The result page is asked to speak when either simultaneous audio or the mute is on,
    // whatever auto-play says. With simultaneous and mute both on, the word is therefore expected
    // in both places.
    const struct
    {
        bool simultaneous;
        bool mute;
        bool autoPlaySwitch;
        bool onQuestion; // spoken when the question shows
        bool onResult;   // the switches ask for the result page to speak
    } cases[] = {
        {false, false, true, true, false},
        {false, true, true, false, true},
        {true, false, true, true, true},
        {true, true, true, true, true},
        {false, false, false, false, false},
        {true, true, false, false, true},
    };
    for (const auto &c : cases) {
        setSwitch("simultaneousAudioEnabled", c.simultaneous);
        setSwitch("traditionalMuteQuestionAutoplay", c.mute);
        speech->autoPlaySwitch = c.autoPlaySwitch;
        speech->spoken.clear();
        // Each row asks for the same word twice, so what the previous auto-play left behind is
        // dropped before each request.
        audio->cancelPendingAutoPlay();
        autoPlay("дом");
        EXPECT_EQ(!speech->spoken.isEmpty(), c.onQuestion) << c.simultaneous << c.mute << c.autoPlaySwitch;
        EXPECT_EQ(audio->speaksOnResultPage(), c.onResult) << c.simultaneous << c.mute;
        speech->spoken.clear();
        audio->cancelPendingAutoPlay();
        if (audio->speaksOnResultPage())
            autoPlay("дом", false);
        // The last row shows why both flags count: the result page is asked to speak, yet the
        // auto-play switch keeps it silent.
        EXPECT_EQ(!speech->spoken.isEmpty(), c.onResult && c.autoPlaySwitch) << c.simultaneous << c.mute << c.autoPlaySwitch;
    }
}

TEST_F(TraditionalAudioTest, TheSameWordWithin300msIsSpokenOnce)
{
    autoPlay("дом");
    time.advance(250ms);
    autoPlay("дом");
    time.advance(100ms);
    // This is 350 ms after the spoken word but only 100 ms after the swallowed one. It is spoken,
    // so the 300 ms count from the last word spoken and a swallowed request does not extend them.
    autoPlay("дом");
    EXPECT_EQ(speech->spoken, (QStringList{"дом", "дом"}));
    // A clock set back gives no negative gap that would swallow the word.
    time.clock.setNow(time.clock.now().addSecs(-60));
    autoPlay("дом");
    EXPECT_EQ(speech->spoken.size(), 3);
}

TEST_F(TraditionalAudioTest, AFailedPreloadStillSpeaksTheWord)
{
    speech->preloadFails = true;
    autoPlay("дом");
    EXPECT_EQ(speech->spoken, (QStringList{"дом"}));
    // The failure ended the pronunciation: the next word is not taken for one still running.
    autoPlay("кот");
    EXPECT_EQ(speech->spoken, (QStringList{"дом", "кот"}));
    EXPECT_FALSE(speech->calls.join(' ').contains("stop@"));
}

TEST_F(TraditionalAudioTest, StaleWorkIsDropped)
{
    speech->preloadDelay = 200ms;
    // Started without waiting, so the cancel lands at 100 ms of a 200 ms fetch.
    auto pending = zt::start(asBool(audio->autoPlayWord("кот", "ru")));
    settle(100ms);
    audio->cancelPendingAutoPlay();
    settle(300ms);
    EXPECT_TRUE(pending->done);
    EXPECT_TRUE(speech->spoken.isEmpty()) << "an auto-play cancelled while fetching does not speak";

    const int before = audio->preloadGeneration();
    auto preload = zt::start(asBool(audio->preloadFirstWordImmediately(LearningWordData{.id = "w", .word = "кот"})));
    // Cancelling moves the generation on by exactly one; starting the preload and letting it run
    // out add nothing to it.
    audio->cancelAllPreloadTasks();
    settle(300ms);
    EXPECT_TRUE(preload->done);
    EXPECT_EQ(audio->preloadGeneration(), before + 1);
}

// A pronunciation still fetching when the next question's one starts (after the question change's
// stop, or on its own) is dropped: the learner hears the current word once, not the old one.
TEST_F(TraditionalAudioTest, ANewerAutoPlaySpeaksAndTheOlderOneStillFetchingDoesNot)
{
    for (const bool stopBetween : {true, false}) {
        speech->spoken.clear();
        audio->cancelPendingAutoPlay();
        speech->preloadDelay = 300ms;
        auto older = zt::start(asBool(audio->autoPlayWord("дом", "ru")));
        settle(100ms);
        if (stopBetween)
            driveVoid(audio->stopAudio());
        auto newer = zt::start(asBool(audio->autoPlayWord("кот", "ru")));
        // The older fetch would end at 300 ms and the newer at 400 ms, so this wait outlasts both
        // and a late word from the older one would show.
        settle(1000ms);
        EXPECT_TRUE(older->done && newer->done);
        EXPECT_EQ(speech->spoken, QStringList{"кот"}) << "stop between: " << stopBetween;
    }
}

TEST_F(TraditionalAudioTest, TheResetOfAnOlderPlaybackSparesANewerOne)
{
    // A playback counts as running for 3 s from its own start. The first is due to end at 3000 ms
    // and the second, begun at 2000 ms, at 5000 ms; the checks fall at 3500 ms and 5500 ms.
    driveVoid(audio->playWordAudio("дом", "ru"));
    EXPECT_TRUE(audio->isPlayingAudio());
    time.advance(2000ms);
    driveVoid(audio->playWordAudio("кот", "ru"));
    EXPECT_EQ(audio->currentPlayingText(), QStringLiteral("кот"));
    time.advance(1500ms); // the first one's 3 s have passed
    EXPECT_TRUE(audio->isPlayingAudio());
    EXPECT_EQ(audio->currentPlayingText(), QStringLiteral("кот"));
    time.advance(2000ms);
    EXPECT_FALSE(audio->isPlayingAudio());

    driveVoid(audio->playExampleAudio(QString()));
    EXPECT_EQ(speech->spoken, (QStringList{"дом", "кот"})) << "an empty example is not played";
    driveVoid(audio->playExampleAudio("你好"));
    EXPECT_TRUE(speech->calls.filter("speak:你好:ru").size() == 1) << "an example is always spoken in Russian";
}

TEST_F(TraditionalAudioTest, FastSwitchingAndTheNewestDebounce)
{
    TraditionalLearningFastSwitchManager manager(audio.get());
    // The first switch has nothing before it to be compared with. After that a gap of 250 ms
    // counts as fast and one of 300 ms does not.
    EXPECT_FALSE(manager.detectFastSwitch());
    time.advance(250ms);
    EXPECT_TRUE(manager.detectFastSwitch());
    time.advance(300ms);
    EXPECT_FALSE(manager.detectFastSwitch());

    int index = 3;
    QList<int> fired;
    manager.markFastSwitchingStart();
    EXPECT_TRUE(manager.isFastSwitching());
    // The timer takes a way to read the current index, the action, and the index it was set for.
    // The action records the index as it stands when it fires, not when the timer was set.
    manager.setDebounceTimer([&] { return index; }, [&] { fired << index; }, 3);
    time.advance(250ms);
    index = 4;
    manager.setDebounceTimer([&] { return index; }, [&] { fired << index; }, 4);
    time.advance(400ms);
    EXPECT_TRUE(fired.isEmpty()) << "the first timer was replaced";
    // The second timer was set at 250 ms, so at 650 ms it is 400 ms old and silent, and at 750 ms
    // it has reached 500 ms and fired. The fast-switching mark is gone by then too.
    time.advance(100ms);
    EXPECT_EQ(fired, QList<int>{4});
    EXPECT_FALSE(manager.isFastSwitching());

    const int generation = manager.incrementPreloadGeneration();
    EXPECT_TRUE(manager.isPreloadGenerationValid(generation));
    manager.incrementPreloadGeneration();
    EXPECT_FALSE(manager.isPreloadGenerationValid(generation));
}

// The next-two chain: the two words after the index, in order; a newer generation, fast
// switching or a shrunk list ends it at its next step.
TEST_F(TraditionalAudioTest, ThePreloaderFetchesTheNextTwoWhileItsGenerationHolds)
{
    QList<LearningWordData> words;
    for (const char *w : {"дом", "вода", "время", "книга"})
        words.append(LearningWordData{.id = QString::fromUtf8(w), .word = QString::fromUtf8(w)});
    TraditionalLearningAudioPreloader preloader(speech);
    int generation = 1;
    bool fast = false;
    // These lambdas capture by reference, so a change to the list, the generation or the fast flag
    // is seen by a chain already under way.
    const auto list = [&] { return words; };
    const auto valid = [&](int g) { return g == generation; };
    // Takes the text between the first colon and the '@' of each logged preload, then empties the
    // log, so each expectation sees only the fetches since the last one.
    const auto fetched = [&] {
        QStringList texts;
        for (const QString &call : speech->calls.filter("preload:"))
            texts << call.section(u':', 1).section(u'@', 0, 0);
        speech->calls.clear();
        return texts;
    };
    driveVoid(preloader.dynamicPreloadWords(list, 0, [&] { return fast; }, 1, valid));
    EXPECT_EQ(fetched(), (QStringList{"вода", "время"}));
    driveVoid(preloader.dynamicPreloadWords(list, 2, [&] { return fast; }, 1, valid));
    EXPECT_EQ(fetched(), QStringList{"книга"}) << "clamped to the list";
    driveVoid(preloader.dynamicPreloadWords(list, 3, [&] { return fast; }, 1, valid));
    EXPECT_TRUE(fetched().isEmpty());

    // A newer generation while the first word loads: the second is never asked for.
    speech->preloadDelay = 300ms;
    // Kept in a variable instead of being waited for, so the generation can change 100 ms into the
    // first word's 300 ms fetch.
    auto chain = preloader.dynamicPreloadWords(list, 0, [&] { return fast; }, 1, valid);
    time.advance(100ms);
    generation = 2;
    driveVoid(std::move(chain));
    EXPECT_EQ(fetched(), QStringList{"вода"});
    EXPECT_FALSE(drive(preloader.preloadWordImmediately(words.at(1), 1, valid))) << "stale before it starts";
    EXPECT_TRUE(fetched().isEmpty());

    // Fast switching, and a list shrunk by a slash meanwhile.
    fast = true;
    // Generation 2 is the current one here, so only the fast flag can stop the chain.
    driveVoid(preloader.dynamicPreloadWords(list, 0, [&] { return fast; }, 2, valid));
    EXPECT_TRUE(fetched().isEmpty());
    fast = false;
    // From index 1 the chain wants the words at 2 and 3. The last one is removed during the first
    // fetch, so index 3 is past the end when its turn comes and only the word at 2 is fetched.
    auto shrinking = preloader.dynamicPreloadWords(list, 1, [&] { return fast; }, 2, valid);
    time.advance(100ms);
    words.removeLast();
    driveVoid(std::move(shrinking));
    EXPECT_EQ(fetched(), QStringList{"время"});
}
