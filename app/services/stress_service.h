#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// One word's stress as the stress service gives it.
struct StressResult
{
    bool success = false;
    QString originalWord;
    QString stressedWord;
    bool hasStress = false;
    double confidence = 0.0;
    QString source;
    QStringList alternatives;
    int stressOptionsCount = 0;
    bool isMultiStress = false;
    std::optional<QString> errorMessage;

    // Throws DecodeError for a value that is no object or a member of the wrong type.
    static StressResult fromJson(const Json &json);
    // The result of a query that failed with `message`.
    static StressResult error(const QString &word, const QString &message);
    // The record kept in the cache: every member but the error.
    Json toJson() const;
};

// The answer to a list of words.
struct BatchStressResult
{
    bool success = false;
    QList<StressResult> results;
    std::optional<QString> errorMessage;

    static BatchStressResult fromJson(const Json &json);
    static BatchStressResult error(const QString &message);
};

// Client of the stress-service host. Plain object over the shared HTTP client: every user makes
// its own, and all of them share the per-word cache in the preferences store. Queries never
// throw; a failure comes back as an error result.
class StressService
{
public:
    static inline const QString singlePath = QStringLiteral("/api/stress");
    static inline const QString batchPath = QStringLiteral("/api/stress/batch");
    static inline const QString cacheKeyPrefix = QStringLiteral("stress_cache_");
    static constexpr qint64 cacheLifetimeSeconds = 7 * 24 * 60 * 60;
    static constexpr int maxBatchWords = 100;
    // The product name stored with every result read from the service.
    static inline const QString sourceName = QStringLiteral("Zorkamo");

    // The base address of the stress-service host: the setting Api::stressBaseUrl.
    static QString hostUrl();

    explicit StressService(HttpUtils &http);

    QCoro::Task<StressResult> getStress(QString word);
    QCoro::Task<BatchStressResult> getBatchStress(QStringList words);
    // Removes every cached result; errors of the store reach the caller.
    QCoro::Task<void> clearCache();

private:
    // The fresh cached result of `word`; an expired record is removed, an unreadable one kept.
    QCoro::Task<std::optional<StressResult>> _getFromCache(QString word);
    // Writes the record of `word`; a failure is only logged.
    QCoro::Task<void> _saveToCache(QString word, StressResult result);

    HttpUtils &m_http;
};
