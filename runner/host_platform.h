#pragma once

// The few operating-system decisions of the host program, as pure functions so they can be
// tested on any machine: window placement by the monitor's DPI, the title-bar theme rule, the
// conversion of command-line arguments and the choice of Qt Quick's scene graph.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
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

// The screen nearest to `point` among `screens` (their geometries, in order): the first that
// holds it, else the one with the shortest distance to it (the first of equals); -1 without screens.
int nearestScreen(QPoint point, const QList<QRect> &screens);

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

// What Qt Quick draws the window with: OpenGL (through Qt's RHI), its software renderer, or what
// Qt's own variables name.
enum class SceneGraph { OpenGL, Software, NamedByVariable };

struct SceneGraphChoice
{
    SceneGraph sceneGraph = SceneGraph::OpenGL;
    QString reason; // for the log and the developer page
    bool operator==(const SceneGraphChoice &) const = default;
};

// Whether an OpenGL renderer string names a rasteriser on the CPU (Mesa's llvmpipe, softpipe and
// swrast, and their kind on other systems) rather than a GPU.
bool isSoftwareRasterizer(const QString &glRenderer);

// The scene graph of this run. Qt's own QT_QUICK_BACKEND and QSG_RHI_BACKEND (their values given)
// win, and then the renderer is not probed. Otherwise `probeRenderer` answers the OpenGL driver's
// renderer string, or nothing when no OpenGL context could be made: a GPU keeps OpenGL; a software
// rasteriser, an unreadable renderer or no OpenGL at all gets the software renderer, which draws
// only what changed where OpenGL on the CPU draws the whole window at every frame.
SceneGraphChoice chooseSceneGraph(const QString &quickBackendVariable, const QString &rhiBackendVariable,
                                  const std::function<std::optional<QString>()> &probeRenderer);

} // namespace host
