#pragma once

#include <QObject>
#include <QSignalSpy>
#include <QStringList>

// Records the toasts the application asks for while it lives: a host stands in for the window's
// overlay, so the toast centre shows (and spaces) them as it would in the application. Made after
// the fixture's set-up, which resets the toast centre's state.
namespace zt {

class ToastRecorder
{
public:
    ToastRecorder();
    ~ToastRecorder();
    ToastRecorder(const ToastRecorder &) = delete;
    ToastRecorder &operator=(const ToastRecorder &) = delete;

    // The messages so far, oldest first.
    QStringList messages() const;
    // Their titles, in the same order.
    QStringList titles() const;
    // Forgets them.
    void clear();
    // Forgets them, and the toast centre's memory of recent toasts with them.
    void reset();

private:
    QObject m_host;
    QSignalSpy m_spy;
};

} // namespace zt
