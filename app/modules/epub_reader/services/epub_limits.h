#pragma once

#include <QString>

#include <stdexcept>

// The bounds every EPUB file is read within, in one place. An imported book is outside input: a
// file may claim any sizes in its headers, so sizes are counted while inflating.
struct EpubLimits
{
    // Size of a file accepted for import (checked before it is copied).
    qint64 maxFileBytes = 200LL * 1024 * 1024;
    // Entries in one archive.
    int maxEntries = 10000;
    // Uncompressed bytes of one entry.
    qint64 maxEntryBytes = 64LL * 1024 * 1024;
    // Uncompressed bytes read from one archive during one parse.
    qint64 maxParseBytes = 256LL * 1024 * 1024;
    // Bytes of a book's content documents together: what the reader holds as text.
    qint64 maxTextBytes = 32LL * 1024 * 1024;
    // Pixels of a cover, read from the image header before anything is decoded.
    qint64 maxCoverPixels = 40LL * 1000 * 1000;
    // Qt's image reader allocation limit for a cover or a book's image, in megabytes (Qt's
    // default is 128): 64 takes a 4000 x 4000 cover, and keeps an import's peak well inside its
    // memory budget.
    int coverAllocationMb = 64;
    // Element nesting of a package, container or table-of-contents document.
    int maxXmlDepth = 256;

    // The bounds in force; tests lower them.
    static EpubLimits &current();
};

// Why a file was refused, for the toast after "EPUB 文件解析失败: ".
enum class EpubRefusalReason { tooLarge, tooManyEntries, unpacksTooLarge, unsafeStructure, damaged };

// A file read past one of the bounds, built to attack the reader (entity declarations, deep
// nesting, zip entries that share their data), or damaged (an entry whose data does not match its
// checksum). Neither parsing path goes on with such a file.
class EpubRefusal : public std::runtime_error
{
public:
    // `detail` names the entry and the limit, for the log.
    EpubRefusal(EpubRefusalReason reason, const QString &detail);

    EpubRefusalReason reason() const { return m_reason; }
    QString detail() const { return m_detail; }
    // The learner's text: "文件过大", "压缩包条目过多", "解压后内容过大", "文件结构不安全" or
    // "文件已损坏".
    QString reasonText() const { return reasonText(m_reason); }
    static QString reasonText(EpubRefusalReason reason);

private:
    EpubRefusalReason m_reason;
    QString m_detail;
};
