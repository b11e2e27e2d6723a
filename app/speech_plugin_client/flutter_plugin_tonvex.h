#pragma once

#include "speech_plugin_client/const/tnvx_engine_status.h"
#include "speech_plugin_client/listener/on_init_engine_listener.h"
#include "speech_plugin_client/listener/on_record_listener.h"
#include "speech_plugin_client/setting/tnvx_engine_setting.h"
#include "speech_plugin_client/setting/tnvx_record_setting.h"

#include "method_channel.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

// A call on the speech plugin channel that no plugin served or that the plugin answered with an
// error (or with a value of the wrong kind).
class PlatformException : public std::runtime_error
{
public:
    PlatformException(QString code, QString message, QVariant details = {})
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
          code(std::move(code)), message(std::move(message)), details(std::move(details))
    {
    }
    QString code;
    QString message;
    QVariant details;
};

// The application's side of the speech-evaluation plugin: initialises the engine, asks its
// status, starts and stops recordings, and hands the plugin's events to the listener that the
// last initialisation or start registered. One instance for the process; UI thread only.
class FlutterPluginTonvex
{
public:
    static inline const QString channelName = QStringLiteral("flutter_plugin_tonvex");
    // Run-time overrides of the build's evaluation keys.
    static constexpr const char *appKeyVariable = "ZORKAMO_EVAL_APP_KEY";
    static constexpr const char *secretKeyVariable = "ZORKAMO_EVAL_SECRET_KEY";

    static FlutterPluginTonvex &instance();

    // Makes `listener` the init listener, fills in "cloud" when `setting` has no engine type
    // (the caller's object keeps it) and asks the plugin to make the engine. Readiness arrives
    // as an event.
    QCoro::Task<QVariant> initEngine(TnvxEngineSetting &setting, OnInitEngineListener listener);
    // Only the exact answer "true" means initialised.
    QCoro::Task<TnvxEngineStatus> getEngineStatus();
    // Makes `listener` the record listener and starts a recording; the score arrives as an event.
    QCoro::Task<QVariant> start(const TnvxRecordSetting &setting, OnRecordListener listener);
    QCoro::Task<QVariant> stop();

    // The one path of outgoing calls; installs `_handler` on the channel first.
    QCoro::Task<QVariant> _invokeMethod(QString method, QVariantMap arguments);
    // Serves the plugin's events.
    static QCoro::Task<zf::MethodResult> _handler(zf::MethodCall call);

private:
    FlutterPluginTonvex();
    static QString appKey();
    static QString secretKey();
    zf::MethodResult handleEvent(const zf::MethodCall &call);

    zf::MethodChannel m_channel;
    std::optional<OnInitEngineListener> m_onInitEngineListener;
    std::optional<OnRecordListener> m_onRecordListener;
};
