/*
 * Runs the hub from choosing a word book to opening a game on its words. A tap goes through
 * openGame to _openGame, which waits for startGame to fill m_gameWords and then pushes the game's
 * page with a binding for its controller. Two flags guard the waits: m_starting keeps other pages
 * from opening while words load, and m_closed stops late results from acting on a closed hub.
 * After each wait wrapped in whileAlive, an empty result means that the controller is gone and its
 * members are off limits.
 */
#include "word_games_controller.h"

#include "adventure_game_controller.h"
#include "crossword_game_controller.h"
#include "match_pairs_game.h"
#include "puzzle_game.h"
#include "word_chain_game.h"
#include "word_spot_game.h"
#include "word_games_pages.h"

#include "modules/study_plan/wordbook_selector_controller.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QPointer>

#include <exception>

namespace {

const QString kTag = QStringLiteral("WordGamesController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The page request of a game: its page, the binding that makes its controller for this visit, and
// that controller.
template<typename Controller>
zf::PageRequest gameRequest(const QUrl &page)
{
    zf::PageRequest request;
    request.page = page;
    // The template argument alone names the controller class, so the binding captures nothing and
    // can run at any time after this function has returned.
    request.bindings.push_back(zf::makeBinding([] {
        zf::Container::instance().lazyPut<Controller>([] { return std::make_unique<Controller>(); });
    }));
    request.controller = controllerOf<Controller>();
    return request;
}

} // namespace

WordGamesController::WordGamesController() = default;

QAbstractItemModel *WordGamesController::gamesModel()
{
    // Filled on the first request and left alone after that. The model is a member, so the pointer
    // handed to QML is good for as long as this controller lives.
    if (m_gamesModel.count() == 0)
        m_gamesModel.setRows(gameCatalogueView());
    return &m_gamesModel;
}

void WordGamesController::onInit()
{
    BaseController::onInit();
    launch(_loadUserWordbooks(), QStringLiteral("加载词书列表失败: "), false);
    // After the first frame: the selector opens by itself while no book is chosen.
    // Dropped with the controller, its context.
    timers.push_back(zf::Clock::instance().singleShot(std::chrono::milliseconds(0), this, [this] {
        if (!m_closed && !m_selectedWordbook)
            chooseWordbook();
    }));
}

void WordGamesController::onClose()
{
    m_closed = true;
    BaseController::onClose();
}

QCoro::Task<void> WordGamesController::_loadUserWordbooks()
{
    showLoading(QStringLiteral("加载词书中..."));
    try {
        auto answer = co_await whileAlive(studyPlanApi.getUserWordbooks());
        // Empty when the controller went away during the wait, so no member may be touched from
        // here, hideLoading() included. A failed request takes the catch path instead and does
        // reach hideLoading().
        if (!answer)
            co_return;
        QList<WordbookBrief> &books = *answer;
        m_userWordbooks = std::move(books);
        log(QStringLiteral("加载了 %1 本词书").arg(m_userWordbooks.size()));
    } catch (...) {
        log(QStringLiteral("加载词书列表失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("加载词书失败"));
    }
    hideLoading();
}

void WordGamesController::chooseWordbook()
{
    // While a game's words load, the game's page comes next: a selector opened now would stay
    // over it, and its choice would not be the book of the words on their way.
    if (m_starting)
        return;
    launch(openWordbookSelector(), QStringLiteral("打开词书选择器失败: "), false);
}

QCoro::Task<void> WordGamesController::openWordbookSelector()
{
    std::optional<QVariant> result;
    try {
        result = co_await whileAlive(WordbookSelectorPage::show());
    } catch (...) {
        log(QStringLiteral("打开词书选择器失败: ") + zf::errorText(std::current_exception()));
        co_return;
    }
    // Two separate cases: an empty result means that the controller no longer exists, while
    // m_closed covers one that is closed but not yet destroyed.
    if (result && !m_closed)
        applySelection(*result);
}

void WordGamesController::applySelection(const QVariant &result)
{
    const std::optional<WordbookSelection> choice = WordbookSelection::fromResult(result);
    if (!choice)
        return;
    // The choice counts only if its id is in the loaded list, whose entry also supplies the name;
    // while that list is empty, nothing can be selected. Words already in m_gameWords stay until
    // the next successful startGame.
    for (const WordbookBrief &book : std::as_const(m_userWordbooks)) {
        if (book.bookId != choice->bookId)
            continue;
        m_selectedWordbook = book;
        m_learningMode = choice->learningMode;
        m_dataSource = choice->dataSource;
        log(QStringLiteral("选择了词书: %1, 模式: %2, 数据源: %3")
                .arg(book.bookName, ::learningModeLabel(m_learningMode), dataSourceTypeName(m_dataSource)));
        emit selectionChanged();
        return;
    }
}

void WordGamesController::selectGameType(GameType type)
{
    m_selectedGameType = type;
    log(QStringLiteral("选择了游戏类型: ") + gameTypeText(type));
}

QString WordGamesController::dataSourceLabel() const
{
    // allWords gets the second label too, in line with startGame, which asks for new words first.
    return isReviewSource() ? QStringLiteral("复习词") : QStringLiteral("新学词");
}

QString WordGamesController::noWordsMessage(bool isReview)
{
    return QStringLiteral("该词书暂无") + (isReview ? QStringLiteral("待复习单词") : QStringLiteral("每日学习单词"))
           + QStringLiteral("，请选择其他词书或切换数据源");
}

QCoro::Task<bool> WordGamesController::startGame(int count)
{
    if (!m_selectedWordbook) {
        ToastUtils::showWarning(QStringLiteral("请先选择词书"));
        co_return false;
    }
    if (!m_selectedGameType) {
        ToastUtils::showWarning(QStringLiteral("请先选择游戏类型"));
        co_return false;
    }
    showLoading(QStringLiteral("加载单词中..."));
    bool loaded = false;
    try {
        const bool isReview = m_dataSource == DataSourceType::review;
        // Book id and mode are copied before the wait, so the second request below asks for the
        // same book in the same mode as the first.
        const QString bookId = m_selectedWordbook->bookId;
        const QString mode = learningModeServerName(m_learningMode);
        auto answer = co_await whileAlive(gameDataService.getGameWords(bookId, mode, isReview, count));
        if (!answer)
            co_return false;
        // All words are asked as new words first; once the day's new words are learned, the
        // book's words due for review are words of the book too.
        if (answer->isEmpty() && m_dataSource == DataSourceType::allWords) {
            log(QStringLiteral("全部单词: 今日新词已无，改取待复习单词"));
            answer = co_await whileAlive(gameDataService.getGameWords(bookId, mode, true, count));
            if (!answer)
                co_return false;
        }
        QList<GameWord> &words = *answer;
        if (words.isEmpty()) {
            ToastUtils::showInfo(noWordsMessage(isReview));
        } else {
            // Replaced only by a list that has words. After an empty answer or an error the words
            // of the last successful load remain, so the caller must go by the return value and
            // not by whether gameWords() is empty.
            m_gameWords = std::move(words);
            emit gameWordsChanged();
            log(QStringLiteral("成功加载 %1 个单词，开始游戏").arg(m_gameWords.size()));
            loaded = true;
        }
    } catch (...) {
        log(QStringLiteral("开始游戏失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("加载单词失败"));
    }
    // Reached after success, an empty list and an error alike, since the catch above falls through
    // to here.
    hideLoading();
    co_return loaded;
}

void WordGamesController::openGame(int catalogueIndex)
{
    if (m_starting || catalogueIndex < 0 || catalogueIndex >= gameCatalogue().size())
        return;
    _openGame(gameCatalogue().at(catalogueIndex));
}

// Takes the entry by value: the coroutine's own copy lasts across the wait, while a reference
// could outlive what it names.
QCoro::Task<void> WordGamesController::_openGame(GameCatalogueEntry entry)
{
    // Set before the first wait, so that a second tap is turned away in openGame while the words
    // load; chooseWordbook and openStudySettings look at it too. It is cleared after success and
    // failure, and before the page is pushed. The early co_return leaves it, as the controller
    // that held it is gone.
    m_starting = true;
    selectGameType(entry.type);
    bool started = false;
    try {
        auto answer = co_await whileAlive(startGame(entry.wordCount));
        if (!answer)
            co_return;
        started = std::move(*answer);
    } catch (...) {
        started = false;
    }
    m_starting = false;
    if (started && !m_closed)
        _pushGamePage(entry.type);
}

QUrl WordGamesController::gamePage(GameType type)
{
    switch (type) {
    case GameType::adventure:
        return WordGamesPages::AdventureGamePage;
    case GameType::crossword:
        return WordGamesPages::CrosswordGamePage;
    case GameType::matchPairs:
        return WordGamesPages::MatchPairsGamePage;
    case GameType::puzzle:
        return WordGamesPages::PuzzleGamePage;
    case GameType::wordSpot:
        return WordGamesPages::WordSpotGamePage;
    case GameType::wordChain:
        return WordGamesPages::WordChainGamePage;
    }
    // Reached only by a value outside the enumerators above. With no default case, a compiler that
    // warns about unhandled enumerators can point out a game added without its page.
    return {};
}

void WordGamesController::_pushGamePage(GameType type)
{
    // Page and controller class are paired by hand: a new game needs a case in gamePage and
    // another one below, without which nothing is pushed.
    const QUrl page = gamePage(type);
    switch (type) {
    case GameType::adventure:
        zf::Router::instance().toPage(gameRequest<AdventureGameController>(page));
        return;
    case GameType::crossword:
        zf::Router::instance().toPage(gameRequest<CrosswordGameController>(page));
        return;
    case GameType::matchPairs:
        zf::Router::instance().toPage(gameRequest<MatchPairsGame>(page));
        return;
    case GameType::puzzle:
        zf::Router::instance().toPage(gameRequest<PuzzleGame>(page));
        return;
    case GameType::wordSpot:
        zf::Router::instance().toPage(gameRequest<WordSpotGame>(page));
        return;
    case GameType::wordChain:
        zf::Router::instance().toPage(gameRequest<WordChainGame>(page));
        return;
    }
}

void WordGamesController::openStudySettings()
{
    // The game's page would be pushed over the settings when its words come.
    if (m_starting)
        return;
    zf::Router::instance().to(Routes::studySettings);
}

void WordGamesBinding::dependencies()
{
    zf::Container::instance().lazyPut<WordGamesController>([] { return std::make_unique<WordGamesController>(); });
}

WordGamesController *wordGamesController() { return zf::Container::instance().tryFind<WordGamesController>(); }

void closeGamePage(const QUrl &page)
{
    zf::RouteContext *top = zf::Router::instance().current();
    // Another page may lie on top by the time a game closes itself; comparing the pages keeps
    // back() from popping that one instead.
    if (top && top->page() == page)
        zf::Router::instance().back();
}

QCoro::Task<std::optional<QList<GameWord>>> loadGameWords(int wordCount)
{
    WordGamesController *hub = wordGamesController();
    if (!hub)
        co_return std::nullopt;
    const bool loaded = co_await hub->startGame(wordCount);
    // Looked up again because the hub may have been destroyed while its words loaded, which would
    // leave the earlier pointer dangling.
    hub = wordGamesController();
    if (!loaded || !hub)
        co_return std::nullopt;
    co_return hub->gameWords();
}

ZORKAMO_FEATURE_ROUTES(word_games)
{
    return {
        zf::RouteEntry{Routes::wordGames, WordGamesPages::WordGamesPage, {std::make_shared<WordGamesBinding>()},
                       controllerOf<WordGamesController>(), {}},
    };
}
