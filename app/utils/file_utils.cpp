/*
 * Chooses the folders for the application's data and its compressed copies, and empties the cache.
 * getCompressFilePath relies on _compressFolder, which builds on getCacheDirectory and that on
 * getAppDirectory, so a folder that cannot be had surfaces as std::runtime_error at the top. The
 * copy folders' paths are kept in two file-level strings shared by all calls. clearExternalCache
 * logs such an error instead and hands the deletions to microtasks.
 */
#include "utils/file_utils.h"

#include "utils/log_utils.h"

#include "clock.h"
#include "folders.h"
#include "error_text.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("FileUtils");

// Compressed copies remembered for the rest of the run once made or found.
QString s_imageFolder;
QString s_videoFolder;

template<size_t N>
bool endsWithAny(const QString &path, const std::array<const char *, N> &extensions)
{
    // Only the path is lower-cased, so the extension lists must be written in lower case: "A.JPG"
    // matches ".jpg".
    const QString lower = path.toLower();
    for (const char *extension : extensions)
        if (lower.endsWith(QLatin1String(extension)))
            return true;
    return false;
}

QString baseBeforeFirstDot(const QString &fileName)
{
    // "clip.final.mov" gives "clip"; a name that starts with a dot gives an empty base.
    return fileName.section(QLatin1Char('.'), 0, 0);
}
} // namespace

QString FileUtils::getAppDirectory()
{
    const QString support = zf::Folders::support();
    if (!support.isEmpty())
        return support;
    const QString temporary = zf::Folders::temporary();
    if (temporary.isEmpty())
        throw std::runtime_error("neither the support folder nor the temporary folder is available");
    return temporary;
}

QString FileUtils::getCacheDirectory()
{
    const QString cache = getAppDirectory() + QStringLiteral("/cache");
    // mkpath also succeeds when the folder already exists, so calling this repeatedly does no
    // harm.
    if (!QDir().mkpath(cache))
        throw std::runtime_error(("cannot create folder " + cache).toStdString());
    return cache;
}

bool FileUtils::isImage(const QString &path)
{
    static constexpr std::array<const char *, 6> kImages{".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"};
    return endsWithAny(path, kImages);
}

bool FileUtils::isVideo(const QString &path)
{
    static constexpr std::array<const char *, 8> kVideos{".mp4", ".avi", ".wmv", ".rmvb", ".mpg", ".mpeg", ".mov", ".3gp"};
    return endsWithAny(path, kVideos);
}

bool FileUtils::isWebp(const QString &path)
{
    static constexpr std::array<const char *, 1> kWebp{".webp"};
    return endsWithAny(path, kWebp);
}

// `remembered` refers to the caller's file-level string, so the path outlives the call. If
// getCacheDirectory throws, the string stays empty and the next call looks the folder up again.
QString FileUtils::_compressFolder(const QString &name, QString &remembered)
{
    if (remembered.isEmpty())
        remembered = getCacheDirectory() + QLatin1Char('/') + name;
    // Made again when the cache was cleared since, so compressing keeps working.
    if (!QDir().mkpath(remembered))
        throw std::runtime_error(("cannot create folder " + remembered).toStdString());
    return remembered;
}

QCoro::Task<QString> FileUtils::getCompressFilePath(QString file)
{
    const QString fileName = QFileInfo(file).fileName();
    QString folder;
    QString name;
    if (isImage(file)) {
        // Only WebP pictures change their name: "a.b.webp" becomes "a.png", while "a.b.jpg" stays
        // as it is.
        name = isWebp(file) ? baseBeforeFirstDot(fileName) + QStringLiteral(".png") : fileName;
        folder = _compressFolder(QStringLiteral("compressImgDir"), s_imageFolder);
    } else if (isVideo(file)) {
        name = baseBeforeFirstDot(fileName) + QStringLiteral(".mp4");
        folder = _compressFolder(QStringLiteral("compressVideoDir"), s_videoFolder);
    } else {
        throw std::runtime_error("不支持的文件格式");
    }
    // The name comes from outside: it must stay a plain name inside the copy folder.
    const QString path = zf::Folders::confined(folder, name);
    // An empty path from confined counts as a refusal. Otherwise the copy folder must be the
    // path's direct parent, not just an ancestor; both sides are made absolute so that a relative
    // folder compares correctly.
    if (name.isEmpty() || path.isEmpty() || QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
        throw std::runtime_error("不支持的文件格式");
    co_return path;
}

void FileUtils::clearExternalCache()
{
    QString cache;
    try {
        cache = getCacheDirectory();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("清除缓存失败: ") + zf::errorText(std::current_exception()));
        return;
    }
    // Hidden and System bring in dot files and special files that a plain listing leaves out.
    // NoDotAndDotDot is essential: with ".." in the list, the application folder itself would be
    // deleted.
    const QFileInfoList entries = QDir(cache).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        // A link to a folder also reports isDir. It must be removed as a link, since
        // removeRecursively would empty the folder it points to, which may lie outside the cache.
        const bool folder = entry.isDir() && !entry.isSymLink();
        // Each entry gets its own task, so one failure does not stop the rest. The captures are
        // copies because the entry list ends with this call.
        zf::Clock::instance().microtask([path, folder] {
            const bool removed = folder ? QDir(path).removeRecursively() : QFile::remove(path);
            if (!removed)
                LogUtils::printLog(kTag, QStringLiteral("删除缓存失败: ") + path, QString(), LogLevel::warn);
        });
    }
}

void FileUtils::_resetRememberedFolders()
{
    // Forgets the paths only and leaves the folders on disk; the next getCompressFilePath works
    // its folder out afresh.
    s_imageFolder.clear();
    s_videoFolder.clear();
}
