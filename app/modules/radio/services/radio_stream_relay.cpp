#include "radio_stream_relay.h"
#include "radio_stream_guard.h"

#include "base/content_decoder.h"

#include "clock.h"

#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <optional>

namespace radio_relay {

// Relays of this process, for the players' check of the addresses they are given.
QSet<const RadioStreamRelay *> &liveRelays()
{
    static QSet<const RadioStreamRelay *> relays;
    return relays;
}

constexpr qint64 piece = 4 * 1024;

QString shownUrl(const QUrl &url) { return url.toString(QUrl::RemoveUserInfo); }

// Undoes chunked transfer framing as the body comes in.
class Dechunker
{
public:
    // Appends the body's bytes in `input` to `out`; false when the framing is broken.
    bool feed(QByteArrayView input, QByteArray &out)
    {
        qsizetype i = 0;
        while (i < input.size() && m_state != State::done) {
            switch (m_state) {
            case State::size:
            case State::trailer: {
                const char c = input[i++];
                if (c != '\n') {
                    if (m_line.size() > 1024)
                        return false;
                    m_line += c;
                    break;
                }
                const QByteArray line = m_line.trimmed();
                m_line.clear();
                if (m_state == State::trailer) {
                    if (line.isEmpty())
                        m_state = State::done;
                    break;
                }
                const qsizetype semicolon = line.indexOf(';');
                bool ok = false;
                const qint64 size = (semicolon < 0 ? line : line.left(semicolon)).trimmed().toLongLong(&ok, 16);
                if (!ok || size < 0)
                    return false;
                m_left = size;
                m_state = size == 0 ? State::trailer : State::data;
                break;
            }
            case State::data: {
                const qsizetype n = qsizetype(std::min<qint64>(m_left, input.size() - i));
                out.append(input.sliced(i, n));
                i += n;
                m_left -= n;
                if (m_left == 0)
                    m_state = State::dataEnd;
                break;
            }
            case State::dataEnd: {
                const char c = input[i++];
                if (c == '\n')
                    m_state = State::size;
                else if (c != '\r')
                    return false;
                break;
            }
            case State::done:
                break;
            }
        }
        return true;
    }
    bool done() const { return m_state == State::done; }

private:
    enum class State { size, data, dataEnd, trailer, done };
    State m_state = State::size;
    QByteArray m_line;
    qint64 m_left = 0;
};

struct AnswerHead
{
    int status = 0;
    bool http10 = false; // HTTP/1.0 or ICY: the body runs to the connection's end
    QHash<QByteArray, QByteArray> headers; // lower-case names
};

// The head of a host's answer (HTTP/1.x, or Shoutcast's "ICY 200 OK"); none when it is no answer.
std::optional<AnswerHead> parseAnswerHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !(status.first().startsWith("HTTP/1.") || status.first() == "ICY"))
        return std::nullopt;
    AnswerHead answer;
    bool ok = false;
    answer.status = status.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    answer.http10 = status.first() != "HTTP/1.1";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            answer.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return answer;
}

// A header value passed on to a player: printable, short.
bool passable(const QByteArray &value)
{
    if (value.size() > 512)
        return false;
    for (const char c : value)
        if (uchar(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

// The content type a stream is passed on with: the host's when it names audio or a media
// container, none otherwise (the player then goes by the bytes, which the relay judged).
QByteArray streamType(const QByteArray &type)
{
    const QByteArray lower = type.toLower();
    for (const char *known : {"audio/", "video/mp2t", "video/mp4", "application/ogg", "application/octet-stream", "application/aacp"})
        if (lower.startsWith(known))
            return passable(type) ? type : QByteArray();
    return QByteArray();
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    uchar difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= uchar(a[i]) ^ uchar(b[i]);
    return difference == 0;
}

// One player's read: its request, the host's answer, and what the player gets of it.
class RelayConnection final : public QObject
{
public:
    RelayConnection(RadioStreamRelay *relay, QTcpSocket *player) : QObject(relay), m_relay(relay), m_player(player)
    {
        player->setParent(this);
        ++m_relay->m_connections;
        connect(player, &QTcpSocket::readyRead, this, [this] { onRequest(); });
        connect(player, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        connect(player, &QTcpSocket::disconnected, this, [this] { finish(); });
        m_timer = zf::Clock::instance().singleShot(RadioStreamRelay::answerTimeout, this, [this] { answer(504, "timed out"); });
        onRequest();
    }
    ~RelayConnection() override
    {
        --m_relay->m_connections;
        m_timer.cancel();
        if (m_upstream) {
            m_upstream->disconnect(this);
            m_upstream->abort();
        }
        m_player->disconnect(this);
        m_player->abort();
    }

private:
    enum class Phase { request, head, judging, playlist, streaming, done };

    void onRequest()
    {
        if (m_phase != Phase::request)
            return;
        m_request += m_player->read(RadioStreamRelay::maxRequestBytes + 1 - m_request.size());
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_request.size() > RadioStreamRelay::maxRequestBytes)
                answer(431, "request head too large");
            return;
        }
        const QList<QByteArray> lines = m_request.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
            answer(400, "bad request");
            return;
        }
        if (requestLine.at(0) != "GET") {
            answer(405, "only GET");
            return;
        }
        const RadioStreamRelay::Entry *entry = m_relay->entryFor(requestLine.at(1));
        if (!entry) {
            answer(404, "no such address");
            return;
        }
        m_url = entry->url;
        m_depth = entry->depth;
        static const QRegularExpression range(QStringLiteral(R"(^bytes=\d{0,18}-\d{0,18}$)"));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Only what changes which bytes come, never who asks: the stream's inline titles and
            // a range of a recording.
            if (name == "icy-metadata" && value == "1")
                m_icyMetadata = true;
            else if (name == "range" && range.match(QString::fromLatin1(value)).hasMatch())
                m_range = value;
        }
        m_phase = Phase::head;
        connectUpstream();
    }

    void connectUpstream()
    {
        if (m_upstream) {
            m_upstream->disconnect(this);
            m_upstream->abort();
            m_upstream->deleteLater();
        }
        m_answer.clear();
        const bool secure = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        m_upstream = secure ? new QSslSocket(this) : new QTcpSocket(this);
        // The host is read only as fast as the player takes it: what the socket holds is bounded
        // and the rest waits in the network.
        m_upstream->setReadBufferSize(RadioStreamRelay::maxAnswerHeadBytes);
        connect(m_upstream, &QIODevice::readyRead, this, [this] { onUpstream(); });
        connect(m_upstream, &QAbstractSocket::disconnected, this, [this] { onUpstream(); });
        connect(m_upstream, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                onUpstream();
            else if (m_phase == Phase::head)
                answer(502, m_upstream->errorString().toUtf8());
            else
                onUpstream();
        });
        const auto send = [this] {
            QByteArray path = m_url.path(QUrl::FullyEncoded).toUtf8();
            if (path.isEmpty())
                path = "/";
            if (m_url.hasQuery())
                path += '?' + m_url.query(QUrl::FullyEncoded).toUtf8();
            QByteArray head = "GET " + path + " HTTP/1.1\r\nHost: " + m_url.host(QUrl::FullyEncoded).toUtf8();
            if (m_url.port() > 0)
                head += ':' + QByteArray::number(m_url.port());
            head += "\r\nUser-Agent: " + RadioStreamGuard::userAgent + "\r\nAccept: */*\r\nAccept-Encoding: "
                + ContentDecoder::acceptedEncodings() + "\r\n";
            if (m_icyMetadata)
                head += "Icy-MetaData: 1\r\n";
            if (!m_range.isEmpty())
                head += "Range: " + m_range + "\r\n";
            head += "Connection: close\r\n\r\n";
            m_upstream->write(head);
        };
        const quint16 port = quint16(m_url.port(secure ? 443 : 80));
        if (secure) {
            auto *ssl = static_cast<QSslSocket *>(m_upstream);
            connect(ssl, &QSslSocket::encrypted, this, send);
            ssl->connectToHostEncrypted(m_url.host(), port);
        } else {
            connect(m_upstream, &QAbstractSocket::connected, this, send);
            m_upstream->connectToHost(m_url.host(), port);
        }
    }

    void onUpstream()
    {
        switch (m_phase) {
        case Phase::head:
            readHead();
            break;
        case Phase::judging:
        case Phase::playlist:
            readBody();
            break;
        case Phase::streaming:
            pump();
            break;
        case Phase::request:
        case Phase::done:
            break;
        }
    }

    void readHead()
    {
        m_answer += m_upstream->read(RadioStreamRelay::maxAnswerHeadBytes + 1 - m_answer.size());
        const qsizetype end = m_answer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_answer.size() > RadioStreamRelay::maxAnswerHeadBytes)
                answer(502, "answer head too large");
            else if (m_upstream->state() != QAbstractSocket::ConnectedState && !m_upstream->bytesAvailable())
                answer(502, "no answer");
            return;
        }
        const std::optional<AnswerHead> head = parseAnswerHead(m_answer.left(end));
        if (!head) {
            answer(502, "not an HTTP answer");
            return;
        }
        if (head->status >= 300 && head->status < 400 && head->headers.contains("location")) {
            // Followed as a player would, but only to stream addresses, and never from https down.
            const QUrl next = m_url.resolved(QUrl(QString::fromUtf8(head->headers.value("location"))));
            if (!RadioStreamGuard::isStreamAddress(next)) {
                refuse(QStringLiteral("重定向到不是http或https的地址: ") + shownUrl(next));
                return;
            }
            if (m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                && next.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0) {
                answer(502, "redirect from https to http");
                return;
            }
            if (++m_redirects > RadioStreamRelay::maxRedirects) {
                answer(502, "too many redirects");
                return;
            }
            m_url = next;
            connectUpstream();
            return;
        }
        if (head->status != 200 && head->status != 206) {
            answer(502, "the host answered " + QByteArray::number(head->status));
            return;
        }
        m_head = *head;
        const QByteArray transfer = head->headers.value("transfer-encoding").toLower();
        if (!transfer.isEmpty() && transfer != "identity") {
            if (transfer != "chunked" || head->http10) {
                answer(502, "transfer coding not understood");
                return;
            }
            m_chunks.emplace();
        } else if (head->headers.contains("content-length")) {
            bool ok = false;
            m_bodyLeft = head->headers.value("content-length").toLongLong(&ok);
            if (!ok || m_bodyLeft < 0) {
                answer(502, "bad length");
                return;
            }
        }
        const QByteArray coding = head->headers.value("content-encoding");
        m_identity = coding.isEmpty() || coding.toLower() == "identity";
        if (head->status == 206 && !m_identity) {
            answer(502, "a range of a coded body");
            return;
        }
        m_decoder = std::make_unique<ContentDecoder>(coding);
        const QByteArray rest = m_answer.mid(end + 4);
        m_answer.clear();
        m_phase = Phase::judging;
        m_timer.cancel();
        m_timer = zf::Clock::instance().singleShot(RadioStreamGuard::playlistTimeout, this, [this] {
            if (m_phase == Phase::judging || m_phase == Phase::playlist)
                answer(504, "the body did not come in time");
        });
        take(rest);
        readBody();
    }

    // The host's body bytes, framing undone and decoded, into m_body; false once the read ended
    // in a failure (answered).
    bool take(QByteArrayView input)
    {
        QByteArray framed;
        QByteArrayView body = input;
        if (m_chunks) {
            if (!m_chunks->feed(input, framed)) {
                answer(502, "broken chunked framing");
                return false;
            }
            body = framed;
        } else if (m_bodyLeft >= 0) {
            body = input.first(qsizetype(std::min<qint64>(m_bodyLeft, input.size())));
            m_bodyLeft -= body.size();
        }
        const ContentDecoder::Result result = m_decoder->feed(body, [this](QByteArrayView decoded) {
            m_body.append(decoded);
            return true;
        });
        if (result == ContentDecoder::Result::failed) {
            if (m_phase == Phase::streaming)
                finish();
            else
                answer(502, m_decoder->failure().toUtf8());
            return false;
        }
        return true;
    }
    bool bodyEnded() const
    {
        if (m_chunks)
            return m_chunks->done();
        if (m_bodyLeft == 0)
            return true;
        return m_upstream->state() != QAbstractSocket::ConnectedState && !m_upstream->bytesAvailable();
    }

    void readBody()
    {
        const qint64 bound = m_phase == Phase::judging ? RadioStreamGuard::firstBytesWanted : RadioStreamGuard::maxPlaylistBytes;
        while (m_body.size() <= bound && m_upstream->bytesAvailable() > 0 && !bodyEnded())
            if (!take(m_upstream->read(piece)))
                return;
        const bool ended = bodyEnded();
        if (ended && ((m_chunks && !m_chunks->done()) || m_bodyLeft > 0)) {
            answer(502, "the body was cut short");
            return;
        }
        if (ended && !m_decoder->finish()) {
            answer(502, m_decoder->failure().toUtf8());
            return;
        }
        if (m_phase == Phase::judging) {
            if (m_body.size() < RadioStreamGuard::firstBytesWanted && !ended)
                return;
            switch (RadioStreamGuard::contentOf(m_body)) {
            case RadioStreamGuard::Content::stream:
                startStream();
                return;
            case RadioStreamGuard::Content::manifest:
                refuse(QStringLiteral("既不是音频也不是已知的播放列表: ") + shownUrl(m_url));
                return;
            case RadioStreamGuard::Content::playlist:
                m_phase = Phase::playlist;
                break;
            }
        }
        if (m_body.size() > RadioStreamGuard::maxPlaylistBytes) {
            refuse(QStringLiteral("播放列表过大: ") + shownUrl(m_url));
            return;
        }
        if (ended)
            servePlaylist();
    }

    void servePlaylist()
    {
        if (m_depth > RadioStreamGuard::maxPlaylistDepth) {
            refuse(QStringLiteral("播放列表嵌套过深: ") + shownUrl(m_url));
            return;
        }
        QByteArray type;
        QByteArray text;
        try {
            text = relayedPlaylist(m_body, &type);
        } catch (const RadioStreamGuard::Refused &refused) {
            refuse(QString::fromUtf8(refused.what()));
            return;
        }
        m_timer.cancel();
        m_phase = Phase::done;
        m_player->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(text.size())
                        + "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n" + text);
        m_player->disconnectFromHost();
    }

    // The playlist with every source it names turned into an address of the relay; throws Refused
    // when it names anything but stream addresses. Lines a player would not read as a source are
    // kept as they are (comments, tags without a URI), a PLS file's unknown lines are left out.
    QByteArray relayedPlaylist(const QByteArray &body, QByteArray *type)
    {
        static const QRegularExpression uriAttribute(QStringLiteral(R"re((?:^|[:,])\s*URI\s*=\s*(?:"([^"]*)"|([^,\s]*)))re"),
                                                     QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression plsEntry(QStringLiteral(R"(^(File\d+\s*=\s*)(.*)$)"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression plsKey(QStringLiteral(R"(^(?:\[playlist\]|(?:Title\d+|Length\d+|NumberOfEntries|Version)\s*=))"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
        const bool pls = text.trimmed().toLower().startsWith("[playlist]");
        const bool hls = text.contains("#EXT-X-");
        *type = pls ? QByteArrayLiteral("audio/x-scpls")
            : hls   ? QByteArrayLiteral("application/vnd.apple.mpegurl")
                    : QByteArrayLiteral("audio/x-mpegurl");
        const auto relayed = [this](const QString &entry) {
            const QUrl source = m_url.resolved(QUrl(entry.trimmed()));
            if (!RadioStreamGuard::isStreamAddress(source))
                throw RadioStreamGuard::Refused(("播放列表含有不是http或https的地址: " + shownUrl(source)).toStdString());
            return m_relay->address(source, m_depth + 1);
        };
        QStringList out;
        for (const QByteArray &raw : text.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty()) {
                out << QString();
            } else if (pls) {
                if (const auto entry = plsEntry.match(line); entry.hasMatch())
                    out << entry.captured(1) + relayed(entry.captured(2));
                else if (plsKey.match(line).hasMatch())
                    out << line;
            } else if (line.startsWith(u'#')) {
                const qsizetype colon = line.indexOf(u':');
                if (colon < 0 || !line.startsWith(QLatin1String("#EXT"), Qt::CaseInsensitive)) {
                    out << line;
                    continue;
                }
                QString rewritten;
                qsizetype from = 0;
                for (auto it = uriAttribute.globalMatch(line, colon); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const int group = m.capturedStart(1) >= 0 ? 1 : 2;
                    const QString value = m.captured(group);
                    if (value.trimmed().isEmpty())
                        continue;
                    const qsizetype start = m.capturedStart(group) - (group == 1 ? 1 : 0);
                    const qsizetype stop = m.capturedEnd(group) + (group == 1 ? 1 : 0);
                    rewritten += line.mid(from, start - from) + u'"' + relayed(value) + u'"';
                    from = stop;
                }
                out << rewritten + line.mid(from);
            } else {
                out << relayed(line);
            }
        }
        return out.join(u'\n').toUtf8() + '\n';
    }

    void startStream()
    {
        m_timer.cancel();
        m_phase = Phase::streaming;
        QByteArray head = m_head.status == 206 ? QByteArrayLiteral("HTTP/1.1 206 Partial Content\r\n") : QByteArrayLiteral("HTTP/1.1 200 OK\r\n");
        if (const QByteArray type = streamType(m_head.headers.value("content-type")); !type.isEmpty())
            head += "Content-Type: " + type + "\r\n";
        if (m_identity && !m_chunks && m_head.headers.contains("content-length"))
            head += "Content-Length: " + m_head.headers.value("content-length") + "\r\n";
        if (m_identity)
            for (const char *name : {"content-range", "accept-ranges"})
                if (const QByteArray value = m_head.headers.value(name); !value.isEmpty() && passable(value))
                    head += QByteArray(name) + ": " + value + "\r\n";
        // The stream's own description and, when the player asked for them, its inline titles.
        for (const char *name : {"icy-name", "icy-genre", "icy-br", "icy-description", "icy-metaint"}) {
            const QByteArray value = m_head.headers.value(name);
            if (value.isEmpty() || !passable(value) || (QByteArray(name) == "icy-metaint" && !m_icyMetadata))
                continue;
            head += QByteArray(name) + ": " + value + "\r\n";
        }
        head += "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
        m_player->write(head);
        pump();
    }

    // Moves the host's bytes to the player while the player has room for them.
    void pump()
    {
        if (m_phase != Phase::streaming)
            return;
        while (m_player->bytesToWrite() < RadioStreamRelay::maxWaitingBytes) {
            if (!m_body.isEmpty()) {
                m_player->write(m_body);
                m_body.clear();
                continue;
            }
            if (bodyEnded()) {
                m_phase = Phase::done;
                m_decoder->finish();
                m_player->disconnectFromHost();
                return;
            }
            if (m_upstream->bytesAvailable() <= 0)
                return;
            if (!take(m_upstream->read(piece)))
                return;
        }
    }

    void refuse(const QString &reason)
    {
        const QUrl url = m_url;
        QPointer<RadioStreamRelay> relay = m_relay;
        answer(502, "refused");
        if (relay)
            emit relay->refused(url, reason);
    }

    void answer(int status, const QByteArray &why)
    {
        if (m_phase == Phase::done)
            return;
        m_timer.cancel();
        const bool answered = m_phase == Phase::streaming;
        m_phase = Phase::done;
        if (m_upstream) {
            m_upstream->disconnect(this);
            m_upstream->abort();
        }
        if (!answered) {
            const QByteArray text = why + '\n';
            m_player->write("HTTP/1.1 " + QByteArray::number(status) + " Relay\r\nContent-Type: text/plain\r\nContent-Length: "
                            + QByteArray::number(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
        }
        m_player->disconnectFromHost();
        if (m_player->state() == QAbstractSocket::UnconnectedState)
            finish();
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_phase = Phase::done;
        deleteLater();
    }

    RadioStreamRelay *m_relay;
    QTcpSocket *m_player;
    QTcpSocket *m_upstream = nullptr;
    Phase m_phase = Phase::request;
    QByteArray m_request;
    QByteArray m_answer;
    QByteArray m_body;
    QUrl m_url;
    int m_depth = 1;
    int m_redirects = 0;
    bool m_icyMetadata = false;
    QByteArray m_range;
    AnswerHead m_head;
    std::optional<Dechunker> m_chunks;
    qint64 m_bodyLeft = -1;
    bool m_identity = true;
    std::unique_ptr<ContentDecoder> m_decoder;
    zf::TimerHandle m_timer;
    bool m_finished = false;
};

} // namespace radio_relay

using radio_relay::RelayConnection;

RadioStreamRelay::RadioStreamRelay(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    QByteArray token(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(token.data()),
                                         reinterpret_cast<quint32 *>(token.data() + token.size()));
    m_token = token.toHex();
    connect(m_server, &QTcpServer::newConnection, this, &RadioStreamRelay::accept);
    m_server->setMaxPendingConnections(maxConnections);
    m_server->listen(QHostAddress::LocalHost, 0);
    radio_relay::liveRelays().insert(this);
}

RadioStreamRelay::~RadioStreamRelay()
{
    radio_relay::liveRelays().remove(this);
    // The connections go first (they count themselves off here), then the server.
    const QObjectList children = this->children();
    for (QObject *child : children)
        if (auto *connection = dynamic_cast<RelayConnection *>(child))
            delete connection;
}

bool RadioStreamRelay::isListening() const { return m_server->isListening(); }
quint16 RadioStreamRelay::port() const { return m_server->serverPort(); }

QString RadioStreamRelay::address(const QUrl &upstream, int depth)
{
    if (!isListening() || !RadioStreamGuard::isStreamAddress(upstream))
        return QString();
    const QString key = upstream.toString(QUrl::FullyEncoded);
    int id = m_ids.value(key);
    if (!id) {
        if (m_entries.size() >= maxAddresses) {
            // The least recently used address goes.
            auto oldest = m_entries.begin();
            for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
                if (it->used < oldest->used)
                    oldest = it;
            m_ids.remove(oldest->url.toString(QUrl::FullyEncoded));
            m_entries.erase(oldest);
        }
        id = m_nextId++;
        m_ids.insert(key, id);
        m_entries.insert(id, Entry{upstream, depth, ++m_uses});
    } else {
        Entry &entry = m_entries[id];
        entry.used = ++m_uses;
        // The same address named higher up is read at the lesser depth.
        entry.depth = std::min(entry.depth, depth);
    }
    return QStringLiteral("http://127.0.0.1:%1/%2/%3").arg(port()).arg(QString::fromLatin1(m_token)).arg(id);
}

const RadioStreamRelay::Entry *RadioStreamRelay::entryFor(const QByteArray &path)
{
    const QList<QByteArray> parts = path.split('/');
    if (parts.size() != 3 || !parts.at(0).isEmpty() || !radio_relay::sameBytes(parts.at(1), m_token))
        return nullptr;
    bool ok = false;
    const int id = parts.at(2).toInt(&ok);
    auto it = ok ? m_entries.find(id) : m_entries.end();
    if (it == m_entries.end())
        return nullptr;
    it->used = ++m_uses;
    return &*it;
}

void RadioStreamRelay::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Only this machine's loopback reaches the port; more players than the radio has are not
        // served.
        if (!socket->peerAddress().isLoopback() || m_connections >= maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new RelayConnection(this, socket);
    }
}

bool RadioStreamRelay::isRelayAddress(const QUrl &url) { return !upstreamOf(url).isEmpty(); }

QUrl RadioStreamRelay::upstreamOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String("http") || url.host() != QLatin1String("127.0.0.1") || url.hasQuery() || url.hasFragment())
        return QUrl();
    for (const RadioStreamRelay *relay : std::as_const(radio_relay::liveRelays())) {
        if (url.port() != relay->port())
            continue;
        const QList<QByteArray> parts = url.path(QUrl::FullyEncoded).toUtf8().split('/');
        if (parts.size() != 3 || !parts.at(0).isEmpty() || !radio_relay::sameBytes(parts.at(1), relay->m_token))
            continue;
        bool ok = false;
        const int id = parts.at(2).toInt(&ok);
        if (ok && relay->m_entries.contains(id))
            return relay->m_entries.value(id).url;
    }
    return QUrl();
}
