#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <stdexcept>

// A small HTTP/1.1 client of its own for the radio's probes: one request on a fresh connection,
// the status and headers of the answer, and the connection closed at once (no body is read). The
// waits run on the process clock. Certificates are always verified.
class PlainHttpProbe
{
public:
    enum class FailureKind {
        // The host lookup failed, or the connection was refused, reset or unreachable.
        socket,
        // A wait ran out.
        timeout,
        // The TLS handshake failed (the text names a certificate failure where it is one).
        tls,
        other
    };
    class Failure : public std::runtime_error
    {
    public:
        Failure(FailureKind kind, const QString &text) : std::runtime_error(text.toStdString()), kind(kind) {}
        FailureKind kind;
    };

    struct Answer
    {
        int status = 0;
        // Lower-case names.
        QMap<QString, QString> headers;
        // The first `Options::bodyBytes` of the body as they came (no chunk framing undone).
        QByteArray body;
    };

    struct Options
    {
        QString method = QStringLiteral("GET");
        QString userAgent;
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds answerTimeout{3000};
        // How much of the body to read after the head (the answer waits for that much).
        qint64 bodyBytes = 0;
        // Takes Shoutcast's status line "ICY 200 OK" for an HTTP one.
        bool icy = false;
    };

    // The most of an answer's head that is read: a longer head is a failure.
    static constexpr qint64 maxHeadBytes = 64 * 1024;

    // Throws Failure.
    static QCoro::Task<Answer> request(QUrl url, Options options);
};
