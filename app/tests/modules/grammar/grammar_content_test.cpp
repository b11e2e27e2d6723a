#include <gtest/gtest.h>

#include "modules/grammar/grammar_content.h"
#include "modules/grammar/grammar_exercise_types.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_style.h"
#include "modules/grammar/grammar_test_syntax.h"
#include "modules/grammar/grammar_test_vocabulary.h"
#include "russian_spelling.h"

#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <QSet>

// The built-in catalogue against the numbers, orders and ids it is written to, and the content
// rules every topic keeps.
namespace {

struct Shape
{
    const char *id;
    int keyPoints;
    int examples;
    int rules;
};

GrammarController &loaded()
{
    static GrammarController *controller = [] {
        auto *c = new GrammarController;
        c->onInit();
        return c;
    }();
    return *controller;
}

const QStringList kOrder = QStringLiteral(
    "noun_cases noun_gender_number noun_declension_types verb_aspects adjective_agreement word_order pronouns "
    "pronoun_declension demonstrative_pronouns numerals ordinal_numerals numeral_special_usage prepositions "
    "preposition_semantics compound_prepositions tenses voice conditionals comparison participles gerunds "
    "action_verbs motion_verbs impersonal_sentences particles verb_prefixes adverbs adjective_short_forms "
    "noun_plural_forms parenthetical_words apposition detached_attributes detached_adverbials "
    "direct_indirect_speech interjections conjunctions comparative_structures negative_structures "
    "elliptical_sentences inversion infinitive_sentences nominative_sentences two_part_one_part_sentences "
    "verb_voice_detailed verb_mood_detailed collective_numerals fractional_numerals complex_sentences "
    "mood_modality lexical_grammar word_collocations synonyms_analysis semantic_classification "
    "terminology_idioms phonetic_grammar stress_patterns intonation_patterns phonetic_assimilation "
    "pronunciation_techniques stylistic_grammar formal_style colloquial_features written_standards "
    "register_differences verbs_of_motion impersonal_sentences reported_speech hypothetical_wishes "
    "emphasis_focus").split(u' ');

TEST(GrammarCatalogue, SixtyNineTopicsInOrderWithTheirCategories)
{
    const QList<GrammarTopic> &topics = loaded().topics();
    ASSERT_EQ(topics.size(), 69);
    QStringList ids;
    QSet<QString> distinct;
    for (const GrammarTopic &topic : topics) {
        ids << topic.id;
        distinct.insert(topic.id);
        EXPECT_FALSE(topic.isCompleted);
        EXPECT_GE(topic.difficulty, 2) << topic.id.toStdString();
        EXPECT_LE(topic.difficulty, 5) << topic.id.toStdString();
        EXPECT_TRUE(topic.imagePath.startsWith(u"lib/assets/images/grammar_")) << topic.id.toStdString();
        EXPECT_FALSE(topic.title.isEmpty() || topic.subtitle.isEmpty() || topic.description.isEmpty());
    }
    EXPECT_EQ(ids, kOrder);
    EXPECT_EQ(distinct.size(), 68);
    EXPECT_EQ(topics.at(23).title, QStringLiteral("无人称句"));
    EXPECT_EQ(topics.at(65).title, QStringLiteral("不定人称句"));
    EXPECT_EQ(topics.at(22).title, topics.at(64).title);
    EXPECT_EQ(loaded().categories(),
              QStringLiteral("all 名词 动词 形容词 语序 代词 数词 前置词 句法 虚词 副词 语气 词汇 语音 文体").split(u' '));
}

// Key points, examples and rules of every topic after start-up (expanded rule sets applied).
TEST(GrammarCatalogue, EveryTopicHasItsCounts)
{
    const Shape shapes[] = {
        {"noun_cases", 6, 6, 6}, {"noun_gender_number", 6, 6, 2}, {"noun_declension_types", 6, 6, 10},
        {"verb_aspects", 4, 6, 6}, {"adjective_agreement", 4, 6, 6}, {"word_order", 4, 6, 6},
        {"pronouns", 4, 6, 6}, {"pronoun_declension", 6, 6, 2}, {"demonstrative_pronouns", 6, 6, 2},
        {"numerals", 4, 6, 6}, {"ordinal_numerals", 6, 6, 2}, {"numeral_special_usage", 6, 6, 2},
        {"prepositions", 4, 6, 6}, {"preposition_semantics", 6, 6, 2}, {"compound_prepositions", 6, 6, 2},
        {"tenses", 4, 2, 6}, {"voice", 4, 6, 6}, {"conditionals", 4, 6, 6}, {"comparison", 4, 6, 6},
        {"participles", 7, 10, 10}, {"gerunds", 4, 6, 6},
        {"action_verbs", 6, 6, 6}, {"motion_verbs", 4, 4, 2}, {"impersonal_sentences", 4, 3, 6},
        {"particles", 4, 3, 1}, {"verb_prefixes", 6, 6, 2}, {"adverbs", 6, 6, 2},
        {"adjective_short_forms", 6, 6, 2}, {"noun_plural_forms", 6, 6, 2},
        {"parenthetical_words", 6, 6, 2}, {"apposition", 6, 6, 1}, {"detached_attributes", 6, 6, 1},
        {"detached_adverbials", 6, 6, 1}, {"direct_indirect_speech", 6, 6, 1}, {"interjections", 6, 6, 1},
        {"conjunctions", 6, 6, 1}, {"comparative_structures", 6, 6, 1}, {"negative_structures", 6, 6, 1},
        {"elliptical_sentences", 6, 6, 1}, {"inversion", 6, 6, 1}, {"infinitive_sentences", 6, 6, 1},
        {"nominative_sentences", 6, 6, 1}, {"two_part_one_part_sentences", 6, 6, 1},
        {"verb_voice_detailed", 6, 6, 1}, {"verb_mood_detailed", 6, 6, 1}, {"collective_numerals", 6, 6, 1},
        {"fractional_numerals", 6, 6, 1},
        {"complex_sentences", 4, 6, 6}, {"mood_modality", 4, 6, 6}, {"lexical_grammar", 4, 6, 6},
        {"word_collocations", 6, 6, 2}, {"synonyms_analysis", 6, 6, 2}, {"semantic_classification", 6, 6, 2},
        {"terminology_idioms", 6, 6, 2}, {"phonetic_grammar", 4, 6, 6}, {"stress_patterns", 6, 6, 2},
        {"intonation_patterns", 6, 6, 2}, {"phonetic_assimilation", 6, 6, 2},
        {"pronunciation_techniques", 6, 6, 2}, {"stylistic_grammar", 4, 6, 6}, {"formal_style", 6, 6, 2},
        {"colloquial_features", 6, 6, 2}, {"written_standards", 6, 6, 2}, {"register_differences", 6, 6, 2},
        {"verbs_of_motion", 6, 6, 6}, {"impersonal_sentences", 6, 6, 6}, {"reported_speech", 6, 6, 6},
        {"hypothetical_wishes", 6, 6, 6}, {"emphasis_focus", 6, 6, 6},
    };
    const QList<GrammarTopic> &topics = loaded().topics();
    ASSERT_EQ(std::size(shapes), size_t(topics.size()));
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const GrammarTopic &topic = topics.at(i);
        SCOPED_TRACE(topic.id.toStdString());
        EXPECT_EQ(topic.id, QString::fromLatin1(shapes[i].id));
        EXPECT_EQ(topic.keyPoints.size(), shapes[i].keyPoints);
        EXPECT_EQ(topic.examples.size(), shapes[i].examples);
        EXPECT_EQ(topic.rules.size(), shapes[i].rules);
    }
}

// The new, uncommon and detailed topics as their sources build them (before the expanded rule
// sets replace some): the number of example texts of each rule, in rule order.
TEST(GrammarCatalogue, AddedTopicsBuildTheirRulesWithTheirExampleTexts)
{
    const struct
    {
        const char *id;
        QList<int> examplesPerRule;
    } table[] = {
        {"action_verbs", {}}, {"motion_verbs", {2, 2}}, {"impersonal_sentences", {2}}, {"particles", {2}},
        {"verb_prefixes", {4, 3}}, {"adverbs", {3, 2}}, {"adjective_short_forms", {4, 2}},
        {"noun_plural_forms", {3, 3}},
        {"parenthetical_words", {2, 1}}, {"apposition", {2}}, {"detached_attributes", {2}},
        {"detached_adverbials", {2}}, {"direct_indirect_speech", {1}}, {"interjections", {3}},
        {"conjunctions", {2}}, {"comparative_structures", {3}}, {"negative_structures", {3}},
        {"elliptical_sentences", {2}}, {"inversion", {2}}, {"infinitive_sentences", {3}},
        {"nominative_sentences", {2}}, {"two_part_one_part_sentences", {3}}, {"verb_voice_detailed", {2}},
        {"verb_mood_detailed", {2}}, {"collective_numerals", {3}}, {"fractional_numerals", {2}},
        {"verbs_of_motion", {3, 3}}, {"impersonal_sentences", {3}}, {"reported_speech", {1}},
        {"hypothetical_wishes", {3}}, {"emphasis_focus", {2}},
    };
    const QList<GrammarTopic> topics = GrammarDataExpansionPart4::getNewTopics()
                                       + GrammarDataExpansionPart5::getUncommonTopics()
                                       + GrammarRulesDetailed::getDetailedTopics();
    ASSERT_EQ(std::size(table), size_t(topics.size()));
    for (qsizetype i = 0; i < topics.size(); ++i) {
        const GrammarTopic &topic = topics.at(i);
        SCOPED_TRACE(topic.id.toStdString());
        EXPECT_EQ(topic.id, QString::fromLatin1(table[i].id));
        QList<int> counts;
        for (const GrammarRule &rule : topic.rules)
            counts << int(rule.examples.size());
        EXPECT_EQ(counts, table[i].examplesPerRule);
    }
}

// Each advanced topic shows the examples its provider builds, six apiece, none two topics share.
TEST(GrammarCatalogue, AdvancedTopicsTakeTheirProvidersExamples)
{
    using Provider = QList<GrammarExample> (*)();
    const struct
    {
        const char *topic;
        Provider examples;
    } table[] = {
        {"complex_sentences", &GrammarDataExpansionPart2::getComplexSentenceExamples},
        {"mood_modality", &GrammarDataExpansionPart2::getMoodModalityExamples},
        {"lexical_grammar", &GrammarDataExpansionPart2::getLexicalGrammarExamples},
        {"word_collocations", &GrammarDataExpansionPart2::getWordCollocationExamples},
        {"synonyms_analysis", &GrammarDataExpansionPart2::getSynonymsAnalysisExamples},
        {"semantic_classification", &GrammarDataExpansionPart2::getSemanticClassificationExamples},
        {"terminology_idioms", &GrammarDataExpansionPart2::getTerminologyIdiomsExamples},
        {"phonetic_grammar", &GrammarDataExpansionPart3::getPhoneticGrammarExamples},
        {"stress_patterns", &GrammarDataExpansionPart3::getStressPatternsExamples},
        {"intonation_patterns", &GrammarDataExpansionPart3::getIntonationPatternsExamples},
        {"phonetic_assimilation", &GrammarDataExpansionPart3::getPhoneticAssimilationExamples},
        {"pronunciation_techniques", &GrammarDataExpansionPart3::getPronunciationTechniquesExamples},
        {"stylistic_grammar", &GrammarDataExpansionPart3::getStylisticGrammarExamples},
        {"formal_style", &GrammarDataExpansionPart3::getFormalStyleExamples},
        {"colloquial_features", &GrammarDataExpansionPart3::getColloquialFeaturesExamples},
        {"written_standards", &GrammarDataExpansionPart3::getWrittenStandardsExamples},
        {"register_differences", &GrammarDataExpansionPart3::getRegisterDifferencesExamples},
    };
    const QList<GrammarTopic> topics = AdvancedGrammarTopics::getAdvancedTopics();
    ASSERT_EQ(std::size(table), size_t(topics.size()));
    QSet<QString> sentences;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        SCOPED_TRACE(table[i].topic);
        EXPECT_EQ(topics.at(i).id, QString::fromLatin1(table[i].topic));
        const QList<GrammarExample> built = table[i].examples();
        ASSERT_EQ(built.size(), 6);
        EXPECT_EQ(topics.at(i).examples, built);
        for (const GrammarExample &example : built) {
            EXPECT_FALSE(sentences.contains(example.russian)) << example.russian.toStdString();
            sentences.insert(example.russian);
        }
    }
}

// Each core topic shows the examples of its set (the tenses build their two in place).
TEST(GrammarCatalogue, CoreTopicsTakeTheirSetsExamples)
{
    using Provider = QList<GrammarExample> (*)();
    const struct
    {
        const char *topic;
        Provider examples;
    } table[] = {
        {"noun_cases", &GrammarDataExpansion::getNounCasesExamples},
        {"noun_gender_number", &GrammarDataExpansion::getNounGenderNumberExamples},
        {"noun_declension_types", &GrammarDataExpansion::getNounDeclensionTypesExamples},
        {"verb_aspects", &GrammarDataExpansion::getVerbAspectsExamples},
        {"adjective_agreement", &GrammarDataExpansion::getAdjectiveAgreementExamples},
        {"word_order", &GrammarDataExpansion::getWordOrderExamples},
        {"pronouns", &GrammarDataExpansion::getPronounExamples},
        {"pronoun_declension", &GrammarDataExpansion::getPronounDeclensionExamples},
        {"demonstrative_pronouns", &GrammarDataExpansion::getDemonstrativePronounsExamples},
        {"numerals", &GrammarDataExpansion::getNumeralExamples},
        {"ordinal_numerals", &GrammarDataExpansion::getOrdinalNumeralsExamples},
        {"numeral_special_usage", &GrammarDataExpansion::getNumeralSpecialUsageExamples},
        {"prepositions", &GrammarDataExpansion::getPrepositionExamples},
        {"preposition_semantics", &GrammarDataExpansion::getPrepositionSemanticsExamples},
        {"compound_prepositions", &GrammarDataExpansion::getCompoundPrepositionsExamples},
        {"tenses", nullptr},
        {"voice", &GrammarDataExpansionPart2::getPassiveVoiceExamples},
        {"conditionals", &GrammarDataExpansionPart2::getConditionalExamples},
        {"comparison", &GrammarDataExpansionPart2::getComparativeExamples},
        {"participles", &GrammarDataExpansionPart3::getParticipleExamples},
        {"gerunds", &GrammarDataExpansionPart3::getGerundExamples},
    };
    const QList<GrammarTopic> &topics = loaded().topics();
    ASSERT_GE(size_t(topics.size()), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].topic);
        EXPECT_EQ(topics.at(qsizetype(i)).id, QString::fromLatin1(table[i].topic));
        if (!table[i].examples)
            continue;
        const QList<GrammarExample> built = table[i].examples();
        ASSERT_FALSE(built.isEmpty());
        EXPECT_EQ(topics.at(qsizetype(i)).examples, built);
    }
}

// The rule sets keyed by topic: their sizes, the first titles, and the totals.
TEST(GrammarCatalogue, ExpandedRuleSetsReplaceTheBuiltRules)
{
    const QList<GrammarTopic> &topics = loaded().topics();
    EXPECT_EQ(topics.at(0).rules.first().title, QStringLiteral("主格用法"));
    EXPECT_EQ(topics.at(19).rules.size(), 10);
    EXPECT_EQ(topics.at(23).rules, topics.at(65).rules);
    EXPECT_EQ(topics.at(2).rules, GrammarDeclensionMethods::getDeclensionMethodRules());
    const GrammarRule feelings = topics.at(65).rules.at(4);
    EXPECT_EQ(feelings.title, QStringLiteral("感觉和状态"));
    EXPECT_EQ(feelings.examples, QStringList({QStringLiteral("мне холодно"), QStringLiteral("ему грустно"),
                                              QStringLiteral("нам весело")}));

    int rules = 0, examples = 0;
    for (const char *set :
         {"GrammarRulesExpansion.getNounCasesRules", "GrammarRulesExpansion.getVerbAspectsRules",
          "GrammarRulesExpansion.getAdjectiveAgreementRules", "GrammarRulesExpansion.getWordOrderRules",
          "GrammarRulesExpansion.getPronounRules", "GrammarRulesExpansion.getNumeralRules",
          "GrammarRulesExpansion.getPrepositionRules", "GrammarRulesExpansion.getTenseRules",
          "GrammarRulesExpansion.getVoiceRules", "GrammarRulesExpansion.getActionVerbRules",
          "GrammarRulesExpansion2.getConditionalsRules", "GrammarRulesExpansion2.getComparisonRules",
          "GrammarRulesExpansion2.getGerundRules", "GrammarRulesExpansion2.getComplexSentenceRules",
          "GrammarRulesExpansion2.getMoodModalityRules", "GrammarRulesExpansion3.getParticipleDetailedRules",
          "GrammarRulesExpansion3.getMotionVerbRules", "GrammarRulesExpansion3.getImpersonalRules",
          "GrammarRulesExpansion3.getReportedSpeechRules", "GrammarRulesExpansion3.getHypotheticalRules",
          "GrammarRulesExpansion3.getEmphasisRules", "GrammarRulesExpansion3.getLexicalGrammarRules",
          "GrammarRulesExpansion3.getPhoneticGrammarRules", "GrammarRulesExpansion3.getStylisticGrammarRules"}) {
        const QList<GrammarRule> set_ = GrammarContent::ruleSet(QString::fromLatin1(set));
        rules += int(set_.size());
        for (const GrammarRule &rule : set_) {
            examples += int(rule.examples.size());
            EXPECT_FALSE(rule.description.contains(u'\n')) << set;
        }
    }
    EXPECT_EQ(rules, 148);
    EXPECT_EQ(examples, 376);
    // The noun declensions keep their multi-line form.
    EXPECT_TRUE(topics.at(2).rules.first().description.contains(QStringLiteral("\n\n💡")));
}

// The listeners of the topics hear of every topic the rule expansion stores back, one at a time
// and in list order: after the assembly's notice, the k-th shows the first k topics with their
// final rules and the others as they were assembled.
TEST(GrammarCatalogue, EveryTopicStoredBackIsToldOnItsOwn)
{
    GrammarCourse course;
    QList<QList<GrammarTopic>> seen;
    QObject::connect(&course, &GrammarCourse::changed, [&] { seen << course.topics(); });
    course.load();
    const QList<GrammarTopic> &expanded = course.topics();
    // Every topic ends with rules, so every one is stored back.
    ASSERT_EQ(seen.size(), 1 + expanded.size());
    const QList<GrammarTopic> &assembled = seen.first();
    for (qsizetype k = 1; k < seen.size(); ++k) {
        qsizetype off = 0;
        for (qsizetype i = 0; i < expanded.size(); ++i)
            off += seen.at(k).at(i).rules != (i < k ? expanded : assembled).at(i).rules ? 1 : 0;
        EXPECT_EQ(off, 0) << "notice " << k;
    }
}

// Each highlighted entry occurs in its sentence, in order; the three core entries that are
// quoted in another form are the only exceptions.
TEST(GrammarCatalogue, HighlightedEntriesOccurInTheirSentences)
{
    const QSet<QString> quotedExceptions{QStringLiteral("купил бы"), QStringLiteral("не пришёл бы"),
                                         QStringLiteral("двадцать один стол")};
    for (const GrammarTopic &topic : loaded().topics())
        for (const GrammarExample &example : topic.examples) {
            EXPECT_FALSE(example.highlightedWords.isEmpty()) << example.russian.toStdString();
            EXPECT_FALSE(example.translation.isEmpty() || example.explanation.isEmpty());
            qsizetype from = 0;
            for (const QString &word : example.highlightedWords) {
                if (quotedExceptions.contains(word))
                    continue;
                const qsizetype at = example.russian.indexOf(word, from);
                EXPECT_GE(at, 0) << topic.id.toStdString() << ": " << word.toStdString() << " in "
                                 << example.russian.toStdString();
                if (at >= 0)
                    from = at + word.size();
            }
        }
}

// Stress marks only in the phonetics topics that carry them.
TEST(GrammarCatalogue, StressMarksOnlyWhereThePhoneticsTopicsPutThem)
{
    const QSet<QString> stressed{QStringLiteral("stress_patterns"), QStringLiteral("intonation_patterns"),
                                 QStringLiteral("phonetic_assimilation")};
    for (const GrammarTopic &topic : loaded().topics()) {
        QString all = topic.keyPoints.join(u' ');
        for (const GrammarExample &example : topic.examples)
            all += example.russian + example.highlightedWords.join(u' ');
        for (const GrammarRule &rule : topic.rules)
            all += rule.description + rule.examples.join(u' ');
        EXPECT_EQ(all.contains(QChar(0x0301)), stressed.contains(topic.id)) << topic.id.toStdString();
    }
}

// Every question of the course: the generated exercises of both files, the fallback questions of
// every topic and the comprehensive test.
QList<GrammarQuestion> allQuestions()
{
    QList<GrammarQuestion> all = GrammarTestBank::getComprehensiveTests();
    for (const char *file : {"grammar_exercise_types", "grammar_exercise_advanced"})
        all << GrammarContent::questions(GrammarContent::file(QString::fromLatin1(file)).value(u"exercises"), {});
    const QJsonObject fallback = GrammarContent::file(QStringLiteral("grammar_test_fallback")).value(u"fallback").toObject();
    for (auto it = fallback.begin(); it != fallback.end(); ++it)
        all << GrammarContent::questions(it.value(), it.key());
    return all;
}

// Every question has its answer among distinct options, and no placeholder question is left.
TEST(GrammarCatalogue, QuestionsHaveTheirAnswerAmongDistinctOptions)
{
    EXPECT_EQ(GrammarTestBank::getComprehensiveTests().size(), 5);
    const QList<GrammarQuestion> all = allQuestions();
    EXPECT_EQ(all.size(), 5 + 28 + 12 + 26);
    for (const GrammarQuestion &question : all) {
        SCOPED_TRACE(question.id.toStdString());
        EXPECT_GE(question.correctAnswer, 0);
        EXPECT_LT(question.correctAnswer, question.options.size());
        EXPECT_EQ(QSet<QString>(question.options.begin(), question.options.end()).size(), question.options.size());
        EXPECT_FALSE(question.question.contains(QStringLiteral("示例")) || question.options.contains(QStringLiteral("选项A")));
    }
}

// Keys that once marked a right answer wrong or kept a second right option: the keyed option,
// and the options that must not stand beside it.
TEST(GrammarCatalogue, CorrectedKeysStay)
{
    struct Case
    {
        const char *id;
        const char *key;
        QStringList notOffered;
        // Part of the stem that rules out a form the options offer (a hint that asks for it).
        const char *stemPart = nullptr;
    };
    const Case cases[] = {
        {"error_1", "Я хочу чай.", {QStringLiteral("Я хочу чаю.")}},
        {"context_motion_2", "ходит", {}},
        {"context_motion_1", "полетит", {QStringLiteral("летит")}},
        {"syn_1", "работает", {QStringLiteral("является"), QStringLiteral("служит")}},
        {"syn_2", "начинается", {}},
        {"context_3", "пройти", {QStringLiteral("проехать")}},
        {"context_2", "以上都可以", {QStringLiteral("кушать")}},
        {"cloze_3", "прочитаю / напишу", {}},
        {"error_impersonal_1", "Говорят, что завтра будет дождь.", {QStringLiteral("Люди говорят, что завтра дождь.")}},
        {"q2_comp", "самый + 原级", {QStringLiteral("原级 + -ейший")}},
        {"q1_cond", "Если у меня будет время, я пойду", {QStringLiteral("Если у меня есть время, я пойду")}},
        // Bank questions: the right sentence was keyed wrong, or a second right one was offered.
        {"mood_22", "Закройте, пожалуйста, окно.", {QStringLiteral("B最佳")}},
        {"elliptical_2", "Книгу.", {QStringLiteral("Книги.")}},
        {"formal_33", "В соответствии с договором стороны принимают на себя обязательства.",
         {QStringLiteral("В соответствии с договором, стороны принимают на себя обязательства.")}},
        {"written_37", "На основании результатов эксперимента мы делаем следующие выводы.",
         {QStringLiteral("На основании результатов эксперимента, мы делаем следующие выводы.")}},
        {"colloquial_10", "Друзья в беседе часто употребляют разговорные слова.",
         {QStringLiteral("Друзья обычно разговаривают на разговорном языке.")}},
        {"direct_indirect_16", "正确", {}},
        // Chinese nouns carry no number: the plural nominative series renders the scene as well.
        {"nominative_10", "Ночь. Улица. Фонарь. Аптека.", {QStringLiteral("Ночи. Улицы. Фонари. Аптеки.")}},
        // A concession shown by a sentence that reads as a cause; a verb said to need a preposition
        // that governs its object without one; a letter question that ь (рожь, мышь) also answers.
        {"detached_adv_27", "以上都可以", {QStringLiteral("让步（Понимая всё, он молчал.）")}},
        {"collocation_32", "正确", {}},
        {"phonetic_sup_25", "и", {}},
        // ждать with an abstract thing takes the genitive, but the accusative is heard too: the
        // accusative is not offered beside it. просить asks for an abstract thing in the genitive.
        {"lexical_19", "удобного случая", {QStringLiteral("удобный случай")}},
        {"noun_case_6", "помощи", {QStringLiteral("помощь")}},
        {"lexical_20", "совета", {QStringLiteral("совет")}},
        // A hint without 请 reads as "I will first read, then answer" as well: the future
        // "прочитаю / отвечу" answered it too.
        {"action_2", "прочитайте / ответьте", {}, "(请先读完课文，再回答问题)"},
        // выучить кого + infinitive is "to teach" as well: "Мама выучит меня готовить" answered 教 too.
        {"lexical_sup_2", "учит", {QStringLiteral("выучит")}},
        // полагать кого кем is "to consider" as well (полагать кого-либо другом), beside считать.
        {"lexical_sup_10", "считаю", {QStringLiteral("полагаю")}},
        // The past form after если бы may well mean the past (Если бы он вчера пришёл…): the statement
        // holds only as "not necessarily the past".
        {"conditional_sup_27", "正确", {}, "不一定表示过去"},
    };
    QHash<QString, GrammarQuestion> byId;
    QList<GrammarQuestion> questions = allQuestions();
    for (const char *topic : {"mood_modality", "lexical_grammar", "noun_cases", "pronouns", "action_verbs", "adjective_agreement"})
        questions << GrammarTestBank::getAdvancedTests(QString::fromLatin1(topic));
    for (const char *topic : {"phonetic_grammar", "lexical_grammar", "conditionals", "adjective_short_forms"})
        questions << GrammarTestBankSupplement::getSupplementTests(QString::fromLatin1(topic));
    questions << GrammarTestVocabulary::getVocabularyTests(u"word_collocations"_qs);
    for (const char *topic : {"elliptical_sentences", "direct_indirect_speech", "detached_adverbials", "nominative_sentences"})
        questions << GrammarTestSyntax::getSyntaxTests(QString::fromLatin1(topic));
    for (const char *topic : {"formal_style", "written_standards", "colloquial_features"})
        questions << GrammarTestStyle::getStyleTests(QString::fromLatin1(topic));
    for (const GrammarQuestion &question : questions)
        byId.insert(question.id, question);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(byId.contains(QString::fromLatin1(c.id)));
        const GrammarQuestion question = byId.value(QString::fromLatin1(c.id));
        ASSERT_GE(question.correctAnswer, 0);
        ASSERT_LT(question.correctAnswer, question.options.size());
        EXPECT_EQ(question.options.at(question.correctAnswer), QString::fromUtf8(c.key));
        for (const QString &option : c.notOffered)
            EXPECT_FALSE(question.options.contains(option)) << option.toStdString();
        if (c.stemPart)
            EXPECT_TRUE(question.question.contains(QString::fromUtf8(c.stemPart))) << question.question.toStdString();
    }
    // The stems that changed with their keys.
    EXPECT_EQ(byId.value(u"error_1"_qs).question, QStringLiteral("找出并改正错误：Я хочу чаем."));
    EXPECT_TRUE(byId.value(u"cloze_3"_qs).question.contains(QStringLiteral("(написать)")));
    // "Я подарил их книгу" reads "I gave their book away": the hint asks for the one given to.
    EXPECT_TRUE(byId.value(u"pronoun_22"_qs).question.contains(QStringLiteral("(送给他们)")));
    // Stems that left a second right option open: the present "читаю / приходит" (a habit) without
    // "Вчера", and another tense ("Я ходил…", "Он поехал…") without the words that keep it.
    EXPECT_TRUE(byId.value(u"cloze_1"_qs).question.contains(QStringLiteral("Вчера я _____ (читать)")));
    const QList<GrammarQuestion> motion = GrammarExerciseAdvanced::generateTransformationTests(u"verbs_of_motion"_qs);
    ASSERT_EQ(motion.size(), 2);
    EXPECT_TRUE(motion.at(0).question.contains(QStringLiteral("时态不变"))) << motion.at(0).question.toStdString();
    EXPECT_TRUE(motion.at(1).question.contains(QStringLiteral("动词不变"))) << motion.at(1).question.toStdString();
    // Word order and the full stop of an indirect question hold for questions with a question word;
    // with ли the word asked about comes first.
    EXPECT_TRUE(byId.value(u"direct_indirect_16"_qs).question.contains(QStringLiteral("带疑问代词或疑问副词的间接疑问句")));
    EXPECT_TRUE(byId.value(u"direct_indirect_16"_qs).explanation.contains(QStringLiteral("ли")));
    EXPECT_TRUE(byId.value(u"detached_adv_27"_qs).options.contains(QStringLiteral("让步（Обещав прийти, он не пришёл.）")));
    EXPECT_FALSE(byId.value(u"collocation_32"_qs).question.contains(QStringLiteral("ждать от")));
    EXPECT_TRUE(byId.value(u"phonetic_sup_25"_qs).question.contains(QStringLiteral("元音字母")));
    // Nominative sentences take plural nouns too (Звёзды.): no rule of the singular alone.
    EXPECT_FALSE(byId.value(u"nominative_10"_qs).explanation.contains(QStringLiteral("单数")))
        << byId.value(u"nominative_10"_qs).explanation.toStdString();
    // After ж, ш, ч, щ the ending is -ей only when unstressed: о хорошей, but о большой книге.
    EXPECT_TRUE(byId.value(u"adj_agree_11"_qs).explanation.contains(QStringLiteral("ж、ш、ч、щ之后词尾不重读时写-ей")))
        << byId.value(u"adj_agree_11"_qs).explanation.toStdString();
    // A short plural ends in -и after г, к, х, ж, ш, ч, щ (хороши), not in -ы everywhere; понял is
    // the perfective понять, not a form of понимать.
    EXPECT_TRUE(byId.value(u"short_adj_sup_9"_qs).explanation.contains(QStringLiteral("хороши")))
        << byId.value(u"short_adj_sup_9"_qs).explanation.toStdString();
    EXPECT_TRUE(byId.value(u"lexical_sup_16"_qs).explanation.contains(QStringLiteral("понять")))
        << byId.value(u"lexical_sup_16"_qs).explanation.toStdString();
}

// Core-topic texts that taught a wrong form: the plural rule without ж, ш, ч, щ (ножы), a
// one-word preposition among the compound ones, the nouns marked in the abbreviated ordinals.
TEST(GrammarCatalogue, CorrectedCoreTopicTextsStay)
{
    const auto topic = [](const char *id) {
        for (const GrammarTopic &t : loaded().topics())
            if (t.id == QLatin1String(id))
                return t;
        return GrammarTopic();
    };
    const GrammarTopic genderNumber = topic("noun_gender_number");
    ASSERT_EQ(genderNumber.rules.size(), 2);
    EXPECT_EQ(genderNumber.rules.at(1).title, QStringLiteral("复数变化规律"));
    for (const char *letter : {"г", "к", "х", "ж", "ш", "ч", "щ"})
        EXPECT_TRUE(genderNumber.rules.at(1).description.contains(QString::fromUtf8(letter)))
            << letter << ": " << genderNumber.rules.at(1).description.toStdString();

    const QStringList compound = topic("compound_prepositions").keyPoints;
    EXPECT_FALSE(compound.join(u'\n').contains(QStringLiteral("благодаря"))) << compound.join(u'\n').toStdString();
    // A verb with its preposition is no compound preposition.
    const QList<GrammarExample> compoundExamples = topic("compound_prepositions").examples;
    for (const GrammarExample &example : compoundExamples)
        EXPECT_FALSE(example.highlightedWords.contains(QStringLiteral("зависит от"))) << example.russian.toStdString();
    EXPECT_TRUE(std::any_of(compoundExamples.begin(), compoundExamples.end(), [](const GrammarExample &e) {
        return e.highlightedWords.contains(QStringLiteral("в зависимости от"));
    }));

    // The animate accusative is the genitive in the masculine singular and in the plural only
    // (маму, мать are no genitives).
    const QStringList declension = topic("noun_declension_types").keyPoints;
    EXPECT_FALSE(declension.contains(QStringLiteral("有生命名词的宾格同生格"))) << declension.join(u'\n').toStdString();
    EXPECT_TRUE(declension.contains(QStringLiteral("阳性单数和复数的有生命名词，宾格同生格")));

    const QList<GrammarExample> ordinals = topic("ordinal_numerals").examples;
    const auto abbreviated = std::find_if(ordinals.begin(), ordinals.end(), [](const GrammarExample &e) {
        return e.explanation == QStringLiteral("序数词的缩写形式");
    });
    ASSERT_NE(abbreviated, ordinals.end());
    EXPECT_EQ(abbreviated->highlightedWords, (QStringList{QStringLiteral("1-й"), QStringLiteral("2-я")}));
}

// The typography checks of the content tests find what they are for.
TEST(GrammarCatalogue, TypographyChecksFindTheirFaults)
{
    struct Case
    {
        const char *text;
        QStringList mixed;
        QStringList misplaced;
    };
    const Case cases[] = {
        {"молоко́ хорошо́", {}, {}},
        {"молок\u00f3", {QStringLiteral("молок\u00f3")}, {}},
        {"мoлоко", {QStringLiteral("мoлоко")}, {}},
        {"Wi-Fi пароль, г → зʲ, [ɐbjɪvˈlʲenʲɪje]", {}, {}},
        {"хорош\u0301о", {}, {QStringLiteral("хорош\u0301о")}},
        {"пятно \u0301", {}, {QStringLiteral("\u0301")}},
        {"вода\u00b4", {}, {QStringLiteral("вода\u00b4")}},
        {"а\u0301\u0301", {}, {QStringLiteral("а\u0301\u0301")}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(zt::mixedScriptWords(text), c.mixed) << c.text;
        EXPECT_EQ(zt::misplacedStressMarks(text), c.misplaced) << c.text;
    }
}

// No Russian word mixes Latin letters into Cyrillic, and every stress mark is the combining acute
// on a vowel, in the topics and in the questions.
TEST(GrammarCatalogue, RussianTypographyIsClean)
{
    QStringList texts;
    for (const GrammarTopic &topic : loaded().topics()) {
        texts << topic.title << topic.subtitle << topic.description << topic.keyPoints;
        for (const GrammarExample &example : topic.examples)
            texts << example.russian << example.translation << example.explanation << example.highlightedWords;
        for (const GrammarRule &rule : topic.rules)
            texts << rule.title << rule.description << rule.examples;
    }
    for (const GrammarQuestion &question : allQuestions())
        texts << question.question << question.options << question.explanation;
    const QString text = texts.join(u'\n');
    EXPECT_TRUE(text.contains(QChar(0x0301)));
    EXPECT_EQ(zt::mixedScriptWords(text), QStringList());
    EXPECT_EQ(zt::misplacedStressMarks(text), QStringList());
}

// Pronunciations stand in square brackets after the written form: in all six examples of the
// assimilation topic and in four of the pronunciation techniques.
TEST(GrammarCatalogue, PronunciationsInBrackets)
{
    static const QRegularExpression bracketed(QStringLiteral("\\S \\[[^\\]]+\\]"));
    for (const auto &[id, count] : {std::pair{"phonetic_assimilation", 6}, std::pair{"pronunciation_techniques", 4}}) {
        SCOPED_TRACE(id);
        const QList<GrammarTopic> &topics = loaded().topics();
        const auto topic = std::find_if(topics.cbegin(), topics.cend(),
                                        [name = QLatin1String(id)](const GrammarTopic &t) { return t.id == name; });
        ASSERT_NE(topic, topics.cend());
        EXPECT_EQ(std::count_if(topic->examples.cbegin(), topic->examples.cend(),
                                [](const GrammarExample &example) { return bracketed.match(example.russian).hasMatch(); }),
                  count);
    }
}

// The Russian of the course is spelt right: every word of the sentences, key points and rule
// examples is known to the Russian dictionary (stress marks dropped, pronunciations in brackets
// and abbreviations aside).
TEST(GrammarCatalogue, RussianIsSpeltRight)
{
    QStringList texts;
    for (const GrammarTopic &topic : loaded().topics()) {
        texts << topic.keyPoints;
        for (const GrammarExample &example : topic.examples)
            texts << example.russian;
        for (const GrammarRule &rule : topic.rules)
            texts << rule.examples;
    }
    QString text = texts.join(u'\n');
    text.remove(QChar(0x0301));
    text.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    QSet<QString> words;
    // Words of two letters or more; an ending written after a hyphen ("-ый") is no word.
    static const QRegularExpression word(QStringLiteral("(?<![-а-яё])[а-яё]{2,}"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured());
    // Abbreviations, colloquial contractions and the old words the register topic shows.
    const QSet<QString> known{QStringLiteral("МГУ"), QStringLiteral("ИК"), QStringLiteral("Ща"),
                              QStringLiteral("Чё"), QStringLiteral("щас"), QStringLiteral("чё"),
                              QStringLiteral("ланиты"), QStringLiteral("очи"), QStringLiteral("лик")};
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, known);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace
