// Recorder and WAV writer, MP3 conversion and player, on the fake devices.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "audio/fake_devices.h"
#include "audio/sound_file.h"
#include "mp3.h"
#include "player.h"
#include "recorder.h"
#include "test_support.h"

namespace tonvex::testing {
namespace {

using audio::FakePlayback;
using audio::FileCapture;
using audio::PlaybackRecord;
using TonvexAudioPlayerSpace::TonvexAudioPlayer;
using TonvexAudioRecorderSpace::TonvexAudioRecorder;
using TonvexConvertAudioSpace::TonvexConvertAudio;
using namespace std::chrono_literals;

std::string scratch_file(const std::string& name) { return scratch_dir() + "/" + name; }

int file_mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// The frame count of an MP3 file's VBR header frame ("Xing"/"Info"), which the encoder fills
// in once the stream has ended; -1 without one.
long vbr_frames(const std::string& mp3) {
    std::size_t at = mp3.find("Xing");
    if (at == std::string::npos || at > 200) at = mp3.find("Info");
    if (at == std::string::npos || at > 200 || at + 12 > mp3.size()) return -1;
    auto be32 = [&](std::size_t i) {
        return static_cast<long>(uint8_t(mp3[i]) << 24 | uint8_t(mp3[i + 1]) << 16 | uint8_t(mp3[i + 2]) << 8 | uint8_t(mp3[i + 3]));
    };
    return (be32(at + 4) & 1) ? be32(at + 8) : -1;
}

// Frames of 576 samples an encoding of n samples takes: the encoder's delay of 576 samples comes
// first, the last frame is padded. Losing even a few hundred samples shows as a frame less.
void expect_frames_for(const std::string& mp3, long samples) {
    const long frames = vbr_frames(mp3);
    EXPECT_GE(frames * 576, samples + 576) << frames;
    EXPECT_LT(frames * 576, samples + 576 + 2 * 576) << frames;
}

struct RecorderEvents {
    std::mutex lock;
    std::vector<std::pair<int, std::string>> got;  // type, bytes
    TonvexAudioRecorderSpace::RecorderCallBack Callback() {
        return [this](TonvexAudioRecorderSpace::RecorderCallBackType type, const uint8_t* data, std::size_t size) {
            std::lock_guard<std::mutex> guard(lock);
            got.emplace_back(type, std::string(reinterpret_cast<const char*>(data), size));
        };
    }
    int Blocks() {
        std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (auto& g : got) n += g.first == TonvexAudioRecorderSpace::kAudioBlock;
        return n;
    }
};

TEST(RecorderTest, TwentyFiveBlocksGiveA80044ByteFileWithCompletedSizes) {
    const std::string pcm = tone_pcm(2.5);
    TonvexAudioRecorder recorder(FileCapture::FromPcm(pcm, FileCapture::Pace::Fast));
    RecorderEvents events;
    recorder.SetCallBack(events.Callback());
    const std::string path = scratch_file("25blocks.wav");

    ASSERT_EQ(recorder.StartRecord(path, 100, ""), 0);
    EXPECT_EQ(recorder.GetStatus(), TonvexAudioRecorder::kRecording);
    // While recording the header holds both sizes 0.
    ASSERT_TRUE(wait_until([&] { return events.Blocks() == 25; }));
    EXPECT_EQ(le32(read_file(path), 4), 0u);
    recorder.StopRecord();

    const std::string file = read_file(path);
    ASSERT_EQ(file.size(), 80044u);
    EXPECT_EQ(file.substr(0, 44), audio::wav_header(80000));
    EXPECT_EQ(le32(file, 4), 80036u);
    EXPECT_EQ(le32(file, 40), 80000u);
    EXPECT_EQ(file.substr(44), pcm);
    EXPECT_EQ(file_mode(path), 0600);

    // Opened first and stopped last; blocks may come before the started event.
    std::lock_guard<std::mutex> guard(events.lock);
    ASSERT_EQ(events.got.size(), 28u);
    EXPECT_EQ(events.got.front().first, TonvexAudioRecorderSpace::kDeviceOpened);
    EXPECT_EQ(events.got.back().first, TonvexAudioRecorderSpace::kRecordStopped);
    std::string fed;
    int started = 0;
    for (const auto& [type, bytes] : events.got) {
        if (type == TonvexAudioRecorderSpace::kAudioBlock) {
            EXPECT_EQ(bytes.size(), 3200u);
            fed += bytes;
        }
        started += type == TonvexAudioRecorderSpace::kRecordStarted;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(fed, pcm);
}

TEST(RecorderTest, ShortDeviceBlockIsFilledUpToAWholeBlock) {
    const std::string pcm = tone_pcm(0.4).substr(0, 2 * 3200 + 1000);
    TonvexAudioRecorder recorder(FileCapture::FromPcm(pcm, FileCapture::Pace::Fast));
    RecorderEvents events;
    recorder.SetCallBack(events.Callback());
    const std::string path = scratch_file("short.wav");
    ASSERT_EQ(recorder.StartRecord(path, 100, ""), 0);
    ASSERT_TRUE(wait_until([&] { return events.Blocks() == 3; }));
    recorder.StopRecord();

    // The device's short last block becomes a whole one: its samples, then silence, in the file
    // and in what the core is fed alike.
    const std::string whole = pcm + std::string(3200 - 1000, '\0');
    const std::string file = read_file(path);
    EXPECT_EQ(file.size(), 44u + 3 * 3200u);
    EXPECT_EQ(le32(file, 40), 3 * 3200u);
    EXPECT_EQ(file.substr(44), whole);
    // The started event may come anywhere among the blocks.
    std::lock_guard<std::mutex> guard(events.lock);
    std::vector<std::string> blocks;
    for (const auto& [type, bytes] : events.got)
        if (type == TonvexAudioRecorderSpace::kAudioBlock) blocks.push_back(bytes);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[2].size(), 3200u);
    EXPECT_EQ(blocks[2], whole.substr(6400));
}

TEST(RecorderTest, StartFailures) {
    std::filesystem::create_directories(scratch_file("fail"));
    write_file(scratch_file("fail/target"), "keep");
    std::filesystem::remove(scratch_file("fail/link.wav"));
    std::filesystem::create_symlink(scratch_file("fail/target"), scratch_file("fail/link.wav"));
    struct Case {
        const char* what;
        std::string path;
        bool device;
        int code;
    };
    const Case cases[] = {
        {"folder missing", scratch_file("missing/a.wav"), true, ENOENT},
        {"link at the name", scratch_file("fail/link.wav"), true, ELOOP},
        {"no capture device", scratch_file("fail/nodevice.wav"), false, audio::kNoCaptureDevice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<audio::CaptureDevice> device;
        if (c.device) device = FileCapture::FromPcm(tone_pcm(0.2), FileCapture::Pace::Fast);
        else device = std::make_unique<audio::MissingCapture>();
        TonvexAudioRecorder recorder(std::move(device));
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(recorder.StartRecord(c.path, 100, ""), c.code);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (c.device) {
            EXPECT_NE(out.find("open wav file failed:" + std::to_string(c.code)), std::string::npos) << out;
        }
        EXPECT_EQ(recorder.GetStatus(), TonvexAudioRecorder::kStopped);
        recorder.StopRecord();
    }
    EXPECT_EQ(read_file(scratch_file("fail/target")), "keep");
    EXPECT_EQ(read_file(scratch_file("fail/nodevice.wav")).size(), 44u);
}

TEST(Mp3Test, FollowsAGrowingFileAndKeepsEveryRecordedSample) {
    const std::string wav = scratch_file("growing.wav");
    const std::string mp3 = scratch_file("growing.mp3");
    const std::string pcm = tone_pcm(2.5);
    write_file(wav, audio::wav_header(0));
    bool failed = false;
    // A short pause after the look that finds the file: the conversion follows it as it grows.
    TonvexConvertAudio converter(1ms);
    converter.ConventToMp3WithFilePath(wav.c_str(), mp3.c_str(), [&](bool ok) { failed = !ok; });
    {
        std::ofstream out(wav, std::ios::binary | std::ios::app);
        for (std::size_t at = 0; at < pcm.size(); at += 3200) {
            out.write(pcm.data() + at, 3200);
            out.flush();
            std::this_thread::sleep_for(10ms);
        }
    }
    // Encoded while the file still grows, not only at the end.
    EXPECT_TRUE(wait_until([&] {
        std::error_code missing;
        const auto size = std::filesystem::file_size(mp3, missing);
        return !missing && size > 0;
    }, 60s));
    converter.Stop();
    EXPECT_FALSE(failed);
    expect_frames_for(read_file(mp3), 40000);
    EXPECT_EQ(file_mode(mp3), 0600);
}

TEST(Mp3Test, RecorderStopReturnsWithTheMp3Complete) {
    const std::string wav = scratch_file("rec.wav");
    const std::string mp3 = scratch_file("rec.mp3");
    TonvexAudioRecorder recorder(FileCapture::FromPcm(tone_pcm(1.0), FileCapture::Pace::Fast));
    RecorderEvents events;
    recorder.SetCallBack(events.Callback());
    ASSERT_EQ(recorder.StartRecord(wav, 100, mp3), 0);
    ASSERT_TRUE(wait_until([&] { return events.Blocks() == 10; }));
    ::testing::internal::CaptureStdout();
    recorder.StopRecord();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("mp3 file compression"), std::string::npos) << "success is not reported as a failure";
    EXPECT_NE(out.find("device closed..."), std::string::npos) << out;
    const std::string bytes = read_file(mp3);
    // The VBR header frame was rewritten at the stop: it counts the frames of all the audio.
    expect_frames_for(bytes, 16000);
}

// The stop wakes a conversion that waits for its WAV file: with a look for the file only every
// minute and a half, nothing but the stop's wake-up ends the wait before the bound.
TEST(Mp3Test, AWavFileThatNeverComesEndsAtTheStopWithoutAReport) {
    const std::string mp3 = scratch_file("never.mp3");
    std::atomic<int> calls{0};
    TonvexConvertAudio converter(std::chrono::seconds(90));
    converter.ConventToMp3WithFilePath(scratch_file("never.wav").c_str(), mp3.c_str(), [&](bool) { ++calls; });
    ASSERT_TRUE(wait_until([&] { return converter.WaitingForSource(); }, 60s));
    auto stopped = std::async(std::launch::async, [&] { converter.Stop(); });
    ASSERT_EQ(stopped.wait_for(60s), std::future_status::ready) << "the stop waited for the next look for the file";
    EXPECT_FALSE(converter.WaitingForSource());
    EXPECT_EQ(calls.load(), 0);
    EXPECT_FALSE(std::filesystem::exists(mp3));
}

// The pause after each look for the WAV file, the look that finds it too, is ended by the stop:
// with a pause of a minute and a half the stop still returns with the whole recording encoded.
TEST(Mp3Test, TheStopEndsThePauseAfterTheWavFileIsFound) {
    const std::string wav = scratch_file("found.wav");
    const std::string mp3 = scratch_file("found.mp3");
    const std::string pcm = tone_pcm(1.0);
    write_file(wav, audio::wav_header(static_cast<uint32_t>(pcm.size())) + pcm);
    std::atomic<int> calls{0};
    TonvexConvertAudio converter(std::chrono::seconds(90));
    converter.ConventToMp3WithFilePath(wav.c_str(), mp3.c_str(), [&](bool) { ++calls; });
    auto stopped = std::async(std::launch::async, [&] { converter.Stop(); });
    ASSERT_EQ(stopped.wait_for(60s), std::future_status::ready) << "the stop waited for the pause to end";
    EXPECT_EQ(calls.load(), 0);
    expect_frames_for(read_file(mp3), 16000);
}

// Three tries to open the MP3 file, each told on standard output; the failure goes to standard
// error and is reported once, with false.
TEST(Mp3Test, AnMp3FileThatCannotBeOpenedFailsOnStandardError) {
    const std::string wav = scratch_file("nomp3.wav");
    write_file(wav, audio::wav_header(0));
    const std::string mp3 = scratch_file("no-such-folder/nomp3.mp3");
    std::vector<bool> calls;
    TonvexConvertAudio converter(1ms);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    converter.ConventToMp3WithFilePath(wav.c_str(), mp3.c_str(), [&](bool ok) { calls.push_back(ok); });
    converter.Stop();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(calls, std::vector<bool>{false});
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_NE(out.find("try open mp3:" + mp3 + " retry:" + std::to_string(attempt)), std::string::npos) << out;
    EXPECT_EQ(out.find("retry:3"), std::string::npos) << out;
    EXPECT_NE(err.find("open mp3 file failed, err:"), std::string::npos) << err;
    EXPECT_EQ(out.find("open mp3 file failed"), std::string::npos) << out;
}

struct PlayerEvents {
    std::mutex lock;
    std::vector<std::pair<int, std::string>> got;
    TonvexAudioPlayerSpace::PlayerCallBack Callback() {
        return [this](TonvexAudioPlayerSpace::PlayerCallBackType type, const std::string& text) {
            std::lock_guard<std::mutex> guard(lock);
            got.emplace_back(type, text);
        };
    }
    int Count(int type) {
        std::lock_guard<std::mutex> guard(lock);
        int n = 0;
        for (auto& g : got) n += g.first == type;
        return n;
    }
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(a_, wav_file(tone_pcm(0.1)));
        write_file(b_, wav_file(tone_pcm(0.1)));
    }
    std::shared_ptr<TonvexAudioPlayer> Make(std::chrono::milliseconds duration, bool refuse = false) {
        auto player = TonvexAudioPlayer::Create(
            [this, duration, refuse] { return std::make_unique<FakePlayback>(record_, duration, refuse); }, 20ms);
        player->SetCallBack(events_.Callback());
        return player;
    }
    std::shared_ptr<PlaybackRecord> record_ = std::make_shared<PlaybackRecord>();
    PlayerEvents events_;
    std::string a_ = scratch_file("a.wav");
    std::string b_ = scratch_file("b.wav");
};

TEST_F(PlayerTest, PlayRunsToItsEnd) {
    auto player = Make(60ms);
    EXPECT_EQ(player->GetStatus(), TonvexAudioPlayer::kMade);
    ASSERT_EQ(player->Start(a_.c_str()), 0);
    EXPECT_EQ(player->GetStatus(), TonvexAudioPlayer::kStarted);
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayFinished) == 1; }));
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayStarted), 1);
    EXPECT_EQ(record_->Lines(), (std::vector<std::string>{"play " + a_, "ended " + a_}));
    // A stop after the end changes nothing.
    player->Stop();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayFinished), 1);
}

TEST_F(PlayerTest, NewerStartEndsTheRunningPlaySilently) {
    auto player = Make(300ms);
    ASSERT_EQ(player->Start(a_.c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayStarted) == 1; }));
    ASSERT_EQ(player->Start(b_.c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayFinished) == 1; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayStarted), 2);
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayFinished), 1);
    const auto lines = record_->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "stopped " + a_), lines.end());
    EXPECT_EQ(lines.back(), "ended " + b_);
}

// A stop ends a play that would sound for an hour: the device is stopped, not left to its end,
// and the end is reported once.
TEST_F(PlayerTest, StopEndsThePlayAtThePlayersNextLook) {
    auto player = Make(std::chrono::hours(1));
    ASSERT_EQ(player->Start(a_.c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayStarted) == 1; }));
    player->Stop();
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayFinished) == 1; }, 60s));
    EXPECT_EQ(record_->Lines(), (std::vector<std::string>{"play " + a_, "stopped " + a_}));
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayError), 0);
}

// A stop that meets a play in the instant its thread begins sounding: the thread's change from 1
// to 2 lands between the stop's look at the state and its swap. The play is then sounding, so it is
// stopped and still reports its end; it must not be cancelled silently.
TEST(PlayerStopTest, AStopRacingThePlaysStartStopsItAndDoesNotCancelIt) {
    // A state whose play thread begins sounding right after the stop's first look at it, whether
    // that look is a load or a swap.
    struct RacedState {
        std::atomic<int> value{TonvexAudioPlayer::kPlayMade};
        bool raced = false;
        void threadBegins() {
            if (raced) return;
            raced = true;
            int made = TonvexAudioPlayer::kPlayMade;
            value.compare_exchange_strong(made, TonvexAudioPlayer::kPlaying);
        }
        int load() {
            const int seen = value.load();
            threadBegins();
            return seen;
        }
        void store(int v) { value.store(v); }
        bool compare_exchange_strong(int& expected, int desired) {
            const bool swapped = value.compare_exchange_strong(expected, desired);
            threadBegins();
            return swapped;
        }
    };
    struct Case {
        int before;
        bool raced;
        int after;
    };
    for (const Case c : {Case{TonvexAudioPlayer::kPlayMade, true, TonvexAudioPlayer::kPlayStopped},
                         Case{TonvexAudioPlayer::kPlayMade, false, TonvexAudioPlayer::kPlayCancelled},
                         Case{TonvexAudioPlayer::kPlaying, false, TonvexAudioPlayer::kPlayStopped},
                         Case{TonvexAudioPlayer::kPlayCancelled, false, TonvexAudioPlayer::kPlayCancelled}}) {
        RacedState state;
        state.value = c.before;
        state.raced = !c.raced;
        TonvexAudioPlayerSpace::StopPlayState(state);
        EXPECT_EQ(state.load(), c.after) << "from " << c.before << (c.raced ? ", raced" : "");
    }
}

TEST_F(PlayerTest, RefusedPathsAndFilesNoDeviceTakes) {
    auto player = Make(10ms);
    EXPECT_EQ(player->Start(nullptr), 1);
    EXPECT_EQ(player->Start(scratch_file("nothing.wav").c_str()), 1);
    {
        std::lock_guard<std::mutex> guard(events_.lock);
        EXPECT_EQ(events_.got, (std::vector<std::pair<int, std::string>>{{1, "path is null"}, {1, "path is not exist"}}));
    }
    EXPECT_EQ(player->GetStatus(), TonvexAudioPlayer::kMade);

    auto refusing = Make(10ms, true);
    ASSERT_EQ(refusing->Start(a_.c_str()), 0);
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayError) == 3; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayStarted), 0);
    EXPECT_EQ(events_.Count(TonvexAudioPlayerSpace::kPlayFinished), 0);
    EXPECT_TRUE(record_->Lines().empty());
}

TEST_F(PlayerTest, PlayerOutlivesItsOwnerUntilThePlayEnds) {
    std::weak_ptr<TonvexAudioPlayer> weak;
    {
        auto player = Make(100ms);
        weak = player;
        ASSERT_EQ(player->Start(a_.c_str()), 0);
    }
    EXPECT_FALSE(weak.expired());
    ASSERT_TRUE(wait_until([&] { return events_.Count(TonvexAudioPlayerSpace::kPlayFinished) == 1; }));
    EXPECT_TRUE(wait_until([&] { return weak.expired(); }));
}

}  // namespace
}  // namespace tonvex::testing
