#pragma once

#include "engine.h"
#include "host_platform.h"

#include <QObject>

#include <memory>

class QQuickView;
class QWindow;

namespace host {

// The renderer string of the OpenGL driver this machine has (GL_RENDERER of a context on an
// offscreen surface), or nothing when no context could be made or made current.
std::optional<QString> probeOpenGlRenderer();

// Before the first window: chooses Qt Quick's scene graph by chooseSceneGraph (probing the driver
// unless Qt's variables name one), sets it, logs it with its reason and keeps the note for the
// developer page (zf::sceneGraphNote).
SceneGraphChoice applySceneGraphChoice();

// What the engine is told about the application bundle in `dataFolder`: its assets (the QML
// modules) in the sub-folder "qml", the ICU data file and the application library beside them,
// the library's default entry point with `arguments`, and no engine options.
zf::EngineProject bundleProject(const QString &dataFolder, QStringList arguments);

// The desktop's quit shortcut (Ctrl+Q) closes `window`, as its title bar's close button does.
void closeOnQuitShortcut(QWindow *window);

// The main window of the host program. Opening it creates the engine, registers the plugins and
// loads the application; the window stays invisible until the engine has drawn its first frame,
// then shows once in its normal state.
class EngineWindow final : public QObject
{
    Q_OBJECT
public:
    explicit EngineWindow(zf::EngineProject project);
    ~EngineWindow() override;

    // Places the window at `origin` with `size` (logical pixels, scaled by the DPI of the screen
    // nearest to the origin) and starts the engine. Answers false when the engine, its view or
    // the application could not be started.
    bool openWindow(const QString &title, QPoint origin, QSize size);

    // Shows the window normally; answers whether it was visible before.
    bool showNormal();
    void setQuitWhenClosed(bool quit) { m_quitWhenClosed = quit; }

    zf::Engine *engine() const { return m_engine.get(); }
    // Why the last openWindow failed.
    const QString &lastError() const { return m_error; }

signals:
    void firstFrameShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool onCreated();
    void onDestroyed();

    zf::EngineProject m_project;
    std::unique_ptr<zf::Engine> m_engine;
    bool m_quitWhenClosed = false;
    bool m_shown = false;
    QString m_error;
};

} // namespace host
