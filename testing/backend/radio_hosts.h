#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <chrono>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace zt {

class StandInBackend;

// The radio directory's six mirrors under "/m1" to "/m6" and the region probe's
// "/generate_204", on a stand-in of their own. Mirror 1 answers 500, mirror 2 an object instead of
// an array, mirror 3 holds its answer past the client's 10 s bound, mirrors 4 to 6 the 300
// records of data/radio/stations.json with their streams on `streamBase`, and the click reports of
// those records. Every request is recorded by the stand-in.
void addRadioDirectoryEndpoints(StandInBackend &hosts, const QString &streamBase,
                                std::chrono::milliseconds heldMirrorDelay = std::chrono::seconds(11));

// Internet-radio streams on 127.0.0.1: the tone of data/radio/tone.mp3 (tone.aac for ".aacp") sent
// at its bit rate with the headers of an internet radio ("audio/mpeg" or "audio/aacp", "icy-name",
// no length).
//   /live.mp3, /live.aacp   endless
//   /short.mp3              the tone once, then the connection closes
//   /stall.mp3              two seconds of it, then nothing while the connection stays open
//   /missing.mp3            404
//   /page.mp3               an HTML page
//   /live.m3u8              a live HLS playlist of three 4-second segments (/hls/<n>.ts, the
//                           tone in an MPEG transport stream), moving on by one every 4 s
//   /master.m3u8            an HLS variant playlist naming /live.m3u8
// A HEAD request gets the headers only. Streams are addressed as http://localhost:<port>.
// With a certificate (`serveTls`) the same port also answers TLS: https://localhost:<port> is the
// https address of a station and http://localhost:<port> its http twin.
class RadioStreamHost : public QObject
{
    Q_OBJECT
public:
    // A self-signed certificate for "localhost" with its key, made by `openssl req` in a
    // temporary folder when asked for (none where openssl is missing). For tests only: no key
    // is kept anywhere.
    struct TestCertificate
    {
        QSslCertificate certificate;
        QSslKey key;
    };
    static std::optional<TestCertificate> makeTestCertificate(QString *error = nullptr);

    explicit RadioStreamHost(QObject *parent = nullptr);
    ~RadioStreamHost() override;

    bool start(quint16 port = 0);
    // Connections that open with a TLS handshake are served over TLS with `certificate`.
    void serveTls(const TestCertificate &certificate);
    quint16 port() const;
    // "http://localhost:<port>"
    QString baseUrl() const;
    // "https://localhost:<port>"
    QString secureBaseUrl() const;
    int requestCount(const QString &path) const;

    static constexpr int bytesPerSecond = 8000; // 64 kbit/s

private:
    void accept(qintptr descriptor);
    void serve(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    std::optional<TestCertificate> m_tls;
    QByteArray m_audio;
    QByteArray m_aac;
    QByteArray m_segment;
    QElapsedTimer m_since;
    QHash<QString, int> m_requests;
};

} // namespace zt
