#include "word_games_fixture.h"

#include "modules/word_games/adventure_game_controller.h"

#include <QSignalSpy>
#include "modules/word_games/crossword_game_controller.h"
#include "in_reach.h"
#include "screen_size.h"
#include "large_text.h"
#include "ink_checks.h"
#include "modules/word_games/match_pairs_game.h"
#include "modules/word_games/word_games_controller.h"
#include "modules/word_games/word_games_style.h"
#include "modules/word_games/puzzle_game.h"
#include "modules/word_games/word_chain_game.h"
#include "modules/word_games/word_spot_game.h"
#include "modules/study_plan/wordbook_selector_controller.h"

#include "base/api/vocabulary_api.h"
#include "design/design_units.h"

#include "global/services/theme_service.h"
#include "widgets/dialog_utils.h"

#include "config/app_routes.h"
#include "screenshots.h"
#include "text_fit.h"
#include "large_text.h"

#include "app.h"
#include "router.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The hub as its route opens it, the fixture account's 日常生活词汇 chosen, and the games pushed
// from its cards.
class WordGamesPagesTest : public WordGamesTest
{
protected:
    QQuickItem *openHub()
    {
        QQuickItem *page = openRoute(Routes::wordGames);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        hub = zf::Container::instance().find<WordGamesController>();
        settle();
        // The selector opens by itself while no book is chosen; the tests choose through the
        // controller.
        selectorOpened = zf::Container::instance().isRegistered<WordbookSelectorController>();
        if (auto *selector = zf::Container::instance().tryFind<WordbookSelectorController>()) {
            selector->dismiss();
            settle();
        }
        pages().render();
        return page;
    }
    // Taps every pair of the match-pairs board in turn, each match given its time to settle.
    void matchEveryPair(MatchPairsGame *game)
    {
        for (int i = 0; i < game->cards().size(); ++i) {
            if (game->matched().contains(i))
                continue;
            for (int j = 0; j < game->cards().size(); ++j) {
                if (j != i && MatchPairsGame::isPair(game->cards().at(i), game->cards().at(j))) {
                    game->tapCard(i);
                    game->tapCard(j);
                    settle(600ms);
                    break;
                }
            }
        }
    }
    void chooseHomeBook()
    {
        hub->applySelection(QVariantMap{{QStringLiteral("bookId"), homeBook}});
        pages().render();
    }
    // Taps the game card at `index` and waits for its page.
    QQuickItem *openGame(int index, const QString &pageName)
    {
        const int depth = zf::Router::instance().depth();
        QQuickItem *card = find(QStringLiteral("gameCard_%1").arg(index));
        EXPECT_NE(card, nullptr);
        // A card below the fold of the phone is started as its tap does.
        if (card && card->mapToScene(QPointF(0, card->height())).y() <= pages().window().height())
            tap(card);
        else
            hub->openGame(index);
        EXPECT_TRUE(zt::runUntil([&] {
            settle(20ms);
            return zf::Router::instance().depth() == depth + 1;
        })) << toasts.join(u' ').toStdString();
        settle(100ms);
        pages().render();
        return find(pageName);
    }
    QQuickItem *find(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(zt::isShown(item));
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    void shoot(const QString &name) { EXPECT_TRUE(pages().screenshot(zt::screenshotPath(name))); }

    WordGamesController *hub = nullptr;
    bool selectorOpened = false;
};

} // namespace

// On a short window (a phone held sideways, a low desktop window) the hub's "请先选择词书" shows
// from its icon and scrolls its "选择词书" into reach, opened there or with the window made short
// while it shows; the button still opens the word-book selector.
TEST_F(WordGamesPagesTest, OnAShortWindowTheNoBookStatesButtonComesIntoReach)
{
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            QQuickItem *page = openHub();
            ASSERT_NE(page, nullptr);
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *empty = zt::findShownItem(page, QStringLiteral("noBookState"));
            QQuickItem *choose = empty ? zt::findShownItem(empty, QStringLiteral("chooseBookButton")) : nullptr;
            ASSERT_TRUE(empty && choose);
            EXPECT_TRUE(zt::wholeInSight(empty->childItems().first())) << "the empty state shows from its icon";
            EXPECT_TRUE(zt::dragIntoSight(pages(), empty, choose, [this] { settle(100ms); })) << "选择词书 comes into reach";
            QSignalSpy clicked(choose, SIGNAL(clicked()));
            tap(choose);
            EXPECT_EQ(clicked.size(), 1) << "and takes its tap";
        }
    }
}

// On a phone at the largest text size in the dark theme, the learner finds the no-book state's
// game icon on the page.
TEST_F(WordGamesPagesTest, TheNoBookStatesIconStandsOutInTheDarkTheme)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    QQuickItem *page = openHub();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    if (!theme->isDarkMode())
        theme->toggleTheme();
    pages().render();
    QQuickItem *icon = zt::findShownItem(page, QStringLiteral("noBookIcon"));
    ASSERT_NE(icon, nullptr);
    const QString fault = zt::inkOnBackdropFault(icon);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

TEST_F(WordGamesPagesTest, TheHubShowsTheEmptyStateThenTheBookAndTheSixGames)
{
    openHub();
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("noBookState"))));
    EXPECT_FALSE(hub->hasWordbook()) << "dismissing it leaves the empty state";
    EXPECT_TRUE(texts().contains(QStringLiteral("请先选择词书")));
    chooseHomeBook();
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("noBookState"))));
    const QStringList shown = texts();
    for (const char *text : {"日常生活词汇", "新学词", "选择游戏模式", "俄语大冒险", "连连看", "单词拼图", "单词接龙", "单词找茬", "填词游戏"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(shown.contains(learningModeLabel(LearningMode::traditional)));
    shoot(QStringLiteral("word-games-hub.png"));
    theme->toggleTheme();
    pages().render();
    shoot(QStringLiteral("word-games-hub-dark.png"));
}

// The books could not be loaded: the sheet says so and offers a retry (not "no books"); the sheet
// goes with the hub when the hub leaves.
// With the text at its largest on a small phone, every game card keeps its title, description and
// "开始" whole inside the card: a description no longer ends in an ellipsis. The word-book card
// above them shows a long book name whole, with its two tags.
TEST_F(WordGamesPagesTest, TheGameCardsReadWholeAtTheLargestTextSize)
{
    const QString longBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e4f2");
    backend.setFault(VocabularyApi::userWordbooksPath,
                     zt::StandInFault{.body = QStringLiteral(R"({"code":2000,"message":"ok","data":[{"wordbookId":"%1",)"
                                                             R"("title":"大学俄语四级核心词汇与常用搭配","category":"大学俄语","wordCount":120,"isAdded":1}]})")
                                                  .arg(longBook)
                                                  .toUtf8()});
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_NE(openHub(), nullptr);
    hub->applySelection(QVariantMap{{QStringLiteral("bookId"), longBook}});
    pages().render();
    QQuickItem *bookCard = zt::findItem(pages().window().contentItem(), QStringLiteral("wordbookCard"));
    ASSERT_TRUE(zt::isShown(bookCard)) << "the long-named book is chosen";
    EXPECT_EQ(zt::clippedTexts(bookCard).join(u'|').toStdString(), "") << "cut";
    EXPECT_EQ(zt::textsPast(bookCard).join(u'|').toStdString(), "");
    int cards = 0;
    for (int i = 0; QQuickItem *card = zt::findItem(pages().window().contentItem(), QStringLiteral("gameCard_%1").arg(i)); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(zt::isShown(card));
        ++cards;
        EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "") << "cut";
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        for (QQuickItem *text : zt::visibleTextItems(card)) {
            const QRectF own = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            const QRectF drawn(own.left(), own.top(), text->property("contentWidth").toReal(), text->property("contentHeight").toReal());
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(drawn.left(), drawn.top(), std::min(drawn.width(), own.width()), drawn.height())))
                << text->property("text").toString().toStdString() << " past the card";
        }
    }
    EXPECT_EQ(cards, 6);
}

TEST_F(WordGamesPagesTest, AFailedBookLoadOffersARetryAndTheSheetLeavesWithTheHub)
{
    backend.setFault(VocabularyApi::userWordbooksPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    // The pages and the overlays over them, as in the window.
    App::configure();
    ASSERT_NE(pages().loadData("import QtQuick\nimport Zorkamo.Framework\nimport Zorkamo.Widgets\n"
                               "Item { NavigationHost { anchors.fill: parent }\n"
                               "       AppOverlay { anchors.fill: parent; z: 800 } }\n"),
              nullptr)
        << pages().errors().join(u'\n').toStdString();
    // Some page to go back to.
    zf::Router::instance().to(QStringLiteral("/nowhere"));
    ASSERT_TRUE(zt::runUntil([] { return zf::Router::instance().depth() == 1; }));
    const int depth = zf::Router::instance().depth();
    zf::Router::instance().to(Routes::wordGames);
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return WordbookSelectorPage::openSheet() != nullptr;
    }));
    QPointer<QQuickItem> sheet = qobject_cast<QQuickItem *>(WordbookSelectorPage::openSheet());
    ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findItem(sheet, QStringLiteral("selectorLoadFailed"))); }));
    EXPECT_FALSE(zt::isShown(zt::findItem(sheet, QStringLiteral("selectorEmpty"))));
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:加载词书失败"))) << toasts.join(u' ').toStdString();
    pages().render();
    shoot(QStringLiteral("word-games-selector-load-failed.png"));

    backend.clearFaults();
    tap(zt::findItem(sheet, QStringLiteral("selectorRetry")));
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return zt::isShown(zt::findItem(sheet, QStringLiteral("bookCard_0")));
    }));

    zf::Router::instance().back();
    EXPECT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return sheet.isNull();
    })) << "the sheet stays over the page below the hub";
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    EXPECT_FALSE(zf::Container::instance().isRegistered<WordbookSelectorController>());
}

TEST_F(WordGamesPagesTest, AnAdventureFightFromTheHub)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(0, QStringLiteral("adventureGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<AdventureGameController>();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return game->hasWord();
    }));
    EXPECT_EQ(game->words().size(), 30);
    game->attack(game->correctIndex());
    settle(220ms);
    pages().render();
    const int wrong = game->correctIndex() == 0 ? 1 : 0;
    settle(300ms);
    game->attack(game->correctIndex() == wrong ? (wrong + 1) % 4 : wrong);
    settle(100ms);
    pages().render();
    EXPECT_TRUE(texts().contains(QStringLiteral("怪物正在念咒语...")));
    EXPECT_TRUE(texts().contains(game->wordText()));
    EXPECT_TRUE(texts().contains(QStringLiteral("Lv.1 | 得分: 25")));
    {
        // The score chip keeps a gap before the restart button.
        QQuickItem *chip = zt::findItem(page, QStringLiteral("levelChip"));
        QQuickItem *restart = zt::findItem(page, QStringLiteral("restartAction"));
        ASSERT_NE(chip, nullptr);
        ASSERT_NE(restart, nullptr);
        const qreal chipRight = chip->mapToScene(QPointF(chip->width(), 0)).x();
        const qreal restartLeft = restart->mapToScene(QPointF(0, 0)).x();
        EXPECT_GE(restartLeft - chipRight, 8) << chipRight << " " << restartLeft;
        // The hero (a mage with a joined male sign) draws as one picture, not a mage and a sign.
        QQuickItem *hero = zt::findItem(zt::findItem(page, QStringLiteral("heroName"))->parentItem(), QStringLiteral("entityEmoji"));
        ASSERT_NE(hero, nullptr);
        const qreal size = hero->property("font").value<QFont>().pixelSize();
        EXPECT_LT(hero->implicitWidth(), 1.5 * size) << hero->implicitWidth() << " for " << size;
    }
    shoot(QStringLiteral("word-games-adventure.png"));
    settle(500ms);
    auto *translate = page->findChild<QObject *>(QStringLiteral("shakeTranslate"));
    ASSERT_NE(translate, nullptr);
    EXPECT_EQ(translate->property("x").toDouble(), 0.0) << "the shake ends where it started";
    theme->toggleTheme();
    pages().render();
    shoot(QStringLiteral("word-games-adventure-dark.png"));
}

TEST_F(WordGamesPagesTest, ACrosswordMidSolveFromTheKeyboard)
{
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(5, QStringLiteral("crosswordGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<CrosswordGameController>();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return game->hasGrid();
    }));
    ASSERT_GE(game->placedWords().size(), 2);
    EXPECT_EQ(hub->gameWords().size(), 40) << "the page asks for 40";
    const CrosswordWordInfo first = game->placedWords().first();
    const QString answer = first.answer();
    for (int k = 0; k < answer.size() - 1; ++k) {
        const QString letter(answer.at(k) == u'Ё' ? QChar(u'Е') : answer.at(k));
        tap(find(QStringLiteral("key_") + letter));
    }
    EXPECT_EQ(game->grid().at(first.row).at(first.col).input, QString(answer.at(0)).replace(u'Ё', u'Е'));
    // The typed letter reaches its square on the board.
    QQuickItem *firstSquare = find(QStringLiteral("cell_%1_%2").arg(first.row).arg(first.col));
    ASSERT_NE(firstSquare, nullptr);
    EXPECT_TRUE(zt::shownTexts(firstSquare).contains(game->grid().at(first.row).at(first.col).input));
    tap(find(QStringLiteral("deleteKey")));
    EXPECT_TRUE(texts().contains(first.gameWord.translation));
    // The second word, tapped in the grid.
    const CrosswordWordInfo second = game->placedWords().at(1);
    const int lone = game->grid().at(second.rowAt(0)).at(second.colAt(0)).wordIndices.size() == 1 ? 0 : 1;
    tap(find(QStringLiteral("cell_%1_%2").arg(second.rowAt(lone)).arg(second.colAt(lone))));
    EXPECT_EQ(game->selectedWordIndex(), 1);
    tap(find(QStringLiteral("key_") + QString(second.answer().at(0)).replace(u'Ё', u'Е')));
    shoot(QStringLiteral("word-games-crossword.png"));
    theme->toggleTheme();
    pages().render();
    shoot(QStringLiteral("word-games-crossword-dark.png"));
}

// The crossword's keyboard on a 320 px phone at the largest and at the normal text size, and on a
// wider phone: every letter key stays on the keyboard's card inside the window with its letter
// inside it, and a tap on the row's last key types it. Where the longest row fits, the keys keep
// their 26 px.
TEST_F(WordGamesPagesTest, EveryCrosswordKeyStaysOnTheKeyboardOnANarrowPhone)
{
    const auto sceneBox = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    struct Look
    {
        QSize size;
        double scale;
    };
    zt::resizeScreen(pages(), QSize(320, 640));
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(5, QStringLiteral("crosswordGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<CrosswordGameController>();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return game->hasGrid();
    }));
    for (const Look look : {Look{{320, 640}, 1.6}, Look{{320, 640}, 1.0}, Look{{420, 800}, 1.0}}) {
        SCOPED_TRACE(testing::Message() << look.size.width() << " px at " << look.scale);
        zt::resizeScreen(pages(), look.size);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        settle(50ms);
        pages().render();
        QQuickItem *card = find(QStringLiteral("keyboardCard"));
        ASSERT_NE(card, nullptr);
        const QRectF outline = sceneBox(card).intersected(QRectF(QPointF(0, 0), QSizeF(look.size))).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QStringList rows = game->keyboardRows();
        ASSERT_FALSE(rows.isEmpty());
        for (const QString &row : rows) {
            for (const QChar letter : row) {
                QQuickItem *key = find(QStringLiteral("key_") + letter);
                ASSERT_NE(key, nullptr) << QString(letter).toStdString();
                EXPECT_TRUE(outline.contains(sceneBox(key))) << QString(letter).toStdString() << " leaves the keyboard";
                EXPECT_EQ(zt::textsPast(key), QStringList()) << QString(letter).toStdString();
                if (look.size.width() > 400)
                    EXPECT_EQ(key->width(), 26) << QString(letter).toStdString();
            }
        }
        // The top row's last key, the first to leave a narrow window, takes its tap.
        const auto typed = [&] {
            QStringList letters;
            for (const auto &line : game->grid())
                for (const auto &cell : line)
                    if (!cell.input.isEmpty())
                        letters << cell.input;
            return letters;
        };
        const QStringList before = typed();
        tap(find(QStringLiteral("key_") + rows.first().back()));
        EXPECT_EQ(typed().size(), before.size() + 1);
        EXPECT_TRUE(typed().contains(QString(rows.first().back())));
        game->onDeleteChar();
    }
}

// The app bar's new game tapped again while the first one's words are on their way asks for
// them once: the board is dealt once, not again under the learner's fingers.
TEST_F(WordGamesPagesTest, ANewGameTappedAgainWhileItsWordsLoadAsksForThemOnce)
{
    openHub();
    chooseHomeBook();
    const struct
    {
        int card;
        const char *page;
        const char *action;
    } games[] = {{5, "crosswordGamePage", "newGameAction"}, {0, "adventureGamePage", "restartAction"}};
    for (const auto &g : games) {
        SCOPED_TRACE(g.page);
        ASSERT_NE(openGame(g.card, QString::fromLatin1(g.page)), nullptr) << pages().errors().join(u'\n').toStdString();
        settle(300ms);
        const int before = backend.countFor(VocabularyApi::learningWordsPath);
        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
        tap(find(QString::fromLatin1(g.action)));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        tap(find(QString::fromLatin1(g.action)));
        settle(100ms);
        backend.clearFaults();
        backend.releaseHeld();
        settle(400ms);
        EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), before + 1);
        // Once the words came, the action deals a new game again.
        tap(find(QString::fromLatin1(g.action)));
        settle(400ms);
        EXPECT_EQ(backend.countFor(VocabularyApi::learningWordsPath), before + 2);
        zf::Router::instance().back();
        settle(600ms);
    }
}

// The adventure restarted while its hero is nearly down: while the new words come the game being
// left stands still, so no countdown or blow of it fells the hero and opens "游戏结束" over the new
// game; the new game then starts with a hero at full strength and its own countdown.
TEST_F(WordGamesPagesTest, TheAdventureLeftForANewGameStandsStillWhileItsWordsLoad)
{
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(0, QStringLiteral("adventureGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    settle(300ms);
    auto *game = zf::Container::instance().find<AdventureGameController>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isCountdownRunning());
    game->hero()->setHp(17);
    QSignalSpy ended(game, &AdventureGameController::endDialogShown);
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
    tap(find(QStringLiteral("restartAction")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    settle(6000ms);
    EXPECT_EQ(ended.count(), 0) << "no end dialog over the game to come";
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->hero()->hp(), 17);
    EXPECT_FALSE(game->isCountdownRunning());
    backend.clearFaults();
    backend.releaseHeld();
    // The new words come over the loopback: waited for, not a fixed span (a busy machine is slow).
    zt::runUntil([&] {
        settle(50ms);
        return game->hero()->hp() == game->hero()->maxHp() && game->isCountdownRunning();
    }, 10s);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_EQ(game->hero()->hp(), game->hero()->maxHp());
    EXPECT_TRUE(game->isCountdownRunning());
    zf::Router::instance().back();
    settle(600ms);
}

// A game's words on their way: a tap on the book card or the bar's book button opens no selector,
// which would stay over the game page that the words then bring, and the settings button opens
// no settings page for the game's page to cover.
TEST_F(WordGamesPagesTest, TheBookChoiceWaitsWhileAGamesWordsLoad)
{
    // The pages and the overlays over them, as in the window.
    App::configure();
    ASSERT_NE(pages().loadData("import QtQuick\nimport Zorkamo.Framework\nimport Zorkamo.Widgets\n"
                               "Item { NavigationHost { anchors.fill: parent }\n"
                               "       AppOverlay { anchors.fill: parent; z: 800 } }\n"),
              nullptr)
        << pages().errors().join(u'\n').toStdString();
    zf::Router::instance().to(Routes::wordGames);
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return WordbookSelectorPage::openSheet() != nullptr;
    }));
    zf::Container::instance().find<WordbookSelectorController>()->dismiss();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return WordbookSelectorPage::openSheet() == nullptr;
    }));
    hub = zf::Container::instance().find<WordGamesController>();
    chooseHomeBook();
    const int depth = zf::Router::instance().depth();
    backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.hold = true});
    tap(find(QStringLiteral("gameCard_1")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    for (const char *name : {"wordbookCard", "chooseBookAction", "studySettingsAction"}) {
        tap(find(QString::fromLatin1(name)));
        settle(100ms);
        EXPECT_EQ(WordbookSelectorPage::openSheet(), nullptr) << name;
        EXPECT_EQ(zf::Router::instance().depth(), depth) << name;
    }
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return zf::Router::instance().depth() == depth + 1;
    }));
    settle(100ms);
    EXPECT_NE(find(QStringLiteral("matchPairsGamePage")), nullptr);
    EXPECT_EQ(WordbookSelectorPage::openSheet(), nullptr);

    // Back on the hub, the book card opens the selector again.
    zf::Router::instance().back();
    settle(600ms);
    tap(find(QStringLiteral("wordbookCard")));
    settle(100ms);
    EXPECT_NE(WordbookSelectorPage::openSheet(), nullptr);
    zf::Container::instance().find<WordbookSelectorController>()->dismiss();
    settle(100ms);
}

// Word spot's app bar: answered, correct, accuracy and the running time, each behind its icon.
TEST_F(WordGamesPagesTest, WordSpotCountsInTheAppBar)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(4, QStringLiteral("wordSpotGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    for (const auto &[chip, icon] : {std::pair("answeredChip", "check"), std::pair("correctChip", "star"),
                                     std::pair("accuracyChip", "trendingUp"), std::pair("timerChip", "timer")}) {
        QQuickItem *item = find(QString::fromLatin1(chip));
        ASSERT_NE(item, nullptr) << chip;
        EXPECT_EQ(item->property("icon").toString(), QString::fromLatin1(icon)) << chip;
        EXPECT_FALSE(WordGamesStyle::iconPath(QString::fromLatin1(icon)).isEmpty()) << icon << " is drawn";
    }
    // Four chips and the title share a phone's app bar: the title still shows whole.
    QQuickItem *title = zt::findItem(page, QStringLiteral("appBarTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("单词找茬"));
    EXPECT_GE(title->width(), title->implicitWidth()) << "the title is cut to " << title->width() << " of "
                                                      << title->implicitWidth() << " px";
    // Each option card shows its word.
    const QVariantList options = zf::Container::instance().find<WordSpotGame>()->optionsView();
    ASSERT_FALSE(options.isEmpty());
    for (int i = 0; i < options.size(); ++i) {
        QQuickItem *option = find(QStringLiteral("spotOption_%1").arg(i));
        ASSERT_NE(option, nullptr) << i;
        EXPECT_TRUE(zt::shownTexts(option).contains(options.at(i).toMap().value(QStringLiteral("text")).toString())) << i;
    }
    shoot(QStringLiteral("word-games-word-spot.png"));
}

// The puzzle's page follows its game: a hint fills the first slot with the word's first letter and
// takes that tile away; a full wrong answer shows its red snack bar.
TEST_F(WordGamesPagesTest, ThePuzzlePageShowsHintsAndTheWrongAnswersBar)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(2, QStringLiteral("puzzleGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<PuzzleGame>();
    ASSERT_TRUE(game->hasWord());
    const int tiles = int(game->tiles().size());
    tap(find(QStringLiteral("hintButton")));
    pages().render();
    ASSERT_EQ(game->placed().size(), 1);
    EXPECT_TRUE(zt::shownTexts(find(QStringLiteral("slot_0"))).contains(game->placed().constFirst()));
    EXPECT_EQ(find(QStringLiteral("tile_%1").arg(tiles - 1)), nullptr) << "the hinted tile has gone";
    shoot(QStringLiteral("word-games-puzzle.png"));
}

// The stand-in's longest meanings run to thirty characters: on a phone the word card wraps them
// inside its edges, and a short one stays one centred line.
TEST_F(WordGamesPagesTest, ThePuzzlesWordCardWrapsALongMeaning)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    pages().resize(QSize(390, 760));
    ASSERT_NE(openGame(2, QStringLiteral("puzzleGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<PuzzleGame>();
    const QString meanings[] = {u"走；去（步行）；（雨、雪）下；（电影、演出）上演（未完成体）"_qs, u"雨"_qs};
    for (const QString &meaning : meanings) {
        SCOPED_TRACE(meaning.toStdString());
        game->useWords({word(u"1"_qs, u"идти"_qs, meaning)});
        settle(50ms);
        pages().render();
        QQuickItem *text = find(QStringLiteral("puzzleTranslation"));
        QQuickItem *card = find(QStringLiteral("puzzleWordCard"));
        ASSERT_TRUE(zt::isShown(text));
        ASSERT_TRUE(zt::isShown(card));
        EXPECT_EQ(zt::shownTexts(text), QStringList{meaning}) << "the whole meaning, no ellipsis";
        EXPECT_TRUE(zt::clippedTexts(card).isEmpty()) << zt::clippedTexts(card).join(u' ').toStdString();
        const QRectF box = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        const QRectF edges = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        EXPECT_GE(box.left(), edges.left());
        EXPECT_LE(box.right(), edges.right());
        EXPECT_LE(box.bottom(), edges.bottom());
        const qreal lines = text->property("lineCount").toReal();
        EXPECT_EQ(lines > 1, meaning.size() > 10);
    }
}

// A word book may hold whole phrases: each spelling of a long one wraps inside its option card on a
// phone, a short word stays on one line.
TEST_F(WordGamesPagesTest, TheWordSpotOptionsKeepALongPhraseInsideTheirCards)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    pages().resize(QSize(360, 760));
    ASSERT_NE(openGame(4, QStringLiteral("wordSpotGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<WordSpotGame>();
    const QString words[] = {u"Извините, я не понимаю по-русски"_qs, u"дождь"_qs};
    for (const QString &text : words) {
        SCOPED_TRACE(text.toStdString());
        game->useWords({word(u"1"_qs, text, u"词"_qs)});
        settle(50ms);
        pages().render();
        ASSERT_EQ(game->options().size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            QQuickItem *card = find(QStringLiteral("spotOption_%1").arg(i));
            QQuickItem *label = zt::findItem(card, QStringLiteral("optionText"));
            ASSERT_TRUE(zt::isShown(label));
            EXPECT_EQ(label->property("text").toString(), game->options().at(i));
            const QRectF edges = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            const QRectF box = label->mapRectToScene(QRectF(0, 0, label->property("contentWidth").toReal(),
                                                            label->property("contentHeight").toReal()));
            EXPECT_GE(box.left(), edges.left());
            EXPECT_LE(box.right(), edges.right()) << "the spelling runs past its card";
            EXPECT_LE(box.bottom(), edges.bottom());
            EXPECT_EQ(label->property("lineCount").toInt() > 1, text.size() > 20);
        }
    }
}

// A learner's double click on a tile takes that tile only: the tile that slides under the pointer
// in its place shows another letter, and the second click does not place it.
TEST_F(WordGamesPagesTest, ADoubleClickOnAPuzzleTilePlacesOneLetter)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(2, QStringLiteral("puzzleGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<PuzzleGame>();
    game->useWords({word(u"1"_qs, u"книга"_qs, u"书"_qs)});
    settle(50ms);
    pages().render();
    QQuickItem *tile = find(QStringLiteral("tile_0"));
    ASSERT_TRUE(zt::isShown(tile));
    const QString first = game->tiles().at(0);
    const QPoint at = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 2)).toPoint();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    // QTest moves its clock past the double-click interval after a release; back within it.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    pages().render();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
    pages().render();
    EXPECT_EQ(game->placed(), QStringList{first});
    // Two taps apart are two letters.
    settle(600ms);
    tap(find(QStringLiteral("tile_0")));
    EXPECT_EQ(game->placed().size(), 2);
}

// On a low window the learner scrolls a game's page down to answer; the next word, after the
// game's pause, shows from the top of the page, its translation in sight.
TEST_F(WordGamesPagesTest, TheNextWordOfAGameShowsFromTheTop)
{
    struct Case
    {
        const char *page;
        int card;
        const char *scroller;
        // Answers the word shown, as the learner does on the page.
        std::function<void()> answer;
        std::chrono::milliseconds pause;
        std::function<int()> done;
    };
    const Case cases[] = {
        {"puzzleGamePage", 2, "puzzleScroll",
         [this] {
             auto *game = zf::Container::instance().find<PuzzleGame>();
             const int solved = game->solvedWords();
             for (int i = 0; i < 20 && game->solvedWords() == solved; ++i)
                 tap(find(QStringLiteral("hintButton")));
         },
         PuzzleGame::pause, [] { return zf::Container::instance().find<PuzzleGame>()->solvedWords(); }},
        {"wordChainGamePage", 3, "chainScroll",
         [this] {
             tap(find(QStringLiteral("chainInput")));
             for (const char c : std::string("abc"))
                 QTest::keyClick(&pages().window(), c);
             QTest::keyClick(&pages().window(), Qt::Key_Return);
         },
         WordChainGame::pause, [] { return zf::Container::instance().find<WordChainGame>()->answered(); }},
        {"wordSpotGamePage", 4, "spotScroll", [this] { tap(find(QStringLiteral("spotOption_0"))); }, WordSpotGame::pause,
         [] { return zf::Container::instance().find<WordSpotGame>()->answered(); }},
    };
    attachDialogHost();
    openHub();
    chooseHomeBook();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        pages().resize(QSize(360, 420));
        ASSERT_NE(openGame(c.card, QString::fromLatin1(c.page)), nullptr) << pages().errors().join(u'\n').toStdString();
        for (int word = 0; word < 2; ++word) {
            SCOPED_TRACE(word);
            QQuickItem *scroll = find(QString::fromLatin1(c.scroller));
            ASSERT_TRUE(zt::isShown(scroll));
            const qreal top = scroll->property("originY").toReal();
            EXPECT_EQ(scroll->property("contentY").toReal(), top) << "the word from the top";
            ASSERT_GT(scroll->property("contentHeight").toReal(), scroll->height() + 40) << "the page scrolls at this size";
            pages().dragUp(scroll, 300, 20);
            ASSERT_TRUE(zt::runUntil([&] { return !scroll->property("moving").toBool(); }));
            pages().render();
            ASSERT_GT(scroll->property("contentY").toReal(), top + 40) << "the drag scrolled the page";

            const int before = c.done();
            c.answer();
            ASSERT_EQ(c.done(), before + 1) << "the word was answered";
            pages().render();
            EXPECT_GT(scroll->property("contentY").toReal(), top) << "the answer leaves the page where it was given";
            settle(c.pause + 100ms);
            pages().render();
        }
        zf::Router::instance().back();
        settle(400ms);
    }
}

// On a low window the match-pairs board is scrolled down to its last row to finish a level; the
// board dealt next shows from its top row: the next level's, from the dialog's 下一关, and a new
// game's, from the final dialog's 再来一局 in a game of one level (the level number stays 1).
TEST_F(WordGamesPagesTest, ANewMatchPairsBoardShowsFromTheTop)
{
    const QList<GameWord> fiveWords{word(QStringLiteral("1"), QStringLiteral("дом"), QStringLiteral("房子")),
                                    word(QStringLiteral("2"), QStringLiteral("кот"), QStringLiteral("猫")),
                                    word(QStringLiteral("3"), QStringLiteral("вода"), QStringLiteral("水")),
                                    word(QStringLiteral("4"), QStringLiteral("окно"), QStringLiteral("窗户")),
                                    word(QStringLiteral("5"), QStringLiteral("книга"), QStringLiteral("书"))};
    struct Case
    {
        const char *name;
        // The game's words; none: the hub's.
        std::optional<QList<GameWord>> words;
        // The dialog actions that lead from the finished board to the next one.
        QStringList actions;
        int nextLevel;
    };
    const Case cases[] = {
        {"the next level", std::nullopt, {QStringLiteral("下一关")}, 2},
        {"a new game of one level", fiveWords, {QStringLiteral("完成"), QStringLiteral("再来一局")}, 1},
    };
    pages().resize(QSize(360, 420));
    attachDialogHost();
    openHub();
    chooseHomeBook();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openGame(1, QStringLiteral("matchPairsGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
        auto *game = zf::Container::instance().find<MatchPairsGame>();
        if (c.words) {
            game->useWords(*c.words);
            settle(100ms);
            pages().render();
        }
        QQuickItem *board = find(QStringLiteral("matchPairsBoard"));
        ASSERT_TRUE(zt::isShown(board));
        ASSERT_EQ(game->level(), 1);
        const qreal top = board->property("originY").toReal();
        EXPECT_EQ(board->property("contentY").toReal(), top) << "the board from its top row";
        ASSERT_GT(board->property("contentHeight").toReal(), board->height() + 40) << "the board scrolls at this size";
        pages().dragUp(board, 300, 20);
        ASSERT_TRUE(zt::runUntil([&] { return !board->property("moving").toBool(); }));
        pages().render();
        ASSERT_GT(board->property("contentY").toReal(), top + 40) << "the drag scrolled the board";

        matchEveryPair(game);
        for (const QString &action : c.actions) {
            SCOPED_TRACE(action.toStdString());
            const QString name = QStringLiteral("dialogAction_") + action;
            ASSERT_TRUE(zt::runUntil([&] {
                settle(50ms);
                return zt::isShown(find(name));
            }));
            tap(find(name));
            settle(400ms);
        }
        pages().render();
        ASSERT_EQ(game->level(), c.nextLevel);
        EXPECT_EQ(game->matchedCount(), 0) << "a board dealt anew";
        EXPECT_EQ(board->property("contentY").toReal(), board->property("originY").toReal()) << "the new board from its top row";
        EXPECT_FALSE(board->property("moving").toBool());
        zf::Router::instance().back();
        settle(400ms);
    }
}

// The chain's page after a wrong answer: the field and the button are locked and the result box
// gives the right answer.
TEST_F(WordGamesPagesTest, TheChainPageShowsAWrongAnswersResult)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(3, QStringLiteral("wordChainGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<WordChainGame>();
    ASSERT_TRUE(game->hasQuestion());
    game->setInput(QStringLiteral("неправильно"));
    tap(find(QStringLiteral("submitButton")));
    pages().render();
    EXPECT_EQ(game->result(), QStringLiteral("wrong"));
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("chainResultBox"))));
    EXPECT_EQ(find(QStringLiteral("chainResult"))->property("text").toString(), QStringLiteral("错误，正确答案是: ") + game->answer());
    EXPECT_FALSE(find(QStringLiteral("chainInput"))->isEnabled());
    EXPECT_TRUE(texts().contains(QStringLiteral("下一题...")));
    shoot(QStringLiteral("word-games-chain-wrong.png"));
}

// Typed and sent with Enter, an answer locks the field for the pause; the next word's field has
// the keys again, so the learner types on without reaching for the mouse. A field left by a tap
// on the button does not pull them back.
TEST_F(WordGamesPagesTest, TheChainFieldKeepsTheKeysFromWordToWord)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(3, QStringLiteral("wordChainGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<WordChainGame>();
    ASSERT_TRUE(game->hasQuestion());
    QQuickItem *field = find(QStringLiteral("chainInput"));
    const auto type = [&](const char *letters) {
        for (const char *c = letters; *c; ++c)
            QTest::keyClick(&pages().window(), *c);
    };
    tap(field);
    ASSERT_TRUE(field->hasActiveFocus());
    for (int word = 0; word < 2; ++word) {
        type("abc");
        QTest::keyClick(&pages().window(), Qt::Key_Return);
        pages().render();
        ASSERT_TRUE(game->isAnswered()) << word;
        EXPECT_EQ(game->answered(), word + 1);
        settle(WordChainGame::pause + 100ms);
        pages().render();
        ASSERT_FALSE(game->isAnswered()) << word;
        EXPECT_TRUE(field->hasActiveFocus()) << "word " << word + 2;
        EXPECT_EQ(game->input(), QString());
    }
    type("xy");
    EXPECT_EQ(game->input(), QStringLiteral("xy"));

    // Whatever takes the keys during the pause (a question or a sheet over the page) keeps them
    // when the next word comes.
    QTest::keyClick(&pages().window(), Qt::Key_Return);
    ASSERT_TRUE(game->isAnswered());
    QQuickItem holder(pages().window().contentItem());
    holder.forceActiveFocus();
    ASSERT_TRUE(holder.hasActiveFocus());
    settle(WordChainGame::pause + 100ms);
    pages().render();
    ASSERT_FALSE(game->isAnswered());
    EXPECT_TRUE(holder.hasActiveFocus());
    EXPECT_FALSE(field->hasActiveFocus());
}

// The puzzle's end dialog holds the keys: Tab moves none to the page's buttons under its barrier
// (Space would then press "提示" unseen), and Escape still closes it afterwards.
TEST_F(WordGamesPagesTest, TheGamesDialogKeepsTabFromThePageUnderIt)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(2, QStringLiteral("puzzleGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<PuzzleGame>();
    for (int i = 0; i < 100 && game->dialog().isEmpty(); ++i) {
        const int solved = game->solvedWords();
        game->useHint();
        if (game->solvedWords() != solved)
            settle(PuzzleGame::pause + PuzzleGame::completionDelay + 10ms);
    }
    pages().render();
    ASSERT_FALSE(game->dialog().isEmpty());
    QQuickItem *layer = find(QStringLiteral("gameDialogLayer"));
    ASSERT_TRUE(zt::isShown(layer));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space}) {
        QTest::keyClick(&pages().window(), key);
        QQuickItem *focused = pages().window().activeFocusItem();
        EXPECT_TRUE(focused == layer || layer->isAncestorOf(focused)) << (focused ? focused->objectName().toStdString() : "none");
    }
    EXPECT_FALSE(game->dialog().isEmpty());
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(50ms);
    EXPECT_TRUE(game->dialog().isEmpty());
}

TEST_F(WordGamesPagesTest, AMatchPairsLevelAndItsDialog)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(1, QStringLiteral("matchPairsGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<MatchPairsGame>();
    ASSERT_EQ(game->cards().size(), 12);
    // One pair found, one card turned.
    int partner = -1;
    for (int i = 1; i < game->cards().size(); ++i)
        if (game->cards().at(i).pairKey == game->cards().at(0).pairKey)
            partner = i;
    tap(find(QStringLiteral("card_0")));
    tap(find(QStringLiteral("card_%1").arg(partner)));
    settle(600ms);
    const int turned = partner == 1 ? 2 : 1;
    tap(find(QStringLiteral("card_%1").arg(turned)));
    // The matched pair and the turned card show their words; the others stay face down.
    for (int i = 0; i < game->cards().size(); ++i) {
        QQuickItem *text = find(QStringLiteral("cardText_%1").arg(i));
        ASSERT_NE(text, nullptr) << i;
        const bool up = i == 0 || i == partner || i == turned;
        EXPECT_EQ(text->isVisible(), up) << i;
        if (up)
            EXPECT_EQ(text->property("text").toString(), game->cards().at(i).text()) << i;
    }
    EXPECT_TRUE(texts().contains(QStringLiteral("第1关")));
    EXPECT_TRUE(texts().contains(QStringLiteral("1/12")));
    shoot(QStringLiteral("word-games-match-pairs.png"));
    theme->toggleTheme();
    pages().render();
    shoot(QStringLiteral("word-games-match-pairs-dark.png"));

    // Back asks first; "确认退出" returns to the hub.
    game->requestExit();
    settle(50ms);
    ASSERT_EQ(DialogCenter::instance().current().value(QStringLiteral("title")).toString(), QStringLiteral("确认退出"));
    DialogCenter::instance().finish(DialogCenter::instance().current().value(QStringLiteral("id")).toInt(), true);
    settle();
    EXPECT_NE(find(QStringLiteral("wordGamesPage")), nullptr);
    EXPECT_EQ(find(QStringLiteral("matchPairsGamePage")), nullptr);
}

// A wheel over a finished level's dialog, on its barrier or its card, leaves the board under it
// where it was.
TEST_F(WordGamesPagesTest, AWheelOverTheResultDialogLeavesTheBoardStill)
{
    pages().resize(QSize(360, 420));
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(1, QStringLiteral("matchPairsGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<MatchPairsGame>();
    matchEveryPair(game);
    pages().render();
    QQuickItem *dialog = find(QStringLiteral("gameDialog"));
    ASSERT_TRUE(zt::isShown(dialog));
    QQuickItem *board = find(QStringLiteral("cardGrid"))->parentItem()->parentItem();
    ASSERT_GT(board->property("contentHeight").toReal(), board->height()) << "the board can scroll";
    for (const QPointF &at : {QPointF(10, pages().window().height() - 10.0),
                              dialog->mapToScene(QPointF(dialog->width() / 2, 10))}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent twice: offscreen the first of these hand-made events moves nothing.
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            settle(100ms);
        }
        EXPECT_EQ(board->property("contentY").toReal(), 0.0);
    }
}

// A finished level's dialog lies over the whole page, the app bar included, and holds the keys:
// Escape, Back and a tap on the bar's back arrow each close it as a tap outside does, leaving the
// finished board and the page, and asking nothing.
TEST_F(WordGamesPagesTest, AMatchPairsResultDialogClosesByEscapeBackOrATapOnTheBar)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    QQuickItem *page = openGame(1, QStringLiteral("matchPairsGamePage"));
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<MatchPairsGame>();
    const int depth = zf::Router::instance().depth();

    struct Way
    {
        const char *name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Escape", [&] { QTest::keyClick(&pages().window(), Qt::Key_Escape); }},
        {"Back", [&] { QTest::keyClick(&pages().window(), Qt::Key_Back); }},
        {"a tap on the back arrow", [&] { tap(zt::findItem(page, QStringLiteral("leadingBox"))); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        game->initializeGame();
        matchEveryPair(game);
        pages().render();
        ASSERT_EQ(game->dialog().value(QStringLiteral("title")).toString(), QStringLiteral("🎉 第 1 关完成！"));
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("gameDialog"))));

        way.close();
        settle(50ms);
        pages().render();
        EXPECT_TRUE(game->dialog().isEmpty()) << "the dialog stays";
        EXPECT_FALSE(zt::isShown(find(QStringLiteral("gameDialog"))));
        EXPECT_FALSE(find(QStringLiteral("gameDialogLayer"))->hasActiveFocus()) << "the keys are given back";
        const QVariantMap asked = DialogCenter::instance().current();
        EXPECT_TRUE(asked.isEmpty()) << "asked " << asked.value(QStringLiteral("title")).toString().toStdString();
        if (!asked.isEmpty())
            DialogCenter::instance().finish(asked.value(QStringLiteral("id")).toInt(), false);
        settle();
        EXPECT_EQ(zf::Router::instance().depth(), depth);
        EXPECT_EQ(game->matchedCount(), game->cards().size()) << "the finished board stays";
    }
}

// On a short or narrow window the grid's squares keep a size at which their letters read and a
// tap picks one, instead of shrinking with the area the clue and the keyboard leave; the rows the
// area cannot show are dragged into it, and a tap on a square there selects its word.
TEST_F(WordGamesPagesTest, AShortWindowKeepsTheCrosswordSquaresReadable)
{
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(5, QStringLiteral("crosswordGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<CrosswordGameController>();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return game->hasGrid();
    }));
    // The words reaching the grid's first and last rows, each by a square only it holds.
    struct Target
    {
        int word = -1;
        int row = 0;
        int col = 0;
    };
    Target top{-1, 12, 0}, bottom{-1, -1, 0};
    const QList<CrosswordWordInfo> words = game->placedWords();
    for (int w = 0; w < words.size(); ++w) {
        for (int k = 0; k < words.at(w).answer().size(); ++k) {
            const int row = words.at(w).rowAt(k), col = words.at(w).colAt(k);
            if (game->grid().at(row).at(col).wordIndices.size() != 1)
                continue;
            if (row < top.row)
                top = {w, row, col};
            if (row > bottom.row)
                bottom = {w, row, col};
        }
    }
    ASSERT_GE(top.word, 0);
    ASSERT_GE(bottom.word, 0);
    ASSERT_GE(bottom.row - top.row, 4) << "the fixture's words span too few rows to show the fault";

    QQuickItem *area = find(QStringLiteral("gridArea"));
    ASSERT_NE(area, nullptr);
    // Drags the board by `delta` from the middle of the area.
    const auto pan = [&](QPoint delta) {
        const QPoint from = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&pages().window(), from + delta * i / 10);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + delta);
        settle();
    };
    for (const QSize size : {QSize(360, 560), QSize(1280, 520)}) {
        for (const Target &target : {top, bottom}) {
            SCOPED_TRACE(QStringLiteral("%1x%2, row %3").arg(size.width()).arg(size.height()).arg(target.row).toStdString());
            zt::resizeScreen(pages(), size);
            settle();
            QQuickItem *square = find(QStringLiteral("cell_%1_%2").arg(target.row).arg(target.col));
            ASSERT_NE(square, nullptr);
            EXPECT_GE(square->width(), 28) << "a square shrinks to " << square->width() << " px";
            const auto letterSize = [](QQuickItem *item) {
                for (QQuickItem *child : item->childItems())
                    if (child->property("font").isValid())
                        return child->property("font").value<QFont>().pixelSize();
                return 0;
            };
            EXPECT_GE(letterSize(square), 15) << "a square's letter is set at " << letterSize(square) << " px";

            // The square is brought into the area, whole, and tapped.
            const auto place = [&] { return square->mapRectToItem(area, QRectF(0, 0, square->width(), square->height())); };
            for (int i = 0; i < 12 && !QRectF(0, 0, area->width(), area->height()).contains(place()); ++i) {
                const QRectF at = place();
                const int step = int(std::min(area->height() / 2, 80.0));
                pan(QPoint(0, at.bottom() > area->height() ? -step : step));
            }
            ASSERT_TRUE(QRectF(0, 0, area->width(), area->height()).contains(place()))
                << "the square cannot be brought into view";
            tap(square);
            settle();
            EXPECT_EQ(game->selectedWordIndex(), target.word);
        }
    }
}

// On a window too short for the clue, a readable grid and the keyboard (a phone held sideways, a
// low desktop window) the page scrolls as one from its clue: the keyboard's last row and 删除 come
// into reach with a drag over the keyboard, the game opened at that size or made short while it
// shows, and the grid keeps a readable square.
TEST_F(WordGamesPagesTest, OnAShortWindowTheCrosswordKeyboardComesIntoReach)
{
    openHub();
    chooseHomeBook();
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(420, 760) : size);
            ASSERT_NE(openGame(5, QStringLiteral("crosswordGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
            auto *game = zf::Container::instance().find<CrosswordGameController>();
            ASSERT_TRUE(zt::runUntil([&] {
                settle(20ms);
                return game->hasGrid();
            }));
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            settle();
            const auto current = [&](const QString &name) { return zt::findShownItem(pages().window().contentItem(), name); };
            EXPECT_TRUE(zt::wholeInSight(current(QStringLiteral("clueCard")))) << "the page shows from its clue";
            QQuickItem *keyboard = current(QStringLiteral("keyboardCard"));
            QQuickItem *remove = current(QStringLiteral("deleteKey"));
            ASSERT_TRUE(keyboard && remove);
            // Where none of the keyboard shows, the learner first drags the clue up.
            QQuickItem *clue = current(QStringLiteral("clueCard"));
            const auto seen = [](QQuickItem *item) {
                return !(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) & zt::sightOf(item)).isEmpty();
            };
            for (int drag = 0; drag < 3 && !seen(keyboard) && seen(clue); ++drag) {
                const QPoint from = clue->mapToScene(QPointF(clue->width() / 2, clue->height() / 2)).toPoint();
                QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(&pages().window(), from - QPoint(0, step * 6), 16);
                QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 60), 16);
                settle();
            }
            EXPECT_TRUE(zt::dragIntoSight(pages(), keyboard, remove, [&] { settle(); })) << "删除 comes into reach";
            QQuickItem *square = current(QStringLiteral("cell_0_0"));
            ASSERT_NE(square, nullptr);
            EXPECT_GE(square->width(), 28) << "a square shrinks to " << square->width() << " px";
            zf::Router::instance().back();
            settle();
        }
    }
}

// The board as the learner left it, dragged aside or zoomed: a new puzzle shows afresh, unzoomed
// and centred with its first word in view, and a window that changes size keeps the board where
// the learner dragged it from the middle instead of leaving it at its old place.
TEST_F(WordGamesPagesTest, TheCrosswordBoardShowsEachNewPuzzleAfresh)
{
    openHub();
    chooseHomeBook();
    ASSERT_NE(openGame(5, QStringLiteral("crosswordGamePage")), nullptr) << pages().errors().join(u'\n').toStdString();
    auto *game = zf::Container::instance().find<CrosswordGameController>();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(20ms);
        return game->hasGrid();
    }));
    QQuickItem *area = find(QStringLiteral("gridArea"));
    QQuickItem *board = find(QStringLiteral("crosswordBoard"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(board, nullptr);
    const auto centre = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    const auto drag = [&](QPoint delta) {
        const QPoint from = centre(area).toPoint();
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&pages().window(), from + delta * i / 10);
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + delta);
        settle();
    };
    const auto zoom = [&] {
        const QPointF at = centre(area);
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent twice: offscreen the first of these hand-made events moves nothing.
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            settle(100ms);
        }
    };
    const QPoint aside(0, 90);
    const struct
    {
        const char *moved;
        bool dragged;
        bool zoomed;
        bool newPuzzle;
    } cases[] = {
        {"dragged, then a new puzzle", true, false, true},
        {"zoomed, then a new puzzle", false, true, true},
        {"dragged and zoomed, then a new puzzle", true, true, true},
        {"dragged, then a taller window", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moved);
        zt::resizeScreen(pages(), QSize(420, 760));
        settle();
        game->restart();
        ASSERT_TRUE(zt::runUntil([&] {
            settle(20ms);
            return qFuzzyCompare(board->scale(), 1.0) && (centre(board) - centre(area)).manhattanLength() < 2;
        })) << "the board starts centred";
        if (c.dragged)
            drag(aside);
        if (c.zoomed)
            zoom();
        ASSERT_TRUE(!qFuzzyCompare(board->scale(), 1.0) || (centre(board) - centre(area)).manhattanLength() > 40)
            << "the board was not moved";
        if (c.newPuzzle) {
            QSignalSpy dealt(game, &CrosswordGameController::puzzleDealt);
            tap(find(QStringLiteral("newGameAction")));
            ASSERT_TRUE(zt::runUntil([&] {
                settle(20ms);
                return dealt.count() > 0;
            }));
            pages().render();
            EXPECT_DOUBLE_EQ(board->scale(), 1.0);
            EXPECT_LT((centre(board) - centre(area)).manhattanLength(), 2) << "the new puzzle is off centre";
            const CrosswordWordInfo first = game->placedWords().first();
            QQuickItem *square = find(QStringLiteral("cell_%1_%2").arg(first.row).arg(first.col));
            ASSERT_NE(square, nullptr);
            EXPECT_TRUE(QRectF(0, 0, area->width(), area->height()).contains(square->mapRectToItem(area, QRectF(0, 0, square->width(), square->height()))))
                << "the new puzzle's first word is out of view";
        } else {
            zt::resizeScreen(pages(), QSize(420, 900));
            settle();
            const QPointF offset = centre(board) - centre(area);
            EXPECT_LT((offset - QPointF(aside)).manhattanLength(), 2) << "the board is " << offset.y() << " px below the middle";
        }
    }
}

// On a phone a long word and a long translation stay inside the game's cards: the puzzle's and
// the word spot's translation wraps inside its card (it grew past both sides of it), and each of
// the spot's options keeps its whole word inside its row.
TEST_F(WordGamesPagesTest, LongWordsAndTranslationsStayInsideTheirCards)
{
    // A translation of several senses, as a word book holds them, and a long word.
    const QString translation = QStringLiteral("名胜古迹；值得一看的地方；游览胜地；风景名胜区");
    GameWord longWord = word(QStringLiteral("1"), QStringLiteral("достопримечательность"), translation);
    longWord.partOfSpeech = QStringLiteral("名词");
    const QList<GameWord> words{longWord, word(QStringLiteral("2"), QStringLiteral("высокопоставленный"), QStringLiteral("地位很高的；身居要职的；高级的"))};
    struct Case
    {
        const char *page;
        int card;
        std::function<SmallGame *()> game;
        // The texts that must stay inside their card, and that card.
        QList<std::pair<const char *, const char *>> inside;
    };
    const Case cases[] = {
        {"puzzleGamePage", 2, [] { return static_cast<SmallGame *>(zf::Container::instance().find<PuzzleGame>()); },
         {{"puzzleTranslation", "puzzleWordCard"}}},
        {"wordSpotGamePage", 4, [] { return static_cast<SmallGame *>(zf::Container::instance().find<WordSpotGame>()); },
         {{"spotTranslation", "spotQuestionCard"}}},
    };
    attachDialogHost();
    pages().resize(QSize(400, 800));
    openHub();
    chooseHomeBook();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        QQuickItem *page = openGame(c.card, QString::fromLatin1(c.page));
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        c.game()->useWords(words);
        settle(100ms);
        pages().render();
        for (const auto &[textName, cardName] : c.inside) {
            SCOPED_TRACE(textName);
            QQuickItem *text = find(QString::fromLatin1(textName));
            QQuickItem *card = find(QString::fromLatin1(cardName));
            ASSERT_TRUE(zt::isShown(text));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(text->property("text").toString(), translation);
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            const QRectF drawn = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
            EXPECT_GE(drawn.left(), box.left()) << "runs out at the left of its card";
            EXPECT_LE(drawn.right(), box.right()) << "runs out at the right of its card";
            EXPECT_EQ(zt::clippedTexts(card), QStringList());
        }
        EXPECT_EQ(zt::clippedTexts(page), QStringList());
        zf::Router::instance().back();
        settle(400ms);
    }
}

// Match pairs on a phone, a narrow phone at the largest text size and a short window: every card
// turned up shows its whole word or meaning, within its two lines and inside the card, long ones
// set smaller; a short word stays on one line at the card's own size.
TEST_F(WordGamesPagesTest, TheMatchPairsCardsShowTheirWordsWholeOnEveryWindow)
{
    const QList<GameWord> words{word(QStringLiteral("1"), QStringLiteral("достопримечательность"), QStringLiteral("名胜古迹；值得一看的地方")),
                                word(QStringLiteral("2"), QStringLiteral("высокопоставленный"), QStringLiteral("地位很高的；身居要职的")),
                                word(QStringLiteral("3"), QStringLiteral("университет"), QStringLiteral("大学")),
                                word(QStringLiteral("4"), QStringLiteral("преподаватель"), QStringLiteral("教师")),
                                word(QStringLiteral("5"), QStringLiteral("здравствуйте"), QStringLiteral("您好")),
                                word(QStringLiteral("6"), QStringLiteral("дом"), QStringLiteral("房子"))};
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(360, 640), 1.0}, {QSize(320, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.6}, {QSize(760, 360), 1.6}};
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    attachDialogHost();
    openHub();
    chooseHomeBook();
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.window.width() << "x" << look.window.height() << " at " << look.scale);
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        QQuickItem *page = openGame(1, QStringLiteral("matchPairsGamePage"));
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        auto *game = zf::Container::instance().find<MatchPairsGame>();
        game->useWords(words);
        settle(100ms);
        matchEveryPair(game);
        pages().render();
        QQuickItem *board = find(QStringLiteral("cardGrid"));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(zt::clippedTexts(board).join(u'|').toStdString(), "") << "cut";
        for (int i = 0; i < game->cards().size(); ++i) {
            QQuickItem *text = find(QStringLiteral("cardText_%1").arg(i));
            QQuickItem *card = find(QStringLiteral("card_%1").arg(i));
            ASSERT_TRUE(zt::isShown(text) && card) << i;
            const std::string shown = text->property("text").toString().toStdString();
            EXPECT_EQ(text->property("text").toString(), game->cards().at(i).text());
            EXPECT_LE(text->property("lineCount").toInt(), 2) << shown;
            const QRectF own = box(text);
            const qreal w = text->property("contentWidth").toReal();
            const qreal h = text->property("contentHeight").toReal();
            const QRectF drawn(own.center().x() - w / 2, own.center().y() - h / 2, w, h);
            EXPECT_TRUE(box(card).adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) << shown << " runs past its card";
            if (game->cards().at(i).text() == QStringLiteral("дом")) {
                EXPECT_EQ(text->property("lineCount").toInt(), 1);
                EXPECT_NEAR(text->property("font").value<QFont>().pixelSize(), qRound(DesignUnits::fontSizeMedium * look.scale), 1)
                    << "a short word keeps the card's size";
            }
        }
        game->dismissDialog();
        zf::Router::instance().back();
        settle(400ms);
    }
}

// At the largest text size a phone's app bar has no room for the word spot game's four counters
// beside its title: they go to a line under the panel and the title reads whole. The crossword's
// two keep their place beside its title, which still reads whole; at the normal size, and on a
// desktop window, every game's counters stay beside the title.
TEST_F(WordGamesPagesTest, TheGamesTitleReadsWholeBesideItsCountersAtEveryTextSize)
{
    openHub();
    chooseHomeBook();
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        int card;
        const char *page;
        QStringList actions;
        bool besideOnAPhoneAtTheLargestSize;
        const char *firstCard;
    } games[] = {
        {5, "crosswordGamePage", {QStringLiteral("scoreChip"), QStringLiteral("newGameAction")}, true, "clueCard"},
        {4, "wordSpotGamePage",
         {QStringLiteral("answeredChip"), QStringLiteral("correctChip"), QStringLiteral("accuracyChip"), QStringLiteral("timerChip")},
         false, "spotQuestionCard"},
        {0, "adventureGamePage", {QStringLiteral("levelChip"), QStringLiteral("restartAction")}, false, "battleArea"},
    };
    const struct
    {
        QSize window;
        double scale;
        bool beside;
    } looks[] = {{QSize(360, 760), 1.0, true}, {QSize(360, 760), 1.6, false}, {QSize(1280, 800), 1.6, true}};
    for (const auto &look : looks) {
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        for (const auto &game : games) {
            SCOPED_TRACE(testing::Message() << game.page << " at " << look.window.width() << " px, " << look.scale);
            QQuickItem *page = openGame(game.card, QString::fromLatin1(game.page));
            ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
            settle(100ms);
            pages().render();
            QQuickItem *title = zt::findItem(page, QStringLiteral("appBarTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_GE(title->width() + 0.5, title->implicitWidth()) << "the title is cut to " << title->width() << " of "
                                                                    << title->implicitWidth() << " px";
            const QRectF window(QPointF(0, 0), QSizeF(look.window));
            for (const QString &name : game.actions) {
                QQuickItem *action = zt::findItem(page, name);
                ASSERT_TRUE(zt::isShown(action)) << name.toStdString();
                EXPECT_TRUE(window.contains(box(action))) << name.toStdString() << " runs out of the window";
                EXPECT_FALSE(box(action).intersects(box(title))) << name.toStdString() << " lies over the title";
                const bool level = box(action).center().y() < box(title).bottom() && box(action).center().y() > box(title).top();
                const bool beside = look.beside || game.besideOnAPhoneAtTheLargestSize;
                EXPECT_EQ(level, beside) << name.toStdString() << (beside ? " left the bar's row" : " stayed beside the title");
            }
            // The content starts below the bar, wrapped line included.
            QQuickItem *bar = zt::findItem(page, QStringLiteral("appBarActions"));
            ASSERT_NE(bar, nullptr);
            QQuickItem *content = zt::findItem(page, QString::fromLatin1(game.firstCard));
            ASSERT_TRUE(zt::isShown(content));
            EXPECT_GE(box(content).top(), box(bar).bottom()) << "the game's first card lies under the counters";
            zf::Router::instance().back();
            settle();
        }
    }
}

// The adventure on a short window (a phone held sideways) and on a narrow phone at the largest
// text size: each of the four answers reads whole (up to its three lines) and, dragged into
// sight as a learner does, takes its tap.
TEST_F(WordGamesPagesTest, TheAdventuresAnswersReadWholeAndComeIntoReachOnEveryWindow)
{
    attachDialogHost();
    openHub();
    chooseHomeBook();
    const struct
    {
        QSize window;
        double scale;
    } looks[] = {{QSize(760, 360), 1.0}, {QSize(400, 300), 1.0}, {QSize(760, 360), 1.6}, {QSize(320, 640), 1.6}, {QSize(360, 640), 1.6}};
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.window.width() << "x" << look.window.height() << " at " << look.scale);
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        QQuickItem *page = openGame(0, QStringLiteral("adventureGamePage"));
        ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        auto *game = zf::Container::instance().find<AdventureGameController>();
        ASSERT_TRUE(zt::runUntil([&] {
            settle(20ms);
            return game->hasWord();
        }));
        pages().render();
        QQuickItem *body = zt::findItem(page, QStringLiteral("adventureBody"));
        ASSERT_NE(body, nullptr);
        for (int i = 0; i < 4; ++i) {
            QQuickItem *option = zt::findItem(page, QStringLiteral("option_%1").arg(i));
            ASSERT_TRUE(zt::isShown(option)) << i;
            EXPECT_EQ(zt::clippedTexts(option, zt::Previews::allowed).join(u'|').toStdString(), "") << "answer " << i;
            EXPECT_EQ(zt::textsPast(option).join(u'|').toStdString(), "") << "answer " << i;
        }
        QQuickItem *last = zt::findItem(page, QStringLiteral("option_3"));
        ASSERT_TRUE(zt::dragIntoSight(pages(), body, last, [this] { settle(100ms); })) << "the last answer comes into reach";
        tap(last);
        settle(50ms);
        EXPECT_TRUE(game->isAnswered() || game->wrongIndices().contains(3)) << "and takes its tap";
        zf::Router::instance().back();
        settle(600ms);
    }
}
