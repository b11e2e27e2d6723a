#pragma once

#include <qcoro/qcorotask.h>

// Start-up work that the first frame does not need can wait for it. The start sequence marks a
// frame as pending before the services start, and the root view marks it shown once it is on
// screen (or after its fallback, for a window that never draws). Without a pending frame (tests,
// a process without a window) waiting ends at once.
namespace FirstFrame {

void markPending();
void markShown();
bool isPending();
// Resolves once the pending frame is shown; at once when none is pending.
QCoro::Task<void> shown();

} // namespace FirstFrame
