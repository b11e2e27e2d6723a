#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/device_identity.h"
#include "device/sdk_info.h"
#include "log_test_support.h"

namespace qorel {
namespace {

namespace fs = std::filesystem;

DeviceRecord machine() { return {"0a1b2c3d4e5f", "0a1b2c3d4e5f,112233445566", "bios1", "board1", "bfebfbff000906ea", "disk1"}; }

TEST(DeviceIdentity, RecordIsMadeOnceAndRecognisesTheMachine) {
    testing::TempDir dir;
    const std::string folder = dir.file("qorel");
    DeviceRecord now = machine();
    now.udid = "11aa22bb33cc";  // a fresh gather that would make another id
    int gathers = 0;
    auto gather = [&] {
        ++gathers;
        return gathers == 1 ? machine() : now;
    };
    std::string id;
    ASSERT_EQ(device_udid_in(folder, "dz", gather, id), 0);
    EXPECT_EQ(id, "0a1b2c3d4e5f");
    struct stat st{};
    ASSERT_EQ(::stat((fs::path(folder) / kDeviceRecordFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400);

    // Network adapter and disk replaced: still the same machine, the stored id stays.
    now.mac = "99887766554a";
    now.diskid = "disk2";
    ASSERT_EQ(device_udid_in(folder, "dz", gather, id), 0);
    EXPECT_EQ(id, "0a1b2c3d4e5f");

    // Four of five identifiers differ: not recognised, no id.
    now.biosid = "bios2";
    now.boardid = "board2";
    now.cpuid = "00000000deadbeef";
    EXPECT_GT(device_udid_in(folder, "dz", gather, id), 0);
    EXPECT_EQ(id, "");
}

TEST(DeviceIdentity, DamagedRecordFailsUnlessItIsWritable) {
    testing::TempDir dir;
    const std::string folder = dir.file("qorel");
    const std::string file = (fs::path(folder) / kDeviceRecordFile).string();
    std::string id;
    ASSERT_EQ(device_udid_in(folder, "dz", machine, id), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    std::string bytes = testing::read_file(file);
    bytes[50] = static_cast<char>(bytes[50] ^ 1);
    testing::write_file(file, bytes);

    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_NE(device_udid_in(folder, "dz", machine, id), 0);
    EXPECT_TRUE(fs::exists(file));
    // Writable but not readable is no record to replace either.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_NE(device_udid_in(folder, "dz", machine, id), 0);
    EXPECT_EQ(id, "");
    EXPECT_TRUE(fs::exists(file)) << "a record that cannot be read stays";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ASSERT_EQ(device_udid_in(folder, "dz", machine, id), 0);
    EXPECT_EQ(id, "0a1b2c3d4e5f");
    EXPECT_FALSE(fs::exists(file)) << "a writable damaged record is removed for the next process";
}

TEST(DeviceIdentity, ComparisonOfIdentifierLists) {
    const DeviceRecord base = machine();
    struct Case { const char* name; std::function<void(DeviceRecord&, DeviceRecord&)> change; bool same; };
    const Case cases[] = {
        {"same udid", [](DeviceRecord&, DeviceRecord&) {}, true},
        {"short udid", [](DeviceRecord& s, DeviceRecord&) { s.udid = "abc"; }, false},
        {"other udid, fields overlap", [](DeviceRecord&, DeviceRecord& f) { f.udid = "ffeeddccbbaa"; f.mac = "112233445566"; }, true},
        {"empty stored fields match one character, not two",
         [](DeviceRecord& s, DeviceRecord& f) {
             f.udid = "ffeeddccbbaa";
             s.mac = s.biosid = s.boardid = s.cpuid = "";
             f.mac = "a"; f.biosid = "b"; f.boardid = "c"; f.cpuid = "dd";
             f.diskid = "zz";
         },
         true},
        {"four fields differ",
         [](DeviceRecord& s, DeviceRecord& f) {
             f.udid = "ffeeddccbbaa";
             s.mac = s.biosid = s.boardid = s.cpuid = "";
             f.mac = "ab"; f.biosid = "bc"; f.boardid = "cd"; f.cpuid = "dd";
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRecord stored = base, fresh = base;
        c.change(stored, fresh);
        EXPECT_EQ(compare_device_records(stored, fresh) == 0, c.same);
    }
}

// Several serials of one kind share a field of 255 characters: empty ones are left out, and the
// first one that does not fit ends the list (a shorter one after it is not taken).
TEST(DeviceIdentity, IdentifierListsStopAtTheFirstValueThatDoesNotFit) {
    const std::string long250(250, 'a');
    const std::string of200(200, 'b');
    struct Case { const char* name; std::vector<std::string> values; std::string joined; };
    const Case cases[] = {
        {"joined by commas, empty ones left out", {"s1", "", "s2"}, "s1,s2"},
        {"a value too long for what is left ends the list", {of200, std::string(60, 'c'), "d"}, of200},
        {"one that just fits", {of200, std::string(53, 'c')}, of200 + "," + std::string(53, 'c')},
        {"the first alone may not take the whole field", {std::string(254, 'e'), "f"}, ""},
        {"up to the last character", {long250, "gh", "i"}, long250 + ",gh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(join_identifiers(c.values), c.joined);
    }
}

// The addresses are the drivers' permanent ones, of the interfaces that have a device, in name
// order: the address in use (here a randomised one in each "address" file) is not read.
TEST(DeviceIdentity, AddressesAreThePermanentOnesOfPhysicalInterfaces) {
    testing::TempDir dir;
    const fs::path root = fs::path(dir.path()) / "net";
    struct Interface { const char* name; bool physical; std::string permanent; };
    const Interface interfaces[] = {
        {"enp1s0", true, std::string("\x0a\x1b\x2c\x3d\x4e\x5f", 6)},
        {"enp2s0", true, std::string("\x00\xff\xff\xff\x12\x34", 6)},  // holds "ffffff"
        {"enp3s0", true, std::string("\x52\x00\x00\x00\x12\x34", 6)},  // holds "000000"
        {"enp4s0", true, std::string("\x11\x22\x33\x44\x55", 5)},       // not 6 bytes
        {"enp5s0", true, std::string()},                                    // the query failed
        {"veth0", false, std::string("\x22\x33\x44\x55\x66\x77", 6)},   // virtual
        {"wlp6s0", true, std::string("\x11\x22\x33\x44\x55\x66", 6)},
    };
    for (const Interface& i : interfaces) {
        fs::create_directories(root / i.name);
        if (i.physical) fs::create_directories(root / i.name / "device");
        std::ofstream(root / i.name / "address") << "da:4f:0e:91:7c:3b\n";
    }
    const auto permanent = [&](const std::string& name) {
        for (const Interface& i : interfaces)
            if (name == i.name) return i.permanent;
        return std::string();
    };
    EXPECT_EQ(list_permanent_macs(root.string(), permanent), "0a1b2c3d4e5f,112233445566");
    EXPECT_EQ(list_permanent_macs((fs::path(dir.path()) / "none").string(), permanent), "");
}

TEST(DeviceIdentity, ThisMachineGivesAnId) {
    const DeviceRecord r = gather_device_record();
    EXPECT_GE(r.udid.size(), 8u);
    EXPECT_EQ(r.udid.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

// The system record of the connect message: the processor type is given even when the system's
// version cannot be read.
TEST(SdkInfo, SystemRecordFromTheSystemsAnswers) {
    const struct {
        const char* machine;
        const char* release;
        int32_t rc;
        const char* arch;
        const char* os_version;
        const char* os;
    } cases[] = {
        {"x86_64", "6.1.0-18-amd64", 0, "8664", "6.1(0)", "6.1(0)1"},
        {"i686", "5.10.12", 0, "386", "5.10(12)", "5.10(12)1"},
        {"aarch64", "6.6", 0, "0", "6.6(0)", "6.6(0)1"},
        {"x86_64", "unknown", -1, "8664", "", ""},
        {"x86_64", nullptr, -1, "8664", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release ? c.release : "(no release)");
        SdkInfo info;
        EXPECT_EQ(collect_sdk_info_from(info, c.machine, c.release), c.rc);
        EXPECT_EQ(info.version, 0x030B0600u);
        EXPECT_EQ(info.source, 7);
        EXPECT_EQ(info.protocol, 1);
        EXPECT_EQ(info.arch, c.arch);
        EXPECT_EQ(info.os_version, c.os_version);
        EXPECT_EQ(info.os, c.os);
        EXPECT_EQ(info.product, "");
    }
#if defined(__x86_64__)
    SdkInfo unasked;
    EXPECT_EQ(collect_sdk_info_from(unasked, nullptr, nullptr), -1);
    EXPECT_EQ(unasked.arch, "8664");
#endif
}

}  // namespace
}  // namespace qorel
