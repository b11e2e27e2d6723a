#pragma once

#include <QList>
#include <QString>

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
    // A copy of the history, oldest first.
    static QList<GrammarTestRecord> getTestHistory();

private:
    static QList<GrammarTestRecord> &_testHistory();
};
