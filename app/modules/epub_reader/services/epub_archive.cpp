#include "epub_archive.h"

#include "utils/log_utils.h"

#include <QDir>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("EpubArchive");

std::runtime_error failure(const QString &text) { return std::runtime_error(text.toStdString()); }

QString slashed(QString name) { return name.replace(u'\\', u'/'); }

} // namespace

EpubArchive::EpubArchive(QByteArray bytes, const EpubLimits &limits)
    : m_limits(limits), m_bytes(std::move(bytes)), m_buffer(&m_bytes), m_zip(std::make_unique<QuaZip>(&m_buffer))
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
        m_names << info.name;
    }
    if (m_zip->getZipError() != UNZ_OK)
        throw failure(QStringLiteral("压缩包目录损坏 (错误 %1)").arg(m_zip->getZipError()));
}

EpubArchive::~EpubArchive()
{
    m_zip->close();
}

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
    char chunk[64 * 1024];
    while (true) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            file.close();
            throw failure(QStringLiteral("条目解压失败: ") + name);
        }
        if (got == 0)
            break;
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
    if (file.getZipError() != UNZ_OK)
        throw failure(QStringLiteral("条目校验失败: ") + name);
    return out;
}
