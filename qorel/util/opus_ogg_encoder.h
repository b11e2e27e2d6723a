#pragma once

#include <ogg/ogg.h>

#include <cstdint>
#include <string>
#include <vector>

struct OpusMSEncoder;

namespace qorel {

inline constexpr int kOggSerialNumber = 160730;
inline constexpr const char* kOpusVendor = "libopus 1.3.1";

// OpusTags packet with the vendor text and no user comments.
std::string QvrnCommentInit(const std::string& vendor);

// Encodes the 16-bit mono PCM of one request into Ogg Opus pages: 10 ms packets, a page when
// the delay rule (max Ogg delay, in 48 kHz samples) releases one, the last packet flushed as end
// of stream.
class OpusOggEncoder {
public:
    OpusOggEncoder();
    ~OpusOggEncoder();
    OpusOggEncoder(const OpusOggEncoder&) = delete;
    OpusOggEncoder& operator=(const OpusOggEncoder&) = delete;

    // 0, or the codec's error code.
    int Init(int32_t rate, int32_t max_ogg_delay);
    // Queues the OpusHead and OpusTags pages for the first Encode or Finish.
    int Header();
    std::string Encode(const void* pcm, std::size_t len);
    std::string Encode(const std::string& pcm) { return Encode(pcm.data(), pcm.size()); }
    std::string Finish();

    int32_t preSkip() const { return preSkip_; }
    int32_t bitrate() const { return bitrate_; }
    int64_t totalSamples() const { return totalSamples_; }
    static std::string OpusHeadPacket(int32_t pre_skip, int32_t input_rate);

private:
    void EncodePacket(const int16_t* samples, int n, std::string& out);
    void PageOut(std::string& out);

    int32_t inputRate_ = 16000;
    int32_t channels_ = 1;
    int32_t frameSize_ = 480;  // in 48 kHz units
    int32_t complexity_ = 10;
    int32_t bitDepth_ = 16;
    int32_t vbrConstraint_ = 0;
    int32_t bitrate_ = 0;
    OpusMSEncoder* encoder_ = nullptr;
    std::vector<unsigned char> packet_;
    int32_t preSkip_ = 0;
    int streams_ = 0;
    int coupledStreams_ = 0;
    ogg_stream_state stream_{};
    bool streamReady_ = false;
    std::string tags_;
    std::string pcm_;
    int32_t packetCounter_ = -1;
    int64_t granule_ = 0;
    int64_t totalSamples_ = 0;
    int64_t lastPageGranule_ = 0;
    int32_t pageSegments_ = 0;
    int32_t maxOggDelay_ = 48000;
    bool endOfStream_ = false;
    std::string pending_;
};

}  // namespace qorel
