#pragma once

#include "engine.h"

namespace host {

// Registration names of the host's plugins, in the order they are registered.
extern const char *const kPluginOrder[9];

// Registers every plugin of the host with the engine, in the fixed order above.
void registerAllPlugins(zf::PluginRegistry &registry);

} // namespace host
