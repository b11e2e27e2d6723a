/*
 * Checks how wrong answers are picked for a word: the earliest eligible candidates, up to the
 * asked count, handed back in shuffled order. A table drives the parameterised test, which
 * compares sorted lists because the order is random, and a separate test covers the shuffling
 * itself. Each call makes its own service object.
 */
#include "modules/vocabulary/services/distractor/distractor_generator_service.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

LearningWordData wordWithTranslation(const QString &translation)
{
    LearningWordData word;
    word.word = QStringLiteral("слово");
    word.translation = translation;
    return word;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

struct Case
{
    const char *name;
    QString translation;
    // Compared without regard to case or outer blanks: " БРАТ " rules out "брат".
    QSet<QString> exclusions;
    QStringList candidates;
    // An upper limit: asking for 3 with one eligible candidate gives that one, with no filler.
    int count;
    QStringList expected; // in any order
};

class DistractorCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(DistractorCases, PicksTheEarliestEligibleCandidates)
{
    const Case &c = GetParam();
    const QStringList result =
        DistractorGeneratorService().generateDistractors(c.exclusions, c.candidates, c.count, wordWithTranslation(c.translation));
    EXPECT_EQ(sorted(result), sorted(c.expected));
}

// More candidates than are asked for, so a pick from anywhere but the first three shows up.
const QStringList tenEligible{"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять", "десять"};

INSTANTIATE_TEST_SUITE_P(
    Table, DistractorCases,
    ::testing::Values(
        // The correct answer with another case and a trailing blank is passed over; ПАПА repeats папа.
        Case{"correct answer and duplicate", "мама", {}, {"Мама ", "папа", "ПАПА", "брат"}, 2, {"папа", "брат"}},
        Case{"exclusion in another case", "мама", {"Брат"}, {"брат", "сестра"}, 1, {"сестра"}},
        Case{"all blank", "мама", {}, {"", "  ", "\t"}, 3, {}},
        Case{"all excluded", "мама", {"папа", " БРАТ "}, {"Папа", "брат"}, 2, {}},
        Case{"no candidates", "мама", {}, {}, 3, {}},
        Case{"first three of ten", "мама", {}, tenEligible, 3, {"один", "два", "три"}},
        Case{"spaces kept as written", "мама", {}, {"  папа  ", "брат"}, 1, {"  папа  "}},
        Case{"fewer than asked", "мама", {}, {"папа"}, 3, {"папа"}}),
    [](const ::testing::TestParamInfo<Case> &info) {
        // GoogleTest does not accept spaces in parameter names, so "all blank" becomes
        // "all_blank"; the names must also stay unique within the suite.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(DistractorGenerator, OrderIsShuffled)
{
    // 20 calls over the same first three candidates give more than one order.
    QSet<QString> orders;
    for (int i = 0; i < 20; ++i)
        orders.insert(DistractorGeneratorService()
                          .generateDistractors({}, tenEligible, 3, wordWithTranslation("мама"))
                          .join(u','));
    // Three candidates have six orders, so with an even shuffle 20 equal results are practically
    // impossible.
    EXPECT_GT(orders.size(), 1);
}

} // namespace
