#include <gtest/gtest.h>

#include "supplement_set_check.h"

#include "modules/grammar/grammar_test_bank_supplement.h"

#include <algorithm>

// The supplementary question bank: its look-up, and every set against how it is written.
namespace {

using supplement::check;
using supplement::SetShape;
using supplement::utf8;
using supplement::Verdict;

const SetShape *shapeOf(const QString &key)
{
    for (const SetShape &shape : supplement::setShapes())
        if (utf8(shape.key) == key)
            return &shape;
    return nullptr;
}

TEST(GrammarSupplement, LookUpAnswersItsKeysExactly)
{
    int total = 0;
    for (const SetShape &shape : supplement::setShapes()) {
        SCOPED_TRACE(shape.key);
        const QList<GrammarQuestion> set = GrammarTestBankSupplement::getSupplementTests(utf8(shape.key));
        EXPECT_EQ(set.size(), shape.count);
        total += int(set.size());
    }
    EXPECT_EQ(supplement::setShapes().size(), 38u);
    EXPECT_EQ(total, 1103);
    for (const QString &key : {u"Noun_plural_forms"_qs, u"noun_plural_forms "_qs, u" adverbs"_qs, QString(),
                               u"Phonetic_grammar"_qs, u"phonetic_grammar "_qs,
                               u"parenthetical_words"_qs, u"no_such_topic"_qs})
        EXPECT_TRUE(GrammarTestBankSupplement::getSupplementTests(key).isEmpty()) << '"' << key.toStdString() << '"';

    // Two topics of motion verbs, one letter apart in their builders, with ids in common.
    const QList<GrammarQuestion> motion = GrammarTestBankSupplement::getSupplementTests(u"motion_verbs"_qs);
    const QList<GrammarQuestion> ofMotion = GrammarTestBankSupplement::getSupplementTests(u"verbs_of_motion"_qs);
    ASSERT_EQ(motion.size(), 15);
    ASSERT_EQ(ofMotion.size(), 10);
    EXPECT_EQ(motion.first().id, ofMotion.first().id);
    EXPECT_NE(motion.first().question, ofMotion.first().question);
    EXPECT_EQ(motion.last().topicId, u"motion_verbs"_qs);
    EXPECT_EQ(ofMotion.last().topicId, u"verbs_of_motion"_qs);

    // What a caller does to its list leaves the next call's list as it was.
    QList<GrammarQuestion> first = GrammarTestBankSupplement::getSupplementTests(u"adverbs"_qs);
    const QList<GrammarQuestion> untouched = first;
    ASSERT_EQ(first.size(), 30);
    first.first().options.clear();
    first.first().question = u"changed"_qs;
    std::reverse(first.begin(), first.end());
    first.removeLast();
    const QList<GrammarQuestion> second = GrammarTestBankSupplement::getSupplementTests(u"adverbs"_qs);
    EXPECT_EQ(second, untouched);
    EXPECT_EQ(second.first().id, u"adverb_sup_1"_qs);
}

// Two sets close with twenty questions of another topic, under that topic's id and prefix: the noun
// cases with verb aspects, the complex sentences with noun cases. Those topics keep their own sets.
TEST(GrammarSupplement, TwoSetsEndWithABlockOfAnotherTopic)
{
    struct Case
    {
        const char *key;
        int count;
        const char *lastOwn;
        const char *firstOther;
        const char *lastOther;
        const char *otherTopic;
    };
    const Case cases[] = {
        {"noun_cases", 50, "noun_sup_30", "verb_aspect_sup_31", "verb_aspect_sup_50", "verb_aspects"},
        {"complex_sentences", 48, "complex_sup_28", "noun_sup_31", "noun_sup_50", "noun_cases"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QList<GrammarQuestion> set = GrammarTestBankSupplement::getSupplementTests(utf8(c.key));
        ASSERT_EQ(set.size(), c.count);
        const qsizetype own = set.size() - 20;
        EXPECT_EQ(set.at(own - 1).id, utf8(c.lastOwn));
        EXPECT_EQ(set.at(own - 1).topicId, utf8(c.key));
        EXPECT_EQ(set.at(own).id, utf8(c.firstOther));
        EXPECT_EQ(set.last().id, utf8(c.lastOther));
        for (qsizetype i = own; i < set.size(); ++i)
            EXPECT_EQ(set.at(i).topicId, utf8(c.otherTopic)) << set.at(i).id.toStdString();
    }
    const QList<GrammarQuestion> aspects = GrammarTestBankSupplement::getSupplementTests(u"verb_aspects"_qs);
    ASSERT_EQ(aspects.size(), 30);
    EXPECT_EQ(aspects.last().id, u"verb_sup_30"_qs);
    const QList<GrammarQuestion> nounCases = GrammarTestBankSupplement::getSupplementTests(u"noun_cases"_qs);
    ASSERT_EQ(nounCases.size(), 50);
    EXPECT_EQ(nounCases.first().id, u"noun_sup_1"_qs);
}

TEST(GrammarSupplement, EverySetIsWrittenToItsShape)
{
    QString unavailable;
    for (const SetShape &shape : supplement::setShapes()) {
        const Verdict verdict = check(shape, GrammarTestBankSupplement::getSupplementTests(utf8(shape.key)));
        EXPECT_TRUE(verdict.problems.isEmpty()) << verdict.problems.join(u'\n').toStdString();
        unavailable = verdict.spellingUnavailable;
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "spelling not checked: " << unavailable.toStdString();
}

// A set with one fault of each kind: every fault is found, under the set's key and the question's id.
TEST(GrammarSupplement, TheCheckFindsWhatIsWrongWithASet)
{
    const SetShape *shape = shapeOf(u"motion_verbs"_qs);
    ASSERT_NE(shape, nullptr);
    QList<GrammarQuestion> set = GrammarTestBankSupplement::getSupplementTests(u"motion_verbs"_qs);
    ASSERT_EQ(set.size(), 15);
    ASSERT_TRUE(check(*shape, set).problems.isEmpty());

    set[1].correctAnswer = 4;
    set[4].explanation += u" Это книгга."_qs;
    set[5].question = set.at(4).question;
    set[5].options = set.at(4).options;
    set.removeLast();
    const Verdict verdict = check(*shape, set);
    const QString found = verdict.problems.join(u'\n');
    SCOPED_TRACE(found.toStdString());
    EXPECT_TRUE(found.contains(u"motion_verbs -: 14 questions, not 15"_qs));
    EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_2: answer index 4 outside its 4 options"_qs));
    EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_6: asks an earlier question again"_qs));
    if (verdict.spellingUnavailable.isEmpty())
        EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_5: unknown word книгга"_qs));
    // The shape's histogram and the fourth kind no longer add up either.
    EXPECT_TRUE(found.contains(u"motion_verbs -: right answers by position"_qs));
}

} // namespace
