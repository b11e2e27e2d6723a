#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QTcpServer;
class RadioStreamRelay;
namespace radio_relay {
class RelayConnection;
}

// The only source the radio's stream players read. A player is given addresses of this relay
// (127.0.0.1, a port of its own, a random token in every path), never a station's: the relay
// fetches the station's address over http or https itself, undoes any content coding, and
// judges what every read brings by its bytes. Audio is passed on as it comes (never more than a
// bounded amount waits for the player; the host is read no faster than the player takes it), a
// playlist the radio knows (M3U, HLS, PLS) is read whole and passed on with every source it
// names turned into an address of the relay (so every window of a live playlist, every variant
// and rendition is judged as it is read), and anything else (another scheme, a redirect to one,
// markup, other text) is refused. So no byte a player reads was chosen by a host without the
// relay reading it first, and no address a player reads leads anywhere but here.
//
// Every read goes out with the same request head, whatever player or read it serves, so that a
// host cannot tell the relay's reads apart. The relay ends a read from the host when its player
// goes away, and everything with itself. It is a small server of its own over QTcpServer: Qt
// 6.4's HTTP server answers with whole bodies only, which an endless stream never has.
class RadioStreamRelay : public QObject
{
    Q_OBJECT

public:
    // Players' connections at once; more are turned away.
    static constexpr int maxConnections = 16;
    // A player's request head, and a host's answer head.
    static constexpr qint64 maxRequestBytes = 16 * 1024;
    static constexpr qint64 maxAnswerHeadBytes = 64 * 1024;
    // What waits for the player at most before the host is read further.
    static constexpr qint64 maxWaitingBytes = 256 * 1024;
    // Addresses remembered; the least recently used go first.
    static constexpr int maxAddresses = 4096;
    static constexpr int maxRedirects = 5;
    // From the request to the host's answer head.
    static constexpr auto answerTimeout = std::chrono::seconds(10);

    explicit RadioStreamRelay(QObject *parent = nullptr);
    ~RadioStreamRelay() override;

    bool isListening() const;
    quint16 port() const;

    // The relay's address of `upstream`, an http or https address (empty for any other, and when
    // the relay does not listen). `depth` counts the playlists above it, the station's own
    // address being 1: a playlist deeper than the radio reads is refused.
    QString address(const QUrl &upstream, int depth = 1);

    // Whether `url` is an address of a relay of this process.
    static bool isRelayAddress(const QUrl &url);
    // The station address behind a relay address of this process; empty when it is none.
    static QUrl upstreamOf(const QUrl &url);

signals:
    // A read was refused: what the host served (or where it sent the read) is no stream address,
    // no audio and no playlist the radio knows, or a playlist naming anything but stream
    // addresses. `upstream` is the address read.
    void refused(const QUrl &upstream, const QString &reason);

private:
    friend class radio_relay::RelayConnection;
    struct Entry
    {
        QUrl url;
        int depth = 1;
        quint64 used = 0;
    };
    void accept();
    // The entry behind a request path ("/<token>/<id>"); null when there is none.
    const Entry *entryFor(const QByteArray &path);

    QTcpServer *m_server = nullptr;
    QByteArray m_token;
    QHash<int, Entry> m_entries;
    QHash<QString, int> m_ids;
    int m_nextId = 1;
    quint64 m_uses = 0;
    int m_connections = 0;
};
