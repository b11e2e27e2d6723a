#include "harness.h"

#include "folders.h"

#include <QCoreApplication>
#include <QThread>

namespace zt {

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (auto *fake = dynamic_cast<zf::FakeClock *>(&zf::Clock::instance()))
        fake->drainMicrotasks();
}

bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        processEvents();
        if (!done())
            QThread::msleep(1);
    }
    return true;
}

bool awaitVoid(QCoro::Task<void> task, std::chrono::milliseconds timeout)
{
    bool finished = false;
    task.then([&] { finished = true; });
    return runUntil([&] { return finished; }, timeout);
}

FakeTime::FakeTime() = default;

void FakeTime::advance(std::chrono::milliseconds by)
{
    processEvents();
    clock.advance(by);
    processEvents();
}

TempFolders::TempFolders() { zf::Folders::setRoot(m_dir.path()); }
TempFolders::~TempFolders() { zf::Folders::setRoot({}); }

} // namespace zt
