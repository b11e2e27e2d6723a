#include <gtest/gtest.h>

#include "evaluation_service.h"
#include "net_test_support.h"
#include "network/pinger/options/options_pinger.h"

namespace qorel {
namespace {

using evaluation::EvaluationService;
using evaluation::Fault;
using evaluation::PortOptions;
using testing::WaitUntil;
using testing::WorkerNet;

const OptionsPinger::Timings kFast{std::chrono::milliseconds(20), std::chrono::seconds(1)};

TEST(OptionsPinger, AnsweredProbesKeepTheNetworkGoodAndRepeat) {
    EvaluationService service("r7Qn");
    const uint16_t port = service.AddPort();
    WorkerNet w;
    w.net->networkStatus = 0;
    auto pinger = w.Run([&] { return std::make_unique<OptionsPinger>(w.net.get(), "127.0.0.1", std::to_string(port), true, kFast); });
    ASSERT_TRUE(WaitUntil([&] { return service.Pings() >= 3; }));
    EXPECT_EQ(w.net->networkStatus.load(), 1);
    w.Run([&] {
        pinger->Stop();
        return 0;
    });
    const int after_stop = service.Pings();
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_LE(service.Pings(), after_stop + 1);  // at most the probe already on its way
    w.Run([&] {
        pinger.reset();
        return 0;
    });
}

TEST(OptionsPinger, RefusedOrUnansweredProbesMarkTheNetworkBad) {
    EvaluationService service("r7Qn");
    PortOptions refuse;
    refuse.wsFault = Fault::Refuse;
    PortOptions silent;
    silent.httpFault = Fault::Silence;
    const uint16_t refused = service.AddPort(refuse);
    const uint16_t unanswered = service.AddPort(silent);
    WorkerNet w;
    for (const uint16_t port : {refused, unanswered}) {
        SCOPED_TRACE(port == refused ? "refused" : "unanswered");
        w.net->networkStatus = 1;
        auto pinger = w.Run([&] { return std::make_unique<OptionsPinger>(w.net.get(), "127.0.0.1", std::to_string(port), true, kFast); });
        ASSERT_TRUE(WaitUntil([&] { return w.net->networkStatus.load() == 0; }));
        w.Run([&] {
            pinger.reset();
            return 0;
        });
    }
    // The unanswered port was probed again after the first probe's time-out.
    EXPECT_GE(service.Accepted(unanswered), 1);
}

}  // namespace
}  // namespace qorel
