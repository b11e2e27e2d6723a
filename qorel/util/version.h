#pragma once

namespace qorel {
inline constexpr const char* kSdkVersion = "3.11.6";
}
