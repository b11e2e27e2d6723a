/*
 * Feeds synthetic 16 kHz speech-like PCM to OpusOggEncoder and checks the Ogg stream that comes
 * back, down to single header bytes. The fixture's Start runs Init and then Header, after which
 * tests call Encode and Finish and pass the returned bytes to parse_pages. That parser rebuilds
 * Page records and verifies each checksum with its own CRC, so framing is judged independently of
 * the encoder. Granule positions count at 48 kHz, three per input sample. The last test goes
 * further and decodes the packets with libopus.
 */
#include <gtest/gtest.h>

#include <opus/opus.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "util/opus_ogg_encoder.h"

namespace qorel {
namespace {

// One parsed Ogg page. header holds the 27 fixed bytes plus the lacing table, so header and body
// together are the page exactly as it stood in the stream.
struct Page {
    uint8_t type = 0;
    int64_t granule = 0;
    uint32_t serial = 0, sequence = 0;
    std::vector<uint8_t> lacing;
    std::string header, body;

    // A lacing value below 255 closes a packet, while 255 means the packet goes on in the next
    // segment. For example, lacing 255, 10, 40 gives 2: one packet of 265 bytes and one of 40.
    int packetsEnded() const {
        int n = 0;
        for (uint8_t l : lacing) n += l < 255;
        return n;
    }
};

// Reads four bytes, lowest first, starting from the highest so that each shift makes room for the
// next. The cast to uint8_t stops a byte such as 0x80 from being sign-extended over the upper
// bits. The caller must make sure that at + 3 lies inside the string.
uint32_t le32(const std::string& s, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Ogg's CRC-32 takes the top bit first, starts from zero and has no final inversion. The common
// zlib CRC-32 is reflected and inverted, so it cannot replace this one.
uint32_t ogg_crc(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char c : page) {
        crc ^= uint32_t(c) << 24;
        for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Splits a byte stream into Ogg pages, checking the capture pattern and each page's checksum.
std::vector<Page> parse_pages(const std::string& bytes) {
    std::vector<Page> pages;
    std::size_t at = 0;
    while (at < bytes.size()) {
        EXPECT_EQ(bytes.compare(at, 4, "OggS"), 0) << "at " << at;
        // EXPECT_EQ records a failure but carries on, so the loop has to be left here; without a
        // capture pattern the length fields below mean nothing.
        if (bytes.compare(at, 4, "OggS") != 0) break;
        Page p;
        // Byte 26 counts the lacing values that follow the fixed header. Their sum is the body
        // length, which is also how the start of the next page is found.
        const auto segments = static_cast<uint8_t>(bytes[at + 26]);
        p.header = bytes.substr(at, 27 + segments);
        p.type = static_cast<uint8_t>(bytes[at + 5]);
        p.granule = static_cast<int64_t>(uint64_t(le32(bytes, at + 6)) | uint64_t(le32(bytes, at + 10)) << 32);
        p.serial = le32(bytes, at + 14);
        p.sequence = le32(bytes, at + 18);
        std::size_t body_len = 0;
        for (int i = 0; i < segments; ++i) {
            p.lacing.push_back(static_cast<uint8_t>(bytes[at + 27 + i]));
            body_len += p.lacing.back();
        }
        p.body = bytes.substr(at + 27 + segments, body_len);
        // The checksum covers the whole page with its own four bytes, at offset 22, taken as zero.
        // The stored value therefore has to be read before the field is cleared.
        std::string zeroed = p.header + p.body;
        const uint32_t stored = le32(zeroed, 22);
        std::memset(zeroed.data() + 22, 0, 4);
        EXPECT_EQ(ogg_crc(zeroed), stored) << "page " << pages.size();
        at += p.header.size() + body_len;
        pages.push_back(std::move(p));
    }
    return pages;
}

// 16 kHz speech-like test signal: a few harmonics under a syllable-rate envelope.
std::string tone_pcm(std::size_t samples, std::size_t offset = 0) {
    std::string pcm(samples * 2, '\0');
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = double(i + offset) / 16000.0;
        const double env = 0.5 + 0.5 * std::sin(2 * M_PI * 4 * t);
        const double v = env * (6000 * std::sin(2 * M_PI * 220 * t) + 2500 * std::sin(2 * M_PI * 660 * t));
        const auto s = static_cast<int16_t>(v);
        pcm[2 * i] = static_cast<char>(s & 0xff);
        pcm[2 * i + 1] = static_cast<char>((s >> 8) & 0xff);
    }
    return pcm;
}

class OpusOggEncoderTest : public ::testing::Test {
protected:
    void Start(int32_t max_delay = 48000) {
        ASSERT_EQ(encoder_.Init(16000, max_delay), 0);
        ASSERT_EQ(encoder_.Header(), 0);
    }
    OpusOggEncoder encoder_;
};

TEST_F(OpusOggEncoderTest, SettingsAtSixteenKilohertz) {
    Start();
    EXPECT_EQ(encoder_.bitrate(), 33000);
    // Pre-skip is three times the codec's look-ahead at 16 kHz.
    EXPECT_GT(encoder_.preSkip(), 0);
    EXPECT_EQ(encoder_.preSkip() % 3, 0);
}

TEST_F(OpusOggEncoderTest, HeaderPagesByteForByte) {
    Start();
    const std::string out = encoder_.Encode(std::string());  // the pending header pages
    const auto pages = parse_pages(out);
    ASSERT_EQ(pages.size(), 2u);

    const std::string head = OpusOggEncoder::OpusHeadPacket(encoder_.preSkip(), 16000);
    ASSERT_EQ(head.size(), 19u);
    // Bytes 12 to 15 hold the input rate, lowest byte first: 0x80, 0x3e is 0x3e80, which is 16000.
    const unsigned char head_bytes[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1,
                                          static_cast<unsigned char>(encoder_.preSkip() & 0xff),
                                          static_cast<unsigned char>(encoder_.preSkip() >> 8),
                                          0x80, 0x3e, 0, 0, 0, 0, 0};
    EXPECT_EQ(head, std::string(reinterpret_cast<const char*>(head_bytes), 19));
    EXPECT_EQ(pages[0].body, head);
    // The explicit length 6 is needed because the literal contains a zero byte, at which the plain
    // constructor would stop.
    EXPECT_EQ(pages[0].header.substr(0, 6), std::string("OggS\0\x02", 6));  // version 0, beginning of stream
    EXPECT_EQ(pages[0].granule, 0);
    EXPECT_EQ(pages[0].serial, 160730u);
    EXPECT_EQ(pages[0].sequence, 0u);
    EXPECT_EQ(pages[0].lacing, std::vector<uint8_t>{19});

    // Made of the 8-byte magic, the length 0x0d (13) of the vendor string, the string itself and a
    // zero count of user comments: 8 + 4 + 13 + 4 = 29 bytes.
    const std::string tags = std::string("OpusTags\x0d\0\0\0", 12) + "libopus 1.3.1" + std::string(4, '\0');
    ASSERT_EQ(tags.size(), 29u);
    EXPECT_EQ(pages[1].body, tags);
    EXPECT_EQ(pages[1].type, 0);
    EXPECT_EQ(pages[1].granule, 0);
    EXPECT_EQ(pages[1].serial, 160730u);
    EXPECT_EQ(pages[1].sequence, 1u);
    EXPECT_EQ(pages[1].lacing, std::vector<uint8_t>{29});

    // Pending pages leave once only.
    EXPECT_EQ(encoder_.Encode(std::string()), "");
}

// A packet is 10 ms, which is 160 input samples or 480 granule units, so the first audio page ends
// at 98 * 480 = 47040. Full pages carry no pre-skip in their granule; the closing page does.
TEST_F(OpusOggEncoderTest, AudioLeavesInPagesOfNinetyEightPackets) {
    Start();
    const std::string block = tone_pcm(1600);  // 100 ms: 10 packets
    std::vector<std::string> outputs;
    for (int i = 0; i < 30; ++i) outputs.push_back(encoder_.Encode(block));

    EXPECT_EQ(parse_pages(outputs[0]).size(), 2u);  // header pages only
    for (int i = 1; i < 9; ++i) EXPECT_EQ(outputs[i], "") << "block " << i;
    // Packet 98 is in block 10 (packets 91..100).
    const auto first = parse_pages(outputs[9]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].packetsEnded(), 98);
    EXPECT_EQ(first[0].granule, 98 * 480);
    EXPECT_EQ(first[0].sequence, 2u);

    std::string rest;
    // These twenty blocks hold packets 101 to 300. Packet 196 completes a page in block 20 and
    // packet 294 another in block 30.
    for (int i = 10; i < 30; ++i) rest += outputs[i];
    const auto pages = parse_pages(rest);
    ASSERT_EQ(pages.size(), 2u);  // up to packet 196 and 294
    EXPECT_EQ(pages[0].packetsEnded(), 98);
    EXPECT_EQ(pages[0].granule, 196 * 480);
    EXPECT_EQ(pages[1].granule, 294 * 480);

    // 300 packets fed: 6 wait, then Finish adds the end-of-stream packet.
    const auto last = parse_pages(encoder_.Finish());
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].packetsEnded(), 7);
    // Bit 0x04 marks the end of the stream.
    EXPECT_EQ(last[0].type & 0x04, 0x04);
    EXPECT_EQ(last[0].granule, 48000 * 3 + encoder_.preSkip());
}

TEST_F(OpusOggEncoderTest, FinishWithNothingBufferedStillEndsTheStream) {
    Start();
    const std::string pcm = tone_pcm(480);  // exactly three packets
    // The result, with the header pages in it, is dropped on purpose, so tail holds nothing but
    // what Finish adds.
    encoder_.Encode(pcm);
    const std::string tail = encoder_.Finish();
    const auto pages = parse_pages(tail);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].packetsEnded(), 4);  // three waiting plus the end-of-stream packet
    EXPECT_EQ(pages[0].type, 0x04);
    EXPECT_EQ(pages[0].granule, 480 * 3 + encoder_.preSkip());
    EXPECT_EQ(encoder_.totalSamples(), 480);
}

TEST_F(OpusOggEncoderTest, FinishCountsTheLeftoverSamples) {
    Start();
    EXPECT_EQ(parse_pages(encoder_.Encode(tone_pcm(200))).size(), 2u);  // header pages; 1 packet + 40 samples wait
    const auto pages = parse_pages(encoder_.Finish());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].packetsEnded(), 2);
    // The final granule counts real samples, 200 * 3 = 600 plus pre-skip, and not the 960 that two
    // full packets would give.
    EXPECT_EQ(pages[0].granule, 200 * 3 + encoder_.preSkip());
}

TEST_F(OpusOggEncoderTest, OddTrailingByteIsCarriedToTheNextBlock) {
    const std::string pcm = tone_pcm(800);
    Start();
    std::string whole = encoder_.Encode(pcm);
    whole += encoder_.Finish();

    OpusOggEncoder split;
    ASSERT_EQ(split.Init(16000, 48000), 0);
    split.Header();
    // 321 bytes are 160 samples and one spare byte. The next 319 bytes complete that sample and
    // bring the total to 640 bytes, or 320 samples. After that, pieces of 7 bytes keep shifting
    // the split point.
    std::string pieces = split.Encode(pcm.substr(0, 321));
    EXPECT_EQ(split.totalSamples(), 160);
    pieces += split.Encode(pcm.substr(321, 319));
    EXPECT_EQ(split.totalSamples(), 320);
    for (std::size_t at = 640; at < pcm.size(); at += 7) pieces += split.Encode(pcm.substr(at, 7));
    pieces += split.Finish();
    EXPECT_EQ(pieces, whole);
}

TEST_F(OpusOggEncoderTest, ZeroDelayPutsEveryPacketOnItsOwnPage) {
    Start(0);
    // 800 samples make five packets, here behind the two header pages. Page index 2 ends at 480,
    // index 3 at 960 and so on.
    const auto pages = parse_pages(encoder_.Encode(tone_pcm(800)));
    ASSERT_EQ(pages.size(), 2u + 5u);
    for (std::size_t i = 2; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].packetsEnded(), 1);
        EXPECT_EQ(pages[i].granule, int64_t(i - 1) * 480);
    }
}

TEST_F(OpusOggEncoderTest, PacketsDecodeBackToTenMilliseconds) {
    Start();
    std::string stream;
    // The growing offset keeps the tone continuous over the blocks. 12 * 1600 samples give 120
    // packets, and the end-of-stream packet makes 121.
    for (int i = 0; i < 12; ++i) stream += encoder_.Encode(tone_pcm(1600, std::size_t(i) * 1600));
    stream += encoder_.Finish();
    const auto pages = parse_pages(stream);
    int error = 0;
    OpusDecoder* decoder = opus_decoder_create(16000, 1, &error);
    ASSERT_EQ(error, OPUS_OK);
    int packets = 0;
    opus_int16 out[960];
    // Starts behind the two header pages. at and len begin anew on each page, which relies on no
    // packet running over a page boundary. One decoder serves the whole stream because Opus
    // carries state from packet to packet.
    for (std::size_t p = 2; p < pages.size(); ++p) {
        std::size_t at = 0, len = 0;
        for (uint8_t l : pages[p].lacing) {
            len += l;
            if (l < 255) {
                const int n = opus_decode(decoder, reinterpret_cast<const unsigned char*>(pages[p].body.data() + at),
                                          static_cast<opus_int32>(len), out, 960, 0);
                EXPECT_EQ(n, 160);
                at += len;
                len = 0;
                ++packets;
            }
        }
    }
    opus_decoder_destroy(decoder);
    EXPECT_EQ(packets, 121);
}

}  // namespace
}  // namespace qorel
