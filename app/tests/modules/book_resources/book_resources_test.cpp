// The book-resource catalogue and detail page against the stand-in: paging, filters and stale
// replies, the download with its cancel and failures, the opening, the report, and the walk from
// the home's tile through the pages.
#include "signed_in_feature_test.h"
#include "screen_size.h"
#include "screenshots.h"

#include "modules/book_resources/controllers/book_resource_detail_controller.h"
#include "modules/book_resources/controllers/book_resources_api.h"
#include "modules/book_resources/controllers/book_resources_controller.h"

#include "book_resource_files.h"
#include "backend_data.h"
#include "config/app_routes.h"
#include "base/sp_service.h"
#include "utils/app_file_open_service.h"
#include "widgets/dialog_utils.h"

#include "folders.h"
#include "router.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class BookResourcesTest : public zt::SignedInFeatureTest
{
protected:
    explicit BookResourcesTest(QSize size = QSize(420, 760)) : zt::SignedInFeatureTest(size) {}

    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        backend.setReplyDelay(BookResourcesApi::queryPath, 0ms);
        files = zt::bookResourceFileHost(backend);
        ASSERT_NE(files, nullptr);
        files->slowPause = 20ms;
        AppFileOpenService::instance().setOpener([this](const QUrl &url) {
            opened.append(url.toLocalFile());
            return true;
        });
        attachDialogHost();
    }
    void TearDown() override
    {
        AppFileOpenService::instance().setOpener({});
        zt::SignedInFeatureTest::TearDown();
    }

    BookResourcesController &catalogue()
    {
        if (!m_catalogue) {
            m_catalogue = std::make_unique<BookResourcesController>();
            m_catalogue->onInit();
        }
        return *m_catalogue;
    }
    void waitLoaded(BookResourcesController &c)
    {
        ASSERT_TRUE(zt::runUntil([&] { return !c.isLoadingResources() && !c.isLoadingMore(); }, 5s));
    }
    QJsonObject lastQuery() const
    {
        return QJsonDocument::fromJson(backend.lastFor(BookResourcesApi::queryPath)->body).object();
    }
    // The record of the catalogue whose title is `title`.
    BookResourceResponse resourceTitled(const QString &title)
    {
        auto &c = catalogue();
        waitLoaded(c);
        c.searchResources(title);
        waitLoaded(c);
        for (const BookResourceResponse &r : c.resources())
            if (r.title == title)
                return r;
        ADD_FAILURE() << "no resource " << title.toStdString();
        return {};
    }
    QString folder() const { return zf::Folders::documents() + QStringLiteral("/book_resources"); }
    QStringList folderFiles() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
    // Answers the dialog on screen (the opening asks first).
    bool answerDialog(bool confirm)
    {
        if (!zt::runUntil([] { return !DialogCenter::instance().current().isEmpty(); }, 3s))
            return false;
        const int id = DialogCenter::instance().current().value(QStringLiteral("id")).toInt();
        if (confirm)
            DialogCenter::instance().confirm(id);
        else
            DialogCenter::instance().finish(id, false);
        return true;
    }
    // Runs the download to its end, moving the clock over its half-second pause; confirms the
    // opening when asked.
    void downloadToEnd(BookResourceDetailController &detail, bool confirmOpening = true)
    {
        auto running = zt::start(asBool(detail.downloadFile()));
        for (int i = 0; i < 400 && !running->done; ++i) {
            zt::runUntil([] { return false; }, 10ms);
            time.advance(100ms);
            if (!DialogCenter::instance().current().isEmpty())
                answerDialog(confirmOpening);
        }
        ASSERT_TRUE(running->done) << running->error.toStdString();
    }

    zt::BookResourceFileHost *files = nullptr;
    QStringList opened;
    std::unique_ptr<BookResourcesController> m_catalogue;
};

} // namespace

TEST_F(BookResourcesTest, PagesOfTwentyUntilTheLastAndCategoriesInOrder)
{
    auto &c = catalogue();
    EXPECT_TRUE(c.isLoadingResources());
    waitLoaded(c);
    EXPECT_EQ(c.resourceCount(), 20);
    EXPECT_TRUE(c.hasMore());
    EXPECT_EQ(c.currentPage(), 2);
    EXPECT_EQ(lastQuery(), QJsonObject({{"status", "approved"}, {"pageNum", 1}, {"pageSize", 20}}));
    c.loadMoreResources();
    waitLoaded(c);
    EXPECT_EQ(c.resourceCount(), 40);
    EXPECT_FALSE(c.hasMore()) << "40 approved records: two pages";
    EXPECT_EQ(c.currentPage(), 2);
    c.loadMoreResources();
    EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 2) << "no page after the last";
    EXPECT_EQ(c.categories(), (QStringList{"语法", "词汇", "文学", "教材", "练习", "其它"}))
        << "\"Grammar\" and \"grammar\" give one chip";
    for (const BookResourceResponse &r : c.resources())
        EXPECT_EQ(r.status, QStringLiteral("approved"));

    // A category sends its English key and keeps the chips; a search keeps the category.
    c.filterByCategory(QStringLiteral("语法"));
    waitLoaded(c);
    EXPECT_EQ(lastQuery().value("category").toString(), QStringLiteral("grammar"));
    EXPECT_EQ(c.resourceCount(), 7);
    EXPECT_EQ(c.categories().size(), 6);
    c.searchTextChanged(QStringLiteral("П"));
    EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 3) << "one character starts nothing";
    c.searchTextChanged(QStringLiteral("Па"));
    waitLoaded(c);
    EXPECT_EQ(lastQuery().value("keyword").toString(), QStringLiteral("Па"));
    EXPECT_EQ(c.resourceCount(), 1);
    c.clearFilter();
    EXPECT_EQ(c.categories().size(), 6) << "the chips stay while the cleared catalogue reloads";
    waitLoaded(c);
    EXPECT_EQ(c.categories(), (QStringList{"语法", "词汇", "文学"})) << "only the first page's categories after a clear";
    EXPECT_FALSE(lastQuery().contains("category"));
    EXPECT_FALSE(lastQuery().contains("keyword"));
    EXPECT_EQ(c.resourceCount(), 20);
}

// A reply for a keyword or category no longer on screen is dropped: the grid ends on the latest.
TEST_F(BookResourcesTest, AStaleReplyIsDropped)
{
    auto &c = catalogue();
    waitLoaded(c);
    backend.setReplyDelay(BookResourcesApi::queryPath, 400ms);
    c.searchResources(QStringLiteral("Утро"));
    zt::runUntil([] { return false; }, 50ms);
    backend.setReplyDelay(BookResourcesApi::queryPath, 0ms);
    c.searchResources(QStringLiteral("Зимний"));
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(BookResourcesApi::queryPath) == 3 && !c.isLoadingResources(); }, 3s));
    ASSERT_EQ(c.resourceCount(), 1);
    EXPECT_EQ(c.resources().first().title, QStringLiteral("Зимний вечер"));
    zt::runUntil([] { return false; }, 600ms); // the first search's reply arrives meanwhile
    ASSERT_EQ(c.resourceCount(), 1);
    EXPECT_EQ(c.resources().first().title, QStringLiteral("Зимний вечер"));
}

TEST_F(BookResourcesTest, FailureToastsOnlyOnARefresh)
{
    backend.setFault(BookResourcesApi::queryPath, {.status = 500, .body = QByteArray("{}")});
    auto &c = catalogue();
    settle(8s); // the client's two retries
    waitLoaded(c);
    EXPECT_EQ(c.resourceCount(), 0);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    auto refreshing = zt::start(asBool(c.refreshResources()));
    settle(8s);
    ASSERT_TRUE(refreshing->done);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:加载图书资源失败，请稍后重试")});
    backend.clearFaults();
    toasts.clear();
    auto again = zt::start(asBool(c.refreshResources()));
    ASSERT_TRUE(zt::runUntil([&] { return again->done; }, 5s));
    EXPECT_EQ(c.resourceCount(), 20);
    EXPECT_TRUE(toasts.isEmpty());
}

// The file host is another party: it gets none of the identity headers the backend gets.
TEST_F(BookResourcesTest, ADownloadNamesItsFileAndCarriesNoIdentity)
{
    const BookResourceResponse resource = resourceTitled(QStringLiteral("Утро в деревне"));
    BookResourceDetailController detail(resource);
    detail.onInit();
    EXPECT_TRUE(detail.fileCheckDone());
    EXPECT_EQ(detail.localFilePath(), QString());
    downloadToEnd(detail);
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("utro-v-derevne.epub")});
    EXPECT_EQ(detail.localFilePath(), folder() + QStringLiteral("/utro-v-derevne.epub"));
    EXPECT_FALSE(detail.isDownloading());
    EXPECT_EQ(detail.downloadStatus(), QString());
    EXPECT_EQ(opened, QStringList{detail.localFilePath()});
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:下载完成！")));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已打开文件")));
    QFile file(detail.localFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), zt::BookResourceFileHost::contentFor(QStringLiteral("/files/utro-v-derevne.epub")));

    ASSERT_FALSE(files->requests().isEmpty());
    const QMap<QString, QString> &sent = files->requests().last().headers;
    const zt::RecordedRequest own = *backend.lastFor(BookResourcesApi::queryPath);
    EXPECT_EQ(own.header(QStringLiteral("session-token")), fixtureToken);
    for (const char *identity : {"session-token", "uuid", "userid", "device-name", "device-model", "platform-system-version"})
        EXPECT_FALSE(sent.contains(QLatin1String(identity))) << "the file host got " << identity;

    // A later visit finds the file; the opening asks first and a refusal opens nothing.
    BookResourceDetailController again(resource);
    again.onInit();
    EXPECT_EQ(again.localFilePath(), detail.localFilePath());
    auto opening = zt::start(asBool(again.openFile(again.localFilePath())));
    ASSERT_TRUE(answerDialog(false));
    ASSERT_TRUE(zt::runUntil([&] { return opening->done; }, 2s));
    EXPECT_EQ(opened.size(), 1);
}

// The bar shows the download until the file has been checked and its opening has ended: while
// the opening is asked, the download still runs and the file is already found; afterwards the bar
// offers the file.
TEST_F(BookResourcesTest, TheDownloadStateLastsThroughTheCheckAndTheOpening)
{
    BookResourceDetailController detail(resourceTitled(QStringLiteral("Утро в деревне")));
    detail.onInit();
    auto running = zt::start(asBool(detail.downloadFile()));
    bool asked = false;
    for (int i = 0; i < 400 && !running->done && !asked; ++i) {
        zt::runUntil([] { return false; }, 10ms);
        time.advance(100ms);
        asked = !DialogCenter::instance().current().isEmpty();
    }
    ASSERT_TRUE(asked) << "the opening is offered";
    EXPECT_TRUE(detail.isDownloading());
    EXPECT_FALSE(detail.localFilePath().isEmpty());
    ASSERT_TRUE(answerDialog(false));
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 2s));
    EXPECT_FALSE(detail.isDownloading());
    EXPECT_EQ(detail.downloadStatus(), QString());
    EXPECT_EQ(detail.downloadProgress(), 0.0);
    EXPECT_FALSE(detail.localFilePath().isEmpty());
}

TEST_F(BookResourcesTest, HostileNamesStayInTheFolder)
{
    for (const QString &title : {QStringLiteral("奇怪的文件名"), QStringLiteral("年度报告"), QStringLiteral("超长文件名的教材")}) {
        SCOPED_TRACE(title.toStdString());
        const BookResourceResponse resource = resourceTitled(title);
        BookResourceDetailController detail(resource);
        downloadToEnd(detail, false);
        EXPECT_FALSE(detail.localFilePath().isEmpty());
        EXPECT_TRUE(detail.localFilePath().startsWith(folder() + u'/'));
        EXPECT_EQ(QFileInfo(detail.localFilePath()).absolutePath(), folder());
    }
    QStringList names = folderFiles();
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains(QStringLiteral("____evil.epub"))) << names.join(u' ').toStdString();
    EXPECT_FALSE(QDir(zf::Folders::documents()).exists(QStringLiteral("../evil.epub")));
    for (const QString &name : names)
        EXPECT_FALSE(name.endsWith(QLatin1String(".exe"))) << name.toStdString();
    EXPECT_TRUE(opened.isEmpty()) << "nothing opens without the user's yes";
}

// A cancel returns to "阅读资源" at once; nothing of the transfer is kept or reported later, and
// a new download may start at once. A transfer cut midway leaves no file either, and
// "阅读资源" again brings the whole file.
TEST_F(BookResourcesTest, CancelledOrCutDownloadsLeaveNoFile)
{
    const BookResourceResponse slow = resourceTitled(QStringLiteral("Большой словарь глаголов"));
    BookResourceDetailController detail(slow);
    auto running = zt::start(asBool(detail.downloadFile()));
    ASSERT_TRUE(zt::runUntil([&] { return detail.downloadProgress() > 0.0; }, 5s));
    EXPECT_TRUE(detail.downloadStatus().startsWith(QStringLiteral("下载中... "))) << detail.downloadStatus().toStdString();
    detail.cancelDownload();
    EXPECT_FALSE(detail.isDownloading());
    EXPECT_EQ(detail.downloadProgress(), 0.0);
    EXPECT_EQ(detail.downloadStatus(), QString());
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 5s));
    zt::runUntil([] { return false; }, 100ms);
    time.advance(1s);
    EXPECT_EQ(detail.downloadStatus(), QString()) << "no report after the cancel";
    EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(u' ').toStdString();
    EXPECT_EQ(detail.localFilePath(), QString());
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:已取消下载")));
    EXPECT_FALSE(toasts.contains(QStringLiteral("success:下载完成！")));
    for (const QString &toast : toasts)
        EXPECT_FALSE(toast.startsWith(QStringLiteral("error:"))) << toast.toStdString();

    // The file of the record without a length: megabytes only.
    const BookResourceResponse unsized = resourceTitled(QStringLiteral("Список глаголов"));
    BookResourceDetailController sizeless(unsized);
    auto second = zt::start(asBool(sizeless.downloadFile()));
    ASSERT_TRUE(zt::runUntil([&] { return sizeless.downloadStatus().endsWith(QStringLiteral(" MB")) && !sizeless.downloadStatus().contains(u'%'); }, 5s));
    EXPECT_EQ(sizeless.downloadProgress(), 0.0);
    sizeless.cancelDownload();
    ASSERT_TRUE(zt::runUntil([&] { return second->done; }, 5s));

    // Cut midway: the failure toast, no file, the state back to no download.
    toasts.clear();
    const BookResourceResponse cut = resourceTitled(QStringLiteral("Оборванный рассказ"));
    BookResourceDetailController broken(cut);
    downloadToEnd(broken);
    EXPECT_EQ(broken.localFilePath(), QString());
    EXPECT_FALSE(broken.isDownloading());
    EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(u' ').toStdString();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.first().startsWith(QStringLiteral("error:下载失败: "))) << toasts.first().toStdString();

    // "阅读资源" again, the file now whole (the same address, another path on the host).
    BookResourceResponse whole = cut;
    whole.fileUrl.replace(QStringLiteral("/cut/"), QStringLiteral("/files/"));
    BookResourceDetailController retried(whole);
    downloadToEnd(retried);
    EXPECT_EQ(retried.localFilePath(), folder() + QStringLiteral("/oborvannyy-rasskaz.epub"));
    EXPECT_EQ(QFileInfo(retried.localFilePath()).size(),
              zt::BookResourceFileHost::contentFor(QStringLiteral("/files/oborvannyy-rasskaz.epub")).size());
}

// A download is bounded in bytes and in time: a file over the limit, and a host that stops
// sending midway, both end in the failure toast with no file.
TEST_F(BookResourcesTest, TheByteAndTimeLimitsStopADownload)
{
    ASSERT_TRUE(drive(sp->setInt(QStringLiteral("book_resource_max_download_mb"), 1)));
    const BookResourceResponse slow = resourceTitled(QStringLiteral("Большой словарь глаголов"));
    BookResourceDetailController detail(slow);
    downloadToEnd(detail);
    EXPECT_TRUE(folderFiles().isEmpty());
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_TRUE(toasts.last().startsWith(QStringLiteral("error:下载失败: "))) << toasts.last().toStdString();

    toasts.clear();
    ASSERT_TRUE(drive(sp->setInt(QStringLiteral("book_resource_max_download_mb"), 500)));
    files->slowPause = std::chrono::hours(1); // the first piece, then nothing
    BookResourceDetailController stalled(slow);
    auto running = zt::start(asBool(stalled.downloadFile()));
    for (int i = 0; i < 100 && stalled.downloadProgress() == 0.0; ++i) {
        zt::runUntil([] { return false; }, 10ms);
        time.advance(100ms);
    }
    ASSERT_GT(stalled.downloadProgress(), 0.0);
    time.advance(std::chrono::seconds(590));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_FALSE(running->done) << "still within its ten minutes";
    time.advance(std::chrono::seconds(20));
    ASSERT_TRUE(zt::runUntil([&] { return running->done; }, 5s));
    EXPECT_FALSE(stalled.isDownloading());
    EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(u' ').toStdString();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.first().startsWith(QStringLiteral("error:下载失败: "))) << toasts.first().toStdString();
}

// A load that is no refresh asks for the page after those shown and appends it; once the last page
// is in, or while another page is on its way, it asks for nothing (a page asked for twice would
// show its records twice).
TEST_F(BookResourcesTest, ALoadThatIsNoRefreshAppendsTheNextPage)
{
    auto &c = catalogue();
    waitLoaded(c);
    ASSERT_EQ(c.resourceCount(), 20);
    const QString first = c.resources().first().objectId;
    c.loadResources();
    EXPECT_TRUE(c.isLoadingMore());
    c.loadResources();
    waitLoaded(c);
    EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 2);
    EXPECT_EQ(lastQuery().value("pageNum").toInt(), 2);
    ASSERT_EQ(c.resourceCount(), 40);
    EXPECT_EQ(c.resources().first().objectId, first);
    EXPECT_FALSE(c.hasMore());
    c.loadResources();
    waitLoaded(c);
    EXPECT_EQ(backend.countFor(BookResourcesApi::queryPath), 2);
    EXPECT_EQ(c.resourceCount(), 40);
}
