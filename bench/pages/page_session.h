#pragma once

// What the benchmarks that open pages in their own process share: the feature tests' harness with
// the fixture user signed in on real time, and the application's route table with what each
// route is opened with.
#include "in_process_session.h"

#include "dictionary_standins.h"

#include "secret_store.h"

#include <QElapsedTimer>
#include <QSize>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace zb {

// The in-process session with the language-analysis stand-in beside the backend, and the outside
// look-up hosts pointed at the backend.
class PageSession : public InProcessSession
{
public:
    explicit PageSession(QSize size = QSize(1280, 720)) : InProcessSession(size) {}

    // A call run to its end (the feature tests' drive: up to 3000 turns of 20 ms of waiting, each
    // turn's own work beside them, so its budget is generous).
    template<typename T>
    std::optional<T> run(QCoro::Task<T> task, QString *error)
    {
        const WatchdogScope guard(QStringLiteral("a call run to its end"), callBudget);
        return zt::FeatureTest::drive(std::move(task), error);
    }
    void runVoid(QCoro::Task<void> task, QString *error)
    {
        const WatchdogScope guard(QStringLiteral("a call run to its end"), callBudget);
        zt::FeatureTest::driveVoid(std::move(task), error);
    }

    zt::StandInBackend analysis;

protected:
    static constexpr std::chrono::milliseconds callBudget = std::chrono::minutes(5);

    void prepareServices() override
    {
        analysis.start();
        zt::addLanguageAnalysisEndpoints(analysis);
        Api &api = Api::settings();
        api.languageAnalysisBaseUrl = analysis.baseUrl();
        api.stressBaseUrl = backend.baseUrl();
        api.qianyixSearchBaseUrl = backend.baseUrl();
        api.qianyixHomeUrl = backend.baseUrl() + u'/';
        api.bkrsBaseUrl = backend.baseUrl();
    }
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

// Milliseconds from `start` to the swap of the first frame drawn from a scene synchronized while
// `shown` held; -1 after `timeout`. On a threaded render loop `shown` is asked on the drawing thread
// while this one waits in the synchronization. `synchronizedAt`, when given, gets the milliseconds
// to that frame's synchronization: what follows it is the renderer's drawing and swap.
double untilFrame(QQuickWindow &window, const QElapsedTimer &start, const std::function<bool()> &shown,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10), double *synchronizedAt = nullptr);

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
