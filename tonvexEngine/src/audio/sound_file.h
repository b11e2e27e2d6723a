#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tonvex::audio {

// Decoded 16-bit samples of a sound file, interleaved.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

// The 44-byte header of a 16 kHz 16-bit mono WAV file with the given data size.
std::string wav_header(uint32_t data_bytes);

// The bytes of a WAV file's "data" chunk (16-bit PCM only); false with a reason otherwise.
bool read_wav_data(const std::string& path, std::string* data, int* rate, int* channels, std::string* error);

// WAV (16-bit PCM) or MP3 (decoded with LAME's decoder), chosen by the file's content.
bool read_sound_file(const std::string& path, Pcm* pcm, std::string* error);

}  // namespace tonvex::audio
