/*
 * Holds one process-wide list, created on first use and handed out by value.
 */
#include "grammar_progress_tracker.h"

QList<GrammarTestRecord> &GrammarProgressTracker::_testHistory()
{
    static QList<GrammarTestRecord> history;
    return history;
}

QList<GrammarTestRecord> GrammarProgressTracker::getTestHistory() { return _testHistory(); }
