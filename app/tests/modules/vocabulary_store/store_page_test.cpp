// The store page offscreen on the stand-in: the phone column and the large-screen sidebar, the
// cards' add states, the header count after a load-more, the signed-out view, with screenshots.
#include "ink_checks.h"
#include "large_text.h"
#include "qstring_print.h"
#include "screenshots.h"
#include "text_fit.h"
#include "store_fixture.h"

#include "base/api/vocabulary_api.h"
#include "global/services/theme_service.h"
#include "config/app_routes.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "router.h"
#include "navigation_host.h"
#include "utils/screen_utils.h"
#include "widgets/dialog_utils.h"

#include <QQuickItem>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

zf::NavigationHost *hostUnder(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (auto *host = qobject_cast<zf::NavigationHost *>(item))
        return host;
    for (QQuickItem *child : item->childItems())
        if (auto *host = hostUnder(child))
            return host;
    return nullptr;
}

void storePageCollect(QQuickItem *item, const QString &name, QList<QQuickItem *> &into)
{
    if (!item)
        return;
    if (item->objectName() == name)
        into.append(item);
    for (QQuickItem *child : item->childItems())
        storePageCollect(child, name, into);
}

class StorePageTest : public StoreTest
{
protected:
    QQuickItem *openAt(QSize size)
    {
        pages().resize(size);
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        QQuickItem *page = openRoute(Routes::vocabularyStore);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }
    VocabularyStoreController *pageController() { return zf::Container::instance().tryFind<VocabularyStoreController>(); }
    QStringList texts() { return pages().visibleTexts(); }
    QList<QQuickItem *> all(const QString &name)
    {
        QList<QQuickItem *> found;
        storePageCollect(pages().window().contentItem(), name, found);
        return found;
    }
    QQuickItem *top()
    {
        settle();
        zf::NavigationHost *host = hostUnder(pages().window().contentItem());
        pages().render();
        return host ? host->currentItem() : nullptr;
    }
    void shot(const QString &name)
    {
        zt::runUntil([] { return false; }, std::chrono::milliseconds(350));
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle(std::chrono::milliseconds(200));
        pages().render();
    }
};

TEST_F(StorePageTest, PhoneShowsSearchChipsAndCardsAndAddsABook)
{
    ASSERT_NE(openAt(QSize(420, 860)), nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("词书商店")));
    EXPECT_TRUE(texts().contains(QStringLiteral("分类筛选")));
    EXPECT_FALSE(find(QStringLiteral("storeSidebar"))->isVisible());
    EXPECT_EQ(all(QStringLiteral("storeTitle")).size(), 20);
    shot(QStringLiteral("vocabulary-store-phone.png"));

    VocabularyStoreController *c = pageController();
    ASSERT_NE(c, nullptr);
    // An addable book turns added after its tap (the cards are made anew when the list changes).
    const auto countOf = [&](const QString &label) {
        int n = 0;
        for (QQuickItem *text : all(QStringLiteral("storeActionText")))
            n += text->property("text").toString() == label ? 1 : 0;
        return n;
    };
    const int addedBefore = countOf(QStringLiteral("已添加"));
    QQuickItem *addable = nullptr;
    for (QQuickItem *text : all(QStringLiteral("storeActionText")))
        if (text->property("text").toString() == QStringLiteral("添加")) {
            addable = text;
            break;
        }
    ASSERT_NE(addable, nullptr);
    const QString routeBefore = zf::Router::instance().currentRoute();
    tap(addable);
    settle();
    EXPECT_EQ(countOf(QStringLiteral("已添加")), addedBefore + 1);
    // The add button's tap is its own: the card underneath does not open the book as well.
    EXPECT_EQ(zf::Router::instance().currentRoute(), routeBefore);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:词书已添加到我的词书")));
}

// A book added from the store is on the word-book tab when the learner is back there, also when
// they left the store before the add answered: the tab asks for its books again.
TEST_F(StorePageTest, ABookAddedAfterTheStoreWasLeftIsOnTheTab)
{
    auto &container = zf::Container::instance();
    container.put(std::make_unique<VocabularyController>());
    settle();
    // The store over another page, as it is opened from the tab.
    pages().resize(QSize(420, 860));
    ASSERT_NE(openRoute(Routes::help), nullptr);
    ASSERT_NE(openAt(QSize(420, 860)), nullptr);
    QQuickItem *addable = nullptr;
    for (QQuickItem *text : all(QStringLiteral("storeActionText")))
        if (text->property("text").toString() == QStringLiteral("添加")) {
            addable = text;
            break;
        }
    ASSERT_NE(addable, nullptr);
    const int depth = zf::Router::instance().depth();
    backend.setFault(QStringLiteral("/api/wordbooks/add"), zt::StandInFault{.hold = true});
    tap(addable);
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
    zf::Router::instance().back();
    settle();
    ASSERT_LT(zf::Router::instance().depth(), depth);
    ASSERT_EQ(pageController(), nullptr) << "the store's controller goes with its page";
    const int before = backend.countFor(VocabularyApi::recordsPath);
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:词书已添加到我的词书"))) << toasts.join(u'|').toStdString();
    EXPECT_EQ(backend.countFor(VocabularyApi::recordsPath), before + 1);
    container.remove<VocabularyController>(QString(), true);
}

TEST_F(StorePageTest, LargeScreenSidebarSelectsOneCategoryAndCountsLoadedBooks)
{
    ASSERT_NE(openAt(QSize(1280, 800)), nullptr);
    EXPECT_TRUE(find(QStringLiteral("storeSidebar"))->isVisible());
    EXPECT_TRUE(texts().contains(QStringLiteral("分类浏览")));
    EXPECT_TRUE(texts().contains(QStringLiteral("共 20 本词书")));
    VocabularyStoreController *c = pageController();
    ASSERT_NE(c, nullptr);
    driveVoid(c->loadMoreVocabularyBooks());
    settle();
    EXPECT_TRUE(texts().contains(QStringLiteral("共 40 本词书")));
    EXPECT_EQ(all(QStringLiteral("storeTitle")).size(), 40) << "the second page's cards follow the first page's";
    shot(QStringLiteral("vocabulary-store-large.png"));

    tap(find(QStringLiteral("category_动物")));
    EXPECT_EQ(c->selectedCategoryName(), QStringLiteral("动物"));
    EXPECT_TRUE(find(QStringLiteral("category_动物"))->property("selected").toBool());
    EXPECT_FALSE(find(QStringLiteral("category_全部"))->property("selected").toBool());
    EXPECT_EQ(find(QStringLiteral("contentTitle"))->property("text").toString(), QStringLiteral("动物"));
    for (QQuickItem *tag : all(QStringLiteral("categoryTag")))
        EXPECT_EQ(tag->property("text").toString(), QStringLiteral("动物"));
    shot(QStringLiteral("vocabulary-store-large-animals.png"));
}

// At the view tests' three sizes the covers show their short titles whole and the search hint
// fits its field, also in the 220-wide sidebar of the large screens.
TEST_F(StorePageTest, CoverTitlesAndTheSearchHintFitAtEverySize)
{
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(400, 800)}) {
        SCOPED_TRACE(size.width());
        ASSERT_NE(openAt(size), nullptr);
        VocabularyStoreController *c = pageController();
        ASSERT_NE(c, nullptr);
        driveVoid(c->loadMoreVocabularyBooks());
        settle();
        const QList<QQuickItem *> covers = all(QStringLiteral("storeCover"));
        ASSERT_FALSE(covers.isEmpty());
        for (QQuickItem *cover : covers)
            EXPECT_EQ(zt::clippedTexts(cover), QStringList());
        int fields = 0;
        for (QQuickItem *field : all(QStringLiteral("searchField"))) {
            if (!zt::isShown(field))
                continue;
            ++fields;
            EXPECT_TRUE(zt::placeholderFits(field)) << field->property("placeholderText").toString().toStdString() << " in "
                                                    << field->width();
        }
        EXPECT_EQ(fields, 1);
    }
}

// On a short window, at the largest text size and at the normal one, the search hint reads whole
// inside its box, wrapped or not.
TEST_F(StorePageTest, OnAShortWindowTheSearchHintStaysInsideItsBox)
{
    const struct
    {
        QSize window;
        double scale;
    } cases[] = {{QSize(760, 360), 1.6}, {QSize(400, 300), 1.6}, {QSize(400, 300), 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height() << " at " << c.scale);
        QQuickItem *page = openAt(c.window);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        settle();
        QQuickItem *box = zt::findShownItem(page, QStringLiteral("searchBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(zt::textsPast(box), QStringList());
        EXPECT_EQ(zt::clippedTexts(box), QStringList());
        ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
        zf::Router::instance().back();
        settle();
    }
}

// The search field of the layout a resize hides (the sidebar's on a large screen, the page's on a
// phone) lets the keys go: what is typed next reaches no hidden field.
TEST_F(StorePageTest, TheSearchFieldOfTheHiddenLayoutTakesNoKeys)
{
    ASSERT_NE(openAt(QSize(1280, 720)), nullptr);
    VocabularyStoreController *c = pageController();
    ASSERT_NE(c, nullptr);
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        QQuickItem *field = nullptr;
        for (QQuickItem *each : all(QStringLiteral("searchField")))
            if (zt::isShown(each))
                field = each;
        ASSERT_NE(field, nullptr);
        field->forceActiveFocus();
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
        ASSERT_FALSE(zt::isShown(field));
        const QString text = field->property("text").toString();
        const QString query = c->searchQuery();
        for (const char key : std::string("xy"))
            QTest::keyClick(&pages().window(), key);
        settle();
        EXPECT_EQ(field->property("text").toString(), text) << "typed into the hidden field";
        EXPECT_EQ(c->searchQuery(), query);
        EXPECT_FALSE(field->hasActiveFocus());
    }
}

// The author's person, the add button's plus and the added check are symbols of the icon font,
// one per card and matching the card's state, not text glyphs.
TEST_F(StorePageTest, CardIconsComeFromTheIconFontAndFollowTheAddState)
{
    ASSERT_NE(openAt(QSize(400, 800)), nullptr);
    const QList<QQuickItem *> actions = all(QStringLiteral("storeActionText"));
    const QList<QQuickItem *> icons = all(QStringLiteral("storeActionIcon"));
    ASSERT_EQ(icons.size(), actions.size());
    ASSERT_FALSE(icons.isEmpty());
    for (qsizetype i = 0; i < icons.size(); ++i) {
        const QString label = actions[i]->property("text").toString();
        EXPECT_EQ(icons[i]->property("name").toString(),
                  label == QStringLiteral("已添加") ? QStringLiteral("check_circle") : QStringLiteral("add"))
            << label.toStdString();
    }
    const QList<QQuickItem *> authors = all(QStringLiteral("storeAuthorIcon"));
    ASSERT_EQ(authors.size(), all(QStringLiteral("storeAuthor")).size());
    for (QQuickItem *icon : authors)
        EXPECT_EQ(icon->property("name").toString(), QStringLiteral("person"));
    for (QQuickItem *text : all(QStringLiteral("storeAuthor")))
        EXPECT_FALSE(text->property("text").toString().startsWith(QStringLiteral("👤")));
}

// A tap on a card's cover, title or description opens that book's word list, once.
TEST_F(StorePageTest, ATapOnACardOpensItsBookOnce)
{
    ASSERT_NE(openAt(QSize(420, 860)), nullptr);
    const int depth = zf::Router::instance().depth();
    for (const char *name : {"storeCover", "storeTitle", "storeDescription"}) {
        SCOPED_TRACE(name);
        QQuickItem *part = all(QString::fromLatin1(name)).value(0);
        ASSERT_NE(part, nullptr);
        tap(part);
        EXPECT_EQ(zf::Router::instance().depth(), depth + 1);
        EXPECT_TRUE(zf::Router::instance().currentRoute().startsWith(Routes::wordbookWords))
            << zf::Router::instance().currentRoute().toStdString();
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().depth(), depth);
    }
}

TEST_F(StorePageTest, SignedOutShowsTheLoginView)
{
    auth->isLoggedIn.setValue(false);
    ASSERT_NE(openAt(QSize(420, 860)), nullptr);
    EXPECT_TRUE(texts().contains(QStringLiteral("请先登录")));
    EXPECT_EQ(find(QStringLiteral("emptyIcon"))->property("name").toString(), QStringLiteral("person"));
    EXPECT_EQ(find(QStringLiteral("emptyButton"))->property("text").toString(), QStringLiteral("去登录"));
    EXPECT_TRUE(texts().contains(QStringLiteral("登录后即可浏览词书商店\n发现更多精彩的学习内容")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 0);
    // Signed out the categories never load: their placeholder row, wider than the phone, must not
    // push the search bar over the window's right edge.
    for (QQuickItem *box : all(QStringLiteral("searchBox")))
        if (box->isVisible())
            EXPECT_LE(box->mapToScene(QPointF(box->width(), 0)).x(), 420.0);
    tap(find(QStringLiteral("myBooksButton")));
    EXPECT_EQ(DialogCenter::instance().current().value(QStringLiteral("title")).toString(), QStringLiteral("请先登录"));
    shot(QStringLiteral("vocabulary-store-signed-out-phone.png"));
}

// Signed out the categories never load, so a placeholder for them would shimmer for ever behind
// the login view (and keep the window drawing at rest): neither layout shows one.
TEST_F(StorePageTest, SignedOutNothingShimmersBehindTheLoginView)
{
    auth->isLoggedIn.setValue(false);
    for (const QSize size : {QSize(420, 860), QSize(1280, 800)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ASSERT_NE(openAt(size), nullptr);
        EXPECT_TRUE(texts().contains(QStringLiteral("请先登录")));
        for (QQuickItem *shimmer : all(QStringLiteral("shimmerState"))) {
            QQuickItem *named = shimmer->parentItem();
            while (named && named->objectName().isEmpty())
                named = named->parentItem();
            EXPECT_FALSE(shimmer->isVisible()) << "under " << (named ? named->objectName().toStdString() : "?");
        }
        zf::Router::instance().back();
        settle();
    }
}

// A double click on an app-bar button does what one click does. The second click lands on what
// the first one opened: the feedback sheet's or the login dialog's barrier, which must not close
// it, or the my-word-books page, whose own add button lies under the bookmark.
TEST_F(StorePageTest, ADoubleClickOnABarButtonActsOnce)
{
    const struct
    {
        const char *button;
        bool signedIn;
        const char *expected; // what is on top afterwards
    } cases[] = {
        {"feedbackButton", true, "sheet"},
        {"myBooksButton", true, "/my-vocabulary"},
        {"myBooksButton", false, "dialog:请先登录"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.signedIn ? " signed in" : " signed out"));
        auth->isLoggedIn.setValue(c.signedIn);
        ASSERT_NE(openAt(QSize(420, 860)), nullptr);
        std::unique_ptr<QQuickItem> overlay(attachOverlay());
        QQmlComponent component(&pages().engine());
        component.setData("import QtQuick\nimport Zorkamo.Widgets\nDialogHost { anchors.fill: parent; z: 900 }", QUrl());
        std::unique_ptr<QQuickItem> dialogs(qobject_cast<QQuickItem *>(component.beginCreate(pages().engine().rootContext())));
        ASSERT_NE(dialogs, nullptr) << component.errorString().toStdString();
        dialogs->setParentItem(pages().window().contentItem());
        component.completeCreate();
        settle();
        pages().render();
        const int depth = zf::Router::instance().depth();

        QQuickItem *button = find(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseDClick(&pages().window(), Qt::LeftButton, {},
                           button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        settle(std::chrono::milliseconds(600));
        pages().render();

        QString onTop = zf::Router::instance().currentRoute();
        if (zt::isShown(zt::findItem(pages().window().contentItem(), QStringLiteral("wordbookFeedbackSheet"))))
            onTop = QStringLiteral("sheet");
        else if (!DialogCenter::instance().current().isEmpty())
            onTop = QStringLiteral("dialog:") + DialogCenter::instance().current().value(QStringLiteral("title")).toString();
        EXPECT_EQ(onTop, QString::fromUtf8(c.expected));
        if (QString::fromLatin1(c.expected).startsWith(u'/'))
            EXPECT_EQ(zf::Router::instance().depth(), depth + 1);

        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        while (zf::Router::instance().depth() > depth) {
            zf::Router::instance().back();
            settle();
        }
    }
}

// On a large screen the book column scrolled down by hand shows what the sidebar picks next, a
// category or a search, from its first card (the search's hits in 食物 are every book of it).
TEST_F(StorePageTest, TheSidebarsNextCategoryOrSearchShowsItsBooksFromTheFirstCard)
{
    QJsonArray animals, food;
    for (int n = 0; n < 12; ++n) {
        animals.append(book(n, QStringLiteral("动物")));
        food.append(book(100 + n, QStringLiteral("食物")));
    }
    serveCatalogue({bean(QStringLiteral("动物"), animals), bean(QStringLiteral("食物"), food)});
    ASSERT_NE(openAt(QSize(1280, 720)), nullptr);
    QQuickItem *scroller = find(QStringLiteral("storeScroll"));
    ASSERT_NE(scroller, nullptr);

    const auto dragUp = [&] {
        pages().dragUp(scroller, 300, 40);
        settle();
        pages().render();
        ASSERT_GT(scroller->property("contentY").toDouble(), 100.0) << "the books do not scroll at this size";
    };
    const auto sidebarField = [&]() -> QQuickItem * {
        for (QQuickItem *field : all(QStringLiteral("searchField")))
            if (zt::isShown(field))
                return field;
        return nullptr;
    };
    const struct
    {
        const char *how;
        std::function<void()> pick;
        const char *firstTitle;
    } picks[] = {
        {"a category", [&] { tap(find(QStringLiteral("category_动物"))); }, "词书0"},
        {"another category", [&] { tap(find(QStringLiteral("category_食物"))); }, "词书100"},
        {"a search",
         [&] {
             tap(sidebarField());
             QTest::keyClick(&pages().window(), '1');
             settle();
             pages().render();
         },
         "词书100"},
    };
    for (const auto &pick : picks) {
        SCOPED_TRACE(pick.how);
        dragUp();
        pick.pick();
        settle();
        pages().render();
        const QList<QQuickItem *> titles = all(QStringLiteral("storeTitle"));
        ASSERT_FALSE(titles.isEmpty());
        EXPECT_EQ(titles.first()->property("text").toString(), QString::fromUtf8(pick.firstTitle));
        EXPECT_GE(titles.first()->mapToItem(scroller, QPointF(0, 0)).y(), 0.0) << "the first card is scrolled out of sight";
    }
}

// The catalogue's categories stand in a chip row on a phone and in the sidebar on a large screen;
// the learner scrolls along them. A refresh that finds a category not seen before gains it in its
// sorted place, ahead of the category under the finger: the list stays where it was scrolled and
// that category stays under the finger.
TEST_F(StorePageTest, ACategoryJoiningAtARefreshLeavesTheCategoriesWhereTheyWereScrolled)
{
    QStringList names = {QStringLiteral("动物"), QStringLiteral("食物"), QStringLiteral("旅行"), QStringLiteral("商务"),
                         QStringLiteral("考试"), QStringLiteral("日常"), QStringLiteral("文化"), QStringLiteral("历史"),
                         QStringLiteral("科技"), QStringLiteral("体育"), QStringLiteral("音乐"), QStringLiteral("艺术"),
                         QStringLiteral("医学"), QStringLiteral("法律"), QStringLiteral("自然"), QStringLiteral("家庭"),
                         QStringLiteral("交通"), QStringLiteral("天气"), QStringLiteral("学校"), QStringLiteral("工作")};
    const auto serve = [&] {
        QJsonArray beans;
        for (qsizetype n = 0; n < names.size(); ++n)
            beans.append(bean(names.at(n), QJsonArray{book(int(n), names.at(n))}));
        serveCatalogue(beans);
    };
    serve();
    const struct
    {
        const char *where;
        QSize size;
        const char *list;
        const char *item;
        QPoint drag;
        const char *joining;
    } cases[] = {
        {"the phone's chip row", {420, 860}, "chipRow", "chip_", {-240, 0}, "专业"},
        {"the large screen's sidebar", {1280, 720}, "sidebarCategories", "category_", {0, -240}, "传统"},
    };
    ASSERT_NE(openAt(cases[0].size), nullptr);
    VocabularyStoreController *c = pageController();
    ASSERT_NE(c, nullptr);
    for (const auto &at : cases) {
        SCOPED_TRACE(at.where);
        pages().resize(at.size);
        ScreenUtils::_instance().didChangeMetrics();
        settle();
        pages().render();
        QQuickItem *list = zt::findShownItem(pages().window().contentItem(), QString::fromUtf8(at.list));
        ASSERT_NE(list, nullptr);

        // A finger drags the list along and lets go.
        const QPointF from = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 16; ++step) {
            QTest::mouseMove(&pages().window(), (from + QPointF(at.drag) * step / 16).toPoint());
            pages().render();
        }
        QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, (from + QPointF(at.drag)).toPoint());
        zt::runUntil([&] { return !list->property("moving").toBool(); }, std::chrono::seconds(5));
        pages().render();
        ASSERT_FALSE(list->property("moving").toBool()) << "the list is still gliding";
        QString under;
        QPointF shownAt;
        for (const QString &name : names) {
            QQuickItem *item = zt::findShownItem(list, QString::fromUtf8(at.item) + name);
            if (!item)
                continue;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (box.contains(from)) {
                under = name;
                shownAt = box.topLeft();
            }
        }
        ASSERT_FALSE(under.isEmpty()) << "no category under the finger";
        ASSERT_NE(under, QStringLiteral("全部")) << "the list did not scroll";
        const QString joining = QString::fromUtf8(at.joining);
        ASSERT_LT(joining, under) << "the joining category sorts ahead of the one under the finger";

        names.append(joining);
        serve();
        c->refresh();
        settle();
        pages().render();
        ASSERT_TRUE(c->categories().contains(joining));
        QQuickItem *item = zt::findShownItem(list, QString::fromUtf8(at.item) + under);
        ASSERT_NE(item, nullptr) << "the category under the finger went out of sight";
        EXPECT_NEAR(item->mapToScene(QPointF(0, 0)).x(), shownAt.x(), 1);
        EXPECT_NEAR(item->mapToScene(QPointF(0, 0)).y(), shownAt.y(), 1);
        EXPECT_EQ(list->property("count").toInt(), names.size() + 1) << "the joining category has its row";
    }
}

} // namespace

namespace {

// On a phone each store card keeps its texts and its add button inside itself, whatever a book
// carries: a long title wraps onto its two lines, a long author and description end in an
// ellipsis, a long category wraps inside its tag, and the button stays at the card's right edge (a long category pushed the whole
// card's content and its button out past the window).
TEST_F(StorePageTest, ALongBookStaysInsideItsCard)
{
    struct Case
    {
        const char *what;
        QJsonObject fields;
    };
    const Case cases[] = {
        {"title", {{"title", QStringLiteral("Высокопоставленные лица и достопримечательности Москвы：从克里姆林宫到特列季亚科夫画廊的名胜古迹词汇")}}},
        {"word", {{"title", QStringLiteral("достопримечательность")}}},
        {"author", {{"authorName", QStringLiteral("Московский государственный лингвистический университет · 俄语教研室")}}},
        {"category", {{"category", QStringLiteral("全国大学俄语四、六级考试核心词汇")}}},
        {"description", {{"description", QStringLiteral("从克里姆林宫、红场到特列季亚科夫画廊，游览莫斯科名胜古迹时最常用的单词、短语和问路用语，附有例句。")}}},
    };
    // The store files each book under its section's category: a long one gets a section of its own.
    QJsonArray books;
    QJsonArray sections;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QJsonObject b = book(i + 1);
        for (auto it = cases[i].fields.begin(); it != cases[i].fields.end(); ++it)
            b.insert(it.key(), it.value());
        if (b.value(QStringLiteral("category")).toString() != QStringLiteral("动物"))
            sections.append(bean(b.value(QStringLiteral("category")).toString(), QJsonArray{b}));
        else
            books.append(b);
    }
    sections.prepend(bean(QStringLiteral("动物"), books));
    serveCatalogue(sections);
    ASSERT_NE(openAt(QSize(400, 800)), nullptr);
    const QList<QQuickItem *> titles = all(QStringLiteral("storeTitle"));
    ASSERT_EQ(titles.size(), int(std::size(cases)));
    for (QQuickItem *title : titles) {
        // The card: the title's ancestor the page gave the column's width.
        QQuickItem *card = title;
        while (card->parentItem() && card->parentItem()->objectName() != QStringLiteral("storeBooks") && !card->property("wordbook").isValid())
            card = card->parentItem();
        ASSERT_TRUE(card->property("wordbook").isValid());
        const QString bookTitle = card->property("wordbook").toMap().value(QStringLiteral("title")).toString();
        SCOPED_TRACE(bookTitle.toStdString());
        const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        EXPECT_LE(box.right(), 400) << "the card stays in the window";
        for (const char *name : {"storeTitle", "storeAuthor", "storeDescription", "categoryTag", "wordCountTag", "storeAction"}) {
            QQuickItem *item = zt::findItem(card, QString::fromLatin1(name));
            if (!item || !zt::isShown(item))
                continue;
            const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(drawn.left(), box.left()) << name;
            EXPECT_LE(drawn.right(), box.right()) << name << " runs out of the card's right side";
        }
    }
}

} // namespace

namespace {

// The scene rectangle of `item`.
QRectF sceneBox(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// A store card's two tags, the category and the word count, show their whole texts inside the
// card on a phone as narrow as 300: they go onto a second line when they do not fit side by side
// (a short category was squeezed to a sliver with not one character of it left), and a category
// longer than the whole line breaks inside its tag. On a wide window they stay side by side.
// In the dark theme a book's category tag reads on its card whatever its tone: the deep blues and
// purples of some categories as well as the bright ones.
TEST_F(StorePageTest, EveryCategoryTagReadsInTheDarkTheme)
{
    const QStringList categories{QStringLiteral("大学俄语"), QStringLiteral("科技俄语"), QStringLiteral("商务俄语"),
                                 QStringLiteral("动词专题"), QStringLiteral("形容词"), QStringLiteral("基础俄语"),
                                 QStringLiteral("动物"), QStringLiteral("初中俄语")};
    QJsonArray beans;
    for (int i = 0; i < categories.size(); ++i)
        beans.append(bean(categories[i], QJsonArray{book(i + 1, categories[i])}));
    serveCatalogue(beans);
    ASSERT_NE(openAt(QSize(1280, 2400)), nullptr);
    if (!theme->isDarkMode())
        theme->toggleTheme();
    settle();
    pages().render();
    QList<QQuickItem *> tags = all(QStringLiteral("categoryTag"));
    tags.removeIf([](QQuickItem *tag) { return !zt::isShown(tag); });
    ASSERT_EQ(tags.size(), categories.size());
    for (QQuickItem *tag : tags) {
        SCOPED_TRACE(tag->property("text").toString().toStdString());
        const QString fault = zt::readingFault(tag, true);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// In the light theme a book's category tag reads on its card as small normal text (4.5:1) whatever
// its tone: the bright greens, ambers and oranges of some categories as well as the deep ones.
TEST_F(StorePageTest, EveryCategoryTagReadsInTheLightTheme)
{
    const QStringList categories{QStringLiteral("初中俄语"), QStringLiteral("对外等级考试"), QStringLiteral("俄语预科"),
                                 QStringLiteral("动物"), QStringLiteral("特殊词汇"), QStringLiteral("植物"),
                                 QStringLiteral("日常用语"), QStringLiteral("课堂用语"), QStringLiteral("影视俄语"),
                                 QStringLiteral("视听俄语"), QStringLiteral("用户分享"), QStringLiteral("大学俄语")};
    QJsonArray beans;
    for (int i = 0; i < categories.size(); ++i)
        beans.append(bean(categories[i], QJsonArray{book(i + 1, categories[i])}));
    serveCatalogue(beans);
    ASSERT_NE(openAt(QSize(1280, 2400)), nullptr);
    if (theme->isDarkMode())
        theme->toggleTheme();
    settle();
    pages().render();
    QList<QQuickItem *> tags = all(QStringLiteral("categoryTag"));
    tags.removeIf([](QQuickItem *tag) { return !zt::isShown(tag); });
    ASSERT_EQ(tags.size(), categories.size());
    for (QQuickItem *tag : tags) {
        SCOPED_TRACE(tag->property("text").toString().toStdString());
        const QString fault = zt::readingFault(tag, false, 4.5);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// In either theme the learner reads the sidebar's selected category on its tinted row.
TEST_F(StorePageTest, TheSidebarsSelectedCategoryReadsInBothThemes)
{
    ASSERT_NE(openAt(QSize(1280, 800)), nullptr);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        settle();
        pages().render();
        QQuickItem *row = find(QStringLiteral("category_全部"));
        ASSERT_TRUE(zt::isShown(row));
        ASSERT_TRUE(row->property("selected").toBool());
        const QString fault = zt::readingFault(row, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

TEST_F(StorePageTest, ABooksTagsShowTheirWholeTextsInsideTheCard)
{
    const QString longCategory = QStringLiteral("全国大学俄语四、六级考试核心词汇");
    QJsonObject shortOne = book(1, QStringLiteral("商务俄语"));
    shortOne.insert(QStringLiteral("wordCount"), 1980);
    QJsonObject longOne = book(2, longCategory);
    longOne.insert(QStringLiteral("wordCount"), 1980);
    serveCatalogue(QJsonArray{bean(QStringLiteral("商务俄语"), QJsonArray{shortOne}), bean(longCategory, QJsonArray{longOne})});
    struct Case
    {
        int width;
        bool wide; // the short category and the count share a line
    };
    for (const Case &c : {Case{300, false}, Case{360, false}, Case{1280, true}}) {
        SCOPED_TRACE(c.width);
        ASSERT_NE(openAt(QSize(c.width, 800)), nullptr);
        QList<QQuickItem *> categories = all(QStringLiteral("categoryTag"));
        categories.removeIf([](QQuickItem *tag) { return !zt::isShown(tag); });
        ASSERT_EQ(categories.size(), 2);
        for (QQuickItem *category : categories) {
            QQuickItem *card = category;
            while (card && !card->property("wordbook").isValid())
                card = card->parentItem();
            ASSERT_NE(card, nullptr);
            const QString name = card->property("wordbook").toMap().value(QStringLiteral("category")).toString();
            SCOPED_TRACE(name.toStdString());
            QQuickItem *count = zt::findItem(card, QStringLiteral("wordCountTag"));
            ASSERT_NE(count, nullptr);
            const QRectF cardBox = sceneBox(card);
            for (QQuickItem *tag : {category, count}) {
                EXPECT_TRUE(cardBox.contains(sceneBox(tag))) << tag->objectName().toStdString() << " at "
                    << sceneBox(tag).left() << ".." << sceneBox(tag).right() << ", the card " << cardBox.right();
                const QList<QQuickItem *> children = tag->childItems();
                const auto label = std::find_if(children.cbegin(), children.cend(), [](QQuickItem *i) { return i->inherits("QQuickText"); });
                ASSERT_NE(label, children.cend());
                EXPECT_FALSE((*label)->property("truncated").toBool())
                    << tag->objectName().toStdString() << " shows \"" << tag->property("text").toString().toStdString() << "\" cut";
                EXPECT_TRUE(sceneBox(tag).contains(sceneBox(*label))) << tag->objectName().toStdString();
            }
            if (c.wide && name != longCategory)
                EXPECT_DOUBLE_EQ(sceneBox(category).top(), sceneBox(count).top()) << "the count follows the category on its line";
        }
    }
}

} // namespace
