#pragma once

#include "utils/completer.h"

#include "clock.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

// The five speech engines, in index order; stored in the preferences by their bare names.
enum class TtsEngineType { system, edgeTts, edgeTtsV2, qwenTts, sherpaOnnx };
// The speech player's states.
enum class TtsState { playing, stopped, paused, continued };
// Priorities of background cloud-voice requests.
enum class TtsRequestPriority { critical, high, normal, low };

namespace tts {

// "edgeTtsV2"
QString engineName(TtsEngineType type);
// "TtsEngineType.edgeTtsV2"
QString engineText(TtsEngineType type);
// The engine whose bare name equals `name` exactly.
std::optional<TtsEngineType> engineFromName(const QString &name);
QString stateText(TtsState state);
QString priorityName(TtsRequestPriority priority);

// Rounds to the nearest integer, halves away from zero.
int roundHalfAway(double value);

// The task's value when it finishes within `limit` (on the process clock); none otherwise. The
// task runs on to its end either way; a late value is dropped, and so is its error.
template<typename T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    TtsCompleter<T> result;
    [](QCoro::Task<T> t, TtsCompleter<T> r) -> QCoro::Task<void> {
        try {
            r.complete(co_await std::move(t));
        } catch (...) {
            r.completeError(std::current_exception());
        }
    }(std::move(task), result);
    co_return co_await result.waitFor(limit);
}

} // namespace tts
