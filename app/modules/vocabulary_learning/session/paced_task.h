#pragma once

#include "clock.h"

#include <qcoro/qcorotask.h>

#include <chrono>

// A pause as a task, and a task followed by a pause: so that a coroutine of a page can hand
// either to whileAlive like any other awaited task.
inline QCoro::Task<void> pauseFor(std::chrono::milliseconds pause)
{
    co_await zf::delay(pause);
}

inline QCoro::Task<void> thenPause(QCoro::Task<void> task, std::chrono::milliseconds pause)
{
    co_await task;
    co_await zf::delay(pause);
}
