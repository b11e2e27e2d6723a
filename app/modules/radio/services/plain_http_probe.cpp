#include "plain_http_probe.h"

#include "speech/tts_types.h"

#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>

#include <memory>

namespace {

using Kind = PlainHttpProbe::FailureKind;

Kind kindOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
        return Kind::socket;
    case QAbstractSocket::SocketTimeoutError:
        return Kind::timeout;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return Kind::tls;
    default:
        return Kind::other;
    }
}

// The head of an answer once it is complete in `buffer`.
std::optional<PlainHttpProbe::Answer> parseHead(const QByteArray &buffer, bool icy)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    PlainHttpProbe::Answer answer;
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !(status.first().startsWith("HTTP/") || (icy && status.first() == "ICY")))
        throw PlainHttpProbe::Failure(Kind::other, QStringLiteral("不是HTTP应答"));
    answer.status = status.at(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            answer.headers.insert(QString::fromLatin1(line.left(colon)).trimmed().toLower(),
                                  QString::fromLatin1(line.mid(colon + 1)).trimmed());
    }
    return answer;
}

} // namespace

QCoro::Task<PlainHttpProbe::Answer> PlainHttpProbe::request(QUrl url, Options options)
{
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (!secure && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        throw Failure(Kind::other, QStringLiteral("不支持的地址: ") + url.toString());
    // Deleted from the event loop: the coroutine may resume inside one of the socket's signals.
    const auto later = [](QTcpSocket *s) {
        s->disconnect();
        s->abort();
        s->deleteLater();
    };
    std::unique_ptr<QTcpSocket, decltype(later)> socket(secure ? new QSslSocket : new QTcpSocket, later);
    QTcpSocket *raw = socket.get();

    tts::TtsCompleter<bool> connected;
    tts::TtsCompleter<Answer> answered;
    auto buffer = std::make_shared<QByteArray>();
    auto sslText = std::make_shared<QString>();
    auto fail = [connected, answered, raw, sslText](Kind kind, QString text) mutable {
        if (!sslText->isEmpty())
            text = *sslText + QStringLiteral(" (") + text + u')';
        const auto error = std::make_exception_ptr(Failure(kind, text));
        connected.completeError(error);
        answered.completeError(error);
        Q_UNUSED(raw);
    };
    QObject::connect(raw, &QAbstractSocket::errorOccurred, raw, [raw, fail](QAbstractSocket::SocketError error) mutable {
        fail(kindOf(error), raw->errorString());
    });
    if (secure) {
        auto *ssl = static_cast<QSslSocket *>(raw);
        QObject::connect(ssl, &QSslSocket::sslErrors, ssl, [sslText](const QList<QSslError> &errors) {
            QStringList texts;
            for (const QSslError &error : errors)
                texts << error.errorString();
            *sslText = QStringLiteral("certificate verify failed: ") + texts.join(QStringLiteral("; "));
        });
        QObject::connect(ssl, &QSslSocket::encrypted, ssl, [connected]() mutable { connected.complete(true); });
    } else {
        QObject::connect(raw, &QAbstractSocket::connected, raw, [connected]() mutable { connected.complete(true); });
    }
    const qint64 bodyBytes = options.bodyBytes;
    const bool icy = options.icy;
    QObject::connect(raw, &QIODevice::readyRead, raw, [raw, buffer, answered, fail, bodyBytes, icy]() mutable {
        // Only the head (and the first bytes asked for) is wanted: the rest of a stream is never
        // read, and a head that does not end within its bound is refused.
        const qint64 room = PlainHttpProbe::maxHeadBytes + 1 + bodyBytes - buffer->size();
        if (room <= 0)
            return;
        buffer->append(raw->read(room));
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if ((end < 0 && buffer->size() > PlainHttpProbe::maxHeadBytes) || end > PlainHttpProbe::maxHeadBytes) {
            raw->abort();
            fail(Kind::other, QStringLiteral("应答头过大（超过 %1 字节）").arg(PlainHttpProbe::maxHeadBytes));
            return;
        }
        if (end >= 0 && buffer->size() - (end + 4) < bodyBytes)
            return;
        try {
            if (auto answer = parseHead(*buffer, icy)) {
                answer->body = buffer->mid(end + 4, bodyBytes);
                answered.complete(*answer);
            }
        } catch (const Failure &failure) {
            fail(failure.kind, QString::fromUtf8(failure.what()));
        }
    });

    // What the socket holds unread is bounded as well.
    raw->setReadBufferSize(maxHeadBytes + 1 + options.bodyBytes);
    const int port = url.port(secure ? 443 : 80);
    if (secure)
        static_cast<QSslSocket *>(raw)->connectToHostEncrypted(url.host(), quint16(port));
    else
        raw->connectToHost(url.host(), quint16(port));

    const std::optional<bool> open = co_await connected.waitFor(options.connectTimeout);
    if (!open) {
        raw->abort();
        throw Failure(Kind::timeout, QStringLiteral("连接超时"));
    }
    QByteArray path = url.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    QByteArray head = options.method.toLatin1() + ' ' + path + " HTTP/1.1\r\nHost: " + url.host().toUtf8();
    if (url.port() > 0)
        head += ':' + QByteArray::number(url.port());
    head += "\r\nAccept: */*\r\nConnection: close\r\n";
    if (!options.userAgent.isEmpty())
        head += "User-Agent: " + options.userAgent.toUtf8() + "\r\n";
    head += "\r\n";
    raw->write(head);
    std::optional<Answer> answer;
    try {
        answer = co_await answered.waitFor(options.answerTimeout);
    } catch (...) {
        raw->abort();
        throw;
    }
    raw->abort();
    if (!answer)
        throw Failure(Kind::timeout, QStringLiteral("等待应答超时"));
    co_return *answer;
}
