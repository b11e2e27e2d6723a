// The media session for spoken queues: texts of the items, the queue loop on a fake session, and
// the MPRIS player on a bus of the test's own.
#include "tts_fixture.h"

#include "global/services/app_audio_service.h"
#include "global/services/audio_notification_style.h"
#include "global/services/mpris_media_session.h"

#include <QDBusConnection>
#include <QDir>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusMetaType>
#include <QProcess>
#include <QStandardPaths>

#include <functional>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QVariantMap item(const QString &text, const QString &language, int wordIndex)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("language"), language}, {QStringLiteral("wordIndex"), QString::number(wordIndex)}};
}

TEST(AudioNotificationStyle, TitlesAndDescriptions)
{
    const QString fifty(50, u'я');
    EXPECT_EQ(AudioNotificationStyle::formatMediaTitle(fifty), fifty);
    EXPECT_EQ(AudioNotificationStyle::formatMediaTitle(fifty + QStringLiteral("z")), fifty + QStringLiteral("..."));
    EXPECT_EQ(AudioNotificationStyle::addEmojiToArtist(QStringLiteral("a"), AudioType::radio), QStringLiteral("📻 a"));
    EXPECT_EQ(AudioNotificationStyle::buildRadioDescription(QStringLiteral("新闻"), QString(), QStringLiteral("Радио")),
              QStringLiteral("正在收听 Радио • 新闻"));
    FakeMediaSession session;
    ForegroundAudioHandler handler(session);
    const MediaItem third = handler._buildMediaItem(2, QStringLiteral("ru"), QStringLiteral("дом"), 10);
    EXPECT_EQ(third.id, QStringLiteral("walkman-3/10"));
    EXPECT_EQ(third.displaySubtitle, QStringLiteral("第 3/10 项"));
    EXPECT_EQ(third.displayDescription, QStringLiteral("正在播放 俄语 内容 • 第 3/10 项"));
    EXPECT_EQ(third.artist, QStringLiteral("🎧 俄语朗读"));
}

class AppAudioTest : public TtsTest
{
protected:
    void SetUp() override
    {
        TtsTest::SetUp();
        startServices();
        AppAudioService::setSessionMaker([this] {
            auto made = std::make_unique<FakeMediaSession>();
            made->failStart = failStart;
            session = made.get();
            ++sessionsMade;
            return made;
        });
        audio = zf::Container::instance().put(std::make_unique<AppAudioService>());
    }
    void TearDown() override
    {
        AppAudioService::setSessionMaker({});
        TtsTest::TearDown();
    }
    QStringList publishedTitles() const
    {
        QStringList titles;
        for (const MediaItem &i : session->items)
            if (titles.isEmpty() || titles.last() != i.title)
                titles << i.title;
        return titles;
    }

    bool failStart = false;
    int sessionsMade = 0;
    FakeMediaSession *session = nullptr;
    AppAudioService *audio = nullptr;
};

TEST_F(AppAudioTest, QueueIsSpokenInOrderSkippingEmptyTexts)
{
    const QList<QVariantMap> queue{item(QStringLiteral("дом"), QStringLiteral("ru"), 0), item(QString(), QStringLiteral("ru"), 1),
                                   item(QStringLiteral("房子"), QStringLiteral("zh"), 0), item(QStringLiteral("кот"), QStringLiteral("ru"), 2)};
    // The silent device never reports an end: each item ends by the completion time-out.
    auto run = zt::start(finished(audio->startTtsQueue(queue, 1.0)));
    ASSERT_TRUE(zt::runUntil(
        [&] {
            time.advance(1s);
            return run->done;
        },
        60s));
    EXPECT_EQ(publishedTitles(), (QStringList{QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("кот")}));
    ASSERT_FALSE(session->states.isEmpty());
    EXPECT_FALSE(session->states.last().playing);
    EXPECT_EQ(session->states.last().processingState, QStringLiteral("idle"));
    EXPECT_FALSE(audio->isPlaying.value());
    EXPECT_EQ(audio->currentQueueIndex.value(), 4);
    EXPECT_EQ(session->config.channelId, QStringLiteral("com.mirdax.russia.audio"));
}

TEST_F(AppAudioTest, JumpToAChineseOnlyWordDoesNothing)
{
    drive(finished(AppAudioService::ensureInitialized()));
    ForegroundAudioHandler *handler = AppAudioService::handler();
    ASSERT_TRUE(handler);
    drive(finished(handler->setQueue({item(QStringLiteral("дом"), QStringLiteral("ru"), 0), item(QStringLiteral("猫"), QStringLiteral("zh"), 1)}, 1.0)));
    const int published = session->items.size();
    drive(finished(audio->playFromWordIndex(1)));
    EXPECT_EQ(handler->currentIndex(), 0);
    EXPECT_FALSE(handler->isLoopActive());
    EXPECT_EQ(session->items.size(), published);
    EXPECT_EQ(audio->currentQueueIndex.value(), 0);
}

// A pause holds the queue on its item wherever it comes: while the item plays, while it is still
// being synthesised, or when it could not be spoken. However long the pause, nothing else is
// heard; a resume goes on with that item, once, and then with the next.
TEST_F(AppAudioTest, APauseHoldsTheQueueOnItsItem)
{
    const QList<QVariantMap> queue{item(QStringLiteral("дом"), QStringLiteral("ru"), 0), item(QStringLiteral("кот"), QStringLiteral("ru"), 1)};
    enum class PausedAt { playing, synthesising, failed };
    for (const PausedAt at : {PausedAt::playing, PausedAt::synthesising, PausedAt::failed}) {
        SCOPED_TRACE(at == PausedAt::playing ? "while it plays" : at == PausedAt::synthesising ? "while it is synthesised" : "when it fails");
        if (at == PausedAt::failed) {
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::statusFault(500));
            edgeV2.setFault(zt::EdgeTtsV2ProxyPaths::stream, zt::statusFault(500));
            edge.setFault(zt::EdgeTtsProxyPaths::synthesize, zt::statusFault(500));
            backend.setFault(zt::CloudVoicePaths::synthesize, zt::statusFault(500));
        }
        if (device)
            device->played.clear();
        auto run = zt::start(finished(audio->startTtsQueue(queue, 1.0)));
        ASSERT_TRUE(zt::runUntil([&] {
            const ForegroundAudioHandler *handler = AppAudioService::handler();
            return handler && handler->isLoopActive() && (at != PausedAt::playing || (device && device->playing));
        }));
        ForegroundAudioHandler *handler = AppAudioService::handler();
        if (at != PausedAt::playing)
            ASSERT_TRUE(!device || device->played.isEmpty());
        drive(finished(audio->pauseQueue()));
        for (int i = 0; i < 60; ++i) {
            zt::runUntil([] { return false; }, 20ms);
            time.advance(5s);
        }
        EXPECT_EQ(handler->currentIndex(), 0);
        EXPECT_NE(player->ttsState.value(), TtsState::playing) << "audio plays under the pause";
        const qsizetype heard = device ? device->played.size() : 0;
        EXPECT_EQ(heard, at == PausedAt::failed ? 0 : 1);

        for (auto *server : {&edge, &edgeV2, &backend})
            server->clearFaults();
        // A resume that finds the loop ended goes on in a loop of its own.
        auto resumed = zt::start(finished(audio->resumeQueue()));
        ASSERT_TRUE(zt::runUntil([&] { return player->ttsState.value() == TtsState::playing; }, 10s));
        EXPECT_EQ(device->played.size(), 1) << "the resume started another item";
        EXPECT_EQ(handler->currentIndex(), 0);
        device->finish();
        ASSERT_TRUE(zt::runUntil([&] { return device->played.size() == 2; }, 10s));
        EXPECT_EQ(handler->currentIndex(), 1);
        drive(finished(handler->stop()));
        ASSERT_TRUE(zt::runUntil([&] { return run->done && resumed->done; }, 10s));
        // The next case fetches its words afresh.
        QDir(TtsCacheManager::cacheFolderPath()).removeRecursively();
    }
}

// A jump cuts off the item in hand, whether it is heard or still being synthesised, and goes on
// with the first Russian item of the word: that item is heard in full, and nothing else after it.
TEST_F(AppAudioTest, AJumpGoesOnWithTheTappedWordWithoutSkippingIt)
{
    const QList<QVariantMap> queue{item(QStringLiteral("дом"), QStringLiteral("ru"), 0), item(QStringLiteral("房子"), QStringLiteral("zh"), 0),
                                   item(QStringLiteral("кот"), QStringLiteral("ru"), 1), item(QStringLiteral("猫"), QStringLiteral("zh"), 1),
                                   item(QStringLiteral("лес"), QStringLiteral("ru"), 2)};
    for (const bool whilePlaying : {true, false}) {
        SCOPED_TRACE(whilePlaying ? "while it plays" : "while it is synthesised");
        if (device)
            device->played.clear();
        auto run = zt::start(finished(audio->startTtsQueue(queue, 1.0)));
        ASSERT_TRUE(zt::runUntil([&] {
            const ForegroundAudioHandler *handler = AppAudioService::handler();
            return handler && handler->isLoopActive() && (!whilePlaying || (device && device->playing));
        }));
        ForegroundAudioHandler *handler = AppAudioService::handler();
        ASSERT_EQ(handler->currentIndex(), 0);
        const qsizetype before = device ? device->played.size() : 0;
        if (!whilePlaying)
            ASSERT_EQ(before, 0);

        auto jump = zt::start(finished(audio->playFromWordIndex(2)));
        ASSERT_TRUE(zt::runUntil([&] { return jump->done && device && device->playing && device->played.size() == before + 1; }, 10s));
        EXPECT_EQ(handler->currentIndex(), 4);
        EXPECT_EQ(audio->currentQueueIndex.value(), 4);
        EXPECT_EQ(publishedTitles().last(), QStringLiteral("лес")) << "shown: " << publishedTitles().join(u',').toStdString();

        device->finish();
        ASSERT_TRUE(zt::runUntil([&] { return run->done; }, 10s));
        EXPECT_EQ(device->played.size(), before + 1) << "an item after the tapped word was spoken";
        EXPECT_EQ(audio->currentQueueIndex.value(), 5);
        // The next case fetches its words afresh, out of the last case's second of requests.
        QDir(TtsCacheManager::cacheFolderPath()).removeRecursively();
        time.advance(2s);
    }
}

TEST_F(AppAudioTest, AFailedStartIsReportedOnceAndEverythingElseDoesNothing)
{
    // Whichever operation starts the session first is told of the failure; every later one
    // finds no session and returns quietly.
    using Operation = std::function<QCoro::Task<void>(AppAudioService *)>;
    const std::pair<const char *, Operation> firstCallers[] = {
        {"ensureInitialized", [](AppAudioService *) { return AppAudioService::ensureInitialized(); }},
        {"startTtsQueue",
         [](AppAudioService *a) { return a->startTtsQueue({item(QStringLiteral("дом"), QStringLiteral("ru"), 0)}, 1.0); }},
        {"startForeground",
         [](AppAudioService *a) { return a->startForeground(QStringLiteral("随身听"), QStringLiteral("дом"), AudioType::walkman); }},
    };
    for (const auto &[name, start] : firstCallers) {
        SCOPED_TRACE(name);
        failStart = true;
        sessionsMade = 0;
        AppAudioService::setSessionMaker([this] {
            auto made = std::make_unique<FakeMediaSession>();
            made->failStart = failStart;
            session = made.get();
            ++sessionsMade;
            return made;
        });
        auto first = zt::start(finished(start(audio)));
        ASSERT_TRUE(zt::runUntil([&] { return first->done; }));
        EXPECT_FALSE(first->error.isEmpty());
        EXPECT_FALSE(audio->isForegroundActive.value());

        drive(finished(audio->startTtsQueue({item(QStringLiteral("дом"), QStringLiteral("ru"), 0)}, 1.0)));
        drive(finished(audio->startForeground(QStringLiteral("随身听"), QStringLiteral("дом"))));
        audio->isForegroundActive.setValue(true);
        drive(finished(audio->stopForeground()));
        EXPECT_TRUE(audio->isForegroundActive.value());
        audio->isForegroundActive.setValue(false);
        // The session that failed to start is gone with its failure: only one was ever made.
        EXPECT_EQ(sessionsMade, 1);
        EXPECT_EQ(calls(edgeV2, zt::EdgeTtsV2ProxyPaths::stream), 0);
    }
}

TEST_F(AppAudioTest, ForegroundShowsABadgeWithOnlyStop)
{
    drive(finished(audio->startForeground(QStringLiteral("文章"), QStringLiteral("Война и мир"), AudioType::article)));
    ASSERT_EQ(session->queue.size(), 1);
    EXPECT_EQ(session->queue.first().id, QStringLiteral("article-playing"));
    EXPECT_EQ(session->queue.first().album, QStringLiteral("Zorkamo阅读"));
    EXPECT_EQ(session->queue.first().artist, QStringLiteral("📖 文章"));
    EXPECT_EQ(session->states.last().controls, QList<MediaControl>{MediaControl::stop});
    EXPECT_TRUE(audio->isForegroundActive.value());
    drive(finished(audio->stopForeground()));
    EXPECT_FALSE(audio->isForegroundActive.value());
}

// A session bus of the test's own.
class PrivateBus
{
public:
    bool start()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return false;
        m_process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_process.waitForReadyRead(5000))
            return false;
        address = QString::fromUtf8(m_process.readLine()).trimmed();
        return !address.isEmpty();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-player"));
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-client"));
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    QString address;

private:
    QProcess m_process;
};

TEST(MprisMediaSession, PublishesPropertiesAndTakesControlsBack)
{
    PrivateBus bus;
    if (!bus.start())
        GTEST_SKIP() << "no dbus-daemon here to run a private bus";
    QDBusConnection playerBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-player"));
    QDBusConnection clientBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("mpris-client"));
    ASSERT_TRUE(playerBus.isConnected());
    MprisMediaSession player(playerBus);
    QList<MediaControl> received;
    player.onControl = [&](MediaControl c) { received << c; };
    ASSERT_NO_THROW(player.start({}));
    EXPECT_EQ(player.serviceName(), MprisMediaSession::serviceBase);

    MediaItem shown;
    shown.id = QStringLiteral("walkman-1/2");
    shown.title = QStringLiteral("дом");
    shown.album = QStringLiteral("Zorkamo随身听");
    shown.artist = QStringLiteral("🎧 俄语朗读");
    player.publishItem(shown);
    player.publishState({true, QStringLiteral("ready"),
                         {MediaControl::skipToPrevious, MediaControl::pause, MediaControl::stop, MediaControl::skipToNext}, {0, 1, 3}, {}});

    // Both ends live on this thread: every call is asynchronous and the loop runs until it is answered.
    const QString player2 = QStringLiteral("org.mpris.MediaPlayer2.Player");
    auto ask = [&](const QString &method) {
        QDBusMessage call = QDBusMessage::createMethodCall(MprisMediaSession::serviceBase, MprisMediaSession::objectPath, player2, method);
        clientBus.asyncCall(call);
    };
    auto property = [&](const QString &interface, const QString &name) {
        QDBusMessage call = QDBusMessage::createMethodCall(MprisMediaSession::serviceBase, MprisMediaSession::objectPath,
                                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << interface << name;
        QDBusPendingCall pending = clientBus.asyncCall(call);
        zt::runUntil([&] { return pending.isFinished(); });
        QDBusPendingReply<QDBusVariant> reply = pending;
        return reply.isValid() ? reply.value().variant() : QVariant();
    };
    EXPECT_EQ(property(player2, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    EXPECT_EQ(property(player2, QStringLiteral("CanGoNext")).toBool(), true);
    EXPECT_EQ(property(player2, QStringLiteral("CanPlay")).toBool(), false);
    EXPECT_EQ(property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")).toString(), QStringLiteral("Zorkamo"));
    const QDBusArgument metadataArg = property(player2, QStringLiteral("Metadata")).value<QDBusArgument>();
    QVariantMap metadata;
    metadataArg >> metadata;
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("дом"));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Zorkamo随身听"));

    for (const char *method : {"Play", "Pause", "Next", "Previous", "Stop", "PlayPause"})
        ask(QString::fromLatin1(method));
    ASSERT_TRUE(zt::runUntil([&] { return received.size() == 6; }));
    EXPECT_EQ(received, (QList<MediaControl>{MediaControl::play, MediaControl::pause, MediaControl::skipToNext,
                                             MediaControl::skipToPrevious, MediaControl::stop, MediaControl::pause}));
}

} // namespace
