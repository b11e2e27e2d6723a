#pragma once

#include <string>

namespace qorel {

inline constexpr const char* kMultipartBoundary = "BOUNDARY1234567890TONVEXABCDEF";

// The parts of the HTTP evaluation upload.
struct UploadParts {
    std::string connect;  // connect message JSON
    std::string start;    // start message JSON (HTTP variant)
    std::string audio;    // all audio of the request, raw bytes
};

// multipart/form-data body: a "text" part with {"connect":..., "start":...} and an "audio" part
// with the bytes unchanged; ends with the closing delimiter and no line end.
std::string multipart_body(const UploadParts& parts);

// The request's own header lines (Content-Type with the boundary, Request-Index).
std::string multipart_headers();

}  // namespace qorel
