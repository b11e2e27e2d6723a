#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

namespace NextFrame {

// The application's window on screen, or none (no GUI application, or every window hidden):
// the last visible Qt Quick top-level window.
QQuickWindow *shownWindow();

// Runs `step` once, after `window` has drawn its next frame (asking it for one), in the event loop
// after that frame; not at all when `context` is gone by then.
void after(QQuickWindow *window, const QObject *context, std::function<void()> step);

} // namespace NextFrame
