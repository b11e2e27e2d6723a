// What the host loads at start: the application library's dynamic symbol table and the libraries
// it needs. Read from the built files' ELF headers, without loading them.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <elf.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

// The libraries this build made (app_library_paths.cpp).
const char *zorkamoAppLibraryPath();
const char *zorkamoModelArchivePath();
const char *zorkamoMediaPath();

namespace {

struct DynamicInfo
{
    bool valid = false;
    std::set<std::string> exported; // defined global or weak symbols
    std::vector<std::string> needed;
};

template<typename T>
const T *at(const QByteArray &bytes, quint64 offset, quint64 count = 1)
{
    if (offset > quint64(bytes.size()) || count * sizeof(T) > quint64(bytes.size()) - offset)
        return nullptr;
    return reinterpret_cast<const T *>(bytes.constData() + offset);
}

DynamicInfo readDynamic(const QString &path)
{
    DynamicInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = file.readAll();
    const auto *header = at<Elf64_Ehdr>(bytes, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
        return info;
    const auto *sections = at<Elf64_Shdr>(bytes, header->e_shoff, header->e_shnum);
    if (!sections)
        return info;
    const auto stringAt = [&](const Elf64_Shdr &table, quint64 offset) -> std::string {
        if (offset >= table.sh_size)
            return {};
        const char *text = bytes.constData() + table.sh_offset + offset;
        return std::string(text, strnlen(text, table.sh_size - offset));
    };
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr &section = sections[i];
        if (section.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr &strings = sections[section.sh_link];
        if (section.sh_type == SHT_DYNSYM) {
            const auto count = section.sh_size / sizeof(Elf64_Sym);
            const auto *symbols = at<Elf64_Sym>(bytes, section.sh_offset, count);
            if (!symbols)
                return info;
            for (quint64 s = 1; s < count; ++s) {
                const auto bind = ELF64_ST_BIND(symbols[s].st_info);
                if (symbols[s].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK || bind == STB_GNU_UNIQUE))
                    info.exported.insert(stringAt(strings, symbols[s].st_name));
            }
        } else if (section.sh_type == SHT_DYNAMIC) {
            const auto count = section.sh_size / sizeof(Elf64_Dyn);
            const auto *entries = at<Elf64_Dyn>(bytes, section.sh_offset, count);
            if (!entries)
                return info;
            for (quint64 e = 0; e < count && entries[e].d_tag != DT_NULL; ++e)
                if (entries[e].d_tag == DT_NEEDED)
                    info.needed.push_back(stringAt(strings, entries[e].d_un.d_val));
        }
    }
    info.valid = true;
    return info;
}

} // namespace

// Every symbol the application library exports is one the loader must hash and may have to look
// up; the host calls only the entry point.
TEST(AppLibrary, ExportsTheEntryPointAlone)
{
    struct Case
    {
        const char *path;
        const char *entry;
    };
    const Case cases[] = {
        {zorkamoAppLibraryPath(), "zorkamo_app_main"},
        {zorkamoModelArchivePath(), "zorkamo_model_archive_extract"},
        {zorkamoMediaPath(), "zorkamo_media_backend"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const DynamicInfo info = readDynamic(QString::fromUtf8(c.path));
        ASSERT_TRUE(info.valid);
        EXPECT_EQ(info.exported, std::set<std::string>{c.entry});
    }
}

// Libraries only a later action needs are loaded by that action, not with the application: each
// lives in the library that the action loads.
TEST(AppLibrary, LeavesLaterLibrariesOutOfTheStart)
{
    const auto needs = [](const DynamicInfo &info, const std::string &prefix) {
        for (const std::string &library : info.needed)
            if (library.rfind(prefix, 0) == 0)
                return true;
        return false;
    };
    const DynamicInfo app = readDynamic(QString::fromUtf8(zorkamoAppLibraryPath()));
    ASSERT_TRUE(app.valid);
    ASSERT_FALSE(app.needed.empty());
    struct Case
    {
        const char *prefix;
        const char *carrier;
    };
    const Case cases[] = {
        {"libarchive", zorkamoModelArchivePath()},
        {"libQt6Multimedia", zorkamoMediaPath()},
        {"libQt6TextToSpeech", zorkamoMediaPath()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_FALSE(needs(app, c.prefix));
        const DynamicInfo carrier = readDynamic(QString::fromUtf8(c.carrier));
        ASSERT_TRUE(carrier.valid);
        EXPECT_TRUE(needs(carrier, c.prefix));
    }
}
