#pragma once

#include "grammar_progress_tracker.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Weak topics from the test history: "weakest_topics" (at most three ids, lowest average
// first), "average_scores" (id -> average) and "recommendations" (one advice per weak topic).
class GrammarAnalytics
{
public:
    GrammarAnalytics() = delete;
    static QVariantMap analyzeWeaknesses();
    // The same of a given history.
    static QVariantMap analyze(const QList<GrammarTestRecord> &history);

private:
    static QStringList _generateRecommendations(const QStringList &weakest, const QVariantMap &averages);
    static QString _getTopicName(const QString &topicId);
};
