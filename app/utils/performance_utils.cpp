#include "utils/performance_utils.h"

void PerformanceUtils::dispose() noexcept
{
    _monitorTimer.reset();
    _frameListener = nullptr;
}
