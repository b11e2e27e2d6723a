#include "page_session.h"

#include "config/app_routes.h"
#include "modules/app_pages/app_pages.h"
#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_storage_service.h"
#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/vocabulary/vocabulary_controller.h"

#include "backend_data.h"

#include "container.h"
#include "router.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

namespace zb {

using namespace std::chrono_literals;

namespace {

std::unique_ptr<PageSession> g_session;
bool g_sessionTried = false;

// The shelf's import of the twelve-chapter fixture (copied into the books' folder, parsed, stored),
// then the reader opened on it as the shelf opens a book: {"book": the stored book}.
QString prepareEpubReader(PageSession &s, RouteCase &c)
{
    if (!c.arguments.isNull())
        return {};
    const QString picked = QDir::tempPath() + QStringLiteral("/pages_bench_twelve_chapters.epub");
    QFile::remove(picked);
    if (!QFile::copy(QStringLiteral(":/epub_fixtures/twelve_chapters.epub"), picked))
        return QStringLiteral("no fixture EPUB");
    QFile::setPermissions(picked, QFile::ReadOwner | QFile::WriteOwner);
    EpubStorageService store;
    QString error;
    const std::optional<QString> copy = s.run(store.copyEpubFile(picked), &error).value_or(std::nullopt);
    QFile::remove(picked);
    if (!copy)
        return QStringLiteral("the fixture EPUB was not copied: ") + error;
    const std::optional<EpubBookModel> book = EpubService().parseEpubFile(*copy, &error);
    if (!book)
        return QStringLiteral("the fixture EPUB did not parse: ") + error;
    if (!s.run(store.saveBook(*book), &error).value_or(false))
        return QStringLiteral("the book was not stored: ") + error;
    c.arguments = QVariantMap{{QStringLiteral("book"), QVariant::fromValue(*book)}};
    return {};
}

// The vocabulary tab's start of the fixture user's first book (traditional, not a review): the
// controller fetches the day's words from the stand-in and keeps them for the preview, which it
// then opens with {"wordCount": n}. The opening itself is what is timed, so the tab's own push is
// held back while the words are fetched.
QString prepareDailyPreview(PageSession &s, RouteCase &c)
{
    VocabularyController *vocabulary = VocabularyBinding::registerController();
    QString error;
    if (vocabulary->learningRecords().isEmpty())
        s.runVoid(vocabulary->refreshData(), &error);
    if (vocabulary->learningRecords().isEmpty())
        return QStringLiteral("the fixture user has no word book: ") + error;
    const QString bookId = vocabulary->learningRecords().first().wordbookId.value_or(QString());
    const auto show = vocabulary->showPreviewPage;
    int count = -1;
    vocabulary->showPreviewPage = [&count](const QList<TodayWordDto> &words) { count = int(words.size()); };
    s.runVoid(vocabulary->startTraditionalLearning(bookId, false), &error);
    vocabulary->showPreviewPage = show;
    if (count <= 0)
        return QStringLiteral("no words for the day's preview: ") + error;
    settle(100ms); // the tab's loading overlay goes after the next frame
    c.arguments = QVariantMap{{QStringLiteral("wordCount"), count}};
    return {};
}

// Arguments for the routes that need them, from the stand-in's data and the bundled content.
std::optional<RouteCase> fixtureFor(const QString &name)
{
    const QJsonObject book = zt::BackendData::json(QStringLiteral("vocabulary/wordbooks.json")).toArray().first().toObject();
    const QString bookId = book.value(QStringLiteral("wordbookId")).toString();
    const QString articleId =
        zt::BackendData::json(QStringLiteral("articles/articles.json")).toArray().first().toObject().value(QStringLiteral("articleId")).toString();
    const std::map<QString, RouteCase> fixtures{
        {Routes::grammarDetail, {.location = Routes::grammarDetailWithId(QStringLiteral("noun_cases"))}},
        {Routes::grammarTest, {.location = QStringLiteral("/grammarTest/noun_cases")}},
        {Routes::pronunciationRuleDetail, {.location = QStringLiteral("/pronunciation/rule/1")}},
        {Routes::readingDetail, {.location = Routes::readingDetail + QStringLiteral("?id=") + articleId}},
        {Routes::wordbookWords, {.location = Routes::wordbookWords, .arguments = QVariantMap{{QStringLiteral("wordbookId"), bookId}}}},
        {Routes::customWordbookManageWords,
         {.location = Routes::customWordbookManageWords,
          .arguments = QVariantMap{{QStringLiteral("book"),
                       QVariantMap{{QStringLiteral("id"), bookId},
                                   {QStringLiteral("title"), book.value(QStringLiteral("title")).toString()},
                                   {QStringLiteral("wordCount"), book.value(QStringLiteral("wordCount")).toInt()}}}}}},
        {Routes::walkman,
         {.location = Routes::walkman,
          .arguments = QVariantMap{{QStringLiteral("bookId"), bookId}, {QStringLiteral("bookName"), book.value(QStringLiteral("title")).toString()}}}},
        {Routes::epubReaderView, {.location = Routes::epubReaderView, .prepare = prepareEpubReader}},
        {Routes::dailyLearningPreview, {.location = Routes::dailyLearningPreview, .prepare = prepareDailyPreview}},
        {Routes::quickReview,
         {.skipped = QStringLiteral("shows the quick review a word list started (its controller); nothing to show alone")}},
    };
    const auto found = fixtures.find(name);
    if (found == fixtures.end())
        return std::nullopt;
    RouteCase c = found->second;
    c.name = name;
    return c;
}

} // namespace

PageSession *session()
{
    if (!g_sessionTried) {
        g_sessionTried = true;
        g_session = std::make_unique<PageSession>();
        if (!g_session->begin())
            g_session.reset();
    }
    return g_session.get();
}

int &PageProcess::prepared(int &argc)
{
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setApplicationName(QStringLiteral("Zorkamo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zorkamo"));
    return argc;
}

PageProcess::PageProcess(int &argc, char **argv) : m_app(prepared(argc), argv) { zf::SecretStore::setDefault(&m_secrets); }

PageProcess::~PageProcess()
{
    if (g_session) {
        g_session->end();
        g_session.reset();
    }
    releaseProcess();
}

double untilFrame(QQuickWindow &window, const QElapsedTimer &start, const std::function<bool()> &shown,
                  std::chrono::milliseconds timeout, double *synchronizedAt)
{
    // A frame shows the state synchronized into it. On a threaded render loop the swap's signal
    // reaches this thread only after it has gone on, maybe past the change looked for, so a frame
    // swapped before the page was in the scene would count. So the test is made as each frame is
    // synchronized (this thread waits meanwhile) and the time taken at that frame's swap, both on
    // the thread that draws; what the drawing thread touches lives as long as either lambda.
    struct Wait
    {
        std::atomic<bool> synchronized{false}; // the frame being drawn holds what is looked for
        std::atomic<double> synchronizedAt{-1}; // when it was synchronized
        std::atomic<double> at{-1};
        QEventLoop *loop = nullptr; // this thread's only
    };
    const auto wait = std::make_shared<Wait>();
    const WatchdogScope guard(QStringLiteral("a wait for a frame (%1 ms)").arg(timeout.count()), timeout + waitGrace);
    QEventLoop loop;
    wait->loop = &loop;
    const auto synchronizing = QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &window,
        [wait, &shown, start] {
            if (wait->at.load() >= 0)
                return;
            const bool holds = shown();
            wait->synchronized.store(holds);
            if (holds)
                wait->synchronizedAt.store(start.nsecsElapsed() / 1e6);
        },
        Qt::DirectConnection);
    const auto swapping = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [wait, &window, start] {
            if (!wait->synchronized.load() || wait->at.load() >= 0)
                return;
            wait->at.store(start.nsecsElapsed() / 1e6);
            QMetaObject::invokeMethod(
                &window,
                [wait] {
                    if (wait->loop)
                        wait->loop->quit();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    window.requestUpdate();
    if (wait->at.load() < 0)
        loop.exec();
    // The drawing thread synchronizes only while this one waits for it, so after these `shown` is
    // not asked again; a swap already under way touches only the shared state and the window.
    QObject::disconnect(synchronizing);
    QObject::disconnect(swapping);
    wait->loop = nullptr;
    const double at = wait->at.load();
    if (synchronizedAt)
        *synchronizedAt = at < 0 ? -1 : wait->synchronizedAt.load();
    return at;
}

std::vector<RouteCase> &routeCases()
{
    static std::vector<RouteCase> cases = [] {
        std::vector<RouteCase> made;
        for (const zf::RouteEntry &entry : AppPages::pages()) {
            RouteCase c = fixtureFor(entry.name).value_or(RouteCase{.name = entry.name, .location = entry.name});
            if (c.skipped.isEmpty() && c.location.contains(u':'))
                c.skipped = QStringLiteral("a path parameter without a fixture");
            made.push_back(c);
        }
        return made;
    }();
    return cases;
}

double open(PageSession &s, const QString &location, const QVariant &arguments, bool replaceAll)
{
    QQuickItem *below = s.host->currentItem();
    QElapsedTimer timer;
    timer.start();
    if (replaceAll)
        zf::Router::instance().offAll(location, arguments);
    else
        zf::Router::instance().to(location, arguments);
    return untilFrame(s.window(), timer, [&] {
        QQuickItem *top = s.host->currentItem();
        return top && top != below && top->isVisible();
    });
}

void backHome(PageSession &s)
{
    auto &router = zf::Router::instance();
    if (router.depth() == 1 && router.currentRoute() == Routes::home)
        return;
    if (router.depth() == 2 && router.at(0)->name() == Routes::home) {
        QElapsedTimer timer;
        timer.start();
        router.back();
        untilFrame(s.window(), timer, [&] { return router.depth() == 1; });
    } else {
        open(s, Routes::home, {}, true);
    }
    settle(150ms);
}

void openStartPages(PageSession &s, double *splash, double *home)
{
    *splash = open(s, Routes::splash, {}, true);
    settle(200ms);
    *home = open(s, Routes::home, {}, true);
    settle(500ms);
}

} // namespace zb
