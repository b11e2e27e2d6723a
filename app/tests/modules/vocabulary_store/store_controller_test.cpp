// The store controller on the stand-in backend: category order, the public and review filter,
// category, name and search filters, paging with one shuffled order per load, adding, and the
// signed-out and user-change rules.
#include "store_fixture.h"

#include "modules/vocabulary/vocabulary_controller.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Controller = VocabularyStoreController;

// Pins the order as plain sorting of the names, after which 其它 is put just before the last one.
TEST(StoreCategoryOrder, OtherGoesJustBeforeTheLast)
{
    struct Case { QStringList in; QStringList out; };
    // For D, C, B and 其它 the other names sort to B, C, D and 其它 lands before D. With 其它 and A
    // only, that place is the very front, and 其它 alone or an empty list stays as it is.
    const Case cases[] = {
        {{"B", "其它", "A"}, {"A", "其它", "B"}},
        {{"其它", "A"}, {"其它", "A"}},
        {{"其它"}, {"其它"}},
        {{}, {}},
        {{"商务俄语", "动物", "大学俄语"}, {"动物", "商务俄语", "大学俄语"}},
        {{"D", "C", "B", "其它"}, {"B", "C", "其它", "D"}},
    };
    // The joined input goes into the failure message, since the loop gives no other sign of which
    // case failed.
    for (const Case &c : cases)
        EXPECT_EQ(Controller::_sortCategories(c.in), c.out) << c.in.join(u',').toStdString();
}

class StoreControllerTest : public StoreTest
{};

// Names are gathered over all groups: the repeated A appears once and the empty name is left out.
TEST_F(StoreControllerTest, CategoriesComeOnceInOrderWithoutEmptyNames)
{
    serveCatalogue({bean("B", {book(1, "B")}), bean("其它", {book(2, "其它")}), bean("A", {book(3, "A")}),
                    bean("A", {book(4, "A")}), bean("", {book(5, "")})});
    EXPECT_EQ(store().categories(), (QStringList{"A", "其它", "B"}));
    // All five books count, including the one in the group with the empty name, so dropping a name
    // from the list does not drop its books.
    EXPECT_EQ(store().bookCount(), 5);
    EXPECT_FALSE(store().isLoading());
}

TEST_F(StoreControllerTest, OnlyPublicReviewedBooksAreShown)
{
    QJsonObject passed = book(1);
    // Padding and capitals do not matter: this status still counts as a passed review, as the
    // default "approved" of book 7 does.
    passed["reviewStatus"] = "  Passed ";
    QJsonObject pending = book(2);
    pending["reviewStatus"] = "pending";
    QJsonObject unreviewed = book(3);
    // A book with no review status at all stays hidden, just like a pending one.
    unreviewed.remove("reviewStatus");
    QJsonObject privateBook = book(4);
    privateBook["isPublic"] = 0;
    QJsonObject flagPublic = book(5);
    // Only the number 1 makes a book public here. The boolean true, and the text "1" below, do not
    // get a book shown.
    flagPublic["isPublic"] = true;
    QJsonObject textPublic = book(6);
    textPublic["isPublic"] = "1";
    // The malformed ones in groups of their own, so a group the decoder drops hides nothing else.
    serveCatalogue({bean("动物", {passed, pending, unreviewed, privateBook, book(7)}), bean("动物", {flagPublic}),
                    bean("动物", {textPublic})});
    // Compared as sets, because the controller shuffles the books and their order says nothing
    // here.
    const QStringList shown = ids(store().vocabularyBooks());
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), (QSet<QString>{"b1", "b7"}));
}

TEST_F(StoreControllerTest, FiltersByNameByEnumAndBySearch)
{
    // With no category on the book or on its group, this one is filed under 其它, which the queries
    // below rely on.
    QJsonObject loose = book(9);
    loose.remove("category");
    QJsonObject english = book(10, "初中");
    english["title"] = "Russian Basics";
    QJsonObject described = book(11, "商务俄语");
    described["description"] = "外贸谈判";
    // Five books in all: b1 and b10, b2 and b11, and b9. The last group has a category but no
    // wordbooks key and adds none.
    serveCatalogue({bean("初中", {book(1, "初中"), english}), bean("商务俄语", {book(2, "商务俄语"), described}),
                    QJsonObject{{"wordbooks", QJsonArray{loose}}}, QJsonObject{{"category", "空"}}});
    VocabularyStoreController &c = store();
    // Asks for the first page of up to 20 and sorts the ids, so that the shuffled order cannot
    // affect the comparisons.
    const auto page = [&](VocabularyCategory category, std::optional<QString> name, std::optional<QString> query) {
        auto call = c.getVocabularyBooks(category, name, VocabularyLevel::beginner, 1, 20, query);
        QStringList got = ids(drive(std::move(call)));
        got.sort();
        return got;
    };
    // Both this query and the next pass the enum value "other" yet get different books: the given
    // name decides, not the enum.
    EXPECT_EQ(page(VocabularyCategory::other, "初中", {}), (QStringList{"b1", "b10"}));
    EXPECT_EQ(page(VocabularyCategory::other, "其它", {}), QStringList{"b9"});
    // The name 全部 stands for no category filter, so all five books come back.
    EXPECT_EQ(page(VocabularyCategory::all, "全部", {}).size(), 5);
    EXPECT_EQ(page(VocabularyCategory::all, {}, "RUSSIAN"), QStringList{"b10"});
    // Search also looks at the category, including one the controller filled in: b9 has neither 其它
    // in its title nor a category of its own.
    EXPECT_EQ(page(VocabularyCategory::all, {}, "其它"), QStringList{"b9"});
    EXPECT_EQ(page(VocabularyCategory::all, {}, "谈判"), QStringList{"b11"});
    EXPECT_TRUE(page(VocabularyCategory::all, {}, "没有这本").isEmpty());

    // The controls run the same query and keep their state.
    c.selectCategoryByName(QStringLiteral("初中"));
    settle();
    // A category chosen by name leaves the enum at "other"; the name carries the real choice.
    EXPECT_EQ(c.selectedCategory(), VocabularyCategory::other);
    EXPECT_EQ(c.selectedCategoryTitle(), QStringLiteral("初中"));
    EXPECT_EQ(c.bookCount(), 2);
    // The search applies within the chosen category: of b1 and b10, only the latter has "Russian"
    // in its title.
    c.updateSearchQuery(QStringLiteral("russian"));
    settle();
    EXPECT_EQ(ids(c.vocabularyBooks()), QStringList{"b10"});
    // Called without arguments it clears the category but not the search, so b10 is still the only
    // book.
    c.selectCategory();
    settle();
    EXPECT_TRUE(c.selectedCategoryName().isEmpty());
    EXPECT_EQ(c.selectedCategoryTitle(), QStringLiteral("全部"));
    EXPECT_EQ(ids(c.vocabularyBooks()), QStringList{"b10"});
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 1) << "filters work in memory";
}

// Walks the pages of two catalogues, one ending in a part page and one ending exactly on a full
// page.
TEST_F(StoreControllerTest, PagesOfAllShareOneOrderPerLoad)
{
    // With 45 books the count goes 20, 40, 45. With 40 it goes 20, 40, 40, as the third load
    // brings nothing.
    for (const int total : {45, 40}) {
        QJsonArray books;
        for (int i = 1; i <= total; ++i)
            books.append(book(i, i % 2 ? QStringLiteral("动物") : QStringLiteral("日常生活")));
        serveCatalogue({bean("动物", books)});
        // Dropping the old controller after the new catalogue is served makes store() build
        // another one that loads it.
        controller.reset();
        VocabularyStoreController &c = store();
        EXPECT_EQ(c.bookCount(), 20);
        EXPECT_TRUE(c.hasMoreData());
        driveVoid(c.loadMoreVocabularyBooks());
        EXPECT_EQ(c.bookCount(), 40);
        EXPECT_EQ(c.currentPage(), 2);
        // A full page counts as a sign of more, even at a total of 40; only the next, shorter or
        // empty page ends the paging.
        EXPECT_TRUE(c.hasMoreData()) << total;
        driveVoid(c.loadMoreVocabularyBooks());
        EXPECT_EQ(c.bookCount(), total);
        EXPECT_FALSE(c.hasMoreData());
        const QStringList shown = ids(c.vocabularyBooks());
        // If each page were shuffled anew, some books would repeat and others be missed, and the
        // set would be smaller than the total.
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), total) << "no book twice, none missed";
        // A further load-more is skipped; a new load draws a new order.
        driveVoid(c.loadMoreVocabularyBooks());
        EXPECT_EQ(c.bookCount(), total);
        // A refresh goes back to the first page and draws the next number of the fixture's seed
        // counter, hence another order.
        driveVoid(c.refreshData());
        EXPECT_EQ(c.bookCount(), 20);
        EXPECT_NE(ids(c.vocabularyBooks()), shown.mid(0, 20));
    }
}

TEST_F(StoreControllerTest, ScrollingNearTheEndLoadsMore)
{
    QJsonArray books;
    for (int i = 1; i <= 25; ++i)
        books.append(book(i));
    serveCatalogue({bean("动物", books)});
    VocabularyStoreController &c = store();
    // 599 and 600 stand on either side of the threshold for an extent of 800: the first loads
    // nothing, the second brings the remaining 5 of 25 books.
    c.onScrolled(599, 800);
    settle();
    EXPECT_EQ(c.bookCount(), 20);
    c.onScrolled(600, 800);
    settle();
    EXPECT_EQ(c.bookCount(), 25);
}

TEST_F(StoreControllerTest, AddMarksTheBookInBothListsAndRefreshesTheTab)
{
    serveCatalogue({bean("商务俄语", {book(1, "商务俄语"), QJsonObject(book(2, "商务俄语"))})});
    VocabularyStoreController &c = store();
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/add"), [](const zt::RecordedRequest &request) {
        // The route answers by the id in the request body: b1 is accepted, anything else is
        // refused with a message of its own.
        const bool known = QJsonDocument::fromJson(request.body)["wordbookId"].toString() == QLatin1String("b1");
        return zt::StandInReply::json(known ? R"({"success":true,"code":2000,"message":"添加成功"})"
                                            : R"({"success":false,"code":4004,"message":"词书不存在"})");
    });
    // Holding the reply keeps the first add under way, so the state in between can be looked at.
    backend.setFault(QStringLiteral("/api/wordbooks/add"), zt::StandInFault{.hold = true});
    auto first = zt::start(asBool(c.addVocabularyBook(QStringLiteral("b1"))));
    settle();
    EXPECT_TRUE(c.isBookAdding(QStringLiteral("b1")));
    // This call has to return although the reply is still held, because b1 is already being added.
    driveVoid(c.addVocabularyBook(QStringLiteral("b1")));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/add")), 1) << "a second add while one runs does nothing";
    // Clearing the fault lets later requests, such as the one for b2, through; releasing then
    // answers the one already waiting.
    backend.clearFaults();
    backend.releaseHeld();
    settle();
    ASSERT_TRUE(first->done);
    EXPECT_FALSE(c.isBookAdding(QStringLiteral("b1")));
    const auto added = [&](const QString &id) {
        for (const Wordbook &b : c.vocabularyBooks())
            if (b.wordbookId == id)
                return b.isAdded;
        return false;
    };
    EXPECT_TRUE(added(QStringLiteral("b1")));
    // The catalogue groups keep books of their own beside the shown list, and both must carry the
    // mark, or a later filter could show the book as not added.
    EXPECT_TRUE(c.wordBookBeans().first().wordbooks->first().isAdded);
    EXPECT_EQ(tabRefreshes, 1);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:词书已添加到我的词书"))) << toasts.join(u'|').toStdString();

    // A refused add leaves the book unmarked, ends its adding state, refreshes no tab and shows
    // the server's own message.
    driveVoid(c.addVocabularyBook(QStringLiteral("b2")));
    EXPECT_FALSE(added(QStringLiteral("b2")));
    EXPECT_FALSE(c.isBookAdding(QStringLiteral("b2")));
    EXPECT_EQ(tabRefreshes, 1);
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:词书不存在"))) << toasts.join(u'|').toStdString();
}

// The tab may be busy with a load that started before the book was added: its list is asked for
// again all the same, and no tab registered is no failure.
TEST_F(StoreControllerTest, AnAddedBookRefreshesTheTabAlsoWhileItLoads)
{
    Controller::refreshRegisteredTab();
    auto &container = zf::Container::instance();
    auto *tab = container.put(std::make_unique<VocabularyController>());
    // Lets the tab's own first requests finish, so that the count taken below stays still until
    // the refresh.
    settle();
    tab->showLoading(QStringLiteral("加载中..."));
    const int before = backend.countFor(VocabularyApi::recordsPath);
    Controller::refreshRegisteredTab();
    settle();
    EXPECT_EQ(backend.countFor(VocabularyApi::recordsPath), before + 1);
    // The container is shared by the whole process; a tab left in it would be found by later
    // tests.
    container.remove<VocabularyController>(QString(), true);
}

TEST_F(StoreControllerTest, SignedOutRequestsNothingAndSignInLoads)
{
    // Set before store(), which starts the controller and would otherwise load the catalogue at
    // once.
    auth->isLoggedIn.setValue(false);
    VocabularyStoreController &c = store();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 0);
    EXPECT_EQ(c.bookCount(), 0);
    EXPECT_TRUE(c.categories().isEmpty());
    EXPECT_FALSE(c.handleBookAction(QStringLiteral("66f1a3c0b2d4e6f8a0c2e501"), false));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/add")), 0);
    EXPECT_FALSE(DialogCenter::instance().current().isEmpty()) << "the login prompt is shown";

    // The controller watches the sign-in state: the load starts with no call from the test.
    auth->isLoggedIn.setValue(true);
    settle();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 1);
    EXPECT_EQ(c.bookCount(), 20);
    // The same user record again changes nothing; another user reloads.
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId, .nickname = QStringLiteral("新昵称")});
    settle();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 1);
    // A different user id is what triggers the reload; the new nickname above did not.
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("20001")});
    settle();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/wordbooks/allWordbooks")), 2);
    auth->isLoggedIn.setValue(false);
    settle();
    EXPECT_EQ(c.bookCount(), 0);
    EXPECT_TRUE(c.categories().isEmpty());
}

TEST_F(StoreControllerTest, FailedCatalogueKeepsTheLastOneAndAnErrorToasts)
{
    VocabularyStoreController &c = store();
    const QStringList categories = c.categories();
    // Makes sure the first load brought real categories, so that keeping them below means
    // something.
    ASSERT_GE(categories.size(), 8);
    // A readable reply that reports failure, with empty data, leaves categories and books as they
    // were and shows no toast.
    serveCatalogue({}, 5000);
    driveVoid(c.refreshData());
    EXPECT_EQ(c.categories(), categories);
    EXPECT_EQ(c.bookCount(), 20);
    EXPECT_TRUE(toasts.isEmpty());
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/allWordbooks"),
                     [](const zt::RecordedRequest &) { return zt::StandInReply::json("not json"); });
    driveVoid(c.refreshData());
    EXPECT_FALSE(c.isLoading());
}

// A catalogue load that fails on the way, whatever the failure, ends its loading, empties the
// categories and says so once.
TEST_F(StoreControllerTest, AnyFailureOfTheCatalogueLoadEmptiesTheCategoriesAndToasts)
{
    const struct
    {
        const char *name;
        bool unreadableReply;
        bool nonStandardFailure;
    } cases[] = {
        {"reply that is no JSON", true, false},
        {"failure that is no standard exception", false, true},
    };
    for (const auto &c : cases) {
        // Past the toast host's window for a repeated message.
        time.advance(std::chrono::seconds(6));
        controller.reset();
        serveCatalogue({bean(QStringLiteral("动物"), {book(1), book(2)}), bean(QStringLiteral("植物"), {book(3, QStringLiteral("植物"))})});
        VocabularyStoreController &s = store();
        // There must be categories on show before the failure, or finding them empty afterwards
        // would prove nothing.
        ASSERT_EQ(s.categories().size(), 2) << c.name;
        toasts.clear();
        if (c.unreadableReply)
            backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/allWordbooks"),
                                 [](const zt::RecordedRequest &) { return zt::StandInReply::json("not json"); });
        // An int is not a std::exception, so a handler for standard exceptions alone would miss it
        // and leave the loading state on.
        if (c.nonStandardFailure)
            s.shuffleSeed = []() -> quint64 { throw 42; };
        driveVoid(s.refreshData());
        EXPECT_FALSE(s.isLoading()) << c.name;
        EXPECT_TRUE(s.categories().isEmpty()) << c.name;
        // Comparing the whole list also proves that the message came just once.
        EXPECT_EQ(toasts, QStringList{QStringLiteral("error:加载数据失败，请稍后重试")}) << c.name << toasts.join(u'|').toStdString();
        // The guard is down again: the next refresh asks the catalogue once more.
        s.shuffleSeed = [this] { return ++seed; };
        serveCatalogue({bean(QStringLiteral("动物"), {book(1)})});
        const int before = catalogueRequests();
        driveVoid(s.refreshData());
        EXPECT_EQ(catalogueRequests(), before + 1) << c.name;
        EXPECT_EQ(s.categories(), QStringList{QStringLiteral("动物")}) << c.name;
    }
}

// Answers that come once the store page has closed, and again once its controller is gone as
// well, change nothing: no book is marked, the catalogue stays, and an add the server refuses
// (the stand-in knows no "b1") refreshes no tab.
TEST_F(StoreControllerTest, AnswersAfterThePageClosedChangeNothing)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "closed and deleted" : "closed");
        serveCatalogue({bean("商务俄语", {book(1, "商务俄语")})});
        VocabularyStoreController &c = store();
        const QStringList categories = c.categories();
        backend.setFault(QStringLiteral("/api/wordbooks/add"), zt::StandInFault{.hold = true});
        // The hold comes after store(), whose first load needs its answer.
        backend.setFault(QStringLiteral("/api/wordbooks/allWordbooks"), zt::StandInFault{.hold = true});
        c.addVocabularyBook(QStringLiteral("b1"));
        // The new catalogue has another category, so a late answer that was applied would show in
        // the check below.
        serveCatalogue({bean("动物", {book(2)})});
        c.refresh();
        // Both requests must have reached the backend before the page closes; otherwise there
        // would be no late answers to test.
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 2; }));
        c.onClose();
        if (deleted)
            controller.reset();
        backend.clearFaults();
        backend.releaseHeld();
        settle();
        EXPECT_EQ(tabRefreshes, 0);
        // After the reset c refers to a destroyed controller, so its state is checked only in the
        // round that keeps it.
        if (!deleted) {
            EXPECT_EQ(c.categories(), categories);
            EXPECT_FALSE(c.vocabularyBooks().first().isAdded);
            EXPECT_FALSE(c.wordBookBeans().first().wordbooks->first().isAdded);
        }
        controller.reset();
    }
}

TEST_F(StoreControllerTest, StandInCatalogueWalksToItsLastPage)
{
    VocabularyStoreController &c = store();
    EXPECT_TRUE(c.categories().contains(QStringLiteral("其它")));
    // Second from the end, the same place for 其它 that the sorting test pins.
    EXPECT_EQ(c.categories().indexOf(QStringLiteral("其它")), c.categories().size() - 2);
    while (c.hasMoreData())
        driveVoid(c.loadMoreVocabularyBooks());
    const QStringList shown = ids(c.vocabularyBooks());
    EXPECT_GE(shown.size(), 45);
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
    for (const Wordbook &b : c.vocabularyBooks())
        EXPECT_TRUE(Controller::isListed(b)) << b.title.value_or(QString()).toStdString();
    // The store's hidden books never show, also not by search.
    c.updateSearchQuery(QStringLiteral("待审核"));
    settle();
    EXPECT_EQ(c.bookCount(), 0);
    c.updateSearchQuery(QStringLiteral("外贸"));
    settle();
    // At least one hit is needed, or the loop below would pass without checking any book.
    EXPECT_GE(c.bookCount(), 1);
    for (const Wordbook &b : c.vocabularyBooks())
        EXPECT_NE(b.title, QStringLiteral("外贸函电用语"));
}

} // namespace
