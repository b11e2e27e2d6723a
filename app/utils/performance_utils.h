#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

// The frame-time monitor of development builds keeps two static references: its sampling timer
// and the listener it reports frame times to. Nothing in this build starts a monitor; start-up
// calls dispose() once so that monitoring stays off.
class PerformanceUtils
{
public:
    static inline std::unique_ptr<QTimer> _monitorTimer;
    static inline std::function<void(std::chrono::milliseconds frameTime)> _frameListener;

    // Clears both references; a timer that was running goes with its reference. Never fails.
    static void dispose() noexcept;
};
