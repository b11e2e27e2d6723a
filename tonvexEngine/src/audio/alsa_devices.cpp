// ALSA implementations of the capture and playback devices ("default" PCM).
#include <alsa/asoundlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/audio_device.h"
#include "audio/sound_file.h"

namespace tonvex::audio {
namespace {

// Asks ALSA for the first card by starting the search at -1; with no cards the call succeeds but
// leaves card at -1, hence the second test.
bool system_has_sound_card() {
    int card = -1;
    return snd_card_next(&card) == 0 && card >= 0;
}

// Owns one PCM handle and one reading thread. The handle has no lock: Open sets it before the
// thread exists, and Stop closes it only after the thread has been joined.
class AlsaCapture : public CaptureDevice {
public:
    ~AlsaCapture() override { Stop(); }

    int Open() override {
        // A second Open keeps the device that is already open.
        if (pcm_) return 0;
        int rc = snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_CAPTURE, 0);
        if (rc < 0) {
            pcm_ = nullptr;
            return system_has_sound_card() ? -rc : kNoCaptureDevice;
        }
        // One channel at 16 kHz with ALSA's own resampling allowed, and a requested latency of
        // 500000 µs, half a second, which leaves room for a slow handler.
        rc = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1, 500000);
        if (rc < 0) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
            return -rc;
        }
        return 0;
    }

    void Start(BlockHandler on_block) override {
        // A second Start is ignored: assigning to a thread object that is still joinable would end
        // the process.
        if (!pcm_ || thread_.joinable()) return;
        running_.store(true);
        thread_ = std::thread([this, on_block = std::move(on_block)] { Body(on_block); });
    }

    // The order matters: clear the flag, join, then close. Closing first would pull the handle
    // away from a read still in progress.
    void Stop() override {
        running_.store(false);
        if (thread_.joinable()) thread_.join();
        if (pcm_) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
        }
    }

private:
    void Body(const BlockHandler& on_block) {
        // A mono 16-bit frame takes 2 bytes, so 3200 bytes make 1600 frames.
        constexpr snd_pcm_uframes_t kFrames = kBlockBytes / 2;
        std::vector<int16_t> block(kFrames);
        while (running_.load()) {
            // Blocks for at most one block's time, so Stop waits no longer than that.
            const snd_pcm_sframes_t n = snd_pcm_readi(pcm_, block.data(), kFrames);
            // A negative count is an error code. Recovery prepares the stream again after an
            // overrun or a suspend and reading goes on; any other error ends the thread, and Stop
            // still joins it and closes the handle.
            if (n < 0) {
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) break;
                continue;
            }
            // The flag is tested again because Stop may have been called while the read was
            // blocking. The count is in frames, so 800 frames are handed over as 1600 bytes.
            if (n > 0 && running_.load()) on_block(reinterpret_cast<const uint8_t*>(block.data()), static_cast<std::size_t>(n) * 2);
        }
    }

    snd_pcm_t* pcm_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

// Plays one sound per object: stop_ and finished_ are never reset. Open decodes the whole file
// into memory, so the playing thread does no file access.
class AlsaPlayback : public PlaybackDevice {
public:
    ~AlsaPlayback() override { Close(); }

    bool Open(const std::string& path, std::string* error) override {
        if (!read_sound_file(path, &pcm_data_, error)) return false;
        int rc = snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, 0);
        if (rc >= 0)
            rc = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                    static_cast<unsigned>(pcm_data_.channels), static_cast<unsigned>(pcm_data_.rate), 1, 200000);
        // Either ALSA call can have failed; the handle needs closing only when the open succeeded
        // and the parameters were refused.
        if (rc < 0) {
            if (pcm_) snd_pcm_close(pcm_);
            pcm_ = nullptr;
            *error = std::string("cannot open the playback device: ") + snd_strerror(rc);
            return false;
        }
        return true;
    }

    void Play() override {
        if (!pcm_ || thread_.joinable()) return;
        thread_ = std::thread([this] { Body(); });
    }

    bool Finished() override { return finished_.load(); }

    void Close() override {
        // Set before the join, since both loops of Body watch it; without it Close would last as
        // long as the sound.
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
        if (pcm_) {
            snd_pcm_close(pcm_);
            pcm_ = nullptr;
        }
    }

private:
    void Body() {
        const std::size_t channels = static_cast<std::size_t>(pcm_data_.channels);
        const std::size_t frames = pcm_data_.samples.size() / channels;
        // Small pieces let the loop look at stop_ between writes: at 44100 Hz a piece is 2205
        // frames.
        const std::size_t chunk = static_cast<std::size_t>(pcm_data_.rate) / 20;  // 50 ms
        std::size_t at = 0;
        while (at < frames && !stop_.load()) {
            // Positions count frames while the buffer holds interleaved samples, so the offset is
            // multiplied by the channel count.
            const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, pcm_data_.samples.data() + at * channels, std::min(chunk, frames - at));
            if (n < 0) {
                if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) break;
                continue;
            }
            // A write may take fewer frames than offered; only those accepted are skipped.
            at += static_cast<std::size_t>(n);
        }
        // Let the queued sound play out, still answering a stop.
        snd_pcm_sframes_t delay = 0;
        while (!stop_.load() && snd_pcm_delay(pcm_, &delay) == 0 && delay > 0 &&
               snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Discards whatever is still queued, so a stopped sound ends at once. The finished flag
        // follows on every way out of the loops, write errors included, so a caller polling it is
        // not left waiting.
        snd_pcm_drop(pcm_);
        finished_.store(true);
    }

    Pcm pcm_data_;
    snd_pcm_t* pcm_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace

std::unique_ptr<CaptureDevice> make_alsa_capture() { return std::make_unique<AlsaCapture>(); }
std::unique_ptr<PlaybackDevice> make_alsa_playback() { return std::make_unique<AlsaPlayback>(); }

}  // namespace tonvex::audio
