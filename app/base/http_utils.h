#pragma once

#include "base/api/api.h"
#include "base/model/base_model.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

class HttpCancelToken;

// Per-call choices: another base address for this one call, and the logging-only mark. The mark
// travels as the private header `onlyWriteLoggingHeader` from the call to the request hook, which
// takes it off before the request leaves the process and keeps it with the request; the exchange's
// log record goes to the log file only, as every exchange's does.
struct RequestOptions
{
    std::optional<QString> baseUrl;
    bool onlyWriteLogging = false;
    // The reply is asked for without transfer compression ("accept-encoding: identity").
    bool identityEncoding = false;
};

// Observers of the backend address; the developer page notifies them when it switches it.
class DataObserveManager
{
public:
    using Observer = std::function<void(const QString &)>;
    static DataObserveManager &_instance();
    // The key removeObserver takes: an observer that holds an object is removed before the
    // object goes, or the next notice calls into freed memory.
    int addObserver(Observer observer);
    void removeObserver(int key);
    void notifyAllApiObservers(const QString &baseUrl);

private:
    DataObserveManager() = default;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextKey = 0;
};

// The overall time-out of a byte call or download expired.
class HttpTimeoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A transfer failed while its body was being read: cut short, broken, larger than its bound, or not
// writable.
class HttpTransferError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using HeaderList = QList<QPair<QString, QString>>;

// What a call returns. `statusCode` is absent when the request failed before a status arrived;
// then `statusMessage` holds the failure's text.
template<typename T>
struct HttpResponse
{
    std::optional<int> statusCode;
    QString statusMessage;
    QMap<QString, QString> headers; // lower-case name -> values joined with ","
    std::optional<T> data;
    QString bodyText;

    bool isOk() const { return statusCode && *statusCode >= 200 && *statusCode <= 299; }
};

// Form data sent as a multipart form.
struct FormData
{
    struct File
    {
        QString field;
        QString fileName;
        QByteArray bytes;
        QString contentType = QStringLiteral("application/octet-stream");
    };
    QList<QPair<QString, QString>> fields;
    QList<File> files;
};

template<typename T>
struct GetArgs
{
    QMap<QString, QString> headers;
    QString contentType;
    QVariantMap query;
    std::function<T(const Json &)> decoder;
    RequestOptions options;
    int retryCount = 0;
    // This call's bound on the reply body in place of the client's `limits.replyBytes`.
    std::optional<qint64> maxReplyBytes;
};

template<typename T>
struct PostArgs
{
    QString contentType;
    QVariantMap query;
    std::function<T(const Json &)> decoder;
    RequestOptions options;
    int retryCount = 0;
    std::function<void(qint64 sent, qint64 total)> uploadProgress;
    // This call's bound on the reply body in place of the client's `limits.replyBytes`.
    std::optional<qint64> maxReplyBytes;
};

// A post body: a JSON map, form data, or nothing.
struct PostBody
{
    std::optional<Json> map;
    std::optional<FormData> form;
    PostBody() = default;
    PostBody(Json json) : map(std::move(json)) {}
    PostBody(FormData data) : form(std::move(data)) {}
};

// The one HTTP client of the application: picks the base address, adds the common headers, logs
// each exchange with secrets masked, ends the session on a session-over envelope code and retries
// failed JSON calls while the network is reachable.
class HttpUtils
{
public:
    static HttpUtils &_instance();
    ~HttpUtils();

    static inline const QString onlyWriteLoggingHeader = QStringLiteral("x-http-utils-only-write-logging");
    // Bounds getting a connection, and separately the sending of a request until its head arrives;
    // reading a body is not bounded by it.
    static constexpr auto timeout = std::chrono::seconds(30);
    static constexpr auto slowRequestMs = 5000;
    static inline const QString defaultContentType = QStringLiteral("application/json; charset=utf-8");

    // How much a reply may bring in, and how much of a body a log record quotes. A reply whose
    // Content-Length, or whose body as it arrives, passes its bound is aborted: the call fails as
    // a network failure would, without a retry, and the log names the size, never the body.
    struct Limits
    {
        qint64 replyBytes = 8 * 1024 * 1024;             // get, post, delete: read into memory
        qint64 byteReplyBytes = 64 * 1024 * 1024;        // getBytes, postBytes
        qint64 downloadBytes = qint64(2) * 1024 * 1024 * 1024; // downloadToFile: what reaches the file
        qsizetype loggedBodyChars = 64 * 1024;           // request parameters and reply text, each
    };
    Limits limits;

    // Where the request headers' identity comes from, and what a session-over reply does. The
    // start-up sequence plugs the user manager and the authentication state in here.
    struct Identity
    {
        std::function<QString()> sessionToken;
        std::function<QString()> uuid;
        std::function<std::optional<QString>()> userId;
    };
    Identity identity;
    std::function<void()> signOut;
    std::function<void()> openLogin; // navigates to "/login", clearing the stack

    // Requests sent whose reply has not finished yet (a test waits for a page's loads with it).
    int repliesAwaited() const { return int(m_repliesAwaited->size()); }
    // Their addresses, oldest first (what a test that waited in vain names).
    QList<QUrl> urlsAwaited() const { return *m_repliesAwaited; }
    // Hops whose request has begun to go out and whose head is still awaited: their time-out runs
    // from that moment (a test that moves the clock past it waits for this first).
    int headsGoingOut() const;

    template<typename T = Json>
    QCoro::Task<HttpResponse<T>> get(QString path, GetArgs<T> args = {});
    template<typename T = Json>
    QCoro::Task<HttpResponse<T>> post(QString path, PostBody body = {}, PostArgs<T> args = {});
    // A DELETE without a body to the backend's base address, with the JSON content type, the
    // common headers and the reply handling of get and post, and no retries. A request that gets
    // no reply comes back without a status; its status text is "Can not connect to server.
    // Reason: " followed by the failure.
    template<typename T = Json>
    QCoro::Task<HttpResponse<T>> deleteRequest(QString path, std::function<T(const Json &)> decoder = {});

    // `maxBytes` bounds the body in place of `limits.byteReplyBytes` (getBytes) or
    // `limits.downloadBytes` (downloadToFile).
    QCoro::Task<HttpResponse<QByteArray>> getBytes(QString path, RequestOptions options, QVariantMap query,
                                                   std::chrono::milliseconds timeout,
                                                   std::optional<qint64> maxBytes = {});
    QCoro::Task<HttpResponse<QByteArray>> postBytes(Json body, RequestOptions options);
    // Writes to a temporary file beside the destination and puts it in place only when the whole
    // body arrived: a failed transfer writes nothing. `cancel`, when given, lets the caller abandon
    // the transfer (HttpCancelToken); a token already cancelled sends nothing.
    QCoro::Task<HttpResponse<QByteArray>> downloadToFile(QString path, QString destination,
                                                         std::function<void(qint64, qint64)> progress,
                                                         RequestOptions options, QVariantMap query = {},
                                                         std::optional<std::chrono::milliseconds> timeoutOverride = {},
                                                         std::optional<qint64> maxBytes = {},
                                                         std::shared_ptr<HttpCancelToken> cancel = {});

    QCoro::Task<bool> _checkNetworkConnectivity();
    // The host the network probe looks up: the configured one, else the backend's own host.
    static QString probeHost();

    // The current base address of the client.
    QString currentBaseUrl() const { return m_baseUrl; }
    QNetworkAccessManager &network() { return m_network; }

    // Helpers exposed for tests of the header and log texts.
    static QString timeZoneText(int offsetSeconds);
    // Whether a request to `url` carries the identity headers: https to the backend's host or under
    // the own-service domain, or plain http to the configured backend when that is on loopback. A
    // request to any other host (the radio directory, images and files of other parties) carries
    // the caller's headers only.
    static bool isOwnService(const QUrl &url);
    static std::pair<QString, LogLevel> timing(std::optional<qint64> elapsedMs);

    // One exchange through both hooks, before decoding.
    struct Exchange
    {
        std::optional<int> statusCode;
        QString statusMessage;
        QMap<QString, QString> headers;
        QByteArray body;
        QString bodyText;
        bool isJson = false;
        // The body parsed once for both the log line and the decoder: set for a JSON reply that
        // parses within the nesting bound.
        std::shared_ptr<const Json> json;
        // The request surely did not reach the server (refused, name look-up, connect time-out).
        bool notSent = false;
        // The body was not taken (cut short, broken, over its bound): what the log shows in its
        // place. The exchange then has no status and `statusMessage` says the same.
        QString bodyFailure;
        // Refused by a bound: asking again would bring the same.
        bool refused = false;
    };

private:
    HttpUtils();
    void _initConfig();
    void _setupInterceptors();

    struct Call
    {
        QByteArray method;
        QString path;
        QMap<QString, QString> headers;
        QString contentType;
        QVariantMap query;
        PostBody body;
        RequestOptions options;
        std::function<void(qint64, qint64)> uploadProgress;
        std::optional<qint64> maxReplyBytes;
    };
    QUrl _chooseUrl(const QString &path, const RequestOptions &options, const QVariantMap &query);
    // `mayIdentify`: whether the request may carry the own-service headers at all (false once its
    // redirect chain has left our services). Takes the private logging-only header off the caller's
    // headers into `recorded` when it is there.
    HeaderList _requestHook(const QUrl &url, QMap<QString, QString> callerHeaders, bool mayIdentify = true,
                            std::optional<RequestOptions> *recorded = nullptr);
    // The caller's headers with the private header of `options` added.
    static QMap<QString, QString> _privateHeaders(QMap<QString, QString> callerHeaders, const RequestOptions &options);
    void _responseHook(const QUrl &url, const QByteArray &method, const HeaderList &sent, const QByteArray &requestBody,
                       const QString &contentType, const Exchange &exchange, std::optional<qint64> elapsedMs);
    static QString _logRequestParameters(const QUrl &url, const QByteArray &method, const QString &contentType,
                                         const QByteArray &body);

    // One request as it goes out, hop after hop of its redirects.
    struct Outgoing
    {
        QByteArray method;
        QUrl url;
        QMap<QString, QString> callerHeaders;
        QString contentType;
        QByteArray body;
        std::optional<FormData> form;
        std::function<void(qint64, qint64)> uploadProgress;
        // The bound on the body's Content-Length and on what the reply holds unread.
        qint64 maxBodyBytes = std::numeric_limits<qint64>::max();
        bool identityEncoding = false;
    };
    struct Hop;
    // Sends the request and follows its redirects itself, so that every hop gets its own headers
    // from the request hook; each redirect passes through the response hook too. A hop to another
    // host drops the caller's credential headers, and once the chain has left our services no
    // later hop gets the identity headers. `prepare` sees every reply before it is awaited;
    // `limit` bounds the whole call.
    QCoro::Task<std::shared_ptr<Hop>> _send(Outgoing out, std::optional<std::chrono::milliseconds> limit,
                                            std::function<void(QNetworkReply *)> prepare);
    QCoro::Task<Exchange> _exchange(Call call);
    void _handleSessionOver();
    // Whether a failed attempt is tried again; logs the retry or give-up line.
    QCoro::Task<bool> _shouldRetry(const Exchange &exchange, const QString &path, int retryCount, bool idempotent);

    template<typename T>
    static HttpResponse<T> _decode(const Exchange &exchange, const std::function<T(const Json &)> &decoder);

    QCoro::Task<HttpResponse<QByteArray>> _transfer(QString path, RequestOptions options, QVariantMap query,
                                                    std::optional<Json> body,
                                                    std::optional<std::chrono::milliseconds> limit,
                                                    QString destination,
                                                    std::function<void(qint64, qint64)> progress, qint64 maxBytes,
                                                    std::shared_ptr<HttpCancelToken> cancel = {});
    // Logs a body that was not taken, with its size, at error level.
    static void _logBodyFailure(const QUrl &url, const QString &failure);

    // Hops whose response head is awaited: one sweep a second, running while there are any, aborts
    // those whose head has not come within the time-out (cheaper than a timer per request).
    struct AwaitedHead;
    std::shared_ptr<AwaitedHead> _awaitHead(QNetworkReply *reply);
    // A hop whose reply finished leaves the list at once.
    void _forgetHead(const std::shared_ptr<AwaitedHead> &head);
    void _sweepHeads();
    std::vector<std::shared_ptr<AwaitedHead>> m_awaitedHeads;
    zf::TimerHandle m_headSweep;
    zf::Clock *m_headSweepClock = nullptr;
    qint64 m_lastSweepMs = 0; // when the sweep last ran (or its timer was started)

    // Shared with the hops under way, which may end after the client.
    std::shared_ptr<QList<QUrl>> m_repliesAwaited = std::make_shared<QList<QUrl>>();
    QNetworkAccessManager m_network;
    QString m_baseUrl;
    int m_baseUrlObserver = 0;
};

HttpUtils &httpUtils();

template<typename T>
HttpResponse<T> HttpUtils::_decode(const Exchange &exchange, const std::function<T(const Json &)> &decoder)
{
    HttpResponse<T> response;
    response.statusCode = exchange.statusCode;
    response.statusMessage = exchange.statusMessage;
    response.headers = exchange.headers;
    response.bodyText = exchange.bodyText;
    if (exchange.bodyText.isEmpty())
        return response;
    // A body that is no JSON, or that does not parse within the nesting bound, reaches the
    // decoder as text.
    const Json text = exchange.json ? Json() : Json(exchange.bodyText.toStdString());
    const Json &value = exchange.json ? *exchange.json : text;
    if (decoder)
        response.data = decoder(value);
    else if constexpr (std::is_same_v<T, Json>)
        response.data = value;
    return response;
}

template<typename T>
QCoro::Task<HttpResponse<T>> HttpUtils::get(QString path, GetArgs<T> args)
{
    for (int retryCount = args.retryCount;; ++retryCount) {
        Call call;
        call.method = QByteArrayLiteral("GET");
        call.path = path;
        call.headers = args.headers;
        call.contentType = args.contentType;
        call.query = args.query;
        call.options = args.options;
        call.maxReplyBytes = args.maxReplyBytes;
        const Exchange exchange = co_await _exchange(std::move(call));
        HttpResponse<T> response = _decode<T>(exchange, args.decoder);
        if constexpr (std::is_base_of_v<BaseModel, T>) {
            if (response.data && response.data->isSessionOver())
                _handleSessionOver();
        }
        if (response.isOk() || !co_await _shouldRetry(exchange, path, retryCount, true))
            co_return response;
    }
}

template<typename T>
QCoro::Task<HttpResponse<T>> HttpUtils::post(QString path, PostBody body, PostArgs<T> args)
{
    for (int retryCount = args.retryCount;; ++retryCount) {
        Call call;
        call.method = QByteArrayLiteral("POST");
        call.path = path;
        call.contentType = args.contentType;
        call.query = args.query;
        call.body = body;
        call.options = args.options;
        call.uploadProgress = args.uploadProgress;
        call.maxReplyBytes = args.maxReplyBytes;
        const Exchange exchange = co_await _exchange(std::move(call));
        HttpResponse<T> response = _decode<T>(exchange, args.decoder);
        if constexpr (std::is_base_of_v<BaseModel, T>) {
            if (response.data && response.data->isSessionOver())
                _handleSessionOver();
        }
        if (response.isOk() || !co_await _shouldRetry(exchange, path, retryCount, false))
            co_return response;
    }
}

template<typename T>
QCoro::Task<HttpResponse<T>> HttpUtils::deleteRequest(QString path, std::function<T(const Json &)> decoder)
{
    Call call;
    call.method = QByteArrayLiteral("DELETE");
    call.path = path;
    call.contentType = defaultContentType;
    auto exchangeCall = _exchange(std::move(call));
    Exchange exchange = co_await exchangeCall;
    if (!exchange.statusCode)
        exchange.statusMessage = QStringLiteral("Can not connect to server. Reason: ") + exchange.statusMessage;
    HttpResponse<T> response = _decode<T>(exchange, decoder);
    if constexpr (std::is_base_of_v<BaseModel, T>) {
        if (response.data && response.data->isSessionOver())
            _handleSessionOver();
    }
    co_return response;
}
