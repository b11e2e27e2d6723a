#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "evaluation_service.h"
#include "net_test_support.h"
#include "network/websocket/candidates.h"
#include "network/websocket/websocket_session.h"
#include "util/sha1.h"

namespace qorel {
namespace {

using evaluation::EvaluationService;
using evaluation::Fault;
using evaluation::PortOptions;
using testing::WaitUntil;
using testing::WorkerNet;

constexpr const char* kSuffix = "r7Qn";

struct Recorder {
    std::mutex lock;
    std::vector<std::pair<int, std::string>> events;
    std::vector<std::shared_ptr<WebsocketSession>> opened;
    void add(int type, const std::string& text, const std::shared_ptr<WebsocketSession>& s = nullptr) {
        std::lock_guard<std::mutex> g(lock);
        events.emplace_back(type, text);
        if (type == kWsOpen && s) opened.push_back(s);
    }
    std::vector<std::pair<int, std::string>> get() {
        std::lock_guard<std::mutex> g(lock);
        return events;
    }
    std::size_t count(int type) {
        std::size_t n = 0;
        for (const auto& e : get()) n += e.first == type;
        return n;
    }
};

WebsocketSession::Handlers recording(Recorder& r, std::function<void(const std::shared_ptr<WebsocketSession>&)> on_open = {}) {
    WebsocketSession::Handlers h;
    h[kWsMessage] = [&r](const std::shared_ptr<WebsocketSession>&, const std::string& t) { r.add(kWsMessage, t); };
    h[kWsOpen] = [&r, on_open](const std::shared_ptr<WebsocketSession>& s, const std::string& t) {
        r.add(kWsOpen, t, s);
        if (on_open) on_open(s);
    };
    h[kWsError] = [&r](const std::shared_ptr<WebsocketSession>& s, const std::string& t) { r.add(kWsError, t); };
    return h;
}

const std::string kConnect = R"({"cmd":"connect","param":{"app":{"applicationId":"app-1","sig":"s","timestamp":"1700000000"}}})";
const std::string kStart = R"({"cmd":"start","param":{"request":{"coreType":"sent.eval.ru"}}})";
const std::string kStop = R"({"cmd":"stop"})";

TEST(WebsocketSession, RequestRoundTripInPlainAndEncipheredMode) {
    // The service's accept value seeds the receive key as it was sent, also when it is not the
    // one RFC 6455 derives from our key.
    struct Case { int e; Fault fault; };
    for (const Case c : {Case{0, Fault::None}, Case{2, Fault::None}, Case{2, Fault::WrongAccept}}) {
        const int e = c.e;
        SCOPED_TRACE(::testing::Message() << "e " << e << ", fault " << int(c.fault));
        EvaluationService service(kSuffix);
        PortOptions o;
        o.wsFault = c.fault;
        const uint16_t port = service.AddPort(o);
        WorkerNet w;
        Recorder r;
        std::shared_ptr<WebsocketSession> keep;
        w.Run([&] {
            auto s = WebsocketSession::Create(w.net.get(), recording(r, [](const std::shared_ptr<WebsocketSession>& s) {
                s->Send({kItemConnect, kConnect});
                s->Send({kItemStart, kStart});
                s->Send({kItemAudio, std::string("\x00\x01\xff\x10", 4)});
                s->Send({kItemStop, kStop});
            }), 0, kSuffix);
            keep = s->Connect("127.0.0.1", std::to_string(port), "/sent.eval.ru", e, 5);
            return 0;
        });
        ASSERT_TRUE(WaitUntil([&] { return r.count(kWsMessage) == 1; }));
        const auto events = r.get();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], std::make_pair(int(kWsOpen), std::string()));
        const auto reply = nlohmann::json::parse(events[1].second);
        EXPECT_EQ(reply["eof"], 1);
        EXPECT_EQ(reply["audioBytes"], 4);

        // The pong to the ping before the reply may still be on its way.
        ASSERT_TRUE(WaitUntil([&] { return service.Connections().at(0).pongs == 1; }));
        const auto seen = service.Connections();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].e, e);
        EXPECT_EQ(seen[0].path, "/sent.eval.ru");
        EXPECT_EQ(seen[0].protocolHeader, "tonvex");
        EXPECT_FALSE(seen[0].decipherFailed);
        EXPECT_FALSE(seen[0].badFrame);
        EXPECT_EQ(seen[0].texts, (std::vector<std::string>{kConnect, kStart, kStop}));
        EXPECT_EQ(seen[0].audioFrames, 1);

        // After the connect message the send key comes from its applicationId and timestamp.
        w.Run([&] {
            if (e == 2) EXPECT_EQ(keep->SendKey(), sha1_raw(std::string("app-1") + "1700000000" + kSuffix));
            return 0;
        });
    }
}

TEST(WebsocketSession, FailedHandshakesReportOneErrorAndNeverOpen) {
    struct Case { Fault fault; const char* error; };
    const Case cases[] = {
        {Fault::Refuse, kWsErrConnect},
        {Fault::Non101, kWsErrHandshake},
        {Fault::NoAccept, kWsErrNoAccept},
    };
    EvaluationService service(kSuffix);
    WorkerNet w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        PortOptions o;
        o.wsFault = c.fault;
        const uint16_t port = service.AddPort(o);
        Recorder r;
        w.Run([&] {
            WebsocketSession::Create(w.net.get(), recording(r), 0, kSuffix)->Connect("127.0.0.1", std::to_string(port), "/x", 2, 5);
            return 0;
        });
        ASSERT_TRUE(WaitUntil([&] { return !r.get().empty(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // the close that follows stays silent
        EXPECT_EQ(r.get(), (std::vector<std::pair<int, std::string>>{{kWsError, c.error}}));
    }
}

TEST(WebsocketSession, ShutdownSilencesTheCloseAndTimeoutCoversOnlyTheConnect) {
    EvaluationService service(kSuffix);
    const uint16_t port = service.AddPort();
    PortOptions silent;
    silent.wsFault = Fault::NoHandshake;
    const uint16_t hanging = service.AddPort(silent);
    WorkerNet w;

    Recorder r;
    w.Run([&] {
        WebsocketSession::Create(w.net.get(), recording(r, [](const std::shared_ptr<WebsocketSession>& s) { s->Shutdown(); }), 0,
                                 kSuffix)
            ->Connect("127.0.0.1", std::to_string(port), "/x", 0, 1);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return service.Connections().size() == 1 && service.Connections()[0].clientClosed; }));
    EXPECT_EQ(r.get(), (std::vector<std::pair<int, std::string>>{{kWsOpen, ""}}));

    // Connected but never answered: the connect time-out (1 s) does not fire after the TCP
    // connect. A connection that cannot even start fails through the time-out alone.
    Recorder h, u;
    w.Run([&] {
        WebsocketSession::Create(w.net.get(), recording(h), 0, kSuffix)->Connect("127.0.0.1", std::to_string(hanging), "/x", 0, 1);
        WebsocketSession::Create(w.net.get(), recording(u), 0, kSuffix)->Connect("", "1", "/x", 0, 1);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return !u.get().empty(); }, std::chrono::milliseconds(2000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(u.get(), (std::vector<std::pair<int, std::string>>{{kWsError, kWsErrConnectTimeout}}));
    EXPECT_TRUE(h.get().empty());
}

std::vector<ServerEntry> entries(const std::vector<uint16_t>& ports) {
    std::vector<ServerEntry> out;
    for (auto p : ports) out.push_back({"127.0.0.1", std::to_string(p), ""});
    return out;
}

TEST(Candidates, FirstHandshakeWinsAndTheOthersAreClosed) {
    auto owned = std::make_unique<EvaluationService>(kSuffix);
    EvaluationService& service = *owned;
    PortOptions slow;
    slow.handshakeDelayMs = 300;
    PortOptions hang;
    hang.wsFault = Fault::NoHandshake;
    const uint16_t slow_port = service.AddPort(slow);
    const uint16_t hang_port = service.AddPort(hang);
    const uint16_t fast_port = service.AddPort();
    WorkerNet w;
    Recorder r;
    std::shared_ptr<Candidates> race;
    w.Run([&] {
        race = Candidates::Create(w.net.get(), kSuffix);
        race->Elect(entries({slow_port, hang_port, fast_port}), "/x", recording(r), 0, 5);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return r.count(kWsOpen) >= 1; }));
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto& c : service.Connections())
            if (c.port == slow_port && c.clientClosed) return true;
        return false;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the slow server's answer
    EXPECT_EQ(r.count(kWsOpen), 1u);
    EXPECT_EQ(r.count(kWsError), 0u);
    {
        std::lock_guard<std::mutex> g(r.lock);
        ASSERT_EQ(r.opened.size(), 1u);
        EXPECT_EQ(r.opened[0]->Id(), 2);
    }
    // The winner's later failure goes straight to the owner with its own text.
    w.Run([&] {
        r.opened[0]->closing = false;
        return 0;
    });
    owned.reset();  // the server goes away
    ASSERT_TRUE(WaitUntil([&] { return r.count(kWsError) == 1; }));
    EXPECT_EQ(r.get().back().second, kWsErrClosed);
}

TEST(Candidates, AllFailedIsReportedOnceAndAnEmptyListDoesNothing) {
    EvaluationService service(kSuffix);
    std::vector<uint16_t> ports;
    for (Fault f : {Fault::Refuse, Fault::Non101, Fault::NoAccept}) {
        PortOptions o;
        o.wsFault = f;
        ports.push_back(service.AddPort(o));
    }
    WorkerNet w;
    Recorder r, none;
    w.Run([&] {
        Candidates::Create(w.net.get(), kSuffix)->Elect(entries(ports), "/x", recording(r), 0, 5);
        Candidates::Create(w.net.get(), kSuffix)->Elect({}, "/x", recording(none), 0, 5);
        return 0;
    });
    ASSERT_TRUE(WaitUntil([&] { return !r.get().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(r.get(), (std::vector<std::pair<int, std::string>>{{kWsError, kWsErrAllFailed}}));
    EXPECT_TRUE(none.get().empty());
}

}  // namespace
}  // namespace qorel
