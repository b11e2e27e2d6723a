// Speaking through the facade against the stand-in proxies and backend, with a silent player.
#include "tts_fixture.h"

#include "speech/tts_handlers/edge_tts_v2_handler.h"
#include "speech/tts_handlers/tts_handlers_manager.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;

namespace {

class HybridTtsTest : public TtsTest
{
protected:
    // The engines the stand-ins saw requests for, in the order of the fallback chain.
    QStringList reached() const
    {
        QStringList order;
        auto collect = [&order](const zt::StandInBackend &server, const QString &path, const QString &name) {
            if (server.countFor(path) > 0)
                order << name;
        };
        collect(edgeV2, zt::EdgeTtsV2ProxyPaths::generate, QStringLiteral("edgeTtsV2"));
        collect(edgeV2, zt::EdgeTtsV2ProxyPaths::stream, QStringLiteral("edgeTtsV2.stream"));
        collect(edge, zt::EdgeTtsProxyPaths::synthesize, QStringLiteral("edgeTts"));
        collect(backend, zt::CloudVoicePaths::synthesize, QStringLiteral("qwenTts"));
        return order;
    }
    QString lastPlayed() const { return device->played.isEmpty() ? QString() : device->played.last(); }
    void failEverywhere()
    {
        edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
        edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::statusFault(500));
        edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
        backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));
    }
};

TEST_F(HybridTtsTest, FirstUseSpeaksThroughTheSecondProxyAndThenFromTheCache)
{
    startServices();
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    EXPECT_EQ(reached(), QStringList{QStringLiteral("edgeTtsV2")});
    const auto body = Json::parse(edgeV2.lastFor(zt::EdgeTtsV2ProxyPaths::generate)->body.toStdString());
    EXPECT_EQ(body["voice"], "ru-RU-SvetlanaNeural");
    // Outside services of this kind never see the session's identity.
    EXPECT_FALSE(edgeV2.lastFor(zt::EdgeTtsV2ProxyPaths::audio)->hasHeader(QStringLiteral("session-token")));
    const QString file = lastPlayed();
    EXPECT_TRUE(file.startsWith(TtsCacheManager::cacheFolderPath()));
    EXPECT_TRUE(player->isPlaying.value());

    device->finish();
    time.advance(600ms);
    edgeV2.clearRequests();
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    EXPECT_EQ(reached(), QStringList());
    EXPECT_EQ(lastPlayed(), file);
}

TEST_F(HybridTtsTest, DispatchOrderWithScriptedFailures)
{
    const struct
    {
        const char *engine;
        QStringList failing; // stand-in paths that answer 500
        QStringList order;
        bool spoken;
    } cases[] = {
        {"edgeTtsV2", {}, {"edgeTtsV2"}, true},
        {"edgeTtsV2", {"v2"}, {"edgeTtsV2", "edgeTtsV2.stream"}, true},
        {"edgeTtsV2", {"v2", "stream"}, {"edgeTtsV2", "edgeTtsV2.stream", "edgeTts"}, true},
        {"edgeTtsV2", {"v2", "stream", "edge"}, {"edgeTtsV2", "edgeTtsV2.stream", "edgeTts", "qwenTts"}, true},
        {"qwenTts", {"cloud"}, {"edgeTts", "qwenTts"}, true},
        {"edgeTts", {"edge"}, {"edgeTts", "qwenTts"}, true},
        // The platform voice is missing: the cloud voice first, then the first neural voice.
        {"system", {"cloud"}, {"edgeTts", "qwenTts"}, true},
        {"sherpaOnnx", {}, {"edgeTts"}, true},
        {"edgeTtsV2", {"v2", "stream", "edge", "cloud"}, {"edgeTtsV2", "edgeTtsV2.stream", "edgeTts", "qwenTts"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " failing " + c.failing.join(u',').toStdString());
        restartProcess();
        QDir(TtsCacheManager::cacheFolderPath()).removeRecursively();
        // The stored choice "system" would be replaced at start: the engine is set afterwards.
        startServices(QString::fromLatin1(c.engine) == QLatin1String("system") ? QStringLiteral("qwenTts")
                                                                               : QString::fromLatin1(c.engine));
        if (QString::fromLatin1(c.engine) == QLatin1String("system"))
            factory->currentEngine.setValue(TtsEngineType::system);
        if (c.failing.contains(QStringLiteral("v2")))
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
        if (c.failing.contains(QStringLiteral("stream")))
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::statusFault(500));
        if (c.failing.contains(QStringLiteral("edge")))
            edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
        if (c.failing.contains(QStringLiteral("cloud")))
            backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));

        EXPECT_EQ(speak(QStringLiteral("Привет")), c.spoken);
        EXPECT_EQ(reached(), c.order);
        // Each engine is asked once per request.
        EXPECT_LE(edge.countFor(zt::EdgeTtsProxyPaths::synthesize), 1);
        EXPECT_LE(backend.countFor(zt::CloudVoicePaths::synthesize), 1);
        EXPECT_EQ(int(device->played.size()), c.spoken ? 1 : 0);
    }
}

TEST_F(HybridTtsTest, RepliesThatAreNoAudioFallOver)
{
    auto bodyFault = [](const char *body) {
        zt::StandInFault fault;
        fault.body = QByteArray(body);
        return fault;
    };
    startServices(QStringLiteral("edgeTts"));
    // Success false from the first proxy: the cloud voice speaks (its WAV clip).
    edge.setFault(zt::EdgeTtsProxyPaths::synthesize, bodyFault(R"({"success":false})"));
    EXPECT_TRUE(speak(QStringLiteral("один")));
    EXPECT_EQ(reached(), (QStringList{QStringLiteral("edgeTts"), QStringLiteral("qwenTts")}));
    EXPECT_TRUE(lastPlayed().endsWith(QStringLiteral(".wav")));

    // 99 bytes of audio from both: nothing is cached or played.
    edge.clearFaults();
    edge.setFault(zt::EdgeTtsProxyPaths::audio, zt::shortBodyFault());
    backend.setFault(zt::CloudVoicePaths::audio, zt::shortBodyFault());
    time.advance(600ms);
    const int played = int(device->played.size());
    EXPECT_FALSE(speak(QStringLiteral("два")));
    EXPECT_EQ(int(device->played.size()), played);
    EXPECT_EQ(cache->memoryCacheSize(), 1);

    // The second proxy's "code" other than 200: its stream form speaks.
    settings->setEngineType(TtsEngineType::edgeTtsV2);
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, bodyFault(R"({"code":500,"message":"busy"})"));
    time.advance(600ms);
    EXPECT_TRUE(speak(QStringLiteral("три")));
    EXPECT_TRUE(lastPlayed().startsWith(TtsAudioPlayer::tempFolderPath()));
    EXPECT_EQ(edgeV2.countFor(zt::EdgeTtsV2ProxyPaths::audio), 0);
}

TEST_F(HybridTtsTest, AHungProxyEndsAtItsTimeOut)
{
    startServices(QStringLiteral("edgeTts"));
    edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::holdFault());
    backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));
    auto spoken = zt::start(hybrid->speak(QStringLiteral("три")));
    ASSERT_TRUE(zt::runUntil([&] { return edge.heldCount() == 1; }));
    time.advance(29'000ms);
    EXPECT_FALSE(spoken->done);
    time.advance(1'500ms);
    ASSERT_TRUE(zt::runUntil([&] { return spoken->done; }));
    EXPECT_EQ(spoken->value, false);
    edge.releaseHeld();
}

TEST_F(HybridTtsTest, MissingOrEmptyCachedFileFallsBack)
{
    startServices();
    const QString key = TtsCacheManager::generateCacheKey(QStringLiteral("Привет"), QStringLiteral("ru"),
                                                          QStringLiteral("ru-RU-SvetlanaNeural"), 0);
    const QString path = TtsCacheManager::cacheFolderPath() + u'/' + key + QStringLiteral(".mp3");
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    zt::awaitVoid(cache->cacheAudio(key, path));
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
    EXPECT_TRUE(speak(QStringLiteral("Привет")));
    EXPECT_EQ(reached(), (QStringList{QStringLiteral("edgeTtsV2"), QStringLiteral("edgeTtsV2.stream")}));
    EXPECT_TRUE(lastPlayed().startsWith(TtsAudioPlayer::tempFolderPath()));
}

TEST_F(HybridTtsTest, RepeatWithinHalfASecondIsIgnored)
{
    startServices();
    EXPECT_FALSE(speak(QString()));
    EXPECT_EQ(player->playGeneration(), 0);

    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    const qint64 generation = player->playGeneration();
    time.advance(300ms);
    // A repeat stops the playback that runs, then gives false.
    EXPECT_FALSE(speak(QStringLiteral("Привет")));
    EXPECT_FALSE(player->isPlaying.value());
    EXPECT_GT(player->playGeneration(), generation);
    EXPECT_TRUE(speak(QStringLiteral("Пока")));
    time.advance(600ms);
    EXPECT_TRUE(speak(QStringLiteral("Пока")));
}

TEST_F(HybridTtsTest, GenerationOnSpeakAndStop)
{
    startServices();
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    EXPECT_EQ(player->playGeneration(), 1);
    zt::awaitVoid(hybrid->stop());
    // The facade's advance and the player's own.
    EXPECT_EQ(player->playGeneration(), 3);
    EXPECT_FALSE(player->hasCompletionWaiter());
    EXPECT_EQ(zt::await(hybrid->waitForCompletion()), true);

    // A request that a stop overtakes while its audio downloads plays nothing and tries no
    // further engine.
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    const int played = int(device->played.size());
    auto late = zt::start(hybrid->speak(QStringLiteral("Пока")));
    ASSERT_TRUE(zt::runUntil([&] { return edgeV2.heldCount() == 1; }));
    EXPECT_EQ(player->playGeneration(), 4);
    zt::awaitVoid(hybrid->stop());
    edgeV2.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return late->done; }));
    EXPECT_EQ(late->value, false);
    EXPECT_EQ(int(device->played.size()), played);
    EXPECT_EQ(edge.countFor(zt::EdgeTtsProxyPaths::synthesize), 0);

    // A stale stream is refused and leaves the generation alone; a newer one raises it.
    EXPECT_EQ(zt::await(player->playAudioStream(zt::generatedMp3(), 2)), false);
    EXPECT_EQ(player->playGeneration(), 6);
    EXPECT_EQ(zt::await(player->playAudioStream(zt::generatedMp3(), 9)), true);
    EXPECT_EQ(player->playGeneration(), 9);
}

TEST_F(HybridTtsTest, StreamFilesLiveUntilPlaybackEnds)
{
    startServices();
    EXPECT_EQ(zt::await(player->playAudioStream(QByteArray(99, 'x'), 0)), false);
    ASSERT_EQ(zt::await(player->playAudioStream(QByteArray(100, 'x'), 0)), true);
    const QString first = player->currentTempFile();
    ASSERT_TRUE(QFileInfo::exists(first));
    // A long text plays on well past five seconds.
    time.advance(20s);
    EXPECT_TRUE(QFileInfo::exists(first));
    auto waiting = zt::start(player->waitForCompletion(120s));
    device->finish();
    zt::processEvents();
    EXPECT_TRUE(waiting->done && waiting->value == true);
    EXPECT_FALSE(QFileInfo::exists(first));

    ASSERT_EQ(zt::await(player->playAudioStream(zt::generatedMp3(), 0)), true);
    const QString second = player->currentTempFile();
    zt::awaitVoid(player->stop());
    EXPECT_FALSE(QFileInfo::exists(second));

    // Left over by an earlier run: swept when the player starts.
    const QString leftover = TtsAudioPlayer::tempFolderPath() + QStringLiteral("/stream_1.mp3");
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TtsAudioPlayer fresh([] { return std::make_unique<zt::FakePlaybackDevice>(); });
    fresh.onInit();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    fresh.onClose();
}

// A user's uploaded recording is fetched into the player's folder and played from there; a
// recording that does not arrive (an error status, an empty body) plays nothing and leaves no file.
TEST_F(HybridTtsTest, UserRecordingsPlayOnlyWhenTheyArrive)
{
    startServices();
    const struct
    {
        const char *path;
        int status;
        QByteArray body;
        bool plays;
    } cases[] = {
        {"/recordings/missing.m4a", 404, "not found", false},
        {"/recordings/empty.m4a", 200, QByteArray(), false},
        {"/recordings/word.m4a", 200, zt::generatedMp3(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        backend.addRoute(QStringLiteral("GET"), path, [c](const zt::RecordedRequest &) {
            return zt::StandInReply{c.status, c.body, "audio/mp4"};
        });
        const int playedBefore = device->played.size();
        EXPECT_EQ(zt::await(player->playUserAudioUrl(backend.baseUrl() + path)), c.plays);
        const QStringList files = QDir(TtsAudioPlayer::tempFolderPath()).entryList({QStringLiteral("user_*.m4a")}, QDir::Files);
        // Fetched as stored, without transfer compression.
        EXPECT_EQ(backend.lastFor(path)->header(QStringLiteral("accept-encoding")), QStringLiteral("identity"));
        if (c.plays) {
            ASSERT_EQ(device->played.size(), playedBefore + 1);
            EXPECT_TRUE(QFileInfo(lastPlayed()).fileName().startsWith(QLatin1String("user_")));
            EXPECT_EQ(files.size(), 1);
        } else {
            EXPECT_EQ(device->played.size(), playedBefore);
            EXPECT_TRUE(files.isEmpty()) << files.join(u' ').toStdString();
        }
    }
}

// A platform player whose start fails once is started again, for a file and for a user's
// recording alike; a start that fails twice, or that throws, gives false, leaves no temporary file
// and does not reach the caller.
TEST_F(HybridTtsTest, AFailedStartIsTriedOnceMoreAndAThrowingOneGivesFalse)
{
    startServices();
    ASSERT_TRUE(QDir().mkpath(TtsCacheManager::cacheFolderPath()));
    const QString cached = TtsCacheManager::cacheFolderPath() + QStringLiteral("/start.mp3");
    QFile file(cached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(zt::generatedMp3());
    file.close();
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/recordings/word.m4a"), [](const zt::RecordedRequest &) {
        return zt::StandInReply{200, zt::generatedMp3(), "audio/mp4"};
    });
    enum class Call { file, stream, recording };
    const struct
    {
        const char *name;
        Call call;
        int failNextStarts;
        bool throws;
        bool plays;
    } cases[] = {
        {"file refused once", Call::file, 1, false, true},
        {"recording refused once", Call::recording, 1, false, true},
        {"file refused twice", Call::file, 2, false, false},
        {"recording refused twice", Call::recording, 2, false, false},
        {"file start throws", Call::file, 0, true, false},
        {"stream start throws", Call::stream, 0, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        zt::awaitVoid(player->stop());
        device->failNextStarts = c.failNextStarts;
        device->throwStarts = c.throws;
        auto pending = zt::start(c.call == Call::file     ? player->playAudio(cached)
                                 : c.call == Call::stream ? player->playAudioStream(zt::generatedMp3(), player->playGeneration())
                                                          : player->playUserAudioUrl(backend.baseUrl() + QStringLiteral("/recordings/word.m4a")));
        ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
        EXPECT_TRUE(pending->error.isEmpty()) << pending->error.toStdString();
        EXPECT_EQ(pending->value, std::optional<bool>(c.plays));
        EXPECT_EQ(player->isPlaying.value(), c.plays);
        device->throwStarts = false;
        device->failNextStarts = 0;
        if (!c.plays) {
            const QStringList left = QDir(TtsAudioPlayer::tempFolderPath())
                                         .entryList({QStringLiteral("stream_*.mp3"), QStringLiteral("user_*.m4a")}, QDir::Files);
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        }
    }
}

// A platform player that refuses pause, resume or a rate: the call returns quietly and the speech
// state stays what it was.
TEST_F(HybridTtsTest, ARefusingDeviceLeavesPauseResumeAndRateQuiet)
{
    startServices();
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    device->failControls = true;
    EXPECT_TRUE(zt::awaitVoid(player->pause())) << "the call ends";
    EXPECT_EQ(player->ttsState.value(), TtsState::playing);
    EXPECT_TRUE(zt::awaitVoid(player->setPlaybackRate(1.5)));
    EXPECT_EQ(device->lastRate, 1);

    device->failControls = false;
    zt::awaitVoid(player->pause());
    ASSERT_EQ(player->ttsState.value(), TtsState::paused);
    device->failControls = true;
    EXPECT_TRUE(zt::awaitVoid(player->resume()));
    EXPECT_EQ(player->ttsState.value(), TtsState::paused);
}

TEST_F(HybridTtsTest, WaitingDuringAPauseRunsOut)
{
    startServices();
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    zt::awaitVoid(hybrid->pause());
    EXPECT_EQ(player->ttsState.value(), TtsState::paused);
    auto waiting = zt::start(hybrid->waitForCompletion(1s));
    time.advance(1100ms);
    ASSERT_TRUE(waiting->done);
    EXPECT_EQ(waiting->value, false);

    EXPECT_EQ(zt::await(player->playAudio(TtsCacheManager::cacheFolderPath() + QStringLiteral("/none.mp3"))), false);
}

TEST_F(HybridTtsTest, AddressesFromRepliesStayOnTheirHosts)
{
    startServices(QStringLiteral("edgeTts"));
    // A path that would name another host through user information is refused.
    edge.setFault(zt::EdgeTtsProxyPaths::synthesize, [] {
        zt::StandInFault f;
        f.body = QByteArray(R"({"success":true,"data":{"audio_url":"@127.0.0.2/audio/speech.mp3"}})");
        return f;
    }());
    backend.setFault(zt::CloudVoicePaths::synthesize, [] {
        zt::StandInFault f;
        f.body = QByteArray(R"({"success":true,"code":2000,"data":{"audioUrl":"file:///etc/passwd"}})");
        return f;
    }());
    EXPECT_FALSE(speak(QStringLiteral("четыре")));
    EXPECT_EQ(edge.countFor(zt::EdgeTtsProxyPaths::audio), 0);
    EXPECT_TRUE(device->played.isEmpty());
}

// A facade whose start found none of its services (its start failed): no call reads a missing
// service. The calls that keep failures to themselves end quietly or give false; the others fail
// with an error that names the service start did not bind.
TEST_F(HybridTtsTest, CallsBeforeStartBoundItsServicesFailWithoutReadingThem)
{
    HybridTtsService *lone = zf::Container::instance().put(std::make_unique<HybridTtsService>());
    const auto ended = [](auto task) {
        auto pending = zt::start(std::move(task));
        EXPECT_TRUE(zt::runUntil([&] { return pending->done; }));
        return pending;
    };
    EXPECT_FALSE(ended(finished(lone->ready()))->error.isEmpty());

    EXPECT_EQ(ended(lone->speak(QStringLiteral("Привет")))->value, std::optional<bool>(false));
    EXPECT_EQ(ended(lone->preloadAudio(QStringLiteral("Привет"), QStringLiteral("ru")))->value, std::optional<bool>(false));
    for (const auto call : {&HybridTtsService::stop, &HybridTtsService::pause, &HybridTtsService::resume,
                            &HybridTtsService::clearCache}) {
        const auto outcome = ended(finished((lone->*call)()));
        EXPECT_TRUE(outcome->done && outcome->error.isEmpty()) << outcome->error.toStdString();
    }

    const struct
    {
        const char *call;
        QString error;
        const char *field;
    } failing[] = {
        {"waitForCompletion", ended(lone->waitForCompletion(1s))->error, "_audioPlayer"},
        {"testEdgeTtsConnection", ended(lone->testEdgeTtsConnection())->error, "_engineFactory"},
        {"setRate", ended(lone->setRate(0.2))->error, "_settingsManager"},
    };
    for (const auto &f : failing)
        EXPECT_TRUE(f.error.contains(QLatin1String(f.field))) << f.call << ": " << f.error.toStdString();
    EXPECT_THROW(lone->voice(), std::logic_error);
    EXPECT_THROW(lone->isPlaying(), std::logic_error);
    EXPECT_THROW(lone->currentEngine(), std::logic_error);
}

// A stored rate that is no number (a preferences file written by hand, say) does not reach the
// caller of speak: the request ends in the last fallback, the offline voice, which without a
// model hands over to the first neural voice at the normal rate.
TEST_F(HybridTtsTest, AStoredRateThatIsNoNumberEndsInTheLastFallback)
{
    startServices();
    zt::await(sp->setString(TtsSettingsManager::rateKey, QStringLiteral("fast")));
    EXPECT_TRUE(speak(QStringLiteral("Привет")));
    ASSERT_EQ(reached(), QStringList{QStringLiteral("edgeTts")});
    EXPECT_EQ(Json::parse(edge.lastFor(zt::EdgeTtsProxyPaths::synthesize)->body.toStdString())["rate"], "+0%");
    EXPECT_EQ(int(device->played.size()), 1);
}

TEST_F(HybridTtsTest, PreloadFillsTheCacheForALaterSpeak)
{
    startServices(QStringLiteral("qwenTts"));
    EXPECT_EQ(drive(hybrid->preloadAudio(QStringLiteral("пять"), QStringLiteral("ru"))), true);
    EXPECT_EQ(backend.countFor(zt::CloudVoicePaths::synthesize), 1);
    EXPECT_EQ(Json::parse(backend.lastFor(zt::CloudVoicePaths::synthesize)->body.toStdString())["voice"], "Katerina");
    EXPECT_TRUE(speak(QStringLiteral("пять"), QStringLiteral("ru")));
    EXPECT_EQ(backend.countFor(zt::CloudVoicePaths::synthesize), 1);
    EXPECT_TRUE(lastPlayed().endsWith(QStringLiteral(".wav")));

    settings->setEngineType(TtsEngineType::sherpaOnnx);
    EXPECT_EQ(drive(hybrid->preloadAudio(QStringLiteral("шесть"), QStringLiteral("ru"))), true);
    EXPECT_EQ(backend.countFor(zt::CloudVoicePaths::synthesize), 1);
}

TEST_F(HybridTtsTest, PlatformVoiceWhenItIsThere)
{
    platformVoiceAvailable = true;
    startServices(QStringLiteral("system"));
    zt::await(sp->setDouble(TtsSettingsManager::playbackSpeedKey, 1.2));
    ASSERT_TRUE(speak(QStringLiteral("Привет")));
    EXPECT_EQ(voice->spoken, QStringList{QStringLiteral("Привет")});
    EXPECT_NEAR(voice->last.rate, 0.2, 1e-9);
    EXPECT_EQ(voice->last.language, QStringLiteral("ru"));
    EXPECT_TRUE(player->isPlaying.value());
    emit voice->finished();
    EXPECT_FALSE(player->isPlaying.value());

    // A voice that does not begin hands over to the first neural voice.
    voice->starts = false;
    time.advance(600ms);
    ASSERT_TRUE(speak(QStringLiteral("Пока")));
    EXPECT_EQ(reached(), QStringList{QStringLiteral("edgeTts")});
}

// One attempt of a handler, with a fallback that records what it was handed.
TEST_F(HybridTtsTest, HandlersHandOverWithTheirOwnArgumentsAndKeepTheFlag)
{
    startServices();
    struct Handed
    {
        QString text, language;
        std::optional<QString> voice;
        std::optional<double> rate;
    };
    QList<Handed> handed;
    const TtsFallback fallback = [&handed](QString text, QString language, std::optional<QString> voice,
                                           std::optional<double> rate) -> QCoro::Task<bool> {
        handed << Handed{text, language, voice, rate};
        co_return false;
    };
    const auto context = [this] {
        TtsHandlerContext made{factory, cache, player, settings, nullptr, player->incrementGeneration()};
        return made;
    };

    // The second neural voice: a text over 5000 characters whose download fails tries no stream.
    edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
    const QString longText(5001, QChar(u'д'));
    EXPECT_EQ(drive(EdgeTtsV2Handler::speak(longText, QStringLiteral("ru"), QStringLiteral("ru-RU-SvetlanaNeural"),
                                            context(), fallback, 0.25)),
              false);
    EXPECT_EQ(edgeV2.countFor(zt::EdgeTtsV2ProxyPaths::stream), 0);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].text, longText);
    EXPECT_EQ(handed[0].voice, std::nullopt);
    EXPECT_EQ(handed[0].rate, std::optional<double>(0.25));

    // Its stream speaks when the download fails; the audio is fetched into the cache behind it.
    edgeV2.clearRequests();
    EXPECT_EQ(drive(EdgeTtsV2Handler::speak(QStringLiteral("дом"), QStringLiteral("ru"),
                                            QStringLiteral("ru-RU-SvetlanaNeural"), context(), fallback, 0)),
              true);
    drive(finished([]() -> QCoro::Task<void> { co_await zf::delay(1s); }()));
    EXPECT_EQ(edgeV2.countFor(zt::EdgeTtsV2ProxyPaths::stream), 1);
    EXPECT_EQ(edgeV2.countFor(zt::EdgeTtsV2ProxyPaths::generate), 2) << "the download, then one in the background";
    EXPECT_EQ(handed.size(), 1);

    // The first neural voice while another engine is current: its download runs with the flag
    // raised, and the flag is down again afterwards, also when the download failed.
    ASSERT_NE(factory->currentEngine.value(), TtsEngineType::edgeTts);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "speaking");
        edge.clearRequests();
        if (failing)
            edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
        handed.clear();
        time.advance(600ms);
        const bool spoken = drive(TtsHandlersManager::speakWithEdgeTts(failing ? QStringLiteral("кот") : QStringLiteral("сад"),
                                                                        QStringLiteral("ru"),
                                                                        QStringLiteral("ru-RU-SvetlanaNeural"), std::nullopt,
                                                                        context(), fallback))
                                .value_or(false);
        EXPECT_EQ(spoken, !failing);
        EXPECT_EQ(edge.countFor(zt::EdgeTtsProxyPaths::synthesize), 1);
        EXPECT_FALSE(factory->preferEdgeTts.value());
        EXPECT_EQ(handed.size(), failing ? 1 : 0);
    }

    // The offline voice without a ready model hands over with the settings' language and voice.
    handed.clear();
    EXPECT_EQ(drive(TtsHandlersManager::speakWithSherpa(QStringLiteral("你好"), QStringLiteral("zh-CN"), 0.5, context(), fallback)),
              false);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].language, settings->language());
    EXPECT_EQ(handed[0].voice, settings->voice());
    EXPECT_EQ(handed[0].rate, std::optional<double>(0.5));
    for (const auto &[language, model] : {std::pair{"zh-CN", "zh"}, {"ZH", "zh"}, {"ru-RU", "ru"}, {"en", "ru"}, {"", "ru"}})
        EXPECT_EQ(TtsHandlersManager::modelLanguage(QString::fromLatin1(language)), QString::fromLatin1(model)) << language;
}

} // namespace
