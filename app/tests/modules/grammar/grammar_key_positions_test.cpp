#include <gtest/gtest.h>

#include <QSet>

#include "key_balance.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_course.h"
#include "modules/grammar/grammar_test_bank.h"
#include "modules/grammar/grammar_test_bank_supplement.h"
#include "modules/grammar/grammar_test_extended.h"
#include "modules/grammar/grammar_test_others.h"
#include "modules/grammar/grammar_test_phonetics.h"
#include "modules/grammar/grammar_test_style.h"
#include "modules/grammar/grammar_test_syntax.h"
#include "modules/grammar/grammar_test_vocabulary.h"


// Where the right answers of the question banks stand: no list can be passed by always choosing
// one position.
namespace {

using BankLookUp = QList<GrammarQuestion> (*)(const QString &);

struct Source
{
    const char *name;
    BankLookUp bank;
};

// Every bank a topic test draws its lists from (the syntax bank answers for its two parts, the
// advanced bank for the second advanced bank).
const Source kSources[] = {
    {"advanced", &GrammarTestBank::getAdvancedTests},
    {"supplementary", &GrammarTestBankSupplement::getSupplementTests},
    {"extended", &GrammarTestExtended::getAllExtendedTests},
    {"syntax", &GrammarTestSyntax::getSyntaxTests},
    {"phonetics", &GrammarTestPhonetics::getPhoneticsTests},
    {"style", &GrammarTestStyle::getStyleTests},
    {"vocabulary", &GrammarTestVocabulary::getVocabularyTests},
    {"others", &GrammarTestOthers::getOthersTests},
};

QStringList topicIds()
{
    GrammarController controller;
    controller.onInit();
    QStringList ids;
    for (const GrammarTopic &topic : controller.topics())
        ids << topic.id;
    return ids;
}

zt::KeyPositions positions(const QList<GrammarQuestion> &list)
{
    zt::KeyPositions keys;
    for (const GrammarQuestion &q : list)
        keys.add(q.options.size(), q.correctAnswer);
    return keys;
}

TEST(GrammarKeyPositions, EveryBankListSpreadsItsAnswers)
{
    const QStringList topics = topicIds();
    ASSERT_EQ(topics.size(), 69);
    QStringList faults;
    int lists = 0;
    for (const Source &source : kSources)
        for (const QString &topic : topics) {
            const QList<GrammarQuestion> list = source.bank(topic);
            if (list.isEmpty())
                continue;
            ++lists;
            for (const QString &fault : zt::keyPositionFaults(positions(list)))
                faults << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(source.name), topic, fault);
        }
    // A bank reached by none of the topic ids would leave the check empty.
    EXPECT_GE(lists, 90);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// What a learner meets is the assembled test of a topic (its own lists in turn, topped up from
// the fallback or borrowed from other topics), which can lean on one position even where each list
// alone does not. The generated exercises in it are drawn at random, so each topic is assembled
// many times: one draw in forty leaning is a test a learner can pass by always choosing one letter.
TEST(GrammarKeyPositions, EveryAssembledTopicTestSpreadsItsAnswers)
{
    GrammarController controller;
    controller.onInit();
    GrammarCourse course;
    course.load();
    QSet<QString> faults;
    for (const GrammarTopic &topic : controller.topics())
        for (int draw = 0; draw < 40; ++draw) {
            const GrammarCourse::Test test = course.assembleTest(topic.id);
            for (const QString &fault : zt::keyPositionFaults(positions(test.questions)))
                faults.insert(QStringLiteral("%1: %2").arg(topic.id, fault));
        }
    EXPECT_TRUE(faults.isEmpty()) << QStringList(faults.begin(), faults.end()).join(u'\n').toStdString();
}

// The check itself: lists just inside and just outside the bounds, and lists too short to judge.
TEST(GrammarKeyPositions, TheCheckFindsListsAnsweredAtOnePosition)
{
    struct Case
    {
        const char *what;
        std::array<int, 4> four;
        std::array<int, 2> two;
        QStringList faults;
    };
    const Case cases[] = {
        {"even", {5, 5, 5, 5}, {3, 3}, {}},
        {"8 of 20 at A is the most allowed", {8, 4, 4, 4}, {0, 0}, {}},
        {"9 of 20 at A", {9, 4, 4, 3}, {0, 0}, {u"option A answers 9 of 20 four-option questions"_qs}},
        {"the last position too", {2, 3, 2, 13}, {0, 0}, {u"option D answers 13 of 20 four-option questions"_qs}},
        {"19 questions are too few to judge", {19, 0, 0, 0}, {0, 0}, {}},
        {"13 of 20 true is allowed", {0, 0, 0, 0}, {13, 7}, {}},
        {"14 of 20 true", {0, 0, 0, 0}, {14, 6}, {u"the first option answers 14 of 20 two-option questions"_qs}},
        {"every true/false of five answered true", {5, 5, 5, 5}, {5, 0},
         {u"the first option answers 5 of 5 two-option questions"_qs}},
        {"four true/false are too few to judge", {0, 0, 0, 0}, {4, 0}, {}},
        {"all false is no help to a guesser who picks the first", {0, 0, 0, 0}, {0, 10}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zt::keyPositionFaults({c.four, c.two}), c.faults);
    }
}

} // namespace
