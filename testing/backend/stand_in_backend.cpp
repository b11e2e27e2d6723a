/*
 * Serves HTTP on the loopback address and answers requests from a table of handlers keyed by
 * method and path. The HTTP server gets no routes of its own, so requests reach its missing
 * handler, become a RecordedRequest and go to handle(), which records them, runs the matching
 * handler and lays the path's fault over the result. The reply is then written by respond(),
 * parked in m_held for a timer or a release call, replaced by raw or streamed bytes, or dropped.
 * The handler has run before a fault applies, so its changes stand even when the client gets no
 * answer.
 */
#include "stand_in_backend.h"

#include "stand_in_store.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace zt {

QJsonObject RecordedRequest::jsonBody() const { return QJsonDocument::fromJson(body).object(); }

QString RecordedRequest::origin() const
{
    // Without a Host header the origin is the bare loopback address, with no port.
    const QString host = header(QStringLiteral("host"));
    return QStringLiteral("http://") + (host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
}

StandInReply StandInReply::object(const QJsonObject &body, int status)
{
    return json(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

StandInReply StandInReply::serverError()
{
    return object({{QStringLiteral("success"), false}, {QStringLiteral("code"), 5000}, {QStringLiteral("message"), QStringLiteral("服务器内部错误")}},
                  500);
}

// An exchange whose answer waits. It is held through a shared pointer because both m_held and a
// delay's timer refer to it, and the responder can be moved but not copied.
struct StandInBackend::Held
{
    QHttpServerResponder responder;
    StandInReply reply;
    // The server deletes the socket when the client gives up; a held answer is then dropped.
    QPointer<QTcpSocket> socket;

    void answer()
    {
        if (socket)
            respond(responder, reply);
    }
};

StandInBackend::StandInBackend(QObject *parent) : QObject(parent), m_server(std::make_unique<QHttpServer>()) {}

// Defined here, where StandInStore and QHttpServer are complete types, as the unique pointers need
// to delete them.
StandInBackend::~StandInBackend() = default;

bool StandInBackend::start(quint16 port)
{
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        RecordedRequest recorded;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get: recorded.method = QStringLiteral("GET"); break;
        case QHttpServerRequest::Method::Post: recorded.method = QStringLiteral("POST"); break;
        case QHttpServerRequest::Method::Put: recorded.method = QStringLiteral("PUT"); break;
        case QHttpServerRequest::Method::Delete: recorded.method = QStringLiteral("DELETE"); break;
        default: recorded.method = QStringLiteral("OTHER"); break;
        }
        recorded.path = request.url().path();
        recorded.query = request.query();
        for (const auto &[name, value] : request.headers()) {
            // Lower case matches the lookup in RecordedRequest::header(). A header sent twice is
            // joined in order: "a" and then "b" become "a,b".
            const QString key = QString::fromLatin1(name).toLower();
            const QString text = QString::fromUtf8(value);
            recorded.headers.insert(key, recorded.headers.contains(key) ? recorded.headers[key] + u',' + text : text);
        }
        recorded.body = request.body();
        handle(recorded, std::move(responder));
    });
    // Port 0 lets the system choose. listen() gives the port in use, or 0 when it fails, so m_port
    // is also the success flag.
    m_port = m_server->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString StandInBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void StandInBackend::addRoute(const QString &method, const QString &path, Handler handler)
{
    // The same form handle() looks up: "get" and "/a" give "GET /a". The path is kept as it is, so
    // its letter case counts.
    const QString key = method.toUpper() + u' ' + path;
    if (m_routes.contains(key) && !m_replacing)
        throw std::logic_error("stand-in route registered twice: " + key.toStdString());
    m_routes.insert(key, std::move(handler));
}

void StandInBackend::replaceRoute(const QString &method, const QString &path, Handler handler)
{
    m_routes.insert(method.toUpper() + u' ' + path, std::move(handler));
}

void StandInBackend::replacingRoutes(const std::function<void()> &install)
{
    // Puts the flag back even when `install` throws. It restores the earlier value rather than
    // false, so a nested call leaves the outer one still replacing.
    struct Restore
    {
        bool &flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{m_replacing, std::exchange(m_replacing, true)};
    install();
}

bool StandInBackend::hasRoute(const QString &method, const QString &path) const
{
    return m_routes.contains(method.toUpper() + u' ' + path);
}

void StandInBackend::setFault(const QString &path, StandInFault fault) { m_faults.insert(path, std::move(fault)); }

void StandInBackend::handle(const RecordedRequest &request, QHttpServerResponder &&responder)
{
    // Recorded before the handler runs, so requests without a route and requests whose connection
    // a fault drops are counted by countFor() too.
    m_requests.append(request);
    StandInReply reply;
    const auto route = m_routes.constFind(request.method + u' ' + request.path);
    if (route != m_routes.constEnd()) {
        // Compared again after the handler: a higher count means a statement failed meanwhile,
        // even if the handler ignored it and returned an ordinary reply.
        const quint64 failures = StandInStore::failureCount();
        QString failure;
        // A copy runs: a handler may add routes (a new note's, an upload's), which may move the
        // stored ones.
        const Handler handler = *route;
        try {
            reply = handler(request);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        if (failure.isEmpty() && StandInStore::failureCount() != failures)
            failure = QStringLiteral("the store failed");
        if (!failure.isEmpty()) {
            qWarning("[stand-in] %s %s: %s; answered as a server error", qPrintable(request.method), qPrintable(request.path),
                     qPrintable(failure));
            reply = StandInReply::serverError();
        }
    } else
        reply = StandInReply{404, {}, "text/plain"};

    bool hold = false;
    std::chrono::milliseconds delay = replyDelay(request.path);
    auto fault = m_faults.find(request.path);
    // Faults go by path alone, so they cover all methods and also paths that have no route.
    if (fault != m_faults.end() && fault->times != 0) {
        // Copied first because the entry may be erased on the next lines. With `times` 1 the count
        // drops to 0 and the entry goes, yet this request still gets the fault; -1 is not counted
        // down.
        const StandInFault applied = *fault;
        if (fault->times > 0 && --fault->times == 0)
            m_faults.erase(fault);
        if (applied.status)
            reply.status = *applied.status;
        if (applied.body)
            reply.body = *applied.body;
        // When a fault sets several of these, raw wins over stream, both win over dropConnection,
        // and that wins over hold and delay.
        if (applied.raw || applied.stream) {
            QTcpSocket *socket = responder.socket();
            if (!socket)
                return;
            if (applied.raw) {
                socket->write(*applied.raw);
                socket->disconnectFromHost();
                return;
            }
            stream(socket, *applied.stream);
            return;
        }
        if (applied.dropConnection) {
            // Dropping the responder without writing closes the exchange without a reply.
            if (QTcpSocket *socket = responder.socket())
                socket->abort();
            return;
        }
        hold = applied.hold;
        // A fault that changes just the status or body keeps the path's ordinary reply delay. A
        // hold sets the delay aside, since no timer is started for it.
        if (applied.hold || applied.delay.count() > 0)
            delay = applied.delay;
    }
    if (hold || delay.count() > 0) {
        // The socket is read before the responder is moved into Held; afterwards this responder
        // must not be asked for it.
        QPointer<QTcpSocket> socket = responder.socket();
        auto held = std::make_shared<Held>(Held{std::move(responder), reply, socket});
        // Delayed answers are listed here as well as held ones, so heldCount() includes them and a
        // release call sends them early.
        m_held.append(held);
        if (!hold) {
            QTimer::singleShot(delay, this, [this, held] {
                // removeOne() fails when a release call has already taken the entry, which keeps
                // the answer from being written twice.
                if (m_held.removeOne(held))
                    held->answer();
            });
        }
        return;
    }
    respond(responder, reply);
}

void StandInBackend::stream(QTcpSocket *socket, const StandInStream &stream)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    head += stream.declareLength ? "Content-Length: " + QByteArray::number(stream.bytes) + "\r\n"
                                 : QByteArray("Connection: close\r\n");
    // The prefix counts towards `bytes` and is cut to it, so the body cannot exceed a declared
    // Content-Length.
    const QByteArray prefix = stream.prefix.left(stream.bytes);
    socket->write(head + stream.headers + "\r\n" + prefix);
    // Written to until the body is done or the client goes away (the socket is then deleted, and
    // this connection with it).
    static const QByteArray json = [] {
        QByteArray filler;
        while (filler.size() < 64 * 1024)
            filler += "[1,2,3],";
        return filler;
    }();
    QByteArray chunk = json;
    if (!stream.filler.isEmpty()) {
        // Whole repeats up to about 64 KiB: a 5-byte filler is repeated 13107 times, giving 65535
        // bytes. One longer than 64 KiB is used once.
        chunk = stream.filler.repeated(std::max<qsizetype>(1, 64 * 1024 / stream.filler.size()));
    }
    // Shared because connect() keeps its own copy of the lambda below; that copy and the direct
    // first call must count down the same number.
    auto remaining = std::make_shared<qint64>(stream.bytes - prefix.size());
    auto more = [socket, remaining, chunk] {
        // Tops up the socket's buffer until about four chunks wait, then returns. The next
        // bytesWritten signal resumes it, so memory use stays bounded however large the body is.
        while (*remaining > 0 && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 size = std::min<qint64>(*remaining, chunk.size());
            socket->write(chunk.constData(), size);
            *remaining -= size;
        }
        // Closes once the last byte has left the buffer; this is also what ends a body sent
        // without a Content-Length.
        if (*remaining == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

void StandInBackend::respond(QHttpServerResponder &responder, const StandInReply &reply)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeBody(reply.body);
}

void StandInBackend::releaseHeld()
{
    // The list is emptied before anything is answered, so a timer that fires later finds no entry
    // to answer.
    const auto held = std::exchange(m_held, {});
    for (const auto &entry : held)
        entry->answer();
}

bool StandInBackend::releaseFirstHeld()
{
    if (m_held.isEmpty())
        return false;
    // Entries are appended as requests arrive, so the first is the oldest. An entry whose client
    // has gone still counts as released, though nothing is written.
    m_held.takeFirst()->answer();
    return true;
}

int StandInBackend::heldCount() const { return int(m_held.size()); }

int StandInBackend::countFor(const QString &path) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(), [&](const RecordedRequest &r) { return r.path == path; }));
}

std::optional<RecordedRequest> StandInBackend::lastFor(const QString &path) const
{
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path)
            return *it;
    return std::nullopt;
}

StandInStore &StandInBackend::store()
{
    if (!m_store)
        m_store = std::make_unique<StandInStore>();
    return *m_store;
}

QString StandInBackend::closedPortUrl()
{
    // A port below the ephemeral range: no stand-in is ever given one, so another test running
    // beside this one cannot start listening there (a port just freed can be handed to it).
    constexpr quint16 reserved = 1;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, reserved);
    // A refused connection and one not made within 500 ms both count as nothing listening.
    if (!socket.waitForConnected(500))
        return QStringLiteral("http://127.0.0.1:%1").arg(reserved);
    // Something serves it on this machine: fall back to a port freed just now.
    socket.abort();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace zt
