#pragma once

#include "speech/tts_types.h"

#include <QCoreApplication>
#include <QString>
#include <QThreadPool>

#include <functional>

// Result of unpacking a voice-model archive (copied out of the worker).
struct SherpaExtractResult
{
    bool ok = false;
    QString error;
    int skippedEntries = 0; // entries refused: outside the folder, links, devices
};

namespace sherpa {

// The most a model archive may unpack to.
inline constexpr qint64 maxUnpackedBytes = qint64(2) * 1024 * 1024 * 1024;

// Unpacks a bzip2-compressed tar archive into `folder`. Only plain files and folders whose
// names stay inside `folder` are written (no absolute names, no "..", no links); the unpacked
// total is capped at `maxBytes`. Runs on any thread.
SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes = maxUnpackedBytes);

// Runs `work` on the global thread pool and resumes the awaiting coroutine on the UI thread with
// its result; `work` gets only what it captured by value.
template<typename T>
QCoro::Task<T> runInWorker(std::function<T()> work)
{
    tts::TtsCompleter<T> done;
    QThreadPool::globalInstance()->start([work = std::move(work), done]() mutable {
        std::exception_ptr error;
        T value{};
        try {
            value = work();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done, value = std::move(value), error]() mutable {
                if (error)
                    done.completeError(error);
                else
                    done.complete(std::move(value));
            },
            Qt::QueuedConnection);
    });
    co_return co_await done.future();
}

} // namespace sherpa
