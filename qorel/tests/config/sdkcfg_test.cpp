#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "config/config.h"
#include "config/sdkcfg/sdkcfg.h"
#include "log_test_support.h"
#include "util/util.h"

namespace qorel {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::read_file;
using testing::write_file;

const std::string kCodecKey = VendorSettings::Defaults().codecKey;
const std::string kGood = R"({"serverList":["ws://h1:8080","ws://h2:9000"],"sdklog":{"20009":["a"]}})";
const std::string kNewer = R"({"serverList":["ws://n1:7000"]})";

// Stands in for the handle's HTTP client: records requests, the test answers them.
struct FakePost {
    int calls = 0;
    UrlParts target;
    std::string path;
    std::function<void(std::string)> reply;

    Sdkcfg::HttpPost fn() {
        return [this](const UrlParts& t, const std::string& p, std::function<void(std::string)> r) {
            ++calls;
            target = t;
            path = p;
            reply = std::move(r);
            return true;
        };
    }
};

class SdkcfgTest : public ::testing::Test {
protected:
    std::string CachePath() const { return dir_.file(Sdkcfg::kFileName); }
    void WriteCache(const std::string& json, std::chrono::seconds age) {
        write_file(CachePath(), encode_cfg_text(json, kCodecKey));
        fs::last_write_time(CachePath(), fs::file_time_type::clock::now() - age);
    }

    TempDir dir_;
    Sdkcfg cache_;
    FakePost post_;
};

TEST_F(SdkcfgTest, FreshFileIsUsedWithoutRefresh) {
    WriteCache(kGood, std::chrono::seconds(3599));
    cache_.LoadDefaultFile(dir_.path().string(), "update.local", post_.fn());
    EXPECT_EQ(post_.calls, 0);
    EXPECT_TRUE(cache_.IsLoaded());
    EXPECT_EQ(cache_.ServerListCopy(), (std::vector<ServerEntry>{{"h1", "8080", ""}, {"h2", "9000", ""}}));
    EXPECT_TRUE(cache_.HasLogCode("20009"));
    EXPECT_FALSE(cache_.HasLogCode("20013"));
}

TEST_F(SdkcfgTest, StaleFileIsRefreshedAndReplacedByAGoodReply) {
    WriteCache(kGood, std::chrono::seconds(3601));
    cache_.LoadDefaultFile(dir_.path().string(), "http://update.local:81/ignored", post_.fn());
    ASSERT_EQ(post_.calls, 1);
    EXPECT_EQ(post_.target.host, "update.local");
    EXPECT_EQ(post_.target.port, "81");
    EXPECT_EQ(post_.path, "/sdk.cfg");
    // Out of use until the reply is applied.
    EXPECT_FALSE(cache_.IsLoaded());
    Config config("{}");
    config.sdkcfg = &cache_;
    EXPECT_EQ(ServerList::Assign(config), config.defaultServers);

    const std::string reply = encode_cfg_text(kNewer, kCodecKey);
    post_.reply(reply);
    EXPECT_TRUE(cache_.IsLoaded());
    EXPECT_EQ(ServerList::Assign(config), (std::vector<ServerEntry>{{"n1", "7000", ""}}));
    EXPECT_EQ(read_file(CachePath()), reply);
    EXPECT_FALSE(fs::exists(CachePath() + ".tmp"));
    // Log codes only grow.
    EXPECT_TRUE(cache_.HasLogCode("20009"));
}

TEST_F(SdkcfgTest, BadReplyNeverReplacesTheCachedFile) {
    const std::string replies[] = {
        "garbage that does not decode",
        encode_cfg_text("not json", kCodecKey),
        encode_cfg_text(R"({"timeout":5})", kCodecKey),        // no serverList
        encode_cfg_text(R"({"serverList":[]})", kCodecKey),    // nothing to try
        encode_cfg_text(R"({"serverList":[1]})", kCodecKey),   // wrong element type
        encode_cfg_text(R"({"serverList":["ws://a:1"],"sdklog":[]})", kCodecKey),
        encode_cfg_text(kNewer, "wrongkey12345"),
    };
    for (const auto& reply : replies) {
        WriteCache(kGood, std::chrono::seconds(7200));
        const std::string before = read_file(CachePath());
        Sdkcfg cache;
        FakePost post;
        cache.LoadDefaultFile(dir_.path().string(), "update.local", post.fn());
        ASSERT_EQ(post.calls, 1);
        post.reply(reply);
        EXPECT_EQ(read_file(CachePath()), before);
        EXPECT_FALSE(cache.IsLoaded());
        Config config("{}");
        config.sdkcfg = &cache;
        EXPECT_EQ(ServerList::Assign(config), config.defaultServers);
    }
}

TEST_F(SdkcfgTest, InvalidCachedContentIsNotLoaded) {
    const std::string contents[] = {"not json", R"({"timeout":1})", R"({"serverList":"ws://a:1"})",
                                    R"({"serverList":["ws://a:1"],"sslServerList":{}})",
                                    R"({"serverList":["ws://a:1"],"timeout":1e300})",
                                    R"({"serverList":["ws://a:1"],"ping":-1e19})",
                                    R"({"serverList":["ws://a:1"],"sdklog":)" + std::string(100000, '[') +
                                        std::string(100000, ']') + "}"};
    for (const auto& content : contents) {
        WriteCache(content, std::chrono::seconds(10));
        Sdkcfg cache;
        cache.LoadDefaultFile(dir_.path().string(), "update.local", post_.fn());
        EXPECT_FALSE(cache.IsLoaded()) << content.substr(0, 60);
        EXPECT_TRUE(cache.ServerListCopy().empty());
    }
    // A fresh file that does not decode is not refreshed either.
    write_file(CachePath(), "\x03garbage");
    FakePost post;
    Sdkcfg cache;
    cache.LoadDefaultFile(dir_.path().string(), "update.local", post.fn());
    EXPECT_FALSE(cache.IsLoaded());
    EXPECT_EQ(post.calls, 0);
}

TEST_F(SdkcfgTest, SealedFileWithAChangedByteIsNotLoaded) {
    WriteCache(kGood, std::chrono::seconds(10));
    std::string bytes = read_file(CachePath());
    bytes[bytes.size() / 2] ^= 0x40;
    write_file(CachePath(), bytes);
    cache_.LoadDefaultFile(dir_.path().string(), "", post_.fn());
    EXPECT_FALSE(cache_.IsLoaded());
}

TEST_F(SdkcfgTest, MissingFolderKeepsTheDefaults) {
    const std::string folder = (dir_.path() / "missing").string();
    cache_.LoadDefaultFile(folder, "update.local", post_.fn());
    ASSERT_EQ(post_.calls, 1);
    post_.reply(encode_cfg_text(kNewer, kCodecKey));  // cannot be stored
    EXPECT_FALSE(cache_.IsLoaded());
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SdkcfgTest, NoAddressOrNoNetworkMeansNoRefresh) {
    cache_.LoadDefaultFile(dir_.path().string(), "", post_.fn());
    EXPECT_EQ(post_.calls, 0);
    Sdkcfg offline;
    offline.LoadDefaultFile(dir_.path().string(), "update.local", {});
    EXPECT_FALSE(offline.IsLoaded());
}

TEST_F(SdkcfgTest, ContentMembers) {
    ASSERT_TRUE(cache_.InitByStr(
        R"({"serverList":["ws://h1:8080","bad"],"sslServerList":null,"timeout":5,"ping":2.5,"sdklog":{"1":null,"2":["x"]}})"));
    EXPECT_EQ(cache_.ServerListCopy(), (std::vector<ServerEntry>{{"h1", "8080", ""}, {"", "0", ""}}));
    EXPECT_TRUE(cache_.SslServerListCopy().empty());
    EXPECT_EQ(cache_.Timeout(), 5);
    EXPECT_EQ(cache_.Ping(), 2);
    EXPECT_TRUE(cache_.HasLogCode("1"));
    EXPECT_TRUE(cache_.HasLogCode("2"));
    // A refused content changes nothing.
    EXPECT_FALSE(cache_.InitByStr(R"({"serverList":["ws://z:1"],"timeout":"x"})"));
    EXPECT_EQ(cache_.ServerListCopy().front().host, "h1");
    EXPECT_EQ(cache_.Timeout(), 5);
}

TEST_F(SdkcfgTest, ConfiguredCodecKeyIsUsed) {
    write_file(CachePath(), encode_cfg_text(kGood, "OtherKey12345"));
    cache_.SetCodecKey("OtherKey12345");
    cache_.LoadDefaultFile(dir_.path().string(), "", {});
    EXPECT_TRUE(cache_.IsLoaded());
}

}  // namespace
}  // namespace qorel
