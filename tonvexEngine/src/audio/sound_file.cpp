/*
 * Turns WAV and MP3 files into 16-bit samples and builds the header for new recordings. A file is
 * read whole into a string first, then either its RIFF chunks are walked or its bytes are fed to
 * LAME's decoder. Failures return false with a reason in the error string, and outputs may by then
 * be partly filled.
 */
#include "audio/sound_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <lame/lame.h>

namespace tonvex::audio {
namespace {

// Reads n little-endian bytes, at most 4, from the highest down: 80 3E 00 00 gives 0x3E80, 16000.
// The caller makes sure that the bytes exist.
uint32_t le(const std::string& s, std::size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// The reverse of le: appends the lowest byte first.
void put(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool read_all(const std::string& path, std::string* bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool parse_wav(const std::string& file, std::string* data, int* rate, int* channels, std::string* error) {
    if (file.size() < 12 || file.compare(0, 4, "RIFF") != 0 || file.compare(8, 4, "WAVE") != 0) {
        *error = "not a WAV file";
        return false;
    }
    bool have_format = false;
    // Chunks begin after the 12 bytes of RIFF, size and WAVE. The RIFF size itself is not
    // consulted, so a header never completed does not matter.
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const uint32_t size = le(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (file.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= file.size()) {
            // Format tag 1 is plain PCM; the field 14 bytes into the chunk holds the bits per
            // sample.
            if (le(file, body, 2) != 1 || le(file, body + 14, 2) != 16) {
                *error = "not 16-bit PCM";
                return false;
            }
            *channels = static_cast<int>(le(file, body + 2, 2));
            *rate = static_cast<int>(le(file, body + 4, 4));
            have_format = *channels > 0 && *rate > 0;
        } else if (file.compare(at, 4, "data") == 0) {
            // Data ahead of a valid format chunk cannot be interpreted, so the search ends with an
            // error.
            if (!have_format) break;
            // A recording cut short keeps size 0 in its header: take what the file holds.
            const std::size_t avail = file.size() - body;
            const std::size_t n = size == 0 || size > avail ? avail : size;
            // Clearing the lowest bit drops half a sample at the end: 3201 bytes become 3200.
            data->assign(file, body, n & ~std::size_t{1});
            return true;
        }
        // RIFF chunks are padded to an even length: a 5-byte body is followed by one pad byte,
        // which the size does not count.
        at = body + size + (size & 1);
    }
    *error = "no 16-bit PCM data chunk";
    return false;
}

// Expects a Pcm whose rate is still 0, since that is how the first parsed header is recognised.
bool decode_mp3(const std::string& file, Pcm* pcm, std::string* error) {
    hip_t hip = hip_decode_init();
    if (!hip) {
        *error = "no MP3 decoder";
        return false;
    }
    std::vector<short> left(1152 * 4), right(1152 * 4);
    std::size_t at = 0;
    while (at < file.size()) {
        const std::size_t n = std::min<std::size_t>(4096, file.size() - at);
        auto* in = reinterpret_cast<unsigned char*>(const_cast<char*>(file.data() + at));
        at += n;
        std::size_t feed = n;
        // One piece of input can hold several frames, but a call returns at most one. The bytes
        // are therefore passed once, and further calls with length 0 drain the decoder until it
        // returns 0 and needs more input.
        for (;;) {
            mp3data_struct info{};
            const int got = hip_decode1_headers(hip, in, feed, left.data(), right.data(), &info);
            feed = 0;
            if (got < 0) {
                hip_decode_exit(hip);
                *error = "broken MP3 stream";
                return false;
            }
            // The first header fixes rate and channel count for the whole file; LAME's stereo
            // field holds the number of channels.
            if (info.header_parsed && pcm->rate == 0) {
                pcm->rate = info.samplerate;
                pcm->channels = info.stereo;
            }
            if (got == 0) break;
            for (int i = 0; i < got; ++i) {
                pcm->samples.push_back(left[i]);
                if (pcm->channels == 2) pcm->samples.push_back(right[i]);
            }
        }
    }
    hip_decode_exit(hip);
    // No frame header was found in the entire input, which is how other file types end up here.
    if (pcm->rate <= 0 || pcm->channels <= 0) {
        *error = "not an MP3 file";
        return false;
    }
    return true;
}

}  // namespace

std::string wav_header(uint32_t data_bytes) {
    std::string h = "RIFF";
    // The RIFF size counts everything after its own field, 36 header bytes plus the data: 3200
    // bytes give 3236. With 0 both sizes stay 0, which parse_wav reads as "up to the end of the
    // file".
    put(h, data_bytes == 0 ? 0 : data_bytes + 36, 4);
    h += "WAVEfmt ";
    put(h, 16, 4);
    put(h, 1, 2);        // PCM
    put(h, 1, 2);        // mono
    put(h, 16000, 4);
    put(h, 16000 * 2, 4);
    put(h, 2, 2);
    put(h, 16, 2);
    h += "data";
    put(h, data_bytes, 4);
    return h;
}

bool read_wav_data(const std::string& path, std::string* data, int* rate, int* channels, std::string* error) {
    std::string file;
    return read_all(path, &file, error) && parse_wav(file, data, rate, channels, error);
}

bool read_sound_file(const std::string& path, Pcm* pcm, std::string* error) {
    std::string file;
    if (!read_all(path, &file, error)) return false;
    // Anything not starting with RIFF is tried as MP3, whatever its name.
    if (file.compare(0, 4, "RIFF") == 0) {
        std::string data;
        if (!parse_wav(file, &data, &pcm->rate, &pcm->channels, error)) return false;
        pcm->samples.resize(data.size() / 2);
        // Copies the bytes as they are, which relies on a little-endian machine.
        std::memcpy(pcm->samples.data(), data.data(), pcm->samples.size() * 2);
        return true;
    }
    return decode_mp3(file, pcm, error);
}

}  // namespace tonvex::audio
