/*
 * Fills the SdkInfo record from the packed library version, a few fixed values and the system's
 * answers. collect_sdk_info asks uname and passes its texts to collect_sdk_info_from, which does
 * the parsing and so also works on given texts; sdk_info wraps both and drops the result code.
 */
#include "device/sdk_info.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>

#include "util/version.h"

namespace qorel {

// "3.11.6" runs 3, then 3*256+11 = 779, then 779*256+6 = 199430, and the last shift gives
// 51054080. A part without leading digits counts as 0, so an empty text packs to 0.
uint32_t pack_sdk_version(const std::string& text) {
    uint32_t value = 0;
    std::size_t pos = 0;
    bool first = true;
    // The <= lets a trailing dot yield one last empty part.
    while (pos <= text.size()) {
        const std::size_t dot = text.find('.', pos);
        const std::string part = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        const uint32_t n = static_cast<uint32_t>(std::strtoul(part.c_str(), nullptr, 10));
        value = first ? n : value * 256 + n;
        first = false;
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    return value * 256;
}

namespace {

// The processor type numbers the service knows: 8664 for x86-64, 386 for 32-bit x86.
std::string processor_type(const std::string& machine) {
    if (machine == "x86_64") return "8664";
    // Matches i386 to i686; the length test comes first so that the indexing stays in range.
    if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return "386";
    return "0";
}

std::string built_processor_type() {
#if defined(__x86_64__)
    return "8664";
#elif defined(__i386__)
    return "386";
#else
    return "0";
#endif
}

}  // namespace

int32_t collect_sdk_info_from(SdkInfo& info, const char* machine, const char* release) {
    static const uint32_t version = pack_sdk_version(kSdkVersion);
    info.version = version;
    info.source = 7;
    info.protocol = 1;
    info.product.clear();
    info.arch = machine ? processor_type(machine) : built_processor_type();
    info.os.clear();
    info.os_version.clear();
    int major = 0, minor = 0, build = 0;
    // Two numbers are enough: "6.1" leaves build at 0 and becomes "6.1(0)", with os "6.1(0)1".
    if (!release || std::sscanf(release, "%d.%d.%d", &major, &minor, &build) < 2) return -1;
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d(%d)", major, minor, build);
    info.os_version = text;
    info.os = info.os_version + "1";
    return 0;
}

int32_t collect_sdk_info(SdkInfo& info) {
    utsname name{};
    if (uname(&name) != 0) return collect_sdk_info_from(info, nullptr, nullptr);
    return collect_sdk_info_from(info, name.machine, name.release);
}

SdkInfo sdk_info() {
    SdkInfo info;
    collect_sdk_info(info);
    return info;
}

}  // namespace qorel
