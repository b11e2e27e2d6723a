/*
 * Checks how the quest levels are put together, from a single provider up to the catalogue that
 * joins all six. The catalogue tests build a QuestDataManager and compare what repeated reads, a
 * cache clear and the statistics return. The provider tests replace the random source by a fixed
 * or seeded function, so that the effect of a shuffle can be stated exactly or judged over many
 * builds. The generator tests feed ConversationLevelsProvider small lists of question and answer
 * pairs and look at the options and examples it derives from them. No test shares a catalogue or a
 * provider with another, so a level marked completed in one leaves the others as they were.
 */
#include <gtest/gtest.h>

#include "modules/quest/data/providers/quest_level_providers.h"
#include "modules/quest/data/quest_data_manager.h"

#include "key_balance.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <random>

// The level catalogue and the level providers: merge and sort, the run-long list, the statistics,
// the option shuffles and the generator of the conversation levels.
namespace {

// Fisher–Yates with these sources: `keep` leaves every list as written, `rotate` moves the first
// element to the end ([a, b, c, d] → [b, c, d, a]).
std::size_t keep(std::size_t bound)
{
    // The shuffle walks from the last position down and swaps it with the drawn index below
    // `bound`. Drawing bound - 1 swaps each element with itself, so nothing moves.
    return bound - 1;
}
std::size_t rotate(std::size_t)
{
    // Each step swaps the current last position with position 0: [a, b, c, d] → [d, b, c, a] → [c,
    // b, d, a] → [b, c, d, a].
    return 0;
}

// Takes the list by value, so the caller's order survives. Comparing two sorted lists ignores
// order but still notices a repeated text, which a set would hide.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(QuestCatalogue, KeepsOneSortedListForTheRun)
{
    // A catalogue of its own, because this test writes into a level further down. Construction
    // alone builds nothing: isInitialized() turns true with the first getAllLevels().
    QuestDataManager catalogue;
    EXPECT_FALSE(catalogue.isInitialized());
    const QList<QuestLevelModel *> &first = catalogue.getAllLevels();
    EXPECT_TRUE(catalogue.isInitialized());
    const QList<QuestLevelModel *> &second = catalogue.getAllLevels();
    // Compares addresses, not contents: both calls must hand out the same list object, so a
    // reference kept by a caller still names the current list.
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(first.size(), 48);

    QStringList ids;
    for (qsizetype i = 0; i < first.size(); ++i) {
        ids << first.at(i)->levelId();
        if (i > 0)
            EXPECT_LE(first.at(i - 1)->order(), first.at(i)->order());
        // The id must follow from the order number, so sorting by order also brings levels with
        // the same id together.
        EXPECT_EQ(first.at(i)->levelId(), QStringLiteral("level_%1").arg(first.at(i)->order()));
    }
    // 48 levels carry 36 ids because the twelve ids 21 … 32 are used twice: 48 - 12 = 36.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 36);
    // The shared ids stand twice, next to each other: one conversation level, one grammar level.
    for (int n = 21; n <= 32; ++n) {
        const QString id = QStringLiteral("level_%1").arg(n);
        // indexOf gives the first of the two, so the twin has to be at the next index. value()
        // yields a null string past the end of the list, so a missing twin fails the check instead
        // of reading out of range.
        const qsizetype at = ids.indexOf(id);
        ASSERT_GE(at, 0);
        ASSERT_EQ(ids.value(at + 1), id);
        // Compared as sets, since the sort key is equal for both levels and either may come first.
        // Two levels with the same pass mark would collapse to one element and fail.
        EXPECT_EQ(QSet<int>({first.at(at)->requiredAccuracy(), first.at(at + 1)->requiredAccuracy()}), QSet<int>({70, 75}));
    }
    // A level written by the map is the same object on the next read.
    first.at(0)->setIsCompleted(true);
    // Reads the flag through a new call rather than through `first`, which shows that the write
    // reached the object the catalogue hands out.
    EXPECT_TRUE(catalogue.getAllLevels().at(0)->isCompleted());

    // Clearing the cached list sorts the same objects again: the map's pointers and what it wrote
    // into them stay good.
    const QList<QuestLevelModel *> before = catalogue.getAllLevels();
    // `before` is a copy of the pointer list, taken while the cache is filled. `first` refers to
    // the catalogue's own list, so it is no longer used once that is cleared.
    catalogue.clearLevelCache();
    // Lists of pointers compare by address: equal contents in rebuilt levels would not pass, the
    // objects themselves must be the same and in the same order.
    EXPECT_EQ(catalogue.getAllLevels(), before);
    EXPECT_TRUE(catalogue.getAllLevels().at(0)->isCompleted());
}

TEST(QuestCatalogue, StatisticsCountEveryProvider)
{
    QuestDataManager catalogue;
    // The whole text is compared, so key order, spacing and provider order count too. The provider
    // counts add up to the total: 3 + 2 + 4 + 9 + 15 + 15 = 48. Adding a level or a question means
    // updating the totals here.
    EXPECT_EQ(catalogue.getStatistics().dump(),
              R"({"totalLevels":48,"totalQuestions":795,"totalKnowledgePoints":103,"providers":6,"providerDetails":[)"
              R"({"description":"入门关卡（0-2关）","levelCount":3},{"description":"字母关卡（3-4关）","levelCount":2},)"
              R"({"description":"基础知识关卡（5-8关）","levelCount":4},{"description":"词汇关卡（9-17关）","levelCount":9},)"
              R"({"description":"会话关卡（18-32关）","levelCount":15},)"
              R"({"description":"语法深入学习关卡（21-35关）：六格详解、重音规律、动词变位、动词体、形容词变格、比较级、数词、代词、否定句式","levelCount":15}]})");
}

TEST(QuestCatalogue, TwoCallsKeepTheOptionOrder)
{
    // Joining the options in their order makes a moved option change the string, so a second
    // shuffle would show up as a difference.
    QuestDataManager catalogue;
    QStringList before;
    for (const auto *level : catalogue.getAllLevels())
        for (const auto &question : level->questions())
            before << question.options.join(u'|');
    (void)catalogue.getStatistics();
    // The statistics are asked for between the two reads because counting must not build the
    // levels anew and thereby shuffle them again.
    QStringList after;
    for (const auto *level : catalogue.getAllLevels())
        for (const auto &question : level->questions())
            after << question.options.join(u'|');
    EXPECT_EQ(before, after);
}

// Every shuffling provider: with the identity source the options stand as written (the answer
// first); with the rotating source the written first option moves to the end. The grammar levels keep the answer first in their data and are shuffled
// by their provider like the others.
TEST(QuestProviders, ShuffleOnlyTheOptionOrder)
{
    // Index p pairs the two vectors, so both must be filled in the same order. The exception for p
    // == 1 below also relies on the alphabet provider standing second.
    std::vector<std::unique_ptr<QuestDataProvider>> asWritten, rotated;
    asWritten.push_back(std::make_unique<IntroLevelsProvider>(keep));
    asWritten.push_back(std::make_unique<AlphabetLevelsProvider>(keep));
    asWritten.push_back(std::make_unique<BasicsLevelsProvider>(keep));
    asWritten.push_back(std::make_unique<VocabularyLevelsProvider>(keep));
    asWritten.push_back(std::make_unique<GrammarDeepLevelsProvider>(keep));
    rotated.push_back(std::make_unique<IntroLevelsProvider>(rotate));
    rotated.push_back(std::make_unique<AlphabetLevelsProvider>(rotate));
    rotated.push_back(std::make_unique<BasicsLevelsProvider>(rotate));
    rotated.push_back(std::make_unique<VocabularyLevelsProvider>(rotate));
    rotated.push_back(std::make_unique<GrammarDeepLevelsProvider>(rotate));
    for (std::size_t p = 0; p < asWritten.size(); ++p) {
        const QuestLevelList written = asWritten[p]->getLevels();
        const QuestLevelList moved = rotated[p]->getLevels();
        ASSERT_EQ(written.size(), moved.size());
        for (std::size_t l = 0; l < written.size(); ++l) {
            ASSERT_EQ(written[l]->questionCount(), moved[l]->questionCount());
            EXPECT_EQ(written[l]->knowledgePoints(), moved[l]->knowledgePoints());
            for (int q = 0; q < written[l]->questionCount(); ++q) {
                const QuestionModel &a = written[l]->questions().at(q);
                const QuestionModel &b = moved[l]->questions().at(q);
                SCOPED_TRACE(a.questionId.toStdString());
                EXPECT_EQ(a.questionId, b.questionId);
                EXPECT_EQ(a.question, b.question);
                EXPECT_EQ(a.correctAnswer, b.correctAnswer);
                // As written the right option comes first; the alphabet's Ц question lists it third.
                const bool listedThird = p == 1 && a.questionId == QStringLiteral("q_4_21");
                // Shows that `keep` really leaves the data as written, which the next check needs
                // as its starting point.
                EXPECT_EQ(a.options.indexOf(a.correctAnswer), listedThird ? 2 : 0);
                // The expected list is built from the unshuffled options rather than from the
                // answer's position. It therefore holds for q_4_21 as well, where the answer moves
                // from index 2 to index 1.
                EXPECT_EQ(b.options, a.options.mid(1) + a.options.mid(0, 1));
            }
        }
    }
    // Reads the grammar levels from their static source, past the provider that shuffles them.
    // With no options at all, value(0) gives an empty string rather than an assertion.
    for (const auto &level : LevelsGrammarDeepProvider::getAllLevels())
        for (const auto &question : level->questions())
            EXPECT_EQ(question.options.value(0), question.correctAnswer) << question.questionId.toStdString();
}

// The shuffle of one level, as each provider that shuffles exposes it: a level that was played
// comes back as a fresh one (no completion, score or time, no learner's answer on a question), a
// question without options passes as it is, and the level handed in keeps its own option order.
TEST(QuestProviders, ShufflingALevelGivesAFreshCopy)
{
    using Shuffle = std::function<std::unique_ptr<QuestLevelModel>(const QuestLevelModel &)>;
    // The lambdas below hold these three by reference, so they have to live as long as the table.
    // All use `rotate`, so one expected order serves for every entry.
    const IntroLevelsProvider intro(rotate);
    const AlphabetLevelsProvider alphabet(rotate);
    const BasicsLevelsProvider basics(rotate);
    const std::pair<const char *, Shuffle> shuffles[] = {
        {"intro", [&](const QuestLevelModel &level) { return intro._shuffleOptions(level); }},
        {"alphabet", [&](const QuestLevelModel &level) { return alphabet._shuffleOptions(level); }},
        {"basics", [&](const QuestLevelModel &level) { return basics._shuffleOptions(level); }},
    };

    // Every field that the copy should drop is filled in here; a field left empty would pass the
    // later checks without proving anything. isCorrect is set to false, which differs from having
    // no value.
    QuestionModel answered;
    answered.questionId = QStringLiteral("q_9_1");
    answered.question = QStringLiteral("\"дом\"的中文意思是？");
    answered.options = {QStringLiteral("房子"), QStringLiteral("门"), QStringLiteral("水"), QStringLiteral("猫")};
    answered.correctAnswer = QStringLiteral("房子");
    answered.hint = QStringLiteral("提示");
    answered.audioUrl = QStringLiteral("a.mp3");
    answered.userAnswer = QStringLiteral("门");
    answered.isCorrect = false;
    // Without options there is nothing to shuffle. Its hint is set because this question must keep
    // it, while the one with options comes back without.
    QuestionModel open;
    open.questionId = QStringLiteral("q_9_2");
    open.question = QStringLiteral("写出\"дом\"的复数");
    open.hint = QStringLiteral("дома́");

    QuestLevelModel::Fields fields;
    fields.levelId = QStringLiteral("level_9");
    fields.levelName = QStringLiteral("关卡");
    fields.order = 9;
    fields.requiredAccuracy = 70;
    fields.isUnlocked = true;
    fields.knowledgePoints = {QuestBuild::point(QStringLiteral("kp_9_1"), QStringLiteral("标题"), QStringLiteral("内容"),
                                                {QuestBuild::example(QStringLiteral("дом"), QStringLiteral("房子"))})};
    fields.questions = {answered, open};
    // The progress is written after construction, as playing would do it, so the copy has to shed
    // state held by the level and not just by its questions.
    QuestLevelModel played(fields);
    played.setIsCompleted(true);
    played.setScore(90);
    played.setCompletedAt(QDateTime::currentDateTimeUtc());

    // The same played level goes through all three shuffles, so a shuffle that changed its input
    // would also upset the rounds after it.
    for (const auto &[name, shuffle] : shuffles) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QuestLevelModel> fresh = shuffle(played);
        EXPECT_EQ(fresh->levelId(), played.levelId());
        EXPECT_EQ(fresh->order(), 9);
        EXPECT_EQ(fresh->requiredAccuracy(), 70);
        // Being unlocked is part of the level as given and is carried over, unlike the completion,
        // score and time checked next.
        EXPECT_TRUE(fresh->isUnlocked());
        EXPECT_EQ(fresh->knowledgePoints(), played.knowledgePoints());
        EXPECT_FALSE(fresh->isCompleted());
        EXPECT_FALSE(fresh->score());
        EXPECT_FALSE(fresh->completedAt().isValid());
        ASSERT_EQ(fresh->questionCount(), 2);

        const QuestionModel &shuffled = fresh->questions().at(0);
        EXPECT_EQ(shuffled.questionId, answered.questionId);
        EXPECT_EQ(shuffled.question, answered.question);
        EXPECT_EQ(shuffled.correctAnswer, QStringLiteral("房子"));
        EXPECT_EQ(shuffled.options, answered.options.mid(1) + answered.options.mid(0, 1));
        EXPECT_TRUE(shuffled.userAnswer.isNull());
        EXPECT_FALSE(shuffled.isCorrect.has_value());
        EXPECT_TRUE(shuffled.hint.isNull() && shuffled.audioUrl.isNull());
        // Compares the whole question, hint included, so any field changed on the way through is
        // noticed.
        EXPECT_EQ(fresh->questions().at(1), open);
        EXPECT_EQ(played.questions().at(0).options, answered.options);
    }
}

TEST(QuestProviders, DefaultBuildsDifferOnlyInOptionOrder)
{
    // Uses the default random source. The order itself is not compared, since two random builds
    // may happen to agree.
    ConversationLevelsProvider provider;
    const QuestLevelList a = provider.getLevels();
    const QuestLevelList b = provider.getLevels();
    ASSERT_EQ(a.size(), 15u);
    for (std::size_t l = 0; l < a.size(); ++l) {
        EXPECT_EQ(a[l]->levelId(), b[l]->levelId());
        EXPECT_EQ(a[l]->knowledgePoints(), b[l]->knowledgePoints());
        for (int q = 0; q < a[l]->questionCount(); ++q) {
            EXPECT_EQ(a[l]->questions().at(q).question, b[l]->questions().at(q).question);
            EXPECT_EQ(a[l]->questions().at(q).correctAnswer, b[l]->questions().at(q).correctAnswer);
            // Levels 18 … 22 come first and have fixed options. From level 23 on the distractors
            // are drawn at each build, so just the question and the right answer can be expected
            // to match.
            if (l < 5) // written out: the same four texts
                EXPECT_EQ(sorted(a[l]->questions().at(q).options), sorted(b[l]->questions().at(q).options));
        }
    }
}

// The levels are written with the answer first; the shuffle at each build must spread it. Over twenty
// builds from a seeded source, no level's right answers gather at one of the four positions.
TEST(QuestProviders, BuiltLevelsSpreadTheAnswerOverThePositions)
{
    // The fixed seed makes the outcome repeatable with a given standard library. The engine sits
    // behind a shared pointer so that copies of the source advance one sequence; a copied engine
    // would give each provider the same draws.
    auto engine = std::make_shared<std::mt19937>(20261228u);
    const QuestRandomSource seeded = [engine](std::size_t bound) {
        // The distribution includes its upper end, hence bound - 1. A bound of 0 would wrap around
        // to the largest size_t, so the source must be asked with at least 1.
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(*engine);
    };
    std::vector<std::unique_ptr<QuestDataProvider>> providers;
    providers.push_back(std::make_unique<IntroLevelsProvider>(seeded));
    providers.push_back(std::make_unique<AlphabetLevelsProvider>(seeded));
    providers.push_back(std::make_unique<BasicsLevelsProvider>(seeded));
    providers.push_back(std::make_unique<VocabularyLevelsProvider>(seeded));
    providers.push_back(std::make_unique<ConversationLevelsProvider>(seeded));
    providers.push_back(std::make_unique<GrammarDeepLevelsProvider>(seeded));
    QStringList faults;
    int levels = 0;
    for (const auto &provider : providers) {
        // A fresh table for each provider keeps the conversation and grammar levels with the ids
        // 21 … 32 apart. One table for all would mix their counts and end with 36 entries instead
        // of 48.
        QHash<QString, zt::KeyPositions> byLevel;
        // The positions are summed over all builds of a level, because a single build has too few
        // questions (8 in a grammar level) to tell a lopsided shuffle from chance.
        for (int build = 0; build < 20; ++build)
            for (const auto &level : provider->getLevels())
                for (const QuestionModel &q : level->questions())
                    byLevel[level->levelId()].add(q.options.size(), static_cast<int>(q.options.indexOf(q.correctAnswer)));
        levels += static_cast<int>(byLevel.size());
        for (auto it = byLevel.cbegin(); it != byLevel.cend(); ++it)
            for (const QString &fault : zt::keyPositionFaults(it.value()))
                faults << it.key() + u": "_qs + fault;
    }
    // Guards the check after it: with no levels built there would be no faults either.
    EXPECT_EQ(levels, 48);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(QuestProviders, UnknownLevelNumbersAreRefused)
{
    ConversationLevelsProvider conversation;
    // The numbers just outside the conversation range 18 … 32, one on each side.
    for (int n : {17, 33}) {
        try {
            (void)conversation._getLevelData(n);
            // Reached when the call returns normally. EXPECT_THROW would cover that too, but the
            // message is compared here as well.
            ADD_FAILURE() << n;
        } catch (const QuestUnknownLevel &error) {
            EXPECT_EQ(std::string(error.what()), "Unknown level: " + std::to_string(n));
        }
    }
    // 18 is one past the last vocabulary level and 20 one before the first grammar level, though
    // 18 is a valid number for the conversation provider.
    EXPECT_THROW((void)VocabularyLevelsProvider::_getLevelData(18), QuestUnknownLevel);
    EXPECT_THROW((void)LevelsGrammarDeepProvider::_getLevel(20), QuestUnknownLevel);
}

QList<ConversationLevelsProvider::Pair> pairsOf(const QStringList &answers)
{
    // All pairs get the same question text, since these tests are about the answers. The quoted
    // word in it also lets each pair yield an example.
    QList<ConversationLevelsProvider::Pair> pairs;
    for (const QString &answer : answers)
        pairs.append({QStringLiteral("\"слово\"的中文意思是？"), answer});
    return pairs;
}

TEST(ConversationGenerator, FillsShortLevelsWithFillerWords)
{
    const ConversationLevelsProvider provider;
    struct Case
    {
        QStringList answers;
        QStringList firstOptions;
    };
    // A question needs three distractors: the level's other answers come first, then fillers in
    // the order 单词, 短语, 表达. With 理解 and 解释 there is one other answer, so two fillers complete the
    // four options.
    const QList<Case> cases{
        {{"理解"}, {"理解", "单词", "短语", "表达"}},
        {{"理解", "解释"}, {"理解", "解释", "单词", "短语"}},
        // The question's own answer is a filler word: it is skipped, the next one taken.
        {{"单词", "解释"}, {"单词", "解释", "短语", "表达"}},
        // Another answer of the level is a filler word.
        {{"理解", "短语"}, {"理解", "短语", "单词", "表达"}},
    };
    for (const Case &c : cases) {
        const auto data = provider._createBasicLevel(9, QStringLiteral("测试"), 0xE5F9, 0xFFFFD700, pairsOf(c.answers));
        ASSERT_EQ(data.questions.size(), c.answers.size());
        // The provider shuffles at random here, so the options are compared without their order,
        // and for the first question alone.
        EXPECT_EQ(sorted(data.questions.at(0).options), sorted(c.firstOptions)) << c.answers.join(u',').toStdString();
        EXPECT_EQ(data.questions.at(0).correctAnswer, c.answers.at(0));
    }
}

TEST(ConversationGenerator, DrawsDistractorsFromTheLevelsOtherAnswers)
{
    QStringList answers;
    // Twenty different answers leave nineteen candidates for three distractors, so no filler is
    // needed and any text from outside the list is an error.
    for (int i = 0; i < 20; ++i)
        answers << QStringLiteral("答案%1").arg(i);
    const ConversationLevelsProvider provider(rotate);
    const auto data = provider._createBasicLevel(30, QStringLiteral("综合应用"), 0xE5F9, 0xFFFFD700, pairsOf(answers));
    EXPECT_EQ(data.description, QStringLiteral("学习综合应用场景的常用表达"));
    ASSERT_EQ(data.knowledgePoints.size(), 1);
    EXPECT_EQ(data.knowledgePoints.at(0).pointId, QStringLiteral("kp_30_1"));
    EXPECT_EQ(data.knowledgePoints.at(0).title, QStringLiteral("综合应用常用词汇"));
    EXPECT_EQ(data.knowledgePoints.at(0).content, QStringLiteral("掌握综合应用场景中最常用的俄语词汇和短语"));
    // Twenty questions with a quoted phrase still give six examples. They all quote the same word,
    // so equal phrases are counted separately.
    EXPECT_EQ(data.knowledgePoints.at(0).examples.size(), 6);
    for (qsizetype i = 0; i < data.questions.size(); ++i) {
        const auto &question = data.questions.at(i);
        EXPECT_EQ(question.options.size(), 4);
        // The question's own answer must not be drawn again as a distractor, which would show it
        // twice.
        EXPECT_EQ(question.options.count(answers.at(i)), 1);
        for (const QString &option : question.options)
            EXPECT_TRUE(answers.contains(option)) << option.toStdString();
    }
}

TEST(ConversationGenerator, ExamplesComeFromQuotedPhrasesOrNumberedLabels)
{
    const ConversationLevelsProvider provider;
    using Pair = ConversationLevelsProvider::Pair;
    // A question with only an empty pair of quotes gives no example; the next quoted phrase does.
    auto data = provider._createBasicLevel(1, QStringLiteral("x"), 0, 0,
                                           {Pair{QStringLiteral("\"\"空的"), QStringLiteral("空")},
                                            Pair{QStringLiteral("问\"Да\"的中文意思是？"), QStringLiteral("是")}});
    // The example is made from the second pair alone, so its translation has to be that pair's
    // answer 是 and not 空 from the skipped one.
    ASSERT_EQ(data.knowledgePoints.at(0).examples.size(), 1);
    EXPECT_EQ(data.knowledgePoints.at(0).examples.at(0).russian, QStringLiteral("Да"));
    EXPECT_EQ(data.knowledgePoints.at(0).examples.at(0).chinese, QStringLiteral("是"));

    // No quotes anywhere: up to four numbered labels.
    QList<Pair> plain;
    // Five pairs, one more than the limit for numbered labels, so the cut at four is exercised.
    for (int i = 1; i <= 5; ++i)
        plain.append({QStringLiteral("问题%1").arg(i), QStringLiteral("答%1").arg(i)});
    data = provider._createBasicLevel(1, QStringLiteral("x"), 0, 0, plain);
    const auto &examples = data.knowledgePoints.at(0).examples;
    ASSERT_EQ(examples.size(), 4);
    EXPECT_EQ(examples.at(0).russian, QStringLiteral("例句1"));
    EXPECT_EQ(examples.at(3).russian, QStringLiteral("例句4"));
    // The label's number and the answer come from the same pair: 例句4 goes with 答4.
    EXPECT_EQ(examples.at(3).chinese, QStringLiteral("答4"));
}

TEST(ConversationGenerator, BuiltInLevelsUseTheirFirstSixPhrases)
{
    const ConversationLevelsProvider provider;
    // Takes the path of the real data: the level is built from its number instead of from pairs
    // supplied by the test.
    const auto level = provider._createLevel(32);
    EXPECT_EQ(level->description(), QStringLiteral("学习综合应用场景的常用表达"));
    const auto &examples = level->knowledgePoints().at(0).examples;
    ASSERT_EQ(examples.size(), 6);
    EXPECT_EQ(examples.at(0).russian, QStringLiteral("Понимать"));
    EXPECT_EQ(examples.at(0).chinese, QStringLiteral("理解"));
    // The sixth phrase contains spaces, dots and a question mark, so the text between the quotes
    // must be taken whole.
    EXPECT_EQ(examples.at(5).russian, QStringLiteral("Как по-русски...?"));
    const QuestionModel &first = level->questions().at(0);
    EXPECT_EQ(first.questionId, QStringLiteral("q_32_1"));
    EXPECT_EQ(first.question, QStringLiteral("\"Понимать\"的中文意思是？"));
    EXPECT_EQ(first.correctAnswer, QStringLiteral("理解"));
    QSet<QString> answers;
    for (const auto &question : level->questions())
        answers.insert(question.correctAnswer);
    // Every option has to be an answer of this level, which also rules out a filler word, as the
    // level has answers enough of its own.
    for (const auto &question : level->questions())
        for (const QString &option : question.options)
            EXPECT_TRUE(answers.contains(option)) << option.toStdString();
}

} // namespace
