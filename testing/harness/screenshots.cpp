#include "screenshots.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

// <build folder>/screenshots (screenshot_dir.cpp).
const char *zorkamoScreenshotDir();

namespace zt {

QString screenshotPath(const QString &name)
{
    return QString::fromUtf8(zorkamoScreenshotDir()) + QLatin1Char('/') + name;
}

QString rendererShotPath(const QQuickWindow &window, const QString &name)
{
    const QSGRendererInterface *renderer = window.rendererInterface();
    const QSGRendererInterface::GraphicsApi api = renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown;
    const QString renderName = api == QSGRendererInterface::Software ? QStringLiteral("software")
                               : api == QSGRendererInterface::OpenGL ? QStringLiteral("opengl")
                                                                     : QString::number(int(api));
    QDir().mkpath(screenshotPath(QStringLiteral("look")));
    return screenshotPath(QStringLiteral("look/%1-%2.png").arg(name, renderName));
}

} // namespace zt
