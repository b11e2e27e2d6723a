#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/config.h"
#include "config/startparam.h"
#include "log_test_support.h"
#include "util/sdk_log.h"
#include "util/sha1.h"

#include <stdexcept>

namespace qorel {
namespace {

using nlohmann::json;

const Config& keyed_config() {
    static const Config c(R"({"appKey":"app16charsxxxxxx","secretKey":"0123456789abcdef0123456789abcdef"})");
    return c;
}
const Config& keyless_config() {
    static const Config c(R"({"appKey":"app16charsxxxxxx"})");
    return c;
}

TEST(StartparamTest, PlainRequestGetsTheDefaults) {
    const Startparam p(R"({"request":{"refText":"привет","coreType":"word.eval.ru"}})");
    ASSERT_TRUE(p.valid);
    EXPECT_TRUE(p.hasRequest);
    EXPECT_FALSE(p.coreTypeMissing);
    EXPECT_EQ(p.coreType, "word.eval.ru");
    EXPECT_EQ(p.refText, "привет");
    EXPECT_EQ(p.audioType, "wav");
    EXPECT_EQ(p.sampleRate, 16000);
    EXPECT_EQ(p.channel, 1);
    EXPECT_EQ(p.compress, "opus");
    EXPECT_EQ(p.coreProvideType, "cloud");
    EXPECT_EQ(p.serverTimeout, 0);
    EXPECT_EQ(p.vadSeek, 60);
    EXPECT_EQ(p.vadRefLength, 0);
    EXPECT_EQ(p.maxOggDelay, 48000);
    std::string msg = "untouched";
    EXPECT_EQ(p.Check(msg, keyed_config()), 0);
    EXPECT_EQ(msg, "untouched");
}

TEST(StartparamTest, ValuesAndTypes) {
    const struct {
        const char* text;
        bool valid;
        void (*check)(const Startparam&);
    } cases[] = {
        {R"({"enforceFeed":true,"networkDiagnosis":1,"soundIntensityEnable":0})", true,
         [](const Startparam& p) {
             EXPECT_TRUE(p.enforceFeed);
             EXPECT_TRUE(p.networkDiagnosis);
             EXPECT_FALSE(p.soundIntensityEnable);
         }},
        {R"({"enforceFeed":1})", true, [](const Startparam& p) { EXPECT_TRUE(p.enforceFeed); }},
        {R"({"enforceFeed":"yes"})", false, nullptr},
        {R"({"reassessId":["20009","","42003"]})", true,
         [](const Startparam& p) { EXPECT_EQ(p.reassessId, (std::vector<int32_t>{20009, 42003})); }},
        {R"({"reassessId":[" -7x"]})", true, [](const Startparam& p) { EXPECT_EQ(p.reassessId, std::vector<int32_t>{-7}); }},
        {R"({"reassessId":["abc"]})", false, nullptr},
        {R"({"reassessId":[20009]})", false, nullptr},
        {R"({"reassessId":["99999999999"]})", false, nullptr},
        {R"({"audio":{"max_ogg_delay":"100"}})", true, [](const Startparam& p) { EXPECT_EQ(p.maxOggDelay, 48000); }},
        {R"({"audio":{"max_ogg_delay":0}})", true, [](const Startparam& p) { EXPECT_EQ(p.maxOggDelay, 0); }},
        {R"({"audio":{"sampleRate":16000.9,"channel":true}})", true, [](const Startparam& p) {
             EXPECT_EQ(p.sampleRate, 16000);
             EXPECT_EQ(p.channel, 1);
         }},
        {R"({"audio":{"sampleRate":1e300}})", false, nullptr},
        {R"({"audio":{"audioType":5}})", false, nullptr},
        {R"({"request":{"coreType":"x","serverTimeout":true}})", false, nullptr},
        {R"({"request":{"coreType":"x","serverTimeout":12.7},"vad":{"seek":3,"ref_length":true}})", true,
         [](const Startparam& p) {
             EXPECT_EQ(p.serverTimeout, 12);
             EXPECT_EQ(p.vadSeek, 3);
             EXPECT_EQ(p.vadRefLength, 1);
         }},
        // Without "request" the vad values are not read.
        {R"({"vad":{"seek":3}})", true, [](const Startparam& p) { EXPECT_EQ(p.vadSeek, 60); }},
        {R"({"app":null,"token_id":"t1","customized_sig_url":"http://sig"})", true, [](const Startparam& p) {
             EXPECT_EQ(p.userId, "");
             EXPECT_EQ(p.tokenId, "t1");
             EXPECT_EQ(p.customized_sig_url, "http://sig");
         }},
        {R"({"app":"u"})", false, nullptr},
        {"not json", false, nullptr},
        {R"({"request":{"coreType":"x","serverTimeout":1e300}})", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Startparam p(c.text);
        EXPECT_EQ(p.valid, c.valid);
        if (c.check) c.check(p);
    }
}

TEST(StartparamTest, DeeplyNestedParameterIsNotRead) {
    const Startparam p(R"({"request":{"coreType":"x","refText":)" + std::string(200000, '[') + std::string(200000, ']') + "}}");
    EXPECT_FALSE(p.valid);
    EXPECT_EQ(p.coreType, "");
}

TEST(StartparamTest, CompressFollowsTheAudioType) {
    const struct {
        const char* audio;
        const char* compress;
    } cases[] = {
        {R"({"audioType":"wav"})", "opus"},      {R"({"audioType":"wav","compress":"speex"})", "opus"},
        {R"({"audioType":"wav","compress":"opus"})", "opus"}, {R"({"audioType":"wav","compress":"raw"})", "raw"},
        {R"({"audioType":"wav","compress":"flac"})", "raw"},  {R"({"audioType":"wav","compress":""})", ""},
        {R"({"audioType":"mp3","compress":"opus"})", ""},     {R"({"audioType":"WAV"})", ""},
    };
    for (const auto& c : cases) {
        const Startparam p(std::string(R"({"audio":)") + c.audio + "}");
        EXPECT_EQ(p.compress, c.compress) << c.audio;
    }
}

TEST(StartparamTest, CheckRefusesInOrder) {
    const std::string all_five =
        R"("customized_sig":{"connect":{"sig":"c","timestamp":"1"},"start":{"sig":"s","timestamp":"2","userId":"u"}})";
    const struct {
        std::string text;
        const Config* config;
        int32_t code;
        const char* message;
    } cases[] = {
        {R"({"audio":{"audioType":"wav","sampleRate":16000,"channel":1}})", &keyed_config(), 20001, "No request info in param."},
        {R"({"request":{"coreType":"x"},"audio":{"audioType":""}})", &keyed_config(), 20002, "No audio info in param"},
        {R"({"request":{"coreType":"x"},"audio":{"audioType":"wav","sampleRate":8000}})", &keyed_config(), 20003,
         "The audio's sampleRate is invalid"},
        {R"({"request":{"coreType":"x"},"audio":{"audioType":"wav","channel":2}})", &keyed_config(), 20004,
         "The audio's channel is invalid"},
        {R"({"request":{"coreType":"x"},"audio":{"audioType":"ogg","sampleRate":8000,"channel":2}})", &keyed_config(), 0, ""},
        // The core type is checked before the credentials.
        {R"({"request":{"refText":"a"}})", &keyless_config(), 20006, "param:request:coreType is invalid."},
        {R"({"request":{"coreType":"x"}})", &keyless_config(), 20029,
         "secretkey,customized_sig or customized_sig_url provide at least one."},
        {R"({"request":{"coreType":"x"},"coreProvideType":"native"})", &keyless_config(), 20029,
         "secretkey,customized_sig or customized_sig_url provide at least one."},
        {R"({"request":{"coreType":"x"},"coreProvideType":"native"})", &keyed_config(), 20011, "No native module"},
        {R"({"request":{"coreType":"x"},"customized_sig_url":"http://sig"})", &keyless_config(), 0, ""},
        {R"({"request":{"coreType":"x"},)" + all_five + "}", &keyless_config(), 0, ""},
        {R"({"request":{"coreType":"x"},"customized_sig":{"connect":{"sig":"c","timestamp":"1"},"start":{"sig":"s","timestamp":"2"}}})",
         &keyless_config(), 20029, "secretkey,customized_sig or customized_sig_url provide at least one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Startparam p(c.text);
        ASSERT_TRUE(p.valid);
        std::string msg;
        EXPECT_EQ(p.Check(msg, *c.config), c.code);
        EXPECT_EQ(msg, c.message);
    }
}

TEST(StartparamTest, StartCommandCopiesAudioAndRequestAndSigns) {
    const Startparam p(R"({"request":{"refText":"да","coreType":"word.eval.ru","record_dir":"/r"},
                            "app":{"userId":"u1"},"token_id":"abc123","extra":1})");
    const json cmd = json::parse(p.BuildAt(keyed_config(), false, 1700000000));
    const json expected_app = {{"applicationId", "app16charsxxxxxx"},
                               {"timestamp", "1700000000"},
                               {"sig", sha1_hex("app16charsxxxxxx1700000000" "0123456789abcdef0123456789abcdef")},
                               {"userId", "u1"}};
    EXPECT_EQ(cmd["cmd"], "start");
    EXPECT_EQ(cmd["param"]["coreProvideType"], "cloud");
    EXPECT_EQ(cmd["param"]["app"], expected_app);
    EXPECT_EQ(cmd["param"]["audio"], json({{"audioType", "opus"}}));
    EXPECT_EQ(cmd["param"]["request"],
              json({{"refText", "да"}, {"coreType", "word.eval.ru"}, {"record_dir", "/r"}, {"tokenId", "abc123"}}));
    EXPECT_FALSE(cmd["param"].contains("extra"));
    // Compact, keys in ascending order, non-ASCII as UTF-8.
    EXPECT_EQ(p.BuildAt(keyed_config(), false, 1700000000), cmd.dump());
    EXPECT_NE(p.BuildAt(keyed_config(), false, 1700000000).find("да"), std::string::npos);
}

TEST(StartparamTest, IncludeUserIdChangesOnlyTheSignature) {
    const Startparam p(R"({"request":{"coreType":"x"},"app":{"userId":"u1"},"audio":{"audioType":"mp3","sampleRate":8000}})");
    json a = json::parse(p.BuildAt(keyed_config(), false, 42));
    json b = json::parse(p.BuildAt(keyed_config(), true, 42));
    EXPECT_EQ(b["param"]["app"]["sig"], sha1_hex("app16charsxxxxxx42u10123456789abcdef0123456789abcdef"));
    EXPECT_NE(a["param"]["app"]["sig"], b["param"]["app"]["sig"]);
    a["param"]["app"].erase("sig");
    b["param"]["app"].erase("sig");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["param"]["audio"], json({{"audioType", "mp3"}, {"sampleRate", 8000}}));
}

TEST(StartparamTest, CustomizedSignatureWithoutSecretKey) {
    const Startparam p(R"({"request":{"coreType":"x"},"app":{"userId":"u1"},
        "customized_sig":{"start":{"sig":"S","timestamp":"T","userId":"U2"}}})");
    const json cmd = json::parse(p.BuildAt(keyless_config(), true, 42));
    EXPECT_EQ(cmd["param"]["app"], json({{"applicationId", "app16charsxxxxxx"}, {"sig", "S"}, {"timestamp", "T"}, {"userId", "U2"}}));

    const Startparam none(R"({"request":{"coreType":"x"},"app":{"userId":"u1"}})");
    const json bare = json::parse(none.BuildAt(keyless_config(), false, 42));
    EXPECT_EQ(bare["param"]["app"], json({{"applicationId", "app16charsxxxxxx"}, {"sig", ""}, {"timestamp", ""}, {"userId", "u1"}}));
}

TEST(StartparamTest, SignatureUrlIsFetched) {
    const Startparam p(R"({"request":{"coreType":"x"},"customized_sig_url":"http://sig.local/s"})");
    std::string asked;
    const auto fetch = [&](const std::string& url, int seconds) {
        asked = url + "/" + std::to_string(seconds);
        return std::string(R"({"connect":{"sig":"C","timestamp":"1"},"start":{"sig":"S","timestamp":"2","userId":"U"}})");
    };
    const json cmd = json::parse(p.BuildAt(keyless_config(), false, 42, fetch));
    EXPECT_EQ(asked, "http://sig.local/s/5");
    EXPECT_EQ(cmd["param"]["app"]["sig"], "S");
    EXPECT_EQ(cmd["param"]["app"]["userId"], "U");

    std::string sig, ts;
    EXPECT_EQ(p.GetSig(sig, ts, false, nullptr, fetch), 0);
    EXPECT_EQ(sig, "C");
    EXPECT_EQ(p.GetSig(sig, ts, false, nullptr, [](const std::string&, int) { return std::string(); }), -1);
}

TEST(StartparamTest, FailingSignatureFetchIsLoggedAndGivesNoCommand) {
    // The fetcher runs on the worker thread inside the orchestrator's start: whatever it throws
    // stays inside Build, which logs it and gives what it had built, here nothing.
    const Startparam p(R"({"request":{"coreType":"x"},"customized_sig_url":"https://sig.local/s"})");
    const struct {
        const char* name;
        Startparam::UrlFetcher fetch;
        const char* logged;
    } cases[] = {
        {"std::exception", [](const std::string&, int) -> std::string { throw std::runtime_error("no tls context"); },
         "package:no tls context"},
        {"anything else", [](const std::string&, int) -> std::string { throw 7; }, "package:unknown"},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".log");
        sdk_log_open(path.c_str());
        std::string command = "unset";
        EXPECT_NO_THROW(command = p.BuildAt(keyless_config(), false, 42, c.fetch));
        EXPECT_EQ(command, "");
        EXPECT_NE(testing::read_file(path).find(c.logged), std::string::npos) << testing::read_file(path);
    }
    sdk_log_open(dir.file("after.log").c_str());
}

TEST(StartparamTest, GetSigNeedsTheCustomizedSignature) {
    const Startparam p(R"({"customized_sig":{"connect":{"sig":"","timestamp":"1"},"start":{"sig":"S"}}})");
    std::string sig, ts, user = "keep";
    EXPECT_EQ(p.GetSig(sig, ts, false, nullptr), -1);
    EXPECT_EQ(p.GetSig(sig, ts, true, &user), 0);
    EXPECT_EQ(sig, "S");
    EXPECT_EQ(user, "");
}

TEST(StartparamTest, CopiesAreIndependent) {
    Startparam a(R"({"request":{"coreType":"x"},"reassessId":["1"]})");
    Startparam b = a;
    a.reassessId.push_back(2);
    a.coreType = "y";
    EXPECT_EQ(b.reassessId, std::vector<int32_t>{1});
    EXPECT_EQ(b.coreType, "x");
    EXPECT_TRUE(b.valid);
}

}  // namespace
}  // namespace qorel
