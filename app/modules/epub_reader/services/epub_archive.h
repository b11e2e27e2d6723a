#pragma once

#include "modules/epub_reader/services/epub_limits.h"

#include <QBuffer>
#include <QIODevice>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QuaZip;

// An EPUB's zip archive, read from its file (or from bytes in memory) within EpubLimits. Entry
// names are only ever looked up, never joined onto a disk path. An archive whose entries share or
// overlap their stored data, or whose directory points outside the file, is refused when it opens
// (EpubRefusal, "文件结构不安全"); an entry whose data fails its checksum or does not inflate is
// refused when read ("文件已损坏"). Entries that could point outside the archive are not served:
// symbolic links, absolute names ("/x", "C:x") and names that climb above the root ("../x"); they
// are left out of names() and every look-up misses them (each is logged once when the archive
// opens). Every read counts the bytes it inflates, whatever the entry's header claims.
class EpubArchive
{
public:
    // Opens the archive; throws EpubRefusal (too many entries, overlapping entries) or
    // std::runtime_error (not a zip).
    explicit EpubArchive(QByteArray bytes, const EpubLimits &limits = EpubLimits::current());
    // The same over the file at `path`, which is never read whole; throws EpubRefusal when the
    // file is over the import size limit, std::runtime_error when it cannot be read.
    static std::unique_ptr<EpubArchive> open(const QString &path, const EpubLimits &limits = EpubLimits::current());
    ~EpubArchive();
    EpubArchive(const EpubArchive &) = delete;
    EpubArchive &operator=(const EpubArchive &) = delete;

    // The served entries' names as stored, in archive order.
    const QStringList &names() const { return m_names; }
    bool hasEntry(const QString &name) const { return m_names.contains(name); }

    // The entry stored as `path`, else the first whose name with "\" written as "/" equals `path`
    // with "\" written as "/"; letter case counts. Nothing for an unsafe path.
    std::optional<QString> find(const QString &path) const;

    // The bytes of the served entry `name`. Throws EpubRefusal past the entry or parse limit and
    // std::runtime_error for a missing, unserved or damaged entry.
    QByteArray read(const QString &name);

    // read() for a content document: all of them together stay within the text limit (throws
    // EpubRefusal past it). A document read again counts again.
    QByteArray readText(const QString &name);

    // Bytes inflated so far by this archive's reads.
    qint64 bytesRead() const { return m_bytesRead; }

    // False for absolute names and names that leave the root once normalised ("\" counts as "/").
    static bool isSafeName(const QString &name);

private:
    EpubArchive(std::unique_ptr<QIODevice> device, const EpubLimits &limits);
    void checkLayout();

    EpubLimits m_limits;
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<QuaZip> m_zip;
    QStringList m_names;
    qint64 m_bytesRead = 0;
    qint64 m_textBytes = 0;
};
