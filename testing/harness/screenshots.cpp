#include "screenshots.h"

namespace zt {

QString screenshotPath(const QString &name)
{
    // Defined for this file alone, so the other test sources compile the same in every checkout.
    return QStringLiteral(ZORKAMO_SCREENSHOT_DIR "/") + name;
}

} // namespace zt
