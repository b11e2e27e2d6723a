/*
 * Pins down the wrong answers that learners choose between, through fixed words and expected
 * strings, with no page or backend involved. The option builder and the letter helper are compared
 * without regard to order, so both sides are sorted first; the meaning generator is compared in
 * order, because there the ranking is the result. The builder and letter tests ask for stable sets
 * of options, while the generator keeps a memory of what it has handed out, so its calls affect
 * later ones on the same object.
 */
#include <gtest/gtest.h>

#include "modules/vocabulary_learning/traditional_learning/services/distractor_generator_service.h"
#include "modules/vocabulary_learning/traditional_learning/services/learning_options_builder_service.h"
#include "modules/vocabulary_learning/traditional_learning/services/letter_replacement_helper.h"

#include <QSet>

#include <algorithm>

namespace {

// An omitted part of speech or distractor list stays nullopt, which is distinct from an empty
// value. A literal {} passed for the part of speech below also becomes nullopt.
LearningWordData traditionalOptionsWord(const QString &id, const QString &text, const QString &translation,
                      std::optional<QString> partOfSpeech = std::nullopt,
                      std::optional<QStringList> distractors = std::nullopt)
{
    LearningWordData w;
    w.id = id;
    w.word = text;
    w.translation = translation;
    w.partOfSpeech = std::move(partOfSpeech);
    w.distractors = std::move(distractors);
    return w;
}

// Sorting removes the order of the options but keeps duplicates, so an option offered twice still
// fails the comparison.
QStringList texts(const QList<LearningOption> &options)
{
    QStringList list;
    for (const LearningOption &option : options)
        list.append(option.text);
    std::sort(list.begin(), list.end());
    return list;
}

int correctCount(const QList<LearningOption> &options)
{
    return int(std::count_if(options.begin(), options.end(), [](const LearningOption &o) { return o.isCorrect; }));
}

} // namespace

// The right translation counts towards the total. Alone it is topped up to four with three
// placeholders; five server distractors make six, so four is a minimum and not a cap. In the last
// case 房子 leaves the server's three, 狗 and 书 remain, and 猫 from the session's second word brings
// the total back to four without a placeholder.
TEST(LearningOptionsBuilder, FillsUpFromServerOtherWordsAndPlaceholders)
{
    LearningOptionsBuilderService builder;
    const LearningWordData alone = traditionalOptionsWord("w1", QStringLiteral("дом"), QStringLiteral("房子"));
    const struct
    {
        const char *name;
        QList<LearningWordData> session;
        LearningWordData asked;
        QStringList expected;
    } cases[] = {
        {"one word, nothing from the server", {alone}, alone,
         {QStringLiteral("房子"), QStringLiteral("选项1"), QStringLiteral("选项2"), QStringLiteral("选项3")}},
        {"five server distractors give six options",
         {alone},
         traditionalOptionsWord("w1", QStringLiteral("дом"), QStringLiteral("房子"), std::nullopt,
              QStringList{"猫", "狗", "书", "桌子", "椅子"}),
         {"书", "房子", "桌子", "椅子", "狗", "猫"}},
        {"a distractor equal to the translation is dropped and one more comes from the session",
         {traditionalOptionsWord("w1", QStringLiteral("дом"), QStringLiteral("房子")), traditionalOptionsWord("w2", QStringLiteral("кот"), QStringLiteral("猫"))},
         traditionalOptionsWord("w1", QStringLiteral("дом"), QStringLiteral("房子"), std::nullopt, QStringList{"房子", "狗", "书"}),
         {"书", "房子", "狗", "猫"}},
    };
    for (const auto &c : cases) {
        // The table is const, so a copy is sorted, with the same QString ordering that texts()
        // uses.
        QStringList expected = c.expected;
        std::sort(expected.begin(), expected.end());
        const QList<LearningOption> options = builder.buildOptionsForWord(c.session, c.asked);
        EXPECT_EQ(texts(options), expected) << c.name;
        EXPECT_EQ(correctCount(options), 1) << c.name;
    }
}

TEST(LetterReplacementHelper, VariantsKeepTheFirstLetterAndDifferFromTheWord)
{
    for (const QString &w : {QStringLiteral("молоко"), QStringLiteral("Москва"), QStringLiteral("кот")}) {
        const QStringList options = LetterReplacementHelper::generateOptionsWithVariants(w);
        ASSERT_EQ(options.size(), 4) << w.toStdString();
        EXPECT_EQ(options.count(w), 1);
        // Distinct spellings are not enough: a variant differing from another only in case would
        // shrink this set below four.
        QSet<QString> lowered;
        for (const QString &option : options) {
            lowered.insert(option.toLower());
            EXPECT_EQ(option.front(), w.front()) << option.toStdString();
        }
        EXPECT_EQ(lowered.size(), 4) << "no two options equal ignoring case";
        // A second call must give the same set, but its order may differ, hence the sorting of
        // both lists.
        QStringList again = LetterReplacementHelper::generateOptionsWithVariants(w);
        QStringList first = options;
        std::sort(again.begin(), again.end());
        std::sort(first.begin(), first.end());
        EXPECT_EQ(again, first) << "the same word gives the same variants";
    }
    // A two-letter word still gets three wrong spellings, here made by adding а, о or у at its
    // end.
    QStringList short_ = LetterReplacementHelper::generateOptionsWithVariants(QStringLiteral("да"));
    std::sort(short_.begin(), short_.end());
    QStringList expected{QStringLiteral("да"), QStringLiteral("даа"), QStringLiteral("дао"), QStringLiteral("дау")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(short_, expected);
    // No variant is reported as an empty string; QString equality treats null and empty alike, so
    // either passes.
    EXPECT_EQ(LetterReplacementHelper::generateWordVariant(QStringLiteral("да"), 1), QString());
}

TEST(LetterReplacementHelper, AWordWithYoOffersNoVariantThatOnlyDropsTheDots)
{
    // е written for ё is a right spelling, so it must not be offered as a wrong one.
    const auto readAlike = [](QString text) { return text.toLower().replace(u'ё', u'е'); };
    for (const QString &w : {QStringLiteral("ещё"), QStringLiteral("идём"), QStringLiteral("всё"), QStringLiteral("берёза"),
                             QStringLiteral("самолёт"), QStringLiteral("Пётр")}) {
        const QStringList options = LetterReplacementHelper::generateOptionsWithVariants(w);
        ASSERT_EQ(options.size(), 4) << w.toStdString();
        // The word itself is skipped because it trivially reads like itself. Any other option is
        // folded before comparing: "идем" offered for "идём" would fold to the same text and fail.
        for (const QString &option : options)
            if (option != w)
                EXPECT_NE(readAlike(option), readAlike(w)) << w.toStdString() << " offers " << option.toStdString();
    }
}

TEST(GameDistractorGenerator, PartOfSpeechIsASubstringMatch)
{
    using word_games::DistractorGeneratorService;
    // The match spans languages and ignores case and outer spaces. Containment makes some unlike
    // pairs match, such as "pron." with "n.", and these results are pinned as they are. Sharing
    // the character 词 is not enough, as the last pair shows.
    const struct
    {
        const char *a;
        const char *b;
        bool same;
    } cases[] = {
        {"n.", "名词", true},
        {"v.", "n.", false},
        {"adv.", "v.", true}, // "v." is contained in "adv."
        {"pron.", "n.", true},
        {" Noun ", "noun", true},
        {"形容词", "副词", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DistractorGeneratorService::_isSamePartOfSpeech(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same)
            << c.a << " / " << c.b;
}

// Distances decide the order. For 猫咪 (2), 狗狗 is exact and 鸟 (1 away) beats 一只大狗 (2 away), while 跑步
// has the right length but is a verb. For length 10, the 8-character meaning is in range; outside
// it, 16 is 6 away and so precedes 3, which is 7 away. Where the format differs, fewer than the
// requested count come back instead of mismatched fillers.
TEST(GameDistractorGenerator, OrdersByLengthAndKeepsTheMeaningFormat)
{
    const struct
    {
        const char *name;
        LearningWordData asked;
        QList<LearningWordData> pool;
        int count;
        QStringList expected;
    } cases[] = {
        {"L 2 with a part of speech: exact length first",
         traditionalOptionsWord("a", "кот", "猫咪", "n."),
         {traditionalOptionsWord("1", "x", "一只大狗", "名词"), traditionalOptionsWord("2", "y", "狗狗", "名词"), traditionalOptionsWord("3", "z", "鸟", "n."), traditionalOptionsWord("4", "q", "跑步", "v.")},
         2,
         {"狗狗", "鸟"}},
        {"L 4 without a part of speech: 3 to 6 in range before the rest",
         traditionalOptionsWord("a", "дом", "一座房子"),
         {traditionalOptionsWord("1", "x", "书", {}), traditionalOptionsWord("2", "y", "一张大桌子", {}), traditionalOptionsWord("3", "z", "一把椅子", {}),
          traditionalOptionsWord("4", "q", "一本非常非常厚的书", {})},
         3,
         {"一把椅子", "一张大桌子", "书"}},
        {"L 10: 7 to 13 in range first, then the nearer length",
         traditionalOptionsWord("a", "x", "一二三四五六七八九十"),
         {traditionalOptionsWord("1", "x", "一二三", {}), traditionalOptionsWord("2", "y", "一二三四五六七八", {}),
          traditionalOptionsWord("3", "z", "一二三四五六七八九十一二三四五六", {})},
         2,
         {"一二三四五六七八", "一二三四五六七八九十一二三四五六"}},
        {"numbered senses only match numbered senses of the same count",
         traditionalOptionsWord("a", "x", "1. 书 2. 本子"),
         {traditionalOptionsWord("1", "x", "桌子", {}), traditionalOptionsWord("2", "y", "1. 笔 2. 铅笔", {}), traditionalOptionsWord("3", "z", "1. 纸 2. 信 3. 卡", {})},
         3,
         {"1. 笔 2. 铅笔"}},
        {"separated senses only match separated senses",
         traditionalOptionsWord("a", "x", "书，本子"),
         {traditionalOptionsWord("1", "x", "桌子", {}), traditionalOptionsWord("2", "y", "笔，铅笔", {})},
         3,
         {"笔，铅笔"}},
    };
    for (const auto &c : cases) {
        // A new generator for each case, since distractors returned in one case would be withheld
        // from the next.
        word_games::DistractorGeneratorService generator;
        EXPECT_EQ(generator.generateDistractors(c.pool, {}, c.count, c.asked), c.expected) << c.name;
    }
}

// The calls form a chain, and reordering them changes the results.
TEST(GameDistractorGenerator, NeverRepeatsWithinAGame)
{
    word_games::DistractorGeneratorService generator;
    const LearningWordData asked = traditionalOptionsWord("a", "кот", "猫");
    const QList<LearningWordData> pool{traditionalOptionsWord("1", "x", "狗"), traditionalOptionsWord("2", "y", "鸟"), traditionalOptionsWord("3", "z", "鱼"), traditionalOptionsWord("4", "q", "猫")};
    generator.registerUsedDistractors({QStringLiteral("鱼")});
    // Of four candidates only 狗 is left: 鱼 was registered as used, 鸟 is excluded by the argument,
    // and 猫 is the asked word's own translation.
    const QStringList first = generator.generateDistractors(pool, {QStringLiteral("鸟")}, 3, asked);
    EXPECT_EQ(first, QStringList{QStringLiteral("狗")});
    // The exclusion argument holds for one call only, so 鸟 is available again. Returning it here
    // also uses it up, which the next expectation relies on.
    EXPECT_TRUE(generator.generateDistractors(pool, {}, 3, asked).contains(QStringLiteral("鸟")));
    EXPECT_TRUE(generator.generateDistractors(pool, {}, 3, asked).isEmpty()) << "everything was used";
    // Clearing forgets registered distractors as well as returned ones: 鱼 is needed to reach
    // three, as 猫 stays ruled out.
    generator.clearSessionDistractors();
    EXPECT_EQ(generator.generateDistractors(pool, {}, 3, asked).size(), 3);
    EXPECT_TRUE(generator.generateDistractors(pool, {}, 0, asked).isEmpty());
}
