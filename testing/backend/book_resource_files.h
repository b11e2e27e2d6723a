#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>

class QTcpServer;
class QTcpSocket;

namespace zt {

class StandInBackend;

// The book resources' files, served from a port of their own as an outside file site would be
// (addressed as http://localhost:<port>, not as the backend's 127.0.0.1). The path's first
// segment sets how a file is sent:
//   /files/<name>     whole, with its Content-Length
//   /slow/<name>      a large text, paced (`slowChunk` bytes every `slowPause`)
//   /cut/<name>       declares its whole length, sends half of it and closes
//   /nolength/<name>  a text without a Content-Length, paced, then the connection closes
// The content is the file of that (percent-decoded) name in data/book_resources/files/, else one
// of them by the name's extension: epub, pdf (also "*.pdf.exe"), txt, and a zip for zip and docx.
// Anything else answers 404. Every request is recorded with its headers.
class BookResourceFileHost : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString path; // as sent, still encoded
        QMap<QString, QString> headers; // lower-case names
    };

    explicit BookResourceFileHost(QObject *parent = nullptr);
    ~BookResourceFileHost() override;

    bool start(quint16 port = 0);
    quint16 port() const;
    // "http://localhost:<port>"
    QString baseUrl() const;
    const QList<Request> &requests() const { return m_requests; }

    qint64 slowChunk = 40 * 1024;
    std::chrono::milliseconds slowPause{100};
    qint64 slowBytes = 2 * 1024 * 1024;

    // The content for a path, as the host would send it (tests compare the downloaded file).
    static QByteArray contentFor(const QString &path);

private:
    void serve(QTcpSocket *socket);
    void pace(QTcpSocket *socket, QByteArray body, qint64 sent);

    QTcpServer *m_server = nullptr;
    QList<Request> m_requests;
};

// The file host that the book-resource endpoints of `backend` name in their records (started
// with those endpoints); null when they are not installed.
BookResourceFileHost *bookResourceFileHost(StandInBackend &backend);

} // namespace zt
