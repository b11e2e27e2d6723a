// The players read a station only through the radio's relay: on hosts of the loopback that answer
// a player otherwise than the radio's own first read (a later window of a live playlist, a later
// read, another user agent, a gzip body), players that read as a media player's HTTP source does
// never open the FIFO those answers name; markup and other text are refused; a plain MP3 stream
// with its ICY headers and an HLS variant playlist still play through the relay. Then the relay
// itself: it holds a host back to what its player takes, ends the host's read when the player
// goes, and serves nobody without its token. Last, the media library's own player (where it is
// here) against a live playlist whose later window names a FIFO.
#include "radio_fixture.h"
#include "backend_data.h"
#include "radio_hosts.h"
#include "compressed_body.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


using namespace std::chrono_literals;

namespace {

const QString kRefused = QStringLiteral("播放失败，请尝试其他电台");

// A few seconds of "MP3": an ID3 head and frames of noise, binary throughout.
QByteArray mp3Bytes()
{
    QByteArray bytes("ID3\x04\x00\x00\x00\x00\x00\x00", 10);
    for (int i = 0; i < 64; ++i)
        bytes += QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(413, char(i));
    return bytes;
}

// MPEG transport stream packets.
QByteArray segmentBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 16; ++i)
        bytes += '\x47' + QByteArray(187, '\0');
    return bytes;
}

} // namespace

class RadioRelayTest : public RadioTest
{
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        if (HasFatalFailure())
            return;
        script->reads = true;
        ASSERT_TRUE(folder.isValid());
        fifo = folder.filePath(QStringLiteral("radio.fifo"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        fifoList = "#EXTM3U\n#EXTINF:-1,radio\n" + QUrl::fromLocalFile(fifo).toEncoded() + "\n";
        hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/seg/1.ts"),
                       [](const zt::RecordedRequest &) { return zt::StandInReply{200, segmentBytes(), "video/mp2t", {}}; });
    }

    // Selects the station and lets the attempt and the players' reads run to their end.
    void playAndRead(const RadioStation &s)
    {
        script->calls.clear();
        script->opened.clear();
        toasts->clear();
        controller->selectStation(s);
        settle([&] {
            return controller->currentStation() && controller->currentStation()->id == s.id
                && controller->playbackState() != RadioPlaybackState::loading && script->readsRunning == 0;
        });
        pass(1s);
        settle([&] { return script->readsRunning == 0; });
    }
    void serve(const QString &path, std::function<zt::StandInReply(const zt::RecordedRequest &)> reply)
    {
        hosts.addRoute(QStringLiteral("GET"), path, std::move(reply));
    }
    // A player was asked to play something.
    bool playerGotIt() const
    {
        for (const QString &call : std::as_const(script->calls))
            if (call.startsWith(QLatin1String("fallback load")) || call.startsWith(QLatin1String("primary play")))
                return true;
        return false;
    }
    // Every address a player was given was one of the relay's.
    void expectOnlyRelayAddresses() const
    {
        EXPECT_FALSE(script->addresses.isEmpty());
        EXPECT_TRUE(script->notRelayed.isEmpty()) << script->notRelayed.join(u'\n').toStdString();
    }
    int requestsOf(const QString &path) const
    {
        int n = 0;
        for (const zt::RecordedRequest &request : hosts.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }

    QTemporaryDir folder;
    QString fifo;
    QByteArray fifoList;
};

// The radio's read sees a clean first window; the player's next read of the same playlist names
// the FIFO. The relay judges that window as well and refuses it.
TEST_F(RadioRelayTest, ALiveWindowThatNamesAFifoIsNeverOpened)
{
    auto reads = std::make_shared<int>(0);
    const QByteArray first = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:1\n#EXTINF:4,\n/seg/1.ts\n";
    const QByteArray next = "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:2\n#EXTINF:4,\n"
        + QUrl::fromLocalFile(fifo).toEncoded() + "\n";
    serve(QStringLiteral("/window.m3u8"), [=](const zt::RecordedRequest &) {
        return zt::StandInReply{200, ++*reads == 1 ? first : next, "application/vnd.apple.mpegurl", {}};
    });
    start();
    playAndRead(station(QStringLiteral("live"), hosts.baseUrl() + QStringLiteral("/window.m3u8")));
    EXPECT_GE(*reads, 2) << "the player read the playlist again";
    EXPECT_TRUE(script->opened.isEmpty()) << script->opened.join(u'\n').toStdString();
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
    EXPECT_TRUE(toastMessages().contains(kRefused)) << toastMessages().join(u'\n').toStdString();
    expectOnlyRelayAddresses();
}

// A host that answers the radio's first read with MP3 and a player's read with a playlist naming
// the FIFO, told apart by the order of the reads or by the user agent: by order the relay's read
// gets the playlist and refuses it; by user agent it never gets it, since every read of the radio
// carries one agent.
TEST_F(RadioRelayTest, AHostThatServesMp3FirstAndAFifoPlaylistLaterNeverGetsTheFifoOpened)
{
    auto byOrder = std::make_shared<int>(0);
    serve(QStringLiteral("/order"), [=, this](const zt::RecordedRequest &) {
        return zt::StandInReply{200, ++*byOrder == 1 ? mp3Bytes() : fifoList, "audio/mpeg", {}};
    });
    serve(QStringLiteral("/agent"), [=, this](const zt::RecordedRequest &request) {
        const bool player = request.header(QStringLiteral("user-agent")).contains(QLatin1String("GStreamer"));
        return zt::StandInReply{200, player ? fifoList : mp3Bytes(), "audio/mpeg", {}};
    });
    start();
    struct Case
    {
        const char *path;
        RadioPlaybackState state;
    };
    int n = 0;
    for (const Case &c : {Case{"/order", RadioPlaybackState::error}, Case{"/agent", RadioPlaybackState::playing}}) {
        SCOPED_TRACE(c.path);
        playAndRead(station(QStringLiteral("s%1").arg(n++), hosts.baseUrl() + QString::fromLatin1(c.path)));
        EXPECT_GE(requestsOf(QString::fromLatin1(c.path)), 2) << "the player's read reached the host";
        EXPECT_TRUE(script->opened.isEmpty()) << script->opened.join(u'\n').toStdString();
        EXPECT_EQ(controller->playbackState(), c.state);
        EXPECT_EQ(toastMessages().contains(kRefused), c.state == RadioPlaybackState::error) << toastMessages().join(u'\n').toStdString();
    }
    for (const zt::RecordedRequest &request : hosts.requests())
        if (request.path == QLatin1String("/order") || request.path == QLatin1String("/agent"))
            EXPECT_EQ(request.header(QStringLiteral("user-agent")).toUtf8(), RadioStreamGuard::userAgent);
    expectOnlyRelayAddresses();
}

// A playlist sent gzip-coded is judged by what it decodes to, by the radio's first read already:
// one naming the FIFO is refused before any player gets it, a clean one plays with its segment
// read through the relay.
TEST_F(RadioRelayTest, AGzipPlaylistIsJudgedDecoded)
{
    const QList<QPair<QByteArray, QByteArray>> coded{{"Content-Encoding", "gzip"}};
    serve(QStringLiteral("/gz-fifo"), [=, this](const zt::RecordedRequest &) { return zt::StandInReply{200, zt::compressed(fifoList, 31), "audio/mpeg", coded}; });
    serve(QStringLiteral("/gz-clean"), [=](const zt::RecordedRequest &) {
        return zt::StandInReply{200, zt::compressed("#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\n/seg/1.ts\n#EXT-X-ENDLIST\n", 31), "audio/mpeg",
                                coded};
    });
    start();
    playAndRead(station(QStringLiteral("fifo"), hosts.baseUrl() + QStringLiteral("/gz-fifo")));
    EXPECT_FALSE(playerGotIt()) << script->calls.join(u'\n').toStdString();
    EXPECT_TRUE(script->opened.isEmpty()) << script->opened.join(u'\n').toStdString();
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
    EXPECT_EQ(toastMessages(), QStringList{kRefused});

    playAndRead(station(QStringLiteral("clean"), hosts.baseUrl() + QStringLiteral("/gz-clean")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_EQ(requestsOf(QStringLiteral("/seg/1.ts")), 1);
    EXPECT_FALSE(toastMessages().contains(kRefused));
    expectOnlyRelayAddresses();
}

// Markup and text that are no playlist the radio knows are refused, by the radio's first read and
// by the relay alike, whatever their type says: a DASH manifest whose root comes after 512 bytes,
// a Smooth Streaming manifest, a URI list led by a comment, an HTML page.
TEST_F(RadioRelayTest, MarkupAndTextThatAreNoKnownPlaylistAreRefused)
{
    const struct
    {
        const char *path;
        QByteArray body;
    } shapes[] = {
        {"/dash", "<?xml version=\"1.0\"?>\n<!-- " + QByteArray(600, 'x') + " -->\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\">"
                  "<BaseURL>file:///tmp/radio.fifo</BaseURL></MPD>\n"},
        {"/smooth", "<?xml version=\"1.0\" encoding=\"utf-8\"?><SmoothStreamingMedia MajorVersion=\"2\" MinorVersion=\"0\">"
                    "<StreamIndex Type=\"audio\" Url=\"file:///tmp/radio.fifo\"/></SmoothStreamingMedia>\n"},
        {"/urilist", "# a list of sources\nfile:///tmp/radio.fifo\n"},
        {"/page", "  <html><body>Station offline</body></html>\n"},
    };
    for (const auto &shape : shapes) {
        const QByteArray body = shape.body;
        serve(QString::fromLatin1(shape.path), [body](const zt::RecordedRequest &) { return zt::StandInReply{200, body, "audio/mpeg", {}}; });
    }
    start();
    int n = 0;
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.path);
        const QString url = hosts.baseUrl() + QString::fromLatin1(shape.path);
        playAndRead(station(QStringLiteral("m%1").arg(n++), url));
        EXPECT_FALSE(playerGotIt()) << script->calls.join(u'\n').toStdString();
        EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error);
        EXPECT_EQ(toastMessages(), QStringList{kRefused});
        pass(3s);

        // The relay on its own.
        RadioStreamRelay relay;
        QStringList refusals;
        QObject::connect(&relay, &RadioStreamRelay::refused, &relay,
                         [&](const QUrl &upstream, const QString &) { refusals << upstream.toString(); });
        script->heard.clear();
        auto read = zt::start([](std::shared_ptr<RadioPlayerScript> reader, QUrl address) -> QCoro::Task<bool> {
            co_await readAsAPlayer(reader, address);
            co_return true;
        }(script, QUrl(relay.address(QUrl(url)))));
        settle([&] { return read->done; });
        EXPECT_EQ(refusals, QStringList{url});
        EXPECT_TRUE(script->opened.isEmpty());
    }
}

// What works keeps working through the relay: an endless MP3 stream with its ICY headers (the
// player's ask for inline titles passed on), a Shoutcast answer ("ICY 200 OK"), and an HLS
// variant playlist whose live window moves
// on, its segments read through the relay.
TEST_F(RadioRelayTest, AnMp3StreamWithIcyAndAnHlsVariantPlaylistPlayThroughTheRelay)
{
    zt::RadioStreamHost streams;
    ASSERT_TRUE(streams.start());
    start();
    playAndRead(station(QStringLiteral("mp3"), streams.baseUrl() + QStringLiteral("/live.mp3")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_TRUE(script->heard.contains(QStringLiteral("200 icy-name: Zorkamo Stand-in Radio"))) << script->heard.join(u'\n').toStdString();
    EXPECT_TRUE(script->heard.contains(QStringLiteral("200 icy-metaint: 0"))) << script->heard.join(u'\n').toStdString();

    // Shoutcast's own status line, relayed as HTTP with its description.
    hosts.setFault(QStringLiteral("/icy"), {.raw = "ICY 200 OK\r\ncontent-type: audio/mpeg\r\nicy-br: 64\r\n\r\n" + mp3Bytes()});
    script->heard.clear();
    playAndRead(station(QStringLiteral("icy"), hosts.baseUrl() + QStringLiteral("/icy")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_TRUE(script->heard.contains(QStringLiteral("200 icy-br: 64"))) << script->heard.join(u'\n').toStdString();

    const QByteArray master = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.2\"\nhttp://127.0.0.1:"
        + QByteArray::number(streams.port()) + "/live.m3u8\n";
    serve(QStringLiteral("/master.m3u8"),
          [master](const zt::RecordedRequest &) { return zt::StandInReply{200, master, "application/vnd.apple.mpegurl", {}}; });
    const int windows = streams.requestCount(QStringLiteral("/live.m3u8"));
    playAndRead(station(QStringLiteral("hls"), hosts.baseUrl() + QStringLiteral("/master.m3u8")));
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    EXPECT_TRUE(script->opened.isEmpty());
    // The radio's own read of the variant, then the player's two windows through the relay.
    EXPECT_GE(streams.requestCount(QStringLiteral("/live.m3u8")) - windows, 3);
    int segments = 0;
    for (int n = 0; n < 64; ++n)
        segments += streams.requestCount(QStringLiteral("/hls/%1.ts").arg(n));
    EXPECT_GE(segments, 3);
    EXPECT_FALSE(toastMessages().contains(kRefused)) << toastMessages().join(u'\n').toStdString();
    expectOnlyRelayAddresses();
}

// A player that does not read holds the host back (what the relay holds for it is bounded, and
// the host is read no further); a player that goes away ends the host's read, and so does the
// relay's end. A request without the relay's token is not served and reaches no host.
TEST(RadioStreamRelay, HoldsTheHostBackEndsItsReadWithThePlayerAndServesOnlyItsToken)
{
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
    qint64 sent = 0;
    int connections = 0;
    int closed = 0;
    QObject::connect(&host, &QTcpServer::newConnection, &host, [&] {
        QTcpSocket *socket = host.nextPendingConnection();
        ++connections;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [&closed, socket] {
            ++closed;
            socket->deleteLater();
        });
        const QByteArray audio = mp3Bytes();
        const auto more = [socket, audio, &sent] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024
                   && sent < 256 * 1024 * 1024) {
                socket->write(audio);
                sent += audio.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, more] {
            socket->readAll();
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n");
            more();
        });
    });
    auto relay = std::make_unique<RadioStreamRelay>();
    ASSERT_TRUE(relay->isListening());
    const QUrl address(relay->address(QUrl(QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(host.serverPort()))));
    ASSERT_TRUE(RadioStreamRelay::isRelayAddress(address));

    // Without the token, or with another: no answer but a refusal, and no host is asked.
    for (const QString &path : {QStringLiteral("/1"), QStringLiteral("/0123456789abcdef0123456789abcdef/1"), address.path() + u'0'}) {
        SCOPED_TRACE(path.toStdString());
        QTcpSocket stranger;
        stranger.connectToHost(QHostAddress::LocalHost, relay->port());
        ASSERT_TRUE(zt::runUntil([&] { return stranger.state() == QAbstractSocket::ConnectedState; }, 5s));
        stranger.write("GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        zt::runUntil([&] {
            answer += stranger.readAll();
            return stranger.state() == QAbstractSocket::UnconnectedState || answer.contains("\r\n\r\n");
        }, 5s);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.toStdString();
    }
    EXPECT_EQ(connections, 0);

    // A player that asks and then reads nothing.
    auto player = std::make_unique<QTcpSocket>();
    player->setReadBufferSize(16 * 1024);
    player->connectToHost(QHostAddress::LocalHost, relay->port());
    ASSERT_TRUE(zt::runUntil([&] { return player->state() == QAbstractSocket::ConnectedState; }, 5s));
    player->write("GET " + address.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nIcy-MetaData: 1\r\n\r\n");
    ASSERT_TRUE(zt::runUntil([&] { return sent > 0; }, 5s));
    EXPECT_FALSE(zt::runUntil([&] { return sent > 32 * 1024 * 1024; }, 1s)) << "the host was read on for a player that reads nothing";
    EXPECT_EQ(connections, 1);
    player.reset();
    EXPECT_TRUE(zt::runUntil([&] { return closed == 1; }, 5s)) << "the host's read ended with its player";

    // The relay's end ends every read it still makes.
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, relay->port());
    ASSERT_TRUE(zt::runUntil([&] { return second.state() == QAbstractSocket::ConnectedState; }, 5s));
    second.write("GET " + address.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(zt::runUntil([&] { return connections == 2 && second.bytesAvailable() > 0; }, 5s));
    relay.reset();
    EXPECT_FALSE(RadioStreamRelay::isRelayAddress(address));
    EXPECT_TRUE(zt::runUntil([&] { return closed == 2; }, 5s)) << "the host's read ended with the relay";
}

// The same through the media library's own player where it is here: the radio's first read sees a
// clean live window, every later read a window whose segment is the FIFO. The FIFO is watched
// from the writing side (a non-blocking open succeeds only while a reader has it open).
TEST_F(RadioRelayTest, TheMediaPlayerNeverOpensAFifoALaterLiveWindowNames)
{
    RadioPlayerFactory::install({}, {});
    try {
        RadioPlayerFactory::makeFallback();
    } catch (const std::exception &e) {
        GTEST_SKIP() << "no media library here: " << e.what();
    }
    auto reads = std::make_shared<int>(0);
    const QByteArray first = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:1\n#EXTINF:1.0,\n/tone.ts\n";
    const QByteArray next = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:1\n#EXTINF:1.0,\n"
        + QUrl::fromLocalFile(fifo).toEncoded() + "\n";
    serve(QStringLiteral("/fifo-live.m3u8"), [=](const zt::RecordedRequest &) {
        return zt::StandInReply{200, ++*reads == 1 ? first : next, "application/vnd.apple.mpegurl", {}};
    });
    serve(QStringLiteral("/tone.ts"),
          [](const zt::RecordedRequest &) { return zt::StandInReply{200, zt::BackendData::bytes(QStringLiteral("radio/tone.ts")), "video/mp2t", {}}; });
    bool opened = false;
    const auto watch = [&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            opened = true;
            ::close(fd); // the reader sees the end and lets go
        }
        return opened;
    };
    start();
    QStringList states;
    QObject::connect(controller.get(), &RadioController::playbackStateChanged, controller.get(),
                     [&] { states << radioPlaybackStateText(controller->playbackState()) + QStringLiteral("@%1").arg(*reads); });
    controller->selectStation(station(QStringLiteral("live"), hosts.baseUrl() + QStringLiteral("/fifo-live.m3u8")));
    for (int i = 0; i < 600 && !watch(); ++i) {
        if (*reads >= 2 && controller->playbackState() == RadioPlaybackState::error)
            break;
        if (!zt::runUntil(watch, 20ms))
            time.advance(100ms);
    }
    EXPECT_FALSE(opened) << "the player opened the FIFO";
    EXPECT_GE(*reads, 2);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::error) << states.join(u' ').toStdString() << " "
                                                                      << toastMessages().join(u' ').toStdString();
    EXPECT_TRUE(toastMessages().contains(kRefused)) << toastMessages().join(u'\n').toStdString();
    controller->onClose();
    controller.reset();
}
