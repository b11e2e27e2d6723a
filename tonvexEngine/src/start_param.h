#pragma once

#include <string>

namespace tonvex {

// The caller's start parameters as the core gets them, and what the wrapper keeps of them.
struct StartParam {
    bool json = false;        // false: the text was not JSON; the core then gets no text
    std::string text;         // compact JSON for the core, "audioType" always "wav"
    std::string audioType = "wav";  // as the caller asked ("mp3" makes an MP3 copy)
    bool hasRecordDir = false;
    std::string recordDir;    // "request"."record_dir"
    bool hasRecordName = false;
    std::string recordName;   // "request"."record_name"
};

StartParam rewrite_start_param(const char* param);

// The folder under which recordings may lie: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share) + "/tonvex"; empty when it cannot be determined.
std::string record_root();

struct RecordPaths {
    std::string error;         // non-empty: the start is refused with this text
    std::string folder;        // to be made: the folder text normalised, for the checks and the opening
    std::string folderText;    // the folder as given (or the default), as the paths and texts show it
    std::string wavPath;
    std::string mp3Path;       // empty: no MP3 copy
    std::string renamedTo;     // set when an "mp3" in the name was replaced by "wav"
};

// Folder and file of a recording. dir empty: root + "/record". The folder must be absolute,
// without ".." and lie under root; the name a plain file name (request id + ".wav" when empty).
// The WAV path is the folder text, a "/" and the name, also when the folder text already ends
// with one.
RecordPaths resolve_record_paths(const std::string& root, const std::string& dir, std::string name,
                                 const std::string& request_id, bool mp3);

// Makes the folder and every missing parent (mode 0700); 0 or the errno of the first failure.
int make_record_folder(const std::string& folder);

// The record folder, made and opened. The root itself may be reached through links (it is the
// user's own data folder); below it every part is made (mode 0700) and opened without following
// a link, and the folder's real path must lie under the root's.
struct RecordFolder {
    int fd = -1;         // the open folder; closed by the owner
    int error = 0;       // errno of a failure to make or open a part
    bool escapes = false;  // a part is a link, or the folder resolves outside the root
};
RecordFolder open_record_folder(const std::string& root, const std::string& folder);

}  // namespace tonvex
