#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One finished test in the history.
struct GrammarTestRecord
{
    QString topicId;
    // 0.0 to 1.0, as a test scores.
    double score = 0.0;
};

// The test history of the process, kept in memory only. Nothing records into it yet, so it stays
// empty and the analysis finds no weak topic.
class GrammarProgressTracker
{
public:
    GrammarProgressTracker() = delete;
    static QList<GrammarTestRecord> getTestHistory();

private:
    static QList<GrammarTestRecord> &_testHistory();
};

// Weak topics from the test history: "weakest_topics" (at most three ids, lowest average
// first), "average_scores" (id -> average) and "recommendations" (one advice per weak topic).
class GrammarAnalytics
{
public:
    GrammarAnalytics() = delete;
    static QVariantMap analyzeWeaknesses();
    static QVariantMap analyze(const QList<GrammarTestRecord> &history);

    static QStringList _generateRecommendations(const QStringList &weakest, const QVariantMap &averages);
    static QString _getTopicName(const QString &topicId);
};
