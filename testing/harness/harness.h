#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "fake_clock.h"

namespace zt {

// Spins the real event loop until `done` answers true or `timeout` passes; answers `done()`.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the event loop (and, when given, drains the fake clock's microtasks) until the task has
// finished, then returns its value. Fails the test when it does not finish in time.
template<typename T>
std::optional<T> await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    std::optional<T> result;
    bool finished = false;
    task.then([&](T value) {
        result = std::move(value);
        finished = true;
    });
    runUntil([&] { return finished; }, timeout);
    return result;
}

bool awaitVoid(QCoro::Task<void> task, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The outcome of a call that `start` set going: its value or the text of what it threw, once done.
template<typename T>
struct Pending
{
    std::optional<T> value;
    QString error;
    bool done = false;
};

// Starts a call and lets the test move the fake clock while it runs.
template<typename T>
std::shared_ptr<Pending<T>> start(QCoro::Task<T> task)
{
    auto pending = std::make_shared<Pending<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<Pending<T>> p) -> QCoro::Task<void> {
        try {
            p->value = co_await std::move(t);
        } catch (const std::exception &e) {
            p->error = QString::fromUtf8(e.what());
        } catch (...) {
            // A failure that is no std::exception ends the call as well.
            p->error = QStringLiteral("a failure that is no std::exception");
        }
        p->done = true;
    }(std::move(task), pending);
    return pending;
}

// A fake clock installed for the test's lifetime, with all application folders under a fresh
// temporary directory.
class FakeTime
{
public:
    FakeTime();
    zf::FakeClock clock;
    // Advances the fake time and lets queued Qt events run in between.
    void advance(std::chrono::milliseconds by);

private:
    zf::ClockScope m_scope{clock};
};

class TempFolders
{
public:
    TempFolders();
    ~TempFolders();
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Processes pending Qt events and fake-clock microtasks once.
void processEvents();

} // namespace zt
