#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/sound_file.h"

namespace tonvex::testing {
namespace {

std::string& scratch() {
    static std::string dir;
    return dir;
}

// Every test process gets its own data folder, so recordings never reach the user's.
class DataHome : public ::testing::Environment {
public:
    void SetUp() override {
        scratch() = (std::filesystem::temp_directory_path() / ("tonvex-tests-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(scratch());
        setenv("XDG_DATA_HOME", (scratch() + "/data").c_str(), 1);
        unsetenv("TONVEX_CAPTURE_FILE");
        unsetenv("TONVEX_PLAYBACK_LOG");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(scratch(), ec);
    }
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new DataHome);

}  // namespace

std::string tone_pcm(double seconds) {
    const auto samples = static_cast<std::size_t>(16000 * seconds);
    std::string pcm(samples * 2, '\0');
    for (std::size_t i = 0; i < samples; ++i) {
        const auto v = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 16000.0));
        pcm[2 * i] = static_cast<char>(v & 0xff);
        pcm[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    return pcm;
}

std::string wav_file(const std::string& pcm) { return audio::wav_header(static_cast<uint32_t>(pcm.size())) + pcm; }

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le32(const std::string& b, std::size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

std::string scratch_dir() { return scratch(); }
std::string default_record_dir() { return scratch() + "/data/tonvex/record"; }

bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
}

Events& Events::Fresh() {
    static std::mutex lock;
    static auto* kept = new std::deque<Events>();  // reachable to the end, never destroyed
    std::lock_guard<std::mutex> guard(lock);
    return kept->emplace_back();
}

int Events::Record(const void* usrdata, const char* id, int type, const void* message, int size) {
    auto* self = static_cast<Events*>(const_cast<void*>(usrdata));
    Event e{id ? std::optional<std::string>(id) : std::nullopt, type,
            message ? std::optional<std::string>(std::string(static_cast<const char*>(message), static_cast<std::size_t>(size)))
                    : std::nullopt,
            size};
    {
        std::lock_guard<std::mutex> guard(self->lock_);
        self->events_.push_back(std::move(e));
    }
    self->changed_.notify_all();
    return 0;
}

std::vector<Events::Event> Events::All() const {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
}

std::vector<Events::Event> Events::Of(int type) const {
    std::vector<Event> out;
    for (auto& e : All())
        if (e.type == type) out.push_back(e);
    return out;
}

bool Events::WaitFor(int type, int n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, limit, [&] {
        int seen = 0;
        for (const auto& e : events_) seen += e.type == type;
        return seen >= n;
    });
}

std::string Events::Text(int type) const {
    for (const auto& e : All())
        if (e.type == type && e.message) return *e.message;
    return {};
}

}  // namespace tonvex::testing
