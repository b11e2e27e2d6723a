#include "util/opus_ogg_encoder.h"

#include <opus/opus.h>
#include <opus/opus_multistream.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace qorel {

namespace {
constexpr int kSamplesPerPacket = 160;  // 10 ms at 16 kHz
constexpr long kFillTarget = 65025;     // 255 * 255 bytes

void put_le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void append_page(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}
}  // namespace

std::string QvrnCommentInit(const std::string& vendor) {
    std::string tags;
    try {
        tags.reserve(vendor.size() + 16);
    } catch (const std::bad_alloc&) {
        // The stream then goes out without its OpusTags packet.
        std::fputs("malloc failed in QvrnCommentInit()\n", stderr);
        return {};
    }
    tags += "OpusTags";
    put_le(tags, static_cast<uint32_t>(vendor.size()), 4);
    tags += vendor;
    put_le(tags, 0, 4);
    return tags;
}

std::string OpusOggEncoder::OpusHeadPacket(int32_t pre_skip, int32_t input_rate) {
    std::string head = "OpusHead";
    head.push_back(1);  // version
    head.push_back(1);  // channel count
    put_le(head, static_cast<uint32_t>(pre_skip), 2);
    put_le(head, static_cast<uint32_t>(input_rate), 4);
    put_le(head, 0, 2);  // output gain
    head.push_back(0);   // mapping family
    return head;
}

OpusOggEncoder::OpusOggEncoder() : tags_(QvrnCommentInit(kOpusVendor)) {}

OpusOggEncoder::~OpusOggEncoder() {
    if (encoder_) opus_multistream_encoder_destroy(encoder_);
    if (streamReady_) ogg_stream_clear(&stream_);
}

int OpusOggEncoder::Init(int32_t rate, int32_t max_ogg_delay) {
    pending_.clear();
    inputRate_ = rate;
    maxOggDelay_ = max_ogg_delay;
    if (encoder_) {
        opus_multistream_encoder_destroy(encoder_);
        encoder_ = nullptr;
    }
    unsigned char mapping[255] = {};
    int error = OPUS_OK;
    encoder_ = opus_multistream_surround_encoder_create(rate, channels_, 0, &streams_, &coupledStreams_, mapping,
                                                        OPUS_APPLICATION_AUDIO, &error);
    if (!encoder_ || error != OPUS_OK) {
        std::fprintf(stderr, "Error: cannot create encoder: %s\n", opus_strerror(error));
        encoder_ = nullptr;
        return error != OPUS_OK ? error : OPUS_ALLOC_FAIL;
    }
    packet_.assign(static_cast<std::size_t>((1275 * 3 + 7) * streams_), 0);

    const int e = rate > 44099 ? 64 : rate <= 6999 ? 24 : (rate + 1000) / 1000 + 16;
    bitrate_ = ((64000 * streams_ + 32000 * coupledStreams_) * e) >> 6;

    int rc = opus_multistream_encoder_ctl(encoder_, OPUS_SET_BITRATE(bitrate_));
    if (rc != OPUS_OK) {
        std::fprintf(stderr, "Error OPUS_SET_BITRATE returned: %s\n", opus_strerror(rc));
        return rc;
    }
    rc = opus_multistream_encoder_ctl(encoder_, OPUS_SET_VBR_CONSTRAINT(vbrConstraint_));
    if (rc != OPUS_OK) {
        std::fprintf(stderr, "Error OPUS_SET_VBR_CONSTRAINT returned: %s\n", opus_strerror(rc));
        return rc;
    }
    rc = opus_multistream_encoder_ctl(encoder_, OPUS_SET_COMPLEXITY(complexity_));
    if (rc != OPUS_OK) {
        std::fprintf(stderr, "Error OPUS_SET_COMPLEXITY returned: %s\n", opus_strerror(rc));
        return rc;
    }
    rc = opus_multistream_encoder_ctl(encoder_, OPUS_SET_LSB_DEPTH(std::clamp(bitDepth_, 8, 24)));
    if (rc != OPUS_OK) {
        std::fprintf(stderr, "Warning OPUS_SET_LSB_DEPTH returned: %s\n", opus_strerror(rc));
        return rc;
    }
    opus_int32 lookahead = 0;
    rc = opus_multistream_encoder_ctl(encoder_, OPUS_GET_LOOKAHEAD(&lookahead));
    if (rc != OPUS_OK) {
        std::fprintf(stderr, "Error OPUS_GET_LOOKAHEAD returned: %s\n", opus_strerror(rc));
        return rc;
    }
    preSkip_ = static_cast<int32_t>(48000.0 / rate * lookahead);
    return 0;
}

int OpusOggEncoder::Header() {
    if (encoder_) opus_multistream_encoder_ctl(encoder_, OPUS_RESET_STATE);
    if (streamReady_) ogg_stream_clear(&stream_);
    streamReady_ = false;
    const int rc = ogg_stream_init(&stream_, kOggSerialNumber);
    if (rc != 0) {
        // With a stream to fill, the Ogg library fails here only when it cannot allocate.
        std::fprintf(stderr, "Error: stream init failed:%s\n", opus_strerror(OPUS_ALLOC_FAIL));
        return 0;
    }
    streamReady_ = true;
    packetCounter_ = -1;
    granule_ = totalSamples_ = lastPageGranule_ = 0;
    pageSegments_ = 0;
    endOfStream_ = false;
    pcm_.clear();

    std::string out;
    const auto submit_and_flush = [&](std::string& data, bool bos, int64_t packetno) {
        ogg_packet op{};
        op.packet = reinterpret_cast<unsigned char*>(data.data());
        op.bytes = static_cast<long>(data.size());
        op.b_o_s = bos ? 1 : 0;
        op.e_o_s = 0;
        op.granulepos = 0;
        op.packetno = packetno;
        ogg_stream_packetin(&stream_, &op);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) append_page(out, page);
    };
    std::string head = OpusHeadPacket(preSkip_, inputRate_);
    submit_and_flush(head, true, 0);
    if (!tags_.empty()) submit_and_flush(tags_, false, 1);
    pending_ = std::move(out);
    return 0;
}

void OpusOggEncoder::EncodePacket(const int16_t* samples, int n, std::string& out) {
    ++packetCounter_;
    opus_int32 len = 0;
    if (encoder_) {
        len = opus_multistream_encode(encoder_, samples, n, packet_.data(), static_cast<opus_int32>(packet_.size()));
        if (len < 0) {
            std::fprintf(stderr, "Encoding failed: %s\n", opus_strerror(len));
            len = 0;
        }
    }
    granule_ += int64_t(n) * 48000 / inputRate_;
    const int64_t packet_granule =
        endOfStream_ ? (totalSamples_ * 48000 + inputRate_ - 1) / inputRate_ + preSkip_ : granule_;
    // Without a codec (creation failed) nothing is paged; the request goes on without audio.
    if (!streamReady_ || !encoder_) return;
    ogg_packet op{};
    op.packet = packet_.data();
    op.bytes = len;
    op.b_o_s = 0;
    op.e_o_s = endOfStream_ ? 1 : 0;
    op.granulepos = packet_granule;
    op.packetno = packetCounter_ + 2;
    ogg_stream_packetin(&stream_, &op);
    pageSegments_ += (len + 255) / 255;
    PageOut(out);
}

void OpusOggEncoder::PageOut(std::string& out) {
    ogg_page page;
    while (true) {
        const bool delay_rule =
            granule_ + int64_t(frameSize_) * 48000 / inputRate_ - lastPageGranule_ > maxOggDelay_;
        const bool flush = endOfStream_ || delay_rule || pageSegments_ > 254;
        const int got = flush ? ogg_stream_flush_fill(&stream_, &page, kFillTarget)
                              : ogg_stream_pageout_fill(&stream_, &page, kFillTarget);
        if (got == 0) break;
        if (delay_rule && ogg_page_packets(&page) > 0) lastPageGranule_ = ogg_page_granulepos(&page);
        pageSegments_ -= page.header[26];
        append_page(out, page);
    }
}

std::string OpusOggEncoder::Encode(const void* pcm, std::size_t len) {
    std::string out = std::move(pending_);
    pending_.clear();
    if (pcm && len) pcm_.append(static_cast<const char*>(pcm), len);
    constexpr std::size_t kPacketBytes = kSamplesPerPacket * 2;
    std::size_t offset = 0;
    int16_t frame[kSamplesPerPacket];
    while (pcm_.size() - offset >= kPacketBytes) {
        std::memcpy(frame, pcm_.data() + offset, kPacketBytes);
        offset += kPacketBytes;
        totalSamples_ += kSamplesPerPacket;
        EncodePacket(frame, kSamplesPerPacket, out);
    }
    // Less than one packet (and an odd byte, if any) waits for the next block.
    pcm_.erase(0, offset);
    return out;
}

std::string OpusOggEncoder::Finish() {
    std::string out = Encode(nullptr, 0);
    int16_t frame[kSamplesPerPacket] = {};
    const std::size_t left = pcm_.size() / 2;
    std::memcpy(frame, pcm_.data(), left * 2);
    pcm_.clear();
    totalSamples_ += static_cast<int64_t>(left);
    endOfStream_ = true;
    EncodePacket(frame, kSamplesPerPacket, out);
    return out;
}

}  // namespace qorel
