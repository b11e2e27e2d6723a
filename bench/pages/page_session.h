#pragma once

// What the benchmarks that open pages in their own process share: the feature tests' harness with
// the fixture user signed in on real time, and the application's route table with what each
// route is opened with.
#include "signed_in_feature_test.h"

#include "app.h"
#include "utils/app_fonts.h"

#include "dictionary_standins.h"

#include "navigation_host.h"

#include "secret_store.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QVariant>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace zb {

// The harness of the feature tests with the fixture user signed in, on real time: the pages'
// timers and the client's waits run as they do in the application.
class PageSession : public zt::SignedInFeatureTest
{
public:
    explicit PageSession(QSize size = QSize(1280, 720)) : zt::SignedInFeatureTest(size) {}
    void TestBody() override {}

    bool begin()
    {
        SetUp();
        zf::Clock::setInstance(nullptr);
        analysis.start();
        zt::addLanguageAnalysisEndpoints(analysis);
        Api &api = Api::settings();
        api.languageAnalysisBaseUrl = analysis.baseUrl();
        api.stressBaseUrl = backend.baseUrl();
        api.qianyixSearchBaseUrl = backend.baseUrl();
        api.qianyixHomeUrl = backend.baseUrl() + u'/';
        api.bkrsBaseUrl = backend.baseUrl();
        // As the application's root does before its first route.
        App::configure();
        AppFonts::registerBundled();
        // The build's QML modules, beside the benchmarks' folder.
        pages().engine().addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../data/qml"));
        host = pages().loadNavigationHost();
        if (!host)
            std::fprintf(stderr, "%s\n", qPrintable(pages().errors().join(u'\n')));
        return host != nullptr;
    }
    void end() { TearDown(); }

    QQuickWindow &window() { return pages().window(); }
    QQuickItem *item(const QString &name) { return zt::findItem(window().contentItem(), name); }
    template<typename T>
    std::optional<T> run(QCoro::Task<T> task, QString *error) { return zt::FeatureTest::drive(std::move(task), error); }
    void runVoid(QCoro::Task<void> task, QString *error) { zt::FeatureTest::driveVoid(std::move(task), error); }

    zf::NavigationHost *host = nullptr;
    zt::StandInBackend analysis;
};

// The process's one session, begun on first use (null when it did not start).
PageSession *session();

// The application object of a benchmark that opens pages, set up as the tests' runner sets up
// its own (test-mode folders, the application's names, secrets in memory); when it goes, the
// session ends and the services go while Qt is still there.
class PageProcess
{
public:
    PageProcess(int &argc, char **argv);
    ~PageProcess();
    PageProcess(const PageProcess &) = delete;
    PageProcess &operator=(const PageProcess &) = delete;

private:
    static int &prepared(int &argc);

    QGuiApplication m_app;
    zf::MemorySecretStore m_secrets;
};

// Lets the event loop run for `span`.
void settle(std::chrono::milliseconds span);

// Milliseconds from `start` to the first frame swapped while `shown` holds; -1 after `timeout`.
double untilFrame(QQuickWindow &window, const QElapsedTimer &start, const std::function<bool()> &shown,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// One row of the route table with what it is opened with.
struct RouteCase
{
    QString name;
    QString location;
    QVariant arguments;
    QString skipped; // why it is not opened
    // Brings about, before each opening and outside its time, the state the application holds when
    // it navigates there, filling in the arguments; answers why it could not ("" once ready).
    std::function<QString(PageSession &, RouteCase &)> prepare;
    double first = -1;
    double second = -1;
};

// Every route of the application's route table, with its fixture or why it is skipped.
std::vector<RouteCase> &routeCases();

// Opens `location` with the stack's top replaced by it (offAll) or pushed over it; answers the
// milliseconds to the first frame with its page.
double open(PageSession &s, const QString &location, const QVariant &arguments, bool replaceAll);

// The home shell alone on the stack, its loads answered.
void backHome(PageSession &s);

// The start-up's pages as the application opens them: the splash first (the first page of the
// process), then the home shell in its place.
void openStartPages(PageSession &s, double *splash, double *home);

} // namespace zb
