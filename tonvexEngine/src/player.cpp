#include "player.h"

#include <sys/stat.h>

#include <thread>

namespace TonvexAudioPlayerSpace {

std::shared_ptr<TonvexAudioPlayer> TonvexAudioPlayer::Create(tonvex::audio::PlaybackFactory devices,
                                                             std::chrono::milliseconds poll) {
    return std::shared_ptr<TonvexAudioPlayer>(new TonvexAudioPlayer(std::move(devices), poll));
}

void TonvexAudioPlayer::SetCallBack(PlayerCallBack callback) {
    std::lock_guard<std::mutex> guard(lock_);
    callback_ = std::move(callback);
}

void TonvexAudioPlayer::Send(PlayerCallBackType type, const std::string& text) {
    PlayerCallBack callback;
    {
        std::lock_guard<std::mutex> guard(lock_);
        callback = callback_;
    }
    if (callback) callback(type, text);
}

int TonvexAudioPlayer::Start(const char* path) {
    if (!path) {
        Send(kPlayError, "path is null");
        return 1;
    }
    struct stat st {};
    if (::stat(path, &st) != 0) {
        Send(kPlayError, "path is not exist");
        return 1;
    }
    auto state = std::make_shared<std::atomic<int>>(kPlayMade);
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& play : plays_) play->store(kPlayCancelled);
        plays_.clear();
        status_.store(kStarted);
        plays_.push_back(state);
    }
    std::thread([self = shared_from_this(), state, p = std::string(path)] { self->Play(state, p); }).detach();
    return 0;
}

void TonvexAudioPlayer::Stop() {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto& play : plays_) StopPlayState(*play);
    plays_.clear();
}

void TonvexAudioPlayer::Play(const std::shared_ptr<std::atomic<int>>& state, const std::string& path) {
    std::unique_ptr<tonvex::audio::PlaybackDevice> device = devices_ ? devices_() : nullptr;
    std::string error = "no playback device";
    if (!device || !device->Open(path, &error)) {
        // A file no device takes ends the play with an error, unless a newer play or a stop came first.
        int expected = kPlayMade;
        if (state->compare_exchange_strong(expected, kPlayCancelled)) Send(kPlayError, "play failed: " + error);
        if (device) device->Close();
        return;
    }
    int expected = kPlayMade;
    if (!state->compare_exchange_strong(expected, kPlaying)) {
        device->Close();
        return;
    }
    Send(kPlayStarted);
    device->Play();
    while (!device->Finished()) {
        std::this_thread::sleep_for(poll_);
        if (state->load() != kPlaying) break;
    }
    device->Close();
    if (state->load() != kPlayCancelled) Send(kPlayFinished);
}

}  // namespace TonvexAudioPlayerSpace
