#pragma once

#include "engine.h"
#include "method_channel.h"

#include "tonvexEngine.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <string>

namespace host {

// The exports of the speech-engine wrapper that the plugin drives. The real one is the shared
// library loaded at run time; tests give the plugin a fake.
class TonvexWrapper
{
public:
    virtual ~TonvexWrapper() = default;
    virtual tonvexEngine *newEngine(const char *cfg, tonvexEngine_callback cb, const void *usrdata) = 0;
    virtual int deleteEngine(tonvexEngine *engine) = 0;
    virtual int start(tonvexEngine *engine, const char *param, char id[64], tonvexEngine_callback cb,
                      const void *usrdata) = 0;
    virtual int stop(tonvexEngine *engine) = 0;
    virtual int engineStatus(tonvexEngine *engine) = 0;
    // The file of the engine's last recording; empty when there is none.
    virtual std::string lastRecordPath(tonvexEngine *engine) = 0;
};

// Loads the wrapper library at `path` and binds its exports. The library stays loaded for the
// rest of the process: its event threads may still run after an engine was deleted. Answers null
// with the reason in `error` when the library or one of its exports is missing.
std::shared_ptr<TonvexWrapper> loadTonvexWrapper(const QString &path, QString *error);

// The wrapper library beside the running program.
QString defaultTonvexWrapperPath();

// Environment variable naming the plugin's settings file (a JSON object whose members are laid
// under the core configuration that the plugin builds, e.g. {"vendor": {...}, "cloud": {...}}).
inline constexpr const char *kSpeechSettingsVariable = "ZORKAMO_SPEECH_SETTINGS";

// Serves the speech-evaluation channel: makes the wrapper engine, starts and stops recordings,
// and passes the wrapper's events back to the application on the UI thread.
//
// Methods: "Tonvex.InitEngine" {appKey, secretKey, userId, setting, needPermission},
// "Tonvex.GetEngineStatus" (answers "true" or "false"), "Tonvex.Start" {setting: JSON text},
// "Tonvex.Stop" (answers the path of the finished recording's file, or nothing). Events sent to
// the application: "onStartInitEngine", "onInitEngineSuccess", "onInitEngineFailed", "onStart", "onStartRecordFail" {result}, "onRecordEnd", "onScore" {result}.
class SpeechEvaluationPlugin : public QObject
{
public:
    using WrapperLoader = std::function<std::shared_ptr<TonvexWrapper>(QString *error)>;

    SpeechEvaluationPlugin(QObject *parent, WrapperLoader loader);
    ~SpeechEvaluationPlugin() override;

private:
    QCoro::Task<zf::MethodResult> handle(zf::MethodCall call);
    zf::MethodResult initEngine(const QVariantMap &args);
    zf::MethodResult engineStatus();
    zf::MethodResult start(const QVariantMap &args);
    zf::MethodResult stop();

    void releaseEngine();
    void onWrapperEvent(quintptr token, int type, const QByteArray &message);
    void notify(const QString &method, const QVariantMap &args = {});

    static int wrapperCallback(const void *usrdata, const char *id, int type, const void *message, int size);

    zf::MethodChannel m_channel;
    WrapperLoader m_loader;
    std::shared_ptr<TonvexWrapper> m_wrapper;
    tonvexEngine *m_engine = nullptr;
    // Identifies the current engine's events; 0 while there is none. Passed as the wrapper's
    // user data instead of a pointer, so late events of a deleted engine find nothing.
    quintptr m_token = 0;
    QString m_userId;
};

} // namespace host
