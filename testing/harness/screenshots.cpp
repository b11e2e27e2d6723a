#include "screenshots.h"

// <build folder>/screenshots (screenshot_dir.cpp).
const char *zorkamoScreenshotDir();

namespace zt {

QString screenshotPath(const QString &name)
{
    return QString::fromUtf8(zorkamoScreenshotDir()) + QLatin1Char('/') + name;
}

} // namespace zt
