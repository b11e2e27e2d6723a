#pragma once

// What the benchmarks that run the application's pages in their own process share: the feature
// tests' harness with the fixture user signed in, on real time (the pages' timers and the
// client's waits run as they do in the application) unless a session keeps the harness's fake
// clock, and the navigation host over the build's QML modules; the waits on the event loop are
// waits.h's. Header-only: its users link zorkamo_feature_test.
#include "program_run.h"
#include "signed_in_feature_test.h"
#include "waits.h"

#include "app.h"
#include "utils/app_fonts.h"

#include "container.h"
#include "navigation_host.h"
#include "router.h"
#include "secret_store.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>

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
    // stderr) when the navigation host cannot be made. With `realTime` false the harness's fake
    // clock stays: the session moves it itself (`time`).
    bool begin(bool realTime = true)
    {
        SetUp();
        if (realTime)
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

} // namespace zb
