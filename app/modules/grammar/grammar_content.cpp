/*
 * Turns the JSON course files into topic, rule, example and question records. Each read goes
 * through file(), which parses a resource once and keeps the object in a process-wide cache, while
 * the record builders above it make new lists on every call. A set name such as
 * "GrammarRulesExpansion2.getGerundRules" is split by member() into a class, mapped to a file name
 * by fileOfClass(), and an operation, looked up as a member of that file. The content classes at
 * the end are thin fronts that pass their own names into this path. Missing data does not stop a
 * read: it shrinks to empty strings or lists, and a missing file or set is logged.
 */
#include "grammar_content.h"

#include "base/api/json_input.h"
#include "utils/log_utils.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

namespace {

const QString kTag = QStringLiteral("GrammarContent");

// A value that is not an array gives an empty list. An item that is not a string becomes an empty
// string instead of being dropped, so the count and positions match the data.
QStringList texts(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray())
        out << item.toString();
    return out;
}

// The fields are read by position, so their order in the file is the contract. QJsonArray::at
// gives an undefined value past the end, so a short record such as ["дом", "house"] is still
// accepted, with an empty explanation and no highlighted words.
GrammarExample example(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    return {a.at(0).toString(), a.at(1).toString(), a.at(2).toString(), texts(a.at(3))};
}

// Positional like example(), but with the list at index 2. A rule with only a title and
// description simply has no examples.
GrammarRule rule(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    return {a.at(0).toString(), a.at(1).toString(), texts(a.at(2))};
}

// The member of a set name's file; logged when there is none.
QJsonValue member(const QString &set)
{
    // The split is at the first dot: for "GrammarDataExpansion.getNounCasesExamples" section 0 is
    // the class, and everything from section 1 on is the operation.
    const QString className = set.section(QLatin1Char('.'), 0, 0);
    const QString operation = set.section(QLatin1Char('.'), 1);
    // An unreadable file comes back as an empty object, so the lookup then yields an undefined
    // value and the set is logged as well as the file.
    const QJsonValue value = GrammarContent::file(GrammarContent::fileOfClass(className)).value(operation);
    if (!value.isArray())
        LogUtils::printLog(kTag, QStringLiteral("no content set %1").arg(set), QString(), LogLevel::error);
    // The value is returned even when it is not an array; the callers run toArray() on it, which
    // turns it into an empty list.
    return value;
}

} // namespace

namespace GrammarContent {

// The result has to equal a data file's name exactly, so a new content class must be named to fit
// these steps. Only a single digit at the end is split off: "Part2" is handled, whereas "Part12"
// would end as "part12".
QString fileOfClass(const QString &className)
{
    // GrammarDataExpansionPart2 -> grammar_data_expansion_2, GrammarRulesExpansion2 ->
    // grammar_rules_expansion_2.
    QString name = className;
    // Puts an underscore at each step from a small to a capital letter, so it must run before
    // toLower() removes the capitals: GrammarDataExpansionPart2 becomes
    // Grammar_Data_Expansion_Part2.
    name.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1_\\2"));
    // Separates the closing digit, giving Grammar_Data_Expansion_Part_2 here and
    // Grammar_Rules_Expansion_2 for a class without "Part".
    name.replace(QRegularExpression(QStringLiteral("([a-z])([0-9])$")), QStringLiteral("\\1_\\2"));
    name = name.toLower();
    // Drops the word "part" but keeps its digit, so grammar_data_expansion_part_2 ends as
    // grammar_data_expansion_2. It matches lower case and the underscore before the digit, so it
    // depends on the steps above having run.
    name.replace(QRegularExpression(QStringLiteral("_part_([0-9])$")), QStringLiteral("_\\1"));
    return name;
}

// Returns the object by value. QJsonObject shares its data implicitly, so this is cheap, and a
// caller that changes its copy leaves the cached one as it was.
QJsonObject file(const QString &name)
{
    // Lives until the process ends and has no lock, so the callers have to stay on one thread.
    static QHash<QString, QJsonObject> parsed;
    if (auto it = parsed.constFind(name); it != parsed.constEnd())
        return *it;
    // The ":/" prefix reads from the Qt resource system, so a data file must be listed in the
    // resources to be found, not just lie on disk.
    QFile in(QStringLiteral(":/grammar/data/%1.json").arg(name));
    QJsonObject object;
    if (!in.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(kTag, QStringLiteral("missing content file %1").arg(name), QString(), LogLevel::error);
    } else {
        QJsonParseError error;
        const QJsonDocument document = JsonInput::parseDocument(in.readAll(), &error);
        // Catches both text that does not parse and valid JSON whose root is something else, such
        // as an array. In either case document.object() below is empty.
        if (!document.isObject())
            LogUtils::printLog(kTag, QStringLiteral("content file %1: %2").arg(name, error.errorString()), QString(),
                               LogLevel::error);
        object = document.object();
    }
    // Failures are cached too, as empty objects. A missing file is therefore tried and logged
    // once, not on each of the many set lookups that may name it.
    parsed.insert(name, object);
    return object;
}

// Keeps the order of the file. An unknown set gives an empty list after member() has logged it, so
// callers need no error path of their own.
QList<GrammarExample> exampleSet(const QString &set)
{
    QList<GrammarExample> out;
    for (const QJsonValue &value : member(set).toArray())
        out << example(value);
    return out;
}

// The counterpart of exampleSet() for rules. The two kinds look alike in the files, as plain
// arrays, so calling the wrong one raises no error and fills the fields with the wrong texts.
QList<GrammarRule> ruleSet(const QString &set)
{
    QList<GrammarRule> out;
    for (const QJsonValue &value : member(set).toArray())
        out << rule(value);
    return out;
}

// Fills only what the data files hold; isCompleted and progress are not read here and keep the
// defaults of GrammarTopic. A file without a "topics" array yields no topics, and nothing is
// logged for the absent member.
QList<GrammarTopic> topics(const QString &fileName)
{
    QList<GrammarTopic> out;
    // Resolving a set name inside the loop may load another file and grow the cache. The loop is
    // unaffected, because file() returned its own object and not a reference into the hash.
    for (const QJsonValue &value : file(fileName).value(QStringLiteral("topics")).toArray()) {
        const QJsonObject o = value.toObject();
        GrammarTopic topic;
        topic.id = o.value(QStringLiteral("id")).toString();
        topic.title = o.value(QStringLiteral("title")).toString();
        topic.subtitle = o.value(QStringLiteral("subtitle")).toString();
        topic.description = o.value(QStringLiteral("description")).toString();
        topic.category = o.value(QStringLiteral("category")).toString();
        topic.difficulty = o.value(QStringLiteral("difficulty")).toInt();
        topic.keyPoints = texts(o.value(QStringLiteral("keyPoints")));
        // A string is the name of a set, possibly in another file; anything else is treated as
        // inline records. When the member is absent, toArray() is empty and the topic has no
        // examples.
        const QJsonValue examples = o.value(QStringLiteral("examples"));
        if (examples.isString())
            topic.examples = exampleSet(examples.toString());
        else
            for (const QJsonValue &item : examples.toArray())
                topic.examples << example(item);
        // Chosen separately from the examples, so one topic may name a rule set and still carry
        // its examples inline.
        const QJsonValue rules = o.value(QStringLiteral("rules"));
        if (rules.isString())
            topic.rules = ruleSet(rules.toString());
        else
            for (const QJsonValue &item : rules.toArray())
                topic.rules << rule(item);
        // The files store only the image's name; the folder is prepended here, so a name in the
        // data must not repeat it.
        topic.imagePath = QStringLiteral("lib/assets/images/") + o.value(QStringLiteral("image")).toString();
        out << topic;
    }
    return out;
}

// Takes the JSON value itself, so a list can come from any member or object, not just from a
// file's top level.
QList<GrammarQuestion> questions(const QJsonValue &list, const QString &topicId)
{
    QList<GrammarQuestion> out;
    for (const QJsonValue &value : list.toArray()) {
        const QJsonObject o = value.toObject();
        // The passed topicId is the default of toString(), used when a record has no topicId
        // string. A correctAnswer that is absent or not a whole number reads as 0.
        out << GrammarQuestion{o.value(QStringLiteral("id")).toString(),
                               o.value(QStringLiteral("topicId")).toString(topicId),
                               o.value(QStringLiteral("question")).toString(),
                               texts(o.value(QStringLiteral("options"))),
                               o.value(QStringLiteral("correctAnswer")).toInt(),
                               o.value(QStringLiteral("explanation")).toString()};
    }
    return out;
}

// The topic id serves twice: as the member that holds the list and as the default id of its
// questions. Unlike a set, an absent member is not logged, so a topic without questions is an
// ordinary case.
QList<GrammarQuestion> questionList(const QString &name, const QString &topicId)
{
    return questions(file(name).value(topicId), topicId);
}

} // namespace GrammarContent

// Spells its set name out by hand; fileOfClass() turns the class part into
// grammar_declension_methods.
QList<GrammarRule> GrammarDeclensionMethods::getDeclensionMethodRules()
{
    return GrammarContent::ruleSet(QStringLiteral("GrammarDeclensionMethods.getDeclensionMethodRules"));
}

// Names the file directly. It is the same one fileOfClass() gives for this class, so the topics
// and the example sets below share one parsed object.
QList<GrammarTopic> GrammarDataExpansionPart4::getNewTopics()
{
    return GrammarContent::topics(QStringLiteral("grammar_data_expansion_4"));
}

// Shares grammar_data_expansion_5 with the example sets of this class in the same way.
QList<GrammarTopic> GrammarDataExpansionPart5::getUncommonTopics()
{
    return GrammarContent::topics(QStringLiteral("grammar_data_expansion_5"));
}

// The topics bring their own examples and rules, inline or by set name, so this class needs no set
// operations.
QList<GrammarTopic> GrammarRulesDetailed::getDetailedTopics()
{
    return GrammarContent::topics(QStringLiteral("grammar_rules_detailed"));
}

QList<GrammarTopic> AdvancedGrammarTopics::getAdvancedTopics()
{
    return GrammarContent::topics(QStringLiteral("advanced_grammar_topics"));
}

// A set's operation reads the member of its class's file that bears the operation's name.
#define GRAMMAR_RULE_SET(Class, operation)                                                                             \
    QList<GrammarRule> Class::operation() { return GrammarContent::ruleSet(QStringLiteral(#Class "." #operation)); }
// The set name is built from the macro's arguments, so renaming a class or an operation also
// changes which file or member is read. The compiler cannot notice a mismatch with the data; it
// shows only at run time, as a logged error and an empty list.
#define GRAMMAR_EXAMPLE_SET(Class, operation)                                                                          \
    QList<GrammarExample> Class::operation()                                                                           \
    {                                                                                                                  \
        return GrammarContent::exampleSet(QStringLiteral(#Class "." #operation));                                      \
    }

// Each line expands to a complete function definition, hence no semicolon. This one reads the
// member "getNounCasesRules" of grammar_rules_expansion.json. A new set needs three things that
// agree in name: the declaration in the header, a line here and the member in the file.
GRAMMAR_RULE_SET(GrammarRulesExpansion, getNounCasesRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getVerbAspectsRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getAdjectiveAgreementRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getWordOrderRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getPronounRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getNumeralRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getPrepositionRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getTenseRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getVoiceRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion, getActionVerbRules)

GRAMMAR_RULE_SET(GrammarRulesExpansion2, getConditionalsRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion2, getComparisonRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion2, getGerundRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion2, getComplexSentenceRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion2, getMoodModalityRules)

GRAMMAR_RULE_SET(GrammarRulesExpansion3, getParticipleDetailedRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getMotionVerbRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getImpersonalRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getReportedSpeechRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getHypotheticalRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getEmphasisRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getLexicalGrammarRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getPhoneticGrammarRules)
GRAMMAR_RULE_SET(GrammarRulesExpansion3, getStylisticGrammarRules)

GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getNounCasesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getNounGenderNumberExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getNounDeclensionTypesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getVerbAspectsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getAdjectiveAgreementExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getWordOrderExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getPronounExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getPronounDeclensionExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getDemonstrativePronounsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getNumeralExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getOrdinalNumeralsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getNumeralSpecialUsageExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getPrepositionExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getPrepositionSemanticsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansion, getCompoundPrepositionsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getPassiveVoiceExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getConditionalExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getComparativeExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getComplexSentenceExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getMoodModalityExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getLexicalGrammarExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getWordCollocationExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getSynonymsAnalysisExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getSemanticClassificationExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart2, getTerminologyIdiomsExamples)

GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getParticipleExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getGerundExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getMotionVerbExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getImpersonalExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getReportedSpeechExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getHypotheticalWishesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getEmphasisFocusExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getPhoneticGrammarExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getStressPatternsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getIntonationPatternsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getPhoneticAssimilationExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getPronunciationTechniquesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getStylisticGrammarExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getFormalStyleExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getColloquialFeaturesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getWrittenStandardsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart3, getRegisterDifferencesExamples)

GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getActionVerbExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getMotionVerbsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getImpersonalSentencesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getParticlesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getVerbPrefixExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getAdverbExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getAdjectiveShortFormExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart4, getNounPluralExamples)

GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getParentheticalWordsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getAppositionExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getDetachedAttributesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getDetachedAdverbialsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getDirectIndirectSpeechExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getInterjectionExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getConjunctionsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getComparativeStructuresExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getNegativeStructuresExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getEllipticalSentencesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getInversionExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getInfinitiveSentencesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getNominativeSentencesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getTwoPartOnePartSentencesExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getVerbVoiceExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getVerbMoodExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getCollectiveNumeralsExamples)
GRAMMAR_EXAMPLE_SET(GrammarDataExpansionPart5, getFractionalNumeralsExamples)

#undef GRAMMAR_RULE_SET
#undef GRAMMAR_EXAMPLE_SET
