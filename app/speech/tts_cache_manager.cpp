/*
 * Keeps synthesised speech as MP3 files and maps a hash of the speech parameters to the path of
 * the file. A request goes first to the map, then to the disk, then to a download already running
 * for the same key, and last to a new download that waits for its turn under a rate limit. The map
 * is filled from the folder at the start, while files are checked again when they are looked up,
 * so an entry may outlive its file without harm. Downloads in progress are shared through
 * completers held by key, which must be registered without a suspension after the check.
 */
#include "tts_cache_manager.h"

#include "global/services/sherpa_model_archive.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
const QString kTag = QStringLiteral("TtsCacheManager");
using zf::now;
using zf::nowMs;
// A cached file that has lost its content counts as missing, so the audio is fetched again.
bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}
} // namespace

QString TtsCacheManager::cacheFolderPath()
{
    const QString support = zf::Folders::support();
    // An empty answer is passed on, so that an unknown support folder does not turn into a path at
    // the root of the file system.
    return support.isEmpty() ? QString() : support + QStringLiteral("/cache/tts_cache");
}

// The task is not awaited, but a QCoro task starts at once and _initCacheDirectory has no
// suspension of its own, so the folder path is set when this returns. The listing of the folder
// may still be running.
void TtsCacheManager::onInit() { _initCacheDirectory(); }

QString TtsCacheManager::_decimalText(double value)
{
    // The shortest text that reads back as the same double.
    char buffer[32];
    // Tries growing precision until the text reads back equal; 17 significant digits are enough
    // for a double. For 1.25 the attempts are "1", "1.2" and "1.25". A nan equals nothing, so it
    // runs through the whole loop and leaves "nan".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    QString text = QString::fromLatin1(buffer);
    if (text.contains(u'e') || text.contains(u'n') || text.contains(u'i'))
        return text; // exponents, nan and inf stay as they are
    // Whole numbers get a decimal part, so 1.0 is written "1.0" and not "1". The text goes into
    // the cache key, so another format would give other keys.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString TtsCacheManager::generateCacheKey(const QString &text, const QString &language, const QString &voice,
                                          double rate)
{
    // For the text "hi", language "en", voice "v" and rate 1.0 the hashed string is
    // "hi:en:v:1.0:1.0:1.0". The two fixed values at the end are part of it: without them the keys
    // would change and files cached before would no longer be found.
    const QString source = text + u':' + language + u':' + voice + u':' + _decimalText(rate) + u':' + _decimalText(1.0)
        + u':' + _decimalText(1.0);
    // The hash gives 32 hexadecimal characters, the length by which _restoreCacheFromDisk
    // recognises its files.
    return QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex());
}

QCoro::Task<void> TtsCacheManager::_initCacheDirectory()
{
    std::exception_ptr failure;
    try {
        // Assigned before the checks, so after a failure the member holds an empty path or that of
        // a missing folder, not none. _ensureCacheDirectoryExists answers false for the first and
        // tries to create the second.
        _cacheDirPath = cacheFolderPath();
        if (_cacheDirPath->isEmpty())
            throw std::runtime_error("无法创建缓存目录");
        const QString path = *_cacheDirPath;
        if (!QDir(path).exists()) {
            LogUtils::printLog(kTag, QStringLiteral("缓存目录不存在，创建: ") + path);
            QDir().mkpath(path);
            if (!QDir(path).exists()) {
                LogUtils::printLog(kTag, QStringLiteral(" [严重] 缓存目录创建失败: ") + path);
                throw std::runtime_error("无法创建缓存目录");
            }
        }
        LogUtils::printLog(kTag, QStringLiteral(" 缓存目录就绪: ") + path);
        // Not awaited, so the start does not wait for the listing. Until it ends, isCached still
        // finds files by looking on the disk, whereas getAudioFromCache knows just the map.
        _restoreCacheFromDisk();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("缓存目录初始化失败: ") + zf::errorText(failure));
    LogUtils::printErrorStack(zf::errorText(failure), QString(), QStringLiteral("TtsCacheManager._initCacheDirectory"));
}

QCoro::Task<void> TtsCacheManager::_restoreCacheFromDisk()
{
    if (!_cacheDirPath || _cacheDirPath->isEmpty() || !QDir(*_cacheDirPath).exists())
        co_return;
    // The folder is listed on a worker, so a large cache does not hold up the start.
    using Found = QList<QPair<QString, QString>>;
    // The worker gets its own copy of the path and does not touch this object, which may be
    // destroyed while the listing runs. The QPointer shows that afterwards, before a member is
    // used.
    const QString folder = *_cacheDirPath;
    const QPointer<TtsCacheManager> self(this);
    Found found;
    std::exception_ptr failure;
    try {
        found = co_await sherpa::runInWorker<Found>([folder] {
            Found keyed;
            const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
            for (const QFileInfo &entry : entries) {
                const QString name = entry.fileName();
                if (!name.endsWith(QLatin1String(".mp3")))
                    continue;
                // Dropping the four characters of ".mp3" leaves the key. A name of 36 characters
                // passes, while "a.mp3" leaves one character and is skipped. Empty files are not
                // sorted out here; the lookups do that.
                const QString key = name.chopped(4);
                if (key.size() == 32)
                    keyed.append({key, entry.absoluteFilePath()});
            }
            return keyed;
        });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("恢复磁盘缓存失败: ") + zf::errorText(failure));
        co_return;
    }
    int restored = 0;
    for (const auto &[key, path] : std::as_const(found)) {
        // A download that ended while the folder was listed has recorded its own file already.
        if (_memoryCache.contains(key))
            continue;
        _memoryCache.insert(key, path);
        ++restored;
    }
    if (restored > 0)
        LogUtils::printLog(kTag, QStringLiteral("从磁盘恢复缓存: ") + QString::number(restored) + QStringLiteral(" 个文件"));
}

// On true the map holds an entry for the key, on which getOrDownloadAudio relies when it reads the
// path. An entry whose file is gone or empty is dropped, and the cache folder is still tried after
// that.
QCoro::Task<bool> TtsCacheManager::isCached(QString cacheKey)
{
    const auto known = _memoryCache.constFind(cacheKey);
    if (known != _memoryCache.cend()) {
        if (fileExists(*known))
            co_return true;
        _memoryCache.remove(cacheKey);
    }
    if (_cacheDirPath) {
        const QString path = *_cacheDirPath + u'/' + cacheKey + QStringLiteral(".mp3");
        if (fileExists(path)) {
            _memoryCache.insert(cacheKey, path);
            co_return true;
        }
    }
    co_return false;
}

// Looks in the map alone and not in the folder, unlike isCached. An entry without a usable file is
// removed, so the next request fetches the audio again.
QCoro::Task<std::optional<QString>> TtsCacheManager::getAudioFromCache(QString cacheKey)
{
    const auto known = _memoryCache.constFind(cacheKey);
    if (known == _memoryCache.cend())
        co_return std::nullopt;
    const QString path = *known;
    if (!fileExists(path)) {
        _memoryCache.remove(cacheKey);
        co_return std::nullopt;
    }
    LogUtils::printLog(kTag, QStringLiteral("使用缓存音频: ") + path);
    co_return path;
}

QCoro::Task<std::optional<QString>> TtsCacheManager::getOrDownloadAudio(QString cacheKey, Download download)
{
    const qint64 started = nowMs();
    if (co_await isCached(cacheKey)) {
        const QString path = _memoryCache.value(cacheKey);
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 缓存命中 - 检查耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms, 文件: ") + path);
        co_return path;
    }
    const auto pending = _pendingDownloads.constFind(cacheKey);
    if (pending != _pendingDownloads.cend()) {
        LogUtils::printLog(kTag, QStringLiteral("[并发控制] 检测到正在下载的任务，等待完成 - cacheKey: ") + cacheKey);
        // A copy that shares the state of the entry, because the entry is removed from the map
        // while this caller waits. The outcome is that of the running download: a path, none or
        // its exception.
        const tts::TtsCompleter<std::optional<QString>> shared = *pending;
        co_return co_await shared.future();
    }
    // Registered with no wait since the check above: every later caller for the key shares it.
    const tts::TtsCompleter<std::optional<QString>> result;
    // Registered before the wait for the rate limit, so callers arriving during that wait join
    // this download and take no slot of their own.
    _pendingDownloads.insert(cacheKey, result);

    std::optional<QString> path;
    std::exception_ptr failure;
    try {
        co_await _enforceRateLimit();
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 缓存未命中 - 检查耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms, 开始下载..."));
        if (!co_await _ensureCacheDirectoryExists()) {
            LogUtils::printLog(kTag, QStringLiteral("缓存目录不可用，下载失败"));
        } else {
            path = co_await download();
            if (path) {
                _memoryCache.insert(cacheKey, *path);
                LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 下载完成 - 耗时: ") + QString::number(nowMs() - started)
                                            + QStringLiteral("ms, 文件: ") + *path);
            } else {
                LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 下载失败 - 耗时: ") + QString::number(nowMs() - started)
                                            + QStringLiteral("ms"));
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    const auto still = _pendingDownloads.constFind(cacheKey);
    // cancelAllDownloadingTasks may have emptied the map meanwhile, and a later caller may have
    // registered a new download for the key. Comparing the shared state keeps that newer entry in
    // place.
    if (still != _pendingDownloads.cend() && still->sharesStateWith(result))
        _pendingDownloads.remove(cacheKey);
    tts::TtsCompleter<std::optional<QString>> finished = result;
    if (failure) {
        LogUtils::printLog(kTag, QStringLiteral("[并发控制] 下载异常: ") + zf::errorText(failure));
        // The sharers get the exception before it is rethrown to this caller; otherwise they would
        // be left waiting. The entry is already out of the map, so a retry starts a new download.
        finished.completeError(failure);
        std::rethrow_exception(failure);
    }
    finished.complete(path);
    co_return path;
}

QCoro::Task<void> TtsCacheManager::_enforceRateLimit()
{
    // The slot is taken before any wait, so callers arriving together queue one second apart
    // instead of all starting after the same pause.
    const QDateTime current = now();
    // Slots still in the future give a negative distance and stay. One exactly 1000 ms old stays
    // too, but then yields the present moment as the next slot, hence no wait.
    _recentDownloadTimes.removeIf([&current](const QDateTime &at) { return at.msecsTo(current) > 1000; });
    QDateTime slot = current;
    if (_recentDownloadTimes.size() >= maxDownloadsPerSecond) {
        // The new slot must lie a second after the one that is maxDownloadsPerSecond places from
        // the end. If the limit were 2, five calls at 0 ms would take the slots 0, 0, 1000, 1000
        // and 2000.
        const QDateTime &gate = _recentDownloadTimes[_recentDownloadTimes.size() - maxDownloadsPerSecond];
        slot = std::max(current, gate.addMSecs(1000));
    }
    _recentDownloadTimes.append(slot);
    const qint64 waitMs = current.msecsTo(slot);
    if (waitMs >= 1) {
        LogUtils::printLog(kTag, QStringLiteral("[速率限制] 请求过快，等待 %1ms（当前速率: %2/%3 请求/秒）")
                                    .arg(waitMs)
                                    .arg(_recentDownloadTimes.size() - 1)
                                    .arg(maxDownloadsPerSecond));
        co_await zf::delay(std::chrono::milliseconds(waitMs));
    }
}

QCoro::Task<bool> TtsCacheManager::_ensureCacheDirectoryExists()
{
    try {
        // Just an unset path leads to another initialisation. A path that is set but empty is
        // answered with false below.
        if (!_cacheDirPath) {
            LogUtils::printLog(kTag, QStringLiteral(" 缓存目录未初始化，尝试重新初始化"));
            co_await _initCacheDirectory();
            if (!_cacheDirPath || _cacheDirPath->isEmpty()) {
                LogUtils::printLog(kTag, QStringLiteral("缓存目录初始化失败"));
                co_return false;
            }
        }
        const QString path = *_cacheDirPath;
        if (path.isEmpty())
            co_return false;
        // The folder can be removed while the program runs, so it is checked before each download
        // and created again if needed.
        if (!QDir(path).exists()) {
            LogUtils::printLog(kTag, QStringLiteral(" 缓存目录不存在，重新创建: ") + path);
            QDir().mkpath(path);
            if (!QDir(path).exists()) {
                LogUtils::printLog(kTag, QStringLiteral("缓存目录创建失败: ") + path);
                co_return false;
            }
            LogUtils::printLog(kTag, QStringLiteral(" 缓存目录重新创建成功: ") + path);
        }
        co_return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("确保缓存目录存在失败: ") + zf::errorText(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<void> TtsCacheManager::cacheAudio(QString cacheKey, QString filePath)
{
    // Records the path without checking the file, which is left to the lookups, and replaces an
    // earlier path for the key. The file need not lie in the cache folder.
    _memoryCache.insert(cacheKey, filePath);
    co_return;
}

QCoro::Task<void> TtsCacheManager::clearCache()
{
    if (_cacheDirPath && !_cacheDirPath->isEmpty() && QDir(*_cacheDirPath).exists()) {
        std::error_code error;
        // The overload with an error code reports file system errors there instead of throwing. It
        // removes the folder itself as well, so the folder has to be created again below.
        std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(*_cacheDirPath).toStdString()), error);
        if (error) {
            LogUtils::printLog(kTag, QStringLiteral("缓存清理失败: ") + QString::fromLocal8Bit(error.message()));
            // The map is kept on failure: files that remain can still be found, and entries whose
            // files are gone are dropped at their next lookup.
            co_return;
        }
        if (!QDir().mkpath(*_cacheDirPath)) {
            LogUtils::printLog(kTag, QStringLiteral("缓存清理失败: ") + QStringLiteral("无法创建缓存目录"));
            co_return;
        }
    }
    _memoryCache.clear();
    LogUtils::printLog(kTag, QStringLiteral("缓存清理完成"));
}

// Releases the callers that share a download, with none as their answer. The coroutine that runs
// the download is not interrupted: a file it obtains is still recorded and answered to its own
// caller.
void TtsCacheManager::cancelAllDownloadingTasks()
{
    const int count = int(_pendingDownloads.size());
    // The entries are moved out before they are completed, so a caller that is released and
    // registers a new download does not change the container being walked. The count is taken
    // first, since the move empties the map.
    auto pending = std::move(_pendingDownloads);
    _pendingDownloads.clear();
    for (auto &result : pending)
        result.complete(std::nullopt);
    LogUtils::printLog(kTag, QStringLiteral("取消所有正在进行的下载任务: ") + QString::number(count) + QStringLiteral(" 个任务"));
}
