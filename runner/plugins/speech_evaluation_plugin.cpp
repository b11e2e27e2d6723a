#include "speech_evaluation_plugin.h"

#include "plugins.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcSpeech, "zorkamo.host.speech", QtWarningMsg)

namespace host {

namespace {

using Json = nlohmann::ordered_json;

const QString kInitEngine = QStringLiteral("Tonvex.InitEngine");
const QString kGetEngineStatus = QStringLiteral("Tonvex.GetEngineStatus");
const QString kStart = QStringLiteral("Tonvex.Start");
const QString kStop = QStringLiteral("Tonvex.Stop");

// Wrapper event numbers the plugin passes on.
enum WrapperEvent {
    kCreationBegins = 0,
    kCreated = 1,
    kCreationFailed = 2,
    kMicrophoneOpened = 3,
    kStartRefused = 4,
    kRecordingStopped = 5,
    kCoreMessage = 7,
};

// ---- the real wrapper ----------------------------------------------------------------------

struct TonvexExports
{
    decltype(&tonvexEngine_new) create = nullptr;
    decltype(&tonvexEngine_delete) destroy = nullptr;
    decltype(&tonvexEngine_start) start = nullptr;
    decltype(&tonvexEngine_stop) stop = nullptr;
    decltype(&tonvexEngine_get_engine_status) status = nullptr;
    decltype(&tonvexEngine_get_last_record_path) lastRecordPath = nullptr;
};

class LoadedTonvexWrapper final : public TonvexWrapper
{
public:
    explicit LoadedTonvexWrapper(TonvexExports exports) : m_exports(exports) {}
    tonvexEngine *newEngine(const char *cfg, tonvexEngine_callback cb, const void *usrdata) override
    {
        return m_exports.create(cfg, cb, usrdata);
    }
    int deleteEngine(tonvexEngine *engine) override { return m_exports.destroy(engine); }
    int start(tonvexEngine *engine, const char *param, char id[64], tonvexEngine_callback cb,
              const void *usrdata) override
    {
        return m_exports.start(engine, param, id, cb, usrdata);
    }
    int stop(tonvexEngine *engine) override { return m_exports.stop(engine); }
    int engineStatus(tonvexEngine *engine) override { return m_exports.status(engine); }
    std::string lastRecordPath(tonvexEngine *engine) override
    {
        const char *path = nullptr;
        int length = 0;
        if (m_exports.lastRecordPath(engine, &path, &length) != 0 || !path || length <= 0)
            return {};
        return std::string(path, std::size_t(length));
    }

private:
    TonvexExports m_exports;
};

template<typename F>
bool bind(void *library, const char *name, F &target, QString *missing)
{
    target = reinterpret_cast<F>(dlsym(library, name));
    if (!target)
        *missing = QString::fromLatin1(name);
    return target != nullptr;
}

// ---- routing of wrapper events to the UI thread ----------------------------------------------

// Which plugin receives the events of which engine token. Made once and never destroyed: the
// wrapper's threads may deliver events while the process is already shutting down.
struct EventRoutes
{
    std::mutex mutex;
    std::unordered_map<quintptr, SpeechEvaluationPlugin *> receivers;
    quintptr lastToken = 0;
};

EventRoutes &routes()
{
    static auto *instance = new EventRoutes;
    return *instance;
}

quintptr registerReceiver(SpeechEvaluationPlugin *plugin)
{
    EventRoutes &r = routes();
    std::lock_guard lock(r.mutex);
    const quintptr token = ++r.lastToken;
    r.receivers.emplace(token, plugin);
    return token;
}

void unregisterReceiver(quintptr token)
{
    EventRoutes &r = routes();
    std::lock_guard lock(r.mutex);
    r.receivers.erase(token);
}

// ---- configuration texts ---------------------------------------------------------------------

// The plugin's own settings: the JSON object in the file named by the environment, else none
// (the core then runs on its built-in defaults).
Json readSettings()
{
    const QString path = qEnvironmentVariable(kSpeechSettingsVariable);
    if (path.isEmpty())
        return Json::object();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSpeech).noquote() << "speech settings file" << path << "unreadable:" << file.errorString();
        return Json::object();
    }
    Json settings = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!settings.is_object()) {
        qCWarning(lcSpeech).noquote() << "speech settings file" << path << "is not a JSON object; ignored";
        return Json::object();
    }
    return settings;
}

// The core configuration: the settings file's members, with the application's keys.
std::string coreConfiguration(const QVariantMap &args)
{
    Json cfg = Json::object();
    cfg["appKey"] = args.value(QStringLiteral("appKey")).toString().toStdString();
    cfg["secretKey"] = args.value(QStringLiteral("secretKey")).toString().toStdString();
    const Json settings = readSettings();
    for (const auto &[key, value] : settings.items()) {
        if (key != "appKey" && key != "secretKey")
            cfg[key] = value;
    }
    // The cloud engine runs on the core's built-in servers unless the settings name others.
    const QString engineType = args.value(QStringLiteral("setting")).toMap().value(QStringLiteral("engineType")).toString();
    if (engineType == QLatin1String("cloud") && !cfg.contains("cloud"))
        cfg["cloud"] = Json::object();
    return cfg.dump();
}

// Adds the members of `defaults` that `object[key]` lacks; makes `object[key]` when missing.
void fillIn(Json &object, const char *key, const Json &defaults)
{
    Json &member = object[key];
    if (member.is_null())
        member = Json::object();
    if (!member.is_object())
        return;
    for (const auto &[name, value] : defaults.items()) {
        if (!member.contains(name))
            member[name] = value;
    }
}

// The start parameters: the application's setting ({"request": {...}}) with the user and the
// recording format the engine records in.
std::optional<std::string> startParameters(const QString &settingText, const QString &userId)
{
    Json param = Json::parse(settingText.toStdString(), nullptr, false);
    if (!param.is_object())
        return std::nullopt;
    Json app = Json::object();
    app["userId"] = userId.toStdString();
    fillIn(param, "app", app);
    Json audio = Json::object();
    audio["audioType"] = "wav";
    audio["sampleRate"] = 16000;
    audio["channel"] = 1;
    audio["sampleBytes"] = 2;
    fillIn(param, "audio", audio);
    return param.dump();
}

} // namespace

std::shared_ptr<TonvexWrapper> loadTonvexWrapper(const QString &path, QString *error)
{
    // Never closed: events run on the library's own detached threads.
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        *error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    TonvexExports exports;
    QString missing;
    if (!bind(library, "tonvexEngine_new", exports.create, &missing)
        || !bind(library, "tonvexEngine_delete", exports.destroy, &missing)
        || !bind(library, "tonvexEngine_start", exports.start, &missing)
        || !bind(library, "tonvexEngine_stop", exports.stop, &missing)
        || !bind(library, "tonvexEngine_get_engine_status", exports.status, &missing)
        || !bind(library, "tonvexEngine_get_last_record_path", exports.lastRecordPath, &missing)) {
        *error = QStringLiteral("%1 has no export %2").arg(path, missing);
        return nullptr;
    }
    return std::make_shared<LoadedTonvexWrapper>(exports);
}

QString defaultTonvexWrapperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libtonvexEngine-x86_64.so");
}

SpeechEvaluationPlugin::SpeechEvaluationPlugin(QObject *parent, WrapperLoader loader)
    : QObject(parent),
      m_channel(QString::fromLatin1(kSpeechEvaluationChannel), zf::MethodChannel::Side::Platform),
      m_loader(std::move(loader))
{
    m_channel.setMethodCallHandler([this](zf::MethodCall call) { return handle(std::move(call)); });
}

SpeechEvaluationPlugin::~SpeechEvaluationPlugin()
{
    m_channel.setMethodCallHandler({});
    releaseEngine();
}

QCoro::Task<zf::MethodResult> SpeechEvaluationPlugin::handle(zf::MethodCall call)
{
    const QVariantMap args = call.arguments.toMap();
    if (call.method == kInitEngine)
        co_return initEngine(args);
    if (call.method == kGetEngineStatus)
        co_return engineStatus();
    if (call.method == kStart)
        co_return start(args);
    if (call.method == kStop)
        co_return stop();
    co_return zf::MethodResult::notImplemented();
}

zf::MethodResult SpeechEvaluationPlugin::initEngine(const QVariantMap &args)
{
    // The keys are never written out, not even in part.
    qCInfo(lcSpeech) << "init engine, appKey *** secretKey ***";
    if (!m_wrapper) {
        QString error;
        m_wrapper = m_loader(&error);
        if (!m_wrapper) {
            qCWarning(lcSpeech).noquote() << "speech engine library not available:" << error;
            notify(QStringLiteral("onInitEngineFailed"));
            return zf::MethodResult::success();
        }
    }
    // A new initialisation replaces the engine (and the keys) of the last one.
    releaseEngine();
    m_userId = args.value(QStringLiteral("userId")).toString();
    m_token = registerReceiver(this);
    const std::string cfg = coreConfiguration(args);
    m_engine = m_wrapper->newEngine(cfg.c_str(), &SpeechEvaluationPlugin::wrapperCallback,
                                    reinterpret_cast<const void *>(m_token));
    // Readiness and failure arrive as the wrapper's events.
    return zf::MethodResult::success();
}

zf::MethodResult SpeechEvaluationPlugin::engineStatus()
{
    const bool ready = m_engine && m_wrapper->engineStatus(m_engine) != TONVEX_STATUS_MADE;
    return zf::MethodResult::success(ready ? QStringLiteral("true") : QStringLiteral("false"));
}

zf::MethodResult SpeechEvaluationPlugin::start(const QVariantMap &args)
{
    if (!m_engine)
        return zf::MethodResult::error(QStringLiteral("ENGINE_NOT_INITIALIZED"), QStringLiteral("the speech engine is not initialised"));
    const std::optional<std::string> param = startParameters(args.value(QStringLiteral("setting")).toString(), m_userId);
    if (!param)
        return zf::MethodResult::error(QStringLiteral("INVALID_SETTING"), QStringLiteral("setting is not a JSON object"));
    char id[64] = {};
    if (m_wrapper->start(m_engine, param->c_str(), id, &SpeechEvaluationPlugin::wrapperCallback,
                         reinterpret_cast<const void *>(m_token))
        != 0) {
        // The reason follows as the wrapper's refusal event.
        return zf::MethodResult::error(QStringLiteral("START_FAILED"), QStringLiteral("the speech engine refused the start"));
    }
    return zf::MethodResult::success();
}

zf::MethodResult SpeechEvaluationPlugin::stop()
{
    if (!m_engine)
        return zf::MethodResult::success();
    m_wrapper->stop(m_engine);
    // The stop has finished the recording's files: the answer names the one to play back.
    const std::string path = m_wrapper->lastRecordPath(m_engine);
    if (path.empty())
        return zf::MethodResult::success();
    return zf::MethodResult::success(QString::fromUtf8(path.data(), qsizetype(path.size())));
}

void SpeechEvaluationPlugin::releaseEngine()
{
    if (m_token != 0) {
        unregisterReceiver(m_token);
        m_token = 0;
    }
    if (m_engine) {
        m_wrapper->deleteEngine(m_engine);
        m_engine = nullptr;
    }
}

int SpeechEvaluationPlugin::wrapperCallback(const void *usrdata, const char *, int type, const void *message, int size)
{
    // The message belongs to the sender and is valid only during this call.
    const QByteArray text = message && size > 0 ? QByteArray(static_cast<const char *>(message), size) : QByteArray();
    const auto token = reinterpret_cast<quintptr>(usrdata);
    EventRoutes &r = routes();
    std::lock_guard lock(r.mutex);
    const auto it = r.receivers.find(token);
    if (it == r.receivers.end())
        return 0;
    // Posted while the receiver is registered, so it is alive; a receiver deleted before the
    // call runs takes its pending calls with it.
    SpeechEvaluationPlugin *plugin = it->second;
    QMetaObject::invokeMethod(
        plugin, [plugin, token, type, text] { plugin->onWrapperEvent(token, type, text); }, Qt::QueuedConnection);
    return 0;
}

void SpeechEvaluationPlugin::onWrapperEvent(quintptr token, int type, const QByteArray &message)
{
    if (token != m_token)
        return; // an event of an engine that has been replaced
    const QVariantMap result{{QStringLiteral("result"), QString::fromUtf8(message)}};
    switch (type) {
    case kCreationBegins: notify(QStringLiteral("onStartInitEngine")); break;
    case kCreated: notify(QStringLiteral("onInitEngineSuccess")); break;
    case kCreationFailed:
        qCWarning(lcSpeech).noquote() << "speech engine creation failed:" << QString::fromUtf8(message);
        notify(QStringLiteral("onInitEngineFailed"));
        break;
    case kMicrophoneOpened: notify(QStringLiteral("onStart")); break;
    case kStartRefused:
        qCWarning(lcSpeech).noquote() << "recording start failed:" << QString::fromUtf8(message);
        notify(QStringLiteral("onStartRecordFail"), result);
        break;
    case kRecordingStopped: notify(QStringLiteral("onRecordEnd")); break;
    case kCoreMessage: notify(QStringLiteral("onScore"), result); break;
    default: break; // core data and playback events have no counterpart on the channel
    }
}

void SpeechEvaluationPlugin::notify(const QString &method, const QVariantMap &args)
{
    // The application's reply does not matter here; the call finishes on its own.
    m_channel.invokeMethod(method, args);
}

void registerSpeechEvaluationPlugin(zf::PluginRegistrar *registrar)
{
    auto *plugin = new SpeechEvaluationPlugin(registrar->owner(), [](QString *error) {
        return loadTonvexWrapper(defaultTonvexWrapperPath(), error);
    });
    plugin->setObjectName(registrar->pluginName());
}

} // namespace host
