#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>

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
// A HEAD request gets the headers only. Streams are addressed as http://localhost:<port>.
class RadioStreamHost : public QObject
{
    Q_OBJECT
public:
    explicit RadioStreamHost(QObject *parent = nullptr);
    ~RadioStreamHost() override;

    bool start(quint16 port = 0);
    quint16 port() const;
    // "http://localhost:<port>"
    QString baseUrl() const;
    int requestCount(const QString &path) const;

    static constexpr int bytesPerSecond = 8000; // 64 kbit/s

private:
    void serve(QTcpSocket *socket);

    QTcpServer *m_server = nullptr;
    QByteArray m_audio;
    QByteArray m_aac;
    QHash<QString, int> m_requests;
};

} // namespace zt
