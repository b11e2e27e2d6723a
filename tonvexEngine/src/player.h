#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_device.h"

namespace TonvexAudioPlayerSpace {

enum PlayerCallBackType {
    kPlayStarted = 0,
    kPlayError = 1,
    kPlayFinished = 2,
};

using PlayerCallBack = std::function<void(PlayerCallBackType type, const std::string& text)>;

// Plays one sound file at a time, each play on a detached thread of its own that keeps the
// player alive until it has ended.
class TonvexAudioPlayer : public std::enable_shared_from_this<TonvexAudioPlayer> {
public:
    enum Status { kMade = 1, kStarted = 2 };
    // State of one play.
    enum PlayState { kPlayMade = 1, kPlaying = 2, kPlayStopped = 3, kPlayCancelled = 4 };

    static std::shared_ptr<TonvexAudioPlayer> Create(tonvex::audio::PlaybackFactory devices,
                                                     std::chrono::milliseconds poll = std::chrono::milliseconds(800));
    virtual ~TonvexAudioPlayer() = default;

    // Also for plays that are still running.
    void SetCallBack(PlayerCallBack callback);
    int GetStatus() const { return status_.load(); }
    // 0 when a play was started (a newer play cancels the running ones silently); 1 when the
    // path was refused (event kPlayError with "path is null" or "path is not exist").
    int Start(const char* path);
    // Ends every play; a play that was sounding still reports kPlayFinished.
    void Stop();

private:
    TonvexAudioPlayer(tonvex::audio::PlaybackFactory devices, std::chrono::milliseconds poll)
        : devices_(std::move(devices)), poll_(poll) {}
    void Play(const std::shared_ptr<std::atomic<int>>& state, const std::string& path);
    void Send(PlayerCallBackType type, const std::string& text = {});

    tonvex::audio::PlaybackFactory devices_;
    std::chrono::milliseconds poll_;
    std::atomic<int> status_{kMade};
    std::mutex lock_;
    PlayerCallBack callback_;
    std::vector<std::shared_ptr<std::atomic<int>>> plays_;
};

// What Stop makes of one play's state: a sounding play (2) is stopped (3) and still reports its
// end, one not yet sounding (1) is cancelled (4). The play's thread may move the state from 1 to 2
// at the same moment, so the change is a compare-and-swap repeated on whatever the thread left.
template <class State>
void StopPlayState(State& state) {
    int seen = state.load();
    while (seen == TonvexAudioPlayer::kPlayMade || seen == TonvexAudioPlayer::kPlaying) {
        const int target = seen == TonvexAudioPlayer::kPlaying ? TonvexAudioPlayer::kPlayStopped
                                                               : TonvexAudioPlayer::kPlayCancelled;
        if (state.compare_exchange_strong(seen, target)) return;
    }
}

}  // namespace TonvexAudioPlayerSpace
