// The word list of a book offscreen on the stand-in: header, search field and cards, the loading
// and empty views, paging at the end of the list (also when a further page fails), the speaker
// marks, the app-bar buttons, the quick review from a card and the list put back after it, the
// export walked through its dialogs, and the difficulty chips.
#include "screenshots.h"
#include "word_list_fixture.h"
#include "../../global/services/tts/tts_fixture.h"
#include "speech_stack.h"

#include "config/app_routes.h"
#include "modules/vocabulary_store/word_list/wordbook_words_controller.h"
#include "modules/vocabulary_store/word_list/wordbook_words_page_state.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "navigation_host.h"
#include "router.h"
#include "utils/screen_utils.h"
#include "utils/toast_utils.h"
#include "vocabulary_state.h"
#include "widgets/refresh_control_state.h"

#include "folders.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Walks the visual tree depth first, a parent before its children and siblings in childItems()
// order. It goes on below a match, so nested items of the same name are found as well.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &into)
{
    // A null start is allowed and simply finds nothing, which lets callers hand over the result of
    // a lookup that may have failed.
    if (!item)
        return;
    if (item->objectName() == name)
        into.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, into);
}

// The item itself counts as a candidate, not just what is under it. Null comes back for a null
// item as well as for no match, so calls can be nested, as with the difficulty label inside a
// card's chip.
QQuickItem *within(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    collect(item, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

// An item that was never built and one that is there but hidden both give false.
// EXPECT_FALSE(shown(...)) therefore accepts either, and a test that needs the item to exist
// asserts the pointer first.
bool shown(QQuickItem *item) { return item && zt::isShown(item); }

// Drives the real page through its route, so the controller is the one found in the container. The
// method controller() hides the inherited member of that name, which these tests leave empty
// because they call openAt() and not open(). Lookups start at the window's content item and so
// reach pages and overlays alike.
class WordListPage : public WordListTest
{
protected:
    void TearDown() override
    {
        // The overlay is owned by this pointer and not by the window it is shown in, so it is let
        // go before the base class starts its own teardown.
        dialogs.reset();
        WordListTest::TearDown();
    }

    // Returns the page, or null after recording a failure, so callers wrap it in ASSERT_NE to stop
    // there. It does not insist that the words have come: with a held reply it returns while the
    // loading view is still up.
    QQuickItem *openAt(QSize size, const QString &bookId)
    {
        pages().resize(size);
        // The window already has its new size when the metrics are renewed, and both happen before
        // the route opens, so the page is laid out for the asked size from its first frame.
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        QQuickItem *page = openRoute(Routes::wordbookWords, QVariantMap{{QStringLiteral("wordbookId"), bookId}});
        // ASSERT_NE cannot be used here: it leaves with a bare return, which does not compile in a
        // function that returns a pointer.
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    // Looked up anew on each call, since the container holds the controller and a test may open
    // the page several times. Null means none is registered.
    WordbookWordsController *controller() { return zf::Container::instance().tryFind<WordbookWordsController>(); }
    QList<QQuickItem *> all(const QString &name)
    {
        QList<QQuickItem *> found;
        collect(pages().window().contentItem(), name, found);
        return found;
    }
    // A ListView hangs its rows under its contentItem, so that is where the cards are looked for.
    // The view builds rows just for the visible part and a margin around it, so this may be fewer
    // cards than the controller has words.
    QList<QQuickItem *> cards()
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : all(QStringLiteral("wordList")))
            for (QQuickItem *child : item->property("contentItem").value<QQuickItem *>()->childItems())
                if (child->objectName().startsWith(QStringLiteral("wordCard_")))
                    found.append(child);
        return found;
    }
    // Null when the view has not built a row for that word, either because it is too far from the
    // visible part or because the word is not in the list. Tests scroll near a card before using
    // it.
    QQuickItem *card(const QString &wordId) { return findAny(QStringLiteral("wordCard_") + wordId); }
    QQuickItem *list() { return findAny(QStringLiteral("wordList")); }
    // A ListView may move its originY as rows are added or their heights estimated anew, so the
    // bare contentY is no steady measure. The distance from the origin is: contentY 350 with
    // originY -50 is an offset of 400.
    double offset() { return list()->property("contentY").toDouble() - list()->property("originY").toDouble(); }
    // The inverse of offset(): scrollTo(400) with originY -50 sets contentY to 350. Since settle()
    // follows, a load started by the scroll normally has its answer in when this returns, unless
    // the reply is held.
    void scrollTo(double y)
    {
        list()->setProperty("contentY", list()->property("originY").toDouble() + y);
        settle();
        pages().render();
    }
    void scrollToEnd()
    {
        QQuickItem *view = list();
        // As far as the list goes: its last card and the room under it.
        const double end = view->property("contentHeight").toDouble() + view->property("bottomMargin").toDouble() -
                           view->height();
        // The end is measured before the scroll. When the scroll brings in a further page, the
        // list is left at the end of the old content and not at the new one.
        scrollTo(end);
    }
    // Pages and the dialog overlay alike.
    QQuickItem *findAny(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    void tap(QQuickItem *item)
    {
        // A fatal assertion in a helper leaves the helper alone; the calling test runs on and
        // meets the missing effect in its own checks.
        ASSERT_NE(item, nullptr);
        // Rendering first brings pending layout up to date, so the centre mapped below is where
        // the item really is when the click lands.
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle(std::chrono::milliseconds(200));
        pages().render();
    }
    void shot(const QString &name)
    {
        // The condition never holds, so this runs the event loop for the whole 350 ms and gives
        // running transitions time to finish before the picture is taken.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(350));
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
    // The window's dialog overlay over the pages, as the application's root view holds it.
    void showDialogOverlay()
    {
        // The component is made with the pages' engine, so the overlay shares its import paths and
        // singletons with the page under it.
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost {}", QUrl());
        // A failed compile makes create() return null, and a root that is no item makes the cast
        // null, so the one assertion below covers both and prints the component's errors.
        dialogs.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
        // The parent item decides where the overlay is drawn and gets its events, not who deletes
        // it; that stays with the unique_ptr.
        dialogs->setParentItem(pages().window().contentItem());
        // The size is copied once and not bound, so a test that changes the window size has to
        // build the overlay again.
        dialogs->setSize(pages().window().contentItem()->size());
    }

    // A book whose words show every optional part of a card, or leave it out.
    QString putVariedBook(const QString &title)
    {
        // Each word leaves out something different: "full" has every part, "bare-example" has an
        // example without translation, "plain" has markup in the word and an unknown level, and
        // "no-chips" has no level and an empty translation.
        QJsonArray words{
            QJsonObject{{"wordId", "full"}, {"word", "книга"}, {"translation", "书"}, {"partOfSpeech", "名词"},
                        {"difficulty", "easy"}, {"examples", "Я читаю книгу."}, {"exampleTranslation", "我在读书。"},
                        {"tags", QJsonArray{"学习", "日常"}}},
            QJsonObject{{"wordId", "bare-example"}, {"word", "вода"}, {"translation", "水"}, {"difficulty", "HARD"},
                        {"examples", "Вода холодная."}},
            QJsonObject{{"wordId", "plain"}, {"word", "<b>дом</b>"}, {"translation", "房子"}, {"difficulty", "expert"}},
            QJsonObject{{"wordId", "no-chips"}, {"word", "окно"}, {"translation", ""}},
        };
        // putBook() numbers its ids "book-1", "book-2" and so on, so this fixed id cannot meet one
        // of them.
        const QString id = QStringLiteral("varied-book");
        zt::vocabularyStateOf(backend).putBook(
            QJsonObject{{"wordbookId", id}, {"title", title}, {"isPublic", 0}}, words, fixtureUserNumber);
        return id;
    }

    std::unique_ptr<QQuickItem> dialogs;
};

// Calls the two mapping functions directly and opens no page, so a wrong label or colour shows up
// here apart from any layout trouble.
TEST_F(WordListPage, DifficultyLabelsAndColoursFollowTheLevel)
{
    struct Case
    {
        QString difficulty, label, colour;
    };
    // English levels match in any of the spellings tried and turn into the Chinese label, and
    // Chinese ones stay. What is not recognised keeps its text and gets grey: " easy" with its
    // leading space is not trimmed, and an empty level stays empty.
    const Case cases[] = {
        {QStringLiteral("easy"), QStringLiteral("初级"), QStringLiteral("#4caf50")},
        {QStringLiteral("初级"), QStringLiteral("初级"), QStringLiteral("#4caf50")},
        {QStringLiteral("Medium"), QStringLiteral("中级"), QStringLiteral("#ff9800")},
        {QStringLiteral("中级"), QStringLiteral("中级"), QStringLiteral("#ff9800")},
        {QStringLiteral("HARD"), QStringLiteral("高级"), QStringLiteral("#f44336")},
        {QStringLiteral("高级"), QStringLiteral("高级"), QStringLiteral("#f44336")},
        {QStringLiteral("expert"), QStringLiteral("expert"), QStringLiteral("#9e9e9e")},
        {QStringLiteral(" easy"), QStringLiteral(" easy"), QStringLiteral("#9e9e9e")},
        {QString(), QString(), QStringLiteral("#9e9e9e")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WordDifficulty::_getDifficultyText(c.difficulty), c.label) << c.difficulty.toStdString();
        // QColor::name() gives "#rrggbb" in lower case, so the expected colours must be written
        // that way too.
        EXPECT_EQ(WordDifficulty::_getDifficultyColor(c.difficulty).name(), c.colour) << c.difficulty.toStdString();
    }
}

// Follows a book of 45 words through its three pages: 20 words after opening, 40 after the first
// scroll to the end, and 45 once the last page with its 5 words is in.
TEST_F(WordListPage, PhoneShowsHeaderSearchAndCardsAndPagesAtTheEndWithoutLosingItsPlace)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("日常生活四十五词"), 45)), nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("词书单词")));
    EXPECT_EQ(findAny(QStringLiteral("wordbookTitle"))->property("text").toString(), QStringLiteral("日常生活四十五词"));
    // The header speaks of the whole book, 45 words, although just the first 20 are loaded at this
    // point.
    EXPECT_EQ(findAny(QStringLiteral("wordbookWordCount"))->property("text").toString(), QStringLiteral("45个单词"));
    // The label is looked for inside the header's chip because the chips on the cards use the same
    // object name, and a search of the whole window could find one of those.
    EXPECT_EQ(within(findAny(QStringLiteral("wordbookDifficulty")), QStringLiteral("difficultyLabel"))->property("text"),
              QStringLiteral("初级"));
    EXPECT_TRUE(shown(findAny(QStringLiteral("wordSearchBar"))));
    EXPECT_TRUE(shown(card(QStringLiteral("w1"))));
    EXPECT_FALSE(shown(findAny(QStringLiteral("emptyState"))));
    shot(QStringLiteral("wordbook-words-list-390.png"));

    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->wordCount(), 20);
    scrollToEnd();
    ASSERT_EQ(c->wordCount(), 40);
    // The appended page keeps the list where the reader was.
    const double kept = offset();
    // Twenty cards are far taller than 1000 pixels, so an offset above that shows the append did
    // not throw the list back to its top.
    EXPECT_GT(kept, 1000);

    // While the last page is on its way, "正在加载更多..." sits under the last card.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    // This scroll starts the held load, and the loading row then lengthens the content. The second
    // scroll below measures the end again and brings that row into view.
    scrollToEnd();
    EXPECT_TRUE(c->isLoadingMore());
    scrollToEnd();
    QQuickItem *more = findAny(QStringLiteral("loadingMore"));
    EXPECT_TRUE(shown(more));
    EXPECT_TRUE(texts().contains(QStringLiteral("正在加载更多...")));
    // Below the last card, inside the list, and it scrolls with the cards.
    QQuickItem *last = card(QStringLiteral("w40"));
    ASSERT_NE(last, nullptr);
    // Positions are taken relative to the view and not to its content, so they change when the
    // list is scrolled, which the check further down relies on.
    const auto top = [&](QQuickItem *item) { return item->mapToItem(list(), QPointF(0, 0)).y(); };
    EXPECT_GE(top(more), top(last) + last->height());
    EXPECT_LE(top(more) + more->height(), list()->height());
    shot(QStringLiteral("wordbook-words-loading-more-390.png"));
    const double before = top(more);
    list()->setProperty("contentY", list()->property("contentY").toDouble() - 100);
    // Taking 100 from contentY moves the content 100 pixels down. A loading row laid over the
    // view, instead of lying in the list, would have stayed at its old place.
    EXPECT_DOUBLE_EQ(top(more), before + 100);
    // The end of the book is announced as the last page comes in.
    QSignalSpy reachedEnd(c, &WordbookWordsController::hasReachedEndChanged);
    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_EQ(c->wordCount(), 45);
    EXPECT_TRUE(c->hasReachedEnd());
    EXPECT_EQ(reachedEnd.count(), 1);
    EXPECT_FALSE(shown(findAny(QStringLiteral("loadingMore"))));
}

// A failed page must leave the page number where it was. Had it gone up to 2 with the failure, the
// next scroll would ask for page 3 and words w21 to w40 would be missing.
TEST_F(WordListPage, AFailedFurtherPageKeepsTheLoadedPageAndTheNextScrollAsksAgain)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("失败重试"), 45)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    scrollTo(300);
    // The failure is told by the code in the body, with no HTTP status set, and its message is
    // expected word for word in the toast.
    backend.setFault(QStringLiteral("/api/wordbooks/words"),
                     zt::StandInFault{.body = QByteArray(R"({"code":5000,"message":"服务器繁忙"})")});
    // Counted just before the scroll, so the requests made by opening the page stay out of the
    // comparison.
    const int before = wordPageRequests();
    scrollToEnd();
    // One attempt, not one after another while the list sits at its end.
    settle(std::chrono::milliseconds(1000));
    pages().render();
    const double at = offset();
    EXPECT_EQ(wordPageRequests(), before + 1);
    EXPECT_TRUE(toasted(QStringLiteral("error:服务器繁忙")));
    EXPECT_EQ(c->wordCount(), 20);
    EXPECT_EQ(c->currentPage(), 1);
    EXPECT_TRUE(shown(card(QStringLiteral("w20"))));
    EXPECT_FALSE(shown(findAny(QStringLiteral("loadingMore"))));
    EXPECT_GT(at, 300);

    // The same page is asked for again on the next scroll near the end.
    backend.clearFaults();
    // Ten pixels up is still near the end, so a small movement is enough to ask again; the reader
    // need not leave the end and come back. The words go from 20 to 40, which shows page 2 was the
    // one asked for.
    scrollTo(at - 10);
    EXPECT_EQ(c->wordCount(), 40);
    EXPECT_EQ(c->currentPage(), 2);
}

// A pull keeps its indicator until the first page it asked for has answered, a failed one
// included; a second pull meanwhile asks for nothing more, and the list starts again at page 1.
TEST_F(WordListPage, APullRefreshLastsUntilTheFirstPageHasAnswered)
{
    QQuickItem *page = openAt(QSize(390, 844), putBook(QStringLiteral("下拉刷新"), 45));
    ASSERT_NE(page, nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    // The second page is loaded first so that the return to page 1 can be seen at the end: 40
    // words on page 2 become 20 on page 1.
    scrollToEnd();
    settleLoads();
    ASSERT_EQ(c->currentPage(), 2);
    scrollTo(0);
    // The state object is found by its type and pulled directly, without moving the list;
    // PullToRefreshLastsUntilTheReloadEnds goes by way of the view's contentY.
    auto *refresh = page->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "answered");
        const int before = wordPageRequests();
        // Both rounds hold the reply. The second also gives it status 500, so the indicator has to
        // end after a failure just as after an answer.
        zt::StandInFault held{.hold = true, .times = 1};
        if (failing)
            held.status = 500;
        backend.setFault(QStringLiteral("/api/wordbooks/words"), held);
        refresh->pull(120);
        // Waiting until the backend holds the request makes sure the reload is really under way;
        // without it the check of the indicator could run too early.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        settle();
        EXPECT_TRUE(refresh->refreshing()) << "the first page is still on its way";
        // The distance goes back to 0 before the second pull, so that it is a pull of its own and
        // not the first one continued.
        refresh->pull(0);
        refresh->pull(120);
        settle();
        EXPECT_EQ(wordPageRequests(), before + 1);
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }));
        // Letting the pull go leaves the control at rest, ready for the next round.
        refresh->pull(0);
        settleLoads();
        EXPECT_EQ(wordPageRequests(), before + 1);
        backend.clearFaults();
    }
    // These values are read after the failing round: the first round brought the list back to page
    // 1 and its 20 words, and the failure after it took nothing away.
    EXPECT_EQ(c->wordCount(), 20);
    EXPECT_EQ(c->currentPage(), 1);
}

// The same held request gives two different views: with no words yet the loading animation stands
// alone, and with words present the list stays and the app-bar buttons show the load.
TEST_F(WordListPage, LoadingViewsAndBusyButtons)
{
    const QString book = putBook(QStringLiteral("慢速词书"), 25);
    // Set before the page opens, because opening it sends the first request. With times at 1 just
    // that request is held, and later ones need a fault of their own.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    ASSERT_NE(openAt(QSize(390, 844), book), nullptr);
    // The first page: the loading animation only.
    EXPECT_TRUE(shown(findAny(QStringLiteral("firstPageLoading"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("正在加载...")));
    EXPECT_FALSE(shown(findAny(QStringLiteral("wordListContent"))));
    EXPECT_FALSE(shown(findAny(QStringLiteral("emptyState"))));
    backend.releaseHeld();
    settle();
    pages().render();
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->wordCount(), 20);

    // A reload with words present keeps the list; the buttons show the load.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    // tap() comes back although the reload has not ended, since its reply is held; the checks that
    // follow see the page in the middle of the load.
    tap(findAny(QStringLiteral("refreshButton")));
    ASSERT_TRUE(c->isLoading());
    EXPECT_FALSE(shown(findAny(QStringLiteral("firstPageLoading"))));
    EXPECT_TRUE(shown(card(QStringLiteral("w1"))));
    QQuickItem *exportButton = findAny(QStringLiteral("exportButton"));
    EXPECT_TRUE(shown(within(exportButton, QStringLiteral("appBarButtonSpinner"))));
    EXPECT_EQ(findAny(QStringLiteral("refreshButton"))->property("color").value<QColor>().name(), QStringLiteral("#9e9e9e"));
    EXPECT_EQ(findAny(QStringLiteral("quickReviewButton"))->property("icon").toString(), QStringLiteral("hourglass_empty"));
    // The count is taken after the reload's own request has gone out, so the second tap on refresh
    // has to add nothing to it.
    const int requests = wordPageRequests();
    tap(findAny(QStringLiteral("refreshButton")));
    EXPECT_EQ(wordPageRequests(), requests);
    // Unlike the refresh button, this one answers a tap during a load: it says so in a toast, and
    // the route stays on the word list.
    tap(findAny(QStringLiteral("quickReviewButton")));
    EXPECT_TRUE(toasted(QStringLiteral("error:数据正在加载中，请稍候")));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::wordbookWords);

    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_FALSE(c->isLoading());
    // The button found before the reply is used again here, so the spinner is seen to leave the
    // very same button.
    EXPECT_FALSE(shown(within(exportButton, QStringLiteral("appBarButtonSpinner"))));
    EXPECT_EQ(findAny(QStringLiteral("quickReviewButton"))->property("color").value<QColor>().name(), QStringLiteral("#4caf50"));
    EXPECT_TRUE(shown(findAny(QStringLiteral("quickReviewBolt"))));
}

// A pull past the trigger keeps its indicator until the reload has come back, and a second pull
// meanwhile asks for nothing more.
TEST_F(WordListPage, PullToRefreshLastsUntilTheReloadEnds)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("下拉刷新词书"), 25)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->wordCount(), 20);
    QQuickItem *view = list();
    RefreshControlState *refresh = nullptr;
    // The search begins at the list and climbs one parent at a time until a subtree holds the
    // refresh state, so the test need not know at which level the page keeps it.
    for (QQuickItem *item = view; item && !refresh; item = item->parentItem())
        refresh = item->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    // A pull is played by setting contentY past the top edge, which is originY less the top
    // margin. With originY 0 and a margin of 16 the top is -16, so pull(120) goes to -15 and then
    // to -136. The first step places the list just inside the edge, so the second one crosses it.
    const auto pull = [&](double by) {
        const double top = view->property("originY").toDouble() - view->property("topMargin").toDouble();
        view->setProperty("contentY", top + 1);
        view->setProperty("contentY", top - by);
    };

    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    const int before = wordPageRequests();
    pull(120);
    settle();
    EXPECT_EQ(wordPageRequests(), before + 1);
    EXPECT_TRUE(refresh->refreshing()) << "the reload is still on its way";
    // The list goes back to its resting place first, as it would when the finger is lifted;
    // otherwise the next pull would only continue the first.
    view->setProperty("contentY", view->property("originY").toDouble() - view->property("topMargin").toDouble());
    pull(120);
    settle();
    EXPECT_EQ(wordPageRequests(), before + 1) << "a second pull while the first runs";

    backend.releaseHeld();
    settle();
    EXPECT_FALSE(refresh->refreshing());
    EXPECT_EQ(c->wordCount(), 20);
}

// An empty book is no error: header and search field stay, the empty view takes the place of the
// list, and the two actions that need words are greyed out.
TEST_F(WordListPage, AnEmptyBookShowsHeaderFieldAndEmptyStateWithNothingToExport)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("空词书"), 0)), nullptr);
    EXPECT_TRUE(shown(findAny(QStringLiteral("wordbookInfoHeader"))));
    EXPECT_TRUE(shown(findAny(QStringLiteral("wordSearchBar"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("暂无单词")));
    EXPECT_TRUE(texts().contains(QStringLiteral("该词书暂时没有单词")));
    // Passes whether the page hides the list or does not build it at all.
    EXPECT_FALSE(shown(list()));
    // Nothing to export or review.
    EXPECT_FALSE(findAny(QStringLiteral("exportButton"))->isEnabled());
    EXPECT_EQ(findAny(QStringLiteral("quickReviewButton"))->property("color").value<QColor>().name(), QStringLiteral("#9e9e9e"));
    // The click goes through the window like a real one, so it also shows that the disabled button
    // lets no dialog through.
    tap(findAny(QStringLiteral("exportButton")));
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
}

// An empty result must not take the search field away, or the learner could no longer change the
// keyword that led to it.
TEST_F(WordListPage, ASearchWithoutMatchesKeepsTheFieldAndClearingBringsTheWordsBack)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("九个词"), 9)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->wordCount(), 9);
    QQuickItem *field = findAny(QStringLiteral("wordSearchBar"))->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    // Key events go to the window and from there to the item with active focus, so the field needs
    // the focus before anything is typed.
    field->forceActiveFocus();
    const int before = wordPageRequests();
    // Latin letters occur in none of the Russian words or Chinese translations, so already the
    // first key leaves the list empty. The reloads are for "z", "zq" and "zqx".
    for (char key : {'z', 'q', 'x'})
        QTest::keyClick(&pages().window(), key);
    settle();
    pages().render();
    EXPECT_EQ(c->searchKeyword(), QStringLiteral("zqx"));
    // One reload per change of the text.
    EXPECT_EQ(wordPageRequests(), before + 3);
    EXPECT_EQ(c->wordCount(), 0);
    EXPECT_TRUE(texts().contains(QStringLiteral("暂无单词")));
    EXPECT_TRUE(shown(findAny(QStringLiteral("wordSearchBar"))));
    shot(QStringLiteral("wordbook-words-no-match-390.png"));

    c->clearSearch();
    settle();
    pages().render();
    EXPECT_EQ(c->wordCount(), 9);
    EXPECT_TRUE(shown(card(QStringLiteral("w1"))));
}

// While the quick review loads, the list with its search field is out of sight and the field
// lets the keys go: what is typed then starts no search behind the loading page.
TEST_F(WordListPage, TheSearchFieldHiddenByTheQuickReviewLoadTakesNoKeys)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("刷题"), 9)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    QQuickItem *field = findAny(QStringLiteral("wordSearchBar"))->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    // The quick review fetches its words from the same endpoint as the list, so holding that path
    // keeps its loading page up.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    tap(findAny(QStringLiteral("quickReviewButton")));
    ASSERT_TRUE(c->isLoadingQuickReview());
    ASSERT_TRUE(shown(findAny(QStringLiteral("quickReviewLoading"))));
    // Taken after the review's own request, so one more would mean that the key typed below had
    // started a search.
    const int requests = wordPageRequests();
    QTest::keyClick(&pages().window(), 'z');
    settle();
    EXPECT_EQ(c->searchKeyword(), QString()) << "typed into the hidden search field";
    EXPECT_EQ(wordPageRequests(), requests);
    EXPECT_FALSE(field->hasActiveFocus());
    // The held reply is let go so the review load can finish before the test is torn down.
    backend.releaseHeld();
    settle();
}

// A search that matched nothing keeps its field on the page while the next character's reload
// runs: the learner goes on typing into it instead of losing it to the first-load animation.
TEST_F(WordListPage, ASearchWithoutMatchesKeepsItsFieldWhileTheNextReloadRuns)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("搜索"), 9)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    QQuickItem *field = findAny(QStringLiteral("wordSearchBar"))->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    // The first key brings the list to the state in question: a keyword is set, no words are
    // there, and no load is running.
    QTest::keyClick(&pages().window(), 'z');
    settle();
    ASSERT_EQ(c->searchKeyword(), QStringLiteral("z"));
    ASSERT_EQ(c->wordCount(), 0);

    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    QTest::keyClick(&pages().window(), 'q');
    // The check has to fall inside the reload, so it waits until the request for "zq" is held at
    // the backend.
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(shown(findAny(QStringLiteral("wordSearchBar"))));
    EXPECT_TRUE(field->hasActiveFocus());
    // Typed while the reply for "zq" is still held. The fault was for one request, so the one for
    // "zqx" is not held, and the text must end up with all three letters in order.
    QTest::keyClick(&pages().window(), 'x');
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->searchKeyword(), QStringLiteral("zqx"));
}

// Runs through the four words of putVariedBook() and checks that a part without data is left out,
// and that markup in titles and words appears as the characters it is made of.
TEST_F(WordListPage, CardsShowOnlyThePartsAWordHasAndOutsideTextsStayPlain)
{
    ASSERT_NE(openAt(QSize(1280, 800), putVariedBook(QStringLiteral("<b>粗体</b> & 词书"))), nullptr);
    EXPECT_EQ(findAny(QStringLiteral("wordbookTitle"))->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(findAny(QStringLiteral("wordbookTitle"))->property("text").toString(), QStringLiteral("<b>粗体</b> & 词书"));
    // A book without difficulty: an empty grey chip.
    QQuickItem *bookChip = findAny(QStringLiteral("wordbookDifficulty"));
    EXPECT_TRUE(shown(bookChip));
    EXPECT_EQ(bookChip->property("color").value<QColor>().name(), QStringLiteral("#9e9e9e"));

    // One row per word, a flag for each optional part. The label is read just when the chips are
    // expected.
    struct Expected
    {
        QString wordId;
        bool chips, partOfSpeech, example, exampleTranslation, tags;
        QString difficultyLabel;
    };
    const Expected expected[] = {
        {QStringLiteral("full"), true, true, true, true, true, QStringLiteral("初级")},
        {QStringLiteral("bare-example"), true, false, true, false, false, QStringLiteral("高级")},
        {QStringLiteral("plain"), true, false, false, false, false, QStringLiteral("expert")},
        {QStringLiteral("no-chips"), false, false, false, false, false, QString()},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.wordId.toStdString());
        QQuickItem *item = card(e.wordId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(shown(within(item, QStringLiteral("chipRow"))), e.chips);
        EXPECT_EQ(shown(within(item, QStringLiteral("exampleBox"))), e.example);
        // The example's speaker must come and go with the example itself, as there is nothing to
        // speak without it.
        EXPECT_EQ(shown(within(item, QStringLiteral("exampleSpeakerButton"))), e.example);
        EXPECT_EQ(shown(within(item, QStringLiteral("exampleTranslationText"))), e.exampleTranslation);
        EXPECT_EQ(shown(within(item, QStringLiteral("tagRow"))), e.tags);
        EXPECT_EQ(shown(within(item, QStringLiteral("partOfSpeechChip"))), e.partOfSpeech);
        if (e.chips) {
            // Two steps are needed: first the card's difficulty chip, then the label in it, so
            // that no other chip's text is compared.
            EXPECT_EQ(within(within(item, QStringLiteral("difficultyChip")), QStringLiteral("difficultyLabel"))
                          ->property("text").toString(),
                      e.difficultyLabel);
        }
        EXPECT_EQ(within(item, QStringLiteral("wordText"))->property("textFormat").toInt(), int(Qt::PlainText));
    }
    EXPECT_EQ(within(card(QStringLiteral("plain")), QStringLiteral("wordText"))->property("text").toString(),
              QStringLiteral("<b>дом</b>"));
    EXPECT_EQ(within(card(QStringLiteral("full")), QStringLiteral("exampleTranslationText"))->property("font").value<QFont>().italic(),
              true);
    shot(QStringLiteral("wordbook-words-cards-1280.png"));
}

// A long word on a phone breaks into lines inside its card, whole, and its last line still looks
// the whole word up.
TEST_F(WordListPage, ALongWordOnAPhoneWrapsWholeAndLooksItselfUp)
{
    // Three words, too long together for one line in a window 360 pixels wide.
    const QString phrase = QStringLiteral("высокопоставленный представитель министерства");
    const QString id = QStringLiteral("long-word-book");
    zt::vocabularyStateOf(backend).putBook(
        QJsonObject{{"wordbookId", id}, {"title", QStringLiteral("长词组")}, {"isPublic", 0}},
        QJsonArray{QJsonObject{{"wordId", "long"}, {"word", phrase}, {"translation", QStringLiteral("部委高级代表")}}},
        fixtureUserNumber);
    ASSERT_NE(openAt(QSize(360, 640), id), nullptr);
    // Owned by the test body, so the overlay is gone before TearDown() runs. It is attached before
    // the word lookup is installed, so the sheet has a place to open in.
    std::unique_ptr<QQuickItem> overlay(attachOverlay());
    ASSERT_NE(overlay, nullptr);
    installWordLookup();

    QQuickItem *item = card(QStringLiteral("long"));
    ASSERT_NE(item, nullptr);
    QQuickItem *label = within(item, QStringLiteral("wordText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), phrase);
    // A text cut off with an ellipsis would still return the full phrase from its text property,
    // so the comparison above does not prove that the whole phrase can be read.
    EXPECT_FALSE(label->property("truncated").toBool());
    EXPECT_GE(label->property("lineCount").toInt(), 2);
    // Label and card sit at different depths of the tree, so both are mapped to scene coordinates
    // before one is tested for lying inside the other.
    const auto sceneBox = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
    EXPECT_TRUE(sceneBox(item).contains(sceneBox(label))) << "the word stays inside its card";
    EXPECT_GE(label->height(), label->property("contentHeight").toDouble()) << "the word's box holds every line";
    shot(QStringLiteral("wordbook-words-long-word-360.png"));

    pages().render();
    // Six pixels in from the left and up from the bottom is on the last line, even when that line
    // is short.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, label->mapToScene(QPointF(6, label->height() - 6)).toPoint());
    settle(std::chrono::milliseconds(300));
    const QList<QQuickItem *> sheets = wordQueryBottomSheetManager().openSheets();
    ASSERT_FALSE(sheets.isEmpty());
    // The last sheet in the list is taken. Its state carries the word being looked up, which has
    // to be the whole phrase and not just the part on the clicked line.
    QObject *state = sheets.last()->property("sheetState").value<QObject *>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->property("word").toString(), phrase);
}

// The playing state is set straight on the controller's audio service, so the marks are tested
// without any speech. Moving a mark must not rebuild the list, which would show as a changed
// offset.
TEST_F(WordListPage, SpeakerMarkFollowsThePlayingWordAndKeepsTheListInPlace)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("发音"), 20)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    scrollTo(400);
    const double at = offset();
    // Gives the word ids of the cards showing a stop icon by cutting the prefix off the object
    // name: "wordCard_w5" becomes "w5". Cards the view has not built cannot appear here.
    const auto marked = [&] {
        QStringList ids;
        for (QQuickItem *item : cards())
            if (shown(within(item, QStringLiteral("stopIcon"))))
                ids.append(item->objectName().mid(QStringLiteral("wordCard_").size()));
        return ids;
    };
    EXPECT_TRUE(marked().isEmpty());
    c->audioService.setState(true, QStringLiteral("w5"));
    pages().render();
    EXPECT_EQ(marked(), QStringList{QStringLiteral("w5")});
    c->audioService.setState(true, QStringLiteral("w6"));
    pages().render();
    EXPECT_EQ(marked(), QStringList{QStringLiteral("w6")});
    // While an example is spoken no card is marked.
    c->audioService.setState(true, WordbookAudioService::exampleId(QStringLiteral("Я читаю книгу.")));
    pages().render();
    EXPECT_TRUE(marked().isEmpty());
    c->audioService.setState(false, QString());
    EXPECT_DOUBLE_EQ(offset(), at);

    // The speaker button reaches the speech service (none runs here).
    tap(within(card(QStringLiteral("w6")), QStringLiteral("speakerButton")));
    EXPECT_TRUE(toasted(QStringLiteral("error:发音服务未初始化")));
}

// A card's speaker turns into its stop while the word is spoken: the second click of a double click
// is no click of its own, so the word the first one started goes on.
TEST_F(WordListPage, ADoubleClickOnASpeakerSpeaksTheWord)
{
    // The engine choice is stored before the settings manager and the speech service are created
    // below, so they find it there when they start.
    ASSERT_TRUE(zt::await(sp->setString(TtsSettingsManager::engineTypeKey, QStringLiteral("system"))).value_or(false));
    auto &container = zf::Container::instance();
    container.put(std::make_unique<GlobalTtsRequestThrottle>());
    // The factory gets a maker instead of a voice, so each voice it asks for is a new fake already
    // marked available.
    container.put(std::make_unique<TtsEngineFactory>([] {
        auto voice = std::make_unique<FakePlatformVoice>();
        voice->available = true;
        return voice;
    }));
    container.put(std::make_unique<TtsCacheManager>());
    container.put(std::make_unique<TtsAudioPlayer>([] { return std::make_unique<zt::FakePlaybackDevice>(); }));
    container.put(std::make_unique<TtsSettingsManager>());
    // The speech service goes in last, after the parts registered above, and the test waits until
    // it is ready; a click before that could fail for a reason this test is not about.
    ASSERT_TRUE(zt::awaitVoid(container.put(std::make_unique<HybridTtsService>())->ready()));

    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("发音"), 20)), nullptr);
    QQuickItem *speaker = within(card(QStringLiteral("w2")), QStringLiteral("speakerButton"));
    ASSERT_TRUE(shown(speaker));
    // Both clicks land on the same spot within the double click time, the second when the first
    // has already started the word and the button may have become a stop.
    QTest::mouseDClick(&pages().window(), Qt::LeftButton, {}, speaker->mapToScene(QPointF(speaker->width() / 2, speaker->height() / 2)).toPoint());
    settle();
    pages().render();
    EXPECT_TRUE(controller()->audioService.isPlaying()) << "the second click stopped the word";
    EXPECT_TRUE(shown(within(card(QStringLiteral("w2")), QStringLiteral("stopIcon"))));
}

// A speaker tapped while the word before is still being fetched: the fetch that the tap stopped is
// no failure of the speech, and the mark stays with what was tapped last.
TEST_F(WordListPage, ATapWhileTheLastWordIsFetchedTakesOverWithoutAFailure)
{
    // A local of the test body, so the speech stack is there before the page opens and until the
    // test has ended.
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("发音"), 20)), nullptr);
    // The button is looked up again for each tap, so no pointer from an earlier round is kept.
    const auto speaker = [&](const QString &wordId) { return within(card(wordId), QStringLiteral("speakerButton")); };
    const auto marked = [&] {
        QStringList ids;
        for (QQuickItem *item : cards())
            if (shown(within(item, QStringLiteral("stopIcon"))))
                ids.append(item->objectName().mid(QStringLiteral("wordCard_").size()));
        return ids;
    };

    struct Case
    {
        const char *what;
        QString first;
        QString second;
        QStringList markedAfter;
    };
    // Tapping w3 during the fetch of w2 moves the mark to w3. Tapping w4 twice is a stop, so no
    // mark is left. Neither may report a failed playback.
    for (const Case &c : {Case{"another word", QStringLiteral("w2"), QStringLiteral("w3"), {QStringLiteral("w3")}},
                          Case{"the same word again", QStringLiteral("w4"), QStringLiteral("w4"), {}}}) {
        SCOPED_TRACE(c.what);
        // The second round starts clean: nothing playing, no recorded toasts, ToastUtils' own
        // state reset and no fault left over from the first round.
        controller()->audioService.setState(false, QString());
        toasts.clear();
        ToastUtils::resetForTest();
        speech.voice.clearFaults();
        speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
        tap(speaker(c.first));
        // The second tap has to come while the first word is being fetched, so the test waits
        // until that request is held.
        ASSERT_TRUE(zt::runUntil([&] { return speech.voice.heldCount() >= 1; }));
        // The mark is already there during the fetch, before any sound.
        EXPECT_EQ(marked(), QStringList{c.first});
        tap(speaker(c.second));
        // The fault is lifted before the held replies go out, so a request made from here on is
        // not held again.
        speech.voice.clearFaults();
        speech.voice.releaseHeld();
        settle(std::chrono::milliseconds(1500));
        pages().render();
        EXPECT_FALSE(toasted(QStringLiteral("error:发音播放失败"))) << toasts.join(u' ').toStdString();
        EXPECT_EQ(marked(), c.markedAfter);
    }
}

// The place a review starts from and the place the list returns to are both checked with two pages
// loaded, so coming back must also keep the second page.
TEST_F(WordListPage, CardTapStartsTheQuickReviewThereAndClosingItPutsTheListBack)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("刷题"), 45)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    scrollToEnd();
    ASSERT_EQ(c->wordCount(), 40);
    // The list is at the end of page 1 or below, where the row of w7 may no longer exist, so it
    // goes back to the top before the card is looked up.
    scrollTo(0);
    ASSERT_NE(card(QStringLiteral("w7")), nullptr);
    // Puts w7 120 pixels under the top edge of the view: a card at y 900 gives an offset of 780.
    // The card is then in full view for the tap, and the offset is not 0, so a lost place would be
    // noticed.
    scrollTo(card(QStringLiteral("w7"))->y() - 120);
    const double at = offset();
    ASSERT_GT(at, 0);
    ASSERT_TRUE(shown(card(QStringLiteral("w7"))));

    tap(card(QStringLiteral("w7")));
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);
    // The index counts from 0, so w7 is at 6.
    EXPECT_EQ(c->currentQuickReviewIndex, 6);

    zf::Router::instance().back();
    // Long enough for the delayed return to the saved place to have happened before the offset is
    // read.
    settle(std::chrono::milliseconds(800));
    pages().render();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::wordbookWords);
    EXPECT_EQ(c->wordCount(), 40);
    EXPECT_EQ(c->currentPage(), 2);
    EXPECT_NEAR(offset(), at, 1.0);
}

// Back from the quick review the list goes to its saved place a moment later; a drag the learner
// makes in that moment, still under way or already let go when the list would go back, keeps the
// list where the learner took it.
TEST_F(WordListPage, TheJumpBackToTheSavedPlaceGivesWayToADrag)
{
    const struct
    {
        const char *when;
        bool letGoBeforeTheJump;
    } cases[] = {{"let go before", true}, {"still dragging", false}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.when);
        ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("刷题"), 45)), nullptr);
        WordbookWordsController *c = controller();
        ASSERT_NE(c, nullptr);
        scrollTo(0);
        ASSERT_NE(card(QStringLiteral("w7")), nullptr);
        scrollTo(card(QStringLiteral("w7"))->y() - 120);
        const double saved = offset();
        // The drag is told from the jump by distance, so the saved place must lie well away from
        // the top, where the reopened list starts.
        ASSERT_GT(saved, 200);
        tap(card(QStringLiteral("w7")));
        settle();
        ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::quickReview);

        zf::Router::instance().back();
        // The clock stands still: the list is back, its jump still to come.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
        pages().render();
        ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::wordbookWords);
        QQuickItem *view = list();
        ASSERT_NE(view, nullptr);
        const double before = offset();
        ASSERT_LT(before, saved - 200) << "the jump has not come yet";
        QQuickWindow &window = pages().window();
        // Starts at three quarters of the height, which leaves room to drag upwards by 80 and
        // later 120 pixels inside the list.
        const QPoint from = view->mapToScene(QPointF(view->width() / 2, view->height() * 0.75)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        // Moves in steps of 10 pixels, as a Flickable takes over a press only after the pointer
        // has passed its drag threshold.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&window, from - QPoint(0, 10 * step));
        if (k.letGoBeforeTheJump)
            QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 80));
        // The moment for the jump passes: the list is still about where the drag has it, on a
        // little when let go in a quick flick (how far depends on how fast the moves came, and
        // a busy machine makes them look faster), nearer there than the saved place.
        time.advance(std::chrono::milliseconds(150));
        zt::runUntil([] { return false; }, std::chrono::milliseconds(30));
        pages().render();
        EXPECT_GT(offset(), before) << "the drag moved the list";
        // The bound is the larger of 200 pixels beyond the start and the middle between start and
        // saved place. From 0 with 500 saved that is 250, so a jump to 500 fails and a short flick
        // passes.
        EXPECT_LT(offset(), std::max(before + 200, (before + saved) / 2)) << "the list stays where the drag took it";
        // In the second round the drag goes on after the jump's moment, from 80 to 120 pixels, and
        // ends only then; letting go must not bring the jump back either.
        if (!k.letGoBeforeTheJump) {
            for (int step = 9; step <= 12; ++step)
                QTest::mouseMove(&window, from - QPoint(0, 10 * step));
            QTest::mouseRelease(&window, Qt::LeftButton, {}, from - QPoint(0, 120));
        }
        settle(std::chrono::milliseconds(800));
        pages().render();
        EXPECT_GT(std::abs(offset() - saved), 1.0) << "the list did not go back to the saved place";
        // Closes the page so the next round opens a fresh one, and the events run here let pending
        // deletions take place first.
        zf::Router::instance().reset();
        zt::processEvents();
    }
}

// Goes the whole way of an export: fetching the words under a loading card, the preview, the
// result, and one archive on disk. The 13 words make 4 images, and the slash in the title has to
// be replaced in the file name.
TEST_F(WordListPage, ExportWalksThroughThePreviewAndTheResultToAnArchive)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("导出/测试"), 13)), nullptr);
    // The dialogs are drawn by the overlay, which the pages of the test do not bring along, so it
    // must be up before the export starts.
    showDialogOverlay();
    ASSERT_EQ(controller()->wordCount(), 13);
    // While the words are fetched the loading card covers the page.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    tap(findAny(QStringLiteral("exportButton")));
    EXPECT_TRUE(shown(findAny(QStringLiteral("exportLoading"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("正在获取词书单词...")));
    // No key goes past the card: Escape and Back leave neither it nor the page, Tab moves no focus
    // to the search field under it and typing changes nothing there.
    QQuickItem *searchField = findAny(QStringLiteral("searchField"));
    ASSERT_NE(searchField, nullptr);
    // Sent to the window and not to an item, so each key takes the way a real one would, through
    // whatever holds the focus.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back, Qt::Key_Tab, Qt::Key_X})
        QTest::keyClick(&pages().window(), key);
    settle(std::chrono::milliseconds(100));
    pages().render();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::wordbookWords);
    EXPECT_TRUE(shown(findAny(QStringLiteral("exportLoading"))));
    EXPECT_FALSE(searchField->hasActiveFocus()) << "the focus went under the loading card";
    EXPECT_EQ(searchField->property("text").toString(), QString());
    // Nor does a wheel: the list under the card stays where it was.
    ASSERT_GT(list()->property("contentHeight").toReal(), list()->height()) << "the list can scroll";
    const double before = offset();
    // One point near the lower left corner and one in the middle of the window, so the wheel is
    // tried at the edge of the covered page as well as at its centre.
    for (const QPointF &at : {QPointF(20, pages().window().height() - 40.0), QPointF(pages().window().width() / 2.0, pages().window().height() / 2.0)}) {
        // An angle delta of 120 is one notch of a common wheel, so -240 is two notches towards the
        // end of the list.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent twice: offscreen the first of these hand-made events moves nothing.
        for (int turn = 0; turn < 2; ++turn) {
            QCoreApplication::sendEvent(&pages().window(), &wheel);
            settle(std::chrono::milliseconds(100));
        }
        EXPECT_DOUBLE_EQ(offset(), before) << at.x() << "," << at.y();
    }
    backend.releaseHeld();
    // The images take a time of their own, so the kind of the current dialog is polled, for at
    // most 200 turns of 100 ms. When time runs out the loop just ends, and the check of the card
    // below fails.
    for (int i = 0; i < 200 && DialogCenter::instance().current().value(QStringLiteral("kind")) !=
                                   WordbookExportService::previewDialogKind; ++i)
        settle(std::chrono::milliseconds(100));
    pages().render();
    QQuickItem *previewCard = findAny(QStringLiteral("exportPreviewCard"));
    ASSERT_TRUE(shown(previewCard));
    EXPECT_FALSE(shown(findAny(QStringLiteral("exportLoading"))));
    // The preview brings its own card, so the overlay's general one must not show as well.
    EXPECT_FALSE(shown(findAny(QStringLiteral("dialogCard"))));
    EXPECT_EQ(findAny(QStringLiteral("exportPreviewCounter"))->property("text").toString(), QStringLiteral("1 / 4"));
    EXPECT_EQ(findAny(QStringLiteral("exportPreviewSubtitle"))->property("text").toString(), QStringLiteral("导出/测试"));
    shot(QStringLiteral("wordbook-words-export-preview-390.png"));

    tap(findAny(QStringLiteral("exportPreviewConfirm")));
    for (int i = 0; i < 200 && DialogCenter::instance().current().value(QStringLiteral("kind")) !=
                                   WordbookExportService::successDialogKind; ++i)
        settle(std::chrono::milliseconds(100));
    pages().render();
    ASSERT_TRUE(shown(findAny(QStringLiteral("exportSuccessCard"))));
    EXPECT_TRUE(texts().contains(QStringLiteral("4 张")));
    EXPECT_TRUE(texts().contains(QStringLiteral("13 个")));
    EXPECT_TRUE(toasted(QStringLiteral("success:图片导出成功！")));
    shot(QStringLiteral("wordbook-words-export-success-390.png"));
    tap(findAny(QStringLiteral("exportSuccessLater")));
    settle();
    EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
    // The archive is looked for on disk and not taken from the dialog's word. Exactly one is
    // expected, its name starting with the title, "/" turned into "_".
    const QStringList archives = QDir(zf::Folders::documents()).entryList({QStringLiteral("*.zip")}, QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_TRUE(archives.first().startsWith(QStringLiteral("导出_测试_")));
}

// On a short window the preview still gives the pages room to be seen, and neither dialog runs
// past the window: their buttons stay where the learner can press them.
TEST_F(WordListPage, ExportOnAShortWindowShowsThePagesAndKeepsBothDialogsOnScreen)
{
    for (const QSize size : {QSize(400, 300), QSize(760, 360)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        // The height goes into the title, so the books of the two rounds have different names.
        ASSERT_NE(openAt(size, putBook(QStringLiteral("短窗口") + QString::number(size.height()), 13)), nullptr);
        showDialogOverlay();
        const QRectF window(QPointF(0, 0), QSizeF(size));
        // The whole item has to lie inside the window, not merely overlap it. A missing item
        // counts as outside.
        const auto inWindow = [&window](QQuickItem *item) {
            return item && window.contains(item->mapRectToScene(item->boundingRect()));
        };
        // Returns without a failure when the dialog does not come, so a check that its card is
        // shown must follow each call.
        const auto waitFor = [this](const QString &kind) {
            for (int i = 0; i < 200 && DialogCenter::instance().current().value(QStringLiteral("kind")) != kind; ++i)
                settle(std::chrono::milliseconds(100));
            pages().render();
        };
        tap(findAny(QStringLiteral("exportButton")));
        waitFor(WordbookExportService::previewDialogKind);
        QQuickItem *previewCard = findAny(QStringLiteral("exportPreviewCard"));
        ASSERT_TRUE(shown(previewCard));
        EXPECT_TRUE(inWindow(previewCard));
        EXPECT_TRUE(inWindow(findAny(QStringLiteral("exportPreviewConfirm"))));
        QQuickItem *pagesView = findAny(QStringLiteral("exportPreviewPages"));
        ASSERT_NE(pagesView, nullptr);
        // A third of the window height at least: 100 of 300 pixels, and 120 of 360.
        EXPECT_GE(pagesView->height(), size.height() / 3.0) << "the pages are left a sliver";

        tap(findAny(QStringLiteral("exportPreviewConfirm")));
        waitFor(WordbookExportService::successDialogKind);
        QQuickItem *successCard = findAny(QStringLiteral("exportSuccessCard"));
        ASSERT_TRUE(shown(successCard));
        EXPECT_TRUE(inWindow(successCard));
        EXPECT_TRUE(inWindow(findAny(QStringLiteral("exportSuccessOpen"))));
        tap(findAny(QStringLiteral("exportSuccessLater")));
        settle();
        EXPECT_EQ(DialogCenter::instance().pendingCount(), 0);
        // The overlay has the size of this round's window, so it is dropped and built again for
        // the next one, after the router has let the page go.
        dialogs.reset();
        zf::Router::instance().reset();
        zt::processEvents();
    }
}

// The cards are the rows of the controller's list: a further page adds its cards, and a search
// the learner typed on from shows the newer keyword's words even when the older reply comes last.
TEST_F(WordListPage, TheCardsFollowThePagesAndTheLatestSearch)
{
    ASSERT_NE(openAt(QSize(390, 844), putBook(QStringLiteral("四十五词"), 45)), nullptr);
    WordbookWordsController *c = controller();
    ASSERT_NE(c, nullptr);
    // Page 1 ends at w20, so no card for w21 can exist yet.
    EXPECT_EQ(card(QStringLiteral("w21")), nullptr);
    scrollToEnd();
    ASSERT_EQ(c->wordCount(), 40);
    // The view stays at the end of the first page: the second page's first card is right under it.
    EXPECT_TRUE(shown(card(QStringLiteral("w21")))) << "the second page's cards follow the first page's";

    // Just the first of the two searches is held. The second is answered first, and the older
    // reply is released when the newer words are already in.
    backend.setFault(QStringLiteral("/api/wordbooks/words"), zt::StandInFault{.hold = true, .times = 1});
    c->searchWords(QStringLiteral("д"));
    c->searchWords(QStringLiteral("дом"));
    settle();
    backend.releaseHeld();
    settle();
    pages().render();
    EXPECT_EQ(c->searchKeyword(), QStringLiteral("дом"));
    // The nine Russian words repeat in turn, so "дом" is at w1, w10, w19, w28 and w37 among the
    // 45.
    EXPECT_EQ(c->wordCount(), 5);
    EXPECT_TRUE(shown(card(QStringLiteral("w10"))));
    // The word of w3 is "вода", which contains "д" but not "дом": its card would appear if the
    // late reply were taken in.
    EXPECT_EQ(card(QStringLiteral("w3")), nullptr) << "the older keyword's reply is dropped";
    EXPECT_EQ(cards().size(), 5);
}

} // namespace

// The word list has no arrow: the book badge in the bar's leading box is its way back.
TEST_F(WordListPage, TheBookBadgeGoesBackToThePageThatOpenedTheList)
{
    const QString bookId = putBook(QStringLiteral("合同与谈判"), 3);
    pages().resize(QSize(400, 800));
    // The store is opened first and the word list put on top of it with to(), so there is a page
    // to go back to.
    ASSERT_NE(openRoute(Routes::vocabularyStore), nullptr);
    zf::Router::instance().to(Routes::wordbookWords, QVariantMap{{QStringLiteral("wordbookId"), bookId}});
    settle();
    pages().render();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::wordbookWords);
    // Searched for inside the word list's own page, so a box of the same name on the store page
    // under it cannot be picked.
    QQuickItem *badge = within(findAny(QStringLiteral("wordbookWordsPage")), QStringLiteral("leadingBox"));
    ASSERT_TRUE(shown(badge));
    tap(badge);
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::vocabularyStore);
}
