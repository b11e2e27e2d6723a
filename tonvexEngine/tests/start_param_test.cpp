// Start-parameter rewriting and the rules for recording paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "start_param.h"
#include "test_support.h"

namespace tonvex::testing {
namespace {

TEST(StartParamTest, CoreAlwaysGetsWavAndTheAskedTypeIsKept) {
    struct Case {
        const char* param;
        const char* core;  // nullptr: not JSON, the core gets no text
        const char* type;
    };
    const Case cases[] = {
        {R"({"audio":{"audioType":"mp3","sampleRate":16000}})", R"({"audio":{"audioType":"wav","sampleRate":16000}})", "mp3"},
        {R"({"audio":{}})", R"({"audio":{"audioType":"wav"}})", "wav"},
        {R"({"audio":{"channel":1},"x":1})", R"({"audio":{"channel":1,"audioType":"wav"},"x":1})", "wav"},
        {R"({"request":{"refText":"Привет"}})", R"({"request":{"refText":"Привет"}})", "wav"},
        // names in other cases match; the replaced member is spelled "audioType"
        {R"({"AUDIO":{"AudioType":"mp3","b":2}})", R"({"AUDIO":{"audioType":"wav","b":2}})", "mp3"},
        // compared exactly: "MP3" is replaced but makes no MP3 copy
        {R"({"audio":{"audioType":"MP3"}})", R"({"audio":{"audioType":"wav"}})", "MP3"},
        {R"({"audio":"mp3"})", R"({"audio":"mp3"})", "wav"},
        {R"({"audio":{"audioType":5}})", R"({"audio":{"audioType":5}})", "wav"},
        {R"({"audio":{"audioType":null}})", R"({"audio":{"audioType":null}})", "wav"},
        {"{ \"audio\" : { \"audioType\" : \"wav\" } ,\n \"n\": 1.5 }", R"({"audio":{"audioType":"wav"},"n":1.5})", "wav"},
        {"[1, 2]", "[1,2]", "wav"},
        {"not json", nullptr, "wav"},
        {"", nullptr, "wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        const StartParam p = rewrite_start_param(c.param);
        EXPECT_EQ(p.json, c.core != nullptr);
        EXPECT_EQ(p.text, c.core ? c.core : "");
        EXPECT_EQ(p.audioType, c.type);
    }
    EXPECT_FALSE(rewrite_start_param(nullptr).json);
}

TEST(StartParamTest, NestingIsBoundedLikeTheCores) {
    const auto nested = [](int depth) { return R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    EXPECT_TRUE(rewrite_start_param(nested(511).c_str()).json);
    for (int depth : {512, 900, 200000}) {
        SCOPED_TRACE(depth);
        const StartParam p = rewrite_start_param(nested(depth).c_str());
        EXPECT_FALSE(p.json);
        EXPECT_EQ(p.text, "");
    }
}

TEST(StartParamTest, RecordFolderAndNameComeFromTheRequest) {
    const StartParam p = rewrite_start_param(R"({"Request":{"Record_Dir":"/a/b","record_name":"x.wav"}})");
    EXPECT_TRUE(p.hasRecordDir);
    EXPECT_EQ(p.recordDir, "/a/b");
    EXPECT_EQ(p.recordName, "x.wav");
    const StartParam q = rewrite_start_param(R"({"request":{"record_dir":7},"record_name":"top.wav"})");
    EXPECT_FALSE(q.hasRecordDir);
    EXPECT_FALSE(q.hasRecordName);
}

TEST(RecordPathTest, PathsOfARecording) {
    const std::string root = "/data/tonvex";
    struct Case {
        const char* dir;
        const char* name;
        bool mp3;
        const char* wav;
        const char* mp3Path;
        const char* folder;  // as made and opened
    };
    const Case cases[] = {
        {"", "", false, "/data/tonvex/record/id1.wav", "", "/data/tonvex/record"},
        {"", "", true, "/data/tonvex/record/id1.wav", "/data/tonvex/record/id1.mp3", "/data/tonvex/record"},
        // the separator is put between folder and name also when the folder ends with one
        {"/data/tonvex/r1/", "a.mp3", true, "/data/tonvex/r1//a.wav", "/data/tonvex/r1//a.mp3", "/data/tonvex/r1"},
        // only the extension changes, never a "wav" elsewhere in the path
        {"/data/tonvex/wavs", "wav.wav", true, "/data/tonvex/wavs/wav.wav", "/data/tonvex/wavs/wav.mp3", "/data/tonvex/wavs"},
        // the first "mp3" of the name becomes "wav"; without a .wav extension no MP3 copy is made
        {"/data/tonvex", "mp3mp3", true, "/data/tonvex/wavmp3", "", "/data/tonvex"},
        // the paths keep the folder text; the checks and the opening use it normalised
        {"/data/tonvex/./a//b", "n.wav", false, "/data/tonvex/./a//b/n.wav", "", "/data/tonvex/a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " | " + c.name);
        const RecordPaths p = resolve_record_paths(root, c.dir, c.name, "id1", c.mp3);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.wavPath, c.wav);
        EXPECT_EQ(p.mp3Path, c.mp3Path);
        EXPECT_EQ(p.folder, c.folder);
    }
    EXPECT_EQ(resolve_record_paths(root, "", "a.mp3", "id1", false).renamedTo, "a.wav");
}

TEST(RecordPathTest, FoldersOutsideTheRootAndNamesThatAreNotPlainAreRefused) {
    const std::string root = "/data/tonvex";
    struct Case {
        std::string root;
        const char* dir;
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {root, "relative/x", "", "start fail, invalid record dir: relative/x"},
        {root, "/data/tonvex/../etc", "", "start fail, invalid record dir: /data/tonvex/../etc"},
        {root, "/data/tonvex/a/..", "", "start fail, invalid record dir: /data/tonvex/a/.."},
        {root, "/data/tonvexx/a", "", "start fail, invalid record dir: /data/tonvexx/a"},
        {root, "/tmp", "", "start fail, invalid record dir: /tmp"},
        {"", "", "", "start fail, invalid record dir: "},
        {root, "", "../x.wav", "start fail, invalid record name: ../x.wav"},
        {root, "", "a/b.wav", "start fail, invalid record name: a/b.wav"},
        {root, "", "a\\b.wav", "start fail, invalid record name: a\\b.wav"},
        {root, "", ".", "start fail, invalid record name: ."},
        {root, "", "..", "start fail, invalid record name: .."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " | " + c.name);
        const RecordPaths p = resolve_record_paths(c.root, c.dir, c.name, "id1", true);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.wavPath, "");
    }
}

TEST(RecordPathTest, RootIsTheUsersDataFolder) {
    const std::string xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string saved_home = home ? home : "";
    setenv("XDG_DATA_HOME", "/x/y/", 1);
    EXPECT_EQ(record_root(), "/x/y/tonvex");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(record_root(), "/home/u/.local/share/tonvex");
    setenv("XDG_DATA_HOME", "rel", 1);
    EXPECT_EQ(record_root(), "");
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", saved_home.c_str(), 1);
}

TEST(RecordPathTest, MadeFoldersAreTheUsersOnly) {
    const std::string base = scratch_dir() + "/made";
    EXPECT_EQ(make_record_folder(base + "/a/b/c"), 0);
    for (const char* sub : {"", "/a", "/a/b", "/a/b/c"}) {
        struct stat st {};
        ASSERT_EQ(::stat((base + sub).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << sub;
    }
    EXPECT_EQ(make_record_folder(base + "/a/b"), 0);
    write_file(base + "/file", "x");
    EXPECT_EQ(make_record_folder(base + "/file/sub"), ENOTDIR);
}

TEST(RecordPathTest, RecordFolderIsOpenedWithoutFollowingLinksBelowTheRoot) {
    namespace fs = std::filesystem;
    const std::string root = scratch_dir() + "/confined/tonvex";
    const std::string outside = scratch_dir() + "/confined/outside";
    fs::create_directories(root + "/real");
    fs::create_directories(outside);
    fs::create_symlink(outside, root + "/linked");
    fs::create_symlink(root + "/real", root + "/inner_link");
    write_file(root + "/file", "x");

    const struct {
        const char* what;
        std::string folder;
        bool escapes;
        int error;
    } cases[] = {
        {"new folders below the root", root + "/a/b", false, 0},
        {"an existing folder", root + "/real", false, 0},
        {"the root itself", root, false, 0},
        {"a link to a folder outside", root + "/linked", true, 0},
        {"a link as an inner part", root + "/linked/sub", true, 0},
        {"a link that stays inside", root + "/inner_link", true, 0},
        {"a file in place of a folder", root + "/file/sub", true, 0},
        {"lexically outside", outside, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordFolder f = open_record_folder(root, c.folder);
        EXPECT_EQ(f.escapes, c.escapes);
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.fd >= 0, !c.escapes && c.error == 0);
        if (f.fd >= 0) ::close(f.fd);
    }
    EXPECT_FALSE(fs::exists(outside + "/sub"));
    struct stat st {};
    ASSERT_EQ(::stat((root + "/a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A root reached through a link of the user's own is fine.
    fs::create_symlink(root, scratch_dir() + "/confined/root_link");
    const RecordFolder via_link = open_record_folder(scratch_dir() + "/confined/root_link", scratch_dir() + "/confined/root_link/real");
    EXPECT_GE(via_link.fd, 0);
    if (via_link.fd >= 0) ::close(via_link.fd);
}

}  // namespace
}  // namespace tonvex::testing
