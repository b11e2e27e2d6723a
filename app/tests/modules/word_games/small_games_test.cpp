#include "word_games_fixture.h"

#include "modules/word_games/puzzle_game.h"
#include "modules/word_games/word_chain_game.h"
#include "modules/word_games/word_spot_game.h"

#include <gtest/gtest.h>

#include <set>

using namespace std::chrono_literals;

namespace {

class SmallGamesTest : public WordGamesTest
{
protected:
    template<typename Game>
    std::unique_ptr<Game> play(const QList<GameWord> &words)
    {
        auto game = std::make_unique<Game>();
        game->useWords(words);
        return game;
    }
    // Taps the tile holding `letter` (the first one).
    static void tapLetter(PuzzleGame &game, const QString &letter) { game.selectLetter(int(game.tiles().indexOf(letter))); }
};

} // namespace

TEST_F(SmallGamesTest, PuzzleHintsPlaceTheNextRightLetterAndAFullWrongAnswerIsReshuffled)
{
    auto game = play<PuzzleGame>({word("1", "мама", "妈妈"), word("2", "кот", "猫")});
    ASSERT_TRUE(game->hasWord());
    EXPECT_EQ(game->tiles().size(), 4);
    tapLetter(*game, QStringLiteral("а")); // wrong at the first place
    game->useHint();
    EXPECT_EQ(game->placed(), (QStringList{"а", "а"})) << "the hint gives the letter of the second place";
    EXPECT_EQ(game->hintsUsed(), 1);
    game->useHint(); // needs м: the first of the two
    EXPECT_EQ(game->placed(), (QStringList{"а", "а", "м"}));
    EXPECT_EQ(game->tiles(), QStringList{"м"});
    tapLetter(*game, QStringLiteral("м"));
    EXPECT_EQ(game->feedback(), QStringLiteral("❌ 错误，请重试"));
    game->useHint();
    EXPECT_EQ(game->hintsUsed(), 2) << "a hint on a full answer is not counted";
    // Undo during the pause does not stop the reshuffle.
    game->removeLastLetter();
    EXPECT_EQ(game->placed().size(), 3);
    pass(PuzzleGame::pause + 10ms);
    EXPECT_TRUE(game->placed().isEmpty());
    EXPECT_EQ(game->tiles().size(), 4);
    EXPECT_EQ(game->solvedWords(), 0);

    for (const char *letter : {"м", "а", "м", "а"})
        tapLetter(*game, QString::fromUtf8(letter));
    EXPECT_EQ(game->solvedWords(), 1);
    EXPECT_EQ(game->feedback(), QStringLiteral("✅ 正确！"));
    pass(PuzzleGame::pause + 10ms);
    EXPECT_EQ(game->translation(), QStringLiteral("猫"));
    EXPECT_EQ(game->solvedText(), QStringLiteral("1/2"));
}

// What the learner does in the red pause after a full wrong answer is not thrown away by that
// answer's reshuffle: a word then solved stays solved on the board until the next word comes, and
// a second wrong answer is reshuffled once, a full pause after itself, so the letters placed after
// that reshuffle stay.
TEST_F(SmallGamesTest, APuzzleReshuffleActsOnlyOnTheWrongAnswerStillStanding)
{
    struct Case
    {
        const char *name;
        // Typed in the pause after "кто" was answered "окт": every letter undone, then these.
        QStringList retyped;
        int solved;
    };
    const Case cases[] = {
        {"solved in the pause", {"к", "т", "о"}, 1},
        {"wrong again in the pause", {"т", "к", "о"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto game = play<PuzzleGame>({word("1", "кто", "谁"), word("2", "да", "是")});
        for (const char *letter : {"о", "к", "т"})
            tapLetter(*game, QString::fromUtf8(letter));
        ASSERT_EQ(game->feedback(), QStringLiteral("❌ 错误，请重试"));
        pass(PuzzleGame::pause / 2);
        for (int i = 0; i < 3; ++i)
            game->removeLastLetter();
        for (const QString &letter : c.retyped)
            tapLetter(*game, letter);
        ASSERT_EQ(game->solvedWords(), c.solved);
        const QStringList answered = game->placed();
        ASSERT_EQ(answered.size(), 3);
        // The first answer's pause ends: it no longer stands.
        pass(PuzzleGame::pause / 2 + 10ms);
        EXPECT_EQ(game->placed(), answered);
        if (c.solved) {
            pass(PuzzleGame::pause / 2);
            EXPECT_EQ(game->translation(), QStringLiteral("是"));
            EXPECT_TRUE(game->placed().isEmpty());
            continue;
        }
        // The second answer's own pause ends: reshuffled, then what the learner places stays.
        pass(PuzzleGame::pause / 2);
        EXPECT_TRUE(game->placed().isEmpty());
        EXPECT_EQ(game->tiles().size(), 3);
        tapLetter(*game, QStringLiteral("к"));
        pass(2 * PuzzleGame::pause);
        EXPECT_EQ(game->placed(), QStringList{"к"});
        EXPECT_EQ(game->translation(), QStringLiteral("谁"));
    }
}

TEST_F(SmallGamesTest, ASolvedPuzzleWordTakesNoMoreInputWhileTheNextOneComes)
{
    auto game = play<PuzzleGame>({word("1", "да", "是"), word("2", "кот", "猫"), word("3", "нет", "不")});
    for (const char *letter : {"д", "а"})
        tapLetter(*game, QString::fromUtf8(letter));
    ASSERT_EQ(game->solvedWords(), 1);
    // Undo, the same tile again and a hint during the green pause change nothing: the word is
    // counted once and the next word is not skipped.
    game->removeLastLetter();
    tapLetter(*game, QStringLiteral("а"));
    game->useHint();
    EXPECT_EQ(game->placed(), (QStringList{"д", "а"}));
    EXPECT_EQ(game->solvedWords(), 1);
    EXPECT_EQ(game->hintsUsed(), 0);
    pass(PuzzleGame::pause + 10ms);
    EXPECT_EQ(game->translation(), QStringLiteral("猫"));
    EXPECT_EQ(game->solvedText(), QStringLiteral("1/3"));
}

TEST_F(SmallGamesTest, PuzzleTilesAreTheWordsUnitsAndTheLastWordOpensTheDialog)
{
    auto game = play<PuzzleGame>({word("1", "кто-то", "某人")});
    EXPECT_EQ(game->slotCount(), 6);
    EXPECT_TRUE(game->tiles().contains(QStringLiteral("-")));
    EXPECT_EQ(PuzzleGame::tileSizeFor(5), 52);
    EXPECT_EQ(PuzzleGame::tileSizeFor(8), 46);
    EXPECT_EQ(PuzzleGame::tileSizeFor(11), 40);
    EXPECT_EQ(PuzzleGame::tileSizeFor(12), 36);
    for (int i = 0; i < 6; ++i)
        game->useHint();
    EXPECT_EQ(game->solvedWords(), 1);
    pass(PuzzleGame::pause + PuzzleGame::completionDelay + 10ms);
    EXPECT_EQ(game->dialog().value(QStringLiteral("title")).toString(), QStringLiteral("🎉 恭喜完成！"));
    EXPECT_EQ(game->dialog().value(QStringLiteral("lines")).toStringList().value(2), QStringLiteral("使用提示: 6 次"));
}

// The last word solved stays solved: neither before its dialog opens nor once the dialog is
// dismissed can undo take its letters back and count it a second time.
TEST_F(SmallGamesTest, TheLastSolvedPuzzleWordStaysSolvedUnderAndAfterItsDialog)
{
    auto game = play<PuzzleGame>({word("1", "да", "是")});
    for (const char *letter : {"д", "а"})
        tapLetter(*game, QString::fromUtf8(letter));
    pass(PuzzleGame::pause + 10ms);
    ASSERT_TRUE(game->dialog().isEmpty()) << "the dialog comes after its own delay";
    // Undo, the tile again and a hint change nothing.
    const auto tryAgain = [&game](const char *when) {
        EXPECT_FALSE(game->canUndo()) << when;
        game->removeLastLetter();
        tapLetter(*game, QStringLiteral("а"));
        game->useHint();
        EXPECT_EQ(game->placed(), (QStringList{"д", "а"})) << when;
        EXPECT_EQ(game->solvedText(), QStringLiteral("1/1")) << when;
        EXPECT_EQ(game->hintsUsed(), 0) << when;
    };
    tryAgain("before the dialog");
    pass(PuzzleGame::completionDelay + 10ms);
    ASSERT_FALSE(game->dialog().isEmpty());
    EXPECT_EQ(game->dialog().value(QStringLiteral("lines")).toStringList().value(0), QStringLiteral("完成单词: 1"));
    game->dismissDialog();
    tryAgain("after the dialog");
    pass(PuzzleGame::pause + PuzzleGame::completionDelay + 10ms);
    EXPECT_TRUE(game->dialog().isEmpty()) << "no second dialog";
    // Playing again opens the word anew.
    game->initializeGame();
    EXPECT_TRUE(game->placed().isEmpty());
    tapLetter(*game, QStringLiteral("д"));
    EXPECT_TRUE(game->canUndo());
}

TEST_F(SmallGamesTest, AMisspellingMovesOneCharacterOneCodeAndATwoLetterWordGivesThreeOfItsFour)
{
    EXPECT_EQ(WordSpotGame::generateWrongWord(QStringLiteral("я"), *random), QStringLiteral("я"));
    std::set<QString> variants;
    for (int i = 0; i < 400; ++i)
        variants.insert(WordSpotGame::generateWrongWord(QStringLiteral("да"), *random));
    EXPECT_EQ(variants, (std::set<QString>{"еа", "га", "дб", "дЯ"})) << "а less one is Я";

    auto game = play<WordSpotGame>({word("1", "да", "是"), word("2", "я", "我"), word("3", "дом", "房子")});
    ASSERT_TRUE(game->hasQuestion());
    QStringList options = game->options();
    EXPECT_EQ(options.count(QStringLiteral("да")), 1);
    EXPECT_EQ(std::set<QString>(options.begin(), options.end()).size(), 4u);
    EXPECT_EQ(game->misspelt().size(), 3);
    game->selectAnswer(int(options.indexOf(QStringLiteral("да"))));
    EXPECT_EQ(game->correct(), 0) << "choosing the right form counts as wrong";
    game->selectAnswer(game->misspelt().first());
    EXPECT_EQ(game->answered(), 1) << "one answer a question";
    pass(WordSpotGame::pause + 10ms);
    EXPECT_EQ(game->index(), 2) << "the one-letter word is skipped, not looped on";
    game->selectAnswer(game->misspelt().first());
    EXPECT_EQ(game->correct(), 1);
    EXPECT_EQ(game->accuracyText(), QStringLiteral("50%"));
    const QStringList last = game->options();
    pass(WordSpotGame::pause + WordSpotGame::completionDelay + 10ms);
    EXPECT_EQ(game->dialog().value(QStringLiteral("lines")).toStringList().value(0), QStringLiteral("完成题目: 2"));
    // The answered last question stays on the board under the dialog and after a tap outside it,
    // rather than giving way to the loading view.
    game->dismissDialog();
    EXPECT_TRUE(game->hasQuestion());
    EXPECT_EQ(game->options(), last);
    EXPECT_TRUE(game->isAnswered());
    game->selectAnswer(game->misspelt().first());
    EXPECT_EQ(game->answered(), 2) << "the finished board takes no answer";
}

TEST_F(SmallGamesTest, TheSpotTimerShowsMinutesAndSeconds)
{
    EXPECT_EQ(WordSpotGame::formatElapsed(187'000), QStringLiteral("03:07"));
    EXPECT_EQ(WordSpotGame::formatElapsed(4'502'000), QStringLiteral("75:02"));
    EXPECT_EQ(WordSpotGame::formatElapsed(0), QStringLiteral("00:00"));
}

TEST_F(SmallGamesTest, ChainAnswersIgnoreCaseAndOuterSpaceAndTheFirstHintIsTheFirstLetter)
{
    struct Case
    {
        const char *input;
        bool right;
    };
    for (const Case c : {Case{"  Доброе утро ", true}, Case{"ДОБРОЕ УТРО", true}, Case{"доброе  утро", false},
                         Case{"доброеутро", false}}) {
        EXPECT_EQ(WordChainGame::isRight(QString::fromUtf8(c.input), QStringLiteral("доброе утро")), c.right) << c.input;
    }
    EXPECT_FALSE(WordChainGame::isRight(QStringLiteral("молоко"), QStringLiteral("молоко́"))) << "the stress mark counts";

    auto game = play<WordChainGame>({word("1", "мама", "妈妈"), word("2", "кот", "猫"), word("3", "дом", "房子")});
    EXPECT_EQ(game->hint(), QStringLiteral("首字母: м"));
    game->setInput(QStringLiteral("   "));
    game->submitAnswer();
    EXPECT_FALSE(game->isAnswered()) << "a blank input is not submitted";
    game->setInput(QStringLiteral(" Мама "));
    game->submitAnswer();
    EXPECT_EQ(game->result(), QStringLiteral("right"));
    game->setInput(QStringLiteral("x"));
    game->submitAnswer();
    EXPECT_EQ(game->answered(), 1) << "locked during the pause";
    pass(WordChainGame::pause - 10ms);
    EXPECT_EQ(game->index(), 0);
    pass(20ms);
    EXPECT_EQ(game->index(), 1);
    EXPECT_TRUE(game->hint() == QStringLiteral("首字母: к") || game->hint() == QStringLiteral("前一个单词尾字母: а"))
        << game->hint().toStdString();
}

// The words are asked in chain order, and whichever hint a step shows, the answer starts with its
// letter: the last letter of the word before (ь, ъ, ы and stress marks passed over) only when the
// answer does begin with it.
TEST_F(SmallGamesTest, ChainHintsAlwaysGiveTheAnswersFirstLetter)
{
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("словарь")), QStringLiteral("р"));
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("подъезд")), QStringLiteral("д"));
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("часы")), QStringLiteral("с"));
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("молоко́")), QStringLiteral("о"));
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("Сколько стоит?")), QStringLiteral("т"));
    EXPECT_EQ(WordChainGame::chainLetter(QStringLiteral("ъ")), QString());

    const QList<GameWord> order = WordChainGame::chainOrder(
        {word("1", "словарь", "词典"), word("2", "кот", "猫"), word("3", "такси", "出租车"), word("4", "рука", "手")});
    QStringList texts;
    for (const GameWord &w : order)
        texts << w.word;
    EXPECT_EQ(texts, QStringList({"словарь", "рука", "кот", "такси"}));

    const QMap<QString, QList<GameWord>> books = standInBooks();
    ASSERT_GE(books.size(), 16);
    int steps = 0;
    int chained = 0;
    for (auto book = books.cbegin(); book != books.cend(); ++book) {
        auto game = play<WordChainGame>(book.value());
        ASSERT_EQ(game->chain().size(), book.value().size());
        for (int step = 0; step < book.value().size(); ++step) {
            ASSERT_EQ(game->index(), step) << book.key().toStdString();
            const QString hint = game->hint();
            const QString letter = hint.section(QStringLiteral(": "), 1);
            EXPECT_EQ(letter.toLower(), game->answer().left(1).toLower())
                << book.key().toStdString() << ": " << hint.toStdString() << " for " << game->answer().toStdString();
            chained += hint.startsWith(QStringLiteral("前一个单词尾字母: ")) ? 1 : 0;
            ++steps;
            game->setInput(game->answer());
            game->submitAnswer();
            pass(WordChainGame::pause);
        }
        game->onClose();
    }
    // The books' words chain in about a fifth of the steps, and the coin shows the chain's hint in
    // half of those.
    EXPECT_GT(chained, steps / 20);
}
