#include "speech_plugin_client/flutter_plugin_tonvex.h"

#include "base/api/json_input.h"

#include "container.h"

#include <QJsonDocument>
#include <QtDebug>

#include <cmath>

#ifndef ZORKAMO_EVAL_APP_KEY
#define ZORKAMO_EVAL_APP_KEY "zorkamo000000000"
#endif
#ifndef ZORKAMO_EVAL_SECRET_KEY
#define ZORKAMO_EVAL_SECRET_KEY "00000000000000000000000000000000"
#endif

namespace {

using Json = nlohmann::ordered_json;

// An event's arguments that cannot be read; goes back to the plugin as an error reply.
class EventError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The "result" entry of an event's argument map, absent when there is none (or it is null).
std::optional<QVariant> resultOf(const QVariant &arguments)
{
    const QVariantMap map = arguments.toMap();
    const auto it = map.constFind(QStringLiteral("result"));
    if (it == map.constEnd() || it->isNull())
        return std::nullopt;
    return *it;
}

QString textOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        throw EventError(std::string("result is not a text but ") + value.typeName());
    return value.toString();
}

Json objectOf(const QString &text)
{
    Json json = JsonInput::parse(text.toStdString()).value_or(Json());
    if (!json.is_object())
        throw EventError("result is not a JSON object: " + text.toStdString());
    return json;
}

double numberOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        throw EventError(std::string(key) + " is not a number");
    return it->get<double>();
}

// A whole number; a real one is truncated toward zero.
int wholeNumberOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        throw EventError(std::string(key) + " is not a number");
    if (it->is_number_float())
        return static_cast<int>(std::trunc(it->get<double>()));
    return it->get<int>();
}

} // namespace


FlutterPluginTonvex::FlutterPluginTonvex() : m_channel(channelName) {}

FlutterPluginTonvex &FlutterPluginTonvex::instance()
{
    return zf::Container::instance().service<FlutterPluginTonvex>([] { return new FlutterPluginTonvex; });
}

QString FlutterPluginTonvex::appKey()
{
    const QString key = qEnvironmentVariable(appKeyVariable);
    return key.isEmpty() ? QStringLiteral(ZORKAMO_EVAL_APP_KEY) : key;
}

QString FlutterPluginTonvex::secretKey()
{
    const QString key = qEnvironmentVariable(secretKeyVariable);
    return key.isEmpty() ? QStringLiteral(ZORKAMO_EVAL_SECRET_KEY) : key;
}

QCoro::Task<QVariant> FlutterPluginTonvex::initEngine(TnvxEngineSetting &setting, OnInitEngineListener listener)
{
    m_onInitEngineListener = std::move(listener);
    if (!setting.engineType)
        setting.engineType = QStringLiteral("cloud");
    QVariantMap arguments;
    arguments.insert(QStringLiteral("appKey"), appKey());
    arguments.insert(QStringLiteral("secretKey"), secretKey());
    arguments.insert(QStringLiteral("userId"), QStringLiteral("russian_user"));
    arguments.insert(QStringLiteral("setting"), JsonInput::toVariant(setting.toJson()));
    arguments.insert(QStringLiteral("needPermission"), true);
    return _invokeMethod(QStringLiteral("Tonvex.InitEngine"), std::move(arguments));
}

QCoro::Task<TnvxEngineStatus> FlutterPluginTonvex::getEngineStatus()
{
    QString method = QStringLiteral("Tonvex.GetEngineStatus");
    QVariantMap arguments;
    const QVariant answer = co_await _invokeMethod(std::move(method), std::move(arguments));
    if (answer.typeId() != QMetaType::QString)
        throw PlatformException(QStringLiteral("INVALID_ANSWER"), QStringLiteral("engine status is not a text"), answer);
    co_return answer.toString() == QLatin1String("true") ? TnvxEngineStatus::INITIALIZED : TnvxEngineStatus::UNINITIALIZED;
}

QCoro::Task<QVariant> FlutterPluginTonvex::start(const TnvxRecordSetting &setting, OnRecordListener listener)
{
    m_onRecordListener = std::move(listener);
    QVariantMap arguments;
    // Compact, non-ASCII letters as they are.
    arguments.insert(QStringLiteral("setting"), QString::fromStdString(setting.toJson().dump()));
    return _invokeMethod(QStringLiteral("Tonvex.Start"), std::move(arguments));
}

QCoro::Task<QVariant> FlutterPluginTonvex::stop() { return _invokeMethod(QStringLiteral("Tonvex.Stop"), QVariantMap()); }

QCoro::Task<QVariant> FlutterPluginTonvex::_invokeMethod(QString method, QVariantMap arguments)
{
    // The in-process channel hands the plugin a keyed map; the plugin reads the arguments by name.
    const QVariantMap copy = arguments;
    m_channel.setMethodCallHandler(&FlutterPluginTonvex::_handler);
    const zf::MethodResult result = co_await m_channel.invokeMethod(method, copy);
    switch (result.kind) {
    case zf::MethodResult::Kind::Success: co_return result.value;
    case zf::MethodResult::Kind::Error: throw PlatformException(result.errorCode, result.errorMessage, result.errorDetails);
    case zf::MethodResult::Kind::NotImplemented:
        throw PlatformException(QStringLiteral("NOT_IMPLEMENTED"), QStringLiteral("the plugin does not know ") + method);
    }
    co_return QVariant();
}

QCoro::Task<zf::MethodResult> FlutterPluginTonvex::_handler(zf::MethodCall call)
{
    co_return instance().handleEvent(call);
}

zf::MethodResult FlutterPluginTonvex::handleEvent(const zf::MethodCall &call)
{
    const QString &method = call.method;
    const auto *init = m_onInitEngineListener ? &*m_onInitEngineListener : nullptr;
    const auto *record = m_onRecordListener ? &*m_onRecordListener : nullptr;
    const auto callIf = [](const std::function<void()> &callback) {
        if (callback)
            callback();
    };
    try {
        if (method == QLatin1String("onStartInitEngine")) {
            if (init)
                callIf(init->onStartInitEngine);
        } else if (method == QLatin1String("onInitEngineSuccess")) {
            if (init)
                callIf(init->onInitEngineSuccess);
        } else if (method == QLatin1String("onInitEngineFailed")) {
            if (init)
                callIf(init->onInitEngineFailed);
        } else if (method == QLatin1String("onStart")) {
            if (record)
                callIf(record->onStart);
        } else if (method == QLatin1String("onStartRecordFail")) {
            if (const auto result = resultOf(call.arguments); result && record && record->onStartRecordFail)
                record->onStartRecordFail(textOf(*result));
        } else if (method == QLatin1String("onPause")) {
        } else if (method == QLatin1String("onTick")) {
            if (const auto result = resultOf(call.arguments)) {
                const Json tick = objectOf(textOf(*result));
                if (record && record->onTick)
                    record->onTick(numberOf(tick, "millisUntilFinished"), numberOf(tick, "percentUntilFinished"));
            }
        } else if (method == QLatin1String("onRecordEnd")) {
            if (record)
                callIf(record->onRecordEnd);
        } else if (method == QLatin1String("onRecording")) {
            if (const auto result = resultOf(call.arguments)) {
                const QString text = textOf(*result);
                const Json recording = objectOf(text);
                std::optional<int> vadStatus;
                if (text.contains(QLatin1String("sound_intensity")) && text.contains(QLatin1String("vad_status")))
                    vadStatus = wholeNumberOf(recording, "vad_status");
                const int soundIntensity = wholeNumberOf(recording, "sound_intensity");
                if (record && record->onRecording)
                    record->onRecording(soundIntensity, vadStatus);
            }
        } else if (method == QLatin1String("onScore")) {
            // One text, the arguments straight after the colon.
            qDebug().noquote() << QStringLiteral("flutter onScore:")
                                      + QString::fromUtf8(QJsonDocument::fromVariant(call.arguments).toJson(QJsonDocument::Compact));
            if (const auto result = resultOf(call.arguments); result && record && record->onScore)
                record->onScore(textOf(*result));
        } else if (method == QLatin1String("onPlayTick")) {
            if (const auto result = resultOf(call.arguments))
                objectOf(textOf(*result));
        }
        // "onPlayStart", "onPlayEnd", "onPlayStartFail" and unknown events: nothing to do.
    } catch (const EventError &error) {
        return zf::MethodResult::error(QStringLiteral("INVALID_EVENT"), QString::fromUtf8(error.what()));
    }
    return zf::MethodResult::success();
}
