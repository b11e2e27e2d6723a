#pragma once

#include "speech/tts_types.h"

#include "container.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The speech audio the online engines produced, so that a text already heard plays from a local
// file. Keys name utterances; downloads of one key that overlap are merged, and at most three
// downloads start in any one second. No size limit, no expiry: emptied only on request.
class TtsCacheManager : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    using Download = std::function<QCoro::Task<std::optional<QString>>()>;

    static constexpr int maxDownloadsPerSecond = 3;

    TtsCacheManager() = default;

    static TtsCacheManager &to() { return *zf::Container::instance().find<TtsCacheManager>(); }
    // The application-owned cache folder (the support folder's "cache/tts_cache"); clearing it
    // touches nothing else.
    static QString cacheFolderPath();

    void onInit() override;

    static QString generateCacheKey(const QString &text, const QString &language, const QString &voice, double rate);
    // The shortest exact decimal with at least one digit after the point: 0.0, -0.3, 0.25.
    static QString _decimalText(double value);

    QCoro::Task<bool> isCached(QString cacheKey);
    QCoro::Task<std::optional<QString>> getAudioFromCache(QString cacheKey);
    QCoro::Task<std::optional<QString>> getOrDownloadAudio(QString cacheKey, Download download);
    QCoro::Task<void> cacheAudio(QString cacheKey, QString filePath);
    QCoro::Task<void> clearCache();
    void cancelAllDownloadingTasks();

    const std::optional<QString> &cacheDirPath() const { return _cacheDirPath; }
    int memoryCacheSize() const { return int(_memoryCache.size()); }
    int pendingDownloadCount() const { return int(_pendingDownloads.size()); }

    QCoro::Task<void> _initCacheDirectory();
    QCoro::Task<void> _restoreCacheFromDisk();

private:
    QCoro::Task<void> _enforceRateLimit();
    QCoro::Task<bool> _ensureCacheDirectoryExists();

    std::optional<QString> _cacheDirPath;
    QHash<QString, QString> _memoryCache;
    QHash<QString, tts::TtsCompleter<std::optional<QString>>> _pendingDownloads;
    QList<QDateTime> _recentDownloadTimes;
};
