/*
 * Checks PollEngine over a wrapped engine that records the calls reaching it and reports through
 * hooks. Start, Feed and Stop only queue tasks; Poll, called here by the test itself, runs them
 * against the wrapped engine, and whatever the hooks report travels back through PollEngine to the
 * fixture's vectors. On that path the tests follow replays, held errors, cancels and unreadable
 * replies. One test brings in a real worker thread, because a cancel is then posted instead of run
 * at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "callcenter/call_center.h"
#include "engine/retry/retry_engine.h"
#include "net_test_support.h"

namespace qorel {
namespace {

// The engine under the poll engine: records the calls that reach it; hooks make it report.
class Wrapped : public Engine {
public:
    std::string Name() const override { return "Wrapped"; }
    bool SwitchToNativeOnRetry(int flag) override { return flag == 0; }
    std::vector<std::string> calls;
    // The number starts again at 1 with each start, so the third feed of a replay is 3 once more.
    // Feeds are counted only while this hook is set.
    std::function<void(int feed_number)> onFeed;
    std::function<void()> onStop;
    int feeds = 0;
    // Called from a hook, this reports while PollEngine is still inside its own call to start,
    // feed or stop.
    void Report(const std::string& text) { call_success(text, 0); }
    void Fail(int32_t code) { call_error(code, "failed"); }

protected:
    int32_t start(const Startparam&) override {
        calls.push_back("start");
        feeds = 0;
        return 0;
    }
    int32_t feed(const std::string& audio) override {
        calls.push_back("feed:" + audio);
        if (onFeed) onFeed(++feeds);
        return 0;
    }
    int32_t stop() override {
        calls.push_back("stop");
        if (onStop) onStop();
        return 0;
    }
    int32_t cancel() override {
        calls.push_back("cancel");
        return cancelResult;
    }

public:
    int32_t cancelResult = 0;
};

class PollEngineTest : public ::testing::Test {
protected:
    // Hooks have to be set after this call, since it builds a new wrapped engine each time. The
    // pointer is taken before ownership moves away and is good only as long as engine_ holds that
    // object. The result handler answers true to every text, so a request that stays open does so
    // because of the text's eof and not the answer.
    void Make(NetManager* net = nullptr) {
        auto w = std::make_unique<Wrapped>();
        w->Init(Config("{}"), nullptr, nullptr, net);
        wrapped_ = w.get();
        engine_ = std::make_unique<PollEngine>(
            Config("{}"), [this](const std::string& t, int32_t) { results_.push_back(t); return true; },
            [this](int32_t c, const std::string&) { errors_.push_back(c); }, std::move(w), net);
    }
    // Only queues the request, with the blocks "1", "2" and so on; nothing reaches the wrapped
    // engine before a Poll. A failed ASSERT leaves this helper, not the calling test.
    void Request(const std::string& param, int feeds) {
        ASSERT_EQ(engine_->Start(Startparam(param)), 0);
        for (int i = 1; i <= feeds; ++i) ASSERT_EQ(engine_->Feed(std::to_string(i)), 0);
        ASSERT_EQ(engine_->Stop(), 0);
    }
    std::vector<std::string> FedBlocks() const {
        std::vector<std::string> out;
        for (const auto& c : wrapped_->calls)
            if (c.rfind("feed:", 0) == 0) out.push_back(c.substr(5));
        return out;
    }

    // Tests add top-level members by inserting text that begins with a comma just before the last
    // character, the closing brace.
    const std::string param_ = R"({"request":{"coreType":"sent.eval.ru"},"audio":{"audioType":"wav"}})";
    std::unique_ptr<PollEngine> engine_;
    // Not owned; engine_ holds the object.
    Wrapped* wrapped_ = nullptr;
    std::vector<std::string> results_;
    std::vector<int32_t> errors_;
};

TEST_F(PollEngineTest, TasksRunOnThePollAndTheFinalResultIsDeliveredOnce) {
    Make();
    wrapped_->onStop = [this] {
        wrapped_->Report(R"({"eof":0,"partial":1})");
        wrapped_->Report(R"({"eof":1,"result":{}})");
    };
    Request(param_, 5);
    EXPECT_TRUE(wrapped_->calls.empty());  // nothing runs on the caller's thread
    // One pass runs all seven queued tasks and delivers both reports.
    engine_->Poll();
    EXPECT_EQ(wrapped_->calls, (std::vector<std::string>{"start", "feed:1", "feed:2", "feed:3", "feed:4", "feed:5", "stop"}));
    EXPECT_EQ(results_, (std::vector<std::string>{R"({"eof":0,"partial":1})", R"({"eof":1,"result":{}})"}));
    EXPECT_EQ(engine_->GetStatus(), kStatusReady);
    engine_->Poll();
    EXPECT_EQ(results_.size(), 2u);
}

// In the first row the third feed fails with a code listed in reassessId, so no error is delivered
// and the whole request is sent a second time. If that fails too, the error goes out once and no
// third start follows. With networkDiagnosis set or the code not listed, the error is delivered
// after a single start.
TEST_F(PollEngineTest, ReplayCodeSendsTheRecordedRequestOnce) {
    struct Case {
        const char* name;
        std::string extra;        // added to the start parameter
        bool replayFails;
        std::vector<std::string> results;
        std::vector<int32_t> errors;
        int starts;
    };
    const Case cases[] = {
        {"replay succeeds", R"(,"reassessId":["20009"])", false, {R"({"eof":1,"replayed":1})"}, {}, 2},
        {"replay fails again", R"(,"reassessId":["20009"])", true, {}, {kErrNetwork}, 2},
        {"network diagnosis: no replay", R"(,"reassessId":["20009"],"networkDiagnosis":true)", false, {}, {kErrNetwork}, 1},
        {"code not listed", R"(,"reassessId":["20013"])", false, {}, {kErrNetwork}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results_.clear();
        errors_.clear();
        Make();
        const auto starts = [this] {
            int n = 0;
            for (const auto& call : wrapped_->calls) n += call == "start";
            return n;
        };
        wrapped_->onFeed = [&](int n) {
            // The first sending fails at its third block in every row, the replay only where
            // replayFails is set.
            if (n == 3 && (starts() == 1 || c.replayFails)) wrapped_->Fail(kErrNetwork);
        };
        wrapped_->onStop = [&] {
            // Only the second sending gets an answer, so rows without a replay must end with no
            // result.
            if (starts() == 2 && !c.replayFails) wrapped_->Report(R"({"eof":1,"replayed":1})");
        };
        std::string param = param_;
        param.insert(param.size() - 1, c.extra);
        Request(param, 5);
        // Extra passes give a further, unwanted replay the chance to show up in the start count.
        for (int pass = 0; pass < 3; ++pass) engine_->Poll();
        EXPECT_EQ(results_, c.results);
        EXPECT_EQ(errors_, c.errors);
        EXPECT_EQ(starts(), c.starts);
        if (c.starts == 2 && !c.replayFails) {
            // The later feeds were recorded, not sent; the replay sends all five.
            EXPECT_EQ(FedBlocks(), (std::vector<std::string>{"1", "2", "3", "1", "2", "3", "4", "5"}));
        }
    }
}

// The parameter lists no replay codes, yet the first reply leads to a second sending. That reply
// is final by its eof but is not delivered; the caller sees only the second one.
TEST_F(PollEngineTest, ServiceCode42003BecomesAReplayCodeForTheRequest) {
    Make();
    int stops = 0;
    wrapped_->onStop = [&] {
        // The counter lives in the test, not in the wrapped engine, so it runs on across both
        // sendings.
        if (++stops == 1) wrapped_->Report(R"({"eof":1,"errId":42003,"error_msg":"again"})");
        else wrapped_->Report(R"({"eof":1,"result":"second"})");
    };
    Request(param_, 2);
    engine_->Poll();
    engine_->Poll();
    EXPECT_EQ(results_, (std::vector<std::string>{R"({"eof":1,"result":"second"})"}));
    EXPECT_EQ(stops, 2);
}

TEST_F(PollEngineTest, EnforceFeedHoldsErrorsUntilStop) {
    for (const bool hold : {true, false}) {
        SCOPED_TRACE(hold);
        errors_.clear();
        Make();
        std::string param = param_;
        if (hold) param.insert(param.size() - 1, R"(,"enforceFeed":true)");
        wrapped_->onFeed = [&](int n) {
            if (n == 1) wrapped_->Fail(kErrServerTimeout);
        };
        // Request would queue the stop as well, and the point is what two passes deliver before
        // any stop.
        engine_->Start(Startparam(param));
        engine_->Feed("1");
        engine_->Poll();
        engine_->Poll();
        EXPECT_EQ(errors_.size(), hold ? 0u : 1u);
        if (hold) {
            engine_->Stop();
            engine_->Poll();
            EXPECT_EQ(errors_, (std::vector<int32_t>{kErrServerTimeout}));
        }
    }
}

TEST_F(PollEngineTest, ReplyThatIsNotJsonBecomesTheNetworkReport) {
    Make();
    wrapped_->onStop = [this] { wrapped_->Report("<html>bad gateway</html>"); };
    Request(param_, 1);
    engine_->Poll();
    ASSERT_EQ(results_.size(), 1u);
    // Compared as parsed JSON, so the order of members does not matter here.
    EXPECT_EQ(nlohmann::json::parse(results_[0]),
              nlohmann::json::parse(R"({"eof":1,"errId":20009,"error_msg":"Network abnormal"})"));
    // The wrapped engine is told to cancel as well, since its own request is not over just because
    // the reply was unreadable.
    EXPECT_EQ(wrapped_->calls.back(), "cancel");
}

TEST_F(PollEngineTest, CancelDropsQueuedTasksAndThePendingDelivery) {
    Make();
    // Would produce a result if a queued feed still ran after the cancel.
    wrapped_->onFeed = [this](int n) {
        if (n == 1) wrapped_->Report(R"({"eof":1})");
    };
    engine_->Start(Startparam(param_));
    engine_->Feed("1");
    engine_->Feed("2");
    // Without a network manager the cancel reaches the wrapped engine inside this call, ahead of
    // the queued start and feeds, which then never run.
    engine_->Cancel();
    engine_->Poll();
    EXPECT_EQ(wrapped_->calls, (std::vector<std::string>{"cancel"}));
    EXPECT_TRUE(results_.empty());
    EXPECT_EQ(engine_->GetStatus(), kStatusReady);
    // The next start begins afresh.
    wrapped_->onFeed = nullptr;
    wrapped_->onStop = [this] { wrapped_->Report(R"({"eof":1,"n":2})"); };
    Request(param_, 1);
    engine_->Poll();
    EXPECT_EQ(results_, (std::vector<std::string>{R"({"eof":1,"n":2})"}));
}

// The cancel answers as the wrapped engine's cancel does; a refused one leaves the status.
TEST_F(PollEngineTest, CancelAnswersWithTheWrappedEnginesResult) {
    Make();
    for (const int32_t result : {0, -1}) {
        SCOPED_TRACE(result);
        wrapped_->cancelResult = result;
        ASSERT_EQ(engine_->Start(Startparam(param_)), 0);
        EXPECT_EQ(engine_->Cancel(), result);
        EXPECT_EQ(engine_->GetStatus(), result == 0 ? kStatusReady : kStatusStarted);
        // A refused cancel leaves the engine started, so the status is set back by hand for the
        // next round.
        engine_->SetStatus(kStatusReady);
    }
}

TEST_F(PollEngineTest, WhileACancelIsUnderWayOnlyTheCancelledRequestIsSilenced) {
    // With the worker running, the wrapped engine's cancel waits for the worker's next pass.
    // Late reports of the cancelled request are dropped meanwhile; a refusal of the caller's own
    // next call is not.
    const struct {
        const char* name;
        // The caller's own call, made between the cancel and its execution; `errors` lists what
        // must still come through.
        std::function<void(PollEngine&)> call;
        std::vector<int32_t> errors;
    } cases[] = {
        {"feed before the start", [](PollEngine& e) { EXPECT_EQ(e.Feed("x"), -1); }, {kErrWrongOrder}},
        {"unreadable parameter", [](PollEngine& e) { EXPECT_EQ(e.Start(Startparam(R"({"enforceFeed":"yes"})")), -1); },
         {kErrParamNotJson}},
        {"no call", [](PollEngine&) {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results_.clear();
        errors_.clear();
        testing::WorkerNet worker;
        Make(worker.net.get());
        ASSERT_EQ(engine_->Start(Startparam(param_)), 0);
        engine_->Poll();
        // On the worker, so the posted cancel cannot run before this block ends.
        worker.Run([&] {
            ASSERT_EQ(engine_->Cancel(), 0);
            // Both belong to the cancelled request. If they were let through, results_ would not
            // be empty and errors_ would hold kErrServerTimeout in every row.
            wrapped_->Report(R"({"eof":1,"late":1})");
            wrapped_->Fail(kErrServerTimeout);
            c.call(*engine_);
        });
        worker.Run([] {});  // the posted cancel has run
        // Anything still held back would be delivered in this pass.
        engine_->Poll();
        EXPECT_TRUE(results_.empty());
        EXPECT_EQ(errors_, c.errors);
        // The engine was given a pointer to this round's network manager, so it has to go before
        // `worker` leaves scope.
        engine_.reset();
    }
}

TEST_F(PollEngineTest, MalformedServiceMessagesEndTheRequestAsNetworkAbnormal) {
    // Brackets nested 200000 deep, then two numbers that are valid JSON but far beyond any integer
    // type used for these members.
    const std::string cases[] = {
        std::string(200000, '[') + std::string(200000, ']'),
        R"({"eof":1,"errId":1e30})",
        R"({"eof":1e300})",
    };
    for (const auto& text : cases) {
        // Keeps the trace short, as the first text is 400000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        results_.clear();
        Make();
        wrapped_->onStop = [&] { wrapped_->Report(text); };
        Request(param_, 1);
        engine_->Poll();
        EXPECT_EQ(results_, std::vector<std::string>{R"({"eof":1,"errId":20009,"error_msg":"Network abnormal"})"});
        EXPECT_EQ(engine_->GetStatus(), kStatusReady);
    }
}

// Neither the fraction 0.5 nor the string "1" counts as final, just like 0 or a missing eof, so
// the engine goes on waiting in the stopped status.
TEST_F(PollEngineTest, AnEofThatIsNoIntegerLeavesTheRequestOpen) {
    for (const char* text : {R"({"eof":0.5})", R"({"eof":"1"})", R"({"eof":0})", R"({"partial":1})"}) {
        SCOPED_TRACE(text);
        results_.clear();
        Make();
        wrapped_->onStop = [&] { wrapped_->Report(text); };
        Request(param_, 1);
        engine_->Poll();
        EXPECT_EQ(results_, std::vector<std::string>{text});  // passed on at once, as a partial result
        EXPECT_EQ(engine_->GetStatus(), kStatusStopped);
    }
}

// A present errId decides alone: the string "7" gives 0 even beside an error_msg, which counts
// only when errId is absent. 41030.0 is taken as a whole number, while 1e30 does not fit 32 bits
// and gives 0, as do texts that are no JSON object.
TEST(PollEngineErrorId, FromTheServiceMessage) {
    const std::pair<const char*, int32_t> cases[] = {
        {R"({"errId":20013})", 20013}, {R"({"error_msg":"x"})", kErrServiceMessageOnly},
        {R"({"errId":"7","error_msg":"x"})", 0}, {R"({"eof":1})", 0}, {"[1]", 0}, {"nope", 0},
        {R"({"errId":41030.0})", 41030}, {R"({"errId":1e30})", 0},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(PollEngine::ErrorIdOf(text), id) << text;
}

}  // namespace
}  // namespace qorel
