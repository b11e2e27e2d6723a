#pragma once

#include "speech/tts_types.h"

#include "clock.h"
#include "container.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class GlobalTtsRequestThrottle;
class HybridTtsService;

enum class TtsPreloadPriority { critical, high, normal, low };

// One preload job; equal to another exactly when their ids are equal.
struct TtsPreloadTask
{
    QString text;
    QString language = QStringLiteral("ru");
    std::optional<QString> voice;
    TtsPreloadPriority priority = TtsPreloadPriority::normal;
    QDateTime createdAt;

    QString id() const { return text + QLatin1Char(':') + language + QLatin1Char(':') + voice.value_or(QStringLiteral("default")); }
    bool operator==(const TtsPreloadTask &other) const { return id() == other.id(); }
};
inline size_t qHash(const TtsPreloadTask &task, size_t seed = 0) { return qHash(task.id(), seed); }

// Fetches the audio of texts the user is about to hear into the speech cache, in the background:
// duplicates are dropped, the rest wait in a priority queue served by two (later three) workers,
// critical texts run at once, and cloud-voice fetches pass the request throttle.
class TtsPreloadManager : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr int maxQueueForLow = 20;
    static constexpr int maxLearningWords = 15;
    static constexpr int maxBatch = 20;
    static constexpr int maxCompletedRecords = 100;
    static constexpr auto cleanupInterval = std::chrono::seconds(300);

    TtsPreloadManager();

    static TtsPreloadManager &to() { return *zf::Container::instance().find<TtsPreloadManager>(); }
    static QString priorityText(TtsPreloadPriority priority);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> preload(QString text, QString language = QStringLiteral("ru"),
                              TtsPreloadPriority priority = TtsPreloadPriority::normal, std::optional<QString> voice = {});
    QCoro::Task<void> preloadLearningWords(QList<QVariantMap> items, int immediateCount);
    QCoro::Task<void> preloadTextList(QList<QVariantMap> items, TtsPreloadPriority priority);
    QCoro::Task<void> preloadArticle(QStringList paragraphs, QString title);
    QCoro::Task<void> preloadBatch(QStringList texts);
    void setMaxConcurrentPreloads();
    void clearQueue();
    void clearPreloadingTasks();
    void clearAllTasks();
    void clearCompletedTasks();

    const QList<TtsPreloadTask> &queue() const { return _queue; }
    const QSet<QString> &preloadingIds() const { return _preloadingIds; }
    const QStringList &completedIds() const { return _completedIds; }
    int activePreloads() const { return _activePreloads; }
    int maxConcurrentPreloads() const { return _maxConcurrentPreloads; }
    void _cleanupCompletedTasks();

private:
    QCoro::Task<void> _executeTask(TtsPreloadTask task);
    QCoro::Task<void> _processQueue();
    void _addToQueue(const TtsPreloadTask &task);
    void _markCompleted(const QString &id);
    QCoro::Task<void> _preloadItem(QVariantMap item, TtsPreloadPriority priority);

    HybridTtsService *_ttsService = nullptr;
    GlobalTtsRequestThrottle *_throttle = nullptr;
    QList<TtsPreloadTask> _queue;
    QSet<QString> _preloadingIds;
    QStringList _completedIds; // insertion order
    QSet<QString> _completedSet;
    int _maxConcurrentPreloads = 2;
    int _activePreloads = 0;
    // Tasks that started before the last clearing of running tasks do not count down again.
    quint64 _runEpoch = 0;
    zf::TimerHandle _cleanupTimer;
};
