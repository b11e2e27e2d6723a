#include <gtest/gtest.h>

#include "alphabet_fixture.h"

#include "speech/asset_playback_device.h"

#include "developer_log.h"

#include <QSignalSpy>

#include <chrono>
#include <functional>

using namespace std::chrono_literals;

namespace {

using AlphabetControllerTest = AlphabetTest;

QString lettersOf(const QList<RussianLetter> &letters)
{
    QString out;
    for (const RussianLetter &letter : letters)
        out += letter.letter;
    return out;
}

TEST_F(AlphabetControllerTest, StartsWithTheLettersAndTheStoredChoices)
{
    struct Case
    {
        QString storedType;
        QString storedFont;
        QString type;
        QString font;
    };
    const Case cases[] = {
        {"", "", "human", "MarckScript"},
        {"machine", "GreatVibes", "machine", "GreatVibes"},
        // Values outside the known ones are used as they are.
        {"robot", "Comic", "robot", "Comic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storedType.toStdString());
        zt::await(sp->setString(AlphabetController::pronunciationTypeKey, c.storedType));
        zt::await(sp->setString(AlphabetController::handwritingFontKey, c.storedFont));
        auto controller = started();
        EXPECT_EQ(controller->letterCount(), 33);
        EXPECT_EQ(controller->currentIndex(), 0);
        EXPECT_EQ(controller->currentFilter(), QStringLiteral("all"));
        EXPECT_EQ(controller->pronunciationType(), c.type);
        EXPECT_EQ(controller->handwritingFont(), c.font);
    }
    // Starting plays and preloads nothing.
    zt::processEvents();
    time.advance(1s);
    EXPECT_TRUE(sounds.events.isEmpty());
}

TEST_F(AlphabetControllerTest, FiltersByCategory)
{
    auto controller = started();
    const std::pair<QString, QString> cases[] = {
        {"vowel", "АЕЁИОУЫЭЮЯ"},
        {"consonant", "БВГДЖЗЙКЛМНПРСТФХЦЧШЩЪЬ"},
        {"all", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"Vowel", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    };
    for (const auto &[filter, letters] : cases) {
        controller->setFilter(filter);
        EXPECT_EQ(controller->currentFilter(), filter);
        EXPECT_EQ(lettersOf(controller->filteredLetters()), letters) << filter.toStdString();
    }
    // The cards carry the place in the full list.
    controller->setFilter(QStringLiteral("vowel"));
    const QVariantList cards = controller->filteredCards();
    ASSERT_EQ(cards.size(), 10);
    EXPECT_EQ(cards.at(1).toMap().value(QStringLiteral("index")).toInt(), 5);
    EXPECT_EQ(cards.at(9).toMap().value(QStringLiteral("index")).toInt(), 32);
    EXPECT_EQ(controller->vowelCount(), 10);
    EXPECT_EQ(controller->otherCount(), 23);
}

// Moves outside the alphabet change nothing and play nothing.
TEST_F(AlphabetControllerTest, NavigationStopsAtBothEnds)
{
    startSpeech();
    auto controller = started();
    QSignalSpy updates(controller.get(), &AlphabetController::updated);
    controller->previousLetter();
    controller->setCurrentIndex(-1);
    controller->setCurrentIndex(33);
    EXPECT_EQ(controller->currentIndex(), 0);
    EXPECT_FALSE(controller->currentView().value(QStringLiteral("hasPrevious")).toBool());

    controller->setCurrentIndex(32);
    time.advance(400ms);
    sounds.events.clear();
    updates.clear();
    controller->nextLetter();
    EXPECT_EQ(controller->currentIndex(), 32);
    EXPECT_FALSE(controller->currentView().value(QStringLiteral("hasNext")).toBool());
    EXPECT_EQ(controller->currentView().value(QStringLiteral("position")).toString(), QStringLiteral("33 / 33"));
    settle(500ms);
    EXPECT_TRUE(sounds.events.isEmpty()) << sounds.events.join(u' ').toStdString();
    EXPECT_EQ(updates.count(), 0);
}

// The recording each choice plays, and what follows when the bundle lacks it: a missing human
// recording gives way to the machine one, and speech follows when neither starts.
TEST_F(AlphabetControllerTest, PlaysTheRecordingFirstAndSpeechWhenItIsMissing)
{
    startSpeech();
    struct Case
    {
        QString type;
        int index;
        QString bundledFile;
        QStringList events;
    };
    const Case cases[] = {
        {"human", 0, "audio/fayingtwo/А.m4a", {"asset:audio/fayingtwo/А.m4a"}},
        {"human", 0, "audio/zimump3/А.mp3", {"asset:audio/fayingtwo/А.m4a", "asset:audio/zimump3/А.mp3"}},
        {"machine", 0, "audio/zimump3/А.mp3", {"asset:audio/zimump3/А.mp3"}},
        {"robot", 10, "audio/zimump3/J_short.mp3", {"asset:audio/zimump3/J_short.mp3"}},
        // The signs have no human recording: the machine one, then speech when it is missing.
        {"human", 27, "audio/zimump3/Ъ.mp3", {"asset:audio/zimump3/Ъ.mp3"}},
        {"human", 29, "", {"asset:audio/zimump3/Ь.mp3", "speech:Ь"}},
        {"human", 6, "", {"asset:audio/fayingtwo/E_diaeresis.m4a", "asset:audio/zimump3/E_diaeresis.mp3", "speech:Ё"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.type + QString::number(c.index)).toStdString());
        auto controller = started();
        controller->setPronunciationType(c.type);
        controller->setCurrentIndex(c.index);
        bundled.clear();
        if (!c.bundledFile.isEmpty())
            bundled.insert(c.bundledFile);
        sounds.events.clear();
        drive(controller->playLetterPronunciation());
        settle();
        EXPECT_EQ(sounds.events, c.events);
        // Past the speech service's repeat window before the next case.
        time.advance(600ms);
        settle();
    }
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->languages.last(), QStringLiteral("ru"));
}

// A recording still starting when the learner plays the letter again, moves to the next one or
// leaves the page: what took over stopped that start, which is no failure of the recording, so
// neither the letter's other recording nor its speech comes after it.
TEST_F(AlphabetControllerTest, APlayThatTakesOverLeavesTheStartItStoppedSilent)
{
    startSpeech(false);
    const QString human = QStringLiteral("asset:audio/fayingtwo/");
    struct Case
    {
        const char *what;
        std::function<void(AlphabetController &)> takeOver;
        QStringList events;
    };
    const Case cases[] = {
        {"the letter played again", [](AlphabetController &c) { c.playLetter(); },
         {human + QStringLiteral("А.m4a"), human + QStringLiteral("А.m4a")}},
        {"the next letter", [](AlphabetController &c) { c.nextLetter(); },
         {human + QStringLiteral("А.m4a"), human + QStringLiteral("Б.m4a")}},
        {"the page left", [](AlphabetController &c) { c.onClose(); }, {human + QStringLiteral("А.m4a")}},
    };
    bundled = {QStringLiteral("audio/fayingtwo/А.m4a"), QStringLiteral("audio/fayingtwo/Б.m4a")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = started();
        controller->setPronunciationType(QStringLiteral("human"));
        starts.held = true;
        sounds.events.clear();
        controller->playLetter();
        settle();
        ASSERT_EQ(starts.waiting, 1);
        c.takeOver(*controller);
        settle(std::chrono::milliseconds(AlphabetController::autoPlayDelay) + 100ms);
        starts.held = false;
        settle(600ms);
        EXPECT_EQ(sounds.events, c.events) << sounds.events.join(u' ').toStdString();
        EXPECT_EQ(starts.waiting, 0);
        // Past the speech service's repeat window before the next case.
        time.advance(600ms);
        settle();
    }
}

// A letter with no recording at all goes straight to speech: no empty path reaches the player.
TEST_F(AlphabetControllerTest, ALetterWithoutRecordingsIsOnlySpoken)
{
    startSpeech();
    AlphabetController bare; // no letters loaded, so the current letter has no recordings
    sounds.events.clear();
    drive(bare.playLetterPronunciation());
    settle();
    for (const QString &event : std::as_const(sounds.events))
        EXPECT_FALSE(event.startsWith(QStringLiteral("asset:"))) << event.toStdString();
}

// When that speech fails, speech is tried once more as the fallback, and its failure is logged
// apart; nothing reaches the caller.
TEST_F(AlphabetControllerTest, AFailedSpeechOfALetterWithoutRecordingsFallsBackOnce)
{
    AlphabetController bare; // no speech service registered: every speech fails
    zt::DeveloperLog log;
    drive(bare.playLetterPronunciation());
    settle();
    QStringList tags;
    for (const QString &line : log.lines())
        if (line.contains(QStringLiteral("AlphabetController playLetterPronunciation")))
            tags << (line.contains(QStringLiteral("TTS备选")) ? QStringLiteral("fallback") : QStringLiteral("first"));
    EXPECT_EQ(tags, (QStringList{QStringLiteral("first"), QStringLiteral("fallback")})) << log.lines().join(u'\n').toStdString();
}

// The real asset player finds no recording in this build's bundle and says so at once.
TEST_F(AlphabetControllerTest, TheAssetPlayerRefusesWhatTheBundleLacks)
{
    AssetPlaybackDevice device;
    auto started = zt::await(device.play(QStringLiteral("audio/zimump3/no-such-letter.mp3")), 500ms);
    ASSERT_TRUE(started.has_value());
    EXPECT_FALSE(*started);
    EXPECT_EQ(AssetPlaybackDevice::resourcePath(QStringLiteral("audio/zimump3/Ъ.mp3")),
              QStringLiteral(":/lib/assets/audio/zimump3/Ъ.mp3"));
    for (const char *outside : {"../secret.mp3", "/etc/passwd", "audio/../../x.mp3", ""})
        EXPECT_TRUE(AssetPlaybackDevice::resourcePath(QString::fromUtf8(outside)).isEmpty()) << outside;
}

// Without the speech service a missing recording is only logged.
TEST_F(AlphabetControllerTest, NoSpeechServiceMeansSilenceNotFailure)
{
    auto controller = started();
    drive(controller->playLetterPronunciation());
    drive(controller->playWordPronunciation(QStringLiteral("мама")));
    EXPECT_EQ(sounds.events,
              QStringList({QStringLiteral("asset:audio/fayingtwo/А.m4a"), QStringLiteral("asset:audio/zimump3/А.mp3")}));
}

// A move plays the letter current 300 ms later; quick moves each play the letter current then.
TEST_F(AlphabetControllerTest, AutoPlayFollowsEachMove)
{
    startSpeech();
    auto controller = started();
    bundled = {QStringLiteral("audio/fayingtwo/Е.m4a"), QStringLiteral("audio/fayingtwo/Ё.m4a"),
               QStringLiteral("audio/fayingtwo/E_diaeresis.m4a"), QStringLiteral("audio/fayingtwo/Ж.m4a")};
    controller->setCurrentIndex(5);
    time.advance(299ms);
    EXPECT_TRUE(sounds.filtered(QStringLiteral("asset:")).isEmpty());
    time.advance(1ms);
    EXPECT_EQ(sounds.filtered(QStringLiteral("asset:")), QStringList{QStringLiteral("audio/fayingtwo/Е.m4a")});

    sounds.events.clear();
    controller->nextLetter();
    time.advance(100ms);
    controller->nextLetter();
    time.advance(200ms);
    EXPECT_EQ(sounds.filtered(QStringLiteral("asset:")), QStringList{QStringLiteral("audio/fayingtwo/Ж.m4a")});
    time.advance(100ms);
    EXPECT_EQ(sounds.filtered(QStringLiteral("asset:")),
              QStringList({QStringLiteral("audio/fayingtwo/Ж.m4a"), QStringLiteral("audio/fayingtwo/Ж.m4a")}));

    // Swipes: rightward goes back, leftward on, none stays.
    controller->swipeEnded(800);
    EXPECT_EQ(controller->currentIndex(), 6);
    controller->swipeEnded(-800);
    EXPECT_EQ(controller->currentIndex(), 7);
    controller->swipeEnded(0);
    EXPECT_EQ(controller->currentIndex(), 7);
}

// A closed controller plays nothing that was scheduled before.
TEST_F(AlphabetControllerTest, ClosingCancelsThePendingAutoPlay)
{
    startSpeech();
    auto controller = started();
    controller->setCurrentIndex(3);
    controller->onClose();
    settle(500ms);
    EXPECT_TRUE(sounds.events.isEmpty()) << sounds.events.join(u' ').toStdString();
}

// Choosing a letter fetches the speech of its example words ahead; moving with next does not.
TEST_F(AlphabetControllerTest, ChoosingALetterPreloadsItsWords)
{
    startSpeech();
    // The platform voice is not preloaded; a neural voice is (its proxy is not reached here).
    hybrid->setEngineType(TtsEngineType::edgeTtsV2);
    ASSERT_EQ(hybrid->currentEngine().value(), TtsEngineType::edgeTtsV2);
    auto controller = started();
    const auto inFlight = [this](const QString &word) {
        const QString id = word + QStringLiteral(":ru:default");
        return preloader->preloadingIds().contains(id) || preloader->completedIds().contains(id)
               || std::any_of(preloader->queue().cbegin(), preloader->queue().cend(),
                              [&](const TtsPreloadTask &task) { return task.id() == id; });
    };
    controller->setCurrentIndex(0);
    EXPECT_TRUE(inFlight(QStringLiteral("мама")));
    EXPECT_FALSE(inFlight(QStringLiteral("мама (妈妈)")));

    controller->nextLetter();
    EXPECT_FALSE(inFlight(QStringLiteral("брат")));
    settle(2s);
    EXPECT_FALSE(inFlight(QStringLiteral("брат")));
}

TEST_F(AlphabetControllerTest, WordsAreSpokenInRussian)
{
    startSpeech();
    auto controller = started();
    drive(controller->playWordPronunciation(QStringLiteral("яблоко")));
    settle();
    EXPECT_EQ(sounds.events, QStringList{QStringLiteral("speech:яблоко")});
    EXPECT_EQ(voice->languages, QStringList{QStringLiteral("ru")});
}

TEST_F(AlphabetControllerTest, ChoicesAreStored)
{
    auto controller = started();
    QSignalSpy fonts(controller.get(), &AlphabetController::handwritingFontChanged);
    controller->setPronunciationType(QStringLiteral("machine"));
    controller->setHandwritingFont(QStringLiteral("GreatVibes"));
    zt::processEvents();
    EXPECT_EQ(controller->pronunciationType(), QStringLiteral("machine"));
    EXPECT_EQ(fonts.count(), 1);
    EXPECT_EQ(sp->getString(AlphabetController::pronunciationTypeKey), QStringLiteral("machine"));
    EXPECT_EQ(sp->getString(AlphabetController::handwritingFontKey), QStringLiteral("GreatVibes"));
    // A new controller reads them back.
    EXPECT_EQ(started()->handwritingFont(), QStringLiteral("GreatVibes"));
}

} // namespace
