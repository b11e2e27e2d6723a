#pragma once

#include <QString>

#include <functional>
#include <optional>

// Callbacks for a recording's events; any may be left empty.
struct OnRecordListener
{
    std::function<void()> onStart;
    std::function<void(const QString &failure)> onStartRecordFail;
    std::function<void(double millisUntilFinished, double percentUntilFinished)> onTick;
    std::function<void()> onRecordEnd;
    std::function<void(int soundIntensity, std::optional<int> vadStatus)> onRecording;
    // The evaluation result as the core's JSON text.
    std::function<void(const QString &result)> onScore;
};
