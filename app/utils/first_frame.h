#pragma once

#include <qcoro/qcorotask.h>

// Start-up work that the first page does not need can wait until it is on screen. The start
// sequence marks a frame as pending before the services start, and the root view marks it shown
// with the first frame that holds the first page (or after its fallback, for a window that never
// draws). Without a pending frame (tests, a process without a window) waiting ends at once.
namespace FirstFrame {

void markPending();
void markShown();
bool isPending();
// Resolves once the pending frame is shown; at once when none is pending.
QCoro::Task<void> shown();

} // namespace FirstFrame
