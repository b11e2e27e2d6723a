// The synchronous GET behind customer signature addresses: TLS for https, plain http only to
// this machine.
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "network/http/impl/http_session_impl.h"
#include "util/sdk_log.h"

#define QOREL_LOG_LABEL "network/http/fetch_url"

namespace qorel {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct Target {
    bool tls = false;
    std::string host;  // without brackets for an IPv6 address
    std::string port;
    std::string path;  // with its leading "/"
};

// "http://host[:port][/path]" or "https://...", the host possibly a bracketed IPv6 address.
std::optional<Target> parse_target(std::string_view url) {
    Target t;
    if (url.rfind("https://", 0) == 0) {
        t.tls = true;
        url.remove_prefix(8);
    } else if (url.rfind("http://", 0) == 0) {
        url.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    const auto slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    t.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        t.host = std::string(authority.substr(1, close - 1));
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
        }
    } else {
        const auto colon = authority.find(':');
        t.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (t.host.empty() || t.host.find('@') != std::string::npos) return std::nullopt;
    if (port.empty()) port = t.tls ? "443" : "80";
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    t.port = std::string(port);
    return t;
}

bool is_loopback(const std::string& host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "localhost") return true;
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    return !ec && address.is_loopback();
}

bool is_ip_address(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

std::string fetch_url_sync(const std::string& url, int seconds) { return fetch_url_trusting(url, seconds, {}); }

std::string fetch_url_trusting(const std::string& url, int seconds, const std::string& extra_ca_file) {
    const std::optional<Target> target = parse_target(url);
    if (!target) {
        QLOG(LOG_ERROR, "fetch: unusable address");
        return {};
    }
    if (!target->tls && !is_loopback(target->host)) {
        QLOG(LOG_ERROR, "fetch: plain http refused for %s, only https leaves this machine", target->host.c_str());
        return {};
    }

    asio::io_context io;
    ssl::context context(ssl::context::tls_client);
    if (target->tls) {
        boost::system::error_code ec;
        context.set_default_verify_paths(ec);
        if (ec) QLOG(LOG_ERROR, "fetch: no system certificate store: %s", ec.message().c_str());
        if (!extra_ca_file.empty()) context.load_verify_file(extra_ca_file, ec);
        context.set_verify_mode(ssl::verify_peer);
    }
    tcp::resolver resolver(io);
    beast::ssl_stream<beast::tcp_stream> tls_stream(io, context);
    beast::tcp_stream plain_stream(io);
    beast::tcp_stream& tcp_layer = target->tls ? beast::get_lowest_layer(tls_stream) : plain_stream;
    if (target->tls) {
        tls_stream.set_verify_callback(ssl::host_name_verification(target->host));
        // Server name indication carries names only, never an address.
        if (!is_ip_address(target->host)) SSL_set_tlsext_host_name(tls_stream.native_handle(), target->host.c_str());
    }

    http::request<http::empty_body> request{http::verb::get, target->path, 11};
    request.set(http::field::host, target->host + ":" + target->port);
    http::response_parser<http::string_body> parser;
    parser.body_limit(HttpSessionImpl::kMaxReplySize);
    beast::flat_buffer buffer;
    std::string body;
    const auto timeout = std::chrono::seconds(std::max(seconds, 1));

    const auto exchange = [&](auto& stream) {
        http::async_write(stream, request, [&](const boost::system::error_code& ec, std::size_t) {
            if (ec) return;
            http::async_read(stream, buffer, parser, [&](const boost::system::error_code& ec, std::size_t) {
                if (!ec) body = parser.get().body();
            });
        });
    };
    tcp_layer.expires_after(timeout);
    resolver.async_resolve(target->host, target->port, [&](const boost::system::error_code& ec, tcp::resolver::results_type r) {
        if (ec) return;
        tcp_layer.async_connect(r, [&](const boost::system::error_code& ec, const tcp::endpoint&) {
            if (ec) return;
            if (!target->tls) return exchange(plain_stream);
            tls_stream.async_handshake(ssl::stream_base::client, [&](const boost::system::error_code& ec) {
                if (ec) {
                    QLOG(LOG_ERROR, "fetch: TLS with %s failed: %s", target->host.c_str(), ec.message().c_str());
                    return;
                }
                exchange(tls_stream);
            });
        });
    });
    io.run_for(timeout);
    return body;
}

}  // namespace qorel
