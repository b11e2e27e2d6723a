#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio.hpp>

#include "net_test_support.h"
#include "network/http/impl/http_session_impl.h"

namespace qorel {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using testing::WaitUntil;
using testing::WorkerNet;

// Accepts one connection, reads the request (head and Content-Length bytes), then sends reply
// after delay (an empty reply closes without answering).
class OneShotServer {
public:
    OneShotServer(std::string reply, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)), reply_(std::move(reply)), delay_(delay) {
        port = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Run(); });
    }
    ~OneShotServer() { thread_.join(); }
    std::string request;
    uint16_t port;

private:
    void Run() {
        tcp::socket s(io_);
        boost::system::error_code ec;
        acceptor_.accept(s, ec);
        if (ec) return;
        std::string in;
        char c;
        while (in.find("\r\n\r\n") == std::string::npos && asio::read(s, asio::buffer(&c, 1), ec) == 1) in += c;
        const auto cl = in.find("Content-Length: ");
        const std::size_t len = cl == std::string::npos ? 0 : std::stoul(in.substr(cl + 16));
        std::string body(len, '\0');
        if (len) asio::read(s, asio::buffer(body), ec);
        request = in + body;
        std::this_thread::sleep_for(delay_);
        if (!reply_.empty()) asio::write(s, asio::buffer(reply_), ec);
        s.shutdown(tcp::socket::shutdown_both, ec);
    }
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::string reply_;
    std::chrono::milliseconds delay_;
    std::thread thread_;
};

struct Seen {
    std::mutex lock;
    std::vector<std::pair<int, std::string>> events;
    HttpSessionImpl::Handlers handlers() {
        HttpSessionImpl::Handlers h;
        for (int type : {kHttpReply, kHttpConnected, kHttpFailed})
            h[type] = [this, type](const std::string& t) {
                std::lock_guard<std::mutex> g(lock);
                events.emplace_back(type, t);
            };
        return h;
    }
    std::vector<std::pair<int, std::string>> get() {
        std::lock_guard<std::mutex> g(lock);
        return events;
    }
};

using Events = std::vector<std::pair<int, std::string>>;

TEST(HttpSession, RequestFormsAndReplyWhateverItsStatus) {
    struct Case { const char* name; std::string body; std::string head; };
    const std::string binary("a\0b\r\nc", 6);
    const Case cases[] = {
        {"empty body goes as GET", "", "GET /sdk.cfg HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nContent-Length: 0\r\nX-A: 1\r\n\r\n"},
        {"body goes as POST with its exact length", binary, "POST /sdk.cfg HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nContent-Length: 6\r\nX-A: 1\r\n\r\n"},
    };
    WorkerNet w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneShotServer server("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops");
        Seen seen;
        w.Run([&] {
            HttpSessionImpl::Create(w.net.get(), seen.handlers())->Run("127.0.0.1", std::to_string(server.port), "/sdk.cfg", c.body, "X-A: 1\r\n", 5);
            return 0;
        });
        ASSERT_TRUE(WaitUntil([&] { return seen.get().size() == 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the close afterwards stays silent
        EXPECT_EQ(seen.get(), (Events{{kHttpConnected, "0"}, {kHttpReply, "oops"}}));
        std::string head = c.head;
        head.replace(head.find("%P"), 2, std::to_string(server.port));
        EXPECT_EQ(server.request, head + c.body);
    }
}

TEST(HttpSession, TheWriterTakesTheRequestFromTheUrl) {
    struct Case { const char* url; std::string head; };
    const Case cases[] = {
        {"http://127.0.0.1:%P", "GET / HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nContent-Length: 0\r\n\r\n"},
        {"http://user:pw@127.0.0.1:%P/s?x=1",
         "GET /s?x=1 HTTP/1.1\r\nHost: 127.0.0.1:%P\r\nContent-Length: 0\r\nAuthorization: Basic dXNlcjpwdw==\r\n\r\n"},
    };
    const auto with_port = [](std::string text, uint16_t port) {
        for (std::size_t at; (at = text.find("%P")) != std::string::npos;) text.replace(at, 2, std::to_string(port));
        return text;
    };
    WorkerNet w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        Seen seen;
        bool written = false;
        w.Run([&] {
            written = write_http_request(*HttpSessionImpl::Create(w.net.get(), seen.handlers()), with_port(c.url, server.port), "", "");
            return 0;
        });
        ASSERT_TRUE(written);
        ASSERT_TRUE(WaitUntil([&] { return seen.get().size() == 2; }));
        EXPECT_EQ(server.request, with_port(c.head, server.port));
    }
    // URLs it cannot use open nothing.
    for (const char* url : {"https://127.0.0.1:443/", "ftp://127.0.0.1/", "127.0.0.1:80/", "http://127.0.0.1:x/"}) {
        SCOPED_TRACE(url);
        Seen seen;
        bool written = true;
        w.Run([&] {
            written = write_http_request(*HttpSessionImpl::Create(w.net.get(), seen.handlers()), url, "", "");
            return 0;
        });
        EXPECT_FALSE(written);
    }
}

TEST(HttpSession, FailuresAreReportedOnce) {
    WorkerNet w;
    uint16_t closed_port;
    {
        asio::io_context io;
        tcp::acceptor a(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        closed_port = a.local_endpoint().port();
    }
    Seen refused;
    w.Run([&] {
        HttpSessionImpl::Create(w.net.get(), refused.handlers())->Run("127.0.0.1", std::to_string(closed_port), "/", "", "", 5);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return !refused.get().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(refused.get(), (Events{{kHttpFailed, kHttpErrConnect}}));

    // An address no connection can even be started for (what an unreadable server entry scans
    // to) fails when its deadline passes, although nothing else holds the session.
    for (const auto& address : {std::pair<std::string, std::string>{"", "0"}, {"127.0.0.1", "-5"}}) {
        SCOPED_TRACE(address.first + ":" + address.second);
        Seen unusable;
        w.Run([&] {
            HttpSessionImpl::Create(w.net.get(), unusable.handlers())->Run(address.first, address.second, "/", "x", "", 1);
            return 0;
        });
        ASSERT_TRUE(WaitUntil([&] { return !unusable.get().empty(); }));
        EXPECT_EQ(unusable.get(), (Events{{kHttpFailed, kHttpErrTimeout}}));
    }

    OneShotServer closes("");
    Seen unfinished;
    w.Run([&] {
        HttpSessionImpl::Create(w.net.get(), unfinished.handlers())->Run("127.0.0.1", std::to_string(closes.port), "/", "x", "", 5);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return unfinished.get().size() == 2; }));
    EXPECT_EQ(unfinished.get(), (Events{{kHttpConnected, "0"}, {kHttpFailed, kHttpErrUnfinished}}));

    // A reply after the deadline is not delivered.
    OneShotServer late("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", std::chrono::milliseconds(1200));
    Seen timed_out;
    std::shared_ptr<HttpSessionImpl> keep;
    w.Run([&] {
        keep = HttpSessionImpl::Create(w.net.get(), timed_out.handlers())->Run("127.0.0.1", std::to_string(late.port), "/", "", "", 1);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return timed_out.get().size() == 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(timed_out.get(), (Events{{kHttpConnected, "0"}, {kHttpFailed, kHttpErrTimeout}}));
    w.Run([&] {
        keep.reset();
        return 0;
    });
}

}  // namespace
}  // namespace qorel
