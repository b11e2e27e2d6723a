#include <gtest/gtest.h>

#include "harness.h"
#include "method_channel.h"
#include "plugins/plugins.h"
#include "plugins/speech_evaluation_plugin.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using zf::MethodCall;
using zf::MethodChannel;
using zf::MethodResult;

namespace {

const QString kChannel = QString::fromLatin1(host::kSpeechEvaluationChannel);
const QString kAppKey = QStringLiteral("k7d2m9q4x1b8n3z6");
const QString kSecretKey = QStringLiteral("5f3a9c0e7b2d4f6a8c1e3b5d7f9a0c2e");

tonvexEngine *fakeHandle(int n)
{
    static char handles[4];
    return reinterpret_cast<tonvexEngine *>(&handles[n % 4]);
}

// Stands in for the wrapper library: records what the plugin passes and sends events from
// threads of its own, as the real one does.
struct FakeWrapper : host::TonvexWrapper
{
    std::mutex mutex;
    std::string cfg;
    std::string param;
    tonvexEngine_callback callback = nullptr;
    const void *usrdata = nullptr;
    int created = 0;
    int deleted = 0;
    int stops = 0;
    int status = TONVEX_STATUS_READY;
    bool coreFails = false;  // creation answers event 2 and an engine without core
    int startResult = 0;
    std::string recordPath;  // the last recording's file, as the wrapper names it

    // Runs the callback on a new thread and waits for it.
    void send(const void *data, int type, const std::string &text = {})
    {
        tonvexEngine_callback cb = callback;
        std::thread([cb, data, type, text] {
            cb(data, "req-1", type, text.empty() ? nullptr : text.data(), static_cast<int>(text.size()));
        }).join();
    }

    tonvexEngine *newEngine(const char *c, tonvexEngine_callback cb, const void *data) override
    {
        {
            std::lock_guard lock(mutex);
            cfg = c;
            callback = cb;
            usrdata = data;
            ++created;
        }
        send(data, 0);
        if (coreFails) {
            status = TONVEX_STATUS_MADE;
            send(data, 2, "new qorel failed: 20030");
        } else {
            send(data, 1);
        }
        return fakeHandle(created);
    }
    int deleteEngine(tonvexEngine *) override { return ++deleted, 0; }
    int start(tonvexEngine *, const char *p, char id[64], tonvexEngine_callback cb, const void *data) override
    {
        param = p;
        callback = cb;
        usrdata = data;
        std::snprintf(id, 64, "req-1");
        if (startResult != 0)
            send(data, 4, "start failed, wait last record end");
        return startResult;
    }
    int stop(tonvexEngine *) override { return ++stops, 0; }
    int engineStatus(tonvexEngine *) override { return status; }
    std::string lastRecordPath(tonvexEngine *) override { return recordPath; }
};

QCoro::Task<MethodResult> emptySuccess() { co_return MethodResult::success(); }

// The application's end of the channel: records every event and the thread it arrived on.
struct ApplicationEnd
{
    struct Event
    {
        QString method;
        QVariantMap args;
        bool onUiThread;
    };
    MethodChannel channel{kChannel};
    QList<Event> events;

    ApplicationEnd()
    {
        channel.setMethodCallHandler([this](MethodCall call) {
            events.append({call.method, call.arguments.toMap(), QThread::currentThread() == qApp->thread()});
            return emptySuccess();
        });
    }
    int count(const QString &method) const
    {
        return std::count_if(events.begin(), events.end(), [&](const Event &e) { return e.method == method; });
    }
    bool waitFor(const QString &method, int n = 1)
    {
        return zt::runUntil([&] { return count(method) >= n; }, 5s);
    }
    MethodResult call(const QString &method, const QVariantMap &args = {})
    {
        auto result = zt::await(channel.invokeMethod(method, args));
        EXPECT_TRUE(result) << method.toStdString();
        return result ? *result : MethodResult::error(QStringLiteral("NO_ANSWER"));
    }
    MethodResult initEngine(const QVariantMap &setting = {{QStringLiteral("engineType"), QStringLiteral("cloud")}})
    {
        return call(QStringLiteral("Tonvex.InitEngine"),
                    {{QStringLiteral("appKey"), kAppKey},
                     {QStringLiteral("secretKey"), kSecretKey},
                     {QStringLiteral("userId"), QStringLiteral("russian_user")},
                     {QStringLiteral("setting"), setting},
                     {QStringLiteral("needPermission"), true}});
    }
    MethodResult start(const QString &setting) { return call(QStringLiteral("Tonvex.Start"), {{QStringLiteral("setting"), setting}}); }
    QString status() { return call(QStringLiteral("Tonvex.GetEngineStatus")).value.toString(); }
};

class SpeechEvaluationPluginTest : public ::testing::Test
{
protected:
    void SetUp() override { qunsetenv(host::kSpeechSettingsVariable); }
    void TearDown() override { qunsetenv(host::kSpeechSettingsVariable); }

    std::unique_ptr<host::SpeechEvaluationPlugin> makePlugin()
    {
        return std::make_unique<host::SpeechEvaluationPlugin>(nullptr, [this](QString *) { return wrapper; });
    }

    std::shared_ptr<FakeWrapper> wrapper = std::make_shared<FakeWrapper>();
    ApplicationEnd app;
};

TEST_F(SpeechEvaluationPluginTest, InitEngineReportsReadinessOnTheUiThreadAndStatusFollows)
{
    auto plugin = makePlugin();
    EXPECT_EQ(app.status(), QStringLiteral("false"));
    EXPECT_TRUE(app.initEngine().isSuccess());
    ASSERT_TRUE(app.waitFor(QStringLiteral("onInitEngineSuccess")));
    EXPECT_EQ(app.count(QStringLiteral("onInitEngineFailed")), 0);
    for (const auto &event : app.events)
        EXPECT_TRUE(event.onUiThread) << event.method.toStdString();
    EXPECT_EQ(app.status(), QStringLiteral("true"));

    const Json cfg = Json::parse(wrapper->cfg);
    EXPECT_EQ(cfg["appKey"], kAppKey.toStdString());
    EXPECT_EQ(cfg["secretKey"], kSecretKey.toStdString());
    EXPECT_EQ(cfg["cloud"], Json::object());
}

TEST_F(SpeechEvaluationPluginTest, FailedCreationAndMissingLibraryAnswerInitEngineFailed)
{
    {
        wrapper->coreFails = true;
        auto plugin = makePlugin();
        EXPECT_TRUE(app.initEngine().isSuccess());
        ASSERT_TRUE(app.waitFor(QStringLiteral("onInitEngineFailed")));
        EXPECT_EQ(app.count(QStringLiteral("onInitEngineSuccess")), 0);
        // An engine without a core counts as not initialised.
        EXPECT_EQ(app.status(), QStringLiteral("false"));
    }
    app.events.clear();
    host::SpeechEvaluationPlugin plugin(nullptr, [](QString *error) {
        return host::loadTonvexWrapper(QStringLiteral("/nonexistent/libtonvexEngine-x86_64.so"), error);
    });
    EXPECT_TRUE(app.initEngine().isSuccess());
    ASSERT_TRUE(app.waitFor(QStringLiteral("onInitEngineFailed")));
    EXPECT_EQ(app.status(), QStringLiteral("false"));
    EXPECT_EQ(app.start(QStringLiteral(R"({"request":{}})")).errorCode, QStringLiteral("ENGINE_NOT_INITIALIZED"));
}

TEST_F(SpeechEvaluationPluginTest, CoreConfigurationTakesTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"appKey":"from-file","vendor":{"servers":[],"pingHost":"127.0.0.1"},"cloud":{"server":"ws://127.0.0.1:9","sdkCfgAddr":""}})");
    file.close();

    struct Case { const char *name; QString settingsPath; Json expectedCloud; bool hasVendor; };
    const Case cases[] = {
        {"no settings file", QString(), Json::object(), false},
        {"settings file", path, Json::parse(R"({"server":"ws://127.0.0.1:9","sdkCfgAddr":""})"), true},
        {"unreadable file", dir.filePath(QStringLiteral("missing.json")), Json::object(), false},
    };
    auto plugin = makePlugin();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settingsPath.isEmpty())
            qunsetenv(host::kSpeechSettingsVariable);
        else
            qputenv(host::kSpeechSettingsVariable, c.settingsPath.toLocal8Bit());
        app.initEngine();
        const Json cfg = Json::parse(wrapper->cfg);
        EXPECT_EQ(cfg["appKey"], kAppKey.toStdString()); // the application's key always wins
        EXPECT_EQ(cfg["cloud"], c.expectedCloud);
        EXPECT_EQ(cfg.contains("vendor"), c.hasVendor);
    }
}

TEST_F(SpeechEvaluationPluginTest, StartBuildsTheStartParameters)
{
    auto plugin = makePlugin();
    app.initEngine();
    ASSERT_TRUE(app.start(QStringLiteral(R"({"request":{"refText":"Привет, мир","coreType":"sent.eval.ru"}})")).isSuccess());
    const Json param = Json::parse(wrapper->param);
    EXPECT_EQ(param["request"], Json::parse(R"({"refText":"Привет, мир","coreType":"sent.eval.ru"})"));
    EXPECT_EQ(param["app"]["userId"], "russian_user");
    EXPECT_EQ(param["audio"]["audioType"], "wav");
    EXPECT_EQ(param["audio"]["sampleRate"], 16000);
    EXPECT_EQ(param["audio"]["channel"], 1);

    // What the application sets itself is kept.
    ASSERT_TRUE(app.start(QStringLiteral(R"({"request":{},"audio":{"audioType":"mp3"},"app":{"userId":"u-9"}})")).isSuccess());
    const Json own = Json::parse(wrapper->param);
    EXPECT_EQ(own["audio"]["audioType"], "mp3");
    EXPECT_EQ(own["audio"]["sampleRate"], 16000);
    EXPECT_EQ(own["app"]["userId"], "u-9");

    EXPECT_EQ(app.start(QStringLiteral("not json")).errorCode, QStringLiteral("INVALID_SETTING"));
    const MethodResult stopped = app.call(QStringLiteral("Tonvex.Stop"));
    EXPECT_TRUE(stopped.isSuccess());
    EXPECT_FALSE(stopped.value.isValid()) << "no recording, no file named";
    EXPECT_EQ(wrapper->stops, 1);
    // A stop answers the file the recording went to.
    wrapper->recordPath = "/data/tonvex/record/Привет.wav";
    EXPECT_EQ(app.call(QStringLiteral("Tonvex.Stop")).value.toString(), QStringLiteral("/data/tonvex/record/Привет.wav"));
}

TEST_F(SpeechEvaluationPluginTest, WrapperEventsBecomeChannelEvents)
{
    auto plugin = makePlugin();
    app.initEngine();
    ASSERT_TRUE(app.start(QStringLiteral(R"({"request":{"refText":"","coreType":"word.eval.ru"}})")).isSuccess());
    const std::string score = R"({"eof":1,"result":{"overall":87,"pronunciation":80.5}})";
    wrapper->send(wrapper->usrdata, 3);
    wrapper->send(wrapper->usrdata, 5);
    wrapper->send(wrapper->usrdata, 7, score);
    wrapper->send(wrapper->usrdata, 8, "\x01\x02");
    ASSERT_TRUE(app.waitFor(QStringLiteral("onScore")));
    EXPECT_EQ(app.count(QStringLiteral("onStart")), 1);
    EXPECT_EQ(app.count(QStringLiteral("onRecordEnd")), 1);
    const auto scored = std::find_if(app.events.begin(), app.events.end(), [](const auto &e) { return e.method == "onScore"; });
    EXPECT_EQ(scored->args.value(QStringLiteral("result")).toString(), QString::fromStdString(score));
    EXPECT_TRUE(scored->onUiThread);

    // A refused start answers with an error and sends the wrapper's reason.
    wrapper->startResult = 1;
    EXPECT_EQ(app.start(QStringLiteral(R"({"request":{}})")).errorCode, QStringLiteral("START_FAILED"));
    ASSERT_TRUE(app.waitFor(QStringLiteral("onStartRecordFail")));
    EXPECT_EQ(app.events.last().args.value(QStringLiteral("result")).toString(),
              QStringLiteral("start failed, wait last record end"));
}

TEST_F(SpeechEvaluationPluginTest, ANewInitialisationReplacesTheEngineAndDropsItsEvents)
{
    auto plugin = makePlugin();
    app.initEngine();
    const void *first = wrapper->usrdata;
    app.initEngine();
    EXPECT_EQ(wrapper->created, 2);
    EXPECT_EQ(wrapper->deleted, 1);
    ASSERT_TRUE(app.waitFor(QStringLiteral("onInitEngineSuccess"), 2));
    wrapper->send(first, 7, R"({"result":{"overall":1}})");
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_EQ(app.count(QStringLiteral("onScore")), 0);
    plugin.reset();
    EXPECT_EQ(wrapper->deleted, 2);
}

TEST_F(SpeechEvaluationPluginTest, KeysNeverReachTheLog)
{
    static QStringList lines;
    lines.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        lines << message;
    });
    QLoggingCategory::setFilterRules(QStringLiteral("zorkamo.host.speech*=true"));
    {
        wrapper->coreFails = true;
        auto plugin = makePlugin();
        app.initEngine();
        app.waitFor(QStringLiteral("onInitEngineFailed"));
        wrapper->startResult = 1;
        app.start(QStringLiteral(R"({"request":{}})"));
        app.waitFor(QStringLiteral("onStartRecordFail"));
    }
    host::SpeechEvaluationPlugin missing(nullptr, [](QString *error) {
        return host::loadTonvexWrapper(QStringLiteral("/nonexistent/lib.so"), error);
    });
    app.initEngine();
    zt::runUntil([] { return false; }, 20ms);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    EXPECT_GE(lines.size(), 3);
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(kAppKey)) << line.toStdString();
        EXPECT_FALSE(line.contains(kSecretKey)) << line.toStdString();
        EXPECT_FALSE(line.contains(kSecretKey.left(8))) << line.toStdString();
    }
}

TEST_F(SpeechEvaluationPluginTest, PluginDestroyedWhileEventsAreStillArriving)
{
    auto plugin = makePlugin();
    app.initEngine();
    const void *usrdata = wrapper->usrdata;
    const tonvexEngine_callback callback = wrapper->callback;
    std::atomic<bool> stop = false;
    std::atomic<int> sent = 0;
    std::thread events([&] {
        const std::string score = R"({"result":{"overall":50}})";
        while (!stop) {
            callback(usrdata, "req-1", 7, score.data(), static_cast<int>(score.size()));
            ++sent;
        }
    });
    ASSERT_TRUE(app.waitFor(QStringLiteral("onScore")));
    plugin.reset();
    const int atDelete = sent;
    zt::runUntil([&] { return sent > atDelete + 1000; }, 2s);
    stop = true;
    events.join();
    zt::runUntil([] { return false; }, 50ms);
    const int received = app.count(QStringLiteral("onScore"));
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_EQ(app.count(QStringLiteral("onScore")), received);
    EXPECT_LT(received, sent.load());
}

TEST(SpeechEvaluationPluginRegistration, ClaimsTheChannelWithoutLoadingTheEngine)
{
    QObject owner;
    zf::PluginRegistrar registrar(QStringLiteral("speech_evaluation"), &owner);
    host::registerSpeechEvaluationPlugin(&registrar);
    MethodChannel app(kChannel);
    EXPECT_TRUE(app.otherSideServes());
    auto status = zt::await(app.invokeMethod(QStringLiteral("Tonvex.GetEngineStatus")));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->value.toString(), QStringLiteral("false"));
    auto unknown = zt::await(app.invokeMethod(QStringLiteral("Tonvex.Playback")));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind, MethodResult::Kind::NotImplemented);
}

} // namespace
