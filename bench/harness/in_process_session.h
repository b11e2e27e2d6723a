#pragma once

// What the benchmarks that run the application's pages in their own process share: the feature
// tests' harness with the fixture user signed in, on real time (the pages' timers and the
// client's waits run as they do in the application), the navigation host over the build's QML
// modules, and waits on the event loop. Header-only: its users link zorkamo_feature_test.
#include "program_run.h"
#include "signed_in_feature_test.h"
#include "watchdog.h"

#include "app.h"
#include "utils/app_fonts.h"

#include "container.h"
#include "navigation_host.h"
#include "router.h"
#include "secret_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>

namespace zb {

// Before the application object: the offscreen platform unless one is named, the test-mode
// folders, the application's names.
inline void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication::setApplicationName(QStringLiteral("Zorkamo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zorkamo"));
}

// After the last session: the routes, the container and what waits for deletion go, and the
// secret store is unset.
inline void releaseProcess()
{
    zf::Router::instance().reset();
    zf::Container::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    zf::SecretStore::setDefault(nullptr);
}

class InProcessSession : public zt::SignedInFeatureTest
{
public:
    explicit InProcessSession(QSize size) : zt::SignedInFeatureTest(size) {}
    void TestBody() override {}

    // As the application's root does before its first route; false (and the QML errors on
    // stderr) when the navigation host cannot be made.
    bool begin()
    {
        SetUp();
        zf::Clock::setInstance(nullptr);
        prepareServices();
        App::configure();
        AppFonts::registerBundled();
        pages().engine().addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../data/qml"));
        host = pages().loadNavigationHost();
        if (!host)
            std::fprintf(stderr, "%s\n", qPrintable(pages().errors().join(u'\n')));
        return host != nullptr;
    }
    void end() { TearDown(); }

    QQuickWindow &window() { return pages().window(); }
    QQuickItem *item(const QString &name) { return zt::findItem(window().contentItem(), name); }

    zf::NavigationHost *host = nullptr;

protected:
    // What a session needs of the stand-ins beyond the fixture's, before the root is configured.
    virtual void prepareServices() {}
};

// What a wait of the event loop may take beyond its own span before the watchdog ends the process:
// the page's work in progress when it ends (a frame, a page made).
inline constexpr std::chrono::milliseconds waitGrace{std::chrono::seconds(30)};

// Lets the event loop run for `span`; `what` names the wait if it outlives its budget.
inline void settle(std::chrono::milliseconds span, const char *what = "a settle of the event loop")
{
    const WatchdogScope guard(QStringLiteral("%1 (%2 ms)").arg(QLatin1String(what)).arg(span.count()), span + waitGrace);
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (true) or `timeout` has passed (false), asking every `poll`.
inline bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(15),
                    std::chrono::milliseconds poll = std::chrono::milliseconds(20))
{
    const WatchdogScope guard(QStringLiteral("a wait for a condition (%1 ms)").arg(timeout.count()), timeout + waitGrace);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        settle(poll);
    }
    return true;
}

} // namespace zb
