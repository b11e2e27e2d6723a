#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tonvex::testing {

// The built fake cores (the full one and one without the OOV query) and the shared library
// (build_paths.cpp).
const char* fake_core_path();
const char* fake_core_no_oov_path();
const char* tonvex_library_path();

// 16-bit mono 16 kHz samples of a 440 Hz tone.
std::string tone_pcm(double seconds);
// A WAV file of those samples (the same 44-byte header the recorder writes).
std::string wav_file(const std::string& pcm);
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
uint32_t le32(const std::string& bytes, std::size_t at);

// A folder of this test process, removed at its end; XDG_DATA_HOME points into it.
std::string scratch_dir();
// The record folder the engine uses by default under that data folder.
std::string default_record_dir();

bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// The events an engine sent, in arrival order.
class Events {
public:
    struct Event {
        std::optional<std::string> id;
        int type;
        std::optional<std::string> message;
        int size;
    };
    // A new receiver that lives for the rest of the process: events already sent may still
    // arrive after a test has ended, so their receiver must stay valid.
    static Events& Fresh();
    // A tonvexEngine_callback whose usrdata is an Events.
    static int Record(const void* usrdata, const char* id, int type, const void* message, int size);

    std::vector<Event> All() const;
    std::vector<Event> Of(int type) const;
    int Count(int type) const { return static_cast<int>(Of(type).size()); }
    // Waits until n events of the type came; false at the time limit.
    bool WaitFor(int type, int n = 1, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;
    // The text of the first event of the type, or "" when none.
    std::string Text(int type) const;

private:
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<Event> events_;
};

}  // namespace tonvex::testing
