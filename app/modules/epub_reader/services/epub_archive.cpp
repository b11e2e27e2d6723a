/*
 * Opens a ZIP container from a file or from memory and hands out its entries within the limits of
 * EpubLimits. Construction lists the acceptable entry names and then checks the physical layout,
 * so an archive that fails either never becomes an object. Callers turn a path into a stored name
 * with find() and pass that name to read() or readText(). Both draw on byte totals that run for
 * the archive's whole life. There is one QuaZip with one current entry, so reads must not overlap.
 * EpubRefusal marks an archive turned down for a stated reason, runtime_error the other failures.
 */
#include "epub_archive.h"

#include "utils/log_utils.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

const QString kTag = QStringLiteral("EpubArchive");

std::runtime_error failure(const QString &text) { return std::runtime_error(text.toStdString()); }

QString slashed(QString name) { return name.replace(u'\\', u'/'); }

} // namespace

// The bytes are moved into a QBuffer, so archives in memory and on disk share the device
// constructor and all its checks.
EpubArchive::EpubArchive(QByteArray bytes, const EpubLimits &limits)
    : EpubArchive(
          [&] {
              auto buffer = std::make_unique<QBuffer>();
              buffer->setData(std::move(bytes));
              return buffer;
          }(),
          limits)
{
}

std::unique_ptr<EpubArchive> EpubArchive::open(const QString &path, const EpubLimits &limits)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("无法读取文件: ") + path);
    // The size is checked before any ZIP parsing, so an oversized file costs no more than opening
    // it.
    if (file->size() > limits.maxFileBytes)
        throw EpubRefusal(EpubRefusalReason::tooLarge,
                          QStringLiteral("%1 字节，上限 %2 字节").arg(file->size()).arg(limits.maxFileBytes));
    // QuaZip opens the device itself.
    file->close();
    return std::unique_ptr<EpubArchive>(new EpubArchive(std::move(file), limits));
}

EpubArchive::EpubArchive(std::unique_ptr<QIODevice> device, const EpubLimits &limits)
    : m_limits(limits), m_device(std::move(device)), m_zip(std::make_unique<QuaZip>(m_device.get()))
{
    m_zip->setUtf8Enabled(true);
    if (!m_zip->open(QuaZip::mdUnzip))
        throw failure(QStringLiteral("不是有效的 ZIP 压缩包 (错误 %1)").arg(m_zip->getZipError()));
    const int declared = m_zip->getEntriesCount();
    if (declared > m_limits.maxEntries)
        throw EpubRefusal(EpubRefusalReason::tooManyEntries,
                          QStringLiteral("%1 个条目，上限 %2").arg(declared).arg(m_limits.maxEntries));
    int seen = 0;
    for (bool more = m_zip->goToFirstFile(); more; more = m_zip->goToNextFile()) {
        // The walk counts for itself because the declared number is only a claim by the archive.
        // Skipped entries count too, as they cost a step all the same.
        if (++seen > m_limits.maxEntries)
            throw EpubRefusal(EpubRefusalReason::tooManyEntries,
                              QStringLiteral("超过 %1 个条目").arg(m_limits.maxEntries));
        QuaZipFileInfo64 info;
        if (!m_zip->getCurrentFileInfo(&info))
            throw failure(QStringLiteral("无法读取条目信息"));
        if (info.isSymbolicLink()) {
            LogUtils::printLog(kTag, QStringLiteral("跳过符号链接条目: ") + info.name);
            continue;
        }
        if (!isSafeName(info.name)) {
            LogUtils::printLog(kTag, QStringLiteral("跳过不安全的条目名: ") + info.name);
            continue;
        }
        // Only names that reach this list can be served: find() searches it and read() refuses any
        // other name.
        m_names << info.name;
    }
    // The loop stops both after the last entry and on an error; the error code tells the two
    // apart.
    if (m_zip->getZipError() != UNZ_OK)
        throw failure(QStringLiteral("压缩包目录损坏 (错误 %1)").arg(m_zip->getZipError()));
    checkLayout();
}

namespace {

// Reads a little-endian number of `size` bytes, from the highest byte down: 50 4B 05 06 gives
// 0x06054b50. There is no bounds check, so callers first make sure that at + size lies within the
// bytes. The quint8 cast keeps bytes from 0x80 up from being sign-extended.
quint64 le(const QByteArray &bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

} // namespace

void EpubArchive::checkLayout()
{
    // The directory is read again by hand: every entry's stored data, from its local header to
    // the end of its compressed bytes, must lie before the directory and apart from the others'.
    const auto unsafe = [](const QString &what) { return EpubRefusal(EpubRefusalReason::unsafeStructure, what); };
    const qint64 size = m_device->size();
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must start within
    // this tail.
    const qint64 tailSize = std::min<qint64>(size, 22 + 65535);
    if (!m_device->seek(size - tailSize))
        throw failure(QStringLiteral("无法读取压缩包目录"));
    const QByteArray tail = m_device->read(tailSize);
    qsizetype end = -1;
    // Searches backwards and takes the signature nearest the end. Starting 22 bytes before it
    // keeps the fixed fields inside the tail; a file shorter than that skips the loop and fails
    // below.
    for (qsizetype i = tail.size() - 22; i >= 0 && end < 0; --i)
        if (le(tail, i, 4) == 0x06054b50)
            end = i;
    if (end < 0)
        throw failure(QStringLiteral("压缩包目录损坏"));
    quint64 count = le(tail, end + 10, 2);
    quint64 directorySize = le(tail, end + 12, 4);
    quint64 directoryOffset = le(tail, end + 16, 4);
    // A field filled with ones says that its value did not fit and stands in the zip64 record; one
    // such field is enough to take all three from there.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        // Zip64: the locator just before the end record names the zip64 end record.
        if (end < 20 || le(tail, end - 20, 4) != 0x07064b50)
            throw unsafe(QStringLiteral("zip64 目录定位记录缺失"));
        const quint64 record = le(tail, end - 20 + 8, 8);
        if (record > quint64(size) || !m_device->seek(qint64(record)))
            throw unsafe(QStringLiteral("zip64 目录记录超出文件"));
        const QByteArray zip64 = m_device->read(56);
        if (zip64.size() < 56 || le(zip64, 0, 4) != 0x06064b50)
            throw unsafe(QStringLiteral("zip64 目录记录无效"));
        count = le(zip64, 32, 8);
        directorySize = le(zip64, 40, 8);
        directoryOffset = le(zip64, 48, 8);
    }
    if (count > quint64(m_limits.maxEntries))
        throw EpubRefusal(EpubRefusalReason::tooManyEntries, QStringLiteral("%1 个条目").arg(count));
    // The offset is tested first so that the subtraction cannot wrap. With a size of 1000 and an
    // offset of 900, a directory of 200 bytes exceeds the 100 left. The last test bounds the
    // allocation below: an entry takes 46 bytes plus name, extra field and comment, each at most
    // 65535.
    if (directoryOffset > quint64(size) || directorySize > quint64(size) - directoryOffset
        || directorySize > quint64(m_limits.maxEntries) * (46 + 3 * 65535))
        throw unsafe(QStringLiteral("目录超出文件"));
    if (!m_device->seek(qint64(directoryOffset)))
        throw failure(QStringLiteral("无法读取压缩包目录"));
    const QByteArray directory = m_device->read(qint64(directorySize));

    std::vector<std::pair<quint64, quint64>> spans;
    qsizetype at = 0;
    for (quint64 n = 0; n < count; ++n) {
        // Also catches a directory that was read short or holds fewer records than its count
        // claims.
        if (at + 46 > directory.size() || le(directory, at, 4) != 0x02014b50)
            throw unsafe(QStringLiteral("目录记录无效"));
        quint64 compressed = le(directory, at + 20, 4);
        const quint64 uncompressed = le(directory, at + 24, 4);
        const int nameLength = int(le(directory, at + 28, 2));
        const int extraLength = int(le(directory, at + 30, 2));
        const int commentLength = int(le(directory, at + 32, 2));
        quint64 offset = le(directory, at + 42, 4);
        const qsizetype next = at + 46 + nameLength + extraLength + commentLength;
        if (next > directory.size())
            throw unsafe(QStringLiteral("目录记录无效"));
        // The zip64 extra field holds, in order, the sizes and the offset that did not fit.
        for (qsizetype x = at + 46 + nameLength; x + 4 <= at + 46 + nameLength + extraLength;) {
            const quint64 id = le(directory, x, 2);
            const qsizetype length = qsizetype(le(directory, x + 2, 2));
            qsizetype field = x + 4;
            const qsizetype fieldEnd = std::min<qsizetype>(field + length, at + 46 + nameLength + extraLength);
            if (id == 0x0001) {
                // The uncompressed size is not needed, but its 8 bytes must be stepped over. If it
                // and the offset are the ones that did not fit, the offset stands in bytes 8 to 15
                // of the field.
                if (uncompressed == 0xFFFFFFFF && field + 8 <= fieldEnd)
                    field += 8;
                if (compressed == 0xFFFFFFFF && field + 8 <= fieldEnd) {
                    compressed = le(directory, field, 8);
                    field += 8;
                }
                if (offset == 0xFFFFFFFF && field + 8 <= fieldEnd)
                    offset = le(directory, field, 8);
            }
            x += 4 + length;
        }
        if (offset + 30 > directoryOffset || !m_device->seek(qint64(offset)))
            throw unsafe(QStringLiteral("条目数据超出文件"));
        const QByteArray local = m_device->read(30);
        if (local.size() < 30 || le(local, 0, 4) != 0x04034b50)
            throw unsafe(QStringLiteral("条目的本地头无效"));
        // Name and extra lengths are taken from the local header, since they may differ from the
        // directory's. An entry at 100 with a 10-byte name, no extra field and 50 compressed bytes
        // ends at 190.
        const quint64 dataEnd = offset + 30 + le(local, 26, 2) + le(local, 28, 2) + compressed;
        // The second test catches a sum that wrapped past 64 bits.
        if (dataEnd > directoryOffset || dataEnd < offset)
            throw unsafe(QStringLiteral("条目数据超出文件"));
        spans.emplace_back(offset, dataEnd);
        at = next;
    }
    // Once sorted by start, comparing neighbours is enough to find an overlap: 0–100 and 80–150
    // clash as 80 < 100, while 0–100 and 100–150 only touch and pass.
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            throw unsafe(QStringLiteral("条目数据重叠 (偏移 %1)").arg(spans[i].first));
}

EpubArchive::~EpubArchive()
{
    m_zip->close();
}

// Backslashes count as separators, and the path is judged after cleaning: "a/../b" stays inside
// and passes, "a/../../b" becomes "../b" and is refused. Absolute paths, drive letters, empty
// names and embedded nulls are refused as well.
bool EpubArchive::isSafeName(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString path = slashed(name);
    if (path.isEmpty() || path.startsWith(u'/') || drive.match(path).hasMatch() || path.contains(QChar(0)))
        return false;
    const QString clean = QDir::cleanPath(path);
    return clean != QStringLiteral("..") && !clean.startsWith(QStringLiteral("../"));
}

std::optional<QString> EpubArchive::find(const QString &path) const
{
    if (!isSafeName(path))
        return std::nullopt;
    const QString wanted = slashed(path);
    if (m_names.contains(wanted))
        return wanted;
    // An archive may store "text\a.xhtml" where the book asks for "text/a.xhtml". The stored
    // spelling is returned because read() compares names exactly.
    for (const QString &name : m_names)
        if (slashed(name) == wanted)
            return name;
    return std::nullopt;
}

QByteArray EpubArchive::read(const QString &name)
{
    if (!m_names.contains(name))
        throw failure(QStringLiteral("条目不存在: ") + name);
    if (!m_zip->setCurrentFile(name, QuaZip::csSensitive))
        throw failure(QStringLiteral("条目不存在: ") + name);
    // A name stored twice: the look-up lands on the first, which must be a served entry too.
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info) || info.isSymbolicLink())
        throw failure(QStringLiteral("条目不可读取: ") + name);
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw failure(QStringLiteral("无法打开条目: ") + name);
    QByteArray out;
    // Room for what the header claims, within the entry limit: the buffer then never moves while
    // it fills (a claim that is too small only costs growing as usual).
    out.reserve(qsizetype(std::clamp<quint64>(info.uncompressedSize, 0, quint64(m_limits.maxEntryBytes))));
    char chunk[64 * 1024];
    while (true) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            file.close();
            throw EpubRefusal(EpubRefusalReason::damaged, QStringLiteral("条目解压失败: ") + name);
        }
        if (got == 0)
            break;
        // Counted over all reads, so reading an entry again uses up the total again. Both limits
        // are tested before the chunk is appended, on bytes actually unpacked and not on the
        // header's claim.
        m_bytesRead += got;
        if (out.size() + got > m_limits.maxEntryBytes) {
            file.close();
            throw EpubRefusal(EpubRefusalReason::unpacksTooLarge,
                              QStringLiteral("条目 %1 解压超过 %2 字节").arg(name).arg(m_limits.maxEntryBytes));
        }
        if (m_bytesRead > m_limits.maxParseBytes) {
            file.close();
            throw EpubRefusal(EpubRefusalReason::unpacksTooLarge,
                              QStringLiteral("读取条目 %1 时解压总量超过 %2 字节").arg(name).arg(m_limits.maxParseBytes));
        }
        out.append(chunk, got);
    }
    file.close();
    // The checksum result is known only when a fully read entry is closed, so this test has to
    // follow close().
    if (file.getZipError() != UNZ_OK)
        throw EpubRefusal(EpubRefusalReason::damaged, QStringLiteral("条目校验失败: ") + name);
    return out;
}

QByteArray EpubArchive::readText(const QString &name)
{
    QByteArray bytes = read(name);
    // Text has its own running total on top of the one in read(), and an entry is counted once it
    // has been unpacked whole.
    m_textBytes += bytes.size();
    if (m_textBytes > m_limits.maxTextBytes)
        throw EpubRefusal(EpubRefusalReason::unpacksTooLarge,
                          QStringLiteral("读取 %1 时正文总量超过 %2 字节").arg(name).arg(m_limits.maxTextBytes));
    return bytes;
}
