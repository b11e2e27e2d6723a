// The matching board and the spelling check of a progressive session, on the fake clock: taps in
// either order, wrong pairs and their undoing, equal translations, the spoken right pair, the
// results; the cleaning of a spelling, the verdict, its pacing and the refused second submit.
#include <gtest/gtest.h>

#include "fake_learning_speech.h"
#include "signed_in_feature_test.h"

#include "global/services/haptic_feedback_service.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_matching_helper.h"
#include "modules/vocabulary_learning/progressive_learning/helpers/progressive_spelling_helper.h"

#include "container.h"

#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Only the id, the word and the translation are set; the other fields keep their defaults, so a
// test built on these words must not depend on them.
ProgressiveLearningWordPtr entry(const QString &id, const QString &text, const QString &translation)
{
    return ProgressiveLearningWord::create(LearningWordData{.id = id, .word = text, .translation = translation});
}

// One set of fakes per test. SetUp puts the fakes in place before it builds the board, and
// TearDown undoes this in reverse, so the board never outlives what it calls.
class ProgressiveHelpersTest : public zt::SignedInFeatureTest
{
protected:
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        speech = std::make_shared<FakeLearningSpeech>();
        // The factory hands out the same object on every call, so `speech` sees what any helper
        // says or stops. The lambda holds `this`, which is why TearDown has to replace it.
        LearningSpeech::setFactoryForTest([this] { return speech; });
        auto device = std::make_unique<RecordingHapticDevice>();
        // The raw pointer is taken before the move: afterwards `device` is empty and the service
        // owns the recorder. It stays good only while that service lives.
        haptics = device.get();
        zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
        board = std::make_unique<ProgressiveMatchingHelper>();
    }
    void TearDown() override
    {
        board.reset();
        // An empty function drops the lambda that captured this fixture; left in place, it would
        // point to a destroyed object once the test ends.
        LearningSpeech::setFactoryForTest({});
        zt::SignedInFeatureTest::TearDown();
    }
    // A group on its matching stage (the stage list is the group's words, shuffled).
    ProgressiveLearningGroup &matchingGroup(const std::vector<std::pair<QString, QString>> &words)
    {
        ProgressiveWordList list;
        int n = 0;
        for (const auto &[text, translation] : words)
            list.append(entry(QStringLiteral("w%1").arg(++n), text, translation));
        // The fixture owns the group, so the returned reference holds until the next call of this
        // method replaces it.
        group = std::make_unique<ProgressiveLearningGroup>(list);
        group->currentStage = LearningStage::matching;
        return *group;
    }
    // The card of `pair` in a column.
    int russianCard(int pair) const { return int(board->gameData()->russianOrder.indexOf(pair)); }
    // The order list maps a card's place to its pair, and indexOf turns that round: with {2, 0,
    // 1}, pair 0 is on card 1. It needs a prepared board, since gameData() is dereferenced.
    int chineseCard(int pair) const { return int(board->gameData()->chineseOrder.indexOf(pair)); }
    // Pairs are looked up by their Russian text because their numbers need not follow the order of
    // the word list. An unknown text gives -1, which is no valid argument for the look methods
    // below.
    int pairOf(const QString &russian) const
    {
        const auto &pairs = board->gameData()->pairs;
        for (int i = 0; i < pairs.size(); ++i)
            if (pairs.at(i).russian == russian)
                return i;
        return -1;
    }
    QString russianLook(int pair) const { return board->russianCards().at(russianCard(pair)).toMap().value("look").toString(); }
    QString chineseLook(int pair) const { return board->chineseCards().at(chineseCard(pair)).toMap().value("look").toString(); }

    std::shared_ptr<FakeLearningSpeech> speech;
    // Not owned: the haptic service in the container holds the device.
    RecordingHapticDevice *haptics = nullptr;
    std::unique_ptr<ProgressiveLearningGroup> group;
    std::unique_ptr<ProgressiveMatchingHelper> board;
};

// All five translations differ, so any pairing across two entries is a wrong one. The test of
// equal translations needs its own words for that reason.
const std::vector<std::pair<QString, QString>> kFive{{QStringLiteral("дом"), QStringLiteral("房子")},
                                                     {QStringLiteral("кот"), QStringLiteral("猫")},
                                                     {QStringLiteral("вода"), QStringLiteral("水")},
                                                     {QStringLiteral("окно"), QStringLiteral("窗户")},
                                                     {QStringLiteral("книга"), QStringLiteral("书")}};

} // namespace

TEST_F(ProgressiveHelpersTest, TapsInEitherOrderPairAndASecondTapInAColumnReplacesTheFirst)
{
    board->prepareGame(matchingGroup(kFive));
    ASSERT_EQ(board->pairCount(), 5);
    EXPECT_EQ(board->russianCards().size(), 5);
    EXPECT_EQ(board->matchedCount(), 0);
    // A copy is sorted, so the board's own card order stays as it was dealt.
    QList<int> sorted = board->gameData()->chineseOrder;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<int>{0, 1, 2, 3, 4})) << "every pair once in each column";

    const int cat = pairOf(QStringLiteral("кот"));
    const int house = pairOf(QStringLiteral("дом"));
    // Chinese first, then two Russian taps: the first Russian tap already pairs.
    EXPECT_FALSE(board->handleSelection(chineseCard(cat), false));
    // The key joins the text and the card's index, for example 猫|3 for the fourth card, so two
    // cards with the same translation still have different keys.
    EXPECT_EQ(board->selectedChineseKey(), QStringLiteral("猫|%1").arg(chineseCard(cat)));
    EXPECT_EQ(chineseLook(cat), "selected");
    // The result tells whether the board is complete, not whether the pair is right: here one pair
    // of five is made, so a right pairing still returns false.
    EXPECT_FALSE(board->handleSelection(russianCard(cat), true));
    EXPECT_EQ(russianLook(cat), "matched");
    EXPECT_EQ(chineseLook(cat), "matched");
    EXPECT_TRUE(board->selectedChineseKey().isEmpty()) << "the selection is cleared after a pairing";
    EXPECT_EQ(board->selectedRussianIndex(), -1);

    // Two Russian taps in a row: only the second stays selected.
    const int water = pairOf(QStringLiteral("вода"));
    board->handleSelection(russianCard(house), true);
    board->handleSelection(russianCard(water), true);
    EXPECT_EQ(board->selectedRussianWord(), QStringLiteral("вода"));
    EXPECT_EQ(russianLook(house), "normal");
    EXPECT_EQ(russianLook(water), "selected");
    board->handleSelection(chineseCard(water), false);
    EXPECT_EQ(board->matchedCount(), 2);

    // Taps outside the board change nothing.
    EXPECT_FALSE(board->handleSelection(-1, true));
    // With five cards the indices run from 0 to 4, so 5 is the first one past the end.
    EXPECT_FALSE(board->handleSelection(5, false));
    EXPECT_EQ(board->selectedRussianIndex(), -1);
    EXPECT_EQ(board->selectedChineseIndex(), -1);
}

TEST_F(ProgressiveHelpersTest, AWrongPairShowsForAMomentUnlessItsCardIsTappedAgain)
{
    board->prepareGame(matchingGroup(kFive));
    QList<std::pair<int, int>> told;
    board->onWrongMatch = [&](int ru, int zh) { told.append({ru, zh}); };
    const int house = pairOf(QStringLiteral("дом"));
    const int cat = pairOf(QStringLiteral("кот"));
    // Emptied so that the comparison with a whole list below sees only the events of this pair.
    haptics->events.clear();
    board->handleSelection(russianCard(house), true);
    board->handleSelection(chineseCard(cat), false);
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{russianCard(house), chineseCard(cat)}})) << "told with the card indices";
    EXPECT_EQ(haptics->events, QStringList{"heavy"});
    EXPECT_EQ(russianLook(house), "wrong");
    EXPECT_EQ(chineseLook(cat), "wrong");
    // A wrong pair is held in `matches` while it shows, but matchedCount() leaves it out.
    EXPECT_EQ(board->matchedCount(), 0);
    time.advance(1199ms);
    // `matches` goes from the Russian card's pair to the Chinese card's pair, so дом wrongly
    // joined to 猫 is stored as house -> cat. The -1 stands for no entry.
    EXPECT_EQ(board->gameData()->matches.value(house, -1), cat) << "still shown";
    time.advance(1ms);
    EXPECT_FALSE(board->gameData()->matches.contains(house)) << "undone at 1.2 s";
    EXPECT_EQ(russianLook(house), "normal");
    EXPECT_EQ(chineseLook(cat), "normal");

    // Re-tapped within the 1.2 s: gone at once, and the right pair made then stays.
    board->handleSelection(russianCard(house), true);
    board->handleSelection(chineseCard(cat), false);
    time.advance(300ms);
    board->handleSelection(russianCard(house), true);
    EXPECT_FALSE(board->gameData()->matches.contains(house));
    EXPECT_EQ(russianLook(house), "selected");
    board->handleSelection(chineseCard(house), false);
    // The wrong pair was made 300 ms before the right one, so this reaches 1800 ms after it, well
    // past the 1200 ms at which its undo falls due.
    time.advance(1500ms);
    EXPECT_EQ(russianLook(house), "matched") << "the old undo leaves a changed pair alone";

    // A wrong pair shown on a Chinese card is undone by tapping that card too.
    const int water = pairOf(QStringLiteral("вода"));
    board->handleSelection(chineseCard(cat), false);
    board->handleSelection(russianCard(water), true);
    board->handleSelection(chineseCard(cat), false);
    // The tapped card is the value side of the entry, and the key is the Russian pair: the undo
    // has to find water from the Chinese card.
    EXPECT_FALSE(board->gameData()->matches.contains(water));
    EXPECT_EQ(chineseLook(cat), "selected");
}

TEST_F(ProgressiveHelpersTest, EqualTranslationsPairEitherWayAndTheLastPairCompletes)
{
    ProgressiveLearningGroup &g = matchingGroup({{QStringLiteral("идти"), QStringLiteral("走")},
                                                 {QStringLiteral("ходить"), QStringLiteral("走")},
                                                 {QStringLiteral("дом"), QStringLiteral("房子")}});
    board->prepareGame(g);
    const int go = pairOf(QStringLiteral("идти"));
    const int walk = pairOf(QStringLiteral("ходить"));
    const int house = pairOf(QStringLiteral("дом"));
    haptics->events.clear();
    // Across: идти with ходить's card and the other way round.
    EXPECT_FALSE(board->handleSelection(russianCard(go), true) || board->handleSelection(chineseCard(walk), false));
    // The first tap returned false, so the || went on to the second one. The medium event shows
    // that the pair counts as right by its translation text, although the cards belong to
    // different pairs.
    EXPECT_EQ(haptics->events, QStringList{"medium"});
    EXPECT_EQ(speech->calls.filter(QStringLiteral("speak:идти:ru@")).size(), 1) << "a right pair is spoken once, in Russian";
    // The two cards left over from the crossing: they too share 走, so no word is stranded without
    // a partner.
    board->handleSelection(chineseCard(go), false);
    EXPECT_FALSE(board->handleSelection(russianCard(walk), true));
    EXPECT_EQ(chineseLook(go), "matched");
    EXPECT_EQ(chineseLook(walk), "matched");
    EXPECT_EQ(board->matchedCount(), 2);
    EXPECT_FALSE(board->isComplete());
    board->handleSelection(russianCard(house), true);
    EXPECT_TRUE(board->handleSelection(chineseCard(house), false)) << "the last right pair completes the board";
    EXPECT_TRUE(board->isComplete());
    EXPECT_EQ(speech->spoken, (QStringList{QStringLiteral("идти"), QStringLiteral("ходить"), QStringLiteral("дом")}));

    // The return value is the number of right pairs, crossed ones included, and the verdicts are
    // written into the group's own words, which the loop below reads.
    EXPECT_EQ(board->checkResults(g), 3);
    for (const auto &w : *g.words)
        EXPECT_EQ(w->matchingCorrect, true) << w->wordData.word.toStdString();
}

TEST_F(ProgressiveHelpersTest, NoBoardWithoutStageWords)
{
    ProgressiveLearningGroup empty{ProgressiveWordList{}};
    empty.currentStage = LearningStage::matching;
    board->prepareGame(empty);
    EXPECT_FALSE(board->hasBoard());
    // Index 0 would be the first card of any real board; without one the tap is refused. The card
    // lookups of the fixture cannot be used here, as they read gameData().
    EXPECT_FALSE(board->handleSelection(0, true));
    EXPECT_EQ(board->checkResults(empty), 0);
}

// The spelling check's cleaning: punctuation and symbols out, outer spaces trimmed, inner runs
// made one, case folded; ё and е stay different.
TEST_F(ProgressiveHelpersTest, SpellingCleaningTable)
{
    const struct
    {
        const char *answer;
        const char *word;
        bool right;
    } cases[] = {
        {"  Книга!  ", "книга", true},
        {"кни-га", "книга", true},
        {"елка", "ёлка", false},
        {"ёлка", "ёлка", true},
        {"до  свидания", "до свидания", true},
        {" МОСКВА ", "Москва", true},
        {"«Москва»?", "Москва", true},
        {"кинга", "книга", false},
        {"", "книга", false},
        {"за\u0301мок", "замок", false},
    };
    // The last row keeps its combining accent, which is neither punctuation nor a symbol: six
    // characters against the five of замок. In кни-га the hyphen goes without leaving a space, so
    // the halves join.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ProgressiveSpellingHelper::isRightSpelling(QString::fromUtf8(c.answer), QString::fromUtf8(c.word)), c.right);
    }
    // Without the comma and the brackets, a tab and a space are left between a and b; that run
    // becomes one space, and the outer spaces go.
    EXPECT_EQ(ProgressiveSpellingHelper::_cleanInput(QStringLiteral(" a,\t b (c) ")), QStringLiteral("a b c"));
}

// Right, then wrong, then "再次拼写" and right again; the pacing of each on the fake clock.
TEST_F(ProgressiveHelpersTest, SpellingVerdictsArePacedAndASecondSubmitIsRefused)
{
    ProgressiveLearningGroup g(ProgressiveWordList{entry("b", QStringLiteral("книга"), QStringLiteral("书")),
                                                   entry("t", QStringLiteral("ёлка"), QStringLiteral("枞树"))});
    ProgressiveSpellingHelper check;
    int nexts = 0;
    int wrongs = 0;
    const auto next = [&] { ++nexts; };
    const auto wrong = [&] { ++wrongs; };

    check.setUserInput(QStringLiteral(" Книга! "));
    EXPECT_TRUE(check.submitAnswer(g, g.words->at(0), next, wrong));
    EXPECT_TRUE(check.showResult());
    EXPECT_EQ(g.words->at(0)->spellingCorrect, true);
    EXPECT_TRUE(speech->calls.first().startsWith("stop@")) << "audio stops on submit";
    // A refusal returns false just as a wrong answer does, but it must not call `wrong`: the count
    // of exactly 1 after the misspelling further down depends on that.
    EXPECT_FALSE(check.submitAnswer(g, g.words->at(0), next, wrong)) << "refused while the result shows";
    time.advance(1499ms);
    EXPECT_EQ(nexts, 0);
    time.advance(1ms);
    EXPECT_EQ(nexts, 1) << "one move on, however often it was submitted";
    // Leaves time for a second move that the refused submit might have queued.
    time.advance(2000ms);
    EXPECT_EQ(nexts, 1);
    // Clears the shown result, without which the next submitAnswer would be refused.
    check.moveToNext();
    EXPECT_FALSE(check.showResult());
    EXPECT_TRUE(check.userInput().isEmpty());

    // Only the spoken words are emptied, so that книга's part of the test cannot affect the check
    // for silence below.
    speech->spoken.clear();
    check.setUserInput(QStringLiteral("елка"));
    EXPECT_FALSE(check.submitAnswer(g, g.words->at(1), next, wrong));
    EXPECT_EQ(wrongs, 1) << "told at once";
    EXPECT_EQ(g.words->at(1)->spellingCorrect, false);
    time.advance(499ms);
    EXPECT_TRUE(speech->spoken.isEmpty());
    time.advance(1ms);
    EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("ёлка")}) << "the right word half a second later";
    // 3500 ms after the submit, far beyond the 1500 ms after which a right answer moves on;
    // `nexts` still holds the 1 from книга.
    time.advance(3000ms);
    EXPECT_EQ(nexts, 1) << "the stage stays on the word";
    EXPECT_TRUE(check.showResult());

    check.retry();
    EXPECT_FALSE(check.showResult());
    EXPECT_TRUE(check.userInput().isEmpty());
    check.setUserInput(QStringLiteral("ёлка"));
    // Accepted because retry() took the old result away; the verdict is kept on the word itself,
    // so this one overwrites the false.
    EXPECT_TRUE(check.submitAnswer(g, g.words->at(1), next, wrong));
    EXPECT_EQ(g.words->at(1)->spellingCorrect, true) << "the second verdict replaces the first";

    // A word not in the group: nothing recorded.
    check.retry();
    check.setUserInput(QStringLiteral("кот"));
    // The word is a fresh object that the group does not hold, so the verdict has no entry to go
    // to, and the group must not gain one.
    check.submitAnswer(g, entry("x", QStringLiteral("кот"), QStringLiteral("猫")), next, wrong);
    EXPECT_EQ(g.words->size(), 2);
}
