/*
 * Picks a topic's exercises out of two content files, either one member's exercises in their
 * listed order or a shuffled mix of all members. Both public classes run through the same two
 * helpers and differ in the file, the limit and the random generator they pass. The generators
 * keep their state between calls, so repeated mixes differ.
 */
#include "grammar_exercise_types.h"

#include "grammar_content.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <random>

namespace {

// The exercises of `member` in the file for `topicId`.
QList<GrammarQuestion> memberExercises(const QString &file, const QString &member, const QString &topicId)
{
    const QJsonObject content = GrammarContent::file(file);
    // Indexes the exercises by id, since the members list only ids; of two exercises with the same
    // id the later one stays.
    QHash<QString, QJsonValue> byId;
    for (const QJsonValue &exercise : content.value(QStringLiteral("exercises")).toArray())
        byId.insert(exercise.toObject().value(QStringLiteral("id")).toString(), exercise);
    QJsonArray chosen;
    for (const QJsonValue &m : content.value(QStringLiteral("members")).toArray()) {
        const QJsonObject entry = m.toObject();
        if (entry.value(QStringLiteral("name")).toString() != member)
            continue;
        // The order of the ids under the topic sets the order of the result; a topic the member
        // does not list adds nothing.
        for (const QJsonValue &id : entry.value(QStringLiteral("serves")).toObject().value(topicId).toArray())
            chosen.append(byId.value(id.toString()));
    }
    return GrammarContent::questions(chosen, topicId);
}

// Every member's exercises for the topic, in member order, shuffled, the first `limit` kept.
QList<GrammarQuestion> mixed(const QString &file, const QString &topicId, int limit, std::mt19937 &random)
{
    QList<GrammarQuestion> all;
    for (const QJsonValue &m : GrammarContent::file(file).value(QStringLiteral("members")).toArray())
        all << memberExercises(file, m.toObject().value(QStringLiteral("name")).toString(), topicId);
    // Shuffling before the cut gives every member's exercises a chance; cutting first would favour
    // the members at the front. A list shorter than the limit is kept whole.
    std::shuffle(all.begin(), all.end(), random);
    return all.mid(0, limit);
}

std::mt19937 &generator()
{
    // Seeded once, on first use, and returned by reference: a copy would leave the state unmoved
    // and repeat the same shuffle.
    static std::mt19937 random{std::random_device{}()};
    return random;
}

std::mt19937 &advancedGenerator()
{
    static std::mt19937 random{std::random_device{}()};
    return random;
}

const QString kTypesFile = QStringLiteral("grammar_exercise_types");
const QString kAdvancedFile = QStringLiteral("grammar_exercise_advanced");

} // namespace

QList<GrammarQuestion> GrammarExerciseTypes::generateMixedExercises(const QString &topicId)
{
    return mixed(kTypesFile, topicId, mixedLimit, generator());
}

QList<GrammarQuestion> GrammarExerciseTypes::generate(const QString &member, const QString &topicId)
{
    // Unlike the mix, this neither shuffles nor limits.
    return memberExercises(kTypesFile, member, topicId);
}

QList<GrammarQuestion> GrammarExerciseAdvanced::generateComprehensiveTests(const QString &topicId)
{
    return mixed(kAdvancedFile, topicId, comprehensiveLimit, advancedGenerator());
}

QList<GrammarQuestion> GrammarExerciseAdvanced::generate(const QString &member, const QString &topicId)
{
    return memberExercises(kAdvancedFile, member, topicId);
}
