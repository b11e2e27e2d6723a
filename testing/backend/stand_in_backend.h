#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QHttpServer;
class QHttpServerResponder;
class QTcpSocket;

namespace zt {

class StandInStore;

// One request as the backend received it. Header names are lower case.
struct RecordedRequest
{
    QString method; // "GET", "POST", ...
    QString path;
    QUrlQuery query;
    QMap<QString, QString> headers;
    QByteArray body;

    bool hasHeader(const QString &name) const { return headers.contains(name.toLower()); }
    QString header(const QString &name) const { return headers.value(name.toLower()); }
    // The body as a JSON object; empty when it is none.
    QJsonObject jsonBody() const;
    // The address the client reached this backend under ("http://" and the Host header), for
    // links in replies.
    QString origin() const;
};

struct StandInReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers{};

    static StandInReply json(const QByteArray &body, int status = 200) { return {status, body}; }
    // A JSON object as the reply's body, compact.
    static StandInReply object(const QJsonObject &body, int status = 200);
    // 500 with the envelope of a failure on the server's side (code 5000, "服务器内部错误").
    static StandInReply serverError();
};

// A body of `bytes` bytes of JSON-looking filler, made only as fast as the connection takes it (so
// the backend itself never holds it), with or without a Content-Length. `headers` are further
// header lines ("Name: value\r\n"); the body may begin with `prefix` and repeat `filler` in place
// of the JSON-looking one (a compressed stream's head, then its empty blocks).
struct StandInStream
{
    qint64 bytes = 0;
    bool declareLength = true;
    QByteArray headers{};
    QByteArray prefix{};
    QByteArray filler{};
};

// A fault laid over one path: replaces the reply's status and/or body, delays the answer (real
// time), holds it until releaseHeld(), or drops the connection without an answer. `raw` is
// written to the connection as it stands (status line, headers and body) before it closes: a
// reply no server would make, such as a body shorter than its Content-Length. `stream` answers
// 200 with a streamed body. `times` limits how many requests it affects (-1: all).
struct StandInFault
{
    std::optional<int> status{};
    std::optional<QByteArray> body{};
    std::chrono::milliseconds delay{0};
    bool hold = false;
    bool dropConnection = false;
    std::optional<QByteArray> raw{};
    std::optional<StandInStream> stream{};
    int times = -1;
};

// The backend on 127.0.0.1 (an OS-chosen port unless one is given). Routes are keyed by method
// and exact path; a request with no route gets 404 with an empty body. Every request is recorded
// before it is answered. A request during which a statement of the store failed (a lock another
// program held past the busy timeout, a full disk, a damaged file), or whose handler threw, is
// answered with a server error, whatever its handler made of the failure: never as done, nor as a
// session that is over.
class StandInBackend : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<StandInReply(const RecordedRequest &)>;

    explicit StandInBackend(QObject *parent = nullptr);
    ~StandInBackend() override;

    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>", no trailing slash.
    QString baseUrl() const;

    // A route for a method and path that has none yet; a second route for the same ones throws
    // std::logic_error (two endpoint files, or a test and the endpoints it starts from, answering
    // the same request, the later silently winning).
    void addRoute(const QString &method, const QString &path, Handler handler);
    // A route that takes the place of the one the method and path have (or the first one): for a
    // test that answers a request its own way, or an endpoint that supersedes another.
    void replaceRoute(const QString &method, const QString &path, Handler handler);
    bool hasRoute(const QString &method, const QString &path) const;
    // Every route as "METHOD /path".
    QStringList routes() const { return m_routes.keys(); }
    // Runs `install` with every addRoute in it replacing a route the backend has.
    void replacingRoutes(const std::function<void()> &install);
    void setFault(const QString &path, StandInFault fault);
    // Answers every request `delay` (real time) after it arrived, or, with a path, the requests
    // to that path (which then take this delay instead of the common one); 0 answers at once. A
    // fault's own delay or hold still decides for its path.
    void setReplyDelay(std::chrono::milliseconds delay) { m_replyDelay = delay; }
    void setReplyDelay(const QString &path, std::chrono::milliseconds delay) { m_pathDelays.insert(path, delay); }
    // The delay a request to `path` waits (a fault's own delay apart).
    std::chrono::milliseconds replyDelay(const QString &path) const { return m_pathDelays.value(path, m_replyDelay); }
    void clearFaults() { m_faults.clear(); }
    // Answers every held request now.
    void releaseHeld();
    // Answers the request held longest now, leaving the others held; false when none is held.
    bool releaseFirstHeld();
    int heldCount() const;

    const QList<RecordedRequest> &requests() const { return m_requests; }
    int countFor(const QString &path) const;
    std::optional<RecordedRequest> lastFor(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // An address on 127.0.0.1 where nothing listens.
    static QString closedPortUrl();

    // The backend's own in-memory store, made at first use: the state of the endpoints that
    // tests add one feature at a time.
    StandInStore &store();

private:
    void handle(const RecordedRequest &request, QHttpServerResponder &&responder);
    static void respond(QHttpServerResponder &responder, const StandInReply &reply);
    static void stream(QTcpSocket *socket, const StandInStream &stream);

    std::unique_ptr<StandInStore> m_store;
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QHash<QString, Handler> m_routes; // "GET /path"
    bool m_replacing = false;
    QHash<QString, StandInFault> m_faults;
    std::chrono::milliseconds m_replyDelay{0};
    QHash<QString, std::chrono::milliseconds> m_pathDelays;
    QList<RecordedRequest> m_requests;
    struct Held;
    QList<std::shared_ptr<Held>> m_held;
};

// Endpoints of the application foundation: the account endpoints (sign-in, registration,
// verification codes, password reset, user information), speech stream and files, with the
// backend's own store.
void addFoundationEndpoints(StandInBackend &backend);
// Endpoints of the follow-reading score upload.
void addFollowReadingEndpoints(StandInBackend &backend);
// Endpoints of the global services: configuration, avatar upload, cloud speech synthesis, error
// reports, learning-record upload and announcement pages.
void addGlobalEndpoints(StandInBackend &backend);

} // namespace zt
