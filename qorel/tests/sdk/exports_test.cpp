#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "evaluation_service.h"
#include "net_test_support.h"
#include "sdk/qorel.h"
#include "sdk/qorel_instance.h"
#include "network/log.h"
#include "util/sdk_log.h"
#include "util/util.h"
#include "log_test_support.h"

namespace qorel {
namespace {

using evaluation::EvaluationService;
using evaluation::Fault;
using evaluation::PortOptions;
using nlohmann::json;
using testing::WaitUntil;

constexpr const char* kSuffix = "r7Qn";

// A mono 16 kHz 16-bit WAV file of a tone, as a recording would be.
std::string make_wav(double seconds) {
    const uint32_t samples = static_cast<uint32_t>(16000 * seconds);
    std::string data(samples * 2, '\0');
    for (uint32_t i = 0; i < samples; ++i) {
        const int16_t v = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
        data[2 * i] = static_cast<char>(v & 0xff);
        data[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    return "RIFF" + le(36 + data.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(16000, 4) + le(32000, 4) +
           le(2, 2) + le(16, 2) + "data" + le(data.size(), 4) + data;
}

// The PCM of a WAV file: the bytes of its "data" chunk.
std::string wav_pcm(const std::string& wav) {
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const uint32_t size = uint8_t(wav[at + 4]) | uint8_t(wav[at + 5]) << 8 | uint8_t(wav[at + 6]) << 16 | uint32_t(uint8_t(wav[at + 7])) << 24;
        if (wav.compare(at, 4, "data") == 0) return wav.substr(at + 8, size);
        at += 8 + size;
    }
    return {};
}

struct Calls {
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> messages;  // (id, text)
    std::vector<std::pair<std::string, std::string>> get() {
        std::lock_guard<std::mutex> g(lock);
        return messages;
    }
    bool hasFinal() {
        for (const auto& m : get())
            if (m.second.find("\"eof\":1") != std::string::npos) return true;
        return false;
    }
};

int32_t record(const void* usrdata, const char* id, int32_t type, const void* message, int32_t size) {
    auto* calls = static_cast<Calls*>(const_cast<void*>(usrdata));
    EXPECT_EQ(type, 1);
    std::lock_guard<std::mutex> g(calls->lock);
    calls->messages.emplace_back(id, std::string(static_cast<const char*>(message), static_cast<std::size_t>(size)));
    return 0;
}

class ExportsTest : public ::testing::Test {
protected:
    static std::string DataDir() {
        return (std::filesystem::temp_directory_path() / ("qorel-exports-" + std::to_string(::getpid()))).string();
    }
    // The core's own files (server-list cache) go to a folder of the test's, never the user's.
    static void SetUpTestSuite() { setenv("XDG_DATA_HOME", DataDir().c_str(), 1); }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(DataDir(), ec);
    }
    qorel_handle Make(uint16_t port, bool secret = true, const std::string& cloud_extra = "") {
        const std::string cfg = std::string(R"({"appKey":"app-1",)") + (secret ? R"("secretKey":"sec-1",)" : "") +
                                R"("vendor":{"servers":[],"wsKeySuffix":"r7Qn","pingHost":"127.0.0.1"},"cloud":{"server":"ws://127.0.0.1:)" +
                                std::to_string(port) + R"(","sdkCfgAddr":"")" + cloud_extra + "}}";
        HandleTimings t;
        t.pollWait = std::chrono::milliseconds(5);
        t.meeseeks.httpRetryDelay = std::chrono::milliseconds(20);
        t.pingPort = std::to_string(port);
        handles_.push_back(new_handle(cfg.c_str(), t));
        return handles_.back();
    }
    void TearDown() override {
        for (auto h : handles_) EXPECT_EQ(qorel_delete(h), 0);
    }
    static std::string Param(const std::string& extra = "") {
        return R"({"app":{"userId":"user-7"},"request":{"coreType":"sent.eval.ru","refText":"Привет, мир","serverTimeout":1},"audio":{"audioType":"wav","sampleRate":16000,"channel":1})" +
               extra + "}";
    }
    void Feed(qorel_handle h, const std::string& pcm) {
        for (std::size_t at = 0; at < pcm.size(); at += 3200)
            ASSERT_EQ(qorel_feed(h, pcm.data() + at, static_cast<int32_t>(std::min<std::size_t>(3200, pcm.size() - at))), 0);
    }

    EvaluationService service_{kSuffix};
    std::vector<qorel_handle> handles_;
};

TEST_F(ExportsTest, FedRecordingIsScoredInPlainAndEncipheredMode) {
    const std::string pcm = wav_pcm(make_wav(1.0));
    ASSERT_EQ(pcm.size(), 32000u);
    const uint16_t port = service_.AddPort();
    const std::string customized =
        R"(,"customized_sig":{"connect":{"sig":"c-sig","timestamp":"100"},"start":{"sig":"s-sig","timestamp":"100","userId":"user-7"}})";
    for (const bool secret : {true, false}) {
        SCOPED_TRACE(secret ? "enciphered" : "plain");
        qorel_handle h = Make(port, secret);
        Calls calls;
        char id[64];
        ASSERT_EQ(qorel_start(h, Param(secret ? "" : customized).c_str(), id, record, &calls), 0);
        Feed(h, pcm);
        ASSERT_EQ(qorel_stop(h), 0);
        ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
        const auto got = calls.get();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, id);
        const json msg = json::parse(got[0].second);
        EXPECT_EQ(msg["result"]["overall"], 87);
        EXPECT_EQ(msg["ogg"], true);  // compress defaults to Opus in Ogg
        EXPECT_EQ(msg["tokenId"], id);
        EXPECT_EQ(msg["refText"], "Привет, мир");
        EXPECT_EQ(msg["params"]["request"]["coreType"], "sent.eval.ru");
        EXPECT_EQ(msg["params"]["audio"]["sampleRate"], 16000);
        const auto seen = service_.Connections().back();
        EXPECT_EQ(seen.e, secret ? 2 : 0);
        ASSERT_GE(seen.texts.size(), 3u);
        EXPECT_EQ(json::parse(seen.texts[1])["param"]["request"]["tokenId"], id);
        if (!secret) EXPECT_EQ(json::parse(seen.texts[0])["param"]["app"]["sig"], "c-sig");
    }
}

TEST_F(ExportsTest, RefusedStartParameterIsTheRequestsOnlyMessageAndOpensNoConnection) {
    const uint16_t port = service_.AddPort();
    const struct {
        std::string param;
        int errId;
        const char* error;
    } cases[] = {
        {R"({"request":{"coreType":"sent.eval.ru","refText":"да"},"audio":{"audioType":"wav","sampleRate":8000}})", 20003,
         "The audio's sampleRate is invalid"},
        {R"({"audio":{"audioType":"wav","sampleRate":16000,"channel":1}})", 20001, "No request info in param."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errId);
        qorel_handle h = Make(port);
        Calls calls;
        char id[64];
        // The start itself is queued; the refusal comes from the worker to this start's callback.
        ASSERT_EQ(qorel_start(h, c.param.c_str(), id, record, &calls), 0);
        ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
        EXPECT_EQ(qorel_stop(h), -1);  // the request has already ended
        qorel_cancel(h);
        const auto got = calls.get();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, id);
        const json msg = json::parse(got[0].second);
        EXPECT_EQ(msg["errId"], c.errId);
        EXPECT_EQ(msg["error"], c.error);
        EXPECT_EQ(msg["version"], "3.11.6");
        EXPECT_EQ(msg["tokenId"], id);
    }
    EXPECT_EQ(service_.Handshakes(), 0);
}

TEST_F(ExportsTest, SoundIntensityIsReportedForEveryFedBlockBeforeTheResult) {
    const std::string pcm = wav_pcm(make_wav(1.0));  // ten blocks of 3200 bytes
    // One handle, so the second request shows the switch is taken from each start anew.
    qorel_handle h = Make(service_.AddPort());
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Calls calls;
        char id[64];
        ASSERT_EQ(qorel_start(h, Param(enabled ? R"(,"soundIntensityEnable":1)" : "").c_str(), id, record, &calls), 0);
        Feed(h, pcm);
        ASSERT_EQ(qorel_stop(h), 0);
        ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
        const auto got = calls.get();
        ASSERT_EQ(got.size(), enabled ? 11u : 1u);
        for (std::size_t i = 0; i + 1 < got.size(); ++i) {
            const json report = json::parse(got[i].second);
            ASSERT_TRUE(report.contains("sound_intensity")) << got[i].second;
            EXPECT_GT(report["sound_intensity"].get<double>(), 0) << got[i].second;  // a tone, not silence
            EXPECT_FALSE(report.contains("tokenId"));  // no "eof": passed on unchanged
        }
        EXPECT_EQ(json::parse(got.back().second)["result"]["overall"], 87);
    }
}

TEST_F(ExportsTest, ServiceReplayCodeAndRepliesThatAreNotJson) {
    struct Case { Fault fault; const char* expect; };
    const Case cases[] = {
        // 42003: the whole request is sent again on a new connection; only its score arrives.
        {Fault::Replay42003, R"({"result":{"overall":87}})"},
        {Fault::NotJson, R"({"errId":20009,"error_msg":"Network abnormal"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expect);
        PortOptions o;
        o.wsFault = c.fault;
        const uint16_t port = service_.AddPort(o);
        qorel_handle h = Make(port);
        Calls calls;
        char id[64];
        ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
        Feed(h, wav_pcm(make_wav(0.2)));
        ASSERT_EQ(qorel_stop(h), 0);
        ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(calls.get().size(), 1u);
        const json msg = json::parse(calls.get()[0].second);
        const json expected = json::parse(c.expect);
        for (const auto& [key, value] : expected.items()) EXPECT_EQ(msg[key], value) << key;
        EXPECT_EQ(msg["tokenId"], id);
    }
}

TEST_F(ExportsTest, TheLoggedConfigurationShowsNeitherKey) {
    const std::string log = DataDir() + "/keys.log";
    std::filesystem::create_directories(DataDir());
    std::filesystem::remove(log);
    const std::string cfg = std::string(R"({"appKey":"app-key-4f2a","secretKey":"secret-9c1e","sdkLog":{"enable":1,"output":")") + log +
                            R"(","level":3},"vendor":{"servers":[],"pingHost":"127.0.0.1"},"cloud":{"sdkCfgAddr":""}})";
    HandleTimings t;
    t.pollWait = std::chrono::milliseconds(5);
    handles_.push_back(new_handle(cfg.c_str(), t));
    const std::string text = testing::read_file(log);
    EXPECT_NE(text.find("cfg:"), std::string::npos) << text;
    EXPECT_EQ(text.find("app-key-4f2a"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-9c1e"), std::string::npos) << text;
}

// The core's logger and the networking writer share the handle's log file; a file started anew
// (missing, or over its size) must keep the lines of both, in the order they were written.
TEST_F(ExportsTest, BothLogWritersKeepEveryLineOfTheSharedFile) {
    std::filesystem::create_directories(DataDir());
    const struct {
        const char* name;
        std::size_t existing;  // bytes in the file before the handle opens it; 0: no file
    } cases[] = {{"fresh.log", 0}, {"oversized.log", static_cast<std::size_t>(kLogRestartSize) + 1}, {"small.log", 10}};
    for (const auto& c : cases) {
        const std::string log = DataDir() + "/" + c.name;
        std::filesystem::remove(log);
        if (c.existing) testing::write_file(log, std::string(c.existing, 'x'));
        const std::string cfg = std::string(R"({"appKey":"k","sdkLog":{"enable":1,"output":")") + log +
                                R"(","level":3},"vendor":{"servers":[],"pingHost":"127.0.0.1"},"cloud":{"sdkCfgAddr":""}})";
        HandleTimings t;
        t.pollWait = std::chrono::milliseconds(5);
        handles_.push_back(new_handle(cfg.c_str(), t));
        sdk_log_print(LOG_ERROR, "tests/exports", 1, "tests/exports:1", "core line one");
        log_print(0, "src/net.c", "src/net.c:1", "network line");
        sdk_log_print(LOG_ERROR, "tests/exports", 2, "tests/exports:2", "core line two");
        const std::string text = testing::read_file(log);
        const auto one = text.find("core line one\n"), net = text.find("network line\n"), two = text.find("core line two\n");
        ASSERT_NE(one, std::string::npos) << c.name << "\n" << text;
        ASSERT_NE(net, std::string::npos) << c.name << "\n" << text;
        ASSERT_NE(two, std::string::npos) << c.name << "\n" << text;
        EXPECT_LT(one, net) << c.name;
        EXPECT_LT(net, two) << c.name;
    }
}

TEST_F(ExportsTest, RequestIdsAreHexObjectIdsCountingUp) {
    const uint16_t port = service_.AddPort();
    qorel_handle h = Make(port);
    Calls calls;
    char a[64], b[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), a, record, &calls), 0);
    qorel_cancel(h);
    ASSERT_EQ(qorel_start(h, Param().c_str(), b, record, &calls), 0);
    for (const char* id : {a, b}) {
        ASSERT_EQ(std::strlen(id), 24u);
        EXPECT_EQ(std::string(id).find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_EQ(std::string(a, 18), std::string(b, 18)) << "same second, host and process";
    EXPECT_EQ(std::stoul(std::string(b + 18), nullptr, 16), std::stoul(std::string(a + 18), nullptr, 16) + 1);
}

TEST_F(ExportsTest, MissingFinalResultEndsWithServerTimeout) {
    PortOptions o;
    o.wsFault = Fault::Silence;
    qorel_handle h = Make(service_.AddPort(o));
    Calls calls;
    char id[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
    Feed(h, wav_pcm(make_wav(0.2)));
    ASSERT_EQ(qorel_stop(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
    const json msg = json::parse(calls.get().back().second);
    EXPECT_EQ(msg["errId"], 20013);
    EXPECT_EQ(msg["error"], "Server timeout.");
    EXPECT_EQ(msg["tokenId"], id);
}

TEST_F(ExportsTest, BrokenWebsocketIsAnsweredOverHttp) {
    PortOptions o;
    o.wsFault = Fault::CloseMidRequest;
    qorel_handle h = Make(service_.AddPort(o));
    Calls calls;
    char id[64];
    ASSERT_EQ(qorel_start(h, Param(R"(,"audio":{"audioType":"wav","sampleRate":16000,"channel":1,"compress":"raw"})").c_str(), id,
                          record, &calls),
              0);
    const std::string pcm = wav_pcm(make_wav(0.5));
    Feed(h, pcm);
    ASSERT_EQ(qorel_stop(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
    const json msg = json::parse(calls.get().back().second);
    EXPECT_EQ(msg["via"], "http");
    EXPECT_EQ(msg["audioBytes"], pcm.size());
    EXPECT_EQ(msg["tokenId"], id);
}

TEST_F(ExportsTest, ServersOfTheCachedListAreRacedAndTheFirstHandshakeWins) {
    PortOptions slow;
    slow.handshakeDelayMs = 300;
    PortOptions hang;
    hang.wsFault = Fault::NoHandshake;
    PortOptions refuse;
    refuse.wsFault = Fault::Refuse;
    const uint16_t ports[] = {service_.AddPort(slow), service_.AddPort(hang), service_.AddPort(refuse), service_.AddPort()};
    std::string list;
    for (auto p : ports) list += std::string(list.empty() ? "" : ",") + "\"ws://127.0.0.1:" + std::to_string(p) + "\"";
    const std::string cache = get_sdk_folder() + "sdk.cfg";
    testing::write_file(cache, encode_cfg_text(R"({"serverList":[)" + list + "]}", "Zk4vQe9LmT2xW"));
    HandleTimings t;
    t.pollWait = std::chrono::milliseconds(5);
    t.pingPort = std::to_string(ports[3]);
    handles_.push_back(new_handle(R"({"appKey":"a","secretKey":"s","vendor":{"pingHost":"127.0.0.1","servers":[]},"cloud":{"sdkCfgAddr":""}})", t));
    std::filesystem::remove(cache);
    qorel_handle h = handles_.back();
    Calls calls;
    char id[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
    Feed(h, wav_pcm(make_wav(0.2)));
    ASSERT_EQ(qorel_stop(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); })) << calls.get().size() << " " << service_.Connections().size();
    EXPECT_EQ(json::parse(calls.get()[0].second)["result"]["overall"], 87);
    // The losers were closed: the slow one never got to answer, the silent one was hung up.
    ASSERT_TRUE(WaitUntil([&] {
        int closed = 0;
        for (const auto& c : service_.Connections()) closed += (c.port == ports[0] || c.port == ports[1]) && c.clientClosed;
        return closed == 2;
    }));
    for (const auto& c : service_.Connections()) {
        if (c.port != ports[3]) EXPECT_TRUE(c.texts.empty()) << c.port;
    }
}

TEST_F(ExportsTest, WithTheNetworkBadTheHttpUploadIsTriedFiveTimesThen20009) {
    PortOptions dead;
    dead.wsFault = Fault::Refuse;
    const uint16_t port = service_.AddPort(dead);
    qorel_handle h = Make(port);  // its pinger probes the dead port too
    ASSERT_TRUE(WaitUntil([&] { return h->net->networkStatus.load() == 0; }));
    Calls calls;
    char id[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
    Feed(h, wav_pcm(make_wav(0.2)));
    ASSERT_EQ(qorel_stop(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(calls.get().size(), 1u);
    const json msg = json::parse(calls.get()[0].second);
    EXPECT_EQ(msg["errId"], 20009) << calls.get()[0].second;
    EXPECT_EQ(msg["error"], "Network abnormal");
    EXPECT_EQ(msg["tokenId"], id);
}

// The pinger is made before the configuration is read; the host that the configuration's "vendor"
// names must still be the one probed (the built-in host does not resolve here).
TEST_F(ExportsTest, ProbesGoToThePingHostTheConfigurationNames) {
    Make(service_.AddPort());
    EXPECT_TRUE(WaitUntil([&] { return service_.Pings() >= 1; }));
}

TEST_F(ExportsTest, CancelDuringTheRaceReportsNothingAndTheNextRequestRuns) {
    PortOptions slow;
    slow.handshakeDelayMs = 300;
    const uint16_t port = service_.AddPort(slow);
    qorel_handle h = Make(port);
    Calls calls;
    char id[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
    ASSERT_TRUE(WaitUntil([&] { return service_.Connections().size() == 1; }));  // the race is on
    Feed(h, wav_pcm(make_wav(0.2)));
    ASSERT_EQ(qorel_cancel(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return service_.Handshakes() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(calls.get().empty());

    ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
    Feed(h, wav_pcm(make_wav(0.2)));
    ASSERT_EQ(qorel_stop(h), 0);
    ASSERT_TRUE(WaitUntil([&] { return calls.hasFinal(); }));
    EXPECT_EQ(calls.get().size(), 1u);
    EXPECT_EQ(service_.Connections().size(), 1u) << "the race's winner carries the next request";
}

TEST_F(ExportsTest, RefusedCallsAndTheirLastErrors) {
    Calls calls;
    char id[64];
    std::memset(id, 'x', sizeof id);

    qorel_handle null_cfg = qorel_new(nullptr);
    ASSERT_NE(null_cfg, nullptr);
    EXPECT_EQ(qorel_get_last_error(), 1);
    EXPECT_EQ(qorel_start(null_cfg, Param().c_str(), id, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 1);
    EXPECT_EQ(qorel_feed(null_cfg, "ab", 2), -1);
    EXPECT_EQ(qorel_cancel(null_cfg), -1);
    EXPECT_EQ(qorel_delete(null_cfg), 0);

    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& cfg : {std::string("not json"), std::string("[1,2]"), R"({"cloud":)" + deep + "}"}) {
        qorel_handle h = qorel_new(cfg.c_str());
        EXPECT_EQ(qorel_get_last_error(), 1) << cfg.substr(0, 20);
        EXPECT_EQ(qorel_stop(h), -1);
        EXPECT_EQ(qorel_delete(h), 0);
    }
    EXPECT_TRUE(calls.get().empty()) << "no start context on a refused handle";

    std::memset(id, 'x', sizeof id);
    EXPECT_EQ(qorel_start(nullptr, Param().c_str(), id, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 31);
    EXPECT_EQ(id[0], 'x');

    qorel_handle h = Make(service_.AddPort());
    EXPECT_EQ(qorel_start(h, Param().c_str(), nullptr, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 32);
    EXPECT_EQ(qorel_start(h, nullptr, id, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 4);
    EXPECT_EQ(qorel_start(h, Param().c_str(), id, nullptr, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 33);
    EXPECT_EQ(std::strlen(id), 24u);

    // With a callback registered by an earlier start, a start parameter that is not JSON is
    // reported through it, with that start's id.
    char first[64];
    ASSERT_EQ(qorel_start(h, Param().c_str(), first, record, &calls), 0);
    qorel_cancel(h);
    EXPECT_EQ(qorel_start(h, "{oops", id, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 26);
    ASSERT_EQ(calls.get().size(), 1u);
    EXPECT_EQ(calls.get()[0].first, first);
    EXPECT_EQ(json::parse(calls.get()[0].second),
              json::parse(R"({"eof":1,"errId":20000,"error":"Param is not json","version":"3.11.6","tokenId":")" +
                          std::string(first) +
                          R"(","refText":"Привет, мир","params":{"request":{"coreType":"sent.eval.ru","refText":"Привет, мир","serverTimeout":1},"audio":{"audioType":"wav","sampleRate":16000,"channel":1}}})"));

    // A parameter nested too deeply is refused the same way.
    const std::string deep_param = R"({"request":{"coreType":"sent.eval.ru","x":)" + deep + "}}";
    EXPECT_EQ(qorel_start(h, deep_param.c_str(), id, record, &calls), -1);
    EXPECT_EQ(qorel_get_last_error(), 26);
    ASSERT_EQ(calls.get().size(), 2u);
    EXPECT_EQ(json::parse(calls.get()[1].second)["errId"], 20000);
}

TEST_F(ExportsTest, OptWritesTheVersionWithinTheBuffer) {
    qorel_handle h = Make(service_.AddPort());
    struct Case { qorel_handle handle; int32_t opt; int32_t size; int32_t result; const char* text; };
    const std::string full = R"({"version": "3.11.6"})";
    const Case cases[] = {
        {h, 1, 8, 7, "{\"versi"},
        {h, 1, 64, static_cast<int32_t>(full.size()), full.c_str()},
        {h, 1, static_cast<int32_t>(full.size()), static_cast<int32_t>(full.size()) - 1, "{\"version\": \"3.11.6\""},
        {h, 2, 64, 0, "untouched"},
        {h, -1, 64, -1, "untouched"},
        {h, 4, 64, -1, "untouched"},
        {nullptr, 1, 64, -1, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.opt) + "/" + std::to_string(c.size));
        char buf[64];
        std::strcpy(buf, "untouched");
        EXPECT_EQ(qorel_opt(c.handle, c.opt, buf, c.size), c.result);
        EXPECT_STREQ(buf, c.text);
    }
    EXPECT_EQ(qorel_opt(h, 1, nullptr, 8), -1);
    EXPECT_STREQ(qorel_inquire_oov(h, "слово"), R"({"error":"Native functionality not included in this SDK"})");
}

// Run under ThreadSanitizer too: handles made and freed while their requests are in flight.
TEST_F(ExportsTest, DeleteWithRequestsInFlight) {
    PortOptions slow;
    slow.handshakeDelayMs = 20;
    const uint16_t ports[] = {service_.AddPort(), service_.AddPort(slow)};
    const std::string pcm = wav_pcm(make_wav(0.3));
    for (int round = 0; round < 12; ++round) {
        HandleTimings t;
        t.pollWait = std::chrono::milliseconds(2);
        t.pingPort = std::to_string(ports[0]);
        const std::string cfg = R"({"appKey":"a","secretKey":"s","vendor":{"servers":[],"pingHost":"127.0.0.1"},"cloud":{"server":"ws://127.0.0.1:)" +
                                std::to_string(ports[round % 2]) + R"(","sdkCfgAddr":""}})";
        qorel_handle h = new_handle(cfg.c_str(), t);
        Calls calls;
        char id[64];
        ASSERT_EQ(qorel_start(h, Param().c_str(), id, record, &calls), 0);
        for (std::size_t at = 0; at < pcm.size(); at += 3200) qorel_feed(h, pcm.data() + at, 3200);
        if (round % 3 != 0) qorel_stop(h);
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
        EXPECT_EQ(qorel_delete(h), 0);
    }
}

}  // namespace
}  // namespace qorel
