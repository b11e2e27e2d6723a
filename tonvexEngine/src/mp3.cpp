#include "mp3.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include <lame/lame.h>

#include "file_io.h"
#include "log.h"

namespace TonvexConvertAudioSpace {
namespace {

using tonvex::Fd;
using tonvex::open_recording;
using tonvex::say;
using tonvex::write_all;
using tonvex::say_error;

struct Lame {
    lame_global_flags* gf = lame_init();
    ~Lame() {
        if (gf) lame_close(gf);
    }
};


// LAME's own bound for one call: 1.25 × samples + 7200 bytes.
constexpr std::size_t kMp3Buffer = TonvexConvertAudio::kReadBytes / 2 * 5 / 4 + 7200;

}  // namespace

TonvexConvertAudio::~TonvexConvertAudio() { Stop(); }

void TonvexConvertAudio::ConventToMp3WithFilePath(const char* srcPath, const char* mp3Path, Completion callback,
                                                  int folderFd) {
    Stop();  // one conversion at a time
    // The conversion keeps its own descriptor of the folder: the caller's may be closed first.
    folderFd_ = std::make_shared<Fd>(folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1);
    mp3Path_ = mp3Path ? mp3Path : "";
    const std::string src = srcPath ? srcPath : "";
    say("ConventToMp3WithFilePath srcPath:" + src + " mp3Path:" + mp3Path_);
    stopRequest_.store(false);
    caughtUp_.store(false);
    waitingForSource_.store(false);
    thread_ = std::make_shared<std::thread>([this, src, callback = std::move(callback)] { Run(src, callback); });
}

void TonvexConvertAudio::Stop() {
    {
        std::lock_guard<std::mutex> guard(waitLock_);
        stopRequest_.store(true);
    }
    wake_.notify_all();
    if (thread_ && thread_->joinable() && thread_->get_id() != std::this_thread::get_id()) thread_->join();
}

bool TonvexConvertAudio::Sleep(std::chrono::milliseconds d) {
    std::unique_lock<std::mutex> guard(waitLock_);
    return wake_.wait_for(guard, d, [this] { return stopRequest_.load(); });
}

void TonvexConvertAudio::Run(const std::string& srcPath, const Completion& callback) {
    try {
        if (!Encode(srcPath) && callback) callback(false);
    } catch (const std::exception& e) {
        say_error(std::string("Conversion exception: ") + e.what());
        if (callback) callback(false);
    } catch (...) {
        say_error("Unknown conversion error");
        if (callback) callback(false);
    }
}

// false: failed (the caller reports it); true: done, or ended at the stop without a WAV file.
bool TonvexConvertAudio::Encode(const std::string& srcPath) {
    Fd wav;
    for (;;) {
        wav.fd = open_recording(folderFd_->fd, srcPath, O_RDONLY);
        waitingForSource_.store(wav.fd < 0);
        // Each look is followed by the pause, an opened file's too, so the first pass finds more
        // than the header. The stop ends the pause at once: the stop of a short recording, which
        // waits for the conversion, is not held up by it.
        Sleep(sourceRetry_);
        if (wav.fd >= 0) break;
        if (stopRequest_.load()) {
            waitingForSource_.store(false);
            return true;  // the recording never came: nothing to report
        }
    }

    Fd mp3;
    for (int attempt = 0; attempt < 3 && mp3.fd < 0; ++attempt) {
        say("try open mp3:" + mp3Path_ + " retry:" + std::to_string(attempt));
        mp3.fd = open_recording(folderFd_->fd, mp3Path_, O_RDWR | O_CREAT | O_TRUNC);
        if (mp3.fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (mp3.fd < 0) {
        say_error("open mp3 file failed, err:" + std::to_string(errno));
        return false;
    }

    Lame lame;
    if (!lame.gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(lame.gf, 1);
    lame_set_in_samplerate(lame.gf, 16000);
    lame_set_VBR(lame.gf, vbr_default);
    if (lame_init_params(lame.gf) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<unsigned char> in(kReadBytes);
    std::vector<unsigned char> out(kMp3Buffer);
    // The audio starts right after the header: every recorded sample is encoded.
    off_t pos = static_cast<off_t>(kWavHeaderBytes);

    auto encode_next = [&]() -> ssize_t {
        const ssize_t got = ::pread(wav.fd, in.data(), in.size(), pos);
        if (got < 0) throw std::runtime_error("reading the WAV file failed");
        const ssize_t whole = got & ~ssize_t{1};  // a sample split by the writer waits for the next pass
        if (whole == 0) return 0;
        pos += whole;
        auto* pcm = reinterpret_cast<short*>(in.data());
        const int n = lame_encode_buffer(lame.gf, pcm, pcm, static_cast<int>(whole / 2), out.data(), static_cast<int>(out.size()));
        // A refused block fails the conversion: skipping it would leave a hole in the MP3 that
        // nothing reports (no completion is called on success).
        if (n < 0) throw std::runtime_error("lame_encode_buffer failed: " + std::to_string(n));
        if (n > 0 && !write_all(mp3.fd, out.data(), static_cast<std::size_t>(n)))
            throw std::runtime_error("writing the MP3 file failed: " + std::to_string(errno));
        return whole;
    };

    for (;;) {
        struct stat st {};
        if (::fstat(wav.fd, &st) != 0) throw std::runtime_error("fstat failed");
        const off_t waiting = st.st_size - pos;
        if (waiting <= static_cast<off_t>(kReadBytes)) {
            caughtUp_.store(true);
        } else {
            encode_next();
            caughtUp_.store(false);
        }
        if (stopRequest_.load() && caughtUp_.load()) break;
        Sleep(std::chrono::milliseconds(50));
    }
    while (encode_next() > 0) {
    }

    const int n = lame_encode_flush(lame.gf, out.data(), static_cast<int>(out.size()));
    if (n > 0 && !write_all(mp3.fd, out.data(), static_cast<std::size_t>(n)))
        throw std::runtime_error("writing the MP3 file failed: " + std::to_string(errno));
    // The VBR header frame at the start gets its final values.
    const std::size_t tag = lame_get_lametag_frame(lame.gf, out.data(), out.size());
    if (tag > 0 && tag <= out.size() && ::pwrite(mp3.fd, out.data(), tag, 0) != static_cast<ssize_t>(tag))
        throw std::runtime_error("writing the MP3 header frame failed");
    return true;
}

}  // namespace TonvexConvertAudioSpace
