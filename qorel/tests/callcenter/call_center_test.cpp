#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "callcenter/call_center.h"
#include "config/sdkcfg/sdkcfg.h"
#include "engine/cloud/sound_intensity.h"
#include "config/startparam.h"

namespace qorel {
namespace {

using nlohmann::json;

class CallCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        center_ = CallCenter::Create(nullptr, &cache_, [this](const CallCenter::LogUpload& u) { uploads_.push_back(u); });
        center_->Init(Config(R"({"appKey":"ak","sdkLog":{"enable":1,"output":"/tmp/core.log"}})"));
        center_->SetCallback([this](int type, const std::string& text) {
            types_.push_back(type);
            texts_.push_back(text);
            return 0;
        });
    }
    Sdkcfg cache_;
    std::unique_ptr<CallCenter> center_;
    std::vector<int> types_;
    std::vector<std::string> texts_;
    std::vector<CallCenter::LogUpload> uploads_;
};

TEST_F(CallCenterTest, CoreErrorText) {
    center_->OnError(20013, "Server timeout.");
    ASSERT_EQ(texts_.size(), 1u);
    EXPECT_EQ(types_[0], 1);
    EXPECT_EQ(texts_[0], R"({"eof":1,"errId":20013,"error":"Server timeout.","version":"3.11.6"})");
}

TEST_F(CallCenterTest, ServiceMessagesAreRewrittenCompactInKeyOrder) {
    EXPECT_EQ(center_->OnResult(R"({ "errId": 41030, "error_msg": "x", "eof": 1 })"), 1);
    EXPECT_EQ(center_->OnResult(R"({"result": {"b": 1, "a": "ж"}, "eof": 0})"), 0);
    EXPECT_EQ(center_->OnResult(SoundIntensity::Message(37)), 0);
    EXPECT_EQ(center_->OnResult("not json"), 0);
    EXPECT_EQ(texts_, (std::vector<std::string>{R"({"eof":1,"errId":41030,"error_msg":"x"})",
                                                R"({"eof":0,"result":{"a":"ж","b":1}})", R"({"sound_intensity":37})"}));
}

TEST(ServiceMessageTest, EofIsReadAsAnIntegerAndOutOfRangeNumbersAreMalformed) {
    const struct {
        const char* text;
        bool malformed;
        bool final;
        int32_t code;
    } cases[] = {
        {R"({"eof":0})", false, false, 0},
        {R"({"eof":1})", false, true, 0},
        {R"({"eof":0.5})", false, false, 0},
        {R"({"eof":"1"})", false, false, 0},
        {R"({"result":{}})", false, false, 0},
        {R"({"eof":true})", false, true, 0},
        {R"({"eof":null})", false, false, 0},
        {R"({"eof":1,"errId":41030.0})", false, true, 41030},
        {R"({"eof":1,"errId":"41030","error_msg":"x"})", false, true, 0},
        {R"({"eof":1,"errId":1e30})", true, false, 0},
        {R"({"eof":1,"errId":4294967296})", true, false, 0},
        {R"({"eof":1e300})", true, false, 0},
        {"not json", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.malformed) {
            EXPECT_ANY_THROW(read_service_message(c.text));
            continue;
        }
        const ServiceMessage m = read_service_message(c.text);
        EXPECT_EQ(m.final, c.final);
        EXPECT_EQ(m.errorCode, c.code);
    }
}

TEST_F(CallCenterTest, MalformedAndDeeplyNestedMessagesAreDropped) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& text : {deep, std::string(R"({"eof":1,"errId":1e30})"), std::string(R"({"eof":1e300})")}) {
        EXPECT_EQ(center_->OnResult(text), 0) << text.substr(0, 40);
    }
    EXPECT_TRUE(texts_.empty());
    // Nesting up to the limit is passed on.
    const std::string limit = R"({"eof":1,"r":)" + std::string(511, '[') + std::string(511, ']') + "}";
    EXPECT_EQ(center_->OnResult(limit), 1);
    EXPECT_EQ(texts_, std::vector<std::string>{limit});
}

TEST_F(CallCenterTest, MessageThatCannotBeWrittenIsDeliveredEmpty) {
    center_->OnError(20000, std::string("bad \xff utf-8"));
    ASSERT_EQ(texts_.size(), 1u);
    EXPECT_EQ(texts_[0], "");
}

TEST_F(CallCenterTest, LogUploadDecision) {
    // Not loaded: nothing is uploaded, whatever the code.
    center_->OnError(20009, "Network abnormal");
    EXPECT_TRUE(uploads_.empty());

    ASSERT_TRUE(cache_.InitByStr(R"({"serverList":["ws://h:1"],"sdklog":{"20009":[],"41030":[],"20015":[]}})"));
    center_->SetUserId("user-7");
    center_->OnResult(R"({"eof":1,"errId":20009,"error_msg":"Network abnormal"})");
    center_->OnResult(R"({"eof":1,"errId":41030})");
    center_->OnResult(R"({"eof":1,"error_msg":"x"})");   // counts as 20015
    center_->OnResult(R"({"sound_intensity":12})");       // code 0
    center_->OnError(20013, "Server timeout.");           // not listed
    ASSERT_EQ(uploads_.size(), 3u);
    EXPECT_EQ(uploads_[0].code, 20009);
    EXPECT_EQ(uploads_[1].code, 41030);
    EXPECT_EQ(uploads_[2].code, 20015);
    EXPECT_EQ(uploads_[0].logPath, "/tmp/core.log");
    EXPECT_EQ(uploads_[0].appKey, "ak");
    EXPECT_EQ(uploads_[0].userId, "user-7");
    EXPECT_EQ(uploads_[0].endpoint, (UrlParts{VendorSettings::Defaults().logHost, "8032", ""}));
}

TEST_F(CallCenterTest, LogOffMeansNoUpload) {
    ASSERT_TRUE(cache_.InitByStr(R"({"serverList":["ws://h:1"],"sdklog":{"20009":[]}})"));
    center_->Init(Config(R"({"sdkLog":{"enable":0}})"));
    center_->OnError(20009, "Network abnormal");
    EXPECT_TRUE(uploads_.empty());
}

TEST_F(CallCenterTest, CallbackMayReenterTheCallCenter) {
    center_->SetCallback([this](int, const std::string& text) {
        texts_.push_back(text);
        center_->SetCallback(nullptr);  // would deadlock if called under the lock
        center_->SetUserId("x");
        return 0;
    });
    center_->OnError(20013, "Server timeout.");
    center_->OnError(20013, "Server timeout.");
    EXPECT_EQ(texts_.size(), 1u);
}

TEST(CompleteMessageTest, Table) {
    const std::string param = R"({"request":{"refText":"да","coreType":"word.eval.ru"},"audio":{"audioType":"wav"}})";
    const std::string no_params = R"({"request":{"refText":"да","coreType":"x","getParam":0}})";
    const struct {
        std::string text;
        std::string param;
        std::string out;
    } cases[] = {
        {CallCenter::ErrorText(20013, "Server timeout."), param,
         R"({"eof":1,"errId":20013,"error":"Server timeout.","params":{"audio":{"audioType":"wav"},"request":{"coreType":"word.eval.ru","refText":"да"}},"refText":"да","tokenId":"id24","version":"3.11.6"})"},
        {R"({"eof":0,"result":1})", param,
         R"({"eof":0,"params":{"audio":{"audioType":"wav"},"request":{"coreType":"word.eval.ru","refText":"да"}},"refText":"да","result":1})"},
        {R"({"eof":1})", no_params, R"({"eof":1,"refText":"да","tokenId":"id24"})"},
        {R"({"eof":1,"tokenId":"mine","refText":"r","params":null})", param, R"({"eof":1,"params":null,"refText":"r","tokenId":"mine"})"},
        {R"({"eof":1})", R"({"app":null})", R"({"eof":1,"tokenId":"id24"})"},
        // Without "eof", or not JSON: unchanged.
        {"{\"sound_intensity\": 37}\n", param, "{\"sound_intensity\": 37}\n"},
        {"plain text", param, "plain text"},
        // An "eof" that is no integer is not 1: no "tokenId", the rest is still added.
        {R"({"eof":"1"})", param,
         R"({"eof":"1","params":{"audio":{"audioType":"wav"},"request":{"coreType":"word.eval.ru","refText":"да"}},"refText":"да"})"},
        {R"({"eof":1e300})", R"({"request":{"refText":"да"}})", R"({"eof":1e+300,"params":{"request":{"refText":"да"}},"refText":"да"})"},
        // Only an integer 0 (or false) in "getParam" leaves "params" out.
        {R"({"eof":1})", R"({"request":{"getParam":"0"}})", R"({"eof":1,"params":{"request":{"getParam":"0"}},"tokenId":"id24"})"},
        {R"({"eof":1})", R"({"request":{"getParam":false}})", R"({"eof":1,"tokenId":"id24"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(complete_message(c.text, "id24", c.param), c.out) << c.text;
}

TEST(SoundIntensityReporterTest, ReportsOnlyWhileEnabled) {
    SoundIntensity reporter;
    std::vector<std::string> texts;
    reporter.SetCallback([&](const std::string& t, int32_t status) {
        EXPECT_EQ(status, 0);
        texts.push_back(t);
        return false;
    });
    const std::string loud = std::string("\x00\x32", 2) + std::string("\x00\xce", 2);  // 12800, -12800
    reporter.OnAudio(loud);
    reporter.Configure(Startparam(R"({"soundIntensityEnable":true})"));
    reporter.OnAudio(loud);
    reporter.OnAudio(std::string(3200, '\0'));
    reporter.Configure(Startparam(R"({})"));
    reporter.OnAudio(loud);
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"sound_intensity\": 40}\n", "{\"sound_intensity\": 0}\n"}));
}

}  // namespace
}  // namespace qorel
