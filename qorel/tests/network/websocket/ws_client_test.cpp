#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>

#include "net_test_support.h"
#include "network/websocket/ws_client.h"

namespace qorel {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using testing::WaitUntil;
using testing::WorkerNet;

std::string unmask(const std::string& frame, std::size_t header) {
    const std::string mask = frame.substr(header, 4);
    std::string payload = frame.substr(header + 4);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
    return payload;
}

TEST(WsFrame, LengthFormsAndMaskingAtTheBoundaries) {
    const uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    struct Case { std::size_t size; std::size_t header; uint8_t lengthByte; };
    const Case cases[] = {{0, 2, 0x80}, {125, 2, 0x80 | 125}, {126, 4, 0x80 | 126}, {65535, 4, 0x80 | 126}, {65536, 10, 0x80 | 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::string payload(c.size, '\0');
        for (std::size_t i = 0; i < c.size; ++i) payload[i] = static_cast<char>(i * 7);
        const std::string frame = WsConnection::MaskedFrame(0x2, payload, mask);
        ASSERT_EQ(frame.size(), c.header + 4 + c.size);
        EXPECT_EQ(static_cast<uint8_t>(frame[0]), 0x82);
        EXPECT_EQ(static_cast<uint8_t>(frame[1]), c.lengthByte);
        uint64_t len = static_cast<uint8_t>(frame[1]) & 0x7f;
        if (len == 126) len = (uint64_t(uint8_t(frame[2])) << 8) | uint8_t(frame[3]);
        if (len == 127) {
            len = 0;
            for (int i = 2; i < 10; ++i) len = (len << 8) | uint8_t(frame[i]);
        }
        EXPECT_EQ(len, c.size);
        EXPECT_EQ(unmask(frame, c.header), payload);
    }
}

TEST(WsFrame, AcceptValueOfTheRfcExample) {
    EXPECT_EQ(WsConnection::AcceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

// A server that answers the upgrade and then writes scripted bytes, collecting what the client
// sends back until it closes.
class ScriptedServer {
public:
    explicit ScriptedServer(std::function<std::string(const std::string& key)> script)
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), script_(std::move(script)) {
        port = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Run(); });
    }
    ~ScriptedServer() {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        thread_.join();
    }
    std::string Received() {
        std::lock_guard<std::mutex> g(lock_);
        return received_;
    }
    std::atomic<bool> done{false};
    std::string request;
    uint16_t port = 0;

private:
    void Run() {
        boost::system::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (ec) return;
        std::string head;
        char c;
        while (head.find("\r\n\r\n") == std::string::npos && asio::read(socket, asio::buffer(&c, 1), ec) == 1) head += c;
        request = head;
        const auto k = head.find("Sec-WebSocket-Key: ");
        const std::string key = k == std::string::npos ? "" : head.substr(k + 19, 24);
        asio::write(socket, asio::buffer(script_(key)), ec);
        char buf[4096];
        for (;;) {
            const std::size_t n = socket.read_some(asio::buffer(buf), ec);
            if (ec) break;
            std::lock_guard<std::mutex> g(lock_);
            received_.append(buf, n);
        }
        done = true;
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::function<std::string(const std::string&)> script_;
    std::thread thread_;
    std::mutex lock_;
    std::string received_;
};

std::string upgrade_reply(const std::string& key) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
           WsConnection::AcceptFor(key) + "\r\n\r\n";
}

std::string server_frame(uint8_t first, const std::string& payload) {
    return std::string(1, static_cast<char>(first)) + static_cast<char>(payload.size()) + payload;
}

struct WsEvents {
    std::mutex lock;
    std::vector<std::string> log;
    void add(std::string e) {
        std::lock_guard<std::mutex> g(lock);
        log.push_back(std::move(e));
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> g(lock);
        return log;
    }
};

std::shared_ptr<WsConnection> connect(WorkerNet& w, uint16_t port, WsEvents& ev) {
    return w.Run([&] {
        auto c = WsConnection::Create(w.net->io(), [&ev](WsConnection&, WsConnection::Event e, const WsConnection::EventData& d) {
            switch (e) {
                case WsConnection::Event::Connect: ev.add("connect:" + std::to_string(d.connectError)); break;
                case WsConnection::Event::HandshakeDone: ev.add("handshake:" + std::to_string(d.httpStatus)); break;
                case WsConnection::Event::Frame: ev.add("frame:" + std::to_string(d.opcode) + ":" + d.payload); break;
                case WsConnection::Event::Close: ev.add("close"); break;
            }
        });
        EXPECT_TRUE(c->Connect("ws://127.0.0.1:" + std::to_string(port) + "/general?e=0&t=1", "tonvex"));
        return c;
    });
}

TEST(WsConnection, ReassemblesFragmentsAnswersPingAndEchoesClose) {
    ScriptedServer server([](const std::string& key) {
        std::string s = upgrade_reply(key);
        s += server_frame(0x01, "he");               // text, not final
        s += server_frame(0x89, "pq");               // ping between the fragments
        s += server_frame(0x80, std::string("l\xff", 2));  // continuation, final; not UTF-8
        s += server_frame(0x82, "bin");
        s += std::string("\x88\x02\x03\xe8", 4);     // close 1000
        return s;
    });
    WorkerNet w;
    WsEvents ev;
    auto conn = connect(w, server.port, ev);
    ASSERT_TRUE(WaitUntil([&] { return server.done.load(); }));
    ASSERT_TRUE(WaitUntil([&] { return ev.get().size() == 5; }));
    EXPECT_EQ(ev.get(), (std::vector<std::string>{"connect:0", "handshake:101", std::string("frame:1:hel\xff", 12), "frame:2:bin", "close"}));

    EXPECT_NE(server.request.find("GET /general?e=0&t=1 HTTP/1.1\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Sec-WebSocket-Protocol: tonvex\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Sec-WebSocket-Version: 13\r\n"), std::string::npos);
    EXPECT_NE(server.request.find("Host: 127.0.0.1:" + std::to_string(server.port) + "\r\n"), std::string::npos);
    EXPECT_EQ(conn->SecWebSocketKey().size(), 24u);

    // The client's answers: a masked pong with the ping's payload, then the close echo.
    const std::string got = server.Received();
    ASSERT_EQ(got.size(), 2u + 4 + 2 + 2u + 4 + 2);
    EXPECT_EQ(static_cast<uint8_t>(got[0]), 0x8A);
    EXPECT_EQ(static_cast<uint8_t>(got[1]), 0x82);
    EXPECT_EQ(unmask(got.substr(0, 8), 2), "pq");
    EXPECT_EQ(static_cast<uint8_t>(got[8]), 0x88);
    EXPECT_EQ(unmask(got.substr(8), 2), std::string("\x03\xe8", 2));
}

TEST(WsConnection, ProtocolViolationsEndTheConnection) {
    struct Case { const char* name; std::string frames; };
    const Case cases[] = {
        {"masked frame from the server", std::string("\x81\x81" "abcd" "x", 7)},
        {"continuation without a message", server_frame(0x80, "x")},
        {"fragmented ping", server_frame(0x09, "x")},
        {"reserved bits", server_frame(0xC1, "x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedServer server([&](const std::string& key) { return upgrade_reply(key) + c.frames + server_frame(0x81, "late"); });
        WorkerNet w;
        WsEvents ev;
        auto conn = connect(w, server.port, ev);
        ASSERT_TRUE(WaitUntil([&] { return !ev.get().empty() && ev.get().back() == "close"; }));
        EXPECT_EQ(ev.get(), (std::vector<std::string>{"connect:0", "handshake:101", "close"}));
    }
}

// The close frame the client sends back to a server's close frame with this payload: its status
// code, unmasked.
std::string close_answer(const std::string& payload) {
    ScriptedServer server([&](const std::string& key) { return upgrade_reply(key) + server_frame(0x88, payload); });
    WorkerNet w;
    WsEvents ev;
    auto conn = connect(w, server.port, ev);
    EXPECT_TRUE(WaitUntil([&] { return server.done.load(); }));
    EXPECT_TRUE(WaitUntil([&] { return !ev.get().empty() && ev.get().back() == "close"; }));
    const std::string got = server.Received();
    if (got.size() < 6 || static_cast<uint8_t>(got[0]) != 0x88) return "no close frame";
    return unmask(got, 2);
}

std::string code(unsigned c) { return {static_cast<char>(c >> 8), static_cast<char>(c & 0xff)}; }

TEST(WsConnection, CloseFramesThatBreakTheProtocolAreAnsweredWith1002) {
    const std::string protocol_error = code(1002);
    struct Case { const char* name; std::string payload; std::string answer; };
    const Case cases[] = {
        {"no payload", "", ""},
        {"normal closure with a reason", code(1000) + "bye", code(1000)},
        {"going away", code(1001), code(1001)},
        {"internal error", code(1011), code(1011)},
        {"try again later", code(1013), code(1013)},
        {"application code with a UTF-8 reason", code(4000) + "\xe4\xbd\xa0\xe5\xa5\xbd", code(4000)},
        {"below the range", code(999), protocol_error},
        {"reserved 1004", code(1004), protocol_error},
        {"no status received (never sent)", code(1005), protocol_error},
        {"abnormal closure (never sent)", code(1006), protocol_error},
        {"TLS failure (never sent)", code(1015), protocol_error},
        {"unassigned 1016", code(1016), protocol_error},
        {"unassigned 2999", code(2999), protocol_error},
        {"beyond the private range", code(5000), protocol_error},
        {"a single byte", std::string(1, '\x03'), protocol_error},
        {"reason that is not UTF-8", code(1000) + "\xff", protocol_error},
        {"reason with a truncated sequence", code(1000) + "\xe4\xbd", protocol_error},
        {"reason with an overlong form", code(1000) + "\xc0\xaf", protocol_error},
        {"reason with a surrogate", code(1000) + "\xed\xa0\x80", protocol_error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WsConnection::ValidClosePayload(c.payload), c.answer != protocol_error);
        EXPECT_EQ(close_answer(c.payload), c.answer);
    }
}

TEST(WsConnection, RefusedConnectAndCloseNowEachEndWithOneClose) {
    WorkerNet w;
    uint16_t closed_port;
    {
        asio::io_context io;
        tcp::acceptor a(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        closed_port = a.local_endpoint().port();
    }
    WsEvents refused;
    connect(w, closed_port, refused);
    ASSERT_TRUE(WaitUntil([&] { return refused.get().size() == 2; }));
    EXPECT_NE(refused.get()[0], "connect:0");
    EXPECT_EQ(refused.get()[1], "close");

    ScriptedServer server([](const std::string& key) { return upgrade_reply(key); });
    WsEvents ev;
    auto conn = connect(w, server.port, ev);
    ASSERT_TRUE(WaitUntil([&] { return ev.get().size() == 2; }));
    w.Run([&] {
        conn->CloseNow();
        conn->CloseNow();
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return server.done.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ev.get(), (std::vector<std::string>{"connect:0", "handshake:101", "close"}));
    EXPECT_EQ(server.Received(), "");  // closed at once, without a close frame
}

TEST(WsConnection, UnusableUrlStartsNothing) {
    WorkerNet w;
    for (const char* url : {"http://127.0.0.1:1/x", "ws://:80/x", "ws://host:port/x"}) {
        SCOPED_TRACE(url);
        w.Run([&] {
            auto c = WsConnection::Create(w.net->io(), [](WsConnection&, WsConnection::Event, const WsConnection::EventData&) {
                ADD_FAILURE() << "no event expected";
            });
            EXPECT_FALSE(c->Connect(url, "tonvex"));
            return 0;
        });
    }
}

}  // namespace
}  // namespace qorel
