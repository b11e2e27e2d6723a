#include <gtest/gtest.h>

#include <string>

#include "network/http/multipart_body.h"

namespace qorel {
namespace {

std::string expected_body(const std::string& text, const std::string& audio) {
    return "--BOUNDARY1234567890TONVEXABCDEF\r\n"
           "Content-Disposition: form-data; name=\"text\"\r\n"
           "Content-Type: text/json\r\n"
           "\r\n" +
           text +
           "\r\n--BOUNDARY1234567890TONVEXABCDEF\r\n"
           "Content-Disposition: form-data; name=\"audio\"\r\n"
           "Content-Type: audio/wav\r\n"
           "\r\n" +
           audio + "\r\n--BOUNDARY1234567890TONVEXABCDEF--";
}

TEST(MultipartBodyTest, BytesWithEmbeddedZerosCrLfAndBoundary) {
    const std::string audio = std::string("OggS\0\0\x02\r\n", 9) + "--BOUNDARY1234567890TONVEXABCDEF" + std::string(3, '\0');
    UploadParts parts{R"({"cmd":"connect","param":{"app":{"applicationId":"k"}}})",
                    R"({"cmd":"start","param":{"request":{"refText":"да"}}})", audio};
    const std::string body = multipart_body(parts);
    EXPECT_EQ(body, expected_body(
                        R"({"connect":{"cmd":"connect","param":{"app":{"applicationId":"k"}}},"start":{"cmd":"start","param":{"request":{"refText":"да"}}}})",
                        audio));
}

TEST(MultipartBodyTest, MissingOrBrokenMessages) {
    const struct {
        UploadParts parts;
        std::string text;
    } cases[] = {
        {{"", "", ""}, "null"},
        {{R"({"c":1})", "", ""}, R"({"connect":{"c":1}})"},
        {{"", R"({"s":1})", ""}, R"({"start":{"s":1}})"},
        {{R"({"c":1})", "not json", "pcm"}, "null"},           // connect is then not read
        {{"not json", R"({"s":1})", "pcm"}, R"({"start":{"s":1}})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(multipart_body(c.parts), expected_body(c.text, c.parts.audio)) << c.text;
    }
}

TEST(MultipartBodyTest, HeaderLines) {
    EXPECT_EQ(multipart_headers(),
              "Content-Type: multipart/form-data; boundary=BOUNDARY1234567890TONVEXABCDEF\r\nRequest-Index: 0\r\n");
}

}  // namespace
}  // namespace qorel
