#include "start_param.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <cjson/cJSON.h>

namespace tonvex {
namespace {

struct TreeDeleter {
    void operator()(cJSON* j) const { cJSON_Delete(j); }
};

// cJSON_GetObjectItem matches member names without regard to letter case.
cJSON* member(cJSON* object, const char* name) { return cJSON_IsObject(object) ? cJSON_GetObjectItem(object, name) : nullptr; }

}  // namespace

StartParam rewrite_start_param(const char* param) {
    StartParam out;
    std::unique_ptr<cJSON, TreeDeleter> root(param ? cJSON_Parse(param) : nullptr);
    if (!root) return out;
    out.json = true;

    cJSON* audio = member(root.get(), "audio");
    if (cJSON_IsObject(audio)) {
        cJSON* type = member(audio, "audioType");
        if (!type) {
            cJSON_AddStringToObject(audio, "audioType", "wav");
        } else if (cJSON_IsString(type) && type->valuestring) {
            out.audioType = type->valuestring;
            if (out.audioType != "wav") cJSON_ReplaceItemInObject(audio, "audioType", cJSON_CreateString("wav"));
        }
    }

    cJSON* request = member(root.get(), "request");
    if (cJSON_IsObject(request)) {
        cJSON* dir = member(request, "record_dir");
        if (cJSON_IsString(dir) && dir->valuestring) out.hasRecordDir = true, out.recordDir = dir->valuestring;
        cJSON* name = member(request, "record_name");
        if (cJSON_IsString(name) && name->valuestring) out.hasRecordName = true, out.recordName = name->valuestring;
    }

    if (char* printed = cJSON_PrintUnformatted(root.get())) {
        out.text = printed;
        cJSON_free(printed);
    } else {
        out.json = false;
    }
    return out;
}

std::string record_root() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    if (base.empty() || base[0] != '/') return {};
    std::string root = std::filesystem::path(base + "/tonvex").lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

RecordPaths resolve_record_paths(const std::string& root, const std::string& dir, std::string name,
                                 const std::string& request_id, bool mp3) {
    RecordPaths out;
    const std::string folder_text = dir.empty() ? (root.empty() ? std::string() : root + "/record") : dir;
    const auto refuse_dir = [&] {
        out.error = "start fail, invalid record dir: " + folder_text;
        return out;
    };
    if (root.empty() || folder_text.empty() || folder_text[0] != '/') return refuse_dir();
    const std::filesystem::path given(folder_text);
    for (const auto& part : given)
        if (part == "..") return refuse_dir();
    std::string folder = given.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != root && folder.compare(0, root.size() + 1, root + "/") != 0) return refuse_dir();

    if (const auto at = name.find("mp3"); at != std::string::npos) {
        name.replace(at, 3, "wav");
        out.renamedTo = name;
    }
    if (name.empty()) name = request_id + ".wav";
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        out.error = "start fail, invalid record name: " + name;
        return out;
    }

    out.folder = folder;
    out.wavPath = folder + "/" + name;
    static const std::string kWav = ".wav";
    if (mp3 && name.size() > kWav.size() && name.compare(name.size() - kWav.size(), kWav.size(), kWav) == 0)
        out.mp3Path = out.wavPath.substr(0, out.wavPath.size() - kWav.size()) + ".mp3";
    return out;
}

int make_record_folder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return errno;
        if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ENOTDIR;
    }
    return 0;
}

}  // namespace tonvex
