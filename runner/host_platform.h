#pragma once

// The few operating-system decisions of the host program, as pure functions so they can be
// tested on any machine: window placement by the monitor's DPI, the title-bar theme rule and the
// conversion of command-line arguments.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect &) const = default;
};

// Logical pixels to device pixels for a monitor of `dpi` (96 is 100 %), each value truncated
// toward zero.
WindowRect scaleForDpi(const WindowRect &logical, unsigned dpi);

// The title bar follows the user's application theme: "apps use light theme" 0 means dark,
// any other value light; no value leaves the system's default (nullopt).
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

// The desktop's colour-scheme preference (0 no preference, 1 prefer dark, 2 prefer light) in
// the terms of the rule above; nullopt when unknown.
std::optional<std::uint32_t> appsUseLightThemeFromColorScheme(std::optional<std::uint32_t> colorScheme);

// UTF-16 to UTF-8; text that is not valid UTF-16 (an unpaired surrogate) gives the empty text.
std::string wideToUtf8(std::u16string_view text);

// The process arguments without the program path, each as UTF-8; an argument that cannot be
// converted is passed as the empty text.
QStringList commandLineArgumentsUtf8(int argc, const char *const *argv);

} // namespace host
