// Where view tests write their screenshots: <build folder>/screenshots.
#pragma once

#include <QString>

class QQuickWindow;

namespace zt {

// The path of `name` in the screenshot folder (the folder itself, ending in '/', for an empty name).
QString screenshotPath(const QString &name);
// The path of look/<name>-<renderer>.png, the renderer being the one `window` draws with
// ("software" for Qt Quick's software renderer, "opengl" for OpenGL, else the API's number), for
// pictures of one page drawn by both put side by side; the folder is made.
QString rendererShotPath(const QQuickWindow &window, const QString &name);

} // namespace zt
