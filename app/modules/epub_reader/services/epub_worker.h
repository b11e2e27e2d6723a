#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include "fatal_signal_record.h"

// The threads that read books. They are not Qt's global pool, which the raster paint engine and
// image conversions also draw on: a long parse does not hold up painting, and painting does not
// wait behind a parse.
QThreadPool &epubWorkers();

// Runs `work` on `epubWorkers()` and resumes the awaiting coroutine on its own thread with
// the result (or the exception `work` threw). `work` must own whatever it uses: the parsers are
// stateless and read only the file they are given, so the UI thread keeps drawing meanwhile.
template<typename T>
QCoro::Task<T> epubInWorker(std::function<T()> work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    epubWorkers().start([promise, work = std::move(work)] {
        zf::FatalSignalRecord::coverThread();
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}
