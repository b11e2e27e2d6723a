#pragma once

#include <functional>

// Callbacks for the engine's initialisation events; any may be left empty.
struct OnInitEngineListener
{
    std::function<void()> onStartInitEngine;
    std::function<void()> onInitEngineSuccess;
    std::function<void()> onInitEngineFailed;
};
