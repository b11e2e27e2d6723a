#pragma once

#include "reactive.h"

#include <QString>

#include <functional>
#include <optional>

// The process-wide flag "custom_wordbook_changed" that tells the word-book views a custom book
// changed: the custom word-book controller raises it, and each view that shows books reloads and
// lowers it.
namespace CustomWordbookChanges {

inline const QString flagTag = QStringLiteral("custom_wordbook_changed");

// Calls `onChange` with each value the flag takes; when it answers true (it reloaded), the flag is
// lowered again. None when the flag is not registered (yet). The worker belongs to the caller.
std::optional<zf::Worker> listen(std::function<bool(bool raised)> onChange);
// Lowers the flag, when it is registered (a listener that says so in its log once it is down).
void lower();

} // namespace CustomWordbookChanges
