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
};

class GrammarExerciseAdvanced
{
public:
    GrammarExerciseAdvanced() = delete;
    static constexpr int comprehensiveLimit = 6;

    // At most 6 of the topic's advanced exercises, in random order.
    static QList<GrammarQuestion> generateComprehensiveTests(const QString &topicId);
    static QList<GrammarQuestion> generate(const QString &member, const QString &topicId);
};
