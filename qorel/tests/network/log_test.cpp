#include <gtest/gtest.h>

#include "log_test_support.h"
#include "network/log.h"

namespace qorel {
namespace {

using testing::TempDir;
using testing::read_file;
using testing::utc;

TEST(NetLogTest, GoldenLineHasFixedNumberAndPlace) {
    EXPECT_EQ(format_net_log_line(utc(2023, 12, 31, 23, 30, 0, 5), "src/net.c", "src/net.c:812", "resolving h"),
              "2024-01-01 07:30:00.005  src/net.c#49 src/net.c:812() resolving h");
}

TEST(NetLogTest, ThresholdAndFile) {
    TempDir dir;
    const std::string path = dir.file("net.log");
    log_open_file(path.c_str());
    log_set_level(1);
    log_print(3, "src/net.c", "src/net.c:10", "hidden %d", 1);
    log_set_level(3);
    log_print(3, "src/net.c", "src/net.c:11", "shown %d", 2);
    log_open_file("");  // ignored
    log_print(3, "src/net.c", "src/net.c:12", "still here");
    const std::string text = read_file(path);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find(" src/net.c#49 src/net.c:11() shown 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("still here\n"), std::string::npos);
    log_set_level(1);
    log_open_file(dir.file("after.log").c_str());
}

}  // namespace
}  // namespace qorel
