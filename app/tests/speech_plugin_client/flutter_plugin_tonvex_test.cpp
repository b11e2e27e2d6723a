#include <gtest/gtest.h>

#include "harness.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

using namespace std::chrono_literals;
using zf::MethodCall;
using zf::MethodChannel;
using zf::MethodResult;

namespace {

QCoro::Task<MethodResult> answerWith(MethodResult result) { co_return result; }

// The plugin's end of the channel: records the application's calls and answers them.
struct FakePlugin
{
    MethodChannel channel{FlutterPluginTonvex::channelName, MethodChannel::Side::Platform};
    QList<MethodCall> calls;
    std::function<MethodResult(const MethodCall &)> answer = [](const MethodCall &) { return MethodResult::success(); };

    FakePlugin()
    {
        channel.setMethodCallHandler([this](MethodCall call) {
            calls.append(call);
            return answerWith(answer(call));
        });
    }
    // Sends an event to the application and returns its reply.
    MethodResult send(const QString &method, const QVariant &arguments = {})
    {
        auto reply = zt::await(channel.invokeMethod(method, arguments));
        EXPECT_TRUE(reply) << method.toStdString();
        return reply ? *reply : MethodResult::error(QStringLiteral("NO_REPLY"));
    }
    MethodResult sendResult(const QString &method, const QVariant &result)
    {
        return send(method, QVariantMap{{QStringLiteral("result"), result}});
    }
};

// What the listeners saw. Held by shared pointer: the client keeps the last listener after the
// test that registered it has ended.
struct Seen
{
    QStringList events;
    QStringList scores;
    QList<std::pair<int, std::optional<int>>> recordings;
    QList<std::pair<double, double>> ticks;
};

OnRecordListener recordListener(const std::shared_ptr<Seen> &seen)
{
    OnRecordListener listener;
    listener.onStart = [seen] { seen->events << QStringLiteral("onStart"); };
    listener.onStartRecordFail = [seen](const QString &failure) { seen->events << QStringLiteral("onStartRecordFail:") + failure; };
    listener.onTick = [seen](double millis, double percent) { seen->ticks.append({millis, percent}); };
    listener.onRecordEnd = [seen] { seen->events << QStringLiteral("onRecordEnd"); };
    listener.onRecording = [seen](int intensity, std::optional<int> vad) { seen->recordings.append({intensity, vad}); };
    listener.onScore = [seen](const QString &result) { seen->scores << result; };
    return listener;
}

TnvxRecordSetting sentence(const std::string &refText)
{
    TnvxRecordSetting setting;
    setting.request = nlohmann::ordered_json::object();
    (*setting.request)["refText"] = refText;
    (*setting.request)["coreType"] = "sent.eval.ru";
    return setting;
}

class FlutterPluginTonvexTest : public ::testing::Test
{
protected:
    void startWith(const TnvxRecordSetting &setting, const std::shared_ptr<Seen> &seen)
    {
        ASSERT_TRUE(zt::await(client.start(setting, recordListener(seen))));
    }

    FakePlugin plugin;
    FlutterPluginTonvex &client = FlutterPluginTonvex::instance();
};

// Runs first: the record listener is still absent.
TEST_F(FlutterPluginTonvexTest, EventsWithoutListenerOrResultAnswerAnEmptySuccess)
{
    ASSERT_TRUE(zt::await(client.stop())); // puts the application's handler in place
    const auto beforeStart = plugin.sendResult(QStringLiteral("onScore"), QStringLiteral(R"({"result":{"overall":90}})"));
    EXPECT_TRUE(beforeStart.isSuccess());
    EXPECT_FALSE(beforeStart.value.isValid());

    auto seen = std::make_shared<Seen>();
    startWith(sentence("Да"), seen);
    for (const char *event : {"onScore", "onRecording", "onTick", "onStartRecordFail", "onPlayTick", "onPause",
                              "onPlayStart", "somethingNew"}) {
        const auto reply = plugin.send(QString::fromLatin1(event));
        EXPECT_TRUE(reply.isSuccess()) << event;
        EXPECT_FALSE(reply.value.isValid()) << event;
    }
    EXPECT_TRUE(plugin.sendResult(QStringLiteral("onPlayStartFail"), 7).isSuccess());
    EXPECT_TRUE(seen->scores.isEmpty());
    EXPECT_TRUE(seen->events.isEmpty());
    EXPECT_TRUE(seen->recordings.isEmpty());
}

TEST_F(FlutterPluginTonvexTest, EngineStatusIsInitialisedOnlyForTheExactTextTrue)
{
    struct Case { QVariant answer; std::optional<TnvxEngineStatus> expected; };
    const Case cases[] = {
        {QStringLiteral("true"), TnvxEngineStatus::INITIALIZED},
        {QStringLiteral("True"), TnvxEngineStatus::UNINITIALIZED},
        {QStringLiteral("1"), TnvxEngineStatus::UNINITIALIZED},
        {QStringLiteral("false"), TnvxEngineStatus::UNINITIALIZED},
        {QVariant(true), std::nullopt}, // not a text: the call fails
        {QVariant(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        plugin.answer = [&](const MethodCall &) { return MethodResult::success(c.answer); };
        bool failed = false;
        std::optional<TnvxEngineStatus> status;
        client.getEngineStatus().then([&](TnvxEngineStatus s) { status = s; }, [&](const std::exception &) { failed = true; });
        ASSERT_TRUE(zt::runUntil([&] { return status || failed; }, 5s));
        EXPECT_EQ(status, c.expected);
        EXPECT_EQ(failed, !c.expected);
    }
    EXPECT_EQ(plugin.calls.last().method, QStringLiteral("Tonvex.GetEngineStatus"));
    EXPECT_EQ(plugin.calls.last().arguments.toMap(), QVariantMap());
    EXPECT_EQ(toString(TnvxEngineStatus::INITIALIZED), QStringLiteral("TnvxEngineStatus.INITIALIZED"));
}

TEST_F(FlutterPluginTonvexTest, FailedCallsReachTheCaller)
{
    plugin.answer = [](const MethodCall &) { return MethodResult::error(QStringLiteral("START_FAILED"), QStringLiteral("refused")); };
    QString code;
    client.stop().then([](const QVariant &) {}, [&](const std::exception &e) {
        if (auto *platform = dynamic_cast<const PlatformException *>(&e))
            code = platform->code;
    });
    ASSERT_TRUE(zt::runUntil([&] { return !code.isEmpty(); }, 5s));
    EXPECT_EQ(code, QStringLiteral("START_FAILED"));

    plugin.channel.setMethodCallHandler({}); // no plugin serves the channel
    code.clear();
    client.stop().then([](const QVariant &) {}, [&](const std::exception &e) {
        if (auto *platform = dynamic_cast<const PlatformException *>(&e))
            code = platform->code;
    });
    ASSERT_TRUE(zt::runUntil([&] { return !code.isEmpty(); }, 5s));
    EXPECT_EQ(code, QString::fromLatin1(MethodResult::missingPluginCode));
}

TEST_F(FlutterPluginTonvexTest, InitEngineSendsKeysAndSettingAndCallsTheListener)
{
    auto seen = std::make_shared<Seen>();
    OnInitEngineListener listener;
    listener.onInitEngineSuccess = [seen] { seen->events << QStringLiteral("success"); };
    listener.onInitEngineFailed = [seen] { seen->events << QStringLiteral("failed"); };

    TnvxEngineSetting empty;
    ASSERT_TRUE(zt::await(client.initEngine(empty, listener)));
    EXPECT_EQ(empty.engineType, QStringLiteral("cloud")); // left in the caller's object
    const QVariantMap args = plugin.calls.last().arguments.toMap();
    EXPECT_EQ(plugin.calls.last().method, QStringLiteral("Tonvex.InitEngine"));
    EXPECT_EQ(args.keys(), (QStringList{"appKey", "needPermission", "secretKey", "setting", "userId"}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-z]{16}$")).match(args.value("appKey").toString()).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(args.value("secretKey").toString()).hasMatch());
    EXPECT_EQ(args.value("userId"), QStringLiteral("russian_user"));
    EXPECT_EQ(args.value("needPermission"), true);
    EXPECT_EQ(args.value("setting").toMap(), (QVariantMap{{"engineType", QStringLiteral("cloud")}}));

    // A set engine type goes unchanged; the keys follow the environment when it names them.
    qputenv(FlutterPluginTonvex::appKeyVariable, "a1b2c3d4e5f6g7h8");
    qputenv(FlutterPluginTonvex::secretKeyVariable, "0123456789abcdef0123456789abcdef");
    TnvxEngineSetting native;
    native.engineType = QStringLiteral("native");
    ASSERT_TRUE(zt::await(client.initEngine(native, listener)));
    qunsetenv(FlutterPluginTonvex::appKeyVariable);
    qunsetenv(FlutterPluginTonvex::secretKeyVariable);
    const QVariantMap second = plugin.calls.last().arguments.toMap();
    EXPECT_EQ(native.engineType, QStringLiteral("native"));
    EXPECT_EQ(second.value("setting").toMap(), (QVariantMap{{"engineType", QStringLiteral("native")}}));
    EXPECT_EQ(second.value("appKey"), QStringLiteral("a1b2c3d4e5f6g7h8"));
    EXPECT_EQ(second.value("secretKey"), QStringLiteral("0123456789abcdef0123456789abcdef"));

    EXPECT_TRUE(plugin.send(QStringLiteral("onStartInitEngine")).isSuccess()); // no callback set
    plugin.send(QStringLiteral("onInitEngineSuccess"));
    plugin.send(QStringLiteral("onInitEngineFailed"));
    EXPECT_EQ(seen->events, (QStringList{"success", "failed"}));
}

TEST_F(FlutterPluginTonvexTest, StartSendsTheSettingAsCompactJsonText)
{
    auto seen = std::make_shared<Seen>();
    startWith(sentence("Привет, мир"), seen);
    EXPECT_EQ(plugin.calls.last().method, QStringLiteral("Tonvex.Start"));
    EXPECT_EQ(plugin.calls.last().arguments.toMap().value("setting").toString(),
              QStringLiteral(R"({"request":{"refText":"Привет, мир","coreType":"sent.eval.ru"}})"));

    startWith(TnvxRecordSetting{}, seen);
    EXPECT_EQ(plugin.calls.last().arguments.toMap().value("setting").toString(), QStringLiteral("{}"));

    ASSERT_TRUE(zt::await(client.stop()));
    EXPECT_EQ(plugin.calls.last().method, QStringLiteral("Tonvex.Stop"));
    EXPECT_EQ(plugin.calls.last().arguments.toMap(), QVariantMap());
}

TEST_F(FlutterPluginTonvexTest, TheScoreGoesToTheListenerOfTheLastStart)
{
    auto first = std::make_shared<Seen>();
    auto second = std::make_shared<Seen>();
    startWith(sentence("Раз"), first);
    startWith(sentence("Два"), second);
    ASSERT_TRUE(zt::await(client.stop())); // stop leaves the listener in place
    const QString score = QStringLiteral(R"({"eof":1,"result":{"overall":87}})");
    static QStringList console;
    console.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &line) {
        if (type == QtDebugMsg)
            console << line;
    });
    const bool answered = plugin.sendResult(QStringLiteral("onScore"), score).isSuccess();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(answered);
    // The console line is the marker with the event's arguments right after it.
    const QString arguments = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("result"), score}}).toJson(QJsonDocument::Compact));
    EXPECT_TRUE(console.contains(QStringLiteral("flutter onScore:") + arguments)) << console.join(u'\n').toStdString();
    EXPECT_TRUE(first->scores.isEmpty());
    EXPECT_EQ(second->scores, QStringList{score});
    EXPECT_FALSE(plugin.sendResult(QStringLiteral("onScore"), 87).isSuccess()); // must be a text
}

TEST_F(FlutterPluginTonvexTest, RecordingEventsAreReadOrFail)
{
    auto seen = std::make_shared<Seen>();
    startWith(sentence(""), seen);
    struct Case { const char *result; bool ok; int intensity; std::optional<int> vad; };
    const Case cases[] = {
        {R"({"sound_intensity":37.9,"vad_status":1})", true, 37, 1},
        {R"({"sound_intensity":-2.7})", true, -2, std::nullopt},
        {R"({"sound_intensity":12,"vad_status":2.6})", true, 12, 2},
        {R"({"vad_status":1})", false, 0, std::nullopt},
        {R"({"sound_intensity":"loud"})", false, 0, std::nullopt},
        {R"({"sound_intensity":5,"vad_status":null})", false, 0, std::nullopt},
        {R"([37])", false, 0, std::nullopt},
        {"not json", false, 0, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        seen->recordings.clear();
        const auto reply = plugin.sendResult(QStringLiteral("onRecording"), QString::fromUtf8(c.result));
        EXPECT_EQ(reply.isSuccess(), c.ok);
        if (c.ok)
            EXPECT_EQ(seen->recordings, (QList<std::pair<int, std::optional<int>>>{{c.intensity, c.vad}}));
        else
            EXPECT_TRUE(seen->recordings.isEmpty());
    }

    EXPECT_TRUE(plugin.sendResult(QStringLiteral("onTick"), QStringLiteral(R"({"millisUntilFinished":1500,"percentUntilFinished":25.5})")).isSuccess());
    EXPECT_EQ(seen->ticks, (QList<std::pair<double, double>>{{1500, 25.5}}));
    EXPECT_FALSE(plugin.sendResult(QStringLiteral("onTick"), QStringLiteral("[1500]")).isSuccess());
    EXPECT_FALSE(plugin.sendResult(QStringLiteral("onPlayTick"), QStringLiteral("oops")).isSuccess());

    plugin.send(QStringLiteral("onStart"));
    plugin.sendResult(QStringLiteral("onStartRecordFail"), QStringLiteral("start failed, wait last record end"));
    plugin.send(QStringLiteral("onRecordEnd"));
    EXPECT_EQ(seen->events, (QStringList{"onStart", "onStartRecordFail:start failed, wait last record end", "onRecordEnd"}));
}

} // namespace
