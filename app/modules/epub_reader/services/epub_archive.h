#pragma once

#include "modules/epub_reader/services/epub_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QuaZip;

// An EPUB's zip archive held in memory, read within EpubLimits. Entry names are only ever looked
// up, never joined onto a disk path. Entries that could point outside the archive are not served:
// symbolic links, absolute names ("/x", "C:x") and names that climb above the root ("../x"); they
// are left out of names() and every look-up misses them (each is logged once when the archive
// opens). Every read counts the bytes it inflates, whatever the entry's header claims.
class EpubArchive
{
public:
    // Opens the archive; throws EpubRefusal (too many entries) or std::runtime_error (not a zip).
    explicit EpubArchive(QByteArray bytes, const EpubLimits &limits = EpubLimits::current());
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

    // Bytes inflated so far by this archive's reads.
    qint64 bytesRead() const { return m_bytesRead; }

    // False for absolute names and names that leave the root once normalised ("\" counts as "/").
    static bool isSafeName(const QString &name);

private:
    EpubLimits m_limits;
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
    QStringList m_names;
    qint64 m_bytesRead = 0;
};
