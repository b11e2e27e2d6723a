// Follow-reading of a selection in the reader, over a scripted speech plugin on the channel
// "flutter_plugin_tonvex" and the stand-in backend: the dialog from the menu, the recording's
// request, the score shown and saved with the reader's learning mode, a save the connection drops
// that keeps the score and one whose answer cannot be read that fails it, an unreadable score, an
// engine not ready yet, the clean-up when the dialog closes, and a save answered after the reader
// has gone.
#include "epub_reader_view_fixture.h"
#include "speech_stack.h"

#include "modules/follow_reading/follow_reading_dialog.h"

#include "modules/epub_reader/services/epub_worker.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"

#include "method_channel.h"

#include "speech/tts_audio_player.h"
#include "fake_playback_device.h"

#include "container.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>

namespace {

QCoro::Task<zf::MethodResult> answerWith(zf::MethodResult result) { co_return result; }

// The plugin's end of the channel: records the calls; the engine reports `engineStatus`.
struct ScriptedSpeechPlugin
{
    zf::MethodChannel channel{FlutterPluginTonvex::channelName, zf::MethodChannel::Side::Platform};
    QList<zf::MethodCall> calls;
    QString engineStatus = QStringLiteral("true");
    // What a stop answers: the file of the finished recording (none when empty).
    QString recordPath;
    // How many of the next stops answer only two seconds later.
    int slowStops = 0;

    static QCoro::Task<zf::MethodResult> answerLater(zf::MethodResult result)
    {
        co_await zf::delay(std::chrono::seconds(2));
        co_return result;
    }

    ScriptedSpeechPlugin()
    {
        channel.setMethodCallHandler([this](zf::MethodCall call) {
            calls.append(call);
            if (call.method == QLatin1String("Tonvex.GetEngineStatus"))
                return answerWith(zf::MethodResult::success(engineStatus));
            if (call.method == QLatin1String("Tonvex.Stop") && slowStops > 0) {
                --slowStops;
                return answerLater(zf::MethodResult::success());
            }
            if (call.method == QLatin1String("Tonvex.Stop") && !recordPath.isEmpty())
                return answerWith(zf::MethodResult::success(recordPath));
            return answerWith(zf::MethodResult::success());
        });
    }
    void send(const QString &event, const QVariant &arguments = {})
    {
        auto reply = zt::await(channel.invokeMethod(event, arguments));
        ASSERT_TRUE(reply) << event.toStdString();
    }
    void score(const QString &text) { send(QStringLiteral("onScore"), QVariantMap{{QStringLiteral("result"), text}}); }
    int count(const QString &method) const
    {
        return int(std::count_if(calls.begin(), calls.end(), [&](const zf::MethodCall &call) { return call.method == method; }));
    }
    QJsonObject lastStartRequest() const
    {
        for (auto it = calls.crbegin(); it != calls.crend(); ++it)
            if (it->method == QLatin1String("Tonvex.Start"))
                return QJsonDocument::fromJson(it->arguments.toMap().value(QStringLiteral("setting")).toString().toUtf8())
                    .object()
                    .value(QStringLiteral("request"))
                    .toObject();
        return {};
    }
};

} // namespace

class EpubReaderFollowReadingTest : public EpubReaderViewTest
{
protected:
    void SetUp() override
    {
        EpubReaderViewTest::SetUp();
        plugin = std::make_unique<ScriptedSpeechPlugin>();
    }
    void TearDown() override
    {
        plugin.reset();
        EpubReaderViewTest::TearDown();
    }
    // Selects `sentence` on the first page and chooses 跟读.
    void followRead(const QString &sentence)
    {
        QQuickItem *text = anywhere(QStringLiteral("pageText_0"));
        ASSERT_NE(text, nullptr);
        const int at = int(reader()->pages().at(0).text.indexOf(sentence));
        ASSERT_GE(at, 0);
        QMetaObject::invokeMethod(text, "select", Q_ARG(int, at), Q_ARG(int, at + int(sentence.size())));
        zt::runUntil([this] { return shown(QStringLiteral("menu_followReading")); });
        tapItem(QStringLiteral("menu_followReading"));
        ASSERT_TRUE(shown(QStringLiteral("followReadingText")));
    }
    QList<QJsonObject> saves()
    {
        QList<QJsonObject> bodies;
        for (const zt::RecordedRequest &request : backend.requests())
            if (request.path == QLatin1String("/api/follow-reading/save"))
                bodies << QJsonDocument::fromJson(request.body).object();
        return bodies;
    }

    std::unique_ptr<ScriptedSpeechPlugin> plugin;
};

TEST_F(EpubReaderFollowReadingTest, AScoreIsShownAndSavedWithTheReadersMode)
{
    open(storedBook(0, 0));
    ASSERT_TRUE(reader()->isSdkInitialized());
    const QString sentence = QStringLiteral("Солнце встало рано.");
    followRead(sentence);
    EXPECT_EQ(anywhere(QStringLiteral("followReadingText"))->property("text").toString(), sentence);

    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Start")), 1);
    EXPECT_EQ(plugin->lastStartRequest().value(QStringLiteral("refText")).toString(), sentence);
    EXPECT_EQ(plugin->lastStartRequest().value(QStringLiteral("coreType")).toString(), QStringLiteral("sent.eval.ru"));
    EXPECT_TRUE(reader()->isRecording().value());
    settle(2100ms);
    EXPECT_EQ(reader()->recordingDuration().value(), 2);

    tapItem(QStringLiteral("followReadingAction_停止测评"));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Stop")), 1);
    EXPECT_FALSE(reader()->isRecording().value());
    EXPECT_TRUE(reader()->isEvaluating().value());

    toasts().reset();
    plugin->score(QStringLiteral(R"({"result":{"overall":87.6,"pronunciation":90,"fluency":80.5,"completeness":100}})"));
    zt::runUntil([this] { return !saves().isEmpty() && !toasts().messages().isEmpty(); }, 5s);
    ASSERT_EQ(saves().size(), 1);
    const QJsonObject body = saves().at(0);
    EXPECT_EQ(body.value(QStringLiteral("wordText")).toString(), sentence);
    EXPECT_EQ(body.value(QStringLiteral("overallScore")).toDouble(), 87.6);
    EXPECT_EQ(body.value(QStringLiteral("fluencyScore")).toDouble(), 80.5);
    EXPECT_FALSE(body.contains(QStringLiteral("prosodyScore")));
    EXPECT_EQ(body.value(QStringLiteral("learningMode")).toString(), QStringLiteral("epub_reader"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("评测完成，得分: 87")));
    EXPECT_FALSE(reader()->isEvaluating().value());
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("followReadingScores")));
    shootThemes(QStringLiteral("epub-reader-follow-reading"));

    // Again, and this time the connection drops: the client answers with an envelope, which is
    // not examined, so the valid score stays shown.
    backend.setFault(QStringLiteral("/api/follow-reading/save"), {.dropConnection = true});
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    plugin->score(QStringLiteral(R"({"result":{"overall":64}})"));
    // (The client tries a dropped connection again twice.)
    zt::runUntil([this] { return saves().size() >= 2; }, 5s);
    settle(7s);
    const int saved = int(saves().size());
    EXPECT_GT(saved, 1);
    ASSERT_TRUE(reader()->followReadingResult().value().has_value());
    EXPECT_FALSE(reader()->followReadingResult().value()->hasError);
    EXPECT_EQ(reader()->followReadingResult().value()->overall, 64);

    // A score without "result": an error shown, nothing saved.
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    plugin->score(QStringLiteral(R"({"error":"timeout"})"));
    settle(200ms);
    ASSERT_TRUE(reader()->followReadingResult().value().has_value());
    EXPECT_TRUE(reader()->followReadingResult().value()->hasError);
    EXPECT_TRUE(reader()->followReadingResult().value()->errorMessage->startsWith(QStringLiteral("解析结果失败: ")));
    EXPECT_EQ(saves().size(), saved);

    // Closing while recording stops the recording and clears the state.
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    ASSERT_TRUE(reader()->isRecording().value());
    const int stops = plugin->count(QStringLiteral("Tonvex.Stop"));
    tapItem(QStringLiteral("followReadingClose"));
    settle(200ms);
    EXPECT_EQ(FollowReadingDialog::current(), nullptr);
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Stop")), stops + 1);
    EXPECT_FALSE(reader()->isRecording().value());
    EXPECT_FALSE(reader()->followReadingResult().value().has_value());
    EXPECT_FALSE(reader()->refText().has_value());
    // A late score is shown nowhere and saved by no one, not even by the next dialog.
    plugin->score(QStringLiteral(R"({"result":{"overall":50}})"));
    settle(200ms);
    EXPECT_EQ(saves().size(), saved);
    auto again = reader()->openFollowReadingDialog(sentence);
    settle(200ms);
    ASSERT_TRUE(shown(QStringLiteral("followReadingText")));
    EXPECT_FALSE(reader()->followReadingResult().value().has_value());
    EXPECT_FALSE(shown(QStringLiteral("followReadingScores")));
    tapItem(QStringLiteral("followReadingClose"));
    EXPECT_TRUE(zt::awaitVoid(std::move(again)));
}

// A save whose answer cannot be read failed: the dialog shows the failure in place of the score,
// and no score toast claims it was kept.
TEST_F(EpubReaderFollowReadingTest, ASaveThatFailsReplacesTheScoreWithTheFailure)
{
    open(storedBook(0, 0));
    ASSERT_TRUE(reader()->isSdkInitialized());
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/follow-reading/save"), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json("[1]");
    });
    followRead(QStringLiteral("Солнце встало рано."));
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    toasts().reset();
    plugin->score(QStringLiteral(R"({"result":{"overall":87.6,"pronunciation":90}})"));
    zt::runUntil([this] { return !saves().isEmpty() && reader()->followReadingResult().value()
                                 && reader()->followReadingResult().value()->hasError; },
                 5s);
    settle(500ms);
    ASSERT_EQ(saves().size(), 1);
    ASSERT_TRUE(reader()->followReadingResult().value().has_value());
    const FollowReadingResult shownResult = *reader()->followReadingResult().value();
    EXPECT_TRUE(shownResult.hasError);
    EXPECT_FALSE(shownResult.overall.has_value());
    EXPECT_TRUE(shownResult.errorMessage.value_or(QString()).startsWith(QStringLiteral("解析结果失败: ")));
    EXPECT_FALSE(reader()->isEvaluating().value());
    pages().render();
    EXPECT_TRUE(shown(QStringLiteral("followReadingError")));
    EXPECT_FALSE(shown(QStringLiteral("followReadingScores")));
    for (const QString &message : toasts().messages())
        EXPECT_FALSE(message.startsWith(QStringLiteral("评测完成"))) << message.toStdString();
}

// A recording started while a passage is still being made into speech for the read-aloud stops
// that passage: it is not read over the recording, and no "朗读失败" is shown for it.
class EpubReaderFollowReadingAloudTest : public EpubReaderFollowReadingTest
{
protected:
    void SetUp() override
    {
        EpubReaderFollowReadingTest::SetUp();
        ASSERT_TRUE(speech.install(*sp));
    }

    zt::SpeechStack speech;
};

TEST_F(EpubReaderFollowReadingAloudTest, ARecordingStopsAPassageStillBeingMadeIntoSpeech)
{
    open(storedBook(0, 0));
    ASSERT_TRUE(reader()->isSdkInitialized());
    toasts().reset();
    reader()->speak(QStringLiteral("Бабушка открыла окно и позвала внука завтракать."));
    ASSERT_FALSE(reader()->isSpeaking()) << "the speech is still being made";
    driveVoid(reader()->startFollowReadingRecording());
    EXPECT_TRUE(reader()->isRecording().value());
    settle(3000ms);
    EXPECT_FALSE(reader()->isSpeaking());
    EXPECT_TRUE(toasts().messages().isEmpty()) << toasts().messages().join(u' ').toStdString();
}

TEST_F(EpubReaderFollowReadingTest, AnEngineNotReadyRefusesToStart)
{
    plugin->engineStatus = QStringLiteral("false");
    open(storedBook(0, 0));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.InitEngine")), 1);
    EXPECT_FALSE(reader()->isSdkInitialized());
    followRead(QStringLiteral("Солнце встало рано."));
    toasts().reset();
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("SDK未初始化，请稍后再试")));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Start")), 0);
    EXPECT_FALSE(reader()->isRecording().value());

    // The engine's success event makes it ready.
    plugin->send(QStringLiteral("onInitEngineSuccess"));
    EXPECT_TRUE(reader()->isSdkInitialized());
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Start")), 1);

    // A blank passage asks for a selection first.
    toasts().reset();
    driveVoid(reader()->openFollowReadingDialog(QStringLiteral("   ")));
    EXPECT_TRUE(toasts().messages().contains(QStringLiteral("请先选择要跟读的文本")));
}

// The engine is asked for once the book is open, and not at all by a reader left while its book
// is still being read.
TEST_F(EpubReaderFollowReadingTest, TheEngineStartsOnlyOnceTheBookIsOpen)
{
    const EpubBookModel book = storedBook(0, 0);
    attachOverlay();
    openRoute(Routes::epubReader);
    // The book's reading waits until the reader is gone.
    HeldEpubWorkers held;
    ASSERT_NE(openRoute(Routes::epubReaderView, QVariantMap{{QStringLiteral("book"), QVariant::fromValue(book)}}), nullptr);
    QPointer<EpubReaderViewController> closing = reader();
    ASSERT_FALSE(closing.isNull());
    settle(100ms);
    EXPECT_EQ(closing->chapterCount(), 0);
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.GetEngineStatus")), 0) << "asked before the book was open";
    zf::Router::instance().back();
    zt::runUntil([&] { return closing.isNull(); }, 5s);
    ASSERT_TRUE(closing.isNull());
    held.release();
    settle(600ms);
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.GetEngineStatus")), 0) << "asked by a reader that never opened its book";

    open(book);
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.GetEngineStatus")), 1);
    EXPECT_TRUE(reader()->isSdkInitialized());
}

// The score's save answered after the reader has gone: the record is kept, and no toast speaks
// for a reader that is no longer there.
TEST_F(EpubReaderFollowReadingTest, ASaveAnsweredAfterTheReaderHasGoneShowsNothing)
{
    open(storedBook(0, 0));
    followRead(QStringLiteral("Солнце встало рано."));
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    backend.setFault(QStringLiteral("/api/follow-reading/save"), {.hold = true});
    plugin->score(QStringLiteral(R"({"result":{"overall":87.6}})"));
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }, 5s));
    tapItem(QStringLiteral("followReadingClose"));
    leave();
    ASSERT_EQ(reader(), nullptr);

    toasts().reset();
    backend.releaseHeld();
    settle(800ms);
    EXPECT_EQ(saves().size(), 1);
    EXPECT_TRUE(toasts().messages().isEmpty()) << toasts().messages().join(u' ').toStdString();
}

// The file the plugin's stop names is the learner's recording: the dialog offers it, "播放录音"
// plays it, and a new recording (or a file gone meanwhile) takes the offer back.
// A second tap on 跟读测评 or 停止测评 while the first one's call to the engine is on its way sends
// nothing more: the engine is started once and stopped once.
TEST_F(EpubReaderFollowReadingTest, TapsAgainWhileTheEngineAnswersSendNothingMore)
{
    open(storedBook(0, 0));
    followRead(QStringLiteral("Солнце встало рано."));
    EpubFollowReading *session = reader()->followReading();
    ASSERT_NE(session, nullptr);
    const auto ran = [](QCoro::Task<void> task) -> QCoro::Task<bool> {
        co_await std::move(task);
        co_return true;
    };
    const int starts = plugin->count(QStringLiteral("Tonvex.Start"));
    const int stops = plugin->count(QStringLiteral("Tonvex.Stop"));
    // Meanwhile the dialog's buttons are faded and take no tap, so none looks live and does nothing.
    const auto buttonsLive = [this] {
        QStringList live;
        for (const QString &label : {QStringLiteral("播放原文"), QStringLiteral("跟读测评"), QStringLiteral("停止测评")}) {
            QQuickItem *area = anywhere(QStringLiteral("followReadingAction_") + label);
            if (area && area->isVisible() && area->isEnabled())
                live << label;
        }
        return live;
    };
    ASSERT_EQ(buttonsLive(), (QStringList{QStringLiteral("播放原文"), QStringLiteral("跟读测评")}));
    auto first = zt::start(ran(session->startRecording()));
    EXPECT_EQ(buttonsLive(), QStringList()) << "while the engine starts";
    auto again = zt::start(ran(session->startRecording()));
    ASSERT_TRUE(zt::runUntil([&] { return first->done && again->done; }));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Start")), starts + 1);
    ASSERT_TRUE(reader()->isRecording().value());
    EXPECT_EQ(buttonsLive(), (QStringList{QStringLiteral("播放原文"), QStringLiteral("停止测评")}));

    auto stop = zt::start(session->stopRecording());
    EXPECT_EQ(buttonsLive(), QStringList()) << "while the engine stops";
    auto stopAgain = zt::start(session->stopRecording());
    ASSERT_TRUE(zt::runUntil([&] { return stop->done && stopAgain->done; }));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Stop")), stops + 1);
    EXPECT_FALSE(reader()->isRecording().value());
    EXPECT_TRUE(reader()->isEvaluating().value());
    EXPECT_EQ(buttonsLive(), (QStringList{QStringLiteral("播放原文"), QStringLiteral("跟读测评")})) << "no file: record again";
}

// The dialog is closed while recording, and the engine's stop of that recording takes its time:
// follow-reading chosen again at once records at the first tap, and the end of that stop, coming
// after, leaves the new recording, its text and its score alone.
TEST_F(EpubReaderFollowReadingTest, FollowReadingChosenAgainWhileTheLastStopIsOnItsWayIsItsOwn)
{
    open(storedBook(0, 0));
    const QString sentence = QStringLiteral("Солнце встало рано.");
    followRead(sentence);
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    ASSERT_TRUE(reader()->isRecording().value());
    plugin->slowStops = 1;
    const int stops = plugin->count(QStringLiteral("Tonvex.Stop"));
    tapItem(QStringLiteral("followReadingClose"));
    ASSERT_TRUE(zt::runUntil([&] { return plugin->count(QStringLiteral("Tonvex.Stop")) == stops + 1; }));
    EXPECT_EQ(FollowReadingDialog::current(), nullptr);

    const QString next = QStringLiteral("Бабушка открыла окно");
    followRead(next);
    const int starts = plugin->count(QStringLiteral("Tonvex.Start"));
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    EXPECT_EQ(plugin->count(QStringLiteral("Tonvex.Start")), starts + 1) << "the record tap was dropped";
    EXPECT_TRUE(reader()->isRecording().value());

    settle(3s);
    EXPECT_TRUE(reader()->isRecording().value()) << "the old stop ended the new recording";
    EXPECT_EQ(reader()->refText(), std::optional<QString>(next));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    EXPECT_FALSE(reader()->isRecording().value());
    const int saved = int(saves().size());
    plugin->score(QStringLiteral(R"({"result":{"overall":77}})"));
    zt::runUntil([&] { return int(saves().size()) > saved; }, 5s);
    ASSERT_EQ(int(saves().size()), saved + 1);
    EXPECT_EQ(saves().last().value(QStringLiteral("wordText")).toString(), next);
}

TEST_F(EpubReaderFollowReadingTest, TheFinishedRecordingIsOfferedForPlayback)
{
    zt::FakePlaybackDevice *device = nullptr;
    zf::Container::instance().put(std::make_unique<TtsAudioPlayer>([&device] {
        auto made = std::make_unique<zt::FakePlaybackDevice>();
        device = made.get();
        return made;
    }));
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/follow-XXXXXX.mp3"));
    ASSERT_TRUE(file.open() && file.write("ID3") == 3 && file.flush());
    plugin->recordPath = file.fileName();
    const QString recording = file.fileName();

    open(storedBook(0, 0));
    followRead(QStringLiteral("Солнце встало рано."));
    EXPECT_FALSE(shown(QStringLiteral("followReadingAction_播放录音")));
    tapItem(QStringLiteral("followReadingAction_跟读测评"));
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    EXPECT_EQ(reader()->recordingPath().value(), recording);
    ASSERT_TRUE(shown(QStringLiteral("followReadingAction_播放录音")));
    EXPECT_TRUE(shown(QStringLiteral("followReadingAction_重新测评")));

    toasts().reset();
    tapItem(QStringLiteral("followReadingAction_播放录音"));
    zt::runUntil([this] { return !toasts().messages().isEmpty(); });
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->played, QStringList{recording});
    EXPECT_EQ(toasts().messages(), QStringList{QStringLiteral("正在播放录音")});

    // A new recording replaces the file: nothing to play while it runs.
    tapItem(QStringLiteral("followReadingAction_重新测评"));
    EXPECT_TRUE(reader()->isRecording().value());
    EXPECT_TRUE(reader()->recordingPath().value().isEmpty());
    tapItem(QStringLiteral("followReadingAction_停止测评"));
    ASSERT_TRUE(shown(QStringLiteral("followReadingAction_播放录音")));
    ASSERT_TRUE(QFile::remove(recording));
    toasts().reset();
    tapItem(QStringLiteral("followReadingAction_播放录音"));
    zt::runUntil([this] { return !toasts().messages().isEmpty(); });
    EXPECT_EQ(toasts().messages(), QStringList{QStringLiteral("录音文件不存在")});
    EXPECT_EQ(device->played.size(), 1);

    // Closing forgets the recording.
    tapItem(QStringLiteral("followReadingClose"));
    settle(200ms);
    EXPECT_TRUE(reader()->recordingPath().value().isEmpty());
}
