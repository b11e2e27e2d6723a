#include "radio_hosts.h"

#include "backend_data.h"
#include "stand_in_backend.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>

#include <functional>
#include <memory>

namespace zt {

void addRadioDirectoryEndpoints(StandInBackend &hosts, const QString &streamBase, std::chrono::milliseconds heldMirrorDelay)
{
    const QString search = QStringLiteral("/json/stations/search");
    QByteArray records = BackendData::bytes(QStringLiteral("radio/stations.json"));
    // The placeholder is filled in before anything copies the records: the mirror routes capture
    // these bytes by value, and the list for the click reports is parsed from them.
    records.replace("{streams}", streamBase.toUtf8());
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/m1") + search,
                   [](const RecordedRequest &) { return StandInReply::json(R"({"error":"internal"})", 500); });
    // This is a 200 with valid JSON, so only a client that checks for an array at the top level
    // notices that the answer is unusable.
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/m2") + search,
                   [](const RecordedRequest &) { return StandInReply::json(R"({"stations":[]})"); });
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/m3") + search,
                   [records](const RecordedRequest &) { return StandInReply::json(records); });
    // The delay is set for the same path as the route above. Once it is over the mirror gives the
    // full list, so only the wait sets it apart from the working ones.
    hosts.setReplyDelay(QStringLiteral("/m3") + search, heldMirrorDelay);
    // The mirrors that answer also take the click reports of their stations, as the directory
    // does ("/json/url/<uuid>").
    const QJsonArray list = QJsonDocument::fromJson(records).array();
    for (const char *mirror : {"/m4", "/m5", "/m6"}) {
        hosts.addRoute(QStringLiteral("GET"), QString::fromLatin1(mirror) + search,
                       [records](const RecordedRequest &) { return StandInReply::json(records); });
        for (const QJsonValue &record : list) {
            const QString uuid = record[QLatin1String("stationuuid")].toString();
            // A record that is no object or has no id reads as an empty text here. It would add a
            // route for the bare "/json/url/", so it is left out.
            if (uuid.isEmpty())
                continue;
            const QByteArray reply = QJsonDocument(QJsonObject{{QStringLiteral("ok"), true},
                                                               {QStringLiteral("message"), QStringLiteral("retrieved station url")},
                                                               {QStringLiteral("stationuuid"), uuid}})
                                         .toJson(QJsonDocument::Compact);
            hosts.addRoute(QStringLiteral("GET"), QString::fromLatin1(mirror) + QStringLiteral("/json/url/") + uuid,
                           [reply](const RecordedRequest &) { return StandInReply::json(reply); });
        }
    }
    hosts.addRoute(QStringLiteral("GET"), QStringLiteral("/generate_204"),
                   [](const RecordedRequest &) { return StandInReply{204, {}, "text/plain"}; });
}

namespace {

// Hands each accepted connection over as its descriptor, before any byte is read from it.
class DescriptorServer final : public QTcpServer
{
public:
    DescriptorServer(QObject *parent, std::function<void(qintptr)> accepted) : QTcpServer(parent), m_accepted(std::move(accepted)) {}

protected:
    // The base version would wrap the descriptor in a socket of its own and queue it as pending.
    // Leaving that out keeps the first byte unread and gives the descriptor one owner: the
    // callback has to adopt it.
    void incomingConnection(qintptr descriptor) override { m_accepted(descriptor); }

private:
    std::function<void(qintptr)> m_accepted;
};

} // namespace

// Blocks the calling thread while openssl runs, for at most 30 seconds. Every failure leaves
// through fail, so the error text is written only when the result is empty.
std::optional<RadioStreamHost::TestCertificate> RadioStreamHost::makeTestCertificate(QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<TestCertificate> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return fail(QStringLiteral("openssl is not installed"));
    // Declared before the process and the files, so it is destroyed after them: an openssl that
    // overstays its time is killed first, and the folder with the key is removed last.
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("no temporary folder"));
    QProcess process;
    // openssl reports its troubles on standard error; merged, they show up in the readAll of the
    // failure text below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // "-nodes" leaves the key without a passphrase, as none is given when it is loaded. The key
    // type has to stay in step with QSsl::Rsa below. Clients look for the host name in
    // subjectAltName, so the common name alone would not do.
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=localhost"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=DNS:localhost"),
                            QStringLiteral("-keyout"), folder.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                            folder.filePath(QStringLiteral("cert.pem"))});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return fail(QStringLiteral("openssl req failed: ") + QString::fromUtf8(process.readAll()));
    QFile certFile(folder.filePath(QStringLiteral("cert.pem")));
    QFile keyFile(folder.filePath(QStringLiteral("key.pem")));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("openssl wrote no certificate"));
    TestCertificate made{QSslCertificate(certFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem)};
    // Neither constructor reports an error; text that does not parse just leaves a null object.
    if (made.certificate.isNull() || made.key.isNull())
        return fail(QStringLiteral("the certificate or its key does not load"));
    return made;
}

RadioStreamHost::RadioStreamHost(QObject *parent)
    : QObject(parent), m_server(new DescriptorServer(this, [this](qintptr descriptor) { accept(descriptor); })),
      m_audio(BackendData::bytes(QStringLiteral("radio/tone.mp3"))), m_aac(BackendData::bytes(QStringLiteral("radio/tone.aac"))),
      m_segment(BackendData::bytes(QStringLiteral("radio/tone.ts")))
{
    // The live playlist counts its segments from this moment, not from start() or the first
    // request.
    m_since.start();
}

RadioStreamHost::~RadioStreamHost() = default;

// Port 0 lets the system pick a free one, so port() and the base addresses mean something only
// after this has returned true.
bool RadioStreamHost::start(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }
// Counts for connections accepted from now on, since accept looks at m_tls as each one arrives.
void RadioStreamHost::serveTls(const TestCertificate &certificate) { m_tls = certificate; }
quint16 RadioStreamHost::port() const { return m_server->serverPort(); }
QString RadioStreamHost::baseUrl() const { return QStringLiteral("http://localhost:%1").arg(port()); }
// The name has to be "localhost" and not the numeric address, because the test certificate is made
// out to that name.
QString RadioStreamHost::secureBaseUrl() const { return QStringLiteral("https://localhost:%1").arg(port()); }

void RadioStreamHost::accept(qintptr descriptor)
{
    if (!m_tls) {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        serve(socket);
        return;
    }
    // One port for both: a connection whose first byte opens a TLS handshake (0x16) is served
    // over TLS. The byte is only peeked at, so the handshake reaches the TLS socket whole.
    auto *notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, descriptor] {
        // Switched off before a socket adopts the descriptor, so that two notifiers never watch it
        // at once. It is deleted later because this code runs inside its own signal.
        notifier->setEnabled(false);
        notifier->deleteLater();
        char first = 0;
        // A plain request starts with a letter, such as 'G' (0x47) for GET, and so differs from
        // 0x16. A connection closed early gives 0 bytes and takes the plain path, where the socket
        // notices the end.
        const bool tls = ::recv(int(descriptor), &first, 1, MSG_PEEK) == 1 && first == 0x16;
        if (!tls) {
            auto *socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
            serve(socket);
            return;
        }
        auto *socket = new QSslSocket(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_tls->certificate);
        configuration.setPrivateKey(m_tls->key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->setSslConfiguration(configuration);
        // A client that refuses the certificate ends the handshake; the socket goes with it.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->disconnectFromHost(); });
        // The order matters: the handshake needs a connected socket, and serve has its handlers in
        // place before the first decrypted byte can arrive. serve then sees plain HTTP in both
        // cases.
        socket->setSocketDescriptor(descriptor);
        serve(socket);
        socket->startServerEncryption();
    });
}
// Paths are counted without their query, GET and HEAD together; one never requested gives 0.
int RadioStreamHost::requestCount(const QString &path) const { return m_requests.value(path); }

void RadioStreamHost::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A request may arrive in several pieces, which gather here. The buffer is never cleared, so
    // its blank line also marks the connection as answered, and later bytes cannot start a second
    // stream.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        if (buffer->contains("\r\n\r\n"))
            return; // already answered
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n"))
            return;
        // "GET /live.mp3?x=1 HTTP/1.1" splits into three parts and the path becomes "/live.mp3". A
        // line with parts missing gives an empty path, which ends in the 404 for unknown paths.
        const QList<QByteArray> request = buffer->left(buffer->indexOf("\r\n")).split(' ');
        const bool head = request.value(0) == "HEAD";
        QString path = QString::fromLatin1(request.value(1));
        path = path.left(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'));
        ++m_requests[path];
        if (path == QLatin1String("/missing.mp3")) {
            socket->write("HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\n\r\nnot found");
            // Closes only after the bytes already written have gone out, here and in the replies
            // below.
            socket->disconnectFromHost();
            return;
        }
        if (path == QLatin1String("/page.mp3")) {
            const QByteArray page = "<html><body>Station offline</body></html>";
            // The length is that of the full page for HEAD too, as a GET would announce it.
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(page.size())
                          + "\r\n\r\n" + (head ? QByteArray() : page));
            socket->disconnectFromHost();
            return;
        }
        if (path == QLatin1String("/live.m3u8")) {
            // A live window: three segments, the oldest one the 4-second slot now running. Each
            // segment is the same file, so each is marked as a discontinuity.
            const qint64 first = m_since.elapsed() / 4000;
            // At 9500 ms, 9500 / 4000 gives 2: the sequence starts at 2 and lists /hls/2.ts to
            // /hls/4.ts. From 12000 ms on it starts at 3. The number and the names have to move
            // together, or a player takes old segments for new ones.
            QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-MEDIA-SEQUENCE:"
                + QByteArray::number(first) + "\n";
            for (qint64 n = first; n < first + 3; ++n)
                playlist += (n > first ? "#EXT-X-DISCONTINUITY\n" : "") + QByteArray("#EXTINF:4.0,\n/hls/")
                    + QByteArray::number(n) + ".ts\n";
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: application/vnd.apple.mpegurl\r\nCache-Control: no-cache\r\n"
                          "Content-Length: "
                          + QByteArray::number(playlist.size()) + "\r\n\r\n" + (head ? QByteArray() : playlist));
            socket->disconnectFromHost();
            return;
        }
        // The relative name resolves against the address of this playlist, so scheme and port
        // carry over, to TLS as well.
        if (path == QLatin1String("/master.m3u8")) {
            // A variant playlist of one variant, the live playlist above.
            const QByteArray playlist = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\nlive.m3u8\n";
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: application/vnd.apple.mpegurl\r\nContent-Length: "
                          + QByteArray::number(playlist.size()) + "\r\n\r\n" + (head ? QByteArray() : playlist));
            socket->disconnectFromHost();
            return;
        }
        // The number is not compared with the live window, so a player that lags behind still gets
        // its segment.
        if (path.startsWith(QLatin1String("/hls/")) && path.endsWith(QLatin1String(".ts"))) {
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: "
                          + QByteArray::number(m_segment.size()) + "\r\n\r\n" + (head ? QByteArray() : m_segment));
            socket->disconnectFromHost();
            return;
        }
        const bool known = path == QLatin1String("/live.mp3") || path == QLatin1String("/live.aacp")
            || path == QLatin1String("/short.mp3") || path == QLatin1String("/stall.mp3");
        if (!known) {
            socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const bool aacPlus = path.endsWith(QLatin1String(".aacp"));
        const QByteArray type = aacPlus ? "audio/aacp" : "audio/mpeg";
        // Without a length the body ends when the connection closes. "icy-br" states the rate of
        // bytesPerSecond: 8000 bytes are 64 kbit. "icy-metaint: 0" announces no titles between the
        // audio bytes.
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + type
                      + "\r\nicy-name: Zorkamo Stand-in Radio\r\nicy-br: 64\r\nicy-metaint: 0\r\nCache-Control: no-cache\r\n\r\n");
        if (head) {
            socket->disconnectFromHost();
            return;
        }
        // A tenth of a second of audio every 100 ms.
        const qint64 limit = path == QLatin1String("/short.mp3")   ? m_audio.size()
            : path == QLatin1String("/stall.mp3")                   ? 2 * bytesPerSecond
                                                                    : -1;
        auto sent = std::make_shared<qint64>(0);
        // As a child of the socket the timer goes with it, so no tick runs for a connection that
        // is gone.
        auto *pace = new QTimer(socket);
        pace->setInterval(100);
        const QByteArray audio = aacPlus ? m_aac : m_audio;
        const bool closeAtEnd = path == QLatin1String("/short.mp3");
        const auto tick = std::make_shared<std::function<void()>>([socket, pace, sent, audio, limit, closeAtEnd] {
            // For the stalling stream only the timer stops; the socket stays open and the client
            // has to notice the silence itself.
            if (limit >= 0 && *sent >= limit) {
                pace->stop();
                if (closeAtEnd)
                    socket->disconnectFromHost();
                return;
            }
            // 800 bytes each time. The position wraps around at the end of the recording, which
            // must hold at least one byte because it is taken modulo the size.
            const qint64 chunk = bytesPerSecond / 10;
            QByteArray out;
            for (qint64 i = 0; i < chunk; ++i)
                out.append(audio.at(int((*sent + i) % audio.size())));
            *sent += chunk;
            socket->write(out);
        });
        connect(pace, &QTimer::timeout, socket, [tick] { (*tick)(); });
        // A second ahead, as a stream server fills a player's buffer.
        for (int i = 0; i < 10; ++i)
            (*tick)();
        pace->start();
    });
}

} // namespace zt
