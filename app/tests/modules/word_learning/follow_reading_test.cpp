/*
 * Drives WordFollowReadingState, and the QML widget built on it, against a fake speech plugin, a
 * recording backend and a clock the tests move by hand. A state sends start and stop over the
 * method channel, where the fake notes them and answers; the test then plays the engine by sending
 * onScore or an engine event, and looks at the state, the toasts and the save requests. Tests that
 * need a recording get it from the fixture's helpers, which run the engine check first, because a
 * start before the engine is ready is refused. The later tests load the widget in a window and tap
 * its buttons.
 */
#include "screenshots.h"
#include <gtest/gtest.h>

#include "feature_test.h"
#include "large_text.h"
#include "text_fit.h"

#include "modules/word_learning/follow_reading/word_follow_reading_state.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"
#include "utils/toast_utils.h"

#include "method_channel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using zf::MethodCall;
using zf::MethodChannel;
using zf::MethodResult;

namespace {

// Wraps a ready answer in the task the handler must return. The result is taken by value so that
// it lives in the coroutine's own frame.
QCoro::Task<MethodResult> answerWith(MethodResult result) { co_return result; }

// Both parameters are taken by value because the coroutine goes on after the handler has returned;
// a reference to the handler's local failure result would dangle across the wait.
QCoro::Task<MethodResult> answerAfter(std::chrono::milliseconds delay, MethodResult result)
{
    co_await zf::delay(delay);
    co_return result;
}

// The speech plugin's end of the channel: records the calls, answers the engine status with
// `engineStatus` and every other call with success (or `failing` for the named method); the
// named `slow` method answers `slowBy` later.
struct FakeSpeechPlugin
{
    // The platform side of the channel, under the name the client uses, so the calls of the code
    // under test arrive here and `invokeMethod` sends events the other way.
    MethodChannel channel{FlutterPluginTonvex::channelName, MethodChannel::Side::Platform};
    QList<MethodCall> calls;
    // Text, not a bool: the client reads the string "true" as ready and "false" as a reason to
    // initialise the engine.
    QString engineStatus = QStringLiteral("true");
    QString failing;
    QString slow;
    // Has to stay below the 3 s by which the late-answer test moves the clock, or the old call
    // would not end within that test's check.
    std::chrono::milliseconds slowBy{2000};

    // The handler captures `this` and reads the fields anew at each call, so a test can change
    // them between calls, but the object must stay where it was built.
    FakeSpeechPlugin()
    {
        channel.setMethodCallHandler([this](MethodCall call) {
            // Recorded before any answer is chosen, so a slow call is already visible in
            // `methods()` while its answer is on its way. Tests wait on exactly that.
            calls.append(call);
            const MethodResult failure = MethodResult::error(QStringLiteral("DEVICE"), QStringLiteral("no microphone"));
            // Looked at first so that one method can be both slow and failing. Success or failure
            // is settled here, before the wait, so clearing `failing` afterwards does not change
            // an answer already under way.
            if (call.method == slow)
                return answerAfter(slowBy, call.method == failing ? failure : MethodResult::success());
            if (call.method == failing)
                return answerWith(failure);
            if (call.method == QLatin1String("Tonvex.GetEngineStatus"))
                return answerWith(MethodResult::success(engineStatus));
            return answerWith(MethodResult::success());
        });
    }
    // Waits until the client has replied to the event. It returns void because ASSERT_TRUE
    // requires that; a failed assertion leaves this helper but does not stop the test that called
    // it.
    void send(const QString &event, const QVariant &arguments = {})
    {
        auto reply = zt::await(channel.invokeMethod(event, arguments));
        ASSERT_TRUE(reply) << event.toStdString();
    }
    // The event's "result" argument carries the engine's JSON as text, and that JSON has a
    // "result" object of its own. The text is passed as it is, so tests can also send malformed
    // scores.
    void score(const QString &text) { send(QStringLiteral("onScore"), QVariantMap{{QStringLiteral("result"), text}}); }
    QStringList methods() const
    {
        QStringList names;
        for (const MethodCall &call : calls)
            names << call.method;
        return names;
    }
    // The request map of the last start.
    QJsonObject lastRequest() const
    {
        // Searches from the newest call back, so starts recorded by earlier cards or loop cases do
        // not get in the way. Without any start the result is an empty object.
        for (auto it = calls.crbegin(); it != calls.crend(); ++it) {
            if (it->method == QLatin1String("Tonvex.Start")) {
                // For a start, "setting" is a string of JSON that has to be parsed, whereas the
                // engine initialisation passes "setting" as a nested map.
                const QString setting = it->arguments.toMap().value(QStringLiteral("setting")).toString();
                return QJsonDocument::fromJson(setting.toUtf8()).object().value(QStringLiteral("request")).toObject();
            }
        }
        return {};
    }
};

// Gives each test a fake plugin and a list of the toasts raised, written as "kind:message", on top
// of the clock, backend and page harness of the base fixture.
class FollowReadingTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        // `toastHost` is the context object of this connection, which lets TearDown cut it by
        // naming the receiver alone.
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts << toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString();
        });
    }
    void TearDown() override
    {
        // The toast centre is a singleton and outlives the test. It must let go of the host here,
        // before the fixture's members are destroyed, or a later toast would reach a lambda whose
        // fixture is gone.
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
    }

    // A card for `text` whose engine check has run.
    std::unique_ptr<WordFollowReadingState> card(const QString &text = QStringLiteral("привет"))
    {
        // Text and language are set before the engine check, as an embedding view would have them.
        // With the default `engineStatus` the card comes back ready; with "false" it has only
        // asked for initialisation.
        auto state = std::make_unique<WordFollowReadingState>();
        state->setRefText(text);
        state->setLanguage(QStringLiteral("ru"));
        EXPECT_TRUE(zt::awaitVoid(state->_initSDK()));
        return state;
    }
    // A card that is recording.
    std::unique_ptr<WordFollowReadingState> recording(const QString &text = QStringLiteral("привет"))
    {
        auto state = card(text);
        // EXPECT rather than ASSERT, since this helper returns a value. After a failed start the
        // test still gets the state and goes on.
        EXPECT_TRUE(zt::awaitVoid(state->_startRecording()));
        EXPECT_TRUE(state->isRecording());
        return state;
    }
    int saves() const
    {
        // Adds up the comparison results, each match counting as 1. Requests add up over the whole
        // test, so cases that need their own count clear the backend first.
        int count = 0;
        for (const zt::RecordedRequest &request : backend.requests())
            count += request.path == QLatin1String("/api/follow-reading/save");
        return count;
    }

    // Built with the fixture, so the plugin's end of the channel is in place before the first
    // state makes a call.
    FakeSpeechPlugin plugin;
    QObject toastHost;
    QStringList toasts;
};

TEST_F(FollowReadingTest, CoreTypeFollowsTheWordCountAndTheTextGoesOutUnchanged)
{
    struct Case { QString text; QString coreType; };
    // Outer spaces make no extra word, while a space, tab or line break between words does: "
    // привет  " is scored as a word, "Как\nдела?" as a sentence. The reference text keeps its
    // spaces in either case.
    const Case cases[] = {
        {QStringLiteral("привет"), QStringLiteral("word.eval.ru")},
        {QStringLiteral("  привет  "), QStringLiteral("word.eval.ru")},
        {QStringLiteral("добрый день"), QStringLiteral("sent.eval.ru")},
        {QStringLiteral("  добрый \t  день  "), QStringLiteral("sent.eval.ru")},
        {QStringLiteral("Как\nдела?"), QStringLiteral("sent.eval.ru")},
    };
    for (const Case &c : cases) {
        // Each case leaves its card still recording when it goes out of scope; the next case is
        // unaffected because `lastRequest()` takes the newest start.
        auto state = recording(c.text);
        const QJsonObject request = plugin.lastRequest();
        EXPECT_EQ(request.value(QStringLiteral("refText")).toString(), c.text);
        EXPECT_EQ(request.value(QStringLiteral("coreType")).toString(), c.coreType) << c.text.toStdString();
        // QJsonObject returns its keys sorted, so the order in this list is alphabetical and says
        // nothing about how the request is built. A further field in the request fails here.
        EXPECT_EQ(request.keys(), (QStringList{QStringLiteral("coreType"), QStringLiteral("refText")}));
    }
}

TEST_F(FollowReadingTest, ShownOnlyForRussianTextWithTheSettingOn)
{
    struct Case { QString language; QString text; bool enabled; bool shown; };
    // All three conditions must hold. "Ёж" is there because Ё (U+0401) lies outside the run from А
    // to я (U+0410 to U+044F), so a check of the first letter against that run alone would miss
    // it.
    const Case cases[] = {
        {"ru", QStringLiteral("привет"), true, true},
        {"ru", QStringLiteral("Ёж"), true, true},
        {"ru", QStringLiteral("hello"), true, false},
        {"ru", QStringLiteral("你好"), true, false},
        {"ru", QString(), true, false},
        {"zh", QStringLiteral("привет"), true, false},
        {"ru", QStringLiteral("привет"), false, false},
    };
    for (const Case &c : cases) {
        // Made without `card()`: whether the card is shown depends on language, text and setting,
        // not on the engine check.
        WordFollowReadingState state;
        state.setLanguage(c.language);
        state.setRefText(c.text);
        state.setFollowReadingEnabled(c.enabled);
        EXPECT_EQ(state.shown(), c.shown) << c.language.toStdString() << " " << c.text.toStdString() << " " << c.enabled;
    }
}

// The learner's study setting hides the card wherever it is embedded, and turning it back on
// shows the card again without rebuilding it.
TEST_F(FollowReadingTest, TheStudySettingHidesTheCardAndIsFollowed)
{
    // The container takes ownership of the settings, so this raw pointer is good for as long as
    // they stay registered. They are put in place before the state is created, which then works
    // with them.
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>()));
    settings->setFollowReadingEnabled(false);
    WordFollowReadingState state;
    state.setLanguage(QStringLiteral("ru"));
    state.setRefText(QStringLiteral("привет"));
    EXPECT_FALSE(state.shown());
    settings->setFollowReadingEnabled(true);
    EXPECT_TRUE(state.shown());
    // A second change back to off shows that the state keeps following the setting and does not
    // react just once.
    settings->setFollowReadingEnabled(false);
    EXPECT_FALSE(state.shown());
}

TEST_F(FollowReadingTest, DurationIsMinutesAndSecondsAndTicksEverySecond)
{
    // Minutes are padded to two digits but never carried into hours. 75 s is 1 minute and 15
    // seconds, "01:15"; 6000 s is 100 minutes, "100:00".
    const std::pair<int, const char *> cases[] = {{0, "00:00"}, {9, "00:09"}, {75, "01:15"}, {3599, "59:59"}, {6000, "100:00"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(WordFollowReadingState::_formatDuration(std::chrono::seconds(seconds)), QString::fromLatin1(text));

    auto state = recording();
    time.advance(3s);
    EXPECT_EQ(state->durationText(), QStringLiteral("00:03"));
    ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
    // The card is now waiting for its score, and time that passes in that wait must not count as
    // recording time.
    time.advance(2s);
    EXPECT_EQ(state->durationText(), QStringLiteral("00:03")) << "the clock stops with the recording";
}

TEST_F(FollowReadingTest, ScoreBandsAndWhatIsSaved)
{
    struct Case { const char *result; const char *shown; const char *band; QColor color; bool saved; };
    // The shown score is cut, not rounded: 89.9 shows 89 and stays below the band that opens at
    // 90, and 59.99 shows 59. A band includes its lower bound, as 90, 70 and 60 show. A result
    // without "overall" is no error but an unscored one: it shows 0 and is neither saved nor
    // announced.
    const Case cases[] = {
        {R"({"overall":89.9,"pronunciation":75.5})", "89", "良好", QColor(0x8BC34A), true},
        {R"({"overall":90,"pronunciation":95})", "90", "优秀", QColor(0x4CAF50), true},
        {R"({"overall":70})", "70", "中等", QColor(0xFFC107), true},
        {R"({"overall":60.0})", "60", "及格", QColor(0xFF9800), true},
        {R"({"overall":59.99,"pronunciation":40})", "59", "需改进", QColor(0xF44336), true},
        {R"({"pronunciation":40})", "0", "未评分", QColor(0x9E9E9E), false},
    };
    for (const Case &c : cases) {
        // The backend and the toast list are shared by all cases, so they are emptied for the
        // counts below to belong to one case.
        backend.clearRequests();
        toasts.clear();
        ToastUtils::resetForTest();
        auto state = recording(QStringLiteral("добрый день"));
        ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
        // Evaluation does not end with the stop; it lasts until a score, an error or the time-out
        // arrives.
        EXPECT_TRUE(state->isEvaluating());
        plugin.score(QStringLiteral(R"({"result":%1})").arg(QString::fromLatin1(c.result)));
        // Nothing further is waited for below, so the toast and the save request must have gone
        // out by the time evaluation ends.
        ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));

        EXPECT_FALSE(state->hasError()) << c.result;
        EXPECT_EQ(state->overallText(), QString::fromLatin1(c.shown)) << c.result;
        EXPECT_EQ(state->bandLabel(), QString::fromUtf8(c.band)) << c.result;
        EXPECT_EQ(state->bandColor(), c.color) << c.result;
        EXPECT_EQ(state->startLabel(), QStringLiteral("重新跟读"));
        EXPECT_EQ(saves(), c.saved ? 1 : 0) << c.result;
        if (c.saved) {
            // The announcement uses the cut score too: 89.9 is reported as 89.
            EXPECT_EQ(toasts, QStringList{QStringLiteral("success:评测完成，得分: ") + QString::fromLatin1(c.shown)});
            const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(QStringLiteral("/api/follow-reading/save"))->body).object();
            EXPECT_EQ(body.value(QStringLiteral("wordText")).toString(), QStringLiteral("добрый день"));
            // The pronunciation key is sent only if the engine gave such a score: the rows with 70
            // and 60.0 must save two keys, not a third one holding 0. Both lists are sorted so
            // that order plays no part.
            QStringList expectedKeys{QStringLiteral("overallScore"), QStringLiteral("wordText")};
            if (state->hasPronunciation())
                expectedKeys.prepend(QStringLiteral("pronunciationScore"));
            QStringList keys = body.keys();
            keys.sort();
            expectedKeys.sort();
            EXPECT_EQ(keys, expectedKeys) << c.result;
        } else {
            EXPECT_TRUE(toasts.isEmpty());
        }
    }
    // The bar is the pronunciation over 100, and never wider than the bar.
    auto state = recording();
    // No stop comes first: a running recording already counts as evaluating, so a score ends it as
    // well. 120 over 100 would fill 1.2 of the bar and is held at 1.0, while the text keeps the
    // 120.
    plugin.score(QStringLiteral(R"({"result":{"overall":99,"pronunciation":120}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
    EXPECT_DOUBLE_EQ(state->pronunciationFraction(), 1.0);
    EXPECT_EQ(state->pronunciationText(), QStringLiteral("120"));
}

TEST_F(FollowReadingTest, UnreadableScoresGiveAnErrorResult)
{
    struct Case { const char *text; const char *error; };
    // The root must be an object, so the valid array [1,2] gets the same message as text that is
    // no JSON. A "result" that is not an object counts as missing. Numbers in quotes are refused,
    // and a bad pronunciation fails the whole score even though its overall of 90 is readable.
    const Case cases[] = {
        {"not json", "评测失败: 解析结果失败: 评测结果不是有效的JSON"},
        {R"({"overall":90})", "评测失败: 解析结果失败: 评测结果格式错误：缺少result字段"},
        {R"({"result":"90"})", "评测失败: 解析结果失败: 评测结果格式错误：缺少result字段"},
        {R"([1,2])", "评测失败: 解析结果失败: 评测结果不是有效的JSON"},
        {R"({"result":{"overall":"90"}})", "评测失败: 解析结果失败: 评测结果格式错误：overall不是数字"},
        {R"({"result":{"overall":90,"pronunciation":true}})", "评测失败: 解析结果失败: 评测结果格式错误：pronunciation不是数字"},
    };
    for (const Case &c : cases) {
        auto state = recording();
        ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
        plugin.score(QString::fromUtf8(c.text));
        ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
        EXPECT_TRUE(state->hasError());
        EXPECT_EQ(state->errorText(), QString::fromUtf8(c.error)) << c.text;
        // After an error the button offers another try, just as it does after a score.
        EXPECT_EQ(state->startLabel(), QStringLiteral("重新跟读"));
        // Starting again clears the error first.
        ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
        EXPECT_FALSE(state->hasResult());
    }
    // Counted once for all the cases together, as the requests are not cleared in the loop: no
    // unreadable score may be saved.
    EXPECT_EQ(saves(), 0);
}

TEST_F(FollowReadingTest, EngineInitialisesOnlyWhenNotReadyAndStartNeedsIt)
{
    plugin.engineStatus = QStringLiteral("false");
    auto state = card();
    // The plugin has answered the initialisation call with success, yet the engine is not ready:
    // that answer only means the call was accepted. Readiness comes with the onInitEngineSuccess
    // event.
    EXPECT_FALSE(state->isEngineReady());
    // An ASSERT, because the next check reads the last recorded call and needs the list not to be
    // empty.
    ASSERT_EQ(plugin.methods(), (QStringList{QStringLiteral("Tonvex.GetEngineStatus"), QStringLiteral("Tonvex.InitEngine")}));
    EXPECT_EQ(plugin.calls.last().arguments.toMap().value(QStringLiteral("setting")).toMap().value(QStringLiteral("engineType")),
              QStringLiteral("cloud"));

    // Before the engine is ready: a toast and nothing else.
    ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:SDK未初始化")});
    EXPECT_FALSE(state->isRecording());
    EXPECT_FALSE(state->isEvaluating());
    EXPECT_FALSE(plugin.methods().contains(QStringLiteral("Tonvex.Start")));

    // A failed initialisation is not final: a success event that follows it still makes the same
    // card ready.
    plugin.send(QStringLiteral("onInitEngineFailed"));
    EXPECT_FALSE(state->isEngineReady());
    plugin.send(QStringLiteral("onInitEngineSuccess"));
    EXPECT_TRUE(state->isEngineReady());

    plugin.engineStatus = QStringLiteral("true");
    // Drops the first card's calls, so that the list checked below holds what the second card
    // sent.
    plugin.calls.clear();
    auto second = card();
    EXPECT_TRUE(second->isEngineReady());
    EXPECT_EQ(plugin.methods(), QStringList{QStringLiteral("Tonvex.GetEngineStatus")});
}

TEST_F(FollowReadingTest, FailedStartAndStopReturnToIdle)
{
    plugin.failing = QStringLiteral("Tonvex.Start");
    auto state = card();
    // The task itself ends normally although the plugin reports an error; the failure shows in the
    // toast and in the state, not as an exception.
    ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
    EXPECT_FALSE(state->isRecording());
    EXPECT_FALSE(state->isEvaluating());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:启动评测失败")});
    time.advance(3s);
    EXPECT_EQ(state->recordingSeconds(), 0) << "no clock runs after a failed start";

    // Replaces the start as the failing method, so the same card can now record and fails only on
    // its stop.
    plugin.failing = QStringLiteral("Tonvex.Stop");
    ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
    ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
    EXPECT_FALSE(state->isRecording());
    // After a failed stop the card does not go on waiting for a score.
    EXPECT_FALSE(state->isEvaluating());
    // Uses contains because the list still holds the toast of the failed start above.
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:停止评测失败")));
}

// A second tap on start or stop while the first one's call is on its way sends nothing more: one
// recording starts, the plugin is told to stop once, and no failure toast precedes the score.
TEST_F(FollowReadingTest, RepeatedTapsWhileACallIsOnItsWaySendNothingMore)
{
    auto state = card();
    plugin.calls.clear();
    // Nothing runs the event loop between these two calls, so the second one arrives while the
    // first is still under way. `startRecording()` returns at once, unlike `_startRecording()`,
    // whose task a test can await.
    state->startRecording();
    state->startRecording();
    ASSERT_TRUE(zt::runUntil([&] { return plugin.methods().contains(QStringLiteral("Tonvex.Start")); }));
    // Gives a wrongly sent second call the chance to arrive before the count is taken.
    zt::processEvents();
    EXPECT_EQ(plugin.methods().count(QStringLiteral("Tonvex.Start")), 1);

    state->stopRecording();
    state->stopRecording();
    ASSERT_TRUE(zt::runUntil([&] { return !state->isRecording(); }));
    zt::processEvents();
    EXPECT_EQ(plugin.methods().count(QStringLiteral("Tonvex.Stop")), 1);
    EXPECT_TRUE(state->isEvaluating());
    plugin.score(QStringLiteral(R"({"result":{"overall":91}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
    // Compares the whole list, so a failure toast from the second tap on either button would show
    // up here.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("success:评测完成，得分: 91")});
}

// A card kept for the next word (the word detail stage swipes through words on one card) shows
// nothing of the last word: not its score, not its recording, and a score of it that comes late
// is neither shown nor saved, least of all with the new word's text.
TEST_F(FollowReadingTest, ANewWordStartsTheCardAfresh)
{
    auto scored = recording();
    plugin.score(QStringLiteral(R"({"result":{"overall":77}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !scored->isEvaluating(); }));
    // The checks follow without running the event loop, so the old score must be gone as soon as
    // the setter returns.
    scored->setRefText(QStringLiteral("пока"));
    EXPECT_FALSE(scored->hasResult());
    EXPECT_EQ(scored->startLabel(), QStringLiteral("开始跟读"));

    auto running = recording();
    time.advance(4s);
    // Cleared so that the stop awaited below can only come from the change of text; the test
    // itself asks for none. The state goes idle at once, and the plugin's call follows a little
    // later.
    plugin.calls.clear();
    running->setRefText(QStringLiteral("спасибо"));
    EXPECT_FALSE(running->isRecording());
    EXPECT_FALSE(running->isEvaluating());
    EXPECT_EQ(running->durationText(), QStringLiteral("00:00"));
    ASSERT_TRUE(zt::runUntil([&] { return plugin.methods().contains(QStringLiteral("Tonvex.Stop")); }));

    // The score of 77 above was saved as well, so the earlier requests must go before a count of 0
    // means anything.
    backend.clearRequests();
    auto evaluating = recording();
    ASSERT_TRUE(zt::awaitVoid(evaluating->_stopRecording()));
    evaluating->setRefText(QStringLiteral("до свидания"));
    EXPECT_FALSE(evaluating->isEvaluating());
    plugin.score(QStringLiteral(R"({"result":{"overall":93}})"));
    zt::processEvents();
    // Twice the time-out goes by to show that the old word's timer is dropped too; if it still
    // ran, it would put a time-out error on the new word.
    time.advance(WordFollowReadingState::scoreTimeout * 2);
    EXPECT_FALSE(evaluating->hasResult());
    EXPECT_EQ(saves(), 0);

    // The next recording is of the new word and saved with it.
    ASSERT_TRUE(zt::awaitVoid(evaluating->_startRecording()));
    EXPECT_EQ(plugin.lastRequest().value(QStringLiteral("refText")).toString(), QStringLiteral("до свидания"));
    plugin.score(QStringLiteral(R"({"result":{"overall":93}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !evaluating->isEvaluating(); }));
    const QJsonObject body = QJsonDocument::fromJson(backend.lastFor(QStringLiteral("/api/follow-reading/save"))->body).object();
    EXPECT_EQ(body.value(QStringLiteral("wordText")).toString(), QStringLiteral("до свидания"));
}

// The card moves on while the plugin's start or stop of the last word's recording is on its way,
// and the new word's recording starts at once: the old call's end, a success or a failure, leaves
// the new recording running, its clock ticking, and shows no failure of it.
TEST_F(FollowReadingTest, AnOldWordsStartOrStopEndingLateLeavesTheNewRecordingAlone)
{
    struct Case { const char *name; const char *slow; bool fails; };
    const Case cases[] = {
        {"stop ends", "Tonvex.Stop", false},
        {"stop fails", "Tonvex.Stop", true},
        {"start fails", "Tonvex.Start", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        plugin.failing.clear();
        plugin.slow.clear();
        // `slow` is still cleared here. For the stop cases the recording must begin without delay,
        // as the stop is the late call; for the start case the card stays idle, so that its start
        // can be the late one.
        auto state = c.slow == QLatin1String("Tonvex.Stop") ? recording() : card();
        plugin.slow = QString::fromLatin1(c.slow);
        if (c.fails)
            plugin.failing = plugin.slow;
        plugin.calls.clear();
        if (plugin.slow == QLatin1String("Tonvex.Stop"))
            state->stopRecording();
        else
            state->startRecording();
        // The old call must have reached the plugin before the word changes, or there would be no
        // late answer to test.
        ASSERT_TRUE(zt::runUntil([&] { return plugin.methods().contains(plugin.slow); }));
        state->setRefText(QStringLiteral("пока"));
        // From here on the plugin answers at once and with success. The old call keeps the delay
        // and the outcome chosen when it arrived.
        plugin.slow.clear();
        plugin.failing.clear();
        ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
        ASSERT_TRUE(state->isRecording());
        // The old call's answer is due after 2 s and so falls within these 3 s, while the new
        // recording runs. The clock must still read 00:03 afterwards, neither stopped nor set
        // back.
        time.advance(3s);
        zt::processEvents();
        EXPECT_TRUE(state->isRecording()) << "the old call's end stopped the new recording";
        EXPECT_TRUE(state->isEvaluating());
        EXPECT_EQ(state->durationText(), QStringLiteral("00:03"));
        // In the failing cases the old call did end in an error, but it concerned a word the card
        // no longer shows, so the learner is told nothing.
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u',').toStdString();
        ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
        plugin.score(QStringLiteral(R"({"result":{"overall":88}})"));
        ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
        EXPECT_EQ(state->overallText(), QStringLiteral("88"));
    }
}

TEST_F(FollowReadingTest, NoScoreAfterStopEndsInAnErrorAndALateScoreIsDropped)
{
    auto state = recording();
    ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
    // The time-out counts from the stop: one second before its end the card still waits, and the
    // second that completes it ends the wait.
    time.advance(WordFollowReadingState::scoreTimeout - 1s);
    EXPECT_TRUE(state->isEvaluating());
    time.advance(1s);
    EXPECT_FALSE(state->isEvaluating());
    EXPECT_EQ(state->errorText(), QStringLiteral("评测失败: ") + WordFollowReadingState::timeoutMessage);

    plugin.score(QStringLiteral(R"({"result":{"overall":95}})"));
    // Lets the late score be handled fully, so that the checks below would notice if it had
    // replaced the error or been saved.
    zt::processEvents();
    EXPECT_TRUE(state->hasError()) << "the late score does not replace the time-out";
    EXPECT_EQ(saves(), 0);

    // A score in time cancels the time-out.
    ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
    ASSERT_TRUE(zt::awaitVoid(state->_stopRecording()));
    plugin.score(QStringLiteral(R"({"result":{"overall":95}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
    time.advance(WordFollowReadingState::scoreTimeout * 2);
    EXPECT_FALSE(state->hasError());
    EXPECT_EQ(state->overallText(), QStringLiteral("95"));
}

TEST_F(FollowReadingTest, LeavingTheCardMidRecordingStopsItAndDropsLaterEvents)
{
    QQuickItem *root = loadSnippet(R"(
import Zorkamo.WordLearning
Item {
    width: 400; height: 300
    property bool showCard: true
    Loader {
        objectName: "cardLoader"
        width: parent.width
        active: parent.showCard
        sourceComponent: WordFollowReadingWidget { refText: "привет"; language: "ru" }
    }
})");
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *widget = qobject_cast<QQuickItem *>(find(QStringLiteral("cardLoader"))->property("item").value<QObject *>());
    ASSERT_NE(widget, nullptr);
    // A QPointer, because the state is destroyed with the widget later in the test; it turns null
    // then, where a plain pointer would dangle.
    QPointer<WordFollowReadingState> state = widget->property("followState").value<WordFollowReadingState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(zt::runUntil([&] { return state->isEngineReady(); }));
    ASSERT_TRUE(zt::awaitVoid(state->_startRecording()));
    // Cleared so that the stop awaited below comes from leaving the card.
    plugin.calls.clear();

    root->setProperty("showCard", false);
    // The Loader does not destroy its item on the spot, so the event loop has to run before the
    // state is gone.
    ASSERT_TRUE(zt::runUntil([&] { return state.isNull(); }));
    ASSERT_TRUE(zt::runUntil([&] { return plugin.methods().contains(QStringLiteral("Tonvex.Stop")); }));

    // Sent after the state is gone: the score must find no receiver that saves it or raises a
    // toast. The time-out is passed as well, in case a timer outlived the card.
    plugin.score(QStringLiteral(R"({"result":{"overall":88}})"));
    time.advance(WordFollowReadingState::scoreTimeout * 2);
    EXPECT_EQ(saves(), 0);
    EXPECT_TRUE(toasts.isEmpty());
}

// Clicks the middle of the item through the window, so the press takes the normal delivery path
// and reaches whatever lies on top there. The render afterwards brings bindings and layout up to
// date. A null item ends only this helper, not the calling test.
void tap(zt::PageHarness &pages, QQuickItem *item)
{
    ASSERT_NE(item, nullptr);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(&pages.window(), Qt::LeftButton, {}, centre);
    pages.render();
}

// The word views lay the card out with a `visible` of their own (a Cyrillic word): with the study
// setting off the card still takes no room and draws nothing, there as on its own.
TEST_F(FollowReadingTest, TheSettingHidesTheCardWhereverTheViewSetsItsVisibility)
{
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>()));
    settings->setFollowReadingEnabled(false);
    // "own" leaves `visible` to the widget, while "embedded" assigns it and so replaces the
    // widget's own binding. Height and content must therefore carry the hiding by themselves. The
    // filler at the end takes up the spare room, so the layout does not stretch the cards.
    QQuickItem *root = loadSnippet(R"(
import QtQuick.Layouts
import Zorkamo.WordLearning
ColumnLayout {
    width: 400; height: 600
    WordFollowReadingWidget {
        objectName: "own"
        Layout.fillWidth: true
        refText: "привет"; language: "ru"
    }
    WordFollowReadingWidget {
        objectName: "embedded"
        visible: true
        Layout.fillWidth: true
        refText: "привет"; language: "ru"
    }
    Item { Layout.fillHeight: true }
})",
                                   QSize(400, 600));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    for (const char *name : {"own", "embedded"}) {
        pages().render();
        QQuickItem *widget = find(QString::fromLatin1(name));
        EXPECT_EQ(widget->height(), 0) << name;
        EXPECT_FALSE(zt::shownTexts(widget).contains(QStringLiteral("发音准确测评"))) << name;
    }
    settings->setFollowReadingEnabled(true);
    // Height and texts are read only after a render, since the layout has to take in the changed
    // setting first.
    pages().render();
    for (const char *name : {"own", "embedded"}) {
        QQuickItem *widget = find(QString::fromLatin1(name));
        EXPECT_GT(widget->height(), 0) << name;
        EXPECT_TRUE(zt::shownTexts(widget).contains(QStringLiteral("发音准确测评"))) << name;
    }
}

// A learner's walk over the card: start, stop, the score; with pictures of each step.
TEST_F(FollowReadingTest, CardWalkFromStartToScore)
{
    // The second card has Latin text and so must stay hidden even though its language is Russian.
    // `plays` counts the widget's playAudio signal, because the card leaves playing the original
    // to the view around it.
    QQuickItem *root = loadSnippet(R"(
import QtQuick.Layouts
import Zorkamo.WordLearning
Rectangle {
    width: 400; height: 320
    color: Tokens.pageBackground
    property int plays: 0
    WordFollowReadingWidget {
        objectName: "card"
        x: 16; y: 16; width: parent.width - 32
        refText: "добрый день"; language: "ru"
        onPlayAudio: parent.plays++
    }
    WordFollowReadingWidget {
        objectName: "hiddenCard"
        y: 300; width: parent.width
        refText: "hello"; language: "ru"
    }
})",
                                   QSize(400, 320));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    auto *card = find(QStringLiteral("card"));
    auto *state = card->property("followState").value<WordFollowReadingState *>();
    // The widget runs its own engine check. A tap on start before it has finished would give an
    // error toast and no recording.
    ASSERT_TRUE(zt::runUntil([&] { return state->isEngineReady(); }));
    pages().render();
    EXPECT_FALSE(find(QStringLiteral("hiddenCard"))->isVisible());
    EXPECT_EQ(find(QStringLiteral("hiddenCard"))->height(), 0);
    const QStringList idle = pages().visibleTexts();
    for (const char *text : {"发音准确测评", "听原文", "开始跟读"})
        EXPECT_TRUE(idle.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-follow-reading-idle-400.png"))));

    tap(pages(), find(QStringLiteral("followReadingListenButton")));
    EXPECT_EQ(root->property("plays").toInt(), 1);

    tap(pages(), find(QStringLiteral("followReadingStartButton")));
    ASSERT_TRUE(zt::runUntil([&] { return state->isRecording(); }));
    time.advance(5s);
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("正在录音...")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("00:05")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-follow-reading-recording-400.png"))));

    tap(pages(), find(QStringLiteral("followReadingStopButton")));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isRecording(); }));
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("正在评测中...")));

    // Both numbers are shown without decimals: 89.9 as 89, still in the band below 90, and 82.4 as
    // 82.
    plugin.score(QStringLiteral(R"({"result":{"overall":89.9,"pronunciation":82.4}})"));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
    pages().render();
    const QStringList scored = pages().visibleTexts();
    for (const char *text : {"综合评分", "89 分", "良好", "发音准确度", "82", "重新跟读"})
        EXPECT_TRUE(scored.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-follow-reading-score-400.png"))));

    // The same button starts the next try; only its label has changed.
    tap(pages(), find(QStringLiteral("followReadingStartButton")));
    ASSERT_TRUE(zt::runUntil([&] { return state->isRecording(); }));
    tap(pages(), find(QStringLiteral("followReadingStopButton")));
    plugin.score(QStringLiteral("oops"));
    ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
    pages().render();
    // The error panel takes the place of the result panel, so the score of the first round must
    // not remain beside it.
    EXPECT_TRUE(zt::isShown(find(QStringLiteral("followReadingError"))));
    EXPECT_FALSE(zt::isShown(find(QStringLiteral("followReadingResult"))));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-learning-follow-reading-error-400.png"))));
}

// On a phone at the largest text size every text of the card, through recording, scoring and an
// error, stays whole and inside the card.
TEST_F(FollowReadingTest, EveryTextStaysInsideTheCardOnAPhoneAtTheLargestTextSize)
{
    // The card is 32 narrower than the window, so its texts have 328 and 288 to fit into.
    for (const int width : {360, 320}) {
        SCOPED_TRACE(width);
        QQuickItem *root = loadSnippet(QStringLiteral(R"(
import Zorkamo.WordLearning
Rectangle {
    width: %1; height: 480
    color: Tokens.pageBackground
    WordFollowReadingWidget {
        objectName: "card"
        x: 16; y: 16; width: parent.width - 32
        refText: "добрый день"; language: "ru"
    }
})").arg(width).toUtf8(),
                                       QSize(width, 480));
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        auto *card = find(QStringLiteral("card"));
        auto *state = card->property("followState").value<WordFollowReadingState *>();
        ASSERT_TRUE(zt::runUntil([&] { return state->isEngineReady(); }));
        const auto textsFit = [&](const char *step) {
            SCOPED_TRACE(step);
            pages().render();
            // Measured anew at each step, because the card's height changes with what it shows.
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_TRUE(zt::clippedTexts(card).isEmpty()) << zt::clippedTexts(card).join(u'|').toStdString();
            for (QQuickItem *text : zt::visibleTextItems(card)) {
                SCOPED_TRACE(text->property("text").toString().toStdString());
                // A text item may be wider than its text, and that empty room must not count: a
                // text of 120 in an item of 200 is measured as 120. Text wider than its item is
                // the concern of the clipping check above.
                const double drawn = std::min(text->property("contentWidth").toDouble(), text->width());
                const QRectF shown = text->mapRectToScene(QRectF(0, 0, drawn, text->height()));
                // Half a pixel of tolerance on each side allows for positions that fall between
                // whole pixels.
                EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown)) << "the text leaves the card";
            }
        };
        textsFit("idle");
        tap(pages(), find(QStringLiteral("followReadingStartButton")));
        ASSERT_TRUE(zt::runUntil([&] { return state->isRecording(); }));
        time.advance(5s);
        textsFit("recording");
        tap(pages(), find(QStringLiteral("followReadingStopButton")));
        ASSERT_TRUE(zt::runUntil([&] { return !state->isRecording(); }));
        textsFit("evaluating");
        // Chosen for width: a pronunciation of 100 takes three digits and fills the bar, and 59.99
        // brings the three-character label of the lowest band.
        plugin.score(QStringLiteral(R"({"result":{"overall":59.99,"pronunciation":100}})"));
        ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
        textsFit("scored");
        tap(pages(), find(QStringLiteral("followReadingStartButton")));
        ASSERT_TRUE(zt::runUntil([&] { return state->isRecording(); }));
        tap(pages(), find(QStringLiteral("followReadingStopButton")));
        // Unparsable text leads to the longest step to fit, an error message made of several
        // parts.
        plugin.score(QStringLiteral("oops"));
        ASSERT_TRUE(zt::runUntil([&] { return !state->isEvaluating(); }));
        textsFit("error");
    }
}

} // namespace
