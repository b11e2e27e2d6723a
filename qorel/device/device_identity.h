#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qorel {

// What identifies this machine: the device id and the hardware identifiers it was made from.
struct DeviceRecord {
    std::string udid, mac, biosid, boardid, cpuid, diskid;
};

inline constexpr const char* kDeviceRecordFile = "udidinfo";

// The permanent address of a network interface as its driver reports it (raw bytes), or empty.
using PermanentAddressQuery = std::function<std::string(const std::string& interface_name)>;
// The permanent addresses of the physical interfaces under net_root (those with a device), in
// name order, 12 lower-case hex digits each, joined by ","; an answer of other than 6 bytes, or one
// holding "000000" or "ffffff", is left out; at most 16. Empty when there is none.
std::string list_permanent_macs(const std::string& net_root, const PermanentAddressQuery& permanent);
// Reads the hardware identifiers (Linux): the permanent addresses of the physical network
// interfaces, the DMI product and board serials under /sys where readable, the processor
// signature and the disk serials. The udid is the first address, else the processor id, else 8 hex digits of the
// serials' hashes and 4 random ones.
DeviceRecord gather_device_record();

// Several values of one identifier joined by ",", empty ones left out; the first value that would
// take the list past 255 characters ends it.
std::string join_identifiers(const std::vector<std::string>& values);

std::string device_record_text(const DeviceRecord& r);
int write_device_record(const DeviceRecord& r, const std::string& path, const std::string& salt);
int read_device_record(DeviceRecord& r, const std::string& path, const std::string& salt);
// 0 when the two describe the same machine.
int compare_device_records(const DeviceRecord& stored, const DeviceRecord& fresh);

// The id kept in folder/udidinfo, made on first use; non-zero when the machine is no longer the
// one the record describes, or the record cannot be had. gather supplies the fresh record.
int device_udid_in(const std::string& folder, const std::string& salt, const std::function<DeviceRecord()>& gather,
                   std::string& udid);

// Process-wide: the first successful id is kept for the life of the process.
int get_device_udid(std::string& udid);

}  // namespace qorel
