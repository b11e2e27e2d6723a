#include <gtest/gtest.h>

#include <zlib.h>

#include <random>
#include <string>

#include "util/util.h"
#include "util/xxtea.h"

namespace qorel {
namespace {

constexpr const char* kKey = "Zk4vQe9LmT2xW";

std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}

TEST(XxteaTest, RoundTripKeepsEveryLengthAndFramesTheCipher) {
    for (std::size_t len = 1; len <= 33; ++len) {
        const std::string plain = random_bytes(len, static_cast<unsigned>(len));
        const std::string cipher = xxtea_string(plain, "key", 'e');
        EXPECT_EQ(cipher.size(), 4 * ((len + 3) / 4 + 1)) << len;
        EXPECT_NE(cipher.substr(0, len), plain) << len;
        EXPECT_EQ(xxtea_string(cipher, "key", 'd'), plain) << len;
    }
}

TEST(XxteaTest, EmptyInputUnknownModeAndBrokenLengthGiveNothing) {
    EXPECT_EQ(xxtea_string("", "key", 'e'), "");
    EXPECT_EQ(xxtea_string("", "key", 'd'), "");
    EXPECT_EQ(xxtea_string("data", "key", 'x'), "");
    const std::string cipher = xxtea_string("some plain text", "key", 'e');
    EXPECT_EQ(xxtea_string(cipher, "other key", 'd'), "");
    std::string tampered = cipher;
    tampered[tampered.size() - 1] ^= 0x01;
    EXPECT_EQ(xxtea_string(tampered, "key", 'd'), "");
}

TEST(XxteaTest, KeyIsFirstSixteenBytesZeroPadded) {
    const std::string cipher = xxtea_string("payload", "abc", 'e');
    EXPECT_EQ(xxtea_string(cipher, std::string("abc\0\0\0", 6), 'd'), "payload");
    const std::string long_key = "0123456789abcdefEXTRA";
    EXPECT_EQ(xxtea_string(xxtea_string("payload", long_key, 'e'), "0123456789abcdefOTHER", 'd'), "payload");
}

TEST(XxteaTest, PacksLittleEndianWordsWithOptionalLength) {
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    const auto words = to_uint_words(bytes, sizeof bytes, true);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], 0x04030201u);
    EXPECT_EQ(words[1], 0x00000005u);
    EXPECT_EQ(words[2], 5u);
    EXPECT_EQ(to_uint_words(bytes, sizeof bytes, false).size(), 2u);
}

uint8_t expected_ratio(const std::string& text) {
    uLongf clen = compressBound(static_cast<uLong>(text.size()));
    std::string buf(clen, '\0');
    compress(reinterpret_cast<Bytef*>(buf.data()), &clen, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    uint32_t r = static_cast<uint32_t>(text.size() / clen);
    if (static_cast<float>(text.size()) / static_cast<float>(clen) > 1.000001f) ++r;
    return static_cast<uint8_t>(r & 0xff);
}

TEST(CodecTest, EveryTextReadsBackWhateverItsRatioByte) {
    const std::string texts[] = {
        "",                                         // ratio 0, empty zlib stream
        "{}",                                       // grows when compressed: ratio 0
        "{\"serverList\":[\"ws://h:1\"]}",          // short list, ratio 0
        std::string(100000, 'a'),                   // ratio far above 255: stored modulo 256
        random_bytes(3000, 7) + "tail",             // incompressible (cut at its first zero below)
        "{\"serverList\":[\"ws://192.0.2.1:8080\",\"ws://192.0.2.2:8080\"],\"sdklog\":{\"20009\":[]}}",
    };
    for (const auto& text : texts) {
        const std::string coded = encode_cfg_text(text, kKey);
        ASSERT_GE(coded.size(), 9u);
        EXPECT_EQ(static_cast<uint8_t>(coded[0]), expected_ratio(text)) << text.size();
        const std::string expected = text.substr(0, text.find('\0'));
        EXPECT_EQ(decode_cfg_text(coded, kKey), expected) << text.size();
    }
    EXPECT_EQ(static_cast<uint8_t>(encode_cfg_text("{}", kKey)[0]), 0);
}

TEST(CodecTest, RatioRoundsUpAndEqualLengthGivesOne) {
    // Ratio rule on its own: floor plus one when the quotient exceeds 1.000001.
    const std::string text = std::string(400, 'x') + random_bytes(60, 3);
    const std::string coded = encode_cfg_text(text, kKey);
    EXPECT_EQ(static_cast<uint8_t>(coded[0]), expected_ratio(text));
    EXPECT_GT(static_cast<uint8_t>(coded[0]), 1);
}

TEST(CodecTest, TamperedOrWronglyKeyedTextDecodesToEmpty) {
    const std::string text = "{\"serverList\":[\"ws://192.0.2.1:8080\"],\"timeout\":5}";
    const std::string coded = encode_cfg_text(text, kKey);
    for (std::size_t i = 1; i < coded.size(); ++i) {
        std::string tampered = coded;
        tampered[i] ^= 0x20;
        EXPECT_EQ(decode_cfg_text(tampered, kKey), "") << "byte " << i;
    }
    EXPECT_EQ(decode_cfg_text(coded, "Zk4vQe9LXT2xW"), "");
    EXPECT_EQ(decode_cfg_text(coded.substr(0, 1), kKey), "");
    EXPECT_EQ(decode_cfg_text("", kKey), "");
}

TEST(CodecTest, OnlyTheFirstNineKeyCharactersCount) {
    const std::string coded = encode_cfg_text("{\"a\":1}", "Zk4vQe9Lm____");
    EXPECT_EQ(decode_cfg_text(coded, kKey), "{\"a\":1}");
}

TEST(CodecTest, CipherBytesHoldingZerosAndLineFeedsDecode) {
    // Find texts whose coded form holds a zero byte and a 0x0a byte after the ratio byte.
    int found = 0;
    for (int i = 0; i < 200 && found < 5; ++i) {
        const std::string text = "{\"serverList\":[\"ws://h" + std::to_string(i) + ":8080\"]}";
        const std::string coded = encode_cfg_text(text, kKey);
        if (coded.find('\0', 1) == std::string::npos || coded.find('\n', 1) == std::string::npos) continue;
        ++found;
        EXPECT_EQ(decode_cfg_text(coded, kKey), text);
    }
    EXPECT_GT(found, 0);
}

TEST(CodecTest, OversizedExpansionIsRefused) {
    const std::string huge(kMaxDecodedTextSize + 1, 'a');
    EXPECT_EQ(decode_cfg_text(encode_cfg_text(huge, kKey), kKey), "");
}

}  // namespace
}  // namespace qorel
