/*
 * Checks the SDK log from the text of a single line up to the bytes in the file. The format tests
 * call the time, line and masking functions directly with fixed input. The file tests open a log
 * in a temporary directory, write through QLOG or sdk_log_write_line and read the file back.
 * Target file and threshold are shared by the whole process, so the fixture resets both after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "log_test_support.h"
#include "util/sdk_log.h"

// This label turns up in the location part of lines written by QLOG here; the expected text in
// ThresholdDecidesWhatIsWritten repeats it.
#define QOREL_LOG_LABEL "tests/sdk_log"

namespace qorel {
namespace {

using testing::TempDir;
using testing::read_file;
using testing::utc;
using testing::write_file;

// The eight added hours carry into a new year, a new month and the leap day: 2024-02-28 16:00
// becomes 2024-02-29 00:00. Milliseconds are padded to three digits, and the trailing space
// belongs to the stamp.
TEST(SdkLogFormatTest, TimeStampIsUtcPlusEight) {
    const struct {
        std::chrono::system_clock::time_point tp;
        const char* text;
    } cases[] = {
        {utc(2023, 12, 31, 23, 30, 0, 0), "2024-01-01 07:30:00.000 "},
        {utc(2024, 1, 31, 20, 30, 5, 7), "2024-02-01 04:30:05.007 "},
        {utc(2024, 2, 28, 16, 0, 0, 999), "2024-02-29 00:00:00.999 "},
        {utc(2024, 6, 1, 3, 4, 5, 123), "2024-06-01 11:04:05.123 "},
    };
    for (const auto& c : cases) EXPECT_EQ(format_log_time(c.tp), c.text);
}

// The level name is right-aligned to ten characters, which is why LOG_WARN has two spaces in front
// and LOG_ERROR one. The stamp's own trailing space and a separator make the double space before
// the label. An empty message still leaves the space after "()".
TEST(SdkLogFormatTest, GoldenLines) {
    const auto tp = utc(2024, 3, 7, 1, 5, 0, 120);
    EXPECT_EQ(format_log_line(LOG_ERROR, tp, "engine/engine", 42, "engine/engine:42", "boom"),
              " LOG_ERROR |2024-03-07 09:05:00.120  engine/engine#42 engine/engine:42() boom");
    EXPECT_EQ(format_log_line(LOG_DEBUG, tp, "sdk/qorel-cloud", 7, "sdk/qorel-cloud:7", "start:{}"),
              " LOG_DEBUG |2024-03-07 09:05:00.120  sdk/qorel-cloud#7 sdk/qorel-cloud:7() start:{}");
    EXPECT_EQ(format_log_line(LOG_WARN, tp, "a", 1, "a:1", ""), "  LOG_WARN |2024-03-07 09:05:00.120  a#1 a:1() ");
    EXPECT_EQ(format_log_line(LOG_NONE, tp, "a", 1, "a:1", "x").substr(0, 12), "  LOG_NONE |");
}

// The values of sig, userId and secretKey are replaced, while applicationId and appKey stay
// readable. A bare number turns into bare asterisks, so masked text need not be valid JSON any
// more. In the value a\"b the escaped quote must not end the masking early, or the rest of the
// value would show.
TEST(SdkLogFormatTest, SecretsAreMasked) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(START:{"cmd":"start","param":{"app":{"applicationId":"k","sig":"abcdef","timestamp":"1","userId":"u-42"}}})",
         R"(START:{"cmd":"start","param":{"app":{"applicationId":"k","sig":"***","timestamp":"1","userId":"***"}}})"},
        {R"(cfg:{"appKey":"k","secretKey":"s3cr3t"})", R"(cfg:{"appKey":"k","secretKey":"***"})"},
        {R"({"userId": 12345, "x":1})", R"({"userId": ***, "x":1})"},
        {R"({"sig":"a\"b","next":"v"})", R"({"sig":"***","next":"v"})"},
        // JSON carried as a string inside JSON.
        {R"({"text":"{\"sig\":\"abc\",\"userId\":\"u\"}"})", R"({"text":"{\"sig\":\"***\",\"userId\":\"***\"}"})"},
        // Names that only contain a secret name stay.
        {R"({"signal":"a","mysig":"b","sigx":"c"})", R"({"signal":"a","mysig":"b","sigx":"c"})"},
        {"no json here: sig userId", "no json here: sig userId"},
    };
    for (const auto& c : cases) EXPECT_EQ(mask_secret_fields(c.in), c.out) << c.in;
}

class SdkLogFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Restores the threshold that tests change, and moves the log off the test's own file, so
        // that neither carries over into the next test.
        sdk_log_set_level(LOG_WARN);
        sdk_log_open(dir_.file("after.log").c_str());
    }
    TempDir dir_;
};

TEST_F(SdkLogFileTest, ThresholdDecidesWhatIsWritten) {
    const std::string path = dir_.file("core.log");
    sdk_log_open(path.c_str());
    sdk_log_set_level(LOG_WARN);
    QLOG(LOG_DEBUG, "debug %d", 1);
    QLOG(LOG_INFO, "info");
    // Keep this call directly above the next statement, which takes its line number as __LINE__ -
    // 1. Anything put between the two breaks the expected location.
    QLOG(LOG_ERROR, "error %s", "two");
    const int line = __LINE__ - 1;
    sdk_log_set_level(LOG_DEBUG);
    QLOG(LOG_DEBUG, "debug now");

    const std::string text = read_file(path);
    EXPECT_EQ(text.find("debug 1"), std::string::npos);
    EXPECT_EQ(text.find("info"), std::string::npos);
    const std::string loc = "tests/sdk_log#" + std::to_string(line) + " tests/sdk_log:" + std::to_string(line) + "() error two\n";
    EXPECT_NE(text.find(" LOG_ERROR |"), std::string::npos);
    EXPECT_NE(text.find(loc), std::string::npos) << text;
    EXPECT_NE(text.find("() debug now\n"), std::string::npos);
}

// The limit itself still counts as small enough: a file of exactly kLogRestartSize bytes is
// appended to, and one byte more empties it. The filler 'x' does not occur in the new log line, so
// finding one would mean old content survived.
TEST_F(SdkLogFileTest, FileOverOneMebibyteStartsAnew) {
    const struct {
        long long size;
        bool kept;
    } cases[] = {{kLogRestartSize, true}, {kLogRestartSize + 1, false}, {10, true}};
    for (const auto& c : cases) {
        const std::string path = dir_.file("size-" + std::to_string(c.size) + ".log");
        write_file(path, std::string(static_cast<std::size_t>(c.size), 'x'));
        sdk_log_open(path.c_str());
        QLOG(LOG_ERROR, "after open");
        const std::string text = read_file(path);
        if (c.kept) {
            EXPECT_EQ(text.substr(0, static_cast<std::size_t>(c.size)), std::string(static_cast<std::size_t>(c.size), 'x'));
        } else {
            EXPECT_EQ(text.find('x'), std::string::npos) << c.size;
        }
        EXPECT_NE(text.find("after open\n"), std::string::npos) << c.size;
    }
}

TEST_F(SdkLogFileTest, MissingFileIsCreatedAndNonAsciiPathWorks) {
    const std::string path = dir_.file("журнал-日志.log");
    sdk_log_open(path.c_str());
    QLOG(LOG_ERROR, "hello");
    EXPECT_NE(read_file(path).find("hello"), std::string::npos);
}

TEST_F(SdkLogFileTest, LoggedSecretsNeverReachTheFile) {
    const std::string path = dir_.file("secret.log");
    sdk_log_open(path.c_str());
    // The secret arrives through the %s argument and not in the format string, so masking has to
    // work on the finished text.
    QLOG(LOG_ERROR, "cfg:%s", R"({"secretKey":"0123456789abcdef","sdkLog":{"enable":1}})");
    const std::string text = read_file(path);
    EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
    EXPECT_NE(text.find(R"("secretKey":"***")"), std::string::npos);
}

// Comparing the whole file proves that there is no time stamp or level, that a newline is added,
// and that masking applies here too. LOG_NONE is set to show that the threshold does not hold this
// line back.
TEST_F(SdkLogFileTest, PlainLineHasNoPrefixAndIgnoresTheThreshold) {
    const std::string path = dir_.file("plain.log");
    sdk_log_open(path.c_str());
    sdk_log_set_level(LOG_NONE);
    sdk_log_write_line("count %d of %s", 3, R"({"sig":"abc"})");
    EXPECT_EQ(read_file(path), "count 3 of {\"sig\":\"***\"}\n");
}

}  // namespace
}  // namespace qorel
