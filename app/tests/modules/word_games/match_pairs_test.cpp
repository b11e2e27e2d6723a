/*
 * Plays the pair matching game by tapping card indices and checks the counters, dialogs and dealt
 * levels that come out. A test deals with play(), taps through tapCard() and then moves the fake
 * clock with the fixture's pass(), because turned pairs settle and dialogs open only after a
 * delay. The helpers find partners and wrong cards by reading the board, so the tests do not
 * depend on the order of the cards.
 */
#include "word_games_fixture.h"

#include "modules/word_games/match_pairs_game.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

class MatchPairsTest : public WordGamesTest
{
protected:
    // Closes the game while the base fixture still stands. The null check serves tests that deal
    // nothing, and a test may already have closed the game, so onClose() has to bear a second
    // call.
    void TearDown() override
    {
        if (game)
            game->onClose();
        game.reset();
        WordGamesTest::TearDown();
    }
    // `count` may be at most 13, the length of both tables. All ids and translations differ, so
    // nothing here makes the game hold a word back for a later level.
    static QList<GameWord> words(int count)
    {
        static const char *const russian[] = {"дом", "кот", "вода", "хлеб", "мама", "окно", "стол",
                                              "сыр", "рука", "ночь", "город", "книга", "море"};
        static const char *const chinese[] = {"房子", "猫", "水", "面包", "妈妈", "窗户", "桌子",
                                              "奶酪", "手", "夜晚", "城市", "书", "海"};
        QList<GameWord> list;
        for (int i = 0; i < count; ++i)
            list << word(QString::number(i), QString::fromUtf8(russian[i]), QString::fromUtf8(chinese[i]));
        return list;
    }
    void play(const QList<GameWord> &list)
    {
        game = std::make_unique<MatchPairsGame>();
        game->useWords(list);
    }
    // The index of the other card of `index`'s pair.
    int partner(int index) const
    {
        // Key and opposite language must both fit: by key alone, two Russian cards of words
        // sharing an id would count as partners.
        const GameCard &card = game->cards().at(index);
        for (int i = 0; i < game->cards().size(); ++i)
            if (i != index && game->cards().at(i).pairKey == card.pairKey && game->cards().at(i).isRussian != card.isRussian)
                return i;
        return -1;
    }
    // Gives the first card with another key, in either language. On a fresh six-word board
    // stranger(0) is card 1 or 2, since only one of them can be card 0's partner; a one-word board
    // gives -1.
    int stranger(int index) const
    {
        for (int i = 0; i < game->cards().size(); ++i)
            if (game->cards().at(i).pairKey != game->cards().at(index).pairKey)
                return i;
        return -1;
    }
    // Matches every pair of the level, perfectly.
    void solveLevel()
    {
        for (int i = 0; i < game->cards().size(); ++i) {
            // The second card of a pair is already matched when the loop reaches it; skipping it
            // keeps the count at one move per pair.
            if (game->matched().contains(i))
                continue;
            game->tapCard(i);
            game->tapCard(partner(i));
            pass(MatchPairsGame::matchPause + 10ms);
        }
    }
    QString dialogTitle() const { return game->dialog().value(QStringLiteral("title")).toString(); }
    QStringList dialogLines() const { return game->dialog().value(QStringLiteral("lines")).toStringList(); }

    // Held by the fixture so that TearDown can close it even when a failed ASSERT leaves the test
    // early.
    std::unique_ptr<MatchPairsGame> game;
};

} // namespace

TEST_F(MatchPairsTest, LevelsHoldSixWordsAndTheLastWhatIsLeft)
{
    struct Case
    {
        int words;
        QList<int> cardsPerLevel;
    };
    // Each word makes two cards: 13 words fall into levels of 6, 6 and 1, so the boards hold 12,
    // 12 and 2 cards.
    for (const Case &c : {Case{12, {12, 12}}, Case{13, {12, 12, 2}}, Case{5, {10}}, Case{1, {2}}}) {
        play(words(c.words));
        EXPECT_EQ(MatchPairsGame::levelCount(c.words), c.cardsPerLevel.size()) << c.words;
        for (int level = 0; level < c.cardsPerLevel.size(); ++level) {
            ASSERT_EQ(game->level(), level + 1) << c.words;
            EXPECT_EQ(game->cards().size(), c.cardsPerLevel.at(level)) << c.words << " level " << level + 1;
            solveLevel();
            pass(MatchPairsGame::levelDialogDelay);
            // value(0) is an empty string when there are no actions, so a dialog that did not open
            // fails the next check instead of reading out of range.
            const QString action = game->dialog().value(QStringLiteral("actions")).toStringList().value(0);
            EXPECT_EQ(action, level + 1 < c.cardsPerLevel.size() ? QStringLiteral("下一关") : QStringLiteral("完成"));
            game->dialogAction(action);
        }
        pass(MatchPairsGame::finalDialogDelay);
        EXPECT_EQ(dialogTitle(), QStringLiteral("🎉 恭喜完成所有关卡！")) << c.words;
        EXPECT_EQ(dialogLines().value(2), QStringLiteral("完成关卡数: %1").arg(c.cardsPerLevel.size()));
    }
}

TEST_F(MatchPairsTest, MovesAndPairsAreCountedPerLevelAndInTotal)
{
    play(words(12));
    EXPECT_EQ(game->levelText(), QStringLiteral("第1关"));
    EXPECT_EQ(game->pairsText(), QStringLiteral("0/12"));
    // One wrong move first.
    game->tapCard(0);
    game->tapCard(stranger(0));
    EXPECT_EQ(game->moves(), 1);
    // The wrong pair must turn back first: while two cards are selected further taps turn nothing,
    // and solveLevel() would lose its first ones.
    pass(MatchPairsGame::mismatchPause + 10ms);
    EXPECT_FALSE(game->firstSelected());
    solveLevel();
    // Two taps make one move: the wrong pair and six right ones give 7.
    EXPECT_EQ(game->moves(), 7);
    EXPECT_EQ(game->pairsText(), QStringLiteral("6/12"));
    pass(MatchPairsGame::levelDialogDelay);
    EXPECT_EQ(dialogTitle(), QStringLiteral("🎉 第 1 关完成！"));
    EXPECT_EQ(dialogLines(), QStringList{QStringLiteral("本关移动次数: 7")});
    game->dialogAction(QStringLiteral("下一关"));
    EXPECT_EQ(game->pairsText(), QStringLiteral("0/12"));
    EXPECT_EQ(game->moves(), 0);
    solveLevel();
    EXPECT_EQ(game->moves(), 6) << "a perfect level of six words";
    pass(MatchPairsGame::levelDialogDelay);
    // The total joins the dialog from the second level on: 7 moves before and 6 now make 13.
    EXPECT_EQ(dialogLines(), (QStringList{QStringLiteral("本关移动次数: 6"), QStringLiteral("总移动次数: 13")}));
    game->dialogAction(QStringLiteral("完成"));
    pass(MatchPairsGame::finalDialogDelay);
    EXPECT_EQ(dialogLines().value(1), QStringLiteral("总移动次数: 13"));
    game->dialogAction(QStringLiteral("再来一局"));
    EXPECT_EQ(game->level(), 1);
    EXPECT_EQ(game->totalMoves(), 0);
    EXPECT_EQ(game->matchedCount(), 0);
}

TEST_F(MatchPairsTest, TapsOnSelectedOrMatchedCardsAndATapDuringAWrongPairTurnNothing)
{
    play(words(6));
    game->tapCard(0);
    game->tapCard(0);
    EXPECT_EQ(game->moves(), 0) << "the selected card is not turned back";
    const int other = stranger(0);
    game->tapCard(other);
    // The partner of card 0 would match it if the tap got through, so it shows best that a third
    // card is ignored while the wrong pair is open.
    const int third = partner(0);
    game->tapCard(third);
    EXPECT_EQ(game->secondSelected(), other);
    EXPECT_EQ(game->moves(), 1);
    EXPECT_FALSE(game->cardsView().at(third).toMap().value(QStringLiteral("faceUp")).toBool());
    pass(MatchPairsGame::mismatchPause + 10ms);
    game->tapCard(0);
    game->tapCard(third);
    EXPECT_TRUE(game->matched().contains(0));
    pass(MatchPairsGame::matchPause + 10ms);
    game->tapCard(0);
    EXPECT_FALSE(game->firstSelected()) << "a matched card takes no taps";
}

TEST_F(MatchPairsTest, CardsPairByIdAcrossWordsThatShareIt)
{
    play({word("7", "дом", "房子"), word("7", "здание", "建筑")});
    // Four cards share the key "7" here, so the two wanted ones are looked up by their text; the
    // Russian card of one word must match the Chinese card of the other.
    int russian = -1, chinese = -1;
    for (int i = 0; i < game->cards().size(); ++i) {
        if (game->cards().at(i).isRussian && game->cards().at(i).word.word == QStringLiteral("дом"))
            russian = i;
        if (!game->cards().at(i).isRussian && game->cards().at(i).word.translation == QStringLiteral("建筑"))
            chinese = i;
    }
    game->tapCard(russian);
    game->tapCard(chinese);
    EXPECT_TRUE(game->matched().contains(russian));
    EXPECT_TRUE(game->matched().contains(chinese));
}

// Words that share a meaning (aspect partners, зонт and зонтик) are dealt into different levels,
// so no Chinese card on the board can be read as two Russian words'; the others keep their order.
TEST_F(MatchPairsTest, WordsSharingAMeaningNeverMeetInALevel)
{
    // Dealt in order, зонтик is held back by зонт and дать by давать, so the first level fills up
    // with дом, кот, вода and окно. The bracketed aspect note does not keep two meanings from
    // counting as shared.
    const QList<GameWord> list{word("1", "зонт", "伞；雨伞"), word("2", "зонтик", "伞；雨伞"), word("3", "дом", "房子"),
                               word("4", "давать", "给；让（未完成体）"), word("5", "дать", "给；让（完成体）"),
                               word("6", "кот", "猫"), word("7", "вода", "水"), word("8", "окно", "窗户")};
    play(list);
    QStringList first;
    for (const GameCard &card : game->cards())
        if (card.isRussian)
            first << card.word.word;
    first.sort();
    EXPECT_EQ(first, QStringList({"вода", "давать", "дом", "зонт", "кот", "окно"}));
    ASSERT_EQ(game->levels().size(), 2);
    QStringList second;
    for (const GameWord &w : game->levels().at(1))
        second << w.word;
    EXPECT_EQ(second, QStringList({"зонтик", "дать"}));

    // A Russian card matches every Chinese card that reads its translation, whoever's it is.
    EXPECT_TRUE(MatchPairsGame::isPair({list[0], true, "1"}, {list[1], false, "2"}));
    EXPECT_FALSE(MatchPairsGame::isPair({list[0], true, "1"}, {list[1], true, "2"}));
    EXPECT_FALSE(MatchPairsGame::isPair({list[3], true, "4"}, {list[4], false, "5"})) << "the aspects read apart";

    // Over every stand-in book, dealt whole and in the hub's twelve-word lists.
    const QMap<QString, QList<GameWord>> books = standInBooks();
    // standInBooks() returns an empty map when its data cannot be opened; without this floor the
    // loops below would check nothing and still pass.
    ASSERT_GE(books.size(), 16);
    for (auto book = books.cbegin(); book != books.cend(); ++book) {
        QList<QList<GameWord>> lists;
        lists << book.value();
        // Overlapping windows: a book of 20 words gives lists starting at 0, 3 and 6, and one
        // under twelve words is dealt only whole.
        for (qsizetype at = 0; at + 12 <= book.value().size(); at += 3)
            lists << book.value().mid(at, 12);
        for (const QList<GameWord> &words : std::as_const(lists)) {
            const QList<QList<GameWord>> levels = MatchPairsGame::dealLevels(words);
            qsizetype dealt = 0;
            for (const QList<GameWord> &level : levels) {
                EXPECT_LE(level.size(), MatchPairsGame::wordsPerLevel);
                dealt += level.size();
                for (qsizetype i = 0; i < level.size(); ++i)
                    for (qsizetype j = i + 1; j < level.size(); ++j)
                        EXPECT_FALSE(level[i].sharesSenseWith(level[j]))
                            << book.key().toStdString() << ": " << level[i].word.toStdString() << " / " << level[j].word.toStdString();
            }
            // Keeping words apart must not lose any: the level sizes have to add up to the whole
            // list.
            EXPECT_EQ(dealt, words.size()) << book.key().toStdString();
        }
    }
}

TEST_F(MatchPairsTest, EveryOrderOfThreeItemsIsAboutEquallyLikely)
{
    std::map<QList<int>, int> orders;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        // Starts from the same order on every draw; shuffling the last result again could even out
        // a biased shuffle and hide it.
        QList<int> items{1, 2, 3};
        random->shuffle(items);
        ++orders[items];
    }
    // An order that was never drawn has no entry, so the loop below would not notice it. Each of
    // the six should come up about 1000 times, give or take 200.
    ASSERT_EQ(orders.size(), 6u);
    for (const auto &[order, count] : orders)
        EXPECT_NEAR(count, draws / 6, draws / 30);
}

TEST_F(MatchPairsTest, NoDelayedStepRunsAfterThePageCloses)
{
    play(words(6));
    game->tapCard(0);
    game->tapCard(stranger(0));
    game->onClose();
    // The wrong pair's turn back is still pending at the close. Had it run, the second selection
    // would be gone; the two seconds must outlast mismatchPause for this to prove anything.
    pass(2s);
    EXPECT_TRUE(game->secondSelected().has_value());
}
