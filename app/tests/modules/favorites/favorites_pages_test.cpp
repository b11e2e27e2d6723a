// The favourites page, its cards, the display settings, the category page and the looped-
// listening dialog, rendered offscreen against the stand-in backend.
#include "in_reach.h"
#include "large_text.h"
#include "text_fit.h"
#include "screen_size.h"
#include "ink_checks.h"
#include "screenshots.h"
#include "favorites_fixture.h"
#include "toast_recorder.h"
#include "speech_stack.h"

#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_words_controller.h"
#include "global/services/background_audio_service.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "utils/toast_utils.h"
#include "widgets/refresh_control_state.h"

#include "router.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

class FavoritesPageTest : public FavoritesTest
{
protected:
    explicit FavoritesPageTest(QSize size = QSize(420, 760)) : FavoritesTest(size) {}

    void SetUp() override
    {
        FavoritesTest::SetUp();
        toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        toasts.reset();
        FavoritesTest::TearDown();
    }

    FavoriteWordsController *openFavorites()
    {
        printWarnings();
        page = openRoute(Routes::favorites);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        auto *controller = zf::Container::instance().find<FavoriteWordsController>();
        EXPECT_TRUE(zt::runUntil([&] { return !controller->isLoadingWords() && !controller->categories().isEmpty(); }, std::chrono::seconds(5)));
        pages().render();
        return controller;
    }
    void printWarnings()
    {
        QObject::connect(&pages().engine(), &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
            for (const auto &w : warnings)
                qWarning("QML: %s", qPrintable(w.toString()));
        });
    }
    // The category page over the favourites page, its three categories shown.
    FavoriteCategoryController *openCategories()
    {
        QMetaObject::invokeMethod(openFavorites(), "openCategoryManagement");
        EXPECT_TRUE(zt::runUntil([&] { return item(QStringLiteral("favoriteCategoryPage")) != nullptr; }));
        auto *categories = zf::Container::instance().find<FavoriteCategoryController>();
        EXPECT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories() && categories->categories().size() == 3; }));
        settle();
        return categories;
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    QStringList toastMessages() const { return toasts->messages(); }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
        pages().render();
    }

    std::unique_ptr<zt::ToastRecorder> toasts;
    QQuickItem *page = nullptr;
};

class FavoritesDesktopTest : public FavoritesPageTest
{
protected:
    FavoritesDesktopTest() : FavoritesPageTest(QSize(1280, 800)) {}
};

// A learner's walk: the list with "全部" and three chips, a filter and back, hide the Chinese
// side and reveal a card, delete a word (its star reads false afterwards).
TEST_F(FavoritesPageTest, WalkFilterHideAndDelete)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    for (const QString &chip : {QStringLiteral("chip_全部"), QStringLiteral("chip_默认收藏"), QStringLiteral("chip_日常用语"),
                                QStringLiteral("chip_考试必备")})
        EXPECT_NE(item(chip), nullptr) << chip.toStdString();
    EXPECT_TRUE(texts().contains(QStringLiteral("共 45 个单词")));
    EXPECT_TRUE(texts().contains(QStringLiteral("дом")));
    EXPECT_TRUE(texts().contains(QStringLiteral("阳性名词，复数 дома")));
    EXPECT_TRUE(texts().contains(QStringLiteral("notes"))) << "the note's icon, from the icon font";
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-page-phone.png")));

    tap(item(QStringLiteral("chip_日常用语")));
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->selectedCategoryId() == 2; }));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("共 18 个单词")));
    tap(item(QStringLiteral("chip_日常用语")));
    EXPECT_FALSE(c->selectedCategoryId().has_value()) << "the selected chip again means all";
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("共 45 个单词")));

    // Display settings: hide the Chinese side; the sheet closes, reopening shows the choice.
    QMetaObject::invokeMethod(page, "showSettings");
    settle();
    tap(item(QStringLiteral("option_chinese")));
    ASSERT_TRUE(zt::runUntil([&] { return c->hideMode() == QStringLiteral("chinese"); }));
    settle();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("option_chinese")))) << "the sheet closed";
    EXPECT_EQ(sp->getString(FavoriteWordsController::hideModeKey), QStringLiteral("chinese"));
    QQuickItem *card = item(QStringLiteral("favoriteCard_1001"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(zt::shownTexts(card).contains(QStringLiteral("房子")));
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("点击查看词义")));
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("touch_app")));
    tap(zt::findItem(card, QStringLiteral("hideChineseBox")));
    settle();
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("房子")));
    QMetaObject::invokeMethod(page, "showSettings");
    settle();
    EXPECT_TRUE(zt::isShown(zt::findItem(item(QStringLiteral("option_chinese")), QStringLiteral("optionCheck"))));
    tap(item(QStringLiteral("option_russian")));
    settle();
    card = item(QStringLiteral("favoriteCard_1001"));
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("房子")));
    EXPECT_FALSE(zt::isShown(zt::findItem(card, QStringLiteral("cardTitle"))) && !zt::isShown(zt::findItem(card, QStringLiteral("hideRussianBox"))));

    // Delete "дом": the alert, the toast, the card gone and the star false.
    tap(zt::findItem(card, QStringLiteral("deleteButton")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("确定要从收藏中删除\"дом\"吗？")));
    tap(item(QStringLiteral("confirmDelete")));
    ASSERT_TRUE(zt::runUntil([&] { return c->totalCount() == 44; }));
    settle();
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已从收藏中删除")));
    EXPECT_EQ(item(QStringLiteral("favoriteCard_1001")), nullptr);
    service().clearFavoriteStatusCache();
    EXPECT_EQ(drive(service().isWordFavorited(QStringLiteral("russian_word"), QStringLiteral("rw-101"))), false);
}

// A second tap on the alert's "删除" while the removal is on its way sends nothing more: one
// request, one toast, the count lowered once.
TEST_F(FavoritesPageTest, ASecondTapOnDeleteWhileTheRemovalIsOnItsWaySendsNothing)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    const int before = c->totalCount();
    toasts->reset();
    tap(zt::findItem(item(QStringLiteral("favoriteCard_1001")), QStringLiteral("deleteButton")));
    settle();
    backend.setFault(FavoriteWordApi::unfavoritePath, zt::StandInFault{.hold = true});
    tap(item(QStringLiteral("confirmDelete")));
    tap(item(QStringLiteral("confirmDelete")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    settle();
    backend.clearFaults();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return c->totalCount() == before - 1; }));
    settle();
    EXPECT_EQ(requestsTo(FavoriteWordApi::unfavoritePath), 1);
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("已从收藏中删除")});
    EXPECT_EQ(c->totalCount(), before - 1);
    EXPECT_EQ(item(QStringLiteral("favoriteCard_1001")), nullptr);
}

// The card's look-up icon opens the word look-up sheet for the card's word.
// The list shows the controller's rows: a further page, a category, and "全部" again from the
// cache with both its pages; a refresh whose page comes back empty-handed empties it.
TEST_F(FavoritesPageTest, TheListFollowsThePagesTheCategoriesAndARefresh)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    QQuickItem *list = item(QStringLiteral("wordList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 20);
    ASSERT_TRUE(zt::awaitVoid(c->loadMoreFavoriteWords()));
    settle();
    EXPECT_EQ(list->property("count").toInt(), 40) << "the second page's rows follow the first page's";
    const qint64 first = c->favoriteWords().first().id;

    tap(item(QStringLiteral("chip_日常用语")));
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->selectedCategoryId() == 2; }));
    settle();
    EXPECT_EQ(list->property("count").toInt(), 18);
    tap(item(QStringLiteral("chip_全部")));
    settle();
    EXPECT_EQ(list->property("count").toInt(), 40);
    EXPECT_NE(item(QStringLiteral("favoriteCard_%1").arg(first)), nullptr);

    replyWith(FavoriteWordApi::listPath, R"({"success":false,"code":5000})");
    ASSERT_TRUE(zt::awaitVoid(c->refreshWords()));
    settle();
    EXPECT_EQ(c->wordCount(), 0);
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("加载收藏单词失败，请稍后重试")));
    EXPECT_FALSE(zt::isShown(list));
}

// A card keeps what the learner revealed through a pull to refresh that brings its word back.
TEST_F(FavoritesPageTest, ARevealedCardStaysRevealedThroughARefresh)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(zt::awaitVoid(c->setHideMode(QStringLiteral("chinese"))));
    settle();
    QQuickItem *card = item(QStringLiteral("favoriteCard_1001"));
    ASSERT_NE(card, nullptr);
    tap(zt::findItem(card, QStringLiteral("hideChineseBox")));
    settle();
    ASSERT_TRUE(zt::shownTexts(card).contains(QStringLiteral("房子")));

    ASSERT_TRUE(zt::awaitVoid(c->refreshWords()));
    settle();
    card = item(QStringLiteral("favoriteCard_1001"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->property("isRevealed").toBool());
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("房子")));
    QQuickItem *other = item(QStringLiteral("favoriteCard_%1").arg(c->favoriteWords().at(1).id));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->property("isRevealed").toBool());

    // A word that leaves the list (another category) comes back hidden.
    tap(item(QStringLiteral("chip_日常用语")));
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->selectedCategoryId() == 2; }));
    settle();
    ASSERT_EQ(item(QStringLiteral("favoriteCard_1001")), nullptr);
    tap(item(QStringLiteral("chip_全部")));
    settle();
    card = item(QStringLiteral("favoriteCard_1001"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->property("isRevealed").toBool());
    EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("点击查看词义")));
}

// Scrolling asks for the next page once the list is within 200 px of its largest offset (its
// bottom margin included), and not again while that page loads.
TEST_F(FavoritesPageTest, ScrollingNearTheEndLoadsTheNextPageOnce)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->hasMore());
    QQuickItem *list = item(QStringLiteral("wordList"));
    ASSERT_NE(list, nullptr);
    // Every card laid out, so that the content height is the real one, not an estimate.
    list->setProperty("cacheBuffer", 100000);
    settle();
    const auto largestOffset = [&] {
        return list->property("originY").toReal() + list->property("contentHeight").toReal() +
               list->property("bottomMargin").toReal() - list->height();
    };
    const auto scrollTo = [&](qreal y) {
        list->setProperty("contentY", y);
        settle();
    };
    const int before = requestsTo(FavoriteWordApi::listPath);
    backend.setFault(FavoriteWordApi::listPath, zt::StandInFault{.hold = true, .times = 1});

    scrollTo(largestOffset() - 210);
    EXPECT_FALSE(c->isLoadingMore()) << "210 px from the end is not near enough";
    EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), before);
    scrollTo(largestOffset() - 200);
    ASSERT_TRUE(c->isLoadingMore());
    ASSERT_TRUE(zt::runUntil([&] { return requestsTo(FavoriteWordApi::listPath) == before + 1; }));
    scrollTo(largestOffset());
    QQuickItem *spinner = item(QStringLiteral("loadMoreIndicator"));
    EXPECT_TRUE(zt::isShown(spinner));
    // After the last card, inside the list's window, not somewhere past its bottom edge.
    const qreal spinnerTop = spinner->mapToItem(list, QPointF(0, 0)).y();
    EXPECT_GE(spinnerTop, 0);
    EXPECT_LE(spinnerTop + spinner->height(), list->height());
    scrollTo(largestOffset() - 50);
    scrollTo(largestOffset());
    settle();
    EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), before + 1) << "no second load while the page loads";

    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingMore(); }));
    settle();
    EXPECT_EQ(list->property("count").toInt(), 40);
}

// A pull keeps its indicator until the reload it started has answered, a failed one included;
// a second pull meanwhile asks for nothing more, and the list ends on one first page.
TEST_F(FavoritesPageTest, APullRefreshLastsUntilTheReloadHasAnswered)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(page, nullptr);
    auto *refresh = page->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "answered");
        const int before = requestsTo(FavoriteWordApi::listPath);
        zt::StandInFault held{.hold = true, .times = 1};
        if (failing)
            held.status = 500;
        backend.setFault(FavoriteWordApi::listPath, held);
        refresh->pull(120);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        settle();
        EXPECT_TRUE(refresh->refreshing()) << "the first page is still on its way";
        refresh->pull(0);
        refresh->pull(120);
        settle();
        EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), before + 1);
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }));
        refresh->pull(0);
        settle();
        EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), before + 1);
        backend.clearFaults();
    }
}

TEST_F(FavoritesPageTest, LookUpIconOpensTheLookUpSheet)
{
    ASSERT_NE(openFavorites(), nullptr);
    attachOverlay();
    installWordLookup();
    QQuickItem *card = item(QStringLiteral("favoriteCard_1001"));
    ASSERT_NE(card, nullptr);
    tap(zt::findItem(card, QStringLiteral("lookUpButton")));
    settle();
    const QList<QQuickItem *> sheets = wordQueryBottomSheetManager().openSheets();
    ASSERT_EQ(sheets.size(), 1);
    QObject *state = sheets.first()->property("sheetState").value<QObject *>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->property("word").toString(), QStringLiteral("дом"));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-look-up-phone.png")));
}

// A user without categories sees no chip row and no total; an empty list shows the empty view,
// whose button opens the dictionary.
TEST_F(FavoritesPageTest, NoCategoriesAndNoWords)
{
    replyWith(FavoriteWordApi::categoriesPath, R"({"success":true,"code":2000,"data":[]})");
    replyWith(FavoriteWordApi::listPath,
              R"({"success":true,"code":2000,"data":{"current":1,"size":20,"total":0,"pages":0,"records":[]}})");
    page = openRoute(Routes::favorites);
    ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && requestsTo(FavoriteWordApi::categoriesPath) > 0; }));
    settle();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("categoryFilter"))));
    EXPECT_FALSE(texts().join(u' ').contains(QStringLiteral("个单词")));
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("emptyView"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("暂无收藏单词")));
    QSignalSpy navigated(&zf::Router::instance(), &zf::Router::navigated);
    tap(item(QStringLiteral("toDictionaryButton")));
    ASSERT_GE(navigated.size(), 1);
    EXPECT_EQ(navigated.last().at(0).toString(), Routes::dictionary);
}

// With the text at its largest on a small phone, the favourites page reads whole with its
// categories and with no word at all: each category chip's name and count stay inside the chip
// and its count's pill, and the empty list's hint inside the window, uncut.
TEST_F(FavoritesPageTest, CategoriesAndTheEmptyListReadWholeAtTheLargestTextSize)
{
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const auto ink = [&](QQuickItem *text) {
        const QRectF own = sceneBox(text);
        const qreal w = text->property("contentWidth").toReal();
        const qreal h = text->property("contentHeight").toReal();
        const bool centred = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter;
        return QRectF(centred ? own.center().x() - w / 2 : own.left(), own.top(), w, h);
    };
    ASSERT_NE(openFavorites(), nullptr);
    int badges = 0;
    for (QQuickItem *text : zt::visibleTextItems(item(QStringLiteral("categoryChips")))) {
        if (text->property("font").value<QFont>().family() == QStringLiteral("Material Icons"))
            continue;
        // Inside the chip, and a count inside its pill as well.
        QQuickItem *holder = text->parentItem();
        while (holder && !holder->objectName().startsWith(QStringLiteral("chip_")))
            holder = holder->parentItem();
        ASSERT_NE(holder, nullptr);
        const std::string shown = text->property("text").toString().toStdString();
        EXPECT_TRUE(sceneBox(holder).adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(text))) << shown << " past its chip";
        if (text->parentItem()->objectName() == QStringLiteral("badge")) {
            ++badges;
            EXPECT_TRUE(sceneBox(text->parentItem()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(ink(text))) << shown << " past its pill";
        }
    }
    EXPECT_GT(badges, 0) << "no count was read";

    // Opened again on a learner with nothing kept.
    replyWith(FavoriteWordApi::categoriesPath, R"({"success":true,"code":2000,"data":[]})");
    replyWith(FavoriteWordApi::listPath,
              R"({"success":true,"code":2000,"data":{"current":1,"size":20,"total":0,"pages":0,"records":[]}})");
    zf::Router::instance().offAll(Routes::favorites);
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && requestsTo(FavoriteWordApi::categoriesPath) > 0; }));
    settle();
    QQuickItem *empty = item(QStringLiteral("emptyView"));
    ASSERT_TRUE(zt::isShown(empty));
    EXPECT_EQ(zt::clippedTexts(empty).join(u'|').toStdString(), "") << "cut";
    for (QQuickItem *text : zt::visibleTextItems(empty))
        EXPECT_TRUE(QRectF(0, 0, 360, 640).contains(QRectF(ink(text).left(), 0, ink(text).width(), 1)))
            << text->property("text").toString().toStdString() << " past the window";
}

// On a narrow phone, and on a phone at the largest text size, the bar's three actions leave no room
// beside "我的收藏": they go to a line under the panel, the title reads whole, the list starts
// below them and the display settings still open from theirs. A wide window keeps them beside it.
TEST_F(FavoritesPageTest, TheTitleReadsWholeBesideOrAboveItsActionsOnEveryWindow)
{
    const auto box = [](const QQuickItem *it) { return it->mapRectToScene(QRectF(0, 0, it->width(), it->height())); };
    const struct
    {
        QSize window;
        double scale;
        bool beside;
    } looks[] = {{QSize(320, 640), 1.0, false}, {QSize(320, 640), 1.6, false}, {QSize(360, 640), 1.6, false},
                 {QSize(420, 760), 1.0, true}, {QSize(760, 360), 1.6, true}};
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.window.width() << "x" << look.window.height() << " at " << look.scale);
        zt::resizeScreen(pages(), look.window);
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        // Opened afresh at this size, as a learner comes to it.
        if (!page)
            ASSERT_NE(openFavorites(), nullptr);
        else
            zf::Router::instance().offAll(Routes::favorites);
        auto *c = zf::Container::instance().find<FavoriteWordsController>();
        ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && !c->categories().isEmpty(); }));
        settle();
        page = item(QStringLiteral("favoriteWordsPage"));
        ASSERT_NE(page, nullptr);
        QQuickItem *title = zt::findItem(page, QStringLiteral("appBarTitle"));
        ASSERT_TRUE(zt::isShown(title));
        EXPECT_GE(title->width() + 0.5, title->implicitWidth()) << "the title is cut to " << title->width() << " of "
                                                                << title->implicitWidth() << " px";
        EXPECT_EQ(zt::clippedTexts(zt::findItem(page, QStringLiteral("appBar"))).join(u'|').toStdString(), "") << "cut in the bar";
        const QRectF window(QPointF(0, 0), QSizeF(look.window));
        for (const char *name : {"brainwashButton", "settingsButton", "categoryButton"}) {
            QQuickItem *action = zt::findItem(page, QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(action)) << name;
            EXPECT_TRUE(window.contains(box(action))) << name << " runs out of the window";
            EXPECT_FALSE(box(action).intersects(box(title))) << name << " lies over the title";
            const bool level = box(action).center().y() < box(title).bottom() && box(action).center().y() > box(title).top();
            EXPECT_EQ(level, look.beside) << name << (look.beside ? " left the bar's row" : " stayed beside the title");
        }
        QQuickItem *actions = zt::findItem(page, QStringLiteral("appBarActions"));
        QQuickItem *filter = zt::findItem(page, QStringLiteral("categoryFilter"));
        ASSERT_TRUE(actions && zt::isShown(filter));
        EXPECT_GE(box(filter).top(), box(actions).bottom()) << "the categories lie under the actions";

        tap(zt::findItem(page, QStringLiteral("settingsButton")));
        settle();
        EXPECT_TRUE(zt::isShown(item(QStringLiteral("option_none")))) << "预览设置 opens the display settings";
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
    }
}

// On a short window (a phone held sideways, a low desktop window) the empty list's card, under the
// row of categories, shows from its icon and scrolls its "去词典查词" into reach, opened there or with the window made short
// while it shows; the button still opens the dictionary.
TEST_F(FavoritesPageTest, OnAShortWindowTheEmptyViewsButtonComesIntoReach)
{
    // The account's categories stand in their row above the card.
    replyWith(FavoriteWordApi::listPath,
              R"({"success":true,"code":2000,"data":{"current":1,"size":20,"total":0,"pages":0,"records":[]}})");
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            page = openRoute(Routes::favorites);
            ASSERT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
            auto *c = zf::Container::instance().find<FavoriteWordsController>();
            ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->wordCount() == 0; }));
            settle();
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *empty = zt::findShownItem(page, QStringLiteral("emptyView"));
            QQuickItem *button = empty ? zt::findShownItem(empty, QStringLiteral("toDictionaryButton")) : nullptr;
            ASSERT_TRUE(empty && button);
            EXPECT_TRUE(zt::wholeInSight(zt::findShownItem(empty, QStringLiteral("emptyIcon")))) << "the card shows from its icon";
            EXPECT_TRUE(zt::dragIntoSight(pages(), empty, button, [this] { settle(); })) << "去词典查词 comes into reach";
            QSignalSpy navigated(&zf::Router::instance(), &zf::Router::navigated);
            tap(button);
            ASSERT_GE(navigated.size(), 1) << "and takes its tap";
            EXPECT_EQ(navigated.last().at(0).toString(), Routes::dictionary);
        }
    }
}

// A blank name refused, in the create panel or the edit one, the learner types the name at once:
// it lands in the name field, the panel's button having left the keys there.
TEST_F(FavoritesPageTest, AfterABlankCategoryNameIsRefusedTheNameIsTypedStraightIn)
{
    FavoriteWordsController *c = openFavorites();
    QMetaObject::invokeMethod(c, "openCategoryManagement");
    ASSERT_TRUE(zt::runUntil([&] { return item(QStringLiteral("favoriteCategoryPage")) != nullptr; }));
    auto *categories = zf::Container::instance().find<FavoriteCategoryController>();
    ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories() && categories->categories().size() == 3; }));
    settle();
    const struct
    {
        const char *panel;
        std::function<QQuickItem *()> opener;
    } cases[] = {
        {"create", [&] { return item(QStringLiteral("createCategoryButton")); }},
        {"edit", [&] { return item(QStringLiteral("categoryCard_考试必备")); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.panel);
        toasts->reset();
        tap(k.opener());
        settle();
        QQuickItem *field = item(QStringLiteral("categoryNameField"));
        ASSERT_TRUE(zt::isShown(field));
        tap(field);
        QTest::keyClick(&pages().window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&pages().window(), Qt::Key_Backspace);
        ASSERT_EQ(field->property("text").toString(), QString());
        tap(item(QStringLiteral("categorySubmit")));
        settle();
        ASSERT_TRUE(toastMessages().contains(QStringLiteral("请输入分类名称")));
        ASSERT_TRUE(zt::isShown(field));
        zt::typeText(pages().window(), QStringLiteral("旅途"));
        EXPECT_EQ(field->property("text").toString(), QStringLiteral("旅途"));
        tap(item(QStringLiteral("dialogCloseButton")));
        settle();
        ASSERT_FALSE(zt::isShown(field));
    }
    EXPECT_EQ(categories->categories().size(), 3) << "nothing was sent";
}

// The category page: default category marked and untouchable, create (blank name refused),
// delete with its words; back on the favourites page the list is reloaded.
TEST_F(FavoritesPageTest, CategoryManagement)
{
    FavoriteWordsController *c = openFavorites();
    QMetaObject::invokeMethod(c, "openCategoryManagement");
    ASSERT_TRUE(zt::runUntil([&] { return item(QStringLiteral("favoriteCategoryPage")) != nullptr; }));
    auto *categories = zf::Container::instance().find<FavoriteCategoryController>();
    ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories() && categories->categories().size() == 3; }));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("默认")));
    EXPECT_TRUE(texts().contains(QStringLiteral("18 个单词")));
    for (const char *icon : {"folder_special", "folder", "bookmark_border", "more_vert"})
        EXPECT_TRUE(texts().contains(QString::fromLatin1(icon))) << "icon-font icon " << icon;
    EXPECT_FALSE(zt::isShown(zt::findItem(item(QStringLiteral("categoryCard_默认收藏")), QStringLiteral("moreButton"))));

    tap(item(QStringLiteral("createCategoryButton")));
    settle();
    // The dialogs' headings: the title after its icon.
    EXPECT_TRUE(texts().contains(QStringLiteral("创建收藏分类")));
    for (const char *icon : {"create_new_folder", "label", "description"})
        EXPECT_TRUE(texts().contains(QString::fromLatin1(icon))) << icon;
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-category-create-phone.png")));
    // Its header's close button closes it; opened again it starts empty.
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("草稿"));
    tap(item(QStringLiteral("dialogCloseButton")));
    settle();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("categoryNameField"))));
    EXPECT_EQ(categories->categories().size(), 3);
    tap(item(QStringLiteral("createCategoryButton")));
    settle();
    EXPECT_EQ(item(QStringLiteral("categoryNameField"))->property("text").toString(), QString());
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("   "));
    tap(item(QStringLiteral("categorySubmit")));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("请输入分类名称")));
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("  旅行  "));
    tap(item(QStringLiteral("categorySubmit")));
    ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == 4; }));
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::createCategoryPath).value(QStringLiteral("categoryName")).toString(), QStringLiteral("旅行"));
    settle();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("categoryNameField")))) << "the dialog closed";
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-categories-phone.png")));

    tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
    settle();
    tap(item(QStringLiteral("deleteCategoryEntry")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("确定要删除分类\"考试必备\"吗？")));
    EXPECT_TRUE(texts().contains(QStringLiteral("warning_amber")));
    EXPECT_TRUE(texts().contains(QStringLiteral("删除后，该分类下的所有收藏单词也将被删除，且无法恢复。")));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-category-delete-phone.png")));
    tap(item(QStringLiteral("confirmCategoryDelete")));
    ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == 3; }));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("分类删除成功")));
    // The favourites page reloaded its words without the deleted category's seven.
    ASSERT_TRUE(zt::runUntil([&] { return !c->isLoadingWords() && c->totalCount() == 38; }));

    // Editing: a tap on a card opens the panel filled in; a blank name is refused and the panel
    // stays; a name closes it first and then answers that editing is not there yet, sending nothing.
    toasts->reset();
    tap(item(QStringLiteral("categoryCard_旅行")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("编辑收藏分类")));
    EXPECT_EQ(item(QStringLiteral("categoryNameField"))->property("text").toString(), QStringLiteral("旅行"));
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("  "));
    tap(item(QStringLiteral("categorySubmit")));
    settle();
    EXPECT_EQ(toastMessages().last(), QStringLiteral("请输入分类名称"));
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("categoryNameField"))));
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("旅途"));
    auto *editor = item(QStringLiteral("favoriteCategoryPage"))->findChild<QObject *>(QStringLiteral("categoryEditDialog"));
    ASSERT_NE(editor, nullptr);
    bool openAtAnswer = true;
    const auto answered = QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested,
                                           [&] { openAtAnswer = editor->property("opened").toBool(); });
    const int sentBefore = requestsTo(FavoriteWordApi::createCategoryPath);
    tap(item(QStringLiteral("categorySubmit")));
    settle();
    QObject::disconnect(answered);
    EXPECT_EQ(toastMessages().last(), QStringLiteral("编辑功能开发中..."));
    EXPECT_FALSE(openAtAnswer) << "the panel closes before the answer";
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("categoryNameField"))));
    EXPECT_EQ(requestsTo(FavoriteWordApi::createCategoryPath), sentBefore);
    EXPECT_EQ(categories->categories().last().categoryName, QStringLiteral("旅行"));

    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([&] { return c->categories().size() == 3 && c->categories().last().categoryName == QStringLiteral("旅行"); }));
}

// A learner with many categories scrolls down the list and deletes one there through its sheet:
// the list stays where it was scrolled (it went back to its top) and the next category moves into
// the deleted one's place; the last one deleted at the list's end leaves the list at its end.
TEST_F(FavoritesPageTest, DeletingACategoryDownTheListKeepsTheListWhereItWas)
{
    FavoriteCategoryController *categories = openCategories();
    for (int i = 1; i <= 9; ++i) {
        const auto before = categories->categories().size();
        categories->submitCreate(QStringLiteral("主题 %1").arg(i), QStringLiteral("第 %1 组单词").arg(i));
        ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == before + 1; }));
    }
    settle();
    QQuickItem *list = item(QStringLiteral("categoryList"));
    ASSERT_NE(list, nullptr);
    const auto scrollEnd = [list] {
        return list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
    };
    ASSERT_GT(scrollEnd(), list->height() / 2) << "the list is longer than the window";

    const struct
    {
        const char *what;
        bool last;
    } cases[] = {{"in the middle", false}, {"the last", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        list->setProperty("contentY", c.last ? scrollEnd() : 0.6 * scrollEnd());
        settle();
        const double scrolled = list->property("contentY").toDouble();
        const auto before = categories->categories().size();
        int row = int(before) - 1;
        if (!c.last)
            QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, list->width() / 2),
                                      Q_ARG(qreal, scrolled + list->height() / 2));
        ASSERT_GT(row, 0);
        ASSERT_LT(row + (c.last ? 0 : 1), int(before));
        const QString deleted = categories->categories().at(row).categoryName;
        const QString next = c.last ? QString() : categories->categories().at(row + 1).categoryName;
        QQuickItem *card = item(QStringLiteral("categoryCard_") + deleted);
        ASSERT_TRUE(zt::isShown(card));
        const double place = card->y();
        tap(zt::findItem(card, QStringLiteral("moreButton")));
        settle();
        tap(item(QStringLiteral("deleteCategoryEntry")));
        settle();
        tap(item(QStringLiteral("confirmCategoryDelete")));
        ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == before - 1; }));
        settle();
        for (const FavoriteCategoryResponse &category : categories->categories())
            EXPECT_NE(category.categoryName, deleted);
        const double top = list->property("contentY").toDouble();
        EXPECT_GT(top, 0.0) << "the list went back to its top";
        if (c.last) {
            // The list may glide back to its new end.
            EXPECT_TRUE(zt::runUntil([&] {
                pages().render();
                return std::abs(list->property("contentY").toDouble() - scrollEnd()) < 1.0;
            })) << "the list stays at its end";
            continue;
        }
        EXPECT_NEAR(top, scrolled, 1.0) << "the list moved under the finger";
        QQuickItem *moved = item(QStringLiteral("categoryCard_") + next);
        ASSERT_TRUE(zt::isShown(moved));
        EXPECT_NEAR(moved->y(), place, 1.0) << "the next category takes the deleted one's place";
    }
}

// The description at its 50 characters takes no more: a typed or pasted text keeps only what
// fits, the rest of the description stays whole and the caret stays after what went in.
TEST_F(FavoritesPageTest, CategoryDescriptionAtItsLimitKeepsTheTextAndTheCaret)
{
    openFavorites();
    QMetaObject::invokeMethod(zf::Container::instance().find<FavoriteWordsController>(), "openCategoryManagement");
    ASSERT_TRUE(zt::runUntil([&] { return item(QStringLiteral("favoriteCategoryPage")) != nullptr; }));
    settle();
    tap(item(QStringLiteral("createCategoryButton")));
    settle();
    QQuickItem *field = item(QStringLiteral("categoryDescriptionField"));
    ASSERT_NE(field, nullptr);
    const QString full = QString(49, u'词') + u'尾';
    struct Case
    {
        const char *what;
        QString before;
        int at;
        QString typed;
        QString after;
        int caret;
    };
    const Case cases[] = {
        {"a character typed into a full description", full, 10, QStringLiteral("新"), full, 10},
        {"a paste into a description two short", QString(47, u'词') + u'尾', 3, QStringLiteral("一二三四五"),
         QString(3, u'词') + QStringLiteral("一二") + QString(44, u'词') + u'尾', 5},
    };
    for (const Case &c : cases) {
        field->setProperty("text", c.before);
        field->setProperty("cursorPosition", c.at);
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, c.at), Q_ARG(QString, c.typed));
        settle();
        EXPECT_EQ(field->property("text").toString(), c.after) << c.what;
        EXPECT_EQ(field->property("cursorPosition").toInt(), c.caret) << c.what;
        EXPECT_TRUE(texts().contains(QStringLiteral("50/50"))) << c.what;
    }
}

// The actions sheet and the three dialogs hold the keys: Escape and Back close each of them and
// leave the category page where it is.
TEST_F(FavoritesPageTest, CategoryPopupsCloseOnEscapeAndBack)
{
    openCategories();
    QObject *page = item(QStringLiteral("favoriteCategoryPage"));
    const int depth = zf::Router::instance().depth();
    struct Case
    {
        const char *opener;
        const char *popup;
    };
    for (const Case &c : {Case{"createCategoryButton", "categoryEditDialog"}, Case{"categoryCard_考试必备", "categoryEditDialog"},
                          Case{"moreButton", "categoryActions"}, Case{nullptr, "categoryDeleteDialog"}}) {
        QObject *popup = page->findChild<QObject *>(QString::fromLatin1(c.popup));
        ASSERT_NE(popup, nullptr) << c.popup;
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
            SCOPED_TRACE(std::string(c.opener ? c.opener : c.popup) + " key " + std::to_string(key));
            if (!c.opener)
                QMetaObject::invokeMethod(popup, "open");
            else if (QString::fromLatin1(c.opener) == QStringLiteral("moreButton"))
                tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
            else
                tap(item(QString::fromUtf8(c.opener)));
            settle();
            ASSERT_TRUE(popup->property("opened").toBool());
            QTest::keyClick(&pages().window(), key);
            settle();
            EXPECT_FALSE(popup->property("visible").toBool());
            EXPECT_EQ(zf::Router::instance().depth(), depth) << "the page stays";
        }
    }
}

// The display sheet and a category's actions sheet follow a drag down that starts on one of their
// rows: past a quarter of the sheet, or on a short quick swipe, they close; a short slow drag lets
// them go back in place. A drag is no tap: no display mode is chosen and no dialog opens.
TEST_F(FavoritesPageTest, TheDisplayAndCategorySheetsFollowADragDown)
{
    openCategories();
    auto *c = zf::Container::instance().find<FavoriteWordsController>();
    ASSERT_NE(c, nullptr);
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *sheet;
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.2 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
        // A band along the sheet's edges (its padding) where the drag starts instead of `from`,
        // which is then only watched.
        const char *edge = nullptr;
    };
    const Drag drags[] = {
        {"favoriteSettingsDrawer", "option_chinese", 0.2, 40, false},
        {"favoriteSettingsDrawer", "option_chinese", 0.2, 1, true},
        {"favoriteSettingsDrawer", "option_russian", 0.4, 5, true},
        {"favoriteSettingsDrawer", "option_chinese", 0.2, 40, false, "top band"},
        {"favoriteSettingsDrawer", "option_chinese", 0.4, 5, true, "top band"},
        {"favoriteSettingsDrawer", "option_chinese", 0.4, 5, true, "left side"},
        {"favoriteSettingsDrawer", "option_chinese", 0.4, 5, true, "right side"},
        {"favoriteSettingsDrawer", "option_chinese", 0.4, 5, true, "bottom band"},
        {"categoryActions", "editCategoryEntry", 0.2, 40, false},
        {"categoryActions", "editCategoryEntry", 0.2, 1, true},
        {"categoryActions", "deleteCategoryEntry", 0.4, 5, true},
        {"categoryActions", "editCategoryEntry", 0.2, 40, false, "top band"},
        {"categoryActions", "editCategoryEntry", 0.4, 5, true, "top band"},
        {"categoryActions", "editCategoryEntry", 0.4, 5, true, "left side"},
        {"categoryActions", "editCategoryEntry", 0.4, 5, true, "right side"},
        {"categoryActions", "editCategoryEntry", 0.4, 5, true, "bottom band"},
    };
    const QString hideMode = c->hideMode();
    for (const Drag &d : drags) {
        SCOPED_TRACE(testing::Message() << d.sheet << " from " << (d.edge ? d.edge : d.from) << ", " << d.share << " in steps of "
                                        << d.stepMs << " ms");
        if (QByteArray(d.sheet) == "favoriteSettingsDrawer") {
            QMetaObject::invokeMethod(page, "showSettings");
        } else {
            tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
        }
        settle();
        QQuickItem *row = item(QString::fromLatin1(d.from));
        ASSERT_TRUE(row && zt::isShown(row));
        QQuickItem *sheet = row;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = row->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = d.edge ? zt::sheetEdgePoint(row, d.edge)
                                   : row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
            if (step == 10) {
                pages().render();
                EXPECT_GT(row->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger";
            }
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        settle();
        EXPECT_EQ(zt::isShown(item(QString::fromLatin1(d.from))), !d.closes);
        EXPECT_EQ(c->hideMode(), hideMode) << "a drag chooses no display";
        if (QQuickItem *categoryPage = item(QStringLiteral("favoriteCategoryPage")))
            for (const char *dialog : {"categoryEditDialog", "categoryDeleteDialog"})
                EXPECT_FALSE(categoryPage->findChild<QObject *>(QString::fromLatin1(dialog))->property("visible").toBool())
                    << dialog << " opened by a drag";
        if (!d.closes) {
            EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(item(QString::fromLatin1(d.from))));
        }
    }
    // Opened again, the actions sheet stands at rest and its entry still takes a tap.
    tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
    settle();
    tap(item(QStringLiteral("editCategoryEntry")));
    settle();
    EXPECT_TRUE(item(QStringLiteral("favoriteCategoryPage"))->findChild<QObject *>(QStringLiteral("categoryEditDialog"))->property("visible").toBool());
}

// A second tap on "创建" or "确认删除" while the first request is on its way sends nothing more:
// one request, one answer, one toast.
TEST_F(FavoritesPageTest, ASecondTapWhileTheCategoryRequestIsOnItsWaySendsNothing)
{
    FavoriteCategoryController *categories = openCategories();
    struct Case
    {
        const char *what;
        QString path;
        std::function<void()> open;
        const char *submit;
        QString toast;
        int countAfter;
    };
    const Case cases[] = {
        {"create", FavoriteWordApi::createCategoryPath,
         [&] {
             tap(item(QStringLiteral("createCategoryButton")));
             settle();
             item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("旅行"));
         },
         "categorySubmit", QStringLiteral("分类创建成功"), 4},
        {"delete", FavoriteWordApi::deleteCategoryPath,
         [&] {
             tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
             settle();
             tap(item(QStringLiteral("deleteCategoryEntry")));
             settle();
         },
         "confirmCategoryDelete", QStringLiteral("分类删除成功"), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toasts->reset();
        c.open();
        backend.setFault(c.path, zt::StandInFault{.hold = true});
        tap(item(QString::fromLatin1(c.submit)));
        tap(item(QString::fromLatin1(c.submit)));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        settle();
        backend.clearFaults();
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == c.countAfter; }));
        settle();
        EXPECT_EQ(requestsTo(c.path), 1);
        EXPECT_EQ(toastMessages(), QStringList{c.toast});
        // The dialog closed with the answer; a new one sends again.
        EXPECT_FALSE(zt::isShown(item(QString::fromLatin1(c.submit))));
    }
    tap(item(QStringLiteral("createCategoryButton")));
    settle();
    item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("出差"));
    tap(item(QStringLiteral("categorySubmit")));
    ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == 4; }));
    EXPECT_EQ(requestsTo(FavoriteWordApi::createCategoryPath), 2);
}

// A create or delete still on its way when the learner dismissed its dialog, and the dialog
// opened again: the late answer still creates or deletes and is told, but leaves the new opening
// open, with what is typed in it, and that opening sends its own request.
TEST_F(FavoritesPageTest, ACategoryRequestOfAnEarlierOpeningLeavesTheNextOneAlone)
{
    FavoriteCategoryController *categories = openCategories();
    const auto openDelete = [&](const char *card) {
        tap(zt::findItem(item(QString::fromUtf8(card)), QStringLiteral("moreButton")));
        settle();
        tap(item(QStringLiteral("deleteCategoryEntry")));
        settle();
    };
    const auto typeName = [&](const QString &name) {
        QQuickItem *field = item(QStringLiteral("categoryNameField"));
        ASSERT_NE(field, nullptr);
        field->setProperty("text", name);
    };
    struct Case
    {
        const char *what;
        QString path;
        std::function<void()> openFirst;
        std::function<void()> openAgain;
        const char *submit;
        QString toast;
        int change; // of the number of categories, by the first request
        const char *stillShown; // what the new opening still shows
    };
    const Case cases[] = {
        {"create", FavoriteWordApi::createCategoryPath,
         [&] {
             tap(item(QStringLiteral("createCategoryButton")));
             settle();
             typeName(QStringLiteral("旅行"));
         },
         [&] {
             tap(item(QStringLiteral("createCategoryButton")));
             settle();
             typeName(QStringLiteral("出差"));
         },
         "categorySubmit", QStringLiteral("分类创建成功"), 1, "出差"},
        {"delete", FavoriteWordApi::deleteCategoryPath, [&] { openDelete("categoryCard_考试必备"); },
         [&] { openDelete("categoryCard_日常用语"); }, "confirmCategoryDelete", QStringLiteral("分类删除成功"), -1,
         "确定要删除分类\"日常用语\"吗？"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        toasts->reset();
        const int sent = requestsTo(c.path);
        const qsizetype before = categories->categories().size();
        c.openFirst();
        backend.setFault(c.path, zt::StandInFault{.hold = true, .times = 1});
        tap(item(QString::fromLatin1(c.submit)));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(zt::isShown(item(QString::fromLatin1(c.submit))));

        c.openAgain();
        ASSERT_TRUE(zt::isShown(item(QString::fromLatin1(c.submit))));
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return categories->categories().size() == before + c.change; }));
        settle();
        EXPECT_TRUE(toastMessages().contains(c.toast)) << "the first request is still told";
        EXPECT_TRUE(zt::isShown(item(QString::fromLatin1(c.submit)))) << "the late answer closes no later opening";
        EXPECT_TRUE(texts().contains(QString::fromUtf8(c.stillShown)));

        // The new opening is not held by the earlier request: its own submit is sent.
        tap(item(QString::fromLatin1(c.submit)));
        ASSERT_TRUE(zt::runUntil([&] { return requestsTo(c.path) == sent + 2; })) << "the new opening's request";
        ASSERT_TRUE(zt::runUntil([&] { return !zt::isShown(item(QString::fromLatin1(c.submit))); }));
        backend.clearFaults();
    }
}

// The learner confirms a removal, a new category or a category's deletion and leaves before the
// server answers: the answer is still told on the page the learner went back to, and what the rest
// of the application reads of the favourites follows it.
TEST_F(FavoritesPageTest, AnAnswerThatComesAfterThePageWasLeftIsStillTold)
{
    const auto confirmDeleteOf = [&](const char *card) {
        tap(zt::findItem(item(QString::fromUtf8(card)), QStringLiteral("moreButton")));
        settle();
        tap(item(QStringLiteral("deleteCategoryEntry")));
        settle();
    };
    struct Case
    {
        const char *what;
        QString path;
        bool onCategories; // the category page over the favourites page, else the favourites page
        std::function<void()> open;
        const char *submit;
        QString told;
        std::function<void()> kept; // what the rest of the application reads afterwards
    };
    const Case cases[] = {
        {"remove a word", FavoriteWordApi::unfavoritePath, false,
         [&] {
             // A heart elsewhere has already read "дом" as a favourite.
             ASSERT_EQ(drive(service().isWordFavorited(QStringLiteral("russian_word"), QStringLiteral("rw-101"))), true);
             tap(zt::findItem(item(QStringLiteral("favoriteCard_1001")), QStringLiteral("deleteButton")));
             settle();
         },
         "confirmDelete", QStringLiteral("已从收藏中删除"),
         [&] {
             EXPECT_EQ(drive(service().isWordFavorited(QStringLiteral("russian_word"), QStringLiteral("rw-101"))), false)
                 << "the heart reads the word as no favourite";
         }},
        {"create a category", FavoriteWordApi::createCategoryPath, true,
         [&] {
             tap(item(QStringLiteral("createCategoryButton")));
             settle();
             item(QStringLiteral("categoryNameField"))->setProperty("text", QStringLiteral("旅行"));
         },
         "categorySubmit", QStringLiteral("分类创建成功"),
         [&] {
             const auto &kept = service().favoriteCategories();
             EXPECT_TRUE(std::any_of(kept.cbegin(), kept.cend(), [](const FavoriteCategoryResponse &category) {
                 return category.categoryName == QStringLiteral("旅行");
             }));
         }},
        {"delete a category", FavoriteWordApi::deleteCategoryPath, true, [&] { confirmDeleteOf("categoryCard_考试必备"); },
         "confirmCategoryDelete", QStringLiteral("分类删除成功"),
         [&] {
             const auto &kept = service().favoriteCategories();
             EXPECT_TRUE(std::none_of(kept.cbegin(), kept.cend(), [](const FavoriteCategoryResponse &category) {
                 return category.categoryName == QStringLiteral("考试必备");
             }));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
        const int below = zf::Router::instance().depth();
        zf::Router::instance().to(Routes::favorites);
        ASSERT_TRUE(zt::runUntil([&] { return zf::Container::instance().isRegistered<FavoriteWordsController>(); }));
        auto *favorites = zf::Container::instance().find<FavoriteWordsController>();
        ASSERT_TRUE(zt::runUntil([&] { return !favorites->isLoadingWords() && !favorites->categories().isEmpty(); }));
        settle();
        if (c.onCategories) {
            QMetaObject::invokeMethod(favorites, "openCategoryManagement");
            auto *categories = zf::Container::instance().find<FavoriteCategoryController>();
            ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories() && categories->categories().size() >= 3; }));
            settle();
        }
        c.open();
        toasts->reset();
        backend.setFault(c.path, zt::StandInFault{.hold = true});
        tap(item(QString::fromLatin1(c.submit)));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        while (zf::Router::instance().depth() > below) {
            zf::Router::instance().back();
            settle();
        }
        ASSERT_TRUE(zt::runUntil([] { return !zf::Container::instance().isRegistered<FavoriteWordsController>(); }));
        backend.clearFaults();
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return toastMessages().contains(c.told); })) << toastMessages().join(u'\n').toStdString();
        c.kept();
        EXPECT_EQ(toastMessages(), QStringList{c.told}) << "told once";
    }
}

// The word selector follows a drag down from anywhere on it, its rows and the empty room under a
// short list included: past a quarter of its height, or on a quick swipe, it is dismissed without
// a result; short of that it goes back. A list long enough to scroll keeps the drags that start on
// it, and scrolls. A tap on a row still ticks it.
TEST_F(FavoritesPageTest, TheWordSelectorFollowsADragFromAnywhereOnIt)
{
    QQuickItem *root = loadSnippet(R"(
import QtQuick
import Zorkamo.Favorites
Item {
    property int confirmations: 0
    BrainwashWordSelectorSheet { id: selector; onConfirmed: confirmations += 1 }
    function show(count) {
        const words = []
        for (let i = 0; i < count; ++i)
            words.push({word: "слово " + i, translation: "词 " + i, selectable: true})
        selector.showBrainwashWordSelectorSheet([0], words, "选择单词")
    }
    function isOpen() { return selector.opened }
}
)");
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickWindow *window = &pages().window();
    const auto isOpen = [&] {
        QVariant open;
        QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
        return open.toBool();
    };
    struct Case
    {
        int words;        // in the list: 3 fit, 40 scroll
        const char *from; // where the finger goes down
        double share;     // of the sheet's height
        int stepMs;       // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 40 ms a swipe
        bool moves;       // the sheet follows the finger
        bool closes;
    };
    const Case cases[] = {
        {3, "selectorItem_1", 0.1, 40, true, false}, {3, "selectorItem_1", 0.4, 5, true, true},
        {3, "selectorItem_2", 0.1, 2, true, true},   {3, "below", 0.4, 5, true, true},
        {3, "below", 0.1, 40, true, false},          {3, "selectorCounter", 0.4, 5, true, true},
        {40, "selectorItem_1", 0.3, 40, false, false}, {40, "selectorCounter", 0.4, 5, true, true},
        {40, "selectorConfirm", 0.3, 5, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.words << " words, from " << c.from << ", " << c.share << " in steps of "
                                        << c.stepMs << " ms");
        QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, c.words));
        settle();
        ASSERT_TRUE(isOpen());
        QQuickItem *list = item(QStringLiteral("selectorList"));
        ASSERT_NE(list, nullptr);
        QPoint at;
        if (qstrcmp(c.from, "below") == 0) {
            // The list's own room under its last row.
            QQuickItem *last = item(QStringLiteral("selectorItem_2"));
            ASSERT_NE(last, nullptr);
            const qreal lastBottom = last->mapToScene(QPointF(0, last->height())).y();
            const qreal listBottom = list->mapToScene(QPointF(0, list->height())).y();
            ASSERT_GT(listBottom - lastBottom, 100) << "room under the rows";
            at = QPoint(int(list->mapToScene(QPointF(list->width() / 2, 0)).x()), int((lastBottom + listBottom) / 2));
        } else {
            QQuickItem *start = item(QString::fromLatin1(c.from));
            ASSERT_NE(start, nullptr);
            at = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        }
        const qreal listTop = list->mapToScene(QPointF(0, 0)).y();
        const qreal contentY = list->property("contentY").toReal();
        const int dy = int(window->height() * 0.85 * c.share);
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), c.stepMs);
        pages().render();
        if (c.moves) {
            EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), listTop + dy, 12) << "the sheet follows the finger";
        } else {
            EXPECT_DOUBLE_EQ(list->mapToScene(QPointF(0, 0)).y(), listTop) << "the list takes the drag";
            EXPECT_NE(list->property("contentY").toReal(), contentY) << "and moves under the finger";
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), c.stepMs);
        settle();
        EXPECT_EQ(isOpen(), !c.closes);
        EXPECT_EQ(root->property("confirmations").toInt(), 0) << "a drag confirms nothing";
        if (!c.closes) {
            if (c.moves)
                EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), listTop, 0.5) << "back in place";
            EXPECT_TRUE(texts().contains(QStringLiteral("已选择 1/%1").arg(c.words))) << "a drag ticks no row";
            tap(item(QStringLiteral("selectorCancel")));
            settle();
        }
    }
    // On a short list a tap still ticks its row.
    QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, 3));
    settle();
    tap(item(QStringLiteral("selectorItem_2")));
    EXPECT_TRUE(texts().contains(QStringLiteral("已选择 2/3")));
    tap(item(QStringLiteral("selectorConfirm")));
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(root->property("confirmations").toInt(), 1);
}

// With the text at its largest, the selector's header keeps "全选" and "全不选" inside the window
// beside a long title, and both still act on a tap.
TEST_F(FavoritesPageTest, TheWordSelectorsHeaderKeepsItsActionsInReachAtTheLargestTextSize)
{
    struct Case
    {
        QSize size;
        double scale;
    };
    const Case cases[] = {{QSize(360, 640), 1.6}, {QSize(400, 300), 1.6}, {QSize(360, 640), 1.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.scale);
        zt::resizeScreen(pages(), c.size);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *root = loadSnippet(R"(
import QtQuick
import Zorkamo.Favorites
Item {
    BrainwashWordSelectorSheet { id: selector }
    function show() {
        selector.showBrainwashWordSelectorSheet([0], [{word: "книга", translation: "书", selectable: true},
                                                      {word: "дом", translation: "房子", selectable: true},
                                                      {word: "окно", translation: "窗户", selectable: true}],
                                                "选择要洗脑的收藏单词")
    }
}
)");
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        QMetaObject::invokeMethod(root, "show");
        settle();
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto box = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        // What a text draws: its content from its left edge.
        const auto ink = [&](QQuickItem *t) {
            const QRectF own = box(t);
            return QRectF(own.left(), own.top(), t->property("contentWidth").toReal(), t->property("contentHeight").toReal());
        };
        const QList<QQuickItem *> header = zt::visibleTextItems(item(QStringLiteral("selectorGrip")));
        ASSERT_EQ(header.size(), 4);
        for (int i = 0; i < header.size(); ++i) {
            const QString text = header[i]->property("text").toString();
            EXPECT_TRUE(window.contains(ink(header[i]))) << text.toStdString() << " inside the window";
            for (int j = i + 1; j < header.size(); ++j)
                EXPECT_FALSE(ink(header[i]).intersects(ink(header[j])))
                    << text.toStdString() << " over " << header[j]->property("text").toString().toStdString();
        }
        tap(item(QStringLiteral("selectNone")));
        EXPECT_TRUE(texts().contains(QStringLiteral("已选择 0/3")));
        tap(item(QStringLiteral("selectAll")));
        EXPECT_TRUE(texts().contains(QStringLiteral("已选择 3/3")));
        tap(item(QStringLiteral("selectorCancel")));
        settle();
    }
}

// On a short window (a phone held sideways, a small desktop window), at the largest text size and
// at the normal one, the word selector leaves its words the room between the handle and the
// buttons: the header scrolls away with the list, so that each word, the last one too, comes whole
// into sight under a drag and takes its tap. Back at the top "全选" is in reach again, and a drag
// down on the handle's band, with the list scrolled, still takes the sheet away without a result.
TEST_F(FavoritesPageTest, OnAShortWindowTheWordSelectorsWordsComeWholeIntoSight)
{
    struct Case
    {
        QSize size;
        double scale;
    };
    const Case cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}, {QSize(360, 640), 1.6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.scale);
        zt::resizeScreen(pages(), c.size);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        QQuickItem *root = loadSnippet(R"(
import QtQuick
import Zorkamo.Favorites
Item {
    property var chosen: null
    BrainwashWordSelectorSheet { id: selector; onConfirmed: positions => chosen = positions }
    function show() {
        const words = ["дом", "книга", "окно", "вода", "хлеб", "друг", "город", "школа", "работа", "время", "слово", "море"]
        const translations = ["房子", "书", "窗户", "水", "面包", "朋友", "城市", "学校", "工作", "时间", "单词", "海"]
        selector.showBrainwashWordSelectorSheet([0], words.map((w, i) => ({word: w, translation: translations[i], selectable: true})),
                                                "选择要洗脑的收藏单词")
    }
    function isOpen() { return selector.opened }
}
)");
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        const auto isOpen = [&] {
            QVariant open;
            QMetaObject::invokeMethod(root, "isOpen", Q_RETURN_ARG(QVariant, open));
            return open.toBool();
        };
        QMetaObject::invokeMethod(root, "show");
        settle();
        ASSERT_TRUE(isOpen());
        QQuickItem *list = item(QStringLiteral("selectorList"));
        ASSERT_NE(list, nullptr);
        // As a learner: short drags up on the list until the word's row lies whole in sight (the
        // rows further down are made as they come near). Answers the row, or null.
        const auto scrollTo = [&](int word) -> QQuickItem * {
            const QString name = QStringLiteral("selectorItem_%1").arg(word);
            for (int drag = 0; drag < 80; ++drag) {
                QQuickItem *row = item(name);
                if (row && zt::wholeInSight(row))
                    return row;
                const QRectF seen = list->mapRectToScene(QRectF(0, 0, list->width(), list->height())) & zt::sightOf(list);
                if (seen.isEmpty())
                    return nullptr;
                const QPoint from = seen.center().toPoint();
                QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from, 20);
                for (int step = 1; step <= 10; ++step)
                    QTest::mouseMove(&pages().window(), from - QPoint(0, step * 4), 16);
                QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from - QPoint(0, 40), 16);
                settle();
            }
            return nullptr;
        };
        for (const int word : {1, 6, 11}) {
            SCOPED_TRACE(word);
            QQuickItem *row = scrollTo(word);
            ASSERT_NE(row, nullptr) << "the word never comes whole into sight";
            tap(row);
        }
        EXPECT_EQ(item(QStringLiteral("selectorCounter"))->property("text").toString(), QStringLiteral("已选择 4/12"));

        // The handle's band over the scrolled list.
        const QPoint band = list->mapToScene(QPointF(list->width() / 2, -12)).toPoint();
        QQuickWindow *window = &pages().window();
        const int dy = int(window->height() * 0.85 * 0.4);
        QTest::mousePress(window, Qt::LeftButton, {}, band, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, band + QPoint(0, dy * step / 20), 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, band + QPoint(0, dy), 5);
        settle();
        EXPECT_FALSE(isOpen()) << "the drag on the handle's band took the sheet away";
        EXPECT_FALSE(root->property("chosen").isValid() && !root->property("chosen").isNull()) << "a drag confirms nothing";

        // Opened again, at the top: "全选" in reach and acting, then "确定" hands the choice over.
        QMetaObject::invokeMethod(root, "show");
        settle();
        ASSERT_TRUE(isOpen());
        tap(item(QStringLiteral("selectorItem_0")));
        QQuickItem *all = item(QStringLiteral("selectAll"));
        ASSERT_TRUE(zt::wholeInSight(all));
        tap(all);
        EXPECT_EQ(item(QStringLiteral("selectorCounter"))->property("text").toString(), QStringLiteral("已选择 12/12"));
        QQuickItem *last = scrollTo(11);
        ASSERT_NE(last, nullptr);
        tap(last);
        tap(item(QStringLiteral("selectorConfirm")));
        settle();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(root->property("chosen").toList(), (QVariantList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

// The word selector opened again after the window or the text size changed shows the top of its
// list, as at its first opening: the header whole and, where the header stands above the list, the
// first word whole under it (not scrolled by what the sizes changed).
TEST_F(FavoritesPageTest, TheWordSelectorReopensAtItsTopAfterTheSizesChanged)
{
    struct Screen
    {
        QSize size;
        double scale;
    };
    const struct
    {
        Screen before;
        Screen after;
    } cases[] = {
        {{QSize(320, 640), 1.0}, {QSize(360, 640), 1.6}},
        {{QSize(360, 640), 1.6}, {QSize(320, 640), 1.0}},
        {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}},
        {{QSize(400, 300), 1.0}, {QSize(760, 360), 1.6}},
    };
    for (const auto &[before, after] : cases) {
        SCOPED_TRACE(testing::Message() << before.size.width() << "x" << before.size.height() << " at " << before.scale << ", then "
                                        << after.size.width() << "x" << after.size.height() << " at " << after.scale);
        zt::resizeScreen(pages(), before.size);
        ASSERT_TRUE(zt::setTextScale(pages(), before.scale));
        QQuickItem *root = loadSnippet(R"(
import QtQuick
import Zorkamo.Favorites
Item {
    BrainwashWordSelectorSheet { id: selector }
    function show() {
        const words = []
        for (let i = 0; i < 30; ++i)
            words.push({word: "слово " + i, translation: "词 " + i, selectable: true})
        selector.showBrainwashWordSelectorSheet([0], words, "选择要洗脑的收藏单词")
    }
    function hide() { selector.close() }
}
)");
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        QMetaObject::invokeMethod(root, "show");
        settle();
        QMetaObject::invokeMethod(root, "hide");
        settle();
        zt::resizeScreen(pages(), after.size);
        ASSERT_TRUE(zt::setTextScale(pages(), after.scale));
        QMetaObject::invokeMethod(root, "show");
        settle();
        QQuickItem *list = item(QStringLiteral("selectorList"));
        QQuickItem *header = item(QStringLiteral("selectorGrip"));
        ASSERT_TRUE(list && header);
        for (const char *name : {"selectorTitle", "selectorCounter", "selectAll", "selectNone"})
            EXPECT_TRUE(zt::wholeInSight(item(QString::fromLatin1(name)))) << name << " is cut";
        const bool headerAbove = header->mapToScene(QPointF(0, header->height())).y() <= list->mapToScene(QPointF(0, 0)).y() + 0.5;
        if (headerAbove)
            EXPECT_TRUE(zt::wholeInSight(item(QStringLiteral("selectorItem_0")))) << "the first word is cut";
        QMetaObject::invokeMethod(root, "hide");
        settle();
    }
}

TEST_F(FavoritesDesktopTest, DesktopPage)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("共 45 个单词")));
    pages().screenshot(zt::screenshotPath(QStringLiteral("favorites-page-desktop.png")));
}

// The dialog's off face: 0 of N chosen, "开始洗脑"; the selector stores a choice.
TEST_F(FavoritesPageTest, BrainwashDialogOffFaceAndSelector)
{
    FavoriteWordsController *c = openFavorites();
    QMetaObject::invokeMethod(page, "_showBrainwashDialog");
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("收藏单词洗脑训练")));
    EXPECT_TRUE(texts().contains(QStringLiteral("已选择 0 / 20 个")));
    EXPECT_TRUE(texts().contains(QStringLiteral("3 次")));
    EXPECT_TRUE(texts().contains(QStringLiteral("1.0x")));
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("progressCard"))));
    EXPECT_TRUE(zt::isShown(item(QStringLiteral("startButton"))));
    const QStringList icons = zt::shownIconNames(pages().window().contentItem());
    EXPECT_TRUE(icons.contains(QStringLiteral("checklist")));
    for (const QString &name : icons)
        EXPECT_TRUE(zt::iconFontHas(name)) << name.toStdString();

    // A held slider shows its value over the handle, in its unit; let go, the label goes.
    QQuickItem *slider = item(QStringLiteral("repeatSlider"));
    ASSERT_NE(slider, nullptr);
    const QPoint middle = slider->mapToScene(QPointF(slider->width() / 2, slider->height() / 2)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, middle);
    settle();
    QQuickItem *label = item(QStringLiteral("repeatSliderLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(zt::isShown(label));
    EXPECT_TRUE(zt::shownTexts(label).constFirst().endsWith(QStringLiteral(" 次")));
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, middle);
    settle();
    EXPECT_FALSE(zt::isShown(label));
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("speedSliderLabel"))));

    tap(item(QStringLiteral("manageButton")));
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("已选择 20/20")));
    tap(item(QStringLiteral("selectNone")));
    tap(item(QStringLiteral("selectorItem_1")));
    tap(item(QStringLiteral("selectorItem_3")));
    EXPECT_TRUE(texts().contains(QStringLiteral("已选择 2/20")));
    tap(item(QStringLiteral("selectorConfirm")));
    settle();
    EXPECT_EQ(c->getBrainwashSelectedIndices(), (QSet<int>{1, 3}));
    EXPECT_TRUE(texts().contains(QStringLiteral("已选择 2 / 20 个")));
    // Dismissed: the choice stays. A sheet left scrolled down opens again at the top of its list.
    tap(item(QStringLiteral("manageButton")));
    settle();
    QQuickItem *words = item(QStringLiteral("selectorList"));
    ASSERT_TRUE(words);
    // At the top, the list's 8 px top inset shows above the first item.
    const qreal top = words->property("originY").toReal() - 8;
    EXPECT_DOUBLE_EQ(words->property("contentY").toReal(), top);
    QMetaObject::invokeMethod(words, "positionViewAtEnd");
    settle();
    ASSERT_GT(words->property("contentY").toReal(), top + 100);
    tap(item(QStringLiteral("selectorCancel")));
    settle();
    EXPECT_EQ(c->getBrainwashSelectedIndices(), (QSet<int>{1, 3}));
    tap(item(QStringLiteral("manageButton")));
    settle();
    EXPECT_DOUBLE_EQ(words->property("contentY").toReal(), top);
    tap(item(QStringLiteral("selectorCancel")));
    settle();

    // A drag down on any part of the sheet but its list, past a quarter of the sheet, dismisses
    // it without a result, and so does a short quick swipe; a short slow drag lets it go back in
    // place. Either way the choice made before stays, also when the drag began on "全选" or "确定",
    // whose taps still work.
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.1 of the sheet in 0.8 s is slow, in 40 ms a swipe
        bool closes;
    };
    for (const auto &[from, share, stepMs, closes] :
         {Drag{"selectorCounter", 0.1, 40, false}, Drag{"selectorCounter", 0.1, 2, true}, Drag{"selectorCounter", 0.5, 5, true},
          Drag{"selectAll", 0.5, 5, true}, Drag{"selectorConfirm", 0.1, 40, false}, Drag{"selectorConfirm", 0.1, 2, true},
          Drag{"selectorCancel", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << from << ", " << share << " in steps of " << stepMs << " ms");
        tap(item(QStringLiteral("manageButton")));
        settle();
        QQuickItem *list = item(QStringLiteral("selectorList"));
        ASSERT_TRUE(list);
        tap(item(QStringLiteral("selectAll")));
        EXPECT_TRUE(texts().contains(QStringLiteral("已选择 20/20")));
        QQuickItem *start = item(QString::fromLatin1(from));
        ASSERT_TRUE(start);
        const qreal listTop = list->mapToScene(QPointF(0, 0)).y();
        const int dy = int(window->height() * 0.85 * share);
        const QPoint at = start->mapToScene(QPointF(start->width() / 2, start->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), stepMs);
        // The sheet follows the pointer (less the drag threshold it moved before taking over).
        EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), listTop + dy, 12) << "follows the drag";
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), stepMs);
        settle();
        EXPECT_EQ(zt::isShown(item(QStringLiteral("selectorList"))), !closes);
        EXPECT_EQ(c->getBrainwashSelectedIndices(), (QSet<int>{1, 3}));
        if (!closes) {
            EXPECT_NEAR(list->mapToScene(QPointF(0, 0)).y(), listTop, 0.5) << "back in place";
            tap(item(QStringLiteral("selectorCancel")));
            settle();
        }
    }

    // Escape and Back close the selector alone: the dialog under it and the page stay, the choice
    // made before stays.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        SCOPED_TRACE(int(key));
        tap(item(QStringLiteral("manageButton")));
        settle();
        ASSERT_TRUE(zt::isShown(item(QStringLiteral("selectorList"))));
        tap(item(QStringLiteral("selectAll")));
        QTest::keyClick(window, key);
        settle();
        EXPECT_FALSE(zt::isShown(item(QStringLiteral("selectorList"))));
        EXPECT_TRUE(zt::isShown(item(QStringLiteral("manageButton")))) << "the dialog stays";
        EXPECT_EQ(c->getBrainwashSelectedIndices(), (QSet<int>{1, 3}));
    }
    // The keys then go back to the dialog: Escape closes it.
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(zt::isShown(item(QStringLiteral("manageButton"))));
}

} // namespace

namespace {

// On a phone (a 320 px one and a short window too), at the normal and at the largest text size, the
// looped-listening dialog keeps inside the window before the loop starts and while it runs: no
// text past its sides or wider than its own room (a setting's label drawn over its value), each
// button's label whole and the buttons in reach (稍后再说 goes onto a line of its own rather than
// push 停止 and 暂停播放 past the dialog's edge; the title, the words' count and the settings'
// labels wrap rather than widen the dialog or run under the values beside them).
TEST_F(FavoritesPageTest, TheLoopDialogStaysInsideThePhoneAtTheLargestTextSize)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    zf::Container::instance().putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    const auto check = [&](const QStringList &buttons) {
        QQuickItem *card = item(QStringLiteral("laterButton"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(zt::popupTextFaults(card), QStringList());
        QQuickItem *dialog = card;
        while (dialog && !dialog->inherits("QQuickPopupItem"))
            dialog = dialog->parentItem();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(zt::clippedTexts(dialog).join(u'|').toStdString(), "") << "drawn wider than its room";
        if (QQuickItem *progress = item(QStringLiteral("progressCard")); zt::isShown(progress))
            EXPECT_EQ(zt::textsPast(progress).join(u'|').toStdString(), "") << "past the progress card";
        for (const QString &name : buttons)
            EXPECT_TRUE(zt::wholeInSight(item(name))) << name.toStdString() << " is out of reach";
    };
    const struct
    {
        QSize window;
        double scale;
    } screens[] = {{QSize(360, 640), 1.0}, {QSize(360, 640), 1.6}, {QSize(320, 640), 1.6}, {QSize(760, 360), 1.6}};
    // The first words at 3 repeats; a word of two digits at 10 repeats: the widest line over the
    // progress ("20/45", "屏幕常亮", "1/10次"); and the longest word of the list in its box (its
    // place found once the first start has loaded every favourite).
    const struct
    {
        QSet<int> words;
        int repeats;
        const char *word;
    } loops[] = {{{0, 1, 2}, 3, nullptr}, {{19}, 10, nullptr}, {{}, 3, "здравствуйте"}};
    for (const auto &[window, scale] : screens) {
        for (const auto &[positions, repeats, word] : loops) {
            SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height() << ", text at " << scale << ", "
                                            << repeats << " repeats" << (word ? ", " : "") << (word ? word : ""));
            zt::resizeScreen(pages(), window);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            QSet<int> words = positions;
            if (word) {
                const QVariantList items = c->brainwashSelectorItems();
                for (qsizetype i = 0; i < items.size(); ++i)
                    if (items[i].toMap().value(QStringLiteral("word")).toString() == QString::fromUtf8(word))
                        words = {int(i)};
                ASSERT_FALSE(words.isEmpty()) << "the word is in the list";
            }
            c->setBrainwashSelectedIndices(words);
            c->setBrainwashRepeatCount(repeats);
            QMetaObject::invokeMethod(page, "_showBrainwashDialog");
            settle();
            {
                SCOPED_TRACE("before the loop");
                check({QStringLiteral("laterButton"), QStringLiteral("startButton")});
            }
            tap(item(QStringLiteral("startButton")));
            ASSERT_TRUE(zt::runUntil([&] {
                time.advance(std::chrono::milliseconds(10));
                pages().render();
                return zt::isShown(item(QStringLiteral("stopButton"))) && zt::isShown(item(QStringLiteral("positionText")))
                    && zt::isShown(item(QStringLiteral("wakelockBadge")));
            })) << "the loop runs";
            {
                SCOPED_TRACE("while it runs");
                check({QStringLiteral("laterButton"), QStringLiteral("stopButton"), QStringLiteral("pauseResumeButton")});
                // The word heard is never broken inside itself.
                for (QQuickItem *text : zt::visibleTextItems(item(QStringLiteral("russianBox"))))
                    if (word && text->property("text").toString() == QString::fromUtf8(word))
                        EXPECT_EQ(text->property("lineCount").toInt(), 1) << "the word is broken";
            }
            tap(item(QStringLiteral("stopButton")));
            settle();
        }
    }
}

// On a short window (a phone held sideways, a low desktop window) the display sheet stays inside
// it: its choices scroll under its title, the last one comes into reach and takes its tap, and a
// drag down from its margin still takes it away.
// On a phone, at the normal and at the largest text size, the looped-listening word selector shows
// its texts whole and inside the window, for the titles the word book and the favourites give it:
// the title and the counter make room for "全选" and "全不选" instead of pushing them, and the word
// rows under them, off the side.
TEST_F(FavoritesPageTest, TheWordSelectorReadsWholeAtTheLargestTextSize)
{
    QQuickItem *root = loadSnippet(R"(
import QtQuick
import Zorkamo.Favorites
Item {
    BrainwashWordSelectorSheet { id: selector }
    function show(title) {
        const words = []
        for (let i = 0; i < 3; ++i)
            words.push({word: ["дом", "книга", "достопримечательность"][i], translation: ["房子", "书", "名胜古迹"][i], selectable: true})
        selector.showBrainwashWordSelectorSheet([0], words, title)
    }
    function hide() { selector.close() }
}
)", QSize(360, 640));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6}) {
        for (const char *title : {"选择要洗脑的单词", "选择要洗脑的收藏单词"}) {
            SCOPED_TRACE(testing::Message() << title << ", text at " << scale);
            zt::resizeScreen(pages(), QSize(360, 640));
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            QMetaObject::invokeMethod(root, "show", Q_ARG(QVariant, QString::fromUtf8(title)));
            settle();
            pages().render();
            QQuickItem *sheet = item(QStringLiteral("selectorGrip"))->parentItem();
            ASSERT_TRUE(zt::isShown(sheet));
            EXPECT_EQ(zt::clippedTexts(sheet), QStringList());
            const QRectF window = QRectF(QPointF(0, 0), QSizeF(pages().window().size())).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (QQuickItem *text : zt::visibleTextItems(sheet)) {
                const QRectF box = sceneBox(text);
                EXPECT_TRUE(box.left() >= window.left() && box.right() <= window.right())
                    << text->property("text").toString().toStdString() << " runs past the window";
            }
            for (const char *name : {"selectAll", "selectNone", "selectorCancel", "selectorConfirm"})
                EXPECT_TRUE(zt::wholeInSight(item(QString::fromLatin1(name)))) << name << " is out of reach";
            QMetaObject::invokeMethod(root, "hide");
            settle();
        }
    }
}

// On a phone, at the normal and at the largest text size, each choice of the display sheet shows
// its name and its line under it whole, inside the choice, the chosen one beside its check mark.
TEST_F(FavoritesPageTest, TheDisplaySheetsChoicesReadWholeAtTheLargestTextSize)
{
    FavoriteWordsController *c = openFavorites();
    ASSERT_NE(c, nullptr);
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6}) {
        for (const char *mode : {"none", "chinese", "russian"}) {
            SCOPED_TRACE(testing::Message() << mode << " chosen, text at " << scale);
            zt::resizeScreen(pages(), QSize(360, 640));
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            c->chooseHideMode(QString::fromLatin1(mode));
            QMetaObject::invokeMethod(page, "showSettings");
            settle();
            pages().render();
            for (const char *value : {"none", "chinese", "russian"}) {
                QQuickItem *choice = item(QStringLiteral("option_") + QString::fromLatin1(value));
                ASSERT_TRUE(choice && zt::isShown(choice));
                const QStringList clipped = zt::clippedTexts(choice);
                EXPECT_TRUE(clipped.isEmpty()) << value << " cuts " << clipped.join(u'/').toStdString();
                const QRectF box = sceneBox(choice).adjusted(-0.5, -0.5, 0.5, 0.5);
                for (QQuickItem *text : zt::visibleTextItems(choice))
                    EXPECT_TRUE(box.contains(sceneBox(text))) << text->property("text").toString().toStdString() << " leaves its choice";
            }
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle();
        }
    }
    c->chooseHideMode(QStringLiteral("none"));
}

TEST_F(FavoritesPageTest, OnAShortWindowTheDisplaySheetKeepsItsChoicesInReach)
{
    auto *c = openFavorites();
    ASSERT_NE(c, nullptr);
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        settle();
        QMetaObject::invokeMethod(page, "showSettings");
        settle();
        const QRectF sight(QPointF(), QSizeF(pages().window().size()));
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        QQuickItem *last = item(QStringLiteral("option_russian"));
        ASSERT_TRUE(zt::isShown(last));
        QQuickItem *sheet = last;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
        QQuickWindow *window = &pages().window();
        // Drags up the middle of the sheet bring its last choice in.
        for (int drag = 0; drag < 3 && !sight.contains(rectOf(last)); ++drag) {
            const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
            settle();
        }
        ASSERT_TRUE(sight.contains(rectOf(last))) << "the last choice comes into reach";
        tap(last);
        settle();
        EXPECT_EQ(c->hideMode(), QStringLiteral("russian")) << "and takes its tap";
        c->chooseHideMode(QStringLiteral("none"));
        // A drag down from the sheet's side margin still takes it away.
        QMetaObject::invokeMethod(page, "showSettings");
        settle();
        ASSERT_TRUE(zt::isShown(last));
        const QPoint at = zt::sheetEdgePoint(last, "left side");
        const int dy = std::min(int(sheet->height() * 0.4), window->height() - 2 - at.y());
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 5);
        settle();
        EXPECT_FALSE(zt::isShown(last)) << "a drag from the margin takes it away";
        if (zt::isShown(last)) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
        }
    }
}


// In the dark theme the part of speech on each shown word card reads on its tag.
TEST_F(FavoritesPageTest, TheWordCardsPartOfSpeechReadsInTheDarkTheme)
{
    openFavorites();
    if (!theme->isDarkMode())
        theme->toggleTheme();
    zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
    pages().render();
    int read = 0;
    for (QQuickItem *tag : zt::findItems(pages().window().contentItem(), QStringLiteral("posTag"))) {
        const QRectF box = tag->mapRectToScene(QRectF(0, 0, tag->width(), tag->height()));
        if (!zt::isShown(tag) || !QRectF(QPointF(0, 0), pages().window().size()).contains(box))
            continue;
        SCOPED_TRACE(tag->property("text").toString().toStdString());
        const QString fault = zt::readingFault(tag, true);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        ++read;
    }
    EXPECT_GT(read, 0) << "the first cards' tags are in the window";
}

// In either theme the learner reads each category chip's word count on its badge. The selected
// chip is the primary colour in both themes, a patch the dark theme's check would hold to its own
// side: its count is read in the light theme.
TEST_F(FavoritesPageTest, TheCategoryChipsCountsReadInBothThemes)
{
    openFavorites();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
        pages().render();
        int read = 0;
        for (QQuickItem *badge : zt::findItems(item(QStringLiteral("categoryChips")), QStringLiteral("badge"))) {
            const QRectF box = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
            if (!zt::isShown(badge) || !QRectF(QPointF(0, 0), pages().window().size()).contains(box))
                continue;
            const QQuickItem *chip = badge->parentItem()->parentItem();
            if (dark && chip->property("selected").toBool())
                continue;
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << chip->objectName().toStdString()
                                            << (chip->property("selected").toBool() ? " (selected)" : ""));
            const QString fault = zt::readingFault(badge, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            ++read;
        }
        EXPECT_GE(read, dark ? 1 : 2) << "the chips of the categories with words carry their counts";
    }
}

// In either theme the learner reads "默认" on the default category's tag on the category page.
TEST_F(FavoritesPageTest, TheDefaultCategorysTagReadsInBothThemes)
{
    openCategories();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
        pages().render();
        QQuickItem *tag = zt::findShownItem(pages().window().contentItem(), QStringLiteral("defaultTag"));
        ASSERT_NE(tag, nullptr);
        const QString fault = zt::readingFault(tag, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// In either theme the learner reads a category's actions sheet and the new category's fields.
TEST_F(FavoritesPageTest, TheCategorySheetAndFieldsReadInBothThemes)
{
    FavoriteWordsController *c = openFavorites();
    QMetaObject::invokeMethod(c, "openCategoryManagement");
    ASSERT_TRUE(zt::runUntil([&] { return item(QStringLiteral("favoriteCategoryPage")) != nullptr; }));
    auto *categories = zf::Container::instance().find<FavoriteCategoryController>();
    ASSERT_TRUE(zt::runUntil([&] { return !categories->isLoadingCategories() && categories->categories().size() == 3; }));
    settle();
    const struct
    {
        const char *opener;
        const char *part;
    } cases[] = {{"moreButton", "editCategoryEntry"}, {"moreButton", "deleteCategoryEntry"},
                 {"createCategoryButton", "categoryNameField"}, {"createCategoryButton", "categoryDescriptionField"}};
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const auto &k : cases) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << k.part);
            if (QByteArray(k.opener) == "moreButton")
                tap(zt::findItem(item(QStringLiteral("categoryCard_考试必备")), QStringLiteral("moreButton")));
            else
                tap(item(QStringLiteral("createCategoryButton")));
            settle();
            QQuickItem *part = item(QString::fromLatin1(k.part));
            ASSERT_TRUE(zt::isShown(part));
            pages().render();
            const QString fault = zt::readingFault(part, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(part));
        }
    }
}

} // namespace

// A card's speaker tapped twice in a moment: the word is heard, with no "无法播放" (asked for the
// same text again so soon, the speech service takes it for a double tap and answers nothing).
TEST_F(FavoritesPageTest, ACardsSpeakerTappedTwiceQuicklySpeaksTheWord)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    openFavorites();
    QQuickItem *speaker = item(QStringLiteral("speakButton"));
    ASSERT_NE(speaker, nullptr);
    tap(speaker);
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(std::chrono::milliseconds(10));
        return speech.playing();
    })) << "the first tap said nothing";
    time.advance(std::chrono::milliseconds(100));
    tap(speaker);
    for (int i = 0; i < 50; ++i) {
        zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
        time.advance(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(speech.playing()) << "the second tap left the word silent";
    EXPECT_TRUE(toastMessages().filter(QStringLiteral("无法播放")).isEmpty()) << toastMessages().join(u' ').toStdString();
    speech.device->finish();
    zt::runUntil([&] { return !speech.playing(); });
}
