#include "host_window.h"

#include "plugin_registrant.h"
#include "plugins/plugins.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickView>
#include <QScreen>
#include <QShortcut>

Q_LOGGING_CATEGORY(lcHost, "zorkamo.host", QtWarningMsg)

namespace host {

EngineWindow::EngineWindow(zf::EngineProject project) : m_project(std::move(project)) {}

EngineWindow::~EngineWindow() { onDestroyed(); }

std::optional<QString> probeOpenGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

SceneGraphChoice applySceneGraphChoice()
{
    const SceneGraphChoice choice = chooseSceneGraph(qEnvironmentVariable("QT_QUICK_BACKEND"),
                                                     qEnvironmentVariable("QSG_RHI_BACKEND"), probeOpenGlRenderer);
    QString drawnBy;
    switch (choice.sceneGraph) {
    case SceneGraph::Software:
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        drawnBy = QStringLiteral("Qt Quick software renderer");
        break;
    case SceneGraph::OpenGL:
        // As before the probe: Qt's default on this platform, OpenGL since prepareForWebEngine.
        drawnBy = QStringLiteral("OpenGL");
        break;
    case SceneGraph::NamedByVariable:
        drawnBy = QStringLiteral("as Qt's variable names");
        break;
    }
    const QString note = drawnBy + QStringLiteral(" (") + choice.reason + u')';
    zf::setSceneGraphNote(note);
    qCInfo(lcHost).noquote() << "scene graph:" << note;
    return choice;
}

zf::EngineProject bundleProject(const QString &dataFolder, QStringList arguments)
{
    zf::EngineProject project;
    project.assetsPath = dataFolder + QStringLiteral("/qml");
    project.icuDataPath = dataFolder + QStringLiteral("/icudtl.dat");
    project.applicationLibraryPath = dataFolder + QStringLiteral("/app.so");
    project.entrypointArguments = std::move(arguments);
    return project;
}

void closeOnQuitShortcut(QWindow *window)
{
    // The platform's own quit keys, and Ctrl+Q where the platform's key scheme has none (a
    // generic or offscreen theme binds quit to nothing).
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q); !keys.contains(ctrlQ))
        keys.append(ctrlQ);
    auto *quit = new QShortcut(window);
    quit->setKeys(keys);
    quit->setContext(Qt::WindowShortcut);
    QObject::connect(quit, &QShortcut::activated, window, &QWindow::close);
}

bool EngineWindow::openWindow(const QString &title, QPoint origin, QSize size)
{
    onDestroyed();
    if (!onCreated())
        return false;

    QQuickView *view = m_engine->view();
    view->setTitle(title);

    // Place by the DPI of the screen nearest to the unscaled origin (on none of them, the closest). Qt positions windows in
    // device-independent pixels, so the device geometry is divided by the screen's own ratio.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> geometries;
    for (const QScreen *candidate : screens)
        geometries << candidate->geometry();
    const int nearest = nearestScreen(origin, geometries);
    QScreen *screen = nearest >= 0 ? screens[nearest] : QGuiApplication::primaryScreen();
    const unsigned dpi = screen ? unsigned(screen->logicalDotsPerInch() * screen->devicePixelRatio() + 0.5) : 96u;
    const WindowRect device = scaleForDpi({origin.x(), origin.y(), size.width(), size.height()}, dpi);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    view->setGeometry(QRect(int(device.x / ratio), int(device.y / ratio), int(device.width / ratio),
                            int(device.height / ratio)));
    qCInfo(lcHost) << "window" << device.x << device.y << device.width << device.height << "at dpi" << dpi;

    view->installEventFilter(this);
    closeOnQuitShortcut(view);
    // A window that is not shown draws nothing, so the window is mapped fully transparent and
    // becomes visible with the first frame.
    view->setOpacity(0.0);
    m_engine->setNextFrameCallback([this] { showNormal(); });
    view->show();
    m_engine->forceRedraw();
    return true;
}

bool EngineWindow::onCreated()
{
    QString error;
    m_engine = zf::Engine::create(m_project, &error);
    if (!m_engine) {
        m_error = error;
        return false;
    }
    registerAllPlugins(*m_engine);
    registerDeepLinkPlugin(m_engine->registrarForPlugin(QStringLiteral("deep_link")));
    if (!m_engine->run(&error)) {
        m_error = error;
        m_engine.reset();
        return false;
    }
    return true;
}

void EngineWindow::onDestroyed()
{
    if (m_engine && m_engine->view())
        m_engine->view()->removeEventFilter(this);
    m_engine.reset();
}

bool EngineWindow::showNormal()
{
    if (!m_engine)
        return false;
    QQuickView *view = m_engine->view();
    const bool wasShown = m_shown;
    view->setOpacity(1.0);
    view->showNormal();
    if (!m_shown) {
        m_shown = true;
        qCInfo(lcHost) << "first frame shown";
        emit firstFrameShown();
    }
    return wasShown;
}

bool EngineWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_engine && watched == m_engine->view()) {
        switch (event->type()) {
        case QEvent::Close:
            if (m_quitWhenClosed)
                QCoreApplication::exit(0);
            break;
        case QEvent::ApplicationFontChange:
            m_engine->reloadSystemFonts();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace host
