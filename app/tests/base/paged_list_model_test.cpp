#include <gtest/gtest.h>

#include "base/controller/paged_list_model.h"
#include "harness.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <qcoro/qcorosignal.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct Row
{
    QString id;
    QString word;

    static ListRoles<Row> listRoles()
    {
        return {{"rowId", [](const Row &row) { return QVariant(row.id); }},
                {"word", [](const Row &row) { return QVariant(row.word); }}};
    }
};

// One request the model made, answered when the test says so.
class Call : public QObject
{
    Q_OBJECT
public:
    ListPageRequest request;
    ListPage<Row> page;
    QString failure;

signals:
    void answered();
};

// A loader whose pages the test answers one by one, in any order.
class Pages
{
public:
    PagedListModel<Row>::Loader loader()
    {
        return [this](ListPageRequest request) { return serve(this, request); };
    }

    const ListPageRequest &request(std::size_t call) const { return m_calls.at(call)->request; }
    std::size_t calls() const { return m_calls.size(); }

    // Answers a call with `rows` rows named after the call's page and term.
    void answer(std::size_t call, int rows, bool hasMore, std::function<void()> shown = {})
    {
        Call &pending = *m_calls.at(call);
        pending.page.answered = std::move(shown);
        for (int n = 0; n < rows; ++n) {
            const QString id = pending.request.searchTerm + QLatin1Char('p') + QString::number(pending.request.page) +
                               QLatin1Char('-') + QString::number(n);
            pending.page.items.append(Row{id, QStringLiteral("слово ") + id});
        }
        pending.page.hasMore = hasMore;
        emit pending.answered();
        zt::processEvents();
    }
    void refuse(std::size_t call, std::function<void()> answered, bool endsPaging = false)
    {
        m_calls.at(call)->page.unchanged = true;
        m_calls.at(call)->page.endsPaging = endsPaging;
        m_calls.at(call)->page.answered = std::move(answered);
        emit m_calls.at(call)->answered();
        zt::processEvents();
    }
    void fail(std::size_t call, const QString &error)
    {
        m_calls.at(call)->failure = error;
        emit m_calls.at(call)->answered();
        zt::processEvents();
    }

private:
    static QCoro::Task<ListPage<Row>> serve(Pages *pages, ListPageRequest request)
    {
        auto call = std::make_shared<Call>();
        call->request = request;
        pages->m_calls.push_back(call);
        co_await qCoro(call.get(), &Call::answered);
        if (!call->failure.isEmpty())
            throw std::runtime_error(call->failure.toStdString());
        co_return call->page;
    }

    std::vector<std::shared_ptr<Call>> m_calls;
};

QStringList ids(const PagedListModel<Row> &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), Qt::UserRole + 1).toString();
    return out;
}

class PagedListModelTest : public ::testing::Test
{
protected:
    Pages pages;
    PagedListModel<Row> model{pages.loader()};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(PagedListModelTest, PagesFollowEachOtherUntilTheLastOne)
{
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    model.reload();
    EXPECT_TRUE(model.isLoading());
    EXPECT_FALSE(model.canFetchMore(QModelIndex())) << "no second request while one runs";
    pages.answer(0, 20, true);
    EXPECT_EQ(pages.request(0).page, 1);
    EXPECT_EQ(pages.request(0).pageSize, 20);
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_FALSE(model.isLoading());

    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_TRUE(model.isLoadingMore());
    model.fetchMore(QModelIndex());
    ASSERT_EQ(pages.calls(), 2u) << "a fetch while a page loads asks for nothing";
    EXPECT_EQ(pages.request(1).page, 2);
    pages.answer(1, 3, false);

    EXPECT_EQ(model.rowCount(), 23);
    EXPECT_EQ(ids(model).first(), QStringLiteral("p1-0"));
    EXPECT_EQ(ids(model).last(), QStringLiteral("p2-2"));
    EXPECT_FALSE(model.hasMore());
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    EXPECT_EQ(model.pagesLoaded(), 2);

    const QHash<int, QByteArray> roles = model.roleNames();
    EXPECT_EQ(model.data(model.index(22), roles.key("word")).toString(), QStringLiteral("слово p2-2"));
    EXPECT_EQ(model.data(model.index(22), roles.key("index")).toInt(), 22);
}

TEST_F(PagedListModelTest, ASearchReplacesTheListAndDropsWhatTheOldOneStillLoads)
{
    model.reload();
    pages.answer(0, 20, true);
    model.loadMore();
    // Typed while page 2 of the unfiltered list is on its way, then typed again.
    model.setSearchTerm(QStringLiteral("  до  "));
    model.setSearchTerm(QStringLiteral("дом"));
    ASSERT_EQ(pages.calls(), 4u);
    EXPECT_EQ(pages.request(2).searchTerm, QStringLiteral("до"));
    EXPECT_EQ(pages.request(3).searchTerm, QStringLiteral("дом"));
    EXPECT_EQ(pages.request(3).page, 1);
    EXPECT_EQ(model.rowCount(), 20) << "the rows shown stay until the new first page answers";

    pages.answer(3, 2, false);
    pages.answer(1, 20, true);
    pages.answer(2, 5, false);
    EXPECT_EQ(ids(model), (QStringList{QStringLiteral("домp1-0"), QStringLiteral("домp1-1")}));
    EXPECT_FALSE(model.hasMore());
    EXPECT_FALSE(model.isLoading());

    model.setSearchTerm(QStringLiteral("дом "));
    EXPECT_EQ(pages.calls(), 4u) << "the same term after trimming loads nothing";
}

TEST_F(PagedListModelTest, AFailedPageKeepsTheRowsAndIsAskedForAgain)
{
    QSignalSpy failures(&model, &PagedListModelBase::loadFailed);
    model.reload();
    pages.answer(0, 20, true);
    model.loadMore();
    pages.fail(1, QStringLiteral("网络错误"));

    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.at(0).at(0).toString(), QStringLiteral("网络错误"));
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_TRUE(model.hasMore());
    EXPECT_FALSE(model.isLoadingMore());
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(pages.request(2).page, 2);

    // A failed refresh leaves the list it had.
    model.reload();
    pages.fail(3, QStringLiteral("超时"));
    EXPECT_EQ(model.rowCount(), 20);
    EXPECT_EQ(model.pagesLoaded(), 1);
    pages.answer(2, 4, false);
    EXPECT_EQ(model.rowCount(), 20) << "the page asked before the refresh is dropped";
}

// What a "more" control does: the first page when none is shown (never from a scroll), the next
// one otherwise; and a refresh is marked as one for the loader, a plain reload or a page 2 not.
TEST_F(PagedListModelTest, TheNextPageIsTheFirstWhenNoneIsShownAndARefreshIsMarked)
{
    model.loadMore();
    model.fetchMore(QModelIndex());
    EXPECT_EQ(pages.calls(), 0u) << "loadMore and a view's fetch never load a first page";

    model.loadNext();
    ASSERT_EQ(pages.calls(), 1u);
    EXPECT_EQ(pages.request(0).page, 1);
    model.loadNext();
    EXPECT_EQ(pages.calls(), 1u) << "nothing more while a page loads";
    pages.fail(0, QStringLiteral("网络错误"));
    model.loadNext();
    ASSERT_EQ(pages.calls(), 2u);
    EXPECT_EQ(pages.request(1).page, 1) << "a first page that failed is asked for again";
    pages.answer(1, 20, true);
    model.loadNext();
    ASSERT_EQ(pages.calls(), 3u);
    EXPECT_EQ(pages.request(2).page, 2);
    pages.answer(2, 20, false);
    model.loadNext();
    EXPECT_EQ(pages.calls(), 3u) << "past the last page nothing is asked";

    model.refresh();
    model.reload();
    ASSERT_EQ(pages.calls(), 5u);
    EXPECT_TRUE(pages.request(3).refresh);
    EXPECT_EQ(pages.request(3).page, 1);
    EXPECT_FALSE(pages.request(4).refresh);
    EXPECT_FALSE(pages.request(2).refresh);
    EXPECT_FALSE(pages.request(0).refresh);

    model.clear();
    model.loadMore();
    EXPECT_EQ(pages.calls(), 5u) << "a cleared list stays empty on a scroll";
}

TEST_F(PagedListModelTest, ClearingAndRemovingRowsKeepTheModelConsistent)
{
    model.reload();
    pages.answer(0, 6, true);
    model.removeIf([](const Row &row) { return row.id.endsWith(u'1') || row.id.endsWith(u'2') || row.id.endsWith(u'5'); });
    EXPECT_EQ(ids(model), (QStringList{QStringLiteral("p1-0"), QStringLiteral("p1-3"), QStringLiteral("p1-4")}));

    model.loadMore();
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.isLoadingMore());
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    pages.answer(1, 20, false);
    EXPECT_EQ(model.rowCount(), 0) << "a page asked before the list was cleared is dropped";

    model.reload();
    pages.answer(2, 0, false);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.hasMore());
}

TEST_F(PagedListModelTest, RestoredRowsContinueWithTheNextPageAndCanBeUpdated)
{
    model.restore({Row{QStringLiteral("x0"), QStringLiteral("а")}, Row{QStringLiteral("x1"), QStringLiteral("б")}}, 3, true);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.pagesLoaded(), 3);
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    // A list its owner pages gives a view nothing to fetch, yet pages on when asked.
    model.setViewFetches(false);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(pages.calls(), 0u);
    model.loadMore();
    ASSERT_EQ(pages.calls(), 1u);
    EXPECT_EQ(pages.request(0).page, 4);
    pages.answer(0, 1, false);
    EXPECT_EQ(ids(model), (QStringList{QStringLiteral("x0"), QStringLiteral("x1"), QStringLiteral("p4-0")}));

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.updateIf([](const Row &row) { return row.id == QLatin1String("x1"); },
                   [](Row &row) { row.word = QStringLiteral("в"); });
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.data(model.index(1), model.roleNames().key("word")).toString(), QStringLiteral("в"));
}

TEST(PagedListModelLifetime, APageAnsweredAfterTheModelIsGoneIsDropped)
{
    Pages pages;
    auto model = std::make_unique<PagedListModel<Row>>(pages.loader(), 5);
    model->reload();
    EXPECT_EQ(pages.request(0).pageSize, 5);
    model.reset();
    pages.answer(0, 5, true);
}

// A wait as a task the harness can follow.
static QCoro::Task<bool> finished(QCoro::Task<void> wait)
{
    co_await std::move(wait);
    co_return true;
}

// Two state changes before the event loop runs (a search typed on while a wait is pending) resume
// the wait once; it waits on for the load that is still on its way and ends with it.
TEST_F(PagedListModelTest, AWaitOutlastsStateChangesThatComeBeforeTheEventLoopRuns)
{
    model.reload();
    const auto waiting = zt::start(finished(model.settled()));
    model.setSearchTerm(QStringLiteral("д"));
    model.setSearchTerm(QStringLiteral("дом"));
    zt::processEvents();
    EXPECT_FALSE(waiting->done);
    pages.answer(0, 20, true);
    pages.answer(1, 20, true);
    EXPECT_FALSE(waiting->done) << "the latest load is still on its way";
    pages.answer(2, 3, false);
    ASSERT_TRUE(zt::runUntil([&] { return waiting->done; }));
    EXPECT_EQ(ids(model).size(), 3);

    model.reload();
    const auto again = zt::start(finished(model.settled()));
    pages.answer(3, 2, false);
    ASSERT_TRUE(zt::runUntil([&] { return again->done; }));
}

// The waits resume from the event loop (a queued signal), so each step runs it until the wait
// has moved on.
TEST_F(PagedListModelTest, TheLastLoadFailedWhenItFailedOrWasRefusedAndNotWhenItWasShown)
{
    struct Case
    {
        const char *name;
        enum { shown, failed, refused, overtaken } outcome;
        bool lastFailed;
    };
    for (const Case &c : {Case{"a page shown", Case::shown, false}, Case{"a failed page", Case::failed, true},
                          Case{"a refused page", Case::refused, true}, Case{"a newer request", Case::overtaken, false}}) {
        Pages source;
        PagedListModel<Row> list{source.loader()};
        list.reload();
        const auto outcome = zt::start(list.lastLoadFailed());
        switch (c.outcome) {
        case Case::shown:
            source.answer(0, 20, true);
            break;
        case Case::failed:
            source.fail(0, QStringLiteral("超时"));
            break;
        case Case::refused:
            source.refuse(0, {});
            break;
        case Case::overtaken:
            list.setSearchTerm(QStringLiteral("дом"));
            source.fail(0, QStringLiteral("超时"));
            source.answer(1, 2, false);
            break;
        }
        ASSERT_TRUE(zt::runUntil([&] { return outcome->done; })) << c.name;
        EXPECT_EQ(outcome->value, std::optional<bool>(c.lastFailed)) << c.name;
    }
}

TEST_F(PagedListModelTest, LoadingTheRemainingPagesStopsAtAFailureOrANewerRequest)
{
    struct Case
    {
        const char *name;
        // What happens to the run's third page (call 2): answered last, failed, or overtaken.
        enum { last, failed, overtaken } third;
        bool complete;
        int rows;
    };
    for (const Case &c : {Case{"every page", Case::last, true, 42}, Case{"a failed page", Case::failed, false, 40},
                          Case{"a newer request", Case::overtaken, false, 1}}) {
        Pages source;
        PagedListModel<Row> list{source.loader()};
        QAbstractItemModelTester checked{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
        list.reload();
        const auto run = zt::start(list.loadRemaining());
        source.answer(0, 20, true);
        ASSERT_TRUE(zt::runUntil([&] { return source.calls() == 2; })) << c.name;
        EXPECT_EQ(source.request(1).page, 2) << c.name;
        // The run loads in the background: no loading row, yet no second load beside it.
        EXPECT_FALSE(list.isLoadingMore()) << c.name;
        EXPECT_FALSE(list.isLoading()) << c.name;
        EXPECT_FALSE(list.canLoadMore()) << c.name;
        source.answer(1, 20, true);
        ASSERT_TRUE(zt::runUntil([&] { return source.calls() == 3; })) << c.name;
        EXPECT_EQ(source.request(2).page, 3) << c.name;
        switch (c.third) {
        case Case::last:
            source.answer(2, 2, false);
            break;
        case Case::failed:
            source.fail(2, QStringLiteral("超时"));
            break;
        case Case::overtaken:
            list.setSearchTerm(QStringLiteral("дом"));
            source.answer(2, 20, true);
            source.answer(3, 1, false);
            break;
        }
        ASSERT_TRUE(zt::runUntil([&] { return run->done; })) << c.name;
        EXPECT_EQ(run->value, std::optional<bool>(c.complete)) << c.name;
        EXPECT_EQ(list.rowCount(), c.rows) << c.name;
        zt::runUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(source.calls(), c.third == Case::overtaken ? 4u : 3u) << c.name << ": nothing asked after the run ends";
    }
}

#include "paged_list_model_test.moc"
