/*
 * Checks the plain data behind a learning session: how a ProgressiveLearningGroup passes from
 * stage to stage and which words it serves there, how a word's results are copied, and what JSON
 * the sentence and flashcard records write. Groups are built by groupOf from bare results, with
 * words named by position, so an expectation can simply say "w1". A group has state:
 * getWordsForCurrentStage serves the list of the running stage, and moveToNextStage picks the next
 * stage from the results stored by then.
 */
#include <gtest/gtest.h>

#include "modules/vocabulary/models/flashcard_data.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary/models/sentence_reconstruction_data.h"

#include <QStringList>

#include <algorithm>

namespace {

// The id and the text are the same, so a test can tell words apart by id alone; the other fields
// keep their defaults.
LearningWordData wordNamed(const QString &name)
{
    LearningWordData word;
    word.id = name;
    word.word = name;
    return word;
}

// A group of words "w0", "w1", ... with the given results.
ProgressiveLearningGroup groupOf(const QList<ProgressiveWordResults> &results)
{
    ProgressiveWordList words;
    for (qsizetype i = 0; i < results.size(); ++i)
        words.append(ProgressiveLearningWord::create(wordNamed(QStringLiteral("w%1").arg(i)), results[i]));
    return ProgressiveLearningGroup(words);
}

// Stage lists after wordDetail are shuffled, so ids are sorted before they are compared. The sort
// is by text, which would put "w10" before "w2"; with the four words used here that makes no
// difference.
QStringList sortedIds(const ProgressiveWordList &words)
{
    QStringList ids;
    for (const auto &word : words)
        ids << word->wordData.id;
    ids.sort();
    return ids;
}

// The stages the machine passes from wordDetail to completed.
QList<LearningStage> walk(ProgressiveLearningGroup &group)
{
    // The starting stage goes in before the first move, so the result can be compared with a whole
    // path including wordDetail.
    QList<LearningStage> stages{group.currentStage};
    // The bound ends the walk if completed is never reached. The longest expected path has nine
    // stages, that is eight moves, so twelve leaves room for a wrong extra stage to show up in the
    // comparison.
    for (int i = 0; i < 12 && group.currentStage != LearningStage::completed; ++i) {
        group.moveToNextStage();
        stages.append(group.currentStage);
    }
    return stages;
}

using S = LearningStage;
constexpr auto know = UserChoice::know;
constexpr auto vague = UserChoice::vague;
constexpr auto unknown = UserChoice::unknown;

} // namespace

// The path depends on the whole group, not on one word: spelling is passed as soon as one word is
// not known, and a review stage only where a result is false. With one known word and one unknown
// word that has both answers wrong, the path has both review stages.
TEST(ProgressiveLearningGroupTest, StageMachineFollowsTheWholeWordList)
{
    const struct
    {
        const char *name;
        QList<ProgressiveWordResults> words;
        QList<LearningStage> stages;
    } cases[] = {
        {"every word known", {{.userChoice = know}, {.userChoice = know}},
         {S::wordDetail, S::listening, S::multipleChoice, S::sentenceFill, S::matching, S::completed}},
        {"one unknown word right everywhere", {{.userChoice = unknown, .multipleChoiceCorrect = true, .spellingCorrect = true}},
         {S::wordDetail, S::listening, S::multipleChoice, S::spelling, S::sentenceFill, S::matching, S::completed}},
        {"unrated words count as not known", {{}},
         {S::wordDetail, S::listening, S::multipleChoice, S::spelling, S::sentenceFill, S::matching, S::completed}},
        {"a wrong choice and a wrong spelling",
         {{.userChoice = know}, {.userChoice = unknown, .multipleChoiceCorrect = false, .spellingCorrect = false}},
         {S::wordDetail, S::listening, S::multipleChoice, S::reviewWrong, S::spelling, S::reviewSpellingWrong,
          S::sentenceFill, S::matching, S::completed}},
        {"a wrong choice among known words skips spelling",
         {{.userChoice = know, .multipleChoiceCorrect = false}, {.userChoice = know}},
         {S::wordDetail, S::listening, S::multipleChoice, S::reviewWrong, S::sentenceFill, S::matching, S::completed}},
        {"absent results are not wrong answers", {{.userChoice = vague}},
         {S::wordDetail, S::listening, S::multipleChoice, S::spelling, S::sentenceFill, S::matching, S::completed}},
    };
    for (const auto &c : cases) {
        ProgressiveLearningGroup group = groupOf(c.words);
        EXPECT_EQ(walk(group), c.stages) << c.name;
        // Index 3 lies past the one or two words of these groups. A further move from completed
        // must stay there and still set the index back to 0.
        group.currentWordIndex = 3;
        group.moveToNextStage();
        EXPECT_EQ(group.currentStage, S::completed) << c.name;
        EXPECT_EQ(group.currentWordIndex, 0) << c.name;
    }
}

// w2's wrong choice and w1's wrong spelling open both review stages, so this one group passes
// through all nine rows of the table.
TEST(ProgressiveLearningGroupTest, EachStageWorksOnItsOwnWords)
{
    // w0 known, w1 vague and spelled wrong, w2 unknown and chosen wrong, w3 unrated.
    ProgressiveLearningGroup group = groupOf({{.userChoice = know},
                                              {.userChoice = vague, .multipleChoiceCorrect = true, .spellingCorrect = false},
                                              {.userChoice = unknown, .multipleChoiceCorrect = false, .spellingCorrect = true},
                                              {}});
    // The stages draw the line differently: listening and spelling take the words not known, while
    // multipleChoice also leaves out the vague one, so w1 is spelled but gets no choice question.
    // The unrated w3 is treated like an unknown word.
    const struct
    {
        LearningStage stage;
        QStringList ids;
    } cases[] = {
        {S::wordDetail, {"w0", "w1", "w2", "w3"}},    {S::listening, {"w1", "w2", "w3"}},
        {S::multipleChoice, {"w2", "w3"}},            {S::reviewWrong, {"w2"}},
        {S::spelling, {"w1", "w2", "w3"}},            {S::reviewSpellingWrong, {"w1"}},
        {S::sentenceFill, {"w0", "w1", "w2", "w3"}},  {S::matching, {"w0", "w1", "w2", "w3"}},
        {S::completed, {}},
    };
    for (const auto &c : cases) {
        // An assertion that stops the test, because the table and the group advance together:
        // after one wrong stage the later rows would be compared with the wrong words.
        ASSERT_EQ(group.currentStage, c.stage) << learningStageText(c.stage).toStdString();
        EXPECT_EQ(sortedIds(*group.getWordsForCurrentStage()), c.ids) << learningStageText(c.stage).toStdString();
        group.moveToNextStage();
    }
}

TEST(ProgressiveLearningGroupTest, StageListIsBuiltOncePerStage)
{
    // Twelve default results, so at the start no word counts as known.
    QList<ProgressiveWordResults> results(12);
    ProgressiveLearningGroup group = groupOf(results);

    // On wordDetail the stage list is the master list itself, in served order.
    const ProgressiveWordListPtr detail = group.getWordsForCurrentStage();
    // This compares pointers: it must be the same list object, not one with equal contents. That
    // is why the word replaced in group.words below is seen by currentWord.
    EXPECT_EQ(detail, group.words);
    EXPECT_EQ(detail->at(0)->wordData.id, "w0");
    (*group.words)[0] = group.words->at(0)->copyWith({.userChoice = know});
    EXPECT_EQ(group.currentWord()->userChoice, know);

    group.moveToNextStage();
    const ProgressiveWordListPtr listening = group.getWordsForCurrentStage();
    // w0 was marked known before the move, so listening keeps 12 - 1 = 11 words.
    ASSERT_EQ(listening->size(), 11);
    EXPECT_EQ(group.getWordsForCurrentStage(), listening);
    // Results stored during the stage do not change the running stage's words.
    (*group.words)[1] = group.words->at(1)->copyWith({.userChoice = know});
    EXPECT_EQ(group.getWordsForCurrentStage()->size(), 11);
    // Setting the stage by hand keeps the cached list; moving on builds a fresh one.
    group.currentStage = S::completed;
    EXPECT_EQ(group.getWordsForCurrentStage(), listening);
    group.currentStage = S::listening;
    group.moveToNextStage();
    // The test still holds the listening list, so a newly built list cannot turn up at the same
    // address and pass for the old one.
    EXPECT_NE(group.getWordsForCurrentStage(), listening);
    // By this move w0 and w1 are both known: 12 - 2 = 10.
    EXPECT_EQ(group.getWordsForCurrentStage()->size(), 10);

    // Shuffled off wordDetail: 12 words come out in served order by chance once in 479 million.
    ProgressiveLearningGroup fresh = groupOf(results);
    fresh.moveToNextStage();
    QStringList order;
    for (const auto &word : *fresh.getWordsForCurrentStage())
        order << word->wordData.id;
    QStringList served = order;
    // Sorted by the number after the "w"; sorted as text, "w10" would come before "w2" and the
    // list would not be the served order.
    std::sort(served.begin(), served.end(), [](const QString &a, const QString &b) { return a.mid(1).toInt() < b.mid(1).toInt(); });
    EXPECT_NE(order, served);
}

TEST(ProgressiveLearningGroupTest, IndexMovesAndCompletion)
{
    ProgressiveLearningGroup group = groupOf({{}, {}});
    // A step back from the first word stays at index 0.
    group.moveToPreviousWord();
    EXPECT_EQ(group.currentWordIndex, 0);
    EXPECT_EQ(group.currentWord()->wordData.id, "w0");
    group.moveToNextWord();
    EXPECT_FALSE(group.isCurrentStageCompleted());
    // Steps forward are not stopped at the end: two more from index 1 give 3 in a group of two
    // words. The stage then counts as completed and has no current word, and one step back gives
    // 2, which is still past the end.
    group.moveToNextWord();
    group.moveToNextWord();
    EXPECT_EQ(group.currentWordIndex, 3);
    EXPECT_TRUE(group.isCurrentStageCompleted());
    EXPECT_EQ(group.currentWord(), nullptr);
    group.moveToPreviousWord();
    EXPECT_EQ(group.currentWordIndex, 2);

    while (group.currentStage != S::completed)
        group.moveToNextStage();
    // The move to completed sets the index to 0, yet the stage counts as completed and has no
    // current word, because its list is empty.
    EXPECT_EQ(group.currentWordIndex, 0);
    EXPECT_TRUE(group.isCurrentStageCompleted());
    EXPECT_EQ(group.currentWord(), nullptr);
}

TEST(ProgressiveLearningWordTest, CopyWithSetsButNeverClears)
{
    const ProgressiveLearningWordPtr original =
        ProgressiveLearningWord::create(wordNamed("w"), {.userChoice = vague, .multipleChoiceCorrect = false});
    const ProgressiveLearningWordPtr same = original->copyWith();
    // Even a copy without changes is a new object, so holders of the original never see a later
    // result through it.
    EXPECT_NE(same, original);
    EXPECT_EQ(same->userChoice, vague);
    // True only if a value is stored and it is false; an absent result would not compare equal.
    EXPECT_EQ(same->multipleChoiceCorrect, false);

    // An explicit nullopt means the same as leaving the field out: the false stored earlier stays.
    // A result can be replaced, as the last check shows, but not taken back to absent.
    const ProgressiveLearningWordPtr changed = original->copyWith({.multipleChoiceCorrect = std::nullopt, .spellingCorrect = true});
    EXPECT_EQ(changed->multipleChoiceCorrect, false);
    EXPECT_EQ(changed->spellingCorrect, true);
    EXPECT_FALSE(changed->listeningCorrect);
    EXPECT_EQ(changed->wordData.id, "w");
    EXPECT_FALSE(original->spellingCorrect);

    EXPECT_EQ(original->copyWith({.userChoice = know, .multipleChoiceCorrect = true})->multipleChoiceCorrect, true);
}

TEST(SentenceReconstructionDataTest, WritesItsMapAndShufflesACopy)
{
    SentenceReconstructionData exercise{"s1", "Я люблю чай", "我喜欢茶",
                                        {{"Я", 0}, {"люблю", 1, true, QStringLiteral("喜欢")}, {"чай", 2}}};
    // Compared as text, so the order of keys counts, Cyrillic and Chinese must come out unescaped,
    // and absent values must be written as null. blankIndices is not worked out from the words: it
    // stays empty although word 1 is blank.
    EXPECT_EQ(exercise.toJson().dump(),
              R"({"id":"s1","originalSentence":"Я люблю чай","translation":"我喜欢茶","words":[)"
              R"({"text":"Я","originalIndex":0,"isBlank":false,"translation":null},)"
              R"({"text":"люблю","originalIndex":1,"isBlank":true,"translation":"喜欢"},)"
              R"({"text":"чай","originalIndex":2,"isBlank":false,"translation":null}],)"
              R"("type":"reconstruction","blankIndices":[],"audioUrl":null})");

    const QList<SentenceWord> shuffled = exercise.getShuffledWords();
    ASSERT_EQ(shuffled.size(), 3);
    // The shuffled order is not known, so only the set of indices is compared: nothing lost,
    // nothing doubled. The exercise's own words must keep their order, which the checks on
    // words[0] and words[2] show.
    QList<int> indices;
    for (const SentenceWord &word : shuffled)
        indices << word.originalIndex;
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, QList<int>({0, 1, 2}));
    EXPECT_EQ(exercise.words[0].text, "Я");
    EXPECT_EQ(exercise.words[2].text, "чай");

    const SentenceReconstructionData single{"s2", "Да", "", {{"Да", 0}}};
    EXPECT_EQ(single.getShuffledWords().size(), 1);

    // The elapsed time is in microseconds and is cut to whole seconds, not rounded: 2'999'999
    // gives 2.
    EXPECT_EQ(SentenceReconstructionResult::fromElapsed(true, 2'999'999).timeSpentSeconds, 2);
}

TEST(FlashcardDataTest, WritesEveryFieldInOrder)
{
    FlashcardData card;
    card.id = "w1";
    card.word = "кот";
    card.translation = "猫";
    card.progressLabel = "1/20";
    card.reviewCount = 3;
    // Fields never set are still written, as null or with their defaults, here difficulty 1 and
    // isMastered false.
    EXPECT_EQ(card.toJson().dump(),
              R"({"id":"w1","word":"кот","sentence":null,"translation":"猫","pronunciation":null,"partOfSpeech":null,)"
              R"("exampleSentence":null,"exampleTranslation":null,"grammarNote":null,"note":null,"description":null,)"
              R"("handwriting":null,"progressLabel":"1/20","difficulty":1,"isMastered":false,"reviewCount":3})");
}
