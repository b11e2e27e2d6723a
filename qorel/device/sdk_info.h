#pragma once

#include <cstdint>
#include <string>

namespace qorel {

// What the core tells the service about itself and the system in every connect message.
struct SdkInfo {
    uint32_t version = 0;   // "3.11.6" packed as 3<<24 | 11<<16 | 6<<8
    uint8_t source = 0;     // 7
    uint8_t protocol = 0;   // 1
    std::string arch;       // processor type number in decimal ("8664" on x86-64)
    std::string os;         // os_version followed by the product type (1 workstation)
    std::string os_version; // "major.minor(build)" of the running kernel
    std::string product;    // empty
};

// Packs a dotted version text: each part after the first shifts the number by 8 bits, and the
// whole is shifted once more.
uint32_t pack_sdk_version(const std::string& text);

// 0, or -1 when the system version cannot be read (the other fields are filled all the same).
int32_t collect_sdk_info(SdkInfo& info);
// collect_sdk_info over the system's answers: machine is the processor name ("x86_64"; null when
// the system could not be asked, then the build's own processor type is given), release the
// kernel's version text ("6.1.0-18-amd64"; null or without "major.minor" when it cannot be read,
// which leaves os and os_version empty and gives -1).
int32_t collect_sdk_info_from(SdkInfo& info, const char* machine, const char* release);
SdkInfo sdk_info();

}  // namespace qorel
