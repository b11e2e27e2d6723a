#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "callcenter/log_upload.h"
#include "evaluation_service.h"
#include "log_test_support.h"
#include "net_test_support.h"
#include "network/http/multipart_body.h"
#include "network/net_manager.h"
#include "util/sdk_log.h"
#include "util/util.h"

#if defined(__SANITIZE_ADDRESS__)
#define QOREL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOREL_TEST_ASAN 1
#endif
#endif

namespace qorel {
namespace {

using testing::WaitUntil;

const std::string kKey = "Zk4vQe9LmT2xW";

std::string payload_of(const std::string& body) {
    const std::string head = "Content-Type: multipart/form-data\r\n\r\n";
    const auto at = body.find(head) + head.size();
    const std::string tail = std::string("\r\n--") + kMultipartBoundary + "--";
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    return body.substr(at, body.size() - tail.size() - at);
}

TEST(LogUpload, HeadersAndCodedMaskedBody) {
    const std::string log = R"(line one {"sig":"abc123","userId":"u-9"} done)" "\n";
    const auto with_user = build_log_upload(log, "app-1", -20009, "u-9", "0123456789abcdef01234567", kKey);
    EXPECT_EQ(with_user.headers,
              "sdklog:{\"errId\":-20009,\"tokenId\":\"0123456789abcdef01234567\"}\r\nappKey:app-1\r\nuerId:u-9\r\n"
              "Content-Type: multipart/form-data; boundary=BOUNDARY1234567890TONVEXABCDEF\r\n");
    const std::string decoded = decode_cfg_text(payload_of(with_user.body), kKey);
    EXPECT_EQ(decoded.find("abc123"), std::string::npos);
    EXPECT_NE(decoded.find("line one"), std::string::npos);
    EXPECT_EQ(with_user.body.rfind("--BOUNDARY1234567890TONVEXABCDEF\r\nContent-Disposition: form-data; name=\"text\";filename=\"sdklog.txt\"\r\n", 0), 0u);

    const auto without_user = build_log_upload("", "app-1", 20013, "", "t", kKey);
    EXPECT_EQ(without_user.headers.find("uerId"), std::string::npos);
    EXPECT_EQ(static_cast<uint8_t>(payload_of(without_user.body)[0]), 0);  // an empty log: ratio byte 0
}

TEST(LogUpload, PostedToTheLogEndpoint) {
    evaluation::EvaluationService service("r7Qn");
    const uint16_t port = service.AddPort();
    testing::TempDir dir;
    testing::write_file(dir.file("sdk.log"), "a line\n");
    testing::WorkerNet w;
    CallCenter::LogUpload upload;
    upload.logPath = dir.file("sdk.log");
    upload.appKey = "app-1";
    upload.code = 20009;
    upload.endpoint = UrlParts{"127.0.0.1", std::to_string(port), ""};
    upload.net = w.net.get();
    upload.codecKey = kKey;
    upload_sdk_log(upload);
    upload_sdk_log(upload);
    ASSERT_TRUE(WaitUntil([&] { return service.LogUploads().size() == 2; }));
    const auto logs = service.LogUploads();
    EXPECT_NE(logs[0].find("appKey: app-1"), std::string::npos);
    EXPECT_NE(logs[0], logs[1]) << "each upload has its own token id";

    upload.logPath = dir.file("missing.log");
    upload_sdk_log(upload);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(service.LogUploads().size(), 2u);
}

TEST(LogUpload, LogTooLargeToHoldIsNotSent) {
#ifdef QOREL_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    // A log the process cannot hold: the upload gives up with its log line instead of throwing
    // out of the error delivery that asked for it (on the worker, that would end the process).
    testing::TempDir dir;
    const std::string core_log = dir.file("core.log");
    sdk_log_open(core_log.c_str());
    const std::string big = dir.file("sdk.log");
    std::ofstream(big).put('x');
    std::filesystem::resize_file(big, std::uintmax_t{8} << 30);  // sparse: takes no disk

    auto net = NetManager::Create();
    CallCenter::LogUpload upload;
    upload.logPath = big;
    upload.appKey = "app-1";
    upload.code = 20009;
    upload.endpoint = UrlParts{"127.0.0.1", "9", ""};
    upload.net = net.get();
    upload.codecKey = kKey;

    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{512} << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    bool threw = false;
    try {
        upload_sdk_log(upload);
    } catch (...) {
        threw = true;
    }
    setrlimit(RLIMIT_AS, &saved);

    EXPECT_FALSE(threw);
    EXPECT_NE(testing::read_file(core_log).find("bef_cmp is NULL"), std::string::npos);
    EXPECT_EQ(net->io().poll(), 0u) << "nothing was posted for sending";
    net->Destroy();
    sdk_log_open(dir.file("after.log").c_str());
#endif
}

TEST(LogUploadLimiter, OncePerCodePerMinute) {
    LogUploadLimiter limiter;
    const auto t0 = LogUploadLimiter::Clock::time_point() + std::chrono::hours(1);
    EXPECT_TRUE(limiter.Allow(20009, t0));
    EXPECT_FALSE(limiter.Allow(20009, t0 + std::chrono::seconds(59)));
    EXPECT_TRUE(limiter.Allow(20013, t0 + std::chrono::seconds(1)));
    EXPECT_TRUE(limiter.Allow(20009, t0 + std::chrono::seconds(60)));
}

}  // namespace
}  // namespace qorel
