#pragma once

#include <QtGlobal>

// Start-up tuning of the UI toolkit, applied by the splash screen's start-up optimiser: the
// picture cache is held to 50 pictures and 25 MiB. The desktop has no system bars to set.
class PerformanceConfig
{
public:
    static constexpr int imageCacheMaximumSize = 50;
    static constexpr qint64 imageCacheMaximumSizeBytes = 26214400;

    static PerformanceConfig &instance();
    void configureForDevice();

private:
    PerformanceConfig() = default;
};
