// The shared library as a host loads it: the wrapper binds the real core beside it, records the
// WAV-driven fake microphone and the core has it scored by the stand-in evaluation service.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include <nlohmann/json.hpp>

#include "evaluation_service.h"
#include "test_support.h"
#include "tonvexEngine.h"

namespace tonvex::testing {
namespace {

using nlohmann::json;

std::size_t thread_count() {
    std::error_code error;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task", error),
                                                  std::filesystem::directory_iterator()));
}

// Kept mapped after the close, as a host that never unloads it: an event or a play runs on a
// detached thread of the library's own that may still be returning when the test ends.
struct Library {
    void* module = dlopen(tonvex_library_path(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ~Library() {
        if (module) dlclose(module);
    }
    template <typename F>
    F* get(const char* name) {
        return reinterpret_cast<F*>(dlsym(module, name));
    }
};

TEST(EndToEndTest, RecordingIsScoredByTheServiceAndPlayedBack) {
    const std::string source = scratch_dir() + "/mic.wav";
    const std::string played = scratch_dir() + "/played.log";
    const std::string pcm = tone_pcm(1.0);
    write_file(source, wav_file(pcm));
    setenv("TONVEX_CAPTURE_FILE", source.c_str(), 1);
    setenv("TONVEX_CAPTURE_PACE", "fast", 1);
    setenv("TONVEX_PLAYBACK_LOG", played.c_str(), 1);

    evaluation::EvaluationService service("r7Qn");
    service.SetScore(R"({"result":{"overall":87,"pronunciation":90,"fluency":80}})");
    const uint16_t port = service.AddPort();

    const std::size_t threads_before = thread_count();
    Library lib;
    ASSERT_NE(lib.module, nullptr) << dlerror();
    auto* make = lib.get<decltype(tonvexEngine_new)>("tonvexEngine_new");
    auto* start = lib.get<decltype(tonvexEngine_start)>("tonvexEngine_start");
    auto* stop = lib.get<decltype(tonvexEngine_stop)>("tonvexEngine_stop");
    auto* status = lib.get<decltype(tonvexEngine_get_engine_status)>("tonvexEngine_get_engine_status");
    auto* last_path = lib.get<decltype(tonvexEngine_get_last_record_path)>("tonvexEngine_get_last_record_path");
    auto* playback = lib.get<decltype(tonvexEngine_playback)>("tonvexEngine_playback");
    auto* remove = lib.get<decltype(tonvexEngine_delete)>("tonvexEngine_delete");
    auto* feed = lib.get<decltype(tonvexEngine_feed)>("_Z17tonvexEngine_feedP12tonvexEnginePKvi");
    ASSERT_TRUE(make && start && stop && status && last_path && playback && remove && feed);

    const std::string cfg = R"({"appKey":"app-1","secretKey":"sec-1","vendor":{"servers":[],"wsKeySuffix":"r7Qn","pingHost":"127.0.0.1"},)"
                            R"("cloud":{"server":"ws://127.0.0.1:)" + std::to_string(port) + R"(","sdkCfgAddr":""}})";
    Events& created = Events::Fresh();
    tonvexEngine* engine = make(cfg.c_str(), Events::Record, &created);
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(created.WaitFor(1));
    EXPECT_EQ(status(engine), TONVEX_STATUS_READY);
    EXPECT_EQ(feed(engine, pcm.data(), 3200), 0);

    Events& events = Events::Fresh();
    char id[64];
    const std::string param =
        R"({"app":{"userId":"user-7"},"request":{"coreType":"sent.eval.ru","refText":"Привет","record_name":"e2e.mp3"},)"
        R"("audio":{"audioType":"mp3","sampleRate":16000,"channel":1}})";
    ASSERT_EQ(start(engine, param.c_str(), id, Events::Record, &events), 0);
    ASSERT_TRUE(events.WaitFor(3));
    const std::string wav = default_record_dir() + "/e2e.wav";
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(wav) && std::filesystem::file_size(wav) == 44 + pcm.size(); }));
    EXPECT_EQ(stop(engine), 0);
    ASSERT_TRUE(events.WaitFor(5));

    ASSERT_TRUE(events.WaitFor(7, 1, std::chrono::milliseconds(15000)));
    const auto result = events.Of(7).back();
    EXPECT_EQ(result.id, std::string(id));
    const json msg = json::parse(*result.message);
    EXPECT_EQ(msg["eof"], 1);
    EXPECT_EQ(msg["result"]["overall"], 87);
    EXPECT_EQ(msg["result"]["pronunciation"], 90);
    EXPECT_EQ(msg["refText"], "Привет");
    EXPECT_EQ(msg["params"]["audio"]["audioType"], "wav");

    const auto seen = service.Connections().back();
    EXPECT_GT(seen.audioBytes, 0u);

    const char* path = nullptr;
    int len = 0;
    ASSERT_EQ(last_path(engine, &path, &len), 0);
    EXPECT_EQ(std::string(path, static_cast<std::size_t>(len)), default_record_dir() + "/e2e.mp3");
    EXPECT_GT(std::filesystem::file_size(default_record_dir() + "/e2e.mp3"), 1000u);
    EXPECT_EQ(read_file(wav).size(), 44 + pcm.size());

    Events& play = Events::Fresh();
    EXPECT_EQ(playback(engine, Events::Record, &play), 0);
    ASSERT_TRUE(play.WaitFor(11, 1, std::chrono::milliseconds(5000)));
    EXPECT_EQ(play.Count(9), 1);
    EXPECT_NE(read_file(played).find("play " + wav), std::string::npos);

    EXPECT_EQ(remove(engine), 0);
    // The last events and the play's thread end on their own after the engine is gone; the
    // process does not exit under them.
    EXPECT_TRUE(wait_until([&] { return thread_count() <= threads_before; }));
    unsetenv("TONVEX_CAPTURE_FILE");
    unsetenv("TONVEX_CAPTURE_PACE");
    unsetenv("TONVEX_PLAYBACK_LOG");
}

}  // namespace
}  // namespace tonvex::testing
