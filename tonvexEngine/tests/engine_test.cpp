// The engine over the fake core and the fake devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "audio/fake_devices.h"
#include "core_binding.h"
#include "engine.h"
#include "fake_core.h"
#include "test_support.h"

namespace tonvex::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(core_.ok()); }
    void TearDown() override {
        for (auto* e : engines_) engine_delete(e);
        EXPECT_EQ(qorel_library_holders(), 0);
    }
    EngineOptions Options() {
        EngineOptions o;
        o.coreLibrary = fake_core_path();
        o.devices.capture = [pcm = pcm_] { return audio::FileCapture::FromPcm(pcm, audio::FileCapture::Pace::Fast); };
        o.devices.playback = [record = played_, this] {
            return std::make_unique<audio::FakePlayback>(record, playDuration_);
        };
        o.playPoll = 20ms;
        return o;
    }
    tonvexEngine* Make(Events* events = nullptr) {
        tonvexEngine* e = engine_new("{}", Events::Record, events ? events : &created_, Options());
        if (e) engines_.push_back(e);
        return e;
    }
    void Delete(tonvexEngine* e) {
        engines_.erase(std::find(engines_.begin(), engines_.end(), e));
        engine_delete(e);
    }
    int Start(tonvexEngine* e, const std::string& param, Events* events) {
        return engine_start(e, param.c_str(), id_, Events::Record, events);
    }
    // Starts and waits until every block of the source was fed.
    void Record(tonvexEngine* e, Events* events, const std::string& param = "{}") {
        const int before = core_.Count("feed");
        ASSERT_EQ(Start(e, param, events), 0);
        ASSERT_TRUE(wait_until([&] { return core_.Count("feed") == before + 25; }));
    }

    FakeCore core_{fake_core_path()};
    std::string pcm_ = tone_pcm(2.5);
    std::shared_ptr<audio::PlaybackRecord> played_ = std::make_shared<audio::PlaybackRecord>();
    std::chrono::milliseconds playDuration_{50};
    Events& created_ = Events::Fresh();
    std::vector<tonvexEngine*> engines_;
    char id_[64] = {};
};

TEST_F(EngineTest, CreationEvents) {
    tonvexEngine* e = Make();
    ASSERT_NE(e, nullptr);
    // Each event runs on its own thread: 1 may come before 0.
    ASSERT_TRUE(created_.WaitFor(1));
    ASSERT_TRUE(created_.WaitFor(0));
    EXPECT_EQ(created_.Count(2), 0);
    EXPECT_FALSE(created_.Of(1)[0].id || created_.Of(1)[0].message);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_READY);
    EXPECT_EQ(engine_status(nullptr), TONVEX_STATUS_MADE);

    Events& null_cfg = Events::Fresh();
    EXPECT_EQ(engine_new(nullptr, Events::Record, &null_cfg, Options()), nullptr);
    ASSERT_TRUE(null_cfg.WaitFor(2));
    EXPECT_EQ(null_cfg.Text(2), "new failed, cfg is null");
    EXPECT_EQ(qorel_library_holders(), 1);  // only the first engine holds the core

    ::testing::internal::CaptureStdout();
    tonvexEngine* quiet = engine_new("{}", nullptr, nullptr, Options());
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(quiet, nullptr);
    engines_.push_back(quiet);
    const auto at = out.find("callback is null...");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(out.find("callback is null...", at + 1), std::string::npos);
    EXPECT_EQ(engine_status(quiet), TONVEX_STATUS_READY);
}

TEST_F(EngineTest, CoreEngineThatCannotBeMadeLeavesAnEngineThatRefusesStarts) {
    core_.Set("new_fails", 7);
    Events& events = Events::Fresh();
    tonvexEngine* e = Make(&events);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(events.WaitFor(2));
    EXPECT_EQ(events.Text(2), "new qorel failed: 7");
    EXPECT_EQ(events.Count(1), 0);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_MADE);
    EXPECT_EQ(Start(e, "{}", &events), 1);
    ASSERT_TRUE(events.WaitFor(4));
    EXPECT_EQ(events.Text(4), "start failed, engine is null");
    EXPECT_EQ(qorel_library_holders(), 1);
}

TEST_F(EngineTest, RecordingFeedsEveryBlockAndStopCompletesWavAndMp3) {
    tonvexEngine* e = Make();
    Events& events = Events::Fresh();
    Record(e, &events, R"({"request":{"refText":"да","record_name":"take.mp3"},"audio":{"audioType":"mp3"}})");
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_RECORDING);
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Of(3)[0].id, std::string(id_));
    EXPECT_EQ(std::string(id_).size(), 24u);
    EXPECT_EQ(json::parse(core_.Param())["audio"]["audioType"], "wav");

    EXPECT_EQ(engine_stop(e), 0);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
    ASSERT_TRUE(events.WaitFor(5));
    EXPECT_EQ(events.Of(5)[0].id, std::string(id_));
    EXPECT_EQ(core_.Count("feed_bytes"), 80000);
    EXPECT_EQ(core_.Count("short_feeds"), 0);
    EXPECT_EQ(core_.Count("stop"), 1);
    EXPECT_EQ(core_.Count("cancel"), 0);

    const std::string wav = default_record_dir() + "/take.wav";
    EXPECT_EQ(read_file(wav).size(), 80044u);
    EXPECT_GT(std::filesystem::file_size(default_record_dir() + "/take.mp3"), 1000u);
    const char* path = nullptr;
    int len = -1;
    EXPECT_EQ(engine_last_record_path(e, &path, &len), 0);
    EXPECT_EQ(std::string(path, static_cast<std::size_t>(len)), default_record_dir() + "/take.mp3");

    // The core's result comes after the stop, passed on as it is.
    ASSERT_TRUE(events.WaitFor(7));
    EXPECT_EQ(events.Text(7), R"({"eof":1,"result":{"overall":90}})");
    EXPECT_EQ(events.Of(7)[0].id, std::string(id_));
}

TEST_F(EngineTest, StartRefusals) {
    tonvexEngine* e = Make();
    tonvexEngine* made_only = nullptr;
    struct Case {
        tonvexEngine** engine;
        const char* param;
        bool id;
        const char* text;
    };
    const Case cases[] = {
        {&e, "{}", false, "start failed, id is null"},
        {&made_only, "{}", true, "start failed, engine is null"},
        {&e, nullptr, true, "start failed, param is null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Events& events = Events::Fresh();
        EXPECT_EQ(engine_start(*c.engine, c.param, c.id ? id_ : nullptr, Events::Record, &events), 1);
        ASSERT_TRUE(events.WaitFor(4));
        EXPECT_EQ(events.Text(4), c.text);
        EXPECT_FALSE(events.Of(4)[0].id);
        EXPECT_EQ(events.Of(4)[0].size, static_cast<int>(std::strlen(c.text)));
    }
    // Nothing to stop or cancel yet.
    EXPECT_EQ(engine_stop(e), 0);
    EXPECT_EQ(engine_cancel(e), 0);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_READY);
    EXPECT_EQ(core_.Count("start"), 0);

    // A start while recording is refused and takes over the recording's events.
    Events& first = Events::Fresh();
    Events& second = Events::Fresh();
    Record(e, &first);
    EXPECT_EQ(Start(e, "{}", &second), 1);
    ASSERT_TRUE(second.WaitFor(4));
    EXPECT_EQ(second.Text(4), "start failed, wait last record end");
    engine_stop(e);
    ASSERT_TRUE(second.WaitFor(5));
    ASSERT_TRUE(second.WaitFor(7));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(first.Count(5) + first.Count(7), 0);
}

TEST_F(EngineTest, StartsThatFailOnceTheCoreHasTheRequest) {
    tonvexEngine* e = Make();
    struct Case {
        const char* what;
        int startResult;
        std::string param;
        std::string text;
    };
    const Case cases[] = {
        {"core refuses", -1, "{}", "qorel_start failed: -1, error: 26"},
        {"not JSON", 0, "{nope", "qorel_start failed: -1, error: 4"},
        {"folder outside the data folder", 0, R"({"request":{"record_dir":"/etc"}})", "start fail, invalid record dir: /etc"},
        {"name with a folder", 0, R"({"request":{"record_name":"../x.wav"}})", "start fail, invalid record name: ../x.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core_.Set("start_result", c.startResult);
        Events& events = Events::Fresh();
        EXPECT_EQ(Start(e, c.param, &events), 1);
        ASSERT_TRUE(events.WaitFor(4));
        EXPECT_EQ(events.Text(4), c.text);
        EXPECT_EQ(events.Of(4)[0].id, std::string(id_));
        EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
        EXPECT_EQ(e->cancelled.load(), 1);
    }
    EXPECT_EQ(core_.Count("feed"), 0);
    EXPECT_EQ(core_.Count("cancel"), 2);  // the two that the core had accepted
    // No recording path was reached: nothing to play.
    const char* path = "x";
    int len = -1;
    EXPECT_EQ(engine_last_record_path(e, &path, &len), 0);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(len, 0);
    Events& play = Events::Fresh();
    EXPECT_EQ(engine_playback(e, Events::Record, &play), 1);
    ASSERT_TRUE(play.WaitFor(10));
    EXPECT_EQ(play.Text(10), "playback failed, audioPath is null");

    // The next start runs.
    core_.Set("start_result", 0);
    Events& events = Events::Fresh();
    Record(e, &events);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_RECORDING);
}

TEST_F(EngineTest, SymlinkedRecordFolderIsRefusedAndNothingIsWrittenOutside) {
    namespace fs = std::filesystem;
    const std::string outside = scratch_dir() + "/elsewhere";
    fs::create_directories(outside);
    fs::create_directories(default_record_dir());
    const std::string linked = default_record_dir() + "/../linked";
    fs::create_symlink(outside, default_record_dir() + "/../linked");
    tonvexEngine* e = Make();
    const std::string folder = fs::path(linked).lexically_normal().string();
    for (const std::string& dir : {folder, folder + "/sub"}) {
        SCOPED_TRACE(dir);
        Events& events = Events::Fresh();
        EXPECT_EQ(Start(e, R"({"request":{"record_dir":")" + dir + R"(","record_name":"take.wav"}})", &events), 1);
        ASSERT_TRUE(events.WaitFor(4));
        EXPECT_EQ(events.Text(4), "start fail, invalid record dir: " + dir);
    }
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(core_.Count("feed"), 0);
}

TEST_F(EngineTest, CoreMessagesArePassedOnAndAnErrorCancelsTheRecording) {
    tonvexEngine* e = Make();
    Events& events = Events::Fresh();
    Record(e, &events);
    const std::string data("\x01\x00\x02\xff", 4);
    core_.Emit(2, data);
    core_.Emit(1, R"({"eof":0,"partial":1})");
    ASSERT_TRUE(events.WaitFor(7));
    ASSERT_TRUE(events.WaitFor(8));
    EXPECT_EQ(events.Of(8)[0].message, data);
    EXPECT_EQ(events.Of(8)[0].size, 4);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_RECORDING);

    core_.Emit(1, R"({"errId":20009,"error":"Network abnormal"})");
    ASSERT_TRUE(events.WaitFor(7, 2));
    EXPECT_EQ(events.Of(7)[1].message, R"({"errId":20009,"error":"Network abnormal"})");
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
    EXPECT_EQ(core_.Count("cancel"), 1);
    EXPECT_EQ(read_file(default_record_dir() + "/" + id_ + ".wav").size(), 80044u);
    core_.Emit(1, R"({"late":1})");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(events.Count(7), 2);
    EXPECT_EQ(events.Count(5), 0);

    // After a stop the result is passed on even when it holds "error", and cancels nothing.
    Events& next = Events::Fresh();
    Record(e, &next);
    core_.Set("no_result", 1);
    engine_stop(e);
    core_.Emit(1, R"({"eof":1,"error":"late failure"})");
    ASSERT_TRUE(next.WaitFor(7));
    EXPECT_EQ(core_.Count("cancel"), 1);

    // After a cancel nothing of the request reaches the caller.
    Events& cancelled = Events::Fresh();
    Record(e, &cancelled);
    EXPECT_EQ(engine_cancel(e), 0);
    EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
    core_.Emit(1, R"({"eof":1})");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(cancelled.Count(7), 0);
    EXPECT_EQ(cancelled.Count(5), 0);
}

// A stop on the caller's thread and an error-triggered cancel on the core's thread: exactly one
// of them ends the recording, and neither waits for the other.
TEST_F(EngineTest, StopRacingAnErrorCancelEndsTheRecordingOnce) {
    tonvexEngine* e = Make();
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        core_.Reset();
        const int at = 1 + round % 5;
        core_.Set("error_at_feed", at);
        core_.Set("no_result", 1);
        Events& events = Events::Fresh();
        ASSERT_EQ(Start(e, "{}", &events), 0);
        ASSERT_TRUE(wait_until([&] { return core_.Count("feed") >= at; }));
        if (round % 2) std::this_thread::sleep_for(std::chrono::microseconds(50 * round));
        EXPECT_EQ(engine_stop(e), 0);
        // The error message is passed on whoever won.
        ASSERT_TRUE(events.WaitFor(7));
        EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
        const int stops = core_.Count("stop");
        const int cancels = core_.Count("cancel");
        EXPECT_EQ(stops + cancels, 1);
        if (stops) {
            EXPECT_TRUE(events.WaitFor(5));
        } else {
            EXPECT_EQ(events.Count(5), 0);
        }
        const std::string wav = read_file(default_record_dir() + "/" + id_ + ".wav");
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    }
}

// A core error that arrives while the start is still under way: the recorder that the start
// goes on to open must not keep recording.
TEST_F(EngineTest, CoreErrorDuringTheStartLeavesNothingRecording) {
    tonvexEngine* e = Make();
    core_.Set("error_at_start", 1);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Events& events = Events::Fresh();
        EXPECT_EQ(Start(e, "{}", &events), 0);
        ASSERT_TRUE(events.WaitFor(7));
        EXPECT_EQ(engine_status(e), TONVEX_STATUS_STOPPED);
        const auto recorder = e->recorder;
        EXPECT_TRUE(wait_until([&] { return recorder->GetStatus() == TonvexAudioRecorderSpace::TonvexAudioRecorder::kStopped; }));
        EXPECT_EQ(core_.Count("cancel"), round + 1);
    }
}

TEST_F(EngineTest, DeleteWhileRecordingCancelsAndFreesTheCore) {
    tonvexEngine* e = Make();
    Events& events = Events::Fresh();
    Record(e, &events);
    Delete(e);
    EXPECT_EQ(core_.Count("cancel"), 1);
    EXPECT_EQ(core_.Count("delete"), 1);
    EXPECT_EQ(core_.Count("stop"), 0);
    EXPECT_EQ(qorel_library_holders(), 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(events.Count(5), 0);
}

TEST_F(EngineTest, PlaybackOfTheRecordingAndOfOtherFiles) {
    Events& refused = Events::Fresh();
    EXPECT_EQ(engine_playback(nullptr, Events::Record, &refused), 1);
    EXPECT_EQ(engine_play_with_path(nullptr, "/x", Events::Record, &refused), 1);
    tonvexEngine* e = Make();
    EXPECT_EQ(engine_play_with_path(e, "/x", Events::Record, &refused), 1);
    ASSERT_TRUE(refused.WaitFor(10, 3));
    std::vector<std::string> texts;
    for (const auto& ev : refused.Of(10)) texts.push_back(*ev.message);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"playback failed, engine is null", "playback filed, engine is null",
                                               "playback filed, engine player is null"}));

    Events& rec = Events::Fresh();
    Record(e, &rec);
    engine_stop(e);
    Events& play = Events::Fresh();
    EXPECT_EQ(engine_playback(e, Events::Record, &play), 0);
    ASSERT_TRUE(play.WaitFor(11));
    EXPECT_EQ(play.Count(9), 1);
    const std::string wav = default_record_dir() + "/" + id_ + ".wav";
    EXPECT_EQ(played_->Lines().front(), "play " + wav);

    Events& missing = Events::Fresh();
    EXPECT_EQ(engine_play_with_path(e, (wav + ".gone").c_str(), Events::Record, &missing), 0);
    ASSERT_TRUE(missing.WaitFor(10));
    EXPECT_EQ(missing.Text(10), "path is not exist");

    // stopPlay ends a play that would sound for an hour; so does the next start. The device is
    // stopped each time, not left to its end.
    playDuration_ = std::chrono::hours(1);
    tonvexEngine* f = Make();
    Record(f, &rec);
    engine_stop(f);
    const std::string fWav = default_record_dir() + "/" + id_ + ".wav";
    const std::size_t before = played_->Lines().size();
    Events& stopped = Events::Fresh();
    EXPECT_EQ(engine_playback(f, Events::Record, &stopped), 0);
    ASSERT_TRUE(stopped.WaitFor(9));
    EXPECT_EQ(engine_stop_play(f), 0);
    ASSERT_TRUE(stopped.WaitFor(11, 1, 60s));
    EXPECT_EQ(played_->Lines().size(), before + 2);
    EXPECT_EQ(played_->Lines().back(), "stopped " + fWav);

    Events& superseded = Events::Fresh();
    EXPECT_EQ(engine_playback(f, Events::Record, &superseded), 0);
    ASSERT_TRUE(superseded.WaitFor(9));
    core_.Reset();
    ASSERT_EQ(Start(f, "{}", &rec), 0);
    ASSERT_TRUE(superseded.WaitFor(11, 1, 60s));
    EXPECT_EQ(played_->Lines().size(), before + 4);
    EXPECT_EQ(played_->Lines().back(), "stopped " + fWav);
}

TEST_F(EngineTest, InquireOovAndLastRecordPath) {
    EXPECT_STREQ(engine_inquire_oov(nullptr, "w"), R"({"error":"Incorrect engine parameters"})");
    tonvexEngine* e = Make();
    EXPECT_STREQ(engine_inquire_oov(e, "w"), R"({"error":"Incorrect engine parameters"})");
    const char* path = "x";
    int len = 5;
    EXPECT_EQ(engine_last_record_path(nullptr, &path, &len), 1);
    EXPECT_STREQ(path, "x");
    EXPECT_EQ(engine_last_record_path(e, &path, &len), 0);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(len, 0);

    Events& events = Events::Fresh();
    Record(e, &events);
    EXPECT_STREQ(engine_inquire_oov(e, nullptr), R"({"error":"Invalid argument"})");
    EXPECT_STREQ(engine_inquire_oov(e, "слово"), R"({"oov":"fake"})");
    EXPECT_STREQ(engine_inquire_oov(e, "null"), R"({"error":"Unknown failure"})");
    EXPECT_EQ(engine_last_record_path(e, &path, &len), 0);
    EXPECT_EQ(std::string(path, static_cast<std::size_t>(len)), default_record_dir() + "/" + id_ + ".wav");
}

}  // namespace
}  // namespace tonvex::testing
