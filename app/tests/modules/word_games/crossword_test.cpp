#include "word_games_fixture.h"

#include "modules/word_games/crossword_game_controller.h"
#include "modules/word_games/crossword_puzzle.h"

#include "widgets/dialog_utils.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

class CrosswordTest : public WordGamesTest
{
protected:
    void SetUp() override
    {
        WordGamesTest::SetUp();
        attachDialogHost();
        game = std::make_unique<CrosswordGameController>();
    }
    void TearDown() override
    {
        game->onClose();
        game.reset();
        WordGamesTest::TearDown();
    }
    // Types the selected word's answer from the keyboard.
    void typeSelected()
    {
        const CrosswordWordInfo &info = game->placedWords().at(game->selectedWordIndex());
        for (const QChar c : info.answer())
            game->onInputChar(QString(c));
    }
    const CrosswordCell &cell(int row, int col) const { return game->grid().at(row).at(col); }

    std::unique_ptr<CrosswordGameController> game;
};

bool isBlock(const CrosswordGrid &grid, int r, int c)
{
    return r < 0 || c < 0 || r >= CrosswordPuzzle::size || c >= CrosswordPuzzle::size || grid[r][c].isBlock;
}

} // namespace

TEST(CrosswordAnswers, CleaningKeepsOnlyCyrillicLettersInUpperCase)
{
    struct Case
    {
        const char *word;
        const char *answer;
    };
    for (const Case c : {Case{"молоко́", "МОЛОКО"}, Case{"кто-то", "КТОТО"}, Case{"по-русски", "ПОРУССКИ"},
                         Case{"ёлка", "ЁЛКА"}, Case{"Wi-Fi сеть", "СЕТЬ"}, Case{"доброе утро", "ДОБРОЕУТРО"},
                         Case{"OK", ""}, Case{"2024", ""}}) {
        EXPECT_EQ(CrosswordWordInfo::cleanWord(QString::fromUtf8(c.word)), QString::fromUtf8(c.answer)) << c.word;
    }
}

TEST_F(CrosswordTest, AFirstWordIsCentredAcrossRowSixAndTooLongWordsStayOut)
{
    struct Case
    {
        const char *word;
        int col;
    };
    for (const Case c : {Case{"университеты", 0}, Case{"путешествие", 0}, Case{"мама", 4}, Case{"дом", 4},
                         Case{"по-русски", 2}, Case{"молоко́", 3}}) {
        const CrosswordPuzzle puzzle = CrosswordPuzzle::generateBest({word("1", QString::fromUtf8(c.word), "词")}, *random);
        ASSERT_EQ(puzzle.placedWords.size(), 1) << c.word;
        EXPECT_EQ(puzzle.placedWords.first().row, 6);
        EXPECT_EQ(puzzle.placedWords.first().col, c.col) << c.word;
        EXPECT_TRUE(puzzle.placedWords.first().isHorizontal);
    }
    EXPECT_EQ(CrosswordPuzzle::generateBest({word("1", "преподаватель", "老师")}, *random).placedWords.size(), 0)
        << "13 letters are never placed";
    const CrosswordPuzzle mixed = CrosswordPuzzle::generateBest(
        {word("2", "OK", "好"), word("3", "дом", "房子")}, *random);
    ASSERT_EQ(mixed.placedWords.size(), 1) << "a word without Cyrillic letters is not placed";
    EXPECT_EQ(mixed.placedWords.first().gameWord.id, QStringLiteral("3"));
}

// When the longest words are all too long for the grid, the longest word that fits starts the
// puzzle, in every try: no book leaves the grid blank.
TEST_F(CrosswordTest, APuzzleStartsWithTheLongestWordThatFitsWhenTheLongestAreTooLong)
{
    const QList<GameWord> words{word("1", "преподаватель", "老师"), word("2", "достопримечательность", "名胜"),
                                word("3", "неопределённость", "不确定"), word("4", "кот", "猫"), word("5", "молоко", "牛奶")};
    for (int i = 0; i < 10; ++i) {
        const CrosswordPuzzle puzzle = CrosswordPuzzle::tryGenerate(words, *random);
        ASSERT_FALSE(puzzle.placedWords.isEmpty());
        EXPECT_EQ(puzzle.placedWords.first().gameWord.word, QStringLiteral("молоко"));
    }

    // Every stand-in book, whole and in the hub's forty-word lists.
    const QMap<QString, QList<GameWord>> books = standInBooks();
    ASSERT_GE(books.size(), 16);
    for (auto book = books.cbegin(); book != books.cend(); ++book) {
        QList<QList<GameWord>> lists;
        lists << book.value();
        for (qsizetype at = 0; at < book.value().size(); at += 10)
            lists << book.value().mid(at, 40);
        for (const QList<GameWord> &list : std::as_const(lists))
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(CrosswordPuzzle::tryGenerate(list, *random).placedWords.isEmpty()) << book.key().toStdString();
    }
}

TEST_F(CrosswordTest, PlacedWordsCrossAndKeepBlocksAroundThemselves)
{
    const QList<GameWord> words{word("1", "молоко", "牛奶"), word("2", "окно", "窗户"),  word("3", "кот", "猫"),
                                word("4", "книга", "书"),     word("5", "вода", "水"),    word("6", "мама", "妈妈"),
                                word("7", "дорога", "路"),    word("8", "город", "城市"), word("9", "ночь", "夜晚"),
                                word("10", "рука", "手"),     word("11", "стол", "桌子"), word("12", "сыр", "奶酪")};
    for (int round = 0; round < 30; ++round) {
        const CrosswordPuzzle puzzle = CrosswordPuzzle::generateBest(words, *random);
        ASSERT_GE(puzzle.placedWords.size(), 2);
        ASSERT_LE(puzzle.placedWords.size(), 8);
        for (int i = 0; i < puzzle.placedWords.size(); ++i) {
            const CrosswordWordInfo &info = puzzle.placedWords.at(i);
            const QString answer = info.answer();
            const int last = int(answer.size()) - 1;
            EXPECT_TRUE(isBlock(puzzle.grid, info.rowAt(-1), info.colAt(-1))) << "before " << i;
            EXPECT_TRUE(isBlock(puzzle.grid, info.rowAt(last + 1), info.colAt(last + 1))) << "after " << i;
            for (int k = 0; k <= last; ++k) {
                const CrosswordCell &square = puzzle.grid[info.rowAt(k)][info.colAt(k)];
                EXPECT_EQ(square.letter, QString(answer.at(k)));
                if (square.wordIndices.size() > 1)
                    continue; // shared with the crossing word
                const int r = info.rowAt(k), c = info.colAt(k);
                if (info.isHorizontal)
                    EXPECT_TRUE(isBlock(puzzle.grid, r - 1, c) && isBlock(puzzle.grid, r + 1, c)) << i << ' ' << k;
                else
                    EXPECT_TRUE(isBlock(puzzle.grid, r, c - 1) && isBlock(puzzle.grid, r, c + 1)) << i << ' ' << k;
            }
            if (i > 0) {
                bool crosses = false;
                for (int k = 0; k <= last; ++k)
                    crosses = crosses || puzzle.grid[info.rowAt(k)][info.colAt(k)].wordIndices.size() > 1;
                EXPECT_TRUE(crosses) << i;
            }
        }
    }
}

TEST_F(CrosswordTest, TheThreeLongestWordsEachStartAboutAThirdOfTheTime)
{
    const QList<GameWord> words{word("1", "автобус", "公共汽车"), word("2", "телефон", "电话"), word("3", "неделя", "星期"),
                                word("4", "сыр", "奶酪"), word("5", "дом", "房子")};
    std::map<QString, int> firsts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i)
        ++firsts[CrosswordPuzzle::tryGenerate(words, *random).placedWords.first().gameWord.id];
    for (const char *id : {"1", "2", "3"})
        EXPECT_NEAR(firsts[QString::fromUtf8(id)], draws / 3, draws / 20) << id;
    EXPECT_EQ(firsts[QStringLiteral("4")] + firsts[QStringLiteral("5")], 0);
}

TEST_F(CrosswordTest, OneWordIsSolvedByTypingItAndTheDialogKeepsTheScore)
{
    game->generate({word("1", "молоко́", "牛奶")});
    ASSERT_EQ(game->selectedWordIndex(), 0);
    EXPECT_EQ(game->clue(), QStringLiteral("牛奶"));
    EXPECT_EQ(game->lengthText(), QStringLiteral("6 个字母"));
    typeSelected();
    EXPECT_TRUE(game->placedWords().first().isSolved);
    EXPECT_EQ(game->score(), 10);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:正确！")));
    settle(50ms);
    EXPECT_EQ(DialogCenter::instance().current().value(QStringLiteral("title")).toString(), QStringLiteral("恭喜通关"));
    EXPECT_EQ(DialogCenter::instance().current().value(QStringLiteral("content")).toString(), QStringLiteral("得分: 10"));
    game->onInputChar(QStringLiteral("А"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:当前单词已填满")));
    EXPECT_EQ(game->score(), 10) << "never counted twice";
}

TEST_F(CrosswordTest, AnEtypedIntoAnYoSquareCountsAsRight)
{
    game->generate({word("1", "ёлка", "圣诞树")});
    for (const char *letter : {"Е", "Л", "К", "А"})
        game->onInputChar(QString::fromUtf8(letter));
    EXPECT_TRUE(game->placedWords().first().isSolved);
}

TEST_F(CrosswordTest, AFullWrongWordTakesTheNextLetterAtItsFirstWrongSquare)
{
    game->generate({word("1", "кот", "猫")});
    for (const char *letter : {"К", "И", "Т"})
        game->onInputChar(QString::fromUtf8(letter));
    EXPECT_FALSE(game->placedWords().first().isSolved);
    game->onInputChar(QStringLiteral("О"));
    const CrosswordWordInfo &info = game->placedWords().first();
    EXPECT_EQ(cell(info.row, info.col + 1).input, QStringLiteral("О"));
    EXPECT_TRUE(game->placedWords().first().isSolved);
    game->onDeleteChar();
    EXPECT_TRUE(cell(info.row, info.col + 2).input.isEmpty()) << "the last filled square is emptied";
}

TEST_F(CrosswordTest, TappingACrossingSwitchesWordsAndAWordFilledThroughACrossingIsSolvedByRetyping)
{
    game->generate({word("1", "молоко", "牛奶"), word("2", "окно", "窗户")});
    ASSERT_EQ(game->placedWords().size(), 2);
    const CrosswordWordInfo across = game->placedWords().at(0);
    const CrosswordWordInfo down = game->placedWords().at(1);
    ASSERT_TRUE(across.isHorizontal);
    ASSERT_FALSE(down.isHorizontal);
    int crossK = -1;
    for (int k = 0; k < down.length(); ++k)
        if (cell(down.rowAt(k), down.colAt(k)).wordIndices.size() == 2)
            crossK = k;
    ASSERT_GE(crossK, 0);
    const int crossRow = down.rowAt(crossK), crossCol = down.colAt(crossK);

    EXPECT_EQ(game->selectedWordIndex(), 0);
    game->onCellTap(crossRow, crossCol);
    EXPECT_EQ(game->selectedWordIndex(), 1);
    game->onCellTap(crossRow, crossCol);
    EXPECT_EQ(game->selectedWordIndex(), 0);
    const int lone = crossK == 0 ? 1 : 0;
    game->onCellTap(down.rowAt(lone), down.colAt(lone));
    EXPECT_EQ(game->selectedWordIndex(), 1) << "a square of another word selects it";
    game->onCellTap(crossRow, crossCol - 1 >= across.col ? crossCol - 1 : crossCol + 1);
    EXPECT_EQ(game->selectedWordIndex(), 0);

    // The down word typed with a wrong letter at the crossing: full, wrong, not solved.
    game->selectWord(1);
    const QString downAnswer = down.answer();
    for (int k = 0; k < down.length(); ++k)
        game->onInputChar(k == crossK ? QStringLiteral("Ы") : QString(downAnswer.at(k)));
    EXPECT_FALSE(game->placedWords().at(1).isSolved);
    // The across word mends the crossing: across is solved, and down is now full and right.
    game->selectWord(0);
    const QString acrossAnswer = across.answer();
    int acrossCrossK = -1;
    for (int k = 0; k < across.length(); ++k) {
        if (across.colAt(k) == crossCol)
            acrossCrossK = k;
        else
            game->onInputChar(QString(acrossAnswer.at(k)));
    }
    game->onInputChar(QString(acrossAnswer.at(acrossCrossK)));
    EXPECT_TRUE(game->placedWords().at(0).isSolved);
    EXPECT_FALSE(game->placedWords().at(1).isSolved);
    EXPECT_EQ(game->score(), 10);

    game->selectWord(1);
    game->onInputChar(QString(downAnswer.at(0)));
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:当前单词已填满")));
    EXPECT_FALSE(game->placedWords().at(1).isSolved);
    game->onDeleteChar();
    game->onInputChar(QString(downAnswer.back()));
    EXPECT_TRUE(game->placedWords().at(1).isSolved);
    EXPECT_EQ(game->score(), 20);
}

TEST_F(CrosswordTest, LetterKeysWithoutAPuzzleAskToTapTheGrid)
{
    game->generate({word("1", "преподаватель", "老师")});
    EXPECT_EQ(game->selectedWordIndex(), -1);
    EXPECT_EQ(game->cellsView().size(), 144);
    game->onInputChar(QStringLiteral("А"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:请先点击网格选择要填写的单词")));
}
