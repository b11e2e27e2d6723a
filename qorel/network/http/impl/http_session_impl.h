#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "network/http/multipart_body.h"

namespace qorel {

class NetManager;

enum HttpEvent : int { kHttpReply = 0, kHttpConnected = 1, kHttpFailed = 3 };

inline constexpr const char* kHttpErrConnect = "connect failed /0";
inline constexpr const char* kHttpErrUnfinished = "http session closed with mission unfinished /0";
inline constexpr const char* kHttpErrTimeout = "http session call broken:time out";

// One plain HTTP/1.1 request with a deadline; its outcome goes to handlers by event type.
class HttpSessionImpl : public std::enable_shared_from_this<HttpSessionImpl> {
public:
    using Handler = std::function<void(const std::string&)>;
    using Handlers = std::map<int, Handler>;

    // Replies larger than this are treated as a broken connection.
    static constexpr std::size_t kMaxReplySize = 16u * 1024u * 1024u;

    static std::shared_ptr<HttpSessionImpl> Create(NetManager* net, Handlers handlers);
    // A session whose only handler is the reply's (event 0).
    static std::shared_ptr<HttpSessionImpl> Create(NetManager* net, Handler on_reply);
    ~HttpSessionImpl();

    // POST when body is non-empty, else GET, to http://host:port<path>; returns at once.
    std::shared_ptr<HttpSessionImpl> Run(const std::string& host, const std::string& port, const std::string& path,
                                         const std::string& body, const std::string& extra_headers, int timeout_seconds);
    // OPTIONS /* with a deadline; empty when the request cannot even be started.
    std::shared_ptr<HttpSessionImpl> Probe(const std::string& host, const std::string& port, int timeout_seconds);
    void Close();

    // The request head as it goes on the wire (exposed for the tests).
    static std::string RequestHead(const std::string& method, const std::string& host, const std::string& port,
                                   const std::string& path, std::size_t body_length, const std::string& extra_headers);

private:
    friend bool write_http_request(HttpSessionImpl& session, const std::string& url, const std::string& extra_headers,
                                   const std::string& body);

    HttpSessionImpl(NetManager* net, Handlers handlers);
    bool Start(const std::string& host, const std::string& port, std::string request);
    // The deadline's handler holds the session only weakly, unless `hold` is given (a session
    // that no connection holds).
    void ArmDeadline(int timeout_seconds, std::shared_ptr<HttpSessionImpl> hold = nullptr);
    void OnClosed();
    void Notify(int type, const std::string& text);

    std::weak_ptr<HttpSessionImpl> self_;
    Handlers handlers_;
    bool closed_ = false;
    NetManager* net_;
    boost::asio::steady_timer deadline_;
    bool armed_ = false;
    bool replied_ = false;
    bool connectionOpen_ = false;
    std::string host_;

    // The connection, kept alive by its pending operations.
    struct Connection;
    std::weak_ptr<Connection> conn_;
};

// The request writer: opens the session's connection to `url` ("http://", an optional user part
// before "@", the host, an optional ":port" (80 without one), the path, "/" without one) and
// queues the request: the head (method, path, Host as the URL writes it, Content-Length, a basic
// Authorization for a user part, the extra header lines) and the body bytes unchanged, as a POST
// when the body is non-empty and a GET when it is empty. False, and nothing opened, for a URL it
// cannot use; "https://" is one of them, as this layer speaks no TLS.
bool write_http_request(HttpSessionImpl& session, const std::string& url, const std::string& extra_headers,
                        const std::string& body);

// The request functions below each run a new session on the handle's network with a 5 s deadline.

// POST of the given body and header lines (GET when the body is empty) with a full handler table.
std::shared_ptr<HttpSessionImpl> http_request_with_handlers(const std::string& host, const std::string& port,
                                                            const std::string& path, const std::string& body,
                                                            const std::string& extra_headers,
                                                            HttpSessionImpl::Handlers handlers, NetManager* net);
// GET (empty body, no extra headers); only the reply reaches the handler.
std::shared_ptr<HttpSessionImpl> http_post(const std::string& host, const std::string& port, const std::string& path,
                                           HttpSessionImpl::Handler on_reply, NetManager* net);
// POST of the log upload; only the reply reaches the handler.
std::shared_ptr<HttpSessionImpl> http_post_log(const std::string& host, const std::string& port,
                                               const std::string& path, const std::string& body,
                                               const std::string& extra_headers, HttpSessionImpl::Handler on_reply,
                                               NetManager* net);
// The multipart evaluation upload.
std::shared_ptr<HttpSessionImpl> build_multipart_request(const std::string& host, const std::string& port,
                                                         const std::string& path, const UploadParts& parts,
                                                         HttpSessionImpl::Handlers handlers, NetManager* net);

// Synchronous GET of a URL on an I/O context of its own, bounded by the given whole seconds of
// wall-clock time; the reply body, or an empty text on any failure. An https:// URL is fetched
// over TLS with the server's certificate verified against the system's trusted store and its
// host name (sent as SNI too); plain http:// is refused unless the host is a loopback one
// (127.0.0.0/8, ::1, localhost).
std::string fetch_url_sync(const std::string& url, int seconds);
// The same with one more trusted certificate (PEM file) beside the system's store; only the
// tests use it, for a stand-in server's own certificate.
std::string fetch_url_trusting(const std::string& url, int seconds, const std::string& extra_ca_file);

}  // namespace qorel
