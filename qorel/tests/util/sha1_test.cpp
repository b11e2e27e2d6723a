#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/sha1.h"

namespace qorel {
namespace {

struct DigestCase {
    std::string message;
    const char* hex;
};

TEST(Sha1Test, FipsVectors) {
    const DigestCase cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sha1_hex(c.message), c.hex) << c.message;
        EXPECT_EQ(to_hex(sha1_raw(c.message)), c.hex) << c.message;
    }
}

TEST(Sha1Test, IncrementalUpdatesAcrossBlockBoundariesMatchOneShot) {
    // One million 'a', fed in pieces that straddle the 64-byte blocks.
    Sha1Context ctx;
    const std::string piece(97, 'a');
    std::size_t fed = 0;
    while (fed < 1000000) {
        const std::size_t n = std::min<std::size_t>(piece.size(), 1000000 - fed);
        sha1_update(ctx, piece.data(), n);
        fed += n;
    }
    uint8_t digest[kSha1DigestSize];
    sha1_final(ctx, digest);
    EXPECT_EQ(to_hex(std::string(reinterpret_cast<char*>(digest), sizeof digest)),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// The final step leaves nothing of the message in the context: chaining words, bit count and
// block buffer are all zero. sha1_init makes the same context ready for the next message.
TEST(Sha1Test, FinalClearsTheContextAndInitStartsAnew) {
    Sha1Context ctx;
    const std::string secret(70, 's');  // one full block and a part of the next in the buffer
    sha1_update(ctx, secret.data(), secret.size());
    uint8_t digest[kSha1DigestSize];
    sha1_final(ctx, digest);
    for (uint32_t word : ctx.state) EXPECT_EQ(word, 0u);
    EXPECT_EQ(ctx.count[0], 0u);
    EXPECT_EQ(ctx.count[1], 0u);
    for (uint8_t byte : ctx.buffer) EXPECT_EQ(byte, 0u);

    sha1_init(ctx);
    sha1_update(ctx, "abc", 3);
    sha1_final(ctx, digest);
    EXPECT_EQ(to_hex(std::string(reinterpret_cast<char*>(digest), sizeof digest)),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// One block through the transform from the initial chaining words: the padded block of "abc"
// gives the words of its digest.
TEST(Sha1Test, TransformOfOnePaddedBlock) {
    Sha1Context ctx;
    uint8_t block[kSha1BlockSize] = {'a', 'b', 'c', 0x80};
    block[63] = 24;  // the message length in bits, big-endian
    sha1_transform(ctx.state, block);
    const uint32_t expected[5] = {0xa9993e36u, 0x4706816au, 0xba3e2571u, 0x7850c26cu, 0x9cd0d89du};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ctx.state[i], expected[i]) << i;
}

TEST(Sha1Test, DigestOfBytesWithZeros) {
    const std::string data("a\0b", 3);
    EXPECT_NE(sha1_hex(data), sha1_hex("a"));
    EXPECT_EQ(sha1_hex(data).size(), 40u);
}

TEST(HmacSha1Test, Rfc2202Vectors) {
    const struct {
        std::string key;
        std::string message;
        const char* hex;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        // Key longer than the block: hashed down first.
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    for (const auto& c : cases) EXPECT_EQ(hmac_sha1_hex(c.key, c.message), c.hex);
}

TEST(HmacSha1Test, TextEntryFillsSixtyFourCharactersWithZeros) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    hmac_sha1_hex("Jefe", "what do ya want for nothing?", out);
    EXPECT_EQ(std::string(out, 40), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    for (int i = 40; i < 64; ++i) EXPECT_EQ(out[i], '\0') << i;
}

}  // namespace
}  // namespace qorel
