#pragma once

#include <gtest/gtest.h>

#include "harness.h"
#include "page_harness.h"
#include "stand_in_backend.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class SpService;
class ThemeService;
class QQuickItem;

namespace zt {

// The fixture of a feature's tests. Every case starts as a fresh run of the application would:
// the process-wide state is reset (service container with every service in it, the preferences
// store, the logger's filters, the router, the client settings), the fake clock and temporary
// folders are installed, the stand-in backend runs on loopback with every endpoint and the HTTP
// client points at it, the preferences store and a light theme are registered as the start-up
// sequence does. A page harness opens pages by route (through the application's route table) or
// loads QML snippets.
class FeatureTest : public ::testing::Test
{
protected:
    explicit FeatureTest(QSize pageSize = QSize(420, 760)) : m_pageSize(pageSize) {}

    void SetUp() override;
    void TearDown() override;

    // Drops every piece of process-wide state a test may have left behind.
    static void resetProcessState();

    // The page harness, made on first use in a window of the fixture's size.
    PageHarness &pages();
    // Shows the router's stack in the harness and opens `location` through the route table;
    // answers the page on top once it is shown (null when nothing is).
    QQuickItem *openRoute(const QString &location, const QVariant &arguments = {});
    // Loads `body` (after imports of QtQuick, QtQuick.Controls and Zorkamo.Widgets).
    QQuickItem *loadSnippet(const QByteArray &body, QSize size = QSize());
    QQuickItem *find(const QString &objectName);
    // Lays the window's overlay (as the root view has it) over whatever the window shows, so
    // sheets and overlay views open in it; answers it.
    QQuickItem *attachOverlay();

    // Runs a call to its end, moving the fake clock by 100 ms whenever it has waited 20 ms of real
    // time, so the client's retries and time-outs take no real time. The text of what it threw goes
    // to `error` when one is given; without one the call must not throw.
    template<typename T>
    std::optional<T> drive(QCoro::Task<T> task, QString *error = nullptr)
    {
        auto pending = zt::start(std::move(task));
        for (int i = 0; i < 3000 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        EXPECT_TRUE(pending->done);
        if (error)
            *error = pending->error;
        else
            EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
        return pending->value;
    }
    void driveVoid(QCoro::Task<void> task, QString *error = nullptr) { drive(asBool(std::move(task)), error); }
    // A call without a value as one that answers true once done.
    static QCoro::Task<bool> asBool(QCoro::Task<void> task)
    {
        co_await std::move(task);
        co_return true;
    }

    FakeTime time;
    TempFolders folders;
    StandInBackend backend;
    SpService *sp = nullptr;
    ThemeService *theme = nullptr;
    // The page harness once made (see pages()).
    std::unique_ptr<PageHarness> harness;

private:
    QSize m_pageSize;
};

} // namespace zt
