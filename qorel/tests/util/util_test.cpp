/*
 * Table and property tests for small helpers: URL splitting, loudness of PCM blocks, object ids,
 * sealed records, the last error code and date conversion. Most compare results with fixed values,
 * many of them at the edge of a rule. The id and seal tests also check layout, since callers and
 * stored data depend on byte positions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "util/last_error.h"
#include "util/object_id.h"
#include "util/seal.h"
#include "util/util.h"

namespace qorel {
namespace {

TEST(SplitUrlTest, Table) {
    const struct {
        const char* url;
        UrlParts parts;
    } cases[] = {
        {"http://example.org:8080/a/b", {"example.org", "8080", "a/b"}},
        {"example.org/x", {"example.org", "80", "x"}},
        {"example.org:90", {"example.org", "90", ""}},
        {"example.org", {"example.org", "80", ""}},
        {"ws://h:/p", {"h", "80", "p"}},
        // "/" before ":": the parts are still taken at the first ":".
        {"h/a:b", {"h/a", "b", ""}},
        {"", {"", "80", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_url(c.url), c.parts) << c.url;
}

TEST(SplitUrlTest, LongPartsAreKeptWhole) {
    const std::string host(5000, 'h'), path(3000, 'p'), port(40, '9');
    const UrlParts parts = split_url("http://" + host + ":" + port + "/" + path);
    EXPECT_EQ(parts.host, host);
    EXPECT_EQ(parts.port, port);
    EXPECT_EQ(parts.path, path);
}

// Packs values as 16-bit PCM, low byte first.
std::string samples(std::initializer_list<int16_t> values) {
    std::string out;
    for (int16_t v : values) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    return out;
}

// The expected values fit the span from lowest to highest sample, zero included, divided by 640
// and capped at 100. So 12800 and -12800 give 25600 / 640 = 40, and 65535 / 640 would be 102 but
// gives 100.
TEST(SoundIntensityTest, Table) {
    const struct {
        std::string block;
        double value;
    } cases[] = {
        {std::string(3200, '\0'), 0},
        {samples({12800, -12800}), 40},
        {samples({32767, -32768}), 100},
        {samples({6400, 3200}), 10},         // all positive: counts from 0
        {samples({-6400}), 10},
        {samples({639}), 0},                 // truncated
        {std::string(1, '\x7f'), 0},         // less than one sample
        {samples({1280}) + "\x7f", 2},       // odd trailing byte ignored
    };
    for (const auto& c : cases) EXPECT_EQ(sound_intensity(c.block.data(), c.block.size()), c.value);
}

TEST(ObjectIdTest, LayoutIsBigEndianFields) {
    // Each field keeps its low bits: 0xAABBCCDD loses its top byte, 0x12345 becomes 2345 and
    // 0x1000001 becomes 000001.
    EXPECT_EQ(format_object_id(0x01020304, 0xAABBCCDD, 0x12345, 0x1000001), "01020304bbccdd2345000001");
    EXPECT_EQ(host_name_hash(""), 0u);
    EXPECT_EQ(host_name_hash("ab"), uint32_t('a') * 31 + 'b');
    // Characters are signed 8-bit.
    EXPECT_EQ(host_name_hash("\xff"), 0xffffffffu);
}

TEST(ObjectIdTest, ConsecutiveIdsDifferInTheCounter) {
    char a[25], b[25];
    new_object_id(a);
    new_object_id(b);
    ASSERT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{24}")));
    ASSERT_EQ(a[24], '\0');
    const auto counter = [](const char* id) { return std::stoul(std::string(id + 18, 6), nullptr, 16); };
    // The mask allows for the 24-bit counter wrapping from ffffff to 000000. The leading time
    // field is not compared, as the second may change between the two calls.
    EXPECT_EQ((counter(a) + 1) & 0xffffff, counter(b));
    EXPECT_EQ(std::string(a + 8, 10), std::string(b + 8, 10));  // host and process
}

TEST(SealTest, RoundTripAndLayout) {
    // The length 19 keeps the embedded zero byte and what follows it.
    const std::string data = std::string("device-id\0with zero", 19);
    const std::string sealed = seal(data, "dz");
    ASSERT_EQ(sealed.size(), data.size() + 40);
    std::string plain = sealed;
    // Inverting all bits uncovers the layout: 40 hex digits, then the data unchanged.
    for (char& c : plain) c = static_cast<char>(~static_cast<unsigned char>(c));
    EXPECT_EQ(plain.substr(40), data);
    EXPECT_TRUE(std::regex_match(plain.substr(0, 40), std::regex("[0-9a-f]{40}")));

    std::string out;
    EXPECT_EQ(seal_unseal(sealed, "dz", out), 0);
    EXPECT_EQ(out, data);
    EXPECT_EQ(seal_unseal(sealed, "dy", out), -1);
    EXPECT_EQ(out, "");
}

TEST(SealTest, AnyFlippedByteOrShortRecordIsRefused) {
    const std::string sealed = seal("{\"udid\":\"abc\"}", "dz");
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        std::string tampered = sealed;
        // The flip can turn one hex digit into another, such as '0' into '4', so checking for
        // valid digits would not be enough. out starts as "x" to prove that a refusal clears it.
        tampered[i] ^= 0x04;
        std::string out = "x";
        EXPECT_EQ(seal_unseal(tampered, "dz", out), -1) << i;
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    EXPECT_EQ(seal_unseal(sealed.substr(0, 40), "dz", out), -1);
}

TEST(LastErrorTest, KeepsTheLatestCode) {
    set_last_error(23);
    EXPECT_EQ(get_last_error(), 23);
    set_last_error(0);
    EXPECT_EQ(get_last_error(), 0);
}

// 1 March 2000 is 60 days after 1 January, which confirms that 2000 counts as a leap year. Dates
// before 1970 are negative.
TEST(SecondsOfDateTest, MidnightUtcOfTheDate) {
    const struct {
        int day, month, year;
        int64_t seconds;
    } cases[] = {
        {1, 1, 1970, 0},          {31, 12, 1969, -86400},  {1, 1, 2000, 946684800},
        {1, 3, 2000, 951868800},  {29, 2, 2024, 1709164800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seconds_of_date(c.day, c.month, c.year), c.seconds) << c.year << "-" << c.month << "-" << c.day;
}

}  // namespace
}  // namespace qorel
