#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "callcenter/call_center.h"
#include "config/sdkcfg/sdkcfg.h"
#include "engine/retry/retry_engine.h"
#include "meeseeks/meeseeks.h"
#include "network/net_manager.h"
#include "network/pinger/options/options_pinger.h"

struct qorel_instance {
    int32_t code = 0;
    std::string message;
    std::unique_ptr<qorel::NetManager> net;
    std::unique_ptr<qorel::Sdkcfg> sdkcfg;
    std::unique_ptr<qorel::CallCenter> callCenter;
    std::unique_ptr<qorel::PollEngine> engine;
    std::unique_ptr<qorel::OptionsPinger> pinger;
};

namespace qorel {

// Pace of a handle's worker, the HTTP retry pause and the pinger; the product uses the
// defaults, the tests shorten them and point the pinger at a local port.
struct HandleTimings {
    std::chrono::milliseconds pollWait{100};
    Meeseeks::Timings meeseeks{};
    OptionsPinger::Timings pinger{};
    std::string pingPort = "80";
};

qorel_instance* new_handle(const char* cfg, const HandleTimings& timings);

// The folder of the core's own files, with a trailing "/": $XDG_DATA_HOME/qorel/, else
// ~/.local/share/qorel/; empty when neither can be had.
std::string get_sdk_folder();

// The folder the server-list cache keeps "sdk.cfg" in: get_sdk_folder().
std::string sdk_folder_path();

}  // namespace qorel
