#pragma once

#include "speech/tts_types.h"
#include "fatal_signal_record.h"

#include <QCoreApplication>
#include <QString>
#include <QThreadPool>

#include <functional>

// Result of unpacking a voice-model archive (copied out of the worker).
struct SherpaExtractResult
{
    bool ok = false;
    QString error;
};

namespace sherpa {

// The most a model archive may unpack to. The voices of the catalogue unpack to about 80 MB (the
// Russian medium voices: a 63 MB model with its phoneme data) and about 140 MB (the Chinese ones:
// a 116 MB model with lexicon and dictionary files); 256 MiB leaves room for a larger build of a
// voice and stops a bomb long before it fills a disk.
inline constexpr qint64 maxUnpackedBytes = qint64(256) * 1024 * 1024;

// The most entries (files and folders) a model archive may hold. A Russian voice carries, beside
// its model, token table and model card, espeak-ng's phoneme data: about 530 entries (Debian's
// espeak-ng-data of the same release holds 488 files in 38 folders); a Chinese voice, its model,
// lexicon, token table, rule files and dictionary folder, about 30. 1000 leaves room for a newer
// phoneme data set and refuses an archive of many empty files before they fill the folder.
inline constexpr int maxArchiveEntries = 1000;

// Unpacks a bzip2-compressed tar archive into `folder`, whole or not at all. The entries go to a
// fresh folder beside it ("<folder>.unpacking") and are moved into `folder` (replacing what has
// the same name there) only once every entry is unpacked; on any failure nothing of the archive
// remains. An archive with an unsafe entry is refused as a whole: a name that is absolute or
// leaves the folder (".."), a symbolic or hard link, a device or anything else but a plain file
// or a folder. The unpacked total is capped at `maxBytes`, the number of entries at `maxEntries`.
// Runs on any thread.
SherpaExtractResult extractTarBz2(const QString &archivePath, const QString &folder, qint64 maxBytes = maxUnpackedBytes,
                                  int maxEntries = maxArchiveEntries);

// Runs `work` on the global thread pool and resumes the awaiting coroutine on the UI thread with
// its result; `work` gets only what it captured by value.
template<typename T>
QCoro::Task<T> runInWorker(std::function<T()> work)
{
    tts::TtsCompleter<T> done;
    QThreadPool::globalInstance()->start([work = std::move(work), done]() mutable {
        zf::FatalSignalRecord::coverThread();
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
