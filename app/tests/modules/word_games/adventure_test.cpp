#include "word_games_fixture.h"

#include "modules/word_games/adventure_game_controller.h"

#include "widgets/dialog_utils.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

class AdventureTest : public WordGamesTest
{
protected:
    void SetUp() override
    {
        WordGamesTest::SetUp();
        attachDialogHost();
        game = std::make_unique<AdventureGameController>();
        // The page's start without the hub: the hero, then a game on these words.
        game->onInit();
        settle(50ms);
    }
    void TearDown() override
    {
        if (game)
            game->onClose();
        game.reset();
        WordGamesTest::TearDown();
    }
    static QList<GameWord> fourWords()
    {
        return {word(QStringLiteral("1"), QStringLiteral("дом"), QStringLiteral("房子")),
                word(QStringLiteral("2"), QStringLiteral("кошка"), QStringLiteral("猫")),
                word(QStringLiteral("3"), QStringLiteral("вода"), QStringLiteral("水")),
                word(QStringLiteral("4"), QStringLiteral("хлеб"), QStringLiteral("面包"))};
    }
    int wrongIndex() const
    {
        for (int i = 0; i < 4; ++i)
            if (i != game->correctIndex() && !game->wrongIndices().contains(i))
                return i;
        return -1;
    }
    // A right answer, and the wait until its blow and the next step are done.
    void answerRight()
    {
        game->attack(game->correctIndex());
        pass(AdventureGameController::strikeDelay + AdventureGameController::levelClearDelay + 20ms);
    }
    int dialogsWaiting() const { return DialogCenter::instance().pendingCount(); }
    QString dialogTitle() const { return DialogCenter::instance().current().value(QStringLiteral("title")).toString(); }

    std::unique_ptr<AdventureGameController> game;
};

} // namespace

TEST(AdventureRules, FiguresOfTheFight)
{
    struct Case
    {
        int level;
        int monsterHp;
        int heroLoss;
        int tickMs;
    };
    for (const Case c : {Case{1, 50, 17, 50}, Case{2, 80, 19, 48}, Case{3, 110, 21, 46}, Case{9, 290, 33, 34},
                         Case{10, 320, 35, 32}}) {
        EXPECT_EQ(AdventureGameController::monsterMaxHp(c.level), c.monsterHp) << c.level;
        EXPECT_EQ(AdventureGameController::heroDamage(c.level), c.heroLoss) << c.level;
        EXPECT_EQ(AdventureGameController::tickInterval(c.level), std::chrono::milliseconds(c.tickMs)) << c.level;
    }
    EXPECT_EQ(AdventureGameController::monsterDamage(1), 25);
    EXPECT_EQ(AdventureGameController::monsterDamage(2), 30);
    EXPECT_EQ(AdventureGameController::monsterEmoji(1), QStringLiteral("👾"));
    EXPECT_EQ(AdventureGameController::monsterEmoji(10), QStringLiteral("🧟"));
}

TEST_F(AdventureTest, TwoRightAnswersDefeatTheFirstMonsterAndTheHeroHealsUpToHisMaximum)
{
    game->beginGame(fourWords());
    ASSERT_TRUE(game->hasWord());
    EXPECT_EQ(game->monster()->hp(), 50);
    EXPECT_EQ(game->options().size(), 4);
    EXPECT_EQ(game->options().at(game->correctIndex()), game->currentWord()->translation);
    game->hero()->setHp(95);

    game->attack(game->correctIndex());
    EXPECT_TRUE(game->isAnswered());
    EXPECT_FALSE(game->isCountdownRunning());
    pass(210ms);
    EXPECT_EQ(game->monster()->hp(), 25);
    EXPECT_EQ(game->score(), 25);
    pass(300ms);
    EXPECT_FALSE(game->isAnswered()) << "the next question";
    EXPECT_TRUE(game->isCountdownRunning());

    game->attack(game->correctIndex());
    pass(210ms);
    EXPECT_EQ(game->score(), 55);
    EXPECT_EQ(game->combo(), 2);
    EXPECT_TRUE(game->monster()->isDead());
    pass(500ms);
    EXPECT_EQ(game->level(), 2);
    EXPECT_EQ(game->monster()->hp(), 80);
    EXPECT_EQ(game->monster()->name(), QStringLiteral("怪物 Lv.2"));
    EXPECT_EQ(game->hero()->hp(), 100) << "95 + 20 stops at the maximum";
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:击败怪物！进入下一层"))) << toasts.join(u' ').toStdString();
    EXPECT_EQ(game->statusText(), QStringLiteral("Lv.2 | 得分: 55"));
}

TEST_F(AdventureTest, AWrongAnswerAtLevelThreeCostsTwentyOneAndCountsOnce)
{
    game->beginGame(fourWords());
    while (game->level() < 3)
        answerRight();
    ASSERT_EQ(game->hero()->hp(), 100);
    const QStringList options = game->options();
    const int wrong = wrongIndex();
    game->attack(wrong);
    EXPECT_EQ(game->combo(), 0);
    EXPECT_TRUE(game->wrongIndices().contains(wrong));
    pass(210ms);
    EXPECT_EQ(game->hero()->hp(), 79);
    game->attack(wrong);
    pass(210ms);
    EXPECT_EQ(game->hero()->hp(), 79) << "a wrong option tapped again does nothing";
    EXPECT_EQ(game->options(), options);
    EXPECT_TRUE(game->isCountdownRunning()) << "the countdown goes on";
}

TEST_F(AdventureTest, TheCountdownRunsOutAfterFiveSecondsAtLevelOneAndKeepsTheQuestion)
{
    game->beginGame(fourWords());
    const QStringList options = game->options();
    pass(4990ms);
    EXPECT_EQ(game->hero()->hp(), 100);
    EXPECT_NEAR(game->timeLeft(), 0.01, 1e-9);
    pass(10ms + AdventureGameController::strikeDelay);
    EXPECT_EQ(game->hero()->hp(), 83);
    EXPECT_EQ(game->options(), options);
    EXPECT_DOUBLE_EQ(game->timeLeft(), 1.0) << "the countdown starts again from full";
    EXPECT_TRUE(game->isCountdownRunning());
}

TEST_F(AdventureTest, TheShakeOfAStrikeComesToRestWhereItStarted)
{
    game->beginGame(fourWords());
    game->attack(wrongIndex());
    pass(60ms);
    EXPECT_NE(game->shakeOffset(), 0.0);
    EXPECT_LE(std::abs(game->shakeOffset()), 10.0);
    pass(AdventureGameController::shakeDuration);
    EXPECT_EQ(game->shakeOffset(), 0.0);
}

// A new game that begins while the hero still shows a blow or a strike (a restart right after
// an answer) does not leave him tinted or lunging: his effects end as they would have.
TEST_F(AdventureTest, ANewGameDuringTheHerosEffectsLetsThemEnd)
{
    struct Case
    {
        const char *name;
        bool rightAnswer;
    };
    for (const Case c : {Case{"hurt by a wrong answer", false}, Case{"striking with a right one", true}}) {
        SCOPED_TRACE(c.name);
        game->beginGame(fourWords());
        game->attack(c.rightAnswer ? game->correctIndex() : wrongIndex());
        pass(AdventureGameController::strikeDelay + 10ms);
        ASSERT_GT(game->hero()->hurtProgress() + game->hero()->attackProgress(), 0.0);
        game->beginGame(fourWords());
        pass(GameEntity::effectDuration + 10ms);
        EXPECT_EQ(game->hero()->hurtProgress(), 0.0);
        EXPECT_EQ(game->hero()->attackProgress(), 0.0);
        EXPECT_EQ(game->hero()->hp(), 100);
    }
}

TEST_F(AdventureTest, ATimeOutAndAWrongAnswerStrikingTogetherOpenOneDialog)
{
    game->beginGame(fourWords());
    game->hero()->setHp(17);
    QSignalSpy shown(game.get(), &AdventureGameController::endDialogShown);
    pass(5000ms);
    game->attack(wrongIndex()); // within the time-out's 200 ms
    pass(400ms);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(dialogsWaiting(), 1);
    EXPECT_EQ(dialogTitle(), QStringLiteral("游戏结束"));
    EXPECT_EQ(DialogCenter::instance().current().value(QStringLiteral("content")).toString(),
              QStringLiteral("勇者倒下了...\n最终得分: 0\n到达层数: 1"));
    EXPECT_FALSE(game->isCountdownRunning());
    game->attack(game->correctIndex());
    pass(400ms);
    EXPECT_EQ(game->score(), 0) << "a finished game takes no answers";
}

// A right answer tapped just after a fatal time-out: once the hero has fallen its blow does not
// land, and no next question or next level starts behind the end dialog.
TEST_F(AdventureTest, ARightAnswerOvertakenByTheFatalBlowChangesNothingAfterTheGameEnds)
{
    for (const int monsterHp : {50, 10}) {
        SCOPED_TRACE(monsterHp);
        game->beginGame(fourWords());
        toasts.clear();
        game->hero()->setHp(17);
        game->monster()->setHp(monsterHp);
        const QString word = game->wordText();
        const QStringList options = game->options();
        pass(5000ms);
        game->attack(game->correctIndex()); // within the time-out's 200 ms
        pass(2s);
        EXPECT_TRUE(game->isGameOver());
        EXPECT_EQ(game->score(), 0);
        EXPECT_EQ(game->level(), 1);
        EXPECT_EQ(game->monster()->hp(), monsterHp);
        EXPECT_EQ(game->options(), options);
        EXPECT_EQ(game->wordText(), word);
        EXPECT_FALSE(toasts.contains(QStringLiteral("success:击败怪物！进入下一层")));
        EXPECT_EQ(game->hero()->hp(), 0);
        DialogCenter::instance().finish(DialogCenter::instance().current().value(QStringLiteral("id")).toInt(), false);
        settle(50ms);
    }
}

// The end dialog answered once the page has gone, either way: nothing of the game runs.
TEST_F(AdventureTest, AnEndDialogAnsweredAfterThePageWentDoesNothing)
{
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "again" : "leave");
        if (!game) {
            game = std::make_unique<AdventureGameController>();
            game->onInit();
            settle(50ms);
        }
        game->beginGame(fourWords());
        game->hero()->setHp(17);
        pass(5400ms);
        ASSERT_TRUE(game->isGameOver());
        ASSERT_EQ(dialogsWaiting(), 1);
        const int id = DialogCenter::instance().current().value(QStringLiteral("id")).toInt();
        const auto requests = backend.requests().size();
        game->onClose();
        game.reset();
        DialogCenter::instance().finish(id, again);
        pass(2s);
        EXPECT_EQ(dialogsWaiting(), 0);
        EXPECT_EQ(backend.requests().size(), requests) << "no new game asks for words";
    }
}

TEST_F(AdventureTest, TheTenthMonsterWinsTheGame)
{
    game->beginGame(fourWords());
    for (int answers = 0; answers < 200 && !game->isVictory(); ++answers)
        answerRight();
    EXPECT_TRUE(game->isVictory());
    EXPECT_EQ(game->level(), 10);
    EXPECT_TRUE(game->monster()->isDead());
    EXPECT_EQ(dialogTitle(), QStringLiteral("通关胜利！"));
    EXPECT_TRUE(DialogCenter::instance().current().value(QStringLiteral("content")).toString().startsWith(
        QStringLiteral("你击败了所有怪物！\n最终得分: ")));
    pass(10s);
    EXPECT_EQ(game->level(), 10) << "no eleventh level";
}

TEST_F(AdventureTest, OptionsFillUpWithOtherWordsAndThenPlaceholders)
{
    struct Case
    {
        const char *name;
        QList<GameWord> words;
        QStringList expected;
    };
    const QList<Case> cases{
        {"one word", {word("1", "дом", "房子")}, {"房子", "选项2", "选项3", "选项4"}},
        {"two words", {word("1", "дом", "房子"), word("2", "кот", "猫")}, {"房子", "猫", "选项3", "选项4"}},
        {"server distractors", {word("1", "дом", "房子", QStringList{"猫", "水", "面包", "书"})}, {"房子", "猫", "水", "面包"}},
        {"one server distractor", {word("1", "дом", "房子", QStringList{"猫"})}, {"房子", "猫", "选项3", "选项4"}},
    };
    for (const Case &c : cases) {
        game->beginGame(c.words);
        QStringList options = game->buildOptions(c.words.first());
        options.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(options, expected) << c.name;
    }
}

TEST_F(AdventureTest, TheRightOptionLandsOnEveryPlaceAboutAsOften)
{
    const QList<GameWord> words = fourWords();
    game->beginGame(words);
    std::map<int, int> places;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        ++places[int(game->buildOptions(words.first()).indexOf(words.first().translation))];
    for (int place = 0; place < 4; ++place)
        EXPECT_NEAR(places[place], draws / 4, draws / 20) << place;
}

TEST_F(AdventureTest, NothingRunsAfterThePageIsClosed)
{
    game->beginGame(fourWords());
    game->attack(wrongIndex());
    game->onClose();
    pass(12s);
    EXPECT_EQ(game->hero()->hp(), 100);
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(dialogsWaiting(), 0);
}

// A right answer tapped while a time-out's blow is on its way: the blow still lands, but the
// countdown of the question just answered does not start again under its result; the next
// question brings its own.
TEST_F(AdventureTest, ATimeOutBlowDoesNotRestartTheCountdownOfAQuestionAnsweredMeanwhile)
{
    game->beginGame(fourWords());
    game->monster()->setHp(50);
    const QString word = game->wordText();
    pass(5000ms);
    game->attack(game->correctIndex()); // within the time-out's 200 ms
    pass(AdventureGameController::strikeDelay + 10ms);
    EXPECT_EQ(game->hero()->hp(), 83) << "the time-out's blow lands";
    EXPECT_TRUE(game->isAnswered());
    EXPECT_FALSE(game->isCountdownRunning()) << "no countdown runs on an answered question";
    const double shown = game->timeLeft();
    pass(AdventureGameController::nextQuestionDelay - 50ms);
    EXPECT_EQ(game->timeLeft(), shown);
    pass(200ms);
    EXPECT_FALSE(game->isAnswered()) << "the next question is on";
    EXPECT_TRUE(game->isCountdownRunning());
    EXPECT_EQ(game->hero()->hp(), 83);
}
