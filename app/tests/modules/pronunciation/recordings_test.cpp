#include <gtest/gtest.h>

#include "modules/alphabet/russian_letter.h"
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

} // namespace
