#pragma once

#include "grammar_records.h"

#include <QList>
#include <QString>

// The generated exercises: fixed multiple-choice exercises grouped in member generators, each
// serving some topics. The mixing operations concatenate the members' exercises for a topic,
// shuffle them with the class's own generator and keep the first few.
class GrammarExerciseTypes
{
public:
    GrammarExerciseTypes() = delete;
    static constexpr int mixedLimit = 10;

    // At most 10 of the topic's basic exercises, in random order.
    static QList<GrammarQuestion> generateMixedExercises(const QString &topicId);
    // One member's exercises for the topic, in table order (empty when it does not serve it).
    static QList<GrammarQuestion> generate(const QString &member, const QString &topicId);

    // The members, in mixing order.
    static QList<GrammarQuestion> generateWordOrderTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateWordOrderTests"), topicId);
    }
    static QList<GrammarQuestion> generateInflectionTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateInflectionTests"), topicId);
    }
    static QList<GrammarQuestion> generateContextTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateContextTests"), topicId);
    }
    static QList<GrammarQuestion> generateSynonymTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateSynonymTests"), topicId);
    }
    static QList<GrammarQuestion> generateAnalysisTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateAnalysisTests"), topicId);
    }
    static QList<GrammarQuestion> generateSortingTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateSortingTests"), topicId);
    }
    static QList<GrammarQuestion> generateMatchingTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateMatchingTests"), topicId);
    }
    static QList<GrammarQuestion> generateClozeTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateClozeTests"), topicId);
    }
    static QList<GrammarQuestion> generateSentenceBuildingTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateSentenceBuildingTests"), topicId);
    }
    static QList<GrammarQuestion> generateErrorCorrectionTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateErrorCorrectionTests"), topicId);
    }
};

class GrammarExerciseAdvanced
{
public:
    GrammarExerciseAdvanced() = delete;
    static constexpr int comprehensiveLimit = 6;

    // At most 6 of the topic's advanced exercises, in random order.
    static QList<GrammarQuestion> generateComprehensiveTests(const QString &topicId);
    static QList<GrammarQuestion> generate(const QString &member, const QString &topicId);

    static QList<GrammarQuestion> generateTransformationTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateTransformationTests"), topicId);
    }
    static QList<GrammarQuestion> generateErrorCorrectionTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateErrorCorrectionTests"), topicId);
    }
    static QList<GrammarQuestion> generateContextualTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateContextualTests"), topicId);
    }
    static QList<GrammarQuestion> generateAnalysisTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateAnalysisTests"), topicId);
    }
    static QList<GrammarQuestion> generateComparisonTests(const QString &topicId)
    {
        return generate(QStringLiteral("generateComparisonTests"), topicId);
    }
};
