#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The style question bank: forty questions for each of the formal style, spoken language, the
// norms of writing and register, read from data/grammar_test_style.json.
// Ids are compared exactly (case and blanks count); any other id gives a new empty list. Every call
// builds a new list of new records.
class GrammarTestStyle
{
public:
    GrammarTestStyle() = delete;

    static QList<GrammarQuestion> getStyleTests(const QString &topicId);

private:
    static QList<GrammarQuestion> _getFormalStyleTests();
    static QList<GrammarQuestion> _getColloquialFeaturesTests();
    static QList<GrammarQuestion> _getWrittenStandardsTests();
    static QList<GrammarQuestion> _getRegisterDifferencesTests();
};
