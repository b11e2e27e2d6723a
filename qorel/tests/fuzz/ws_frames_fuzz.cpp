// Bytes from an evaluation server after the handshake: the frame reader, then every message it
// passes on read as a service message and completed for the caller, as the core does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "callcenter/call_center.h"
#include "network/websocket/ws_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte splits the rest into chunks, as reads from the socket would.
    const std::size_t chunk = 1 + data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> chunks;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) chunks.push_back(bytes.substr(at, chunk));

    const auto result = qorel::WsConnection::ReadServerBytes(chunks);
    for (const auto& answer : result.answers) {
        // Every answer is one masked frame: header, mask, payload.
        if (answer.size() < 6 || (static_cast<uint8_t>(answer[1]) & 0x80) == 0) std::abort();
    }
    for (const auto& frame : result.frames) {
        if (frame.payload.size() > qorel::WsConnection::kMaxMessageSize) std::abort();
        try {
            (void)qorel::read_service_message(frame.payload);
        } catch (const std::exception&) {
        }
        (void)qorel::complete_message(frame.payload, "0123456789abcdef01234567",
                                      R"({"request":{"coreType":"sent.eval.ru","refText":"x"},"audio":{"audioType":"wav"}})");
    }
    return 0;
}
