// Where view tests write their screenshots: <build folder>/screenshots.
#pragma once

#include <QString>

namespace zt {

// The path of `name` in the screenshot folder (the folder itself, ending in '/', for an empty name).
QString screenshotPath(const QString &name);

} // namespace zt
