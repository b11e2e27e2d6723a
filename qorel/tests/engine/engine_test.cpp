/*
 * Drives Engine through its public calls on a fake whose work methods only note their name and
 * return a preset number. The fixture's handlers append what they receive to vectors, so a test
 * can compare return value, last error, status and delivered reports after a sequence of calls.
 * The statuses appear as plain numbers: 1 ready, 2 started, 3 feeding, 4 stopped. Refusals take
 * one of two routes, kept in the fake or passed to the base class, and the status afterwards
 * depends on which.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "util/last_error.h"

namespace qorel {
namespace {

// Records the work calls; each work's result can be set.
class FakeEngine : public Engine {
public:
    std::string Name() const override { return "FakeEngine"; }
    std::vector<std::string> calls;
    // Like the outer engine: keep error reports for later delivery, leaving the status alone.
    bool deferErrors = false;
    std::vector<std::pair<int32_t, std::string>> deferred;
    int32_t startResult = 0, feedResult = 0, stopResult = 0, cancelResult = 0;

protected:
    int32_t start(const Startparam&) override { calls.push_back("start"); return startResult; }
    int32_t feed(const std::string&) override { calls.push_back("feed"); return feedResult; }
    int32_t stop() override { calls.push_back("stop"); return stopResult; }
    int32_t cancel() override { calls.push_back("cancel"); return cancelResult; }
    // The base version also returns the engine to ready, which would hide the status a refused
    // call leaves: "start, start" ends at 2 when deferred but at 1 through the base.
    void DeriveCallError(int32_t code, const std::string& message) override {
        if (!deferErrors) return Engine::DeriveCallError(code, message);
        deferred.emplace_back(code, message);
    }
};

class EngineTest : public ::testing::Test {
protected:
    // The table test also calls this by hand before each row, so Init has to bring a used engine
    // back to ready. The result and error vectors, finalAnswer_ and the fake's own fields are not
    // reset here.
    void SetUp() override {
        engine_.Init(Config("{}"), [this](const std::string& r, int32_t s) { results_.emplace_back(r, s); return finalAnswer_; },
                     [this](int32_t code, const std::string& msg) { errors_.emplace_back(code, msg); }, nullptr);
        // The last error is kept outside the engine and would otherwise carry over from an earlier
        // row; rows with lastError -1 rely on this 0.
        set_last_error(0);
    }
    const Startparam param_{R"({"request":{"coreType":"x"}})"};
    FakeEngine engine_;
    // What the result handler answers: true makes call_success return 1 and ends the request,
    // false makes it return 0 and leaves the status.
    bool finalAnswer_ = true;
    std::vector<std::pair<std::string, int32_t>> results_;
    std::vector<std::pair<int32_t, std::string>> errors_;
};

enum Op { kStart, kFeed, kStop, kCancel };

struct OrderCase {
    const char* name;
    std::vector<Op> before;  // brings the engine into a status
    Op op;
    int32_t result;
    int32_t lastError;       // -1: unchanged (stays 0)
    int32_t status;
    const char* error;       // expected 20010 message, or nullptr for no report
};

// Each row runs its `before` calls, then one call under test. In "start, stop, start" the engine
// stands at 4, and the next Start is accepted with 0 and no report, yet still sets the last error
// to 22.
TEST_F(EngineTest, CallOrderTable) {
    const OrderCase cases[] = {
        {"feed right after creation", {}, kFeed, -1, -1, 1, kMsgFeedBeforeStart},
        {"start, start", {kStart}, kStart, -1, 23, 2, kMsgStartAndStart},
        {"start, feed, start", {kStart, kFeed}, kStart, -1, 21, 3, kMsgFeedBeforeStart},
        {"start, stop, start", {kStart, kStop}, kStart, 0, 22, 2, nullptr},
        {"stop without start", {}, kStop, -1, 25, 1, nullptr},
        {"stop after stop", {kStart, kStop}, kStop, -1, 24, 4, kMsgStopAfterStop},
        {"feed after stop", {kStart, kStop}, kFeed, -1, -1, 4, nullptr},
        {"cancel while ready", {}, kCancel, 0, -1, 1, nullptr},
        {"cancel while feeding", {kStart, kFeed}, kCancel, 0, -1, 1, nullptr},
        {"start, feed, stop", {kStart, kFeed}, kStop, 0, -1, 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        engine_.deferErrors = true;
        // SetUp does not touch this list, so a report from the previous row would be counted
        // again.
        engine_.deferred.clear();
        const auto run = [&](Op op) {
            switch (op) {
                case kStart: return engine_.Start(param_);
                case kFeed: return engine_.Feed(std::string(320, '\0'));
                case kStop: return engine_.Stop();
                case kCancel: return engine_.Cancel();
            }
            // Matches no expected result, so an Op without a case above fails its row.
            return 99;
        };
        // A failed preparation would leave another status than the row names, so it ends the whole
        // test.
        for (Op op : c.before) ASSERT_EQ(run(op), 0);
        ASSERT_TRUE(engine_.deferred.empty());
        EXPECT_EQ(run(c.op), c.result);
        EXPECT_EQ(get_last_error(), c.lastError == -1 ? 0 : c.lastError);
        EXPECT_EQ(engine_.GetStatus(), c.status);
        if (c.error) {
            ASSERT_EQ(engine_.deferred.size(), 1u);
            EXPECT_EQ(engine_.deferred[0].first, 20010);
            EXPECT_EQ(engine_.deferred[0].second, c.error);
        } else {
            EXPECT_TRUE(engine_.deferred.empty());
        }
    }
}

TEST_F(EngineTest, DefaultErrorPathDeliversAtOnceAndReturnsToReady) {
    engine_.Start(param_);
    // With deferErrors off, the refusal reaches the error handler before Start returns.
    EXPECT_EQ(engine_.Start(param_), -1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], (std::pair<int32_t, std::string>{20010, kMsgStartAndStart}));
    EXPECT_EQ(engine_.GetStatus(), 1);
}

// The other tests compare against the constants themselves and would follow an edited text; the
// byte counts here do not.
TEST_F(EngineTest, OrderMessagesHaveTheirExactLengths) {
    EXPECT_EQ(std::string(kMsgFeedBeforeStart).size(), 56u);
    EXPECT_EQ(std::string(kMsgStartAndStart).size(), 54u);
    EXPECT_EQ(std::string(kMsgStopAfterStop).size(), 54u);
}

TEST_F(EngineTest, RestartAfterStopCancelsThePreviousRequestFirst) {
    engine_.Start(param_);
    engine_.Stop();
    // Forgets the first start and the stop, so the list shows only what the second Start does.
    engine_.calls.clear();
    EXPECT_EQ(engine_.Start(param_), 0);
    EXPECT_EQ(engine_.calls, (std::vector<std::string>{"cancel", "start"}));
}

TEST_F(EngineTest, InvalidParameterIsRefusedInAnyStatus) {
    const Startparam broken("not json");
    EXPECT_EQ(engine_.Start(broken), -1);
    EXPECT_EQ(get_last_error(), 26);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], (std::pair<int32_t, std::string>{20000, "Param is not json"}));
    EXPECT_TRUE(engine_.calls.empty());
}

// No status moves when the work returns a negative number: the failed start stays at 1, and the
// failed feed, stop and cancel all stay at 2.
TEST_F(EngineTest, FailingWorkKeepsTheStatus) {
    engine_.startResult = -3;
    EXPECT_EQ(engine_.Start(param_), -3);
    EXPECT_EQ(engine_.GetStatus(), 1);
    engine_.startResult = 0;
    engine_.Start(param_);
    engine_.feedResult = -1;
    EXPECT_EQ(engine_.Feed("ab"), -1);
    EXPECT_EQ(engine_.GetStatus(), 2);
    engine_.stopResult = -2;
    EXPECT_EQ(engine_.Stop(), -2);
    EXPECT_EQ(engine_.GetStatus(), 2);
    engine_.cancelResult = -1;
    EXPECT_EQ(engine_.Cancel(), -1);
    EXPECT_EQ(engine_.GetStatus(), 2);
}

TEST_F(EngineTest, FinalResultAndErrorReturnToReady) {
    engine_.Start(param_);
    finalAnswer_ = false;
    EXPECT_EQ(engine_.call_success("{\"eof\":0}", 2), 0);
    EXPECT_EQ(engine_.GetStatus(), 2);
    finalAnswer_ = true;
    EXPECT_EQ(engine_.call_success("{\"eof\":1}", 1), 1);
    EXPECT_EQ(engine_.GetStatus(), 1);
    // The final result has already returned the engine to ready, so only a new start lets the
    // check after call_error show a change.
    engine_.Start(param_);
    engine_.call_error(20013, "Server timeout.");
    EXPECT_EQ(engine_.GetStatus(), 1);
    EXPECT_EQ(errors_.back(), (std::pair<int32_t, std::string>{20013, "Server timeout."}));
}

TEST_F(EngineTest, ReportsTravelUpTheChain) {
    FakeEngine inner;
    inner.Init(Config("{}"), nullptr, nullptr, nullptr);
    // inner has no handlers of its own; its reports reach those of engine_, and the outer
    // handler's answer comes back as the return value 1.
    inner.ReportTo(&engine_);
    engine_.Start(param_);
    EXPECT_EQ(inner.call_success("{\"eof\":1}", 1), 1);
    inner.call_error(20009, "Network abnormal");
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].first, "{\"eof\":1}");
    EXPECT_EQ(errors_.back().first, 20009);
    EXPECT_EQ(engine_.GetStatus(), 1);
}

TEST_F(EngineTest, WithoutHandlersNothingIsDelivered) {
    FakeEngine bare;
    bare.Init(Config("{}"), nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.call_success("{}", 1), 0);
    bare.call_error(1, "x");
    // A feed while ready is refused, so this also takes the error path with no handler set.
    EXPECT_EQ(bare.Feed("x"), -1);
}

}  // namespace
}  // namespace qorel
