#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QQmlEngine;
class QQuickView;

namespace zf {

// What Qt WebEngine needs of a program whose pages embed its view, called before the application
// is made. The engine's QML module then loads with the first view (nothing links it): contexts
// that share, and OpenGL under Qt Quick unless the software renderer was chosen.
void prepareForWebEngine();

// What draws the windows and why, as the host program chose it at start (empty when no host did).
void setSceneGraphNote(const QString &note);
QString sceneGraphNote();

// What the host program tells the engine about the application bundle.
struct EngineProject
{
    QString assetsPath;          // the QML modules: the folder the views import from
    QString icuDataPath;
    QString applicationLibraryPath;
    QString entrypoint;          // empty: the library's default entry point
    QStringList entrypointArguments;
    int options[2] = {0, 0};
};

// Handed to one plugin at registration: its name and the object that owns what it creates.
class PluginRegistrar
{
public:
    PluginRegistrar(QString pluginName, QObject *owner) : m_name(std::move(pluginName)), m_owner(owner) {}
    const QString &pluginName() const { return m_name; }
    // Parent for the plugin's objects; destroyed with the engine.
    QObject *owner() const { return m_owner; }

private:
    QString m_name;
    QObject *m_owner;
};

class PluginRegistry
{
public:
    virtual ~PluginRegistry() = default;
    virtual PluginRegistrar *registrarForPlugin(const QString &pluginName) = 0;
};

// The UI engine: the Qt Quick view the application draws into, the QML engine behind it, the
// application library loaded from the bundle, and the registry of the host's plugins.
class Engine final : public QObject, public PluginRegistry
{
    Q_OBJECT
public:
    // The application library's entry point, called once after the plugins are registered.
    // Answers 0 when the application started.
    using EntryPoint = int (*)(Engine *engine);
    static constexpr const char *defaultEntrypoint = "zorkamo_app_main";

    ~Engine() override;

    // Creates the view and loads the application library. On failure answers null and says why.
    static std::unique_ptr<Engine> create(const EngineProject &project, QString *error = nullptr);

    const EngineProject &project() const { return m_project; }
    QQuickView *view() const;
    QQmlEngine *qmlEngine() const;

    PluginRegistrar *registrarForPlugin(const QString &pluginName) override;
    QStringList registeredPlugins() const { return m_pluginOrder; }

    // Starts the application library's entry point. Answers false when the entry point is
    // missing or refused to start.
    bool run(QString *error = nullptr);

    // `callback` runs once, after the next frame has been drawn.
    void setNextFrameCallback(std::function<void()> callback);
    // Schedules a frame even when nothing changed.
    void forceRedraw();
    // Picks up fonts installed or removed while running.
    void reloadSystemFonts();

private:
    explicit Engine(EngineProject project);

    EngineProject m_project;
    std::unique_ptr<QQuickView> m_view;
    QLibrary m_library;
    EntryPoint m_entry = nullptr;
    std::map<QString, std::unique_ptr<PluginRegistrar>> m_registrars;
    QStringList m_pluginOrder;
    std::function<void()> m_nextFrame;
    QMetaObject::Connection m_frameConnection;
};

} // namespace zf
