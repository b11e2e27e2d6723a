#include "book_resource_files.h"

#include "backend_data.h"
#include "stand_in_backend.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace zt {

namespace {

// The file of that name among the resource files, or nothing.
QByteArray fileBytes(const QString &name)
{
    const QString path = QStringLiteral("book_resources/files/") + name;
    if (name.isEmpty() || name.startsWith(u'.') || !QFile::exists(QStringLiteral(":/backend-data/") + path))
        return {};
    return BackendData::bytes(path);
}

// A text of about `bytes` bytes made of the word list, line by line.
QByteArray largeText(qint64 bytes)
{
    const QByteArray words = fileBytes(QStringLiteral("slova-dlya-nachinayushchih.txt"));
    QByteArray text;
    text.reserve(bytes + words.size());
    while (text.size() < bytes)
        text += words;
    return text;
}

} // namespace

BookResourceFileHost::BookResourceFileHost(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

BookResourceFileHost::~BookResourceFileHost() = default;

bool BookResourceFileHost::start(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }
quint16 BookResourceFileHost::port() const { return m_server->serverPort(); }
QString BookResourceFileHost::baseUrl() const { return QStringLiteral("http://localhost:%1").arg(port()); }

QByteArray BookResourceFileHost::contentFor(const QString &path)
{
    const QString encoded = path.section(u'/', -1);
    const QString name = QUrl::fromPercentEncoding(encoded.toUtf8());
    if (!name.contains(u'/') && !name.contains(u'\\')) {
        const QByteArray own = fileBytes(name);
        if (!own.isEmpty())
            return own;
    }
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".epub")) || lower.endsWith(QLatin1String(".zip")) || lower.endsWith(QLatin1String(".docx")))
        return fileBytes(QStringLiteral("utro-v-derevne.epub"));
    if (lower.endsWith(QLatin1String(".pdf")) || lower.endsWith(QLatin1String(".pdf.exe")))
        return fileBytes(QStringLiteral("grammatika-tablitsy.pdf"));
    if (lower.endsWith(QLatin1String(".txt")))
        return fileBytes(QStringLiteral("slova-dlya-nachinayushchih.txt"));
    return {};
}

void BookResourceFileHost::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        if (buffer->contains("\r\n\r\n"))
            return; // already answered
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer->left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        Request request;
        request.path = QString::fromLatin1(requestLine.value(1));
        request.path = request.path.left(request.path.indexOf(u'?') < 0 ? request.path.size() : request.path.indexOf(u'?'));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(QString::fromLatin1(line.left(colon)).toLower(),
                                       QString::fromUtf8(line.mid(colon + 1).trimmed()));
        }
        m_requests.append(request);

        const QString mode = request.path.section(u'/', 1, 1);
        QByteArray body = contentFor(request.path);
        if (body.isEmpty() || requestLine.value(0) != "GET") {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray type = request.path.endsWith(QLatin1String(".txt")) ? "text/plain; charset=utf-8" : "application/octet-stream";
        if (mode == QLatin1String("files")) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        } else if (mode == QLatin1String("cut")) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body.left(body.size() / 2));
            socket->flush();
            // Closed without the rest, as a connection that broke.
            QTimer::singleShot(50, socket, [socket] { socket->abort(); });
        } else if (mode == QLatin1String("slow")) {
            body = largeText(slowBytes);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n");
            pace(socket, body, 0);
        } else if (mode == QLatin1String("nolength")) {
            body = largeText(slowBytes / 4);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nConnection: close\r\n\r\n");
            pace(socket, body, 0);
        } else {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    });
}

void BookResourceFileHost::pace(QTcpSocket *socket, QByteArray body, qint64 sent)
{
    if (sent >= body.size()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(body.mid(sent, slowChunk));
    QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(slowPause, this, [this, alive, body, next = sent + slowChunk] {
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            pace(alive, body, next);
    });
}

BookResourceFileHost *bookResourceFileHost(StandInBackend &backend)
{
    return backend.findChild<BookResourceFileHost *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace zt
