/*
 * Starts the application library inside a Qt Quick view and takes both down in a fixed order.
 * create() checks the path, loads the library, resolves its entry point and only then builds the
 * view; run() later calls that entry point with the engine. Registrars are made on demand in
 * between and belong to the engine. Router and Container are shared singletons that the engine's
 * destructor resets, so they do not outlive it with stale contents.
 */
#include "engine.h"

#include "container.h"
#include "router.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>

namespace zf {

void prepareForWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (const auto api = QQuickWindow::graphicsApi(); api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

namespace {
// Held in a function-local static, so the note is constructed on first use, whatever the order of
// static initialisation.
QString &sceneGraphNoteSlot()
{
    static QString note;
    return note;
}
} // namespace

void setSceneGraphNote(const QString &note) { sceneGraphNoteSlot() = note; }

QString sceneGraphNote() { return sceneGraphNoteSlot(); }

Engine::Engine(EngineProject project) : m_project(std::move(project)) {}

// ~QObject would delete the children as well, but only after the members, m_library among them,
// are gone; hence the explicit deletion at the end.
Engine::~Engine()
{
    disconnect(m_frameConnection);
    // The pages go first, then the routes and services they used, all while Qt and the
    // application library are still there.
    m_view.reset();
    Router::instance().reset();
    Container::instance().reset();
    m_registrars.clear();
    // Plugins and application objects parented to the engine must go before the library too.
    qDeleteAll(findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly));
}

std::unique_ptr<Engine> Engine::create(const EngineProject &project, QString *error)
{
    auto fail = [error](const QString &why) -> std::unique_ptr<Engine> {
        if (error)
            *error = why;
        return nullptr;
    };
    // Both path checks come before an engine exists, so failing here leaves Router and Container
    // untouched.
    const QFileInfo library(project.applicationLibraryPath);
    if (!library.isAbsolute())
        return fail(QStringLiteral("application library path is not absolute: %1").arg(project.applicationLibraryPath));
    if (!library.isFile())
        return fail(QStringLiteral("application library not found: %1").arg(project.applicationLibraryPath));

    // From here on a failure destroys this engine, so the destructor runs without a view and
    // resets Router and Container too. The constructor is private, which rules out make_unique.
    std::unique_ptr<Engine> engine(new Engine(project));
    engine->m_library.setFileName(library.absoluteFilePath());
    if (!engine->m_library.load())
        return fail(engine->m_library.errorString());
    const QByteArray symbol = project.entrypoint.isEmpty() ? QByteArray(defaultEntrypoint) : project.entrypoint.toUtf8();
    // The symbol is looked up by its plain name and cast unchecked: the library must export it
    // unmangled and with the EntryPoint signature.
    engine->m_entry = reinterpret_cast<EntryPoint>(engine->m_library.resolve(symbol.constData()));
    if (!engine->m_entry)
        return fail(QStringLiteral("entry point %1 missing in %2").arg(QString::fromUtf8(symbol), library.fileName()));

    engine->m_view = std::make_unique<QQuickView>();
    engine->m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    if (!project.assetsPath.isEmpty())
        engine->m_view->engine()->addImportPath(project.assetsPath);
    return engine;
}

QQuickView *Engine::view() const { return m_view.get(); }

QQmlEngine *Engine::qmlEngine() const { return m_view ? m_view->engine() : nullptr; }

PluginRegistrar *Engine::registrarForPlugin(const QString &pluginName)
{
    // operator[] adds an empty slot for a new name, so asking again for the same plugin returns
    // the same registrar and lists the name once.
    auto &slot = m_registrars[pluginName];
    if (!slot) {
        slot = std::make_unique<PluginRegistrar>(pluginName, this);
        m_pluginOrder << pluginName;
    }
    return slot.get();
}

bool Engine::run(QString *error)
{
    // A missing entry point counts as -1, so the message then ends in "(-1)"; on success the error
    // text is left alone.
    const int rc = m_entry ? m_entry(this) : -1;
    if (rc != 0 && error)
        *error = QStringLiteral("application entry point refused to start (%1)").arg(rc);
    return rc == 0;
}

void Engine::setNextFrameCallback(std::function<void()> callback)
{
    // A new callback replaces one still waiting, which then never runs; an empty one just cancels.
    // No frame is requested here, so an unchanging scene may also need forceRedraw().
    disconnect(m_frameConnection);
    m_nextFrame = std::move(callback);
    if (!m_nextFrame || !m_view)
        return;
    // frameSwapped can be emitted on the render thread; the queued connection brings the callback
    // to the engine's thread. Disconnecting and moving the callback out first lets it call
    // setNextFrameCallback() again for the following frame.
    m_frameConnection = connect(m_view.get(), &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_frameConnection);
        if (auto callback = std::move(m_nextFrame))
            callback();
    }, Qt::QueuedConnection);
}

void Engine::forceRedraw()
{
    if (m_view)
        m_view->update();
}

void Engine::reloadSystemFonts()
{
    // Qt's font database follows the system font configuration by itself; what is left is to
    // lay the scene out again with the fonts as they are now.
    if (m_view)
        m_view->update();
}

} // namespace zf
