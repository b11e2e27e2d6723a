#include <gtest/gtest.h>

#include "config/config.h"
#include "config/sdkcfg/sdkcfg.h"
#include "util/util.h"

namespace qorel {
namespace {

std::vector<ServerEntry> builtin_servers() {
    std::vector<ServerEntry> list;
    for (const auto& h : VendorSettings::Defaults().servers) list.push_back({h, "8080", ""});
    return list;
}

TEST(ConfigTest, EmptyObjectGivesDefaults) {
    const Config c("{}");
    EXPECT_EQ(c.errorCode, 0);
    EXPECT_EQ(c.appKey, "");
    EXPECT_EQ(c.secretKey, "");
    EXPECT_EQ(c.logLevel, 1);
    EXPECT_EQ(c.connectTimeout, 20);
    EXPECT_EQ(c.serverTimeout, 60);
    EXPECT_EQ(c.sdkCfgAddr, "");
    EXPECT_FALSE(c.cloudConfigured);
    EXPECT_EQ(c.signingMode, 0);
    ASSERT_EQ(c.defaultServers.size(), 7u);
    EXPECT_EQ(c.defaultServers, builtin_servers());
    EXPECT_EQ(ServerList::Assign(c), builtin_servers());
}

struct ReadCase {
    const char* text;
    int32_t errorCode;
    void (*check)(const Config&);
};

TEST(ConfigTest, MembersAndTheirErrors) {
    const ReadCase cases[] = {
        {R"({"cloud":{}})", 0, [](const Config& c) {
             EXPECT_TRUE(c.cloudConfigured);
             EXPECT_EQ(c.sdkCfgAddr, VendorSettings::Defaults().updateHost);
             EXPECT_EQ(c.connectTimeout, 20);
             EXPECT_EQ(c.serverTimeout, 60);
         }},
        {R"({"cloud":{"connectTimeout":7.9,"serverTimeout":30,"sdkCfgAddr":"http://cfg.example:81"}})", 0,
         [](const Config& c) {
             EXPECT_EQ(c.connectTimeout, 7);
             EXPECT_EQ(c.serverTimeout, 30);
             EXPECT_EQ(c.sdkCfgAddr, "http://cfg.example:81");
         }},
        {R"({"sdkLog":{"enable":true}})", 0, [](const Config& c) {
             EXPECT_TRUE(c.logEnabled);
             EXPECT_EQ(c.logLevel, 2);
             EXPECT_EQ(c.logOutput, "");
         }},
        {R"({"sdkLog":{"enable":2,"level":3,"output":"/tmp/x.log"}})", 0, [](const Config& c) {
             EXPECT_FALSE(c.logEnabled);  // only 1 switches the log on
             EXPECT_EQ(c.logLevel, 3);
             EXPECT_EQ(c.logOutput, "/tmp/x.log");
         }},
        {R"({"sdkLog":{}})", 0, [](const Config& c) {
             EXPECT_FALSE(c.logEnabled);
             EXPECT_EQ(c.logLevel, 2);
         }},
        {R"({"secretKey":""})", 0, [](const Config& c) { EXPECT_EQ(c.signingMode, 0); }},
        {R"({"appKey":"k","secretKey":"s"})", 0, [](const Config& c) {
             EXPECT_EQ(c.appKey, "k");
             EXPECT_EQ(c.signingMode, 2);
         }},
        {R"({"vad":{"enable":true},"networkDetection":5,"native":"n"})", 0, [](const Config& c) {
             EXPECT_TRUE(c.vadEnabled);
             EXPECT_EQ(c.networkDetection, 1);
             EXPECT_TRUE(c.nativeConfigured);
         }},
        {R"({"vad":{"enable":0}})", 0, [](const Config& c) { EXPECT_FALSE(c.vadEnabled); }},
        // "vad" without "enable" is refused, unlike "sdkLog" without its members.
        {R"({"vad":{}})", 20030, nullptr},
        {R"({"appKey":5})", 20030, nullptr},
        {R"({"secretKey":1})", 20030, nullptr},
        {R"({"cloud":"ws://eval.local:8090"})", 20030, [](const Config& c) { EXPECT_FALSE(c.cloudConfigured); }},
        {R"({"cloud":[]})", 20030, nullptr},
        {R"({"sdkLog":1})", 20030, [](const Config& c) { EXPECT_EQ(c.logLevel, 1); }},
        {R"({"cloud":{"serverTimeout":"60"}})", 20030, nullptr},
        {R"({"cloud":{"server":8080}})", 20030, nullptr},
        {R"({"sdkLog":{"enable":"1"}})", 20030, nullptr},
        {R"({"sdkLog":{"level":1e300}})", 20030, nullptr},
        {R"({"native_cn":[]})", 20030, nullptr},
        {R"({"vendor":{"codecKey":13}})", 20030, nullptr},
        {R"({"vendor":"x"})", 20030, nullptr},
        {R"({"sdkLog":{"level":3000000000}})", 20030, nullptr},
        {R"({"cloud":{"connectTimeout":18446744073709551615}})", 20030, nullptr},
        {"not json", 20027, nullptr},
        // Not an object: nothing to read, nothing refused.
        {"[1,2]", 0, [](const Config& c) { EXPECT_EQ(c.defaultServers.size(), 7u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Config config(c.text);
        EXPECT_EQ(config.errorCode, c.errorCode);
        if (c.errorCode == 20030) {
            EXPECT_EQ(config.errorMessage, "qorel_new cfg param is not json");
        }
        if (c.errorCode == 20027) {
            EXPECT_EQ(config.errorMessage, "cfg param is not json");
        }
        if (c.check) c.check(config);
    }
}

TEST(ConfigTest, DeeplyNestedTextIsNotJson) {
    const Config config(R"({"cloud":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_EQ(config.errorCode, 20027);
    EXPECT_EQ(config.errorMessage, "cfg param is not json");
}

TEST(ConfigTest, MembersReadBeforeAFailureKeepTheirValues) {
    const Config c(R"({"appKey":"k","cloud":{"connectTimeout":5},"vad":{},"native":"n"})");
    EXPECT_EQ(c.errorCode, 20030);
    EXPECT_EQ(c.appKey, "k");
    EXPECT_EQ(c.connectTimeout, 5);
    EXPECT_FALSE(c.nativeConfigured);

    // The log level comes after "enable" and "output": a bad "output" leaves it at its default.
    const Config log(R"({"sdkLog":{"enable":1,"output":5}})");
    EXPECT_EQ(log.errorCode, 20030);
    EXPECT_TRUE(log.logEnabled);
    EXPECT_EQ(log.logLevel, 1);
}

TEST(ConfigTest, ConfiguredServerWithEmptyServerListAddressIsTheOnlyOne) {
    const Config c(R"({"cloud":{"server":"ws://eval.local:8090","sdkCfgAddr":""}})");
    ASSERT_EQ(c.errorCode, 0);
    const ServerEntry configured{"eval.local", "8090", ""};
    EXPECT_EQ(ServerList::Assign(c), std::vector<ServerEntry>{configured});
    ASSERT_EQ(c.defaultServers.size(), 8u);
    EXPECT_EQ(c.defaultServers.front(), configured);
}

TEST(ConfigTest, ConfiguredServerIsNotUsedWhileAServerListServiceIsSet) {
    const Config c(R"({"cloud":{"server":"ws://eval.local:8090"}})");
    EXPECT_EQ(c.configuredServer, (ServerEntry{"eval.local", "8090", ""}));
    EXPECT_EQ(ServerList::Assign(c), builtin_servers());
}

TEST(ConfigTest, ServerAddressScan) {
    const struct {
        const char* text;
        ServerEntry entry;
    } cases[] = {
        {"ws://h:8090", {"h", "8090", ""}},
        {"ws://h:8090/path", {"h", "8090", ""}},
        {"wss://h:8090", {"", "0", ""}},
        {"ws://h", {"", "0", ""}},
        {"ws://h:x", {"", "0", ""}},
        {"ws://:80", {"", "0", ""}},
        {"", {"", "0", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(scan_ws_address(c.text), c.entry) << c.text;
    // A host longer than 127 characters does not match.
    EXPECT_EQ(scan_ws_address("ws://" + std::string(127, 'a') + ":1").host, std::string(127, 'a'));
    EXPECT_EQ(scan_ws_address("ws://" + std::string(128, 'a') + ":1").host, "");
}

TEST(ConfigTest, WssServerFallsBackToTheDefaults) {
    const Config c(R"({"cloud":{"server":"wss://eval.local:8090","sdkCfgAddr":""}})");
    EXPECT_EQ(ServerList::Assign(c), builtin_servers());
    EXPECT_EQ(c.defaultServers.size(), 7u);
}

TEST(ConfigTest, VendorSettingsOverrideTheBuildDefaults) {
    const Config c(R"({"vendor":{"servers":["a.local","b.local"],"updateHost":"u.local","codecKey":"ABCDEFGHIJKLM",
                       "wsKeySuffix":"wxyz","sealSuffix":"ss","logHost":"l.local","pingHost":"p.local"},"cloud":{}})");
    ASSERT_EQ(c.errorCode, 0);
    EXPECT_EQ(c.defaultServers, (std::vector<ServerEntry>{{"a.local", "8080", ""}, {"b.local", "8080", ""}}));
    EXPECT_EQ(c.sdkCfgAddr, "u.local");
    EXPECT_EQ(c.vendor.codecKey, "ABCDEFGHIJKLM");
    EXPECT_EQ(c.vendor.wsKeySuffix, "wxyz");
    EXPECT_EQ(c.vendor.sealSuffix, "ss");
    EXPECT_EQ(c.vendor.logHost, "l.local");
    EXPECT_EQ(c.vendor.pingHost, "p.local");
}

TEST(ConfigTest, BuildDefaultsHaveTheDocumentedShape) {
    const auto& v = VendorSettings::Defaults();
    EXPECT_EQ(v.servers.size(), 7u);
    EXPECT_EQ(v.codecKey.size(), 13u);
    EXPECT_EQ(v.wsKeySuffix.size(), 4u);
    EXPECT_FALSE(v.sealSuffix.empty());
}

TEST(ConfigTest, LoadedCacheSuppliesTheServers) {
    Config c("{}");
    Sdkcfg cache;
    c.sdkcfg = &cache;
    EXPECT_EQ(ServerList::Assign(c), builtin_servers());
    ASSERT_TRUE(cache.InitByStr(R"({"serverList":["ws://h1:8080","ws://h2:9000"]})"));
    EXPECT_EQ(ServerList::Assign(c), (std::vector<ServerEntry>{{"h1", "8080", ""}, {"h2", "9000", ""}}));
}

}  // namespace
}  // namespace qorel
