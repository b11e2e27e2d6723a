#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include "log_test_support.h"
#include "net_test_support.h"
#include "network/http/impl/http_session_impl.h"
#include "network/log.h"
#include "network/websocket/ws_client.h"

namespace qorel {
namespace {

using testing::TempDir;
using testing::read_file;
using testing::utc;
using testing::WaitUntil;
using testing::WorkerNet;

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

// The connection layer writes its own diagnostic lines through this writer, at debug level, with
// its source path and "path:line" as place: a connection refused by a closed loopback port shows
// its resolve, its failed connect and its close.
TEST(NetLogTest, ConnectionLayerLinesGoThroughTheWriter) {
    uint16_t closed_port;
    {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor a(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closed_port = a.local_endpoint().port();
    }
    const std::string port = std::to_string(closed_port);
    struct Case {
        const char* source;
        std::function<void(WorkerNet&, std::atomic<bool>& ended)> open;
    };
    const Case cases[] = {
        {"network/websocket/ws_client.cpp",
         [&](WorkerNet& w, std::atomic<bool>& ended) {
             auto c = WsConnection::Create(w.net->io(), [&ended](WsConnection&, WsConnection::Event e, const WsConnection::EventData&) {
                 if (e == WsConnection::Event::Close) ended = true;
             });
             EXPECT_TRUE(c->Connect("ws://127.0.0.1:" + port + "/x", "tonvex"));
         }},
        {"network/http/impl/http_session_impl.cpp",
         [&](WorkerNet& w, std::atomic<bool>& ended) {
             HttpSessionImpl::Handlers h;
             h[kHttpFailed] = [&ended](const std::string&) { ended = true; };
             HttpSessionImpl::Create(w.net.get(), std::move(h))->Run("127.0.0.1", port, "/x", "", "", 5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        for (int level : {1, 3}) {
            TempDir dir;
            const std::string path = dir.file("net.log");
            log_open_file(path.c_str());
            log_set_level(level);
            std::atomic<bool> ended{false};
            {
                WorkerNet w;
                w.Run([&] {
                    c.open(w, ended);
                    return 0;
                });
                ASSERT_TRUE(WaitUntil([&] { return ended.load(); }));
            }
            log_set_level(1);
            log_open_file(dir.file("after.log").c_str());
            const std::string text = read_file(path);
            if (level == 1) {
                EXPECT_EQ(text, "");
                continue;
            }
            const std::string prefix = std::string(" ") + c.source + "#49 " + c.source + ":";
            EXPECT_NE(text.find(prefix), std::string::npos) << text;
            EXPECT_NE(text.find("resolving 127.0.0.1:" + port + "\n"), std::string::npos) << text;
            EXPECT_NE(text.find("failed: "), std::string::npos) << text;
            EXPECT_NE(text.find(" closed\n"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace qorel
