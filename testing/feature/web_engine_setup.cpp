// What Qt WebEngine needs of the application, set before the test main makes it, for the programs
// whose pages embed a web view (the dictionary's web tabs, the stress page's reference tab). As in
// the application, the web engine's QML module loads when the first view is made, so a test that
// never shows one never loads the engine: contexts that share, and OpenGL under Qt Quick unless
// the software renderer was chosen. As root (CI) Chromium runs only without its sandbox.
#include <QCoreApplication>
#include <QQuickWindow>

#include <unistd.h>

namespace {

const bool webEngineReady = [] {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (const auto api = QQuickWindow::graphicsApi();
        api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    return true;
}();

} // namespace
