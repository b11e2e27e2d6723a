#include "device/device_identity.h"

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <vector>

#include "config/vendor_settings.h"
#include "sdk/qorel_instance.h"
#include "util/seal.h"

namespace qorel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFieldMax = 255;

std::string read_small_file(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return {};
    std::string s;
    std::getline(in, s);
    return s;
}

// Letters and digits only, lower case (the form every identifier is kept in).
std::string clean(const std::string& v) {
    std::string out;
    for (unsigned char c : v)
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    return out;
}

void append(std::string& list, const std::string& value) {
    if (value.empty()) return;
    if (kFieldMax < list.size() + value.size() + 2) return;
    if (!list.empty()) list += ",";
    list += value;
}

// The driver's permanent address query (ethtool's GPERMADDR), which needs no privilege.
std::string query_permanent_address(const std::string& name) {
    constexpr std::size_t kMaxAddress = 32;
    if (name.size() >= IFNAMSIZ) return {};
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return {};
    alignas(ethtool_perm_addr) unsigned char buffer[sizeof(ethtool_perm_addr) + kMaxAddress] = {};
    auto* query = reinterpret_cast<ethtool_perm_addr*>(buffer);
    query->cmd = ETHTOOL_GPERMADDR;
    query->size = kMaxAddress;
    ifreq request{};
    std::memcpy(request.ifr_name, name.c_str(), name.size());
    request.ifr_data = reinterpret_cast<char*>(buffer);
    const int rc = ::ioctl(s, SIOCETHTOOL, &request);
    ::close(s);
    if (rc != 0 || query->size > kMaxAddress) return {};
    return std::string(reinterpret_cast<const char*>(buffer + sizeof(ethtool_perm_addr)), query->size);
}

std::string dmi(const char* name) { return clean(read_small_file(fs::path("/sys/class/dmi/id") / name)).substr(0, kFieldMax); }

std::string processor_id() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        char text[17];
        std::snprintf(text, sizeof text, "%08x%08x", d, a);
        return text;
    }
#endif
    return {};
}

std::string disk_serials() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/sys/block", ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> serials;
    for (const auto& name : names) serials.push_back(clean(read_small_file(fs::path("/sys/block") / name / "device" / "serial")));
    return join_identifiers(serials);
}

uint32_t hash131(const std::string& s) {
    uint32_t h = 0;
    for (char c : s) h = h * 131u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h;
}

bool values_match(const std::string& stored, const std::string& fresh) {
    if (stored.empty() && fresh.size() <= 1) return true;
    auto any_part_in = [](const std::string& parts, const std::string& other) {
        std::stringstream ss(parts);
        std::string part;
        while (std::getline(ss, part, ','))
            if (!part.empty() && other.find(part) != std::string::npos) return true;
        return false;
    };
    return any_part_in(stored, fresh) || any_part_in(fresh, stored);
}

}  // namespace

std::string join_identifiers(const std::vector<std::string>& values) {
    std::string out;
    for (const std::string& value : values) {
        if (value.empty()) continue;
        // The list stays within a field: the first value that does not fit ends it, so the values
        // kept are always the first ones, whatever follows.
        if (kFieldMax < out.size() + value.size() + 2) break;
        if (!out.empty()) out += ",";
        out += value;
    }
    return out;
}

std::string list_permanent_macs(const std::string& net_root, const PermanentAddressQuery& permanent) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(net_root, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    int count = 0;
    for (const auto& name : names) {
        if (!fs::exists(fs::path(net_root) / name / "device", ec)) continue;  // virtual interfaces have no device
        // The burnt-in address, not the one in use: a randomised or assigned address changes.
        const std::string bytes = permanent ? permanent(name) : std::string();
        if (bytes.size() != 6) continue;
        char text[13];
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", static_cast<unsigned char>(bytes[0]),
                      static_cast<unsigned char>(bytes[1]), static_cast<unsigned char>(bytes[2]),
                      static_cast<unsigned char>(bytes[3]), static_cast<unsigned char>(bytes[4]),
                      static_cast<unsigned char>(bytes[5]));
        const std::string mac = text;
        if (mac.find("000000") != std::string::npos || mac.find("ffffff") != std::string::npos) continue;
        append(out, mac);
        if (++count == 16) break;
    }
    return out;
}

DeviceRecord gather_device_record() {
    DeviceRecord r;
    r.mac = list_permanent_macs("/sys/class/net", query_permanent_address);
    r.biosid = dmi("product_serial");
    r.boardid = dmi("board_serial");
    r.cpuid = processor_id();
    r.diskid = disk_serials();
    const std::string& source = !r.mac.empty() ? r.mac : r.cpuid;
    r.udid = source.substr(0, source.find(','));
    if (r.udid.empty()) {
        char text[16];
        std::string id;
        for (const std::string* f : {&r.biosid, &r.boardid, &r.cpuid, &r.diskid}) {
            std::snprintf(text, sizeof text, "%02x", hash131(*f) & 0xff);
            id += text;
        }
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        for (int i = 0; i < 4; ++i) id += "0123456789abcdef"[std::rand() % 16];
        r.udid = id;
    }
    return r;
}

std::string device_record_text(const DeviceRecord& r) {
    return "udid:" + r.udid + "\nmac:" + r.mac + "\nbiosid:" + r.biosid + "\nboardid:" + r.boardid + "\ncpuid:" + r.cpuid +
           "\ndiskid:" + r.diskid + "\n";
}

int write_device_record(const DeviceRecord& r, const std::string& path, const std::string& salt) {
    const std::string sealed = seal(device_record_text(r), salt);
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return -1;
        out.write(sealed.data(), static_cast<std::streamsize>(sealed.size()));
        if (!out) return -1;
    }
    std::error_code ec;
    // The user's own, read-only: no other account reads the machine's identifiers from it.
    fs::permissions(tmp, fs::perms::owner_read, fs::perm_options::replace, ec);
    fs::rename(tmp, path, ec);
    return ec ? -1 : 0;
}

int read_device_record(DeviceRecord& r, const std::string& path, const std::string& salt) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::string content(4095, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    std::string text;
    if (seal_unseal(content, salt, text) != 0) return -1;
    std::stringstream ss(text);
    std::string line;
    const std::pair<const char*, std::string DeviceRecord::*> keys[] = {
        {"udid:", &DeviceRecord::udid},   {"mac:", &DeviceRecord::mac},     {"biosid:", &DeviceRecord::biosid},
        {"boardid:", &DeviceRecord::boardid}, {"cpuid:", &DeviceRecord::cpuid}, {"diskid:", &DeviceRecord::diskid}};
    while (std::getline(ss, line)) {
        for (const auto& [prefix, field] : keys) {
            if (line.rfind(prefix, 0) == 0) {
                std::string word = line.substr(std::strlen(prefix));
                word = word.substr(0, word.find_first_of(" \t\r"));
                r.*field = word.substr(0, kFieldMax);
            }
        }
    }
    return 0;
}

int compare_device_records(const DeviceRecord& stored, const DeviceRecord& fresh) {
    if (stored.udid.size() < 8 || fresh.udid.size() < 8) return -1;
    if (stored.udid == fresh.udid) return 0;
    int differing = 0;
    for (auto field : {&DeviceRecord::mac, &DeviceRecord::biosid, &DeviceRecord::boardid, &DeviceRecord::cpuid, &DeviceRecord::diskid})
        differing += values_match(stored.*field, fresh.*field) ? 0 : 1;
    return differing > 3 ? differing : 0;
}

int device_udid_in(const std::string& folder, const std::string& salt, const std::function<DeviceRecord()>& gather,
                   std::string& udid) {
    udid.clear();
    if (folder.empty()) {
        std::fprintf(stderr, "failed to get common appdata folder path\n");
        return -1;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "failed to create: %s\n", folder.c_str());
        return -1;
    }
    const std::string path = (fs::path(folder) / kDeviceRecordFile).string();
    DeviceRecord fresh;
    bool gathered = false;
    if (!fs::exists(path, ec)) {
        fresh = gather();
        gathered = true;
        if (write_device_record(fresh, path, salt) != 0) {
            std::fprintf(stderr, "failed to write udidinfo\n");
            return -1;
        }
    }
    if (!gathered) fresh = gather();
    DeviceRecord stored;
    const int read = read_device_record(stored, path, salt);
    if (read != 0) {
        std::fprintf(stderr, "failed to read udidinfo");
        // Only a record that can be both read and written is replaced; a read-only one (as
        // written) or one that cannot be read stays, and the call fails.
        const auto perms = fs::status(path, ec).permissions();
        const auto readWrite = fs::perms::owner_read | fs::perms::owner_write;
        if (!ec && (perms & readWrite) == readWrite) {
            fs::remove(path, ec);
            udid = fresh.udid;
            return 0;
        }
        return read;
    }
    const int same = compare_device_records(stored, fresh);
    if (same != 0) {
        std::fprintf(stderr, "failed to compare udidinfo, computer may changed!\n");
        return same;
    }
    udid = stored.udid;
    return 0;
}

int get_device_udid(std::string& udid) {
    static std::mutex lock;
    static std::string cached;
    std::lock_guard<std::mutex> guard(lock);
    if (!cached.empty()) {
        udid = cached;
        return 0;
    }
    std::string folder = get_sdk_folder();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    const int rc = device_udid_in(folder, VendorSettings::Defaults().sealSuffix, gather_device_record, udid);
    if (rc == 0) cached = udid.substr(0, kFieldMax);
    return rc;
}

}  // namespace qorel
