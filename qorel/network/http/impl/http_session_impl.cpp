#include "network/http/impl/http_session_impl.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/http/read.hpp>

#include "network/log.h"
#include "network/net_manager.h"
#include "util/sdk_log.h"
#include "util/util.h"

#define QOREL_LOG_LABEL "network/http/impl/http_session_impl"
#define QOREL_NET_LOG_FILE "network/http/impl/http_session_impl.cpp"

namespace qorel {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// The TCP side of one request. Holds the session (the owner's strong reference) until it ends.
struct HttpSessionImpl::Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(asio::io_context& io) : resolver(io), socket(io) {}
    tcp::resolver resolver;
    tcp::socket socket;
    std::string request;
    boost::beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    std::shared_ptr<HttpSessionImpl> session;
    bool ended = false;

    void End() {
        if (ended) return;
        ended = true;
        QOREL_NET_LOG("%p closed", static_cast<void*>(this));
        boost::system::error_code ignored;
        resolver.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        auto s = std::move(session);
        if (s) s->OnClosed();
    }
};

std::shared_ptr<HttpSessionImpl> HttpSessionImpl::Create(NetManager* net, Handlers handlers) {
    std::shared_ptr<HttpSessionImpl> s(new HttpSessionImpl(net, std::move(handlers)));
    s->self_ = s;
    return s;
}

std::shared_ptr<HttpSessionImpl> HttpSessionImpl::Create(NetManager* net, Handler on_reply) {
    Handlers handlers;
    handlers[kHttpReply] = std::move(on_reply);
    return Create(net, std::move(handlers));
}

HttpSessionImpl::HttpSessionImpl(NetManager* net, Handlers handlers)
    : handlers_(std::move(handlers)), net_(net), deadline_(net->io()) {}

HttpSessionImpl::~HttpSessionImpl() {
    if (armed_) deadline_.cancel();
}

std::string HttpSessionImpl::RequestHead(const std::string& method, const std::string& host, const std::string& port,
                                         const std::string& path, std::size_t body_length,
                                         const std::string& extra_headers) {
    std::string head = method + " " + (path.empty() ? std::string("/") : path) + " HTTP/1.1\r\n";
    head += "Host: " + host + ":" + port + "\r\n";
    head += "Content-Length: " + std::to_string(body_length) + "\r\n";
    head += extra_headers;
    head += "\r\n";
    return head;
}

bool HttpSessionImpl::Start(const std::string& host, const std::string& port, std::string request) {
    if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
    auto conn = std::make_shared<Connection>(net_->io());
    conn->request = std::move(request);
    conn->parser.body_limit(kMaxReplySize);
    conn->session = shared_from_this();
    conn_ = conn;
    connectionOpen_ = true;
    QOREL_NET_LOG("%p resolving %s:%s", static_cast<void*>(conn.get()), host.c_str(), port.c_str());
    conn->resolver.async_resolve(host, port, [conn](const boost::system::error_code& ec, tcp::resolver::results_type r) {
        if (conn->ended) return;
        if (ec) {
            QOREL_NET_LOG("%p cannot resolve: %s", static_cast<void*>(conn.get()), ec.message().c_str());
            if (conn->session) conn->session->Notify(kHttpFailed, kHttpErrConnect);
            conn->End();
            return;
        }
        asio::async_connect(conn->socket, r, [conn](const boost::system::error_code& ec, const tcp::endpoint&) {
            if (conn->ended) return;
            if (ec) {
                QOREL_NET_LOG("%p connect failed: %s", static_cast<void*>(conn.get()), ec.message().c_str());
                if (conn->session) conn->session->Notify(kHttpFailed, kHttpErrConnect);
                conn->End();
                return;
            }
            QOREL_NET_LOG("%p connected, sending %zu bytes", static_cast<void*>(conn.get()), conn->request.size());
            if (conn->session) conn->session->Notify(kHttpConnected, "0");
            if (conn->ended) return;
            asio::async_write(conn->socket, asio::buffer(conn->request), [conn](const boost::system::error_code& ec, std::size_t) {
                if (conn->ended) return;
                if (ec) {
                    conn->End();
                    return;
                }
                http::async_read(conn->socket, conn->buffer, conn->parser,
                                 [conn](const boost::system::error_code& ec, std::size_t) {
                                     if (conn->ended) return;
                                     if (!ec)
                                         QOREL_NET_LOG("%p reply %d, %zu bytes", static_cast<void*>(conn.get()),
                                                       static_cast<int>(conn->parser.get().result_int()),
                                                       conn->parser.get().body().size());
                                     if (!ec && conn->session) {
                                         conn->session->replied_ = true;
                                         conn->session->Notify(kHttpReply, conn->parser.get().body());
                                     }
                                     conn->End();
                                 });
            });
        });
    });
    return true;
}

bool write_http_request(HttpSessionImpl& session, const std::string& url, const std::string& extra_headers,
                        const std::string& body) {
    static const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::size_t path_at = url.find('/', scheme.size());
    std::string authority = url.substr(scheme.size(), path_at == std::string::npos ? std::string::npos : path_at - scheme.size());
    const std::string path = path_at == std::string::npos ? std::string("/") : url.substr(path_at);
    std::string user;
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) {
        user = authority.substr(0, at);
        authority.erase(0, at + 1);
    }
    // The host, in brackets for an IPv6 address, and the port after the last colon.
    std::string host = authority;
    std::string port = "80";
    const std::size_t bracket = authority.find(']');
    if (const std::size_t colon = authority.rfind(':');
        colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

    std::string head = std::string(body.empty() ? "GET" : "POST") + " " + path + " HTTP/1.1\r\n";
    head += "Host: " + authority + "\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (!user.empty()) {
        std::string encoded(boost::beast::detail::base64::encoded_size(user.size()), '\0');
        encoded.resize(boost::beast::detail::base64::encode(encoded.data(), user.data(), user.size()));
        head += "Authorization: Basic " + encoded + "\r\n";
    }
    head += extra_headers;
    head += "\r\n";
    return session.Start(host, port, head + body);
}

std::shared_ptr<HttpSessionImpl> HttpSessionImpl::Run(const std::string& host, const std::string& port,
                                                      const std::string& path, const std::string& body,
                                                      const std::string& extra_headers, int timeout_seconds) {
    host_ = host;
    const std::string url = "http://" + host + ":" + port + path;
    QLOG(LOG_DEBUG, "http run:%s timeout:%d", url.c_str(), timeout_seconds);
    if (!write_http_request(*this, url, extra_headers, body)) {
        // No connection: the request fails when its deadline passes. No connection holds the
        // session either, so the deadline does until then; otherwise it would end without a word
        // and an owner that retries on failure (the evaluation upload) would never move on.
        QOREL_NET_LOG("cannot connect to %s:%s", host.c_str(), port.c_str());
        ArmDeadline(timeout_seconds, shared_from_this());
        return shared_from_this();
    }
    ArmDeadline(timeout_seconds);
    return shared_from_this();
}

std::shared_ptr<HttpSessionImpl> HttpSessionImpl::Probe(const std::string& host, const std::string& port,
                                                        int timeout_seconds) {
    host_ = host;
    if (!Start(host, port, RequestHead("OPTIONS", host, port, "/*", 0, ""))) return nullptr;
    ArmDeadline(timeout_seconds);
    return shared_from_this();
}

void HttpSessionImpl::ArmDeadline(int timeout_seconds, std::shared_ptr<HttpSessionImpl> hold) {
    if (armed_) deadline_.cancel();
    deadline_.expires_after(std::chrono::seconds(timeout_seconds));
    armed_ = true;
    std::weak_ptr<HttpSessionImpl> weak = self_;
    deadline_.async_wait([weak, hold = std::move(hold)](const boost::system::error_code& ec) {
        if (ec) return;
        if (auto s = weak.lock()) {
            s->armed_ = false;
            s->Notify(kHttpFailed, kHttpErrTimeout);
        }
    });
}

void HttpSessionImpl::Close() {
    QLOG(LOG_DEBUG, "%s http close", host_.c_str());
    closed_ = true;
    if (auto conn = conn_.lock()) {
        // Ends on the next turn of the context so the requester's own stack is never re-entered.
        asio::post(net_->io(), [conn] { conn->End(); });
        boost::system::error_code ignored;
        conn->socket.close(ignored);
        conn->resolver.cancel();
    }
}

void HttpSessionImpl::OnClosed() {
    connectionOpen_ = false;
    if (!replied_) Notify(kHttpFailed, kHttpErrUnfinished);
}

void HttpSessionImpl::Notify(int type, const std::string& text) {
    if (closed_ && type != kHttpConnected) return;
    if (type == kHttpFailed) closed_ = true;
    const auto it = handlers_.find(type);
    if (it == handlers_.end() || !it->second) return;
    auto keep = self_.lock();
    it->second(text);
}

namespace {
constexpr int kRequestTimeoutSeconds = 5;
}  // namespace

std::shared_ptr<HttpSessionImpl> http_request_with_handlers(const std::string& host, const std::string& port,
                                                            const std::string& path, const std::string& body,
                                                            const std::string& extra_headers,
                                                            HttpSessionImpl::Handlers handlers, NetManager* net) {
    auto session = HttpSessionImpl::Create(net, std::move(handlers));
    return session->Run(host, port, path, body, extra_headers, kRequestTimeoutSeconds);
}

std::shared_ptr<HttpSessionImpl> http_post(const std::string& host, const std::string& port, const std::string& path,
                                           HttpSessionImpl::Handler on_reply, NetManager* net) {
    return HttpSessionImpl::Create(net, std::move(on_reply))->Run(host, port, path, "", "", kRequestTimeoutSeconds);
}

std::shared_ptr<HttpSessionImpl> http_post_log(const std::string& host, const std::string& port,
                                               const std::string& path, const std::string& body,
                                               const std::string& extra_headers, HttpSessionImpl::Handler on_reply,
                                               NetManager* net) {
    return HttpSessionImpl::Create(net, std::move(on_reply))->Run(host, port, path, body, extra_headers,
                                                                  kRequestTimeoutSeconds);
}

std::shared_ptr<HttpSessionImpl> build_multipart_request(const std::string& host, const std::string& port,
                                                         const std::string& path, const UploadParts& parts,
                                                         HttpSessionImpl::Handlers handlers, NetManager* net) {
    return http_request_with_handlers(host, port, path, multipart_body(parts), multipart_headers(), std::move(handlers),
                                      net);
}

}  // namespace qorel
