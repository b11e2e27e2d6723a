#include "first_frame.h"

#include "utils/completer.h"

#include <optional>

namespace {

// The frame being waited for; none when no frame is pending.
std::optional<tts::TtsCompleter<bool>> &pending()
{
    static std::optional<tts::TtsCompleter<bool>> frame;
    return frame;
}

} // namespace

namespace FirstFrame {

void markPending()
{
    if (!pending())
        pending().emplace();
}

void markShown()
{
    if (!pending())
        return;
    // Waiters resume from the completer; the slot is cleared first, so a waiter that asks again
    // finds no frame pending.
    tts::TtsCompleter<bool> frame = *pending();
    pending().reset();
    frame.complete(true);
}

bool isPending() { return pending().has_value(); }

QCoro::Task<void> shown()
{
    if (!pending())
        co_return;
    const tts::TtsCompleter<bool> frame = *pending();
    QCoro::Task<bool> done = frame.future();
    co_await done;
}

} // namespace FirstFrame
