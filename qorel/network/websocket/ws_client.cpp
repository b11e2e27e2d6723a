#include "network/websocket/ws_client.h"

#include <openssl/rand.h>

#include <random>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>

#include "network/log.h"
#include "util/sha1.h"

#define QOREL_NET_LOG_FILE "network/websocket/ws_client.cpp"

namespace qorel {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

void random_bytes(uint8_t* out, int n) {
    if (RAND_bytes(out, n) != 1) {
        // RAND_bytes only fails when the generator cannot be seeded; fall back to the OS.
        std::random_device rd;
        for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(rd());
    }
}

}  // namespace

std::shared_ptr<WsConnection> WsConnection::Create(asio::io_context& io, Handler handler) {
    return std::shared_ptr<WsConnection>(new WsConnection(io, std::move(handler)));
}

WsConnection::WsConnection(asio::io_context& io, Handler handler)
    : io_(io), handler_(std::move(handler)), resolver_(io), socket_(io) {}

WsConnection::~WsConnection() = default;

std::string WsConnection::Base64(std::string_view bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += table[v >> 18];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string WsConnection::AcceptFor(std::string_view key) {
    return Base64(sha1_raw(std::string(key) + kAcceptGuid));
}

std::string WsConnection::MaskedFrame(int opcode, std::string_view payload, const uint8_t mask[4], bool fin) {
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0x00) | (opcode & 0x0f));
    const std::size_t n = payload.size();
    if (n < 126) {
        frame += static_cast<char>(0x80 | n);
    } else if (n <= 0xffff) {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(n >> 8);
        frame += static_cast<char>(n & 0xff);
    } else {
        frame += static_cast<char>(0x80 | 127);
        for (int s = 56; s >= 0; s -= 8) frame += static_cast<char>((static_cast<uint64_t>(n) >> s) & 0xff);
    }
    frame.append(reinterpret_cast<const char*>(mask), 4);
    const std::size_t start = frame.size();
    frame.append(payload);
    for (std::size_t i = 0; i < n; ++i) frame[start + i] = static_cast<char>(frame[start + i] ^ mask[i % 4]);
    return frame;
}

bool WsConnection::Connect(const std::string& url, const std::string& subprotocol) {
    constexpr std::string_view scheme = "ws://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::string rest = url.substr(scheme.size());
    const std::size_t slash = rest.find_first_of("/?");
    const std::string authority = rest.substr(0, slash);
    target_ = slash == std::string::npos ? "/" : rest.substr(slash);
    if (!target_.empty() && target_[0] == '?') target_ = "/" + target_;
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string::npos) {
        host_ = authority;
        port_ = "80";
    } else {
        host_ = authority.substr(0, colon);
        port_ = authority.substr(colon + 1);
    }
    if (host_.empty() || port_.empty() || port_.find_first_not_of("0123456789") != std::string::npos) return false;
    subprotocol_ = subprotocol;

    uint8_t raw[16];
    random_bytes(raw, sizeof raw);
    key_ = Base64(std::string_view(reinterpret_cast<const char*>(raw), sizeof raw));
    QOREL_NET_LOG("%p resolving %s:%s", static_cast<void*>(this), host_.c_str(), port_.c_str());

    resolver_.async_resolve(host_, port_,
                            [self = shared_from_this()](const boost::system::error_code& ec,
                                                        tcp::resolver::results_type results) {
                                self->OnResolved(ec, std::move(results));
                            });
    return true;
}

void WsConnection::OnResolved(const boost::system::error_code& ec, tcp::resolver::results_type results) {
    if (finished_) return;
    if (ec) {
        QOREL_NET_LOG("%p cannot resolve %s: %s", static_cast<void*>(this), host_.c_str(), ec.message().c_str());
        EventData data;
        data.connectError = ec.value() ? ec.value() : -1;
        Emit(Event::Connect, data);
        Finish();
        return;
    }
    asio::async_connect(socket_, results,
                        [self = shared_from_this()](const boost::system::error_code& ec, const tcp::endpoint&) {
                            self->OnConnected(ec);
                        });
}

void WsConnection::OnConnected(const boost::system::error_code& ec) {
    if (finished_) return;
    EventData data;
    data.connectError = ec ? (ec.value() ? ec.value() : -1) : 0;
    if (ec) QOREL_NET_LOG("%p connect to %s:%s failed: %s", static_cast<void*>(this), host_.c_str(), port_.c_str(), ec.message().c_str());
    else QOREL_NET_LOG("%p connected to %s:%s, upgrading %s", static_cast<void*>(this), host_.c_str(), port_.c_str(), target_.c_str());
    Emit(Event::Connect, data);
    if (ec || finished_ || !socket_.is_open()) {
        Finish();
        return;
    }
    std::string request = "GET " + target_ + " HTTP/1.1\r\n";
    request += "Host: " + host_ + ":" + port_ + "\r\n";
    request += "Upgrade: websocket\r\nConnection: Upgrade\r\n";
    request += "Sec-WebSocket-Key: " + key_ + "\r\n";
    request += "Sec-WebSocket-Version: 13\r\n";
    if (!subprotocol_.empty()) request += "Sec-WebSocket-Protocol: " + subprotocol_ + "\r\n";
    request += "\r\n";
    auto buffer = std::make_shared<std::string>(std::move(request));
    asio::async_write(socket_, asio::buffer(*buffer),
                      [self = shared_from_this(), buffer](const boost::system::error_code& ec, std::size_t) {
                          self->OnHandshakeWritten(ec);
                      });
}

void WsConnection::OnHandshakeWritten(const boost::system::error_code& ec) {
    if (finished_) return;
    if (ec) {
        Finish();
        return;
    }
    parser_ = std::make_unique<http::response_parser<http::empty_body>>();
    parser_->header_limit(16 * 1024);
    // A 101 reply has no body; any other reply's body is of no interest.
    parser_->skip(true);
    http::async_read_header(socket_, headerBuffer_, *parser_,
                            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                                self->OnHandshakeRead(ec);
                            });
}

void WsConnection::OnHandshakeRead(const boost::system::error_code& ec) {
    if (finished_) return;
    if (ec) {
        Finish();
        return;
    }
    const auto& response = parser_->get();
    EventData data;
    data.httpStatus = static_cast<int>(response.result_int());
    if (const auto it = response.find("Sec-WebSocket-Accept"); it != response.end()) {
        data.hasAccept = true;
        data.accept = std::string(it->value());
    }
    // Bytes after the header already belong to the frame stream.
    const auto pending = headerBuffer_.data();
    rx_.assign(static_cast<const char*>(pending.data()), pending.size());
    headerBuffer_.consume(headerBuffer_.size());
    parser_.reset();
    open_ = data.httpStatus == 101;
    QOREL_NET_LOG("%p handshake reply %d", static_cast<void*>(this), data.httpStatus);
    Emit(Event::HandshakeDone, data);
    if (finished_) return;
    if (!open_) {
        Finish();
        return;
    }
    if (!ParseFrames()) {
        Finish();
        return;
    }
    ReadMore();
}

void WsConnection::ReadMore() {
    if (finished_) return;
    socket_.async_read_some(asio::buffer(readChunk_),
                            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t n) {
                                if (self->finished_) return;
                                if (ec) {
                                    self->Finish();
                                    return;
                                }
                                self->rx_.append(self->readChunk_, n);
                                if (!self->ParseFrames()) {
                                    self->Finish();
                                    return;
                                }
                                self->ReadMore();
                            });
}

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t at) { return static_cast<uint8_t>(text[at]); };
        const uint8_t c = byte(i);
        std::size_t more = 0;
        uint32_t cp = 0;
        uint32_t lowest = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1, cp = c & 0x1F, lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, cp = c & 0x0F, lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, cp = c & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

}  // namespace

bool WsConnection::ValidClosePayload(std::string_view payload) {
    if (payload.empty()) return true;
    if (payload.size() == 1) return false;
    const unsigned code = (unsigned(uint8_t(payload[0])) << 8) | uint8_t(payload[1]);
    // 1004-1006 and 1015 are reserved and never sent; 1016-2999 are not assigned; 3000-4999
    // belong to libraries and applications.
    const bool known = (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
    return known && valid_utf8(payload.substr(2));
}

WsConnection::ReadResult WsConnection::ReadServerBytes(const std::vector<std::string_view>& chunks) {
    ReadResult result;
    asio::io_context io;  // never run: queued writes stay queued
    auto conn = Create(io, [&result](WsConnection&, Event event, const EventData& data) {
        if (event == Event::Frame) result.frames.push_back(data);
        if (event == Event::Close) result.ended = true;
    });
    conn->open_ = true;
    for (const auto chunk : chunks) {
        if (conn->finished_) break;
        conn->rx_.append(chunk);
        if (!conn->ParseFrames()) conn->Finish();
    }
    result.answers.assign(conn->txQueue_.begin(), conn->txQueue_.end());
    return result;
}

bool WsConnection::ParseFrames() {
    while (!finished_) {
        if (rx_.size() < 2) return true;
        const uint8_t b0 = static_cast<uint8_t>(rx_[0]);
        const uint8_t b1 = static_cast<uint8_t>(rx_[1]);
        const bool fin = b0 & 0x80;
        const int opcode = b0 & 0x0f;
        if (b0 & 0x70) return false;  // no extension was negotiated
        if (b1 & 0x80) return false;  // a server never masks
        uint64_t len = b1 & 0x7f;
        std::size_t header = 2;
        if (len == 126) {
            if (rx_.size() < 4) return true;
            len = (uint64_t(uint8_t(rx_[2])) << 8) | uint8_t(rx_[3]);
            header = 4;
        } else if (len == 127) {
            if (rx_.size() < 10) return true;
            len = 0;
            for (int i = 2; i < 10; ++i) len = (len << 8) | uint8_t(rx_[i]);
            header = 10;
        }
        const bool control = opcode & 0x08;
        if (control && (!fin || len > 125)) return false;
        if (len > kMaxMessageSize || message_.size() + len > kMaxMessageSize) return false;
        if (rx_.size() < header + len) return true;
        std::string payload = rx_.substr(header, static_cast<std::size_t>(len));
        rx_.erase(0, header + static_cast<std::size_t>(len));

        switch (opcode) {
            case 0x0:  // continuation
                if (messageOpcode_ == 0) return false;
                message_ += payload;
                break;
            case 0x1:
            case 0x2:
                if (messageOpcode_ != 0) return false;  // a new message inside a fragmented one
                messageOpcode_ = opcode;
                message_ = std::move(payload);
                break;
            case 0x8: {  // close: echo the status code, then end the connection
                if (!closeSent_) {
                    closeSent_ = true;
                    // A close frame that breaks the protocol is answered with 1002 instead.
                    const std::string answer = ValidClosePayload(payload)
                                                   ? payload.substr(0, std::min<std::size_t>(payload.size(), 2))
                                                   : std::string("\x03\xea", 2);
                    uint8_t mask[4];
                    random_bytes(mask, 4);
                    txQueue_.push_back(MaskedFrame(0x8, answer, mask));
                    if (!writing_) WriteNext();
                }
                // The socket is closed once the echo is written (WriteNext), or right away.
                if (!writing_) Finish();
                return true;
            }
            case 0x9: {  // ping
                uint8_t mask[4];
                random_bytes(mask, 4);
                txQueue_.push_back(MaskedFrame(0xA, payload, mask));
                if (!writing_) WriteNext();
                continue;
            }
            case 0xA:  // pong
                continue;
            default:
                return false;
        }
        if (fin && (opcode == 0x0 || opcode == 0x1 || opcode == 0x2)) {
            EventData data;
            data.opcode = messageOpcode_;
            data.payload = std::move(message_);
            message_.clear();
            messageOpcode_ = 0;
            Emit(Event::Frame, data);
        }
    }
    return true;
}

void WsConnection::SendFrame(int opcode, std::string_view payload) {
    if (finished_ || !open_ || closeSent_) return;
    uint8_t mask[4];
    random_bytes(mask, 4);
    txQueue_.push_back(MaskedFrame(opcode, payload, mask));
    if (!writing_) WriteNext();
}

void WsConnection::WriteNext() {
    if (finished_) return;
    if (txQueue_.empty()) {
        writing_ = false;
        if (closeSent_) Finish();
        return;
    }
    writing_ = true;
    asio::async_write(socket_, asio::buffer(txQueue_.front()),
                      [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                          if (self->finished_) return;
                          self->txQueue_.pop_front();
                          if (ec) {
                              self->Finish();
                              return;
                          }
                          self->WriteNext();
                      });
}

void WsConnection::CloseNow() {
    if (finished_) return;
    boost::system::error_code ignored;
    resolver_.cancel();
    socket_.close(ignored);
    // Whatever operation is pending ends with "aborted"; the Close event comes from Finish,
    // posted so it never runs inside the caller's own stack.
    asio::post(io_, [self = shared_from_this()] { self->Finish(); });
}

void WsConnection::Finish() {
    if (finished_) return;
    finished_ = true;
    open_ = false;
    QOREL_NET_LOG("%p closed", static_cast<void*>(this));
    boost::system::error_code ignored;
    resolver_.cancel();
    socket_.shutdown(tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    Emit(Event::Close, EventData{});
    handler_ = nullptr;
    userData.reset();
}

void WsConnection::Emit(Event event, const EventData& data) {
    if (!handler_) return;
    auto keep = shared_from_this();
    Handler handler = handler_;
    handler(*this, event, data);
}

}  // namespace qorel
