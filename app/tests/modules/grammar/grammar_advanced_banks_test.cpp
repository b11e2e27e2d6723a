/*
 * Tests three banks of Russian grammar questions, from the look-up by topic id to their place in
 * an assembled test. One shared list pairs each written shape with the call that builds its
 * questions; one test hands the built questions to the shape check, another alters a built list
 * and asks for it again. The look-up tests hold their own tables of ids and counts, so a change in
 * a bank must be made there too. Good lists are also spoilt on purpose, to show that the check
 * notices. The last test goes through a course object, where source order decides which questions
 * fill the forty places.
 */
#include <gtest/gtest.h>

#include "advanced_bank_shapes.h"
#include "supplement_set_check.h"

#include "modules/grammar/grammar_course.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_part2.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <tuple>

// Id lists print as their ids.
void PrintTo(const QStringList &list, std::ostream *out) { *out << list.join(u' ').toStdString(); }

// The advanced, second advanced and extended banks: their look-ups, every list against how it is
// written, and the place of their questions in a topic test.
namespace {

using supplement::check;
using supplement::SetShape;
using supplement::utf8;
using supplement::Verdict;
using Bank = std::function<QList<GrammarQuestion>(const QString &)>;

// Keeps the order and any repeated id, so comparing two results checks the sequence and not just
// which questions are present.
QStringList ids(const QList<GrammarQuestion> &questions)
{
    QStringList out;
    for (const GrammarQuestion &q : questions)
        out << q.id;
    return out;
}

// Both ends are included: numbered("comp", 1, 5) gives comp_1 to comp_5. A range whose start lies
// above its end gives an empty list.
QStringList numbered(const char *prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
    return out;
}

// Each list with the call that answers for it.
struct Entry
{
    // Borrowed, not owned. The entry keeps the address of a shape inside the table that holds it,
    // so that table has to live on after allLists() has returned.
    const SetShape *shape;
    // Takes a topic id and returns a freshly asked list. A std::function is used because one entry
    // holds a lambda while the others hold plain functions.
    Bank bank;
};

std::vector<Entry> allLists()
{
    std::vector<Entry> all;
    for (const SetShape &shape : advanced::advancedShapes()) {
        // The comprehensive test has a builder without a topic parameter, so a lambda takes the id
        // and drops it. Sending this key through getAdvancedTests would give an empty list, as the
        // look-up test below asserts.
        if (qstrcmp(shape.key, "comprehensive") == 0)
            all.push_back({&shape, [](const QString &) { return GrammarTestBank::getComprehensiveTests(); }});
        else
            all.push_back({&shape, &GrammarTestBank::getAdvancedTests});
    }
    for (const SetShape &shape : advanced::part2Shapes())
        all.push_back({&shape, &GrammarTestBank::getAdvancedTests});
    for (const SetShape &shape : advanced::extendedShapes())
        all.push_back({&shape, &GrammarTestExtended::getAllExtendedTests});
    return all;
}

// The advanced bank's look-up: its twelve lists, the second bank's three handed on, six topics of
// the course answered with nothing, and ids that differ by case or a blank give nothing either.
TEST(GrammarAdvancedBanks, TheAdvancedBankAnswersItsTopicIdsExactly)
{
    const struct
    {
        const char *topic;
        int count;
        const char *first;
        const char *last;
    } table[] = {
        {"complex_sentences", 30, "complex_1", "complex_30"},    {"mood_modality", 30, "mood_1", "mood_30"},
        {"lexical_grammar", 30, "lexical_1", "lexical_30"},      {"noun_cases", 30, "noun_case_1", "noun_case_30"},
        {"verb_aspects", 30, "verb_aspect_1", "verb_aspect_30"}, {"adjective_agreement", 30, "adj_agree_1", "adj_agree_30"},
        {"pronouns", 30, "pronoun_1", "pronoun_30"},             {"numerals", 30, "numeral_1", "numeral_30"},
        {"prepositions", 30, "prep_1", "prep_30"},               {"verbs_of_motion", 30, "motion_verb_1", "motion_verb_30"},
        {"tenses", 30, "tense_1", "tense_30"},                   {"action_verbs", 10, "action_1", "action_10"},
        {"motion_verbs", 15, "motion_1", "motion_15"},           {"impersonal_sentences", 10, "impersonal_1", "impersonal_10"},
        {"particles", 10, "particles_1", "particles_10"},
    };
    int total = 0;
    for (const auto &row : table) {
        const QString topic = utf8(row.topic);
        SCOPED_TRACE(row.topic);
        const QList<GrammarQuestion> list = GrammarTestBank::getAdvancedTests(topic);
        total += int(list.size());
        // Must stay an ASSERT and come before first() and last(), which may not be called on an
        // empty list. A wrong count therefore ends the whole test, and the later rows are not
        // tried.
        ASSERT_EQ(list.size(), row.count);
        EXPECT_EQ(list.first().id, utf8(row.first));
        EXPECT_EQ(list.last().id, utf8(row.last));
        EXPECT_TRUE(std::all_of(list.begin(), list.end(), [&](const GrammarQuestion &q) { return q.topicId == topic; }));
        // Only the first letter changes, so "tenses" is asked for as "Tenses". The next two calls
        // add a blank at the end and at the start, which shows that the look-up neither folds case
        // nor trims.
        EXPECT_TRUE(GrammarTestBank::getAdvancedTests(topic.left(1).toUpper() + topic.mid(1)).isEmpty());
        EXPECT_TRUE(GrammarTestBank::getAdvancedTests(topic + u' ').isEmpty());
        EXPECT_TRUE(GrammarTestBank::getAdvancedTests(u' ' + topic).isEmpty());
    }
    // Eleven lists of thirty, the ten action verbs, and the second bank's 15 + 10 + 10, which
    // makes 375.
    EXPECT_EQ(total, 11 * 30 + 10 + 35);
    // Besides topics without advanced questions, the row holds near misses: "motion_verb" lacks
    // the final s of a real id, "comprehensive" is reached through its own call, and the last is
    // the empty id.
    for (const char *none : {"phonetic_grammar", "stylistic_grammar", "voice", "conditionals", "participles", "gerunds",
                             "interjections", "reported_speech", "motion_verb", "comprehensive", ""})
        EXPECT_TRUE(GrammarTestBank::getAdvancedTests(utf8(none)).isEmpty()) << '"' << none << '"';

    // Two topics of motion verbs, with lists of their own.
    const QList<GrammarQuestion> ofMotion = GrammarTestBank::getAdvancedTests(u"verbs_of_motion"_qs);
    const QList<GrammarQuestion> motion = GrammarTestBank::getAdvancedTests(u"motion_verbs"_qs);
    EXPECT_NE(ofMotion, motion);
    // The inequality above would pass on a single differing record. This makes sure that no
    // question filed under the other motion topic has slipped into the list.
    EXPECT_TRUE(std::none_of(motion.begin(), motion.end(), [](const GrammarQuestion &q) { return q.topicId == u"verbs_of_motion"_qs; }));

    // The hand-ons give the second bank's lists as it builds them.
    EXPECT_EQ(motion, GrammarTestBankPart2::getMotionVerbsTests());
    EXPECT_EQ(GrammarTestBank::getAdvancedTests(u"impersonal_sentences"_qs), GrammarTestBankPart2::getImpersonalSentencesTests());
    EXPECT_EQ(GrammarTestBank::getAdvancedTests(u"particles"_qs), GrammarTestBankPart2::getParticlesTests());
}

TEST(GrammarAdvancedBanks, TheExtendedBankAnswersItsTopicIdsExactly)
{
    const struct
    {
        const char *topic;
        const char *prefix;
        // The function that makes this one list. The look-up has to return the same records as a
        // direct call, which catches a topic id wired to the wrong builder.
        std::function<QList<GrammarQuestion>()> builder;
    } table[] = {
        {"noun_cases", "noun_case", &GrammarTestExtended::getNounCaseTests},
        {"verbs_of_motion", "motion", &GrammarTestExtended::getMotionVerbTests},
        {"prepositions", "prep_ext", &GrammarTestExtended::getPrepositionExtendedTests},
        {"tenses", "tense_ext", &GrammarTestExtended::getTenseExtendedTests},
        {"adjective_agreement", "adj_ext", &GrammarTestExtended::getAdjectiveAgreementExtendedTests},
        {"numerals", "num_ext", &GrammarTestExtended::getNumeralExtendedTests},
        {"impersonal_sentences", "impersonal", &GrammarTestExtended::getImpersonalTests},
        {"reported_speech", "reported", &GrammarTestExtended::getReportedSpeechTests},
        {"hypothetical_wishes", "hypo", &GrammarTestExtended::getHypotheticalTests},
        {"emphasis_focus", "emphasis", &GrammarTestExtended::getEmphasisTests},
    };
    int total = 0;
    for (const auto &row : table) {
        const QString topic = utf8(row.topic);
        SCOPED_TRACE(row.topic);
        const QList<GrammarQuestion> list = GrammarTestExtended::getAllExtendedTests(topic);
        total += int(list.size());
        EXPECT_EQ(list, row.builder());
        // Checks count, prefix and order in one step: the prepositions must come back as
        // prep_ext_1 to prep_ext_6. The prefix is not always the topic id, so the table gives
        // both.
        EXPECT_EQ(ids(list), numbered(row.prefix, 1, 6));
        EXPECT_TRUE(std::all_of(list.begin(), list.end(), [&](const GrammarQuestion &q) { return q.topicId == topic; }));
        EXPECT_TRUE(GrammarTestExtended::getAllExtendedTests(topic.toUpper()).isEmpty());
        EXPECT_TRUE(GrammarTestExtended::getAllExtendedTests(topic + u' ').isEmpty());
        EXPECT_TRUE(GrammarTestExtended::getAllExtendedTests(u' ' + topic).isEmpty());
    }
    // Ten topics with six questions each.
    EXPECT_EQ(total, 60);
    // "motion_verbs" is a topic of the advanced bank, while this bank files its motion questions
    // under "verbs_of_motion". The id is listed here so that the two are not taken for one
    // another.
    for (const char *none : {"", "verb_aspects", "pronouns", "stress_patterns", "motion_verbs", "particles"})
        EXPECT_TRUE(GrammarTestExtended::getAllExtendedTests(utf8(none)).isEmpty()) << '"' << none << '"';
}

TEST(GrammarAdvancedBanks, EveryListIsWrittenToItsShape)
{
    // Keeps the spelling message of the last list checked. It is looked at only after the loop, so
    // a missing speller cannot hide a fault in the shape of a list; failures already recorded
    // still count when the test then skips.
    QString unavailable;
    for (const Entry &entry : allLists()) {
        const QString topic = utf8(entry.shape->key);
        const Verdict verdict = check(*entry.shape, entry.bank(topic));
        EXPECT_TRUE(verdict.problems.isEmpty()) << verdict.problems.join(u'\n').toStdString();
        unavailable = verdict.spellingUnavailable;
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "spelling not checked: " << unavailable.toStdString();
}

// What a caller does to its list leaves the next call's list as it was.
TEST(GrammarAdvancedBanks, EveryCallBuildsNewRecords)
{
    for (const Entry &entry : allLists()) {
        const QString topic = utf8(entry.shape->key);
        QList<GrammarQuestion> first = entry.bank(topic);
        // The removal of index 1 below needs at least two questions.
        ASSERT_GT(first.size(), 1) << topic.toStdString();
        // QList shares its data until one side is written to, so this copy keeps the original
        // records while the changes below detach the other list. Those changes reach a nested
        // list, a text and the length of the outer list.
        const QList<GrammarQuestion> untouched = first;
        first.first().options.clear();
        first.last().question = u"changed"_qs;
        first.removeAt(1);
        EXPECT_EQ(entry.bank(topic), untouched) << topic.toStdString();
    }
}

TEST(GrammarAdvancedBanks, TheComprehensiveTestIsItsFiveQuestions)
{
    const QList<GrammarQuestion> test = GrammarTestBank::getComprehensiveTests();
    ASSERT_EQ(test.size(), 5);
    EXPECT_EQ(ids(test), numbered("comp", 1, 5));
    QList<int> answers;
    for (const GrammarQuestion &q : test) {
        answers << q.correctAnswer;
        EXPECT_EQ(q.topicId, u"comprehensive"_qs);
        EXPECT_EQ(q.options.size(), 4);
    }
    // Answers are 0-based option indexes. The row says that the first option is right in comp_1,
    // comp_3 and comp_4, the second in comp_2 and the third in comp_5.
    EXPECT_EQ(answers, (QList<int>{0, 1, 0, 0, 2}));
}

// Questions that would otherwise offer a second right option or name a rule wrongly: the
// accusative двадцать одного студента (вижу двадцать одного студента) and the -ся passive Дом
// строится рабочими are right Russian, and когда after скажи мне opens an indirect question, not a
// clause of time.
TEST(GrammarAdvancedBanks, NoQuestionOffersASecondRightOption)
{
    const QList<GrammarQuestion> comprehensive = GrammarTestBank::getComprehensiveTests();
    ASSERT_EQ(comprehensive.size(), 5);
    // Index 2 is comp_3 and index 4 is comp_5. Both lists of options are searched whole, so the
    // rejected wording may not stand at any place.
    EXPECT_FALSE(comprehensive.at(2).options.contains(u"двадцать одного студента"_qs));
    EXPECT_FALSE(comprehensive.at(4).options.contains(u"Дом строится рабочими."_qs));
    // Reads the right option through correctAnswer, so the check fails if the options are
    // reordered without moving the answer along with them.
    EXPECT_EQ(comprehensive.at(4).options.at(comprehensive.at(4).correctAnswer), u"Дом построен рабочими."_qs);
    const QList<GrammarQuestion> complex = GrammarTestBankSupplement::getSupplementTests(u"complex_sentences"_qs);
    ASSERT_GE(complex.size(), 4);
    EXPECT_FALSE(complex.at(3).explanation.contains(u"时间从句"_qs));
}

// A spoilt list: the faults the per-position shape adds are found under the list's key and the
// question's id.
TEST(GrammarAdvancedBanks, TheCheckFindsWhatIsWrongWithAList)
{
    const std::vector<Entry> all = allLists();
    const auto comprehensive = std::find_if(all.begin(), all.end(), [](const Entry &e) { return qstrcmp(e.shape->key, "comprehensive") == 0; });
    ASSERT_NE(comprehensive, all.end());
    QList<GrammarQuestion> list = GrammarTestBank::getComprehensiveTests();
    // The list has to pass before it is spoilt. Otherwise a problem found below could have been
    // there from the start and would prove nothing about the check.
    ASSERT_TRUE(check(*comprehensive->shape, list).problems.isEmpty());

    // The right option moves from index 0 to index 1, which the message counts from one as "option
    // 2, not 1". The same change also breaks the quoted text of comp_1, so this question is
    // expected to show up twice.
    list[0].correctAnswer = 1;
    list[1].question = u"选择：Если бы у меня _____ время, я бы _____ в театр."_qs;
    list[2].options[3] = u"以上都正确"_qs;
    list[3].options[0] = u"两者都可以"_qs;
    // A hyphen with a blank on each side stands where Russian writes a dash.
    list[4].options.last() = u"Дом строил - рабочими."_qs;
    const Verdict verdict = check(*comprehensive->shape, list);
    const QString found = verdict.problems.join(u'\n');
    SCOPED_TRACE(found.toStdString());
    // Searched for as parts of the joined text, because one spoilt question can raise several
    // problems and their order does not matter here.
    for (const char *expected : {"comprehensive comp_1: answered by option 2, not 1",
                                 "comprehensive comp_2: opens with a task of another kind",
                                 "comprehensive comp_3: offers 以上都正确 where its shape has none",
                                 "comprehensive comp_4: 两者都可以 stands as option 1",
                                 "comprehensive comp_5: a hyphen for a dash",
                                 "comprehensive comp_1: differs from its quoted text"})
        EXPECT_TRUE(found.contains(utf8(expected))) << expected;

    // A judgement of the longer kind, and a fill-in that lost its gap.
    const SetShape shape{.key = "t", .count = 2, .blocks = {{1, 2, "t", "t", 1}}, .twoOptionPositions = {1},
                         .kinds = "PF", .answers = "10"};
    // Ids, topic, option counts and answers follow the small shape above: "10" makes the second
    // option right in t_1 and the first in t_2. What is left to find is the bare 判断： in t_1 and
    // the absent gap in t_2.
    const QList<GrammarQuestion> spoilt{{u"t_1"_qs, u"t"_qs, u"判断：Девочка красивый."_qs, {u"正确"_qs, u"错误"_qs}, 1, u"阴性。"_qs},
                                        {u"t_2"_qs, u"t"_qs, u"填空：Он живёт в Москве."_qs, {u"в"_qs, u"на"_qs, u"к"_qs, u"о"_qs}, 0, u"в。"_qs}};
    const QString more = check(shape, spoilt).problems.join(u'\n');
    EXPECT_TRUE(more.contains(u"t t_1: does not open with 判断 and a longer task phrase"_qs)) << more.toStdString();
    EXPECT_TRUE(more.contains(u"t t_2: a fill-in without its gap"_qs)) << more.toStdString();
}

// The advanced bank opens a topic test, the supplementary bank follows, the extended bank comes
// third; the first forty count, and a short collection is run through again from its start.
TEST(GrammarAdvancedBanks, TopicTestsOpenWithTheAdvancedBanks)
{
    const std::vector<GrammarCourse::QuestionSource> sources = GrammarCourse::defaultQuestionSources();
    // Must hold before the indexed calls below. The order of the sources matters as much as their
    // number, since the earlier ones fill a test first.
    ASSERT_EQ(sources.size(), 12u);
    EXPECT_EQ(sources.at(0)(u"tenses"_qs), GrammarTestBank::getAdvancedTests(u"tenses"_qs));
    EXPECT_EQ(sources.at(1)(u"tenses"_qs), GrammarTestBankSupplement::getSupplementTests(u"tenses"_qs));
    EXPECT_EQ(sources.at(2)(u"tenses"_qs), GrammarTestExtended::getAllExtendedTests(u"tenses"_qs));

    GrammarCourse course;
    // Reduces an assembled test to its ids, enough to show which bank each question came from as
    // long as the prefixes differ.
    const auto test = [&course](const char *topic) { return ids(course.assembleTest(utf8(topic)).questions); };

    // Thirty advanced and ten supplementary questions make forty, so the extended bank is not
    // drawn on, although it also has noun_case ids.
    EXPECT_EQ(test("noun_cases"), numbered("noun_case", 1, 30) + numbered("noun_sup", 1, 10));
    for (const auto &[topic, prefix, supplementary] :
         {std::tuple{"complex_sentences", "complex", "complex_sup"}, std::tuple{"mood_modality", "mood", "mood_sup"},
          std::tuple{"lexical_grammar", "lexical", "lexical_sup"}, std::tuple{"verb_aspects", "verb_aspect", "verb_sup"},
         std::tuple{"tenses", "tense", "tense_sup"}, std::tuple{"adjective_agreement", "adj_agree", "adj_sup"},
         std::tuple{"pronouns", "pronoun", "pronoun_sup"}, std::tuple{"numerals", "numeral", "numeral_sup"},
         std::tuple{"prepositions", "prep", "prep_sup"}, std::tuple{"verbs_of_motion", "motion_verb", "motion_verb_sup"}}) {
        EXPECT_EQ(test(topic), numbered(prefix, 1, 30) + numbered(supplementary, 1, 10)) << topic;
    }
    // No advanced questions: the supplementary forty, in order, each once.
    EXPECT_EQ(course.assembleTest(u"phonetic_grammar"_qs).questions,
              GrammarTestBankSupplement::getSupplementTests(u"phonetic_grammar"_qs));
    EXPECT_EQ(test("phonetic_grammar"), numbered("phonetic_sup", 1, 40));
    // Two lists share one prefix, so impersonal_1 to impersonal_10 stand in the test twice.
    // Questions are not dropped for having an id that was already used.
    EXPECT_EQ(test("impersonal_sentences"), numbered("impersonal", 1, 10) + numbered("impersonal", 1, 30));

    // Short topics: what the sources give, then its first questions again up to forty (the course
    // adds no placeholder question to a short test).
    const QStringList action = numbered("action", 1, 10) + numbered("action_verb_sup", 1, 20);
    // Ten and twenty make thirty, and the first ten questions are taken again to reach forty.
    EXPECT_EQ(test("action_verbs"), action + numbered("action", 1, 10));
    const QStringList particles = numbered("particles", 1, 10) + numbered("particle_sup", 1, 20);
    EXPECT_EQ(test("particles"), particles + numbered("particles", 1, 10));
    const QStringList motion = numbered("motion", 1, 15) + numbered("motion_verb_sup", 1, 15);
    // Fifteen and fifteen make thirty. The ten that are repeated come from the start of the whole
    // collection, so motion_11 to motion_15 are not among them.
    EXPECT_EQ(test("motion_verbs"), motion + numbered("motion", 1, 10));
    // Thirty supplementary, the extended six, the two generated exercises (shuffled), the first two
    // again.
    const QStringList reported = test("reported_speech");
    // The parts add up as 30 + 6 + 2 + 2. The length has to be right before the iterators at
    // offsets 36 and 38 are used.
    ASSERT_EQ(reported.size(), 40);
    EXPECT_EQ(reported.mid(0, 36), numbered("reported", 1, 30) + numbered("reported", 1, 6));
    // Compared as a set because these two may come in either order; the range covers places 36 and
    // 37, counted from zero.
    EXPECT_EQ(QSet<QString>(reported.begin() + 36, reported.begin() + 38),
              (QSet<QString>{u"analysis_reported_1"_qs, u"transform_reported_1"_qs}));
    EXPECT_EQ(reported.mid(38), numbered("reported", 1, 2));
    // Ids alone cannot tell the extended reported_1 from the supplementary one, or from a repeat.
    // Comparing the full record at index 30 shows that the extended list really starts there.
    EXPECT_EQ(course.assembleTest(u"reported_speech"_qs).questions.at(30), GrammarTestExtended::getReportedSpeechTests().first());
}

} // namespace
