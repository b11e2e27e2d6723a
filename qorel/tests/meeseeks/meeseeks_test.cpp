#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "callcenter/call_center.h"
#include "evaluation_service.h"
#include "log_test_support.h"
#include "meeseeks/meeseeks.h"
#include "net_test_support.h"
#include "util/sdk_log.h"
#include "util/sha1.h"

namespace qorel {
namespace {

using evaluation::EvaluationService;
using evaluation::Fault;
using evaluation::PortOptions;
using nlohmann::json;
using testing::WaitUntil;
using testing::WorkerNet;

constexpr const char* kKeySuffix = "r7Qn";

std::string config_text(uint16_t port, const std::string& extra_cloud = "") {
    return R"({"appKey":"app-1","secretKey":"sec-1","vendor":{"servers":[],"wsKeySuffix":"r7Qn"},"cloud":{"server":"ws://127.0.0.1:)" +
           std::to_string(port) + R"(","sdkCfgAddr":"")" + extra_cloud + "}}";
}

std::string start_text(const std::string& core_type = "sent.eval.ru", const std::string& compress = "raw",
                       const std::string& extra = "") {
    return R"({"request":{"coreType":")" + core_type + R"(","refText":"привет","serverTimeout":1},"audio":{"audioType":"wav","sampleRate":16000,"channel":1,"compress":")" +
           compress + R"("})" + extra + "}";
}

std::string pcm(std::size_t samples) {
    std::string out(samples * 2, '\0');
    for (std::size_t i = 0; i < samples; ++i) {
        const int16_t v = static_cast<int16_t>((i % 40) * 800 - 16000);
        out[2 * i] = static_cast<char>(v & 0xff);
        out[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    return out;
}

class MeeseeksTest : public ::testing::Test {
protected:
    struct Outcome {
        std::mutex lock;
        std::vector<std::string> results;
        std::vector<std::pair<int32_t, std::string>> errors;
    };

    void Make(const Config& config, MeeseeksTimings timings = {}) {
        w_.Run([&] {
            m_ = std::make_unique<Meeseeks>(
                w_.net.get(), config,
                [this](const std::string& t, int32_t) {
                    std::lock_guard<std::mutex> g(out_.lock);
                    out_.results.push_back(t);
                },
                [this](int32_t c, const std::string& msg) {
                    std::lock_guard<std::mutex> g(out_.lock);
                    out_.errors.emplace_back(c, msg);
                },
                timings);
            return 0;
        });
    }
    void Event(int32_t kind, const std::string& data) {
        w_.Run([&] {
            m_->OnEvent(kind, data);
            return 0;
        });
    }
    void Request(const std::string& start, std::size_t blocks = 2) {
        Event(kItemStart, start);
        for (std::size_t i = 0; i < blocks; ++i) Event(kItemAudio, pcm(1600));
        Event(kItemStop, R"({"cmd":"stop"})");
    }
    std::vector<std::string> Results() {
        std::lock_guard<std::mutex> g(out_.lock);
        return out_.results;
    }
    std::vector<std::pair<int32_t, std::string>> Errors() {
        std::lock_guard<std::mutex> g(out_.lock);
        return out_.errors;
    }
    void TearDown() override {
        if (m_) w_.Run([&] {
            m_.reset();
            return 0;
        });
    }

    EvaluationService service_{kKeySuffix};
    WorkerNet w_;
    std::unique_ptr<Meeseeks> m_;
    Outcome out_;
};

TEST_F(MeeseeksTest, ItemsBeforeTheHandshakeFollowTheConnectAndTheSessionServesItsCoreType) {
    PortOptions slow;
    slow.handshakeDelayMs = 100;
    const uint16_t port = service_.AddPort(slow);
    Make(Config(config_text(port)));

    Request(start_text());
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 1; }));
    EXPECT_EQ(json::parse(Results()[0])["audioBytes"], 2 * 3200);
    auto seen = service_.Connections();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].texts.size(), 3u);
    EXPECT_EQ(json::parse(seen[0].texts[0])["cmd"], "connect");
    EXPECT_EQ(json::parse(seen[0].texts[1])["cmd"], "start");
    EXPECT_EQ(seen[0].texts[2], R"({"cmd":"stop"})");
    EXPECT_EQ(seen[0].audioFrames, 2);
    EXPECT_EQ(seen[0].e, 2);

    // Same core type: the open session carries the next request, without a new connect.
    Request(start_text(), 1);
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 2; }));
    EXPECT_EQ(json::parse(Results()[1])["audioBytes"], 3200);
    seen = service_.Connections();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts.size(), 5u);

    // Another core type: the old session is closed and a new race begins.
    Request(start_text("word.eval.ru"), 1);
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return service_.Connections()[0].clientClosed; }));
    seen = service_.Connections();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/word.eval.ru");
    EXPECT_EQ(json::parse(seen[1].texts[0])["cmd"], "connect");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MeeseeksTest, ConnectMessageFormAndSignature) {
    Make(Config(config_text(1)));
    const std::string text = w_.Run([&] { return m_->BuildConnect(2); });
    const json doc = json::parse(text);
    const std::string ts = doc["param"]["app"]["timestamp"];
    EXPECT_EQ(doc["param"]["app"]["sig"], sha1_hex("app-1" + ts + "sec-1"));
    EXPECT_EQ(doc["param"]["sdk"]["version"], 51054080u);
    EXPECT_EQ(doc["param"]["sdk"]["protocol"], 2);
    EXPECT_EQ(doc["param"]["sdk"]["source"], 7);
    EXPECT_TRUE(doc["param"]["sdk"]["arch"].is_string());
    // Members in name order, compact.
    EXPECT_EQ(text.rfind(R"({"cmd":"connect","param":{"app":{"applicationId":"app-1","sig":")", 0), 0u);
    EXPECT_NE(text.find(R"(},"sdk":{"arch":")"), std::string::npos);
}

TEST_F(MeeseeksTest, SignaturesFromTheCustomerUrlAreFetchedForEachMessage) {
    const uint16_t port = service_.AddPort();
    service_.SetServerList(R"({"connect":{"sig":"con-sig","timestamp":"11"},"start":{"sig":"st-sig","timestamp":"12","userId":"u-1"}})");
    Config config(config_text(port));
    config.secretKey.clear();
    config.signingMode = 0;
    Make(config);
    Request(start_text("sent.eval.ru", "raw",
                       R"(,"customized_sig_url":"http://127.0.0.1:)" + std::to_string(port) + R"(/sdk.cfg")"),
            1);
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 1; }));
    const auto seen = service_.Connections();
    ASSERT_EQ(seen[0].e, 0);
    EXPECT_EQ(json::parse(seen[0].texts[0])["param"]["app"]["sig"], "con-sig");
    EXPECT_EQ(json::parse(seen[0].texts[0])["param"]["app"]["timestamp"], "11");
    EXPECT_EQ(json::parse(seen[0].texts[1])["param"]["app"]["sig"], "st-sig");
    EXPECT_EQ(json::parse(seen[0].texts[1])["param"]["app"]["userId"], "u-1");
}

TEST_F(MeeseeksTest, OpusAudioStartsWithTheOggHeaderPages) {
    const uint16_t port = service_.AddPort();
    Make(Config(config_text(port)));
    Request(start_text("sent.eval.ru", "opus"), 3);
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 1; }));
    EXPECT_EQ(json::parse(Results()[0])["ogg"], true);
    EXPECT_TRUE(service_.Connections()[0].firstAudioIsOgg);
}

TEST_F(MeeseeksTest, PartialResultsPassAndTheMissingFinalTimesOut) {
    PortOptions o;
    o.wsFault = Fault::Silence;
    o.partialBeforeFinal = true;
    const uint16_t port = service_.AddPort(o);
    Make(Config(config_text(port)));
    Request(start_text());
    ASSERT_TRUE(WaitUntil([&] { return !Errors().empty(); }));
    EXPECT_EQ(Results(), (std::vector<std::string>{R"({"eof":0,"partial":true})"}));
    EXPECT_EQ(Errors(), (std::vector<std::pair<int32_t, std::string>>{{kErrServerTimeout, kMsgServerTimeout}}));
    EXPECT_EQ(w_.Run([&] { return m_->State(); }), 0);
}

TEST_F(MeeseeksTest, TimeOutsAreTakenAsConfiguredHoweverLong) {
    const uint16_t port = service_.AddPort();
    testing::TempDir dir;
    const int level = sdk_log_get_level();
    sdk_log_set_level(LOG_DEBUG);
    const struct {
        const char* cloud;         // members added to the configuration's "cloud"
        const char* paramTimeout;  // the start parameter's "request"."serverTimeout"
        const char* connectLine;
        const char* serverLine;
    } cases[] = {
        {"", "1", "set connect timeout 20\n", "set server timeout 1\n"},
        {R"(,"connectTimeout":0,"serverTimeout":45)", "0", "set connect timeout 20\n", "set server timeout 45\n"},
        // Two days to connect; a server time-out past a year, from the start parameter and from
        // the configuration.
        {R"(,"connectTimeout":172800)", "40000000", "set connect timeout 172800\n", "set server timeout 40000000\n"},
        {R"(,"serverTimeout":90000000)", "-1", "set connect timeout 20\n", "set server timeout 90000000\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cloud);
        const std::string log = dir.file("case" + std::to_string(n++) + ".log");
        sdk_log_open(log.c_str());
        Make(Config(config_text(port, c.cloud)));
        std::string start = start_text();
        start.replace(start.find(R"("serverTimeout":1)"), 17, std::string(R"("serverTimeout":)") + c.paramTimeout);
        Request(start);
        ASSERT_TRUE(WaitUntil([&] { return Results().size() == static_cast<std::size_t>(n); }));
        const std::string said = testing::read_file(log);
        EXPECT_NE(said.find(c.connectLine), std::string::npos) << said;
        EXPECT_NE(said.find(c.serverLine), std::string::npos) << said;
    }
    EXPECT_TRUE(Errors().empty());
    sdk_log_open(dir.file("after.log").c_str());
    sdk_log_set_level(level);
}

TEST(MeeseeksMessages, WhichServiceMessagesEndTheRequest) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"eof":0,"partial":true})", false},
        {R"({"result":{"overall":80}})", false},
        {R"({"eof":null})", false},
        {R"({"eof":false})", false},
        {R"({"eof":0.5})", false},  // read as an integer: 0
        {R"({"eof":1,"result":{}})", true},
        {R"({"eof":true})", true},
        {R"({"eof":-3})", true},
        {R"({"eof":1e300})", true},  // beyond any integer: cannot be read
        {R"({"eof":"1"})", true},    // neither a number nor a flag
        {R"({"eof":"0"})", true},
        {R"({"eof":{}})", true},
        {R"([{"eof":0}])", true},  // not an object
        {"this is not json", true},
        {"", true},
    };
    for (const auto& [text, final] : cases) EXPECT_EQ(Meeseeks::IsFinal(text), final) << text;
}

TEST_F(MeeseeksTest, BrokenWebsocketFallsBackToOneHttpUploadOfTheWholeRequest) {
    PortOptions o;
    o.wsFault = Fault::CloseMidRequest;
    const uint16_t port = service_.AddPort(o);
    Make(Config(config_text(port)));
    Request(start_text(), 3);
    ASSERT_TRUE(WaitUntil([&] { return Results().size() == 1; }));
    const json reply = json::parse(Results()[0]);
    EXPECT_EQ(reply["via"], "http");
    EXPECT_EQ(reply["audioBytes"], 3 * 3200);
    EXPECT_TRUE(Errors().empty());

    const auto seen = service_.Connections();
    ASSERT_EQ(seen.size(), 2u);
    const auto& upload = seen[1];
    EXPECT_FALSE(upload.websocket);
    EXPECT_EQ(upload.path, "/sent.eval.ru");
    EXPECT_NE(upload.httpHeaders.find("Request-Index: 0"), std::string::npos);
    const auto text_at = upload.httpBody.find("{\"connect\":");
    ASSERT_NE(text_at, std::string::npos);
    const json parts = json::parse(upload.httpBody.substr(text_at, upload.httpBody.find("\r\n", text_at) - text_at));
    EXPECT_EQ(parts["connect"]["param"]["sdk"]["protocol"], 2);
    EXPECT_EQ(parts["start"]["param"]["request"]["coreType"], "sent.eval.ru");
}

TEST_F(MeeseeksTest, HttpUploadIsTriedFiveTimesWhileTheNetworkIsBad) {
    PortOptions refuse;
    refuse.wsFault = Fault::Refuse;
    const uint16_t ws_port = service_.AddPort(refuse);
    PortOptions broken;
    broken.httpFault = Fault::CloseMidRequest;
    Config config(config_text(ws_port));
    config.defaultServers.clear();
    std::vector<uint16_t> http_ports;
    for (int i = 0; i < 6; ++i) {
        http_ports.push_back(service_.AddPort(broken));
        config.defaultServers.push_back({"127.0.0.1", std::to_string(http_ports.back()), ""});
    }
    w_.net->networkStatus = 0;
    Make(config, MeeseeksTimings{std::chrono::milliseconds(5)});
    Request(start_text());
    ASSERT_TRUE(WaitUntil([&] { return !Errors().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Errors(), (std::vector<std::pair<int32_t, std::string>>{{kErrNetwork, kMsgNetworkAbnormal}}));
    // First on the list's first entry, then round robin from the second.
    std::vector<uint16_t> order;
    for (const auto& c : service_.Connections())
        if (!c.websocket) order.push_back(c.port);
    EXPECT_EQ(order, (std::vector<uint16_t>{http_ports[0], http_ports[1], http_ports[2], http_ports[3], http_ports[4]}));
    EXPECT_EQ(w_.Run([&] { return m_->State(); }), 0);
}

TEST_F(MeeseeksTest, WithAGoodNetworkHttpRetriesGoOnUntilTheServerTimeout) {
    PortOptions refuse;
    refuse.wsFault = Fault::Refuse;
    refuse.httpFault = Fault::CloseMidRequest;
    const uint16_t port = service_.AddPort(refuse);
    Make(Config(config_text(port)), MeeseeksTimings{std::chrono::milliseconds(20)});
    Request(start_text());
    ASSERT_TRUE(WaitUntil([&] { return !Errors().empty(); }));
    EXPECT_EQ(Errors(), (std::vector<std::pair<int32_t, std::string>>{{kErrServerTimeout, kMsgServerTimeout}}));
}

TEST_F(MeeseeksTest, NetworkDiagnosisReportsTheBreakInsteadOfUploading) {
    PortOptions o;
    o.wsFault = Fault::CloseMidRequest;
    const uint16_t port = service_.AddPort(o);
    Make(Config(config_text(port)));
    Request(start_text("sent.eval.ru", "raw", R"(,"networkDiagnosis":true)"));
    ASSERT_TRUE(WaitUntil([&] { return !Errors().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Errors(), (std::vector<std::pair<int32_t, std::string>>{{kErrNetwork, kMsgNetworkAbnormal}}));
    for (const auto& c : service_.Connections()) EXPECT_TRUE(c.websocket);
}

TEST_F(MeeseeksTest, CancelDuringTheRaceDropsTheRequestButKeepsTheWinner) {
    PortOptions slow;
    slow.handshakeDelayMs = 100;
    const uint16_t port = service_.AddPort(slow);
    Make(Config(config_text(port)));
    Event(kItemStart, start_text());
    Event(kItemAudio, pcm(1600));
    w_.Run([&] {
        m_->Cancel();
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return w_.Run([&] { return m_->State(); }) == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const auto seen = service_.Connections();
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].texts.size(), 1u);
    EXPECT_EQ(json::parse(seen[0].texts[0])["cmd"], "connect");
    EXPECT_EQ(seen[0].audioFrames, 0);
    EXPECT_TRUE(Results().empty());
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace qorel
