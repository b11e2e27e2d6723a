#include <gtest/gtest.h>

#include "modules/alphabet/russian_letter.h"
#include "modules/pronunciation/pronunciation_controller.h"
#include "modules/pronunciation/services/asset_audio_player.h"
#include "modules/pronunciation/services/pronunciation_audio_mapper.h"
#include "modules/pronunciation/services/pronunciation_service.h"
#include "tts_standins.h"
#include "utils/asset_utils.h"

#include <QFile>

#include <algorithm>

// The machine recordings the build makes: one for every letter of the alphabet course and one for
// every syllable of the pronunciation course, each a real sound.
namespace {

// Long enough for a spoken letter name or syllable, and loud enough not to be silence (the
// voice's speech sits near 2000 RMS of full scale 32767).
constexpr double kShortest = 0.3;
constexpr double kQuietest = 300;

void expectSpoken(const QString &assetPath)
{
    SCOPED_TRACE(assetPath.toStdString());
    QFile file(AssetUtils::bundledAssetPath(assetPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no such recording in the bundle";
    const zt::DecodedAudio audio = zt::decodeMp3(file.readAll());
    EXPECT_GT(audio.sampleRate, 0);
    EXPECT_GE(audio.seconds(), kShortest);
    EXPECT_GE(audio.rms(), kQuietest);
}

TEST(Recordings, EveryLetterHasAMachineRecording)
{
    const QList<RussianLetter> &letters = RussianLetters::all();
    ASSERT_EQ(letters.size(), 33);
    for (const RussianLetter &letter : letters)
        expectSpoken(letter.machineAudioPath);
}

// Every syllable plays from the bundle: of its two paths (preferred extension first) the player
// finds one, and what it finds is speech.
TEST(Recordings, EverySyllableHasARecordingThePlayerFinds)
{
    const auto player = AssetAudioPlayer::create();
    const QList<PronunciationCombination> all = PronunciationService().getPronunciationCombinations();
    ASSERT_EQ(all.size(), 130);
    for (const PronunciationCombination &combination : all) {
        SCOPED_TRACE(combination.syllable.toStdString());
        const QStringList paths = PronunciationAudioMapper::getAudioPaths(combination.syllable);
        ASSERT_EQ(paths.size(), 2);
        const auto found = std::find_if(paths.cbegin(), paths.cend(), [&](const QString &path) { return player->exists(path); });
        ASSERT_NE(found, paths.cend());
        expectSpoken(*found);
    }
}

// Every head letter of the pronunciation course's table (the vowels above, the consonants beside)
// plays from the bundle: of the paths the course asks for, the player finds one, and it is speech.
// Ё heads a column: the course asks for it under the alphabet course's name of its recording.
TEST(Recordings, EveryHeadLetterOfTheTableHasARecordingThePlayerFinds)
{
    const auto player = AssetAudioPlayer::create();
    const QVariantMap table = PronunciationController::buildTable(PronunciationService().getPronunciationCombinations());
    QStringList letters = table.value(QStringLiteral("vowels")).toStringList();
    for (const QVariant &row : table.value(QStringLiteral("rows")).toList())
        letters << row.toMap().value(QStringLiteral("consonant")).toString();
    ASSERT_TRUE(letters.contains(QStringLiteral("ё")));
    for (const QString &letter : letters) {
        SCOPED_TRACE(letter.toStdString());
        const QStringList paths = PronunciationAudioMapper::getLetterAudioPaths(letter);
        const auto found = std::find_if(paths.cbegin(), paths.cend(), [&](const QString &path) { return player->exists(path); });
        ASSERT_NE(found, paths.cend()) << paths.join(u' ').toStdString();
        expectSpoken(*found);
    }
}

// The alphabet and the pronunciation course name a letter's recordings alike.
TEST(Recordings, BothCoursesAskForTheSameLetterRecordings)
{
    for (const RussianLetter &letter : RussianLetters::all()) {
        SCOPED_TRACE(letter.letter.toStdString());
        QStringList expected;
        if (!letter.humanAudioPath.isEmpty())
            expected << letter.humanAudioPath;
        expected << letter.machineAudioPath;
        EXPECT_EQ(PronunciationAudioMapper::getLetterAudioPaths(letter.lowerCase), expected);
    }
}

} // namespace
