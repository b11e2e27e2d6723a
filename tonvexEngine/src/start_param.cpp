#include "start_param.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include <cjson/cJSON.h>

#include "util/json_depth.h"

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
    // cJSON prints and frees recursively: the core's nesting bound keeps that shallow. A deeper
    // text counts as not JSON.
    std::unique_ptr<cJSON, TreeDeleter> root(param && qorel::json_depth_within(param) ? cJSON_Parse(param) : nullptr);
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
    out.folderText = folder_text;
    out.wavPath = folder_text + "/" + name;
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

namespace {

// The real path of an open folder.
std::string real_path_of(int fd) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    return ec ? std::string() : target.string();
}

bool lies_under(const std::string& path, const std::string& root) {
    return path == root || (root == "/" ? path.size() > 1 && path[0] == '/' : path.compare(0, root.size() + 1, root + "/") == 0);
}

}  // namespace

RecordFolder open_record_folder(const std::string& root, const std::string& folder) {
    RecordFolder out;
    if (root.empty() || !lies_under(folder, root)) {
        out.escapes = true;
        return out;
    }
    if (const int code = make_record_folder(root); code != 0) {
        out.error = code;
        return out;
    }
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    const std::string real_root = real_path_of(fd);
    std::string_view rest = std::string_view(folder).substr(root.size());
    while (!rest.empty()) {
        const auto start = rest.find_first_not_of('/');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::string part(rest.substr(0, rest.find('/')));
        rest.remove_prefix(part.size());
        if (::mkdirat(fd, part.c_str(), 0700) != 0 && errno != EEXIST) {
            out.error = errno;
            ::close(fd);
            return out;
        }
        const int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int code = errno;
        ::close(fd);
        if (next < 0) {
            // A link in place of the part (or a file that is no folder).
            if (code == ELOOP || code == ENOTDIR) out.escapes = true;
            else out.error = code;
            return out;
        }
        fd = next;
    }
    const std::string real = real_path_of(fd);
    if (real_root.empty() || real.empty() || !lies_under(real, real_root)) {
        ::close(fd);
        out.escapes = true;
        return out;
    }
    out.fd = fd;
    return out;
}

}  // namespace tonvex
