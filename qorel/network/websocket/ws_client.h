#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

namespace qorel {

// Client side of RFC 6455 on a plain TCP socket: opening handshake with a subprotocol, masked
// frames out, unmasked frames in (fragments reassembled, pings answered, a valid close echoed, an
// invalid one answered with 1002). Text frames are passed through as bytes, whatever their
// encoding. All calls and events happen on the thread that runs the I/O context.
class WsConnection : public std::enable_shared_from_this<WsConnection> {
public:
    enum class Event { Connect, HandshakeDone, Frame, Close };
    struct EventData {
        int connectError = 0;   // Connect: 0, or the failure's error value
        int httpStatus = 0;     // HandshakeDone
        bool hasAccept = false; // HandshakeDone: Sec-WebSocket-Accept present
        std::string accept;     // HandshakeDone: its value as received
        int opcode = 0;         // Frame: 1 text, 2 binary (of the first fragment)
        std::string payload;    // Frame: the reassembled message
    };
    using Handler = std::function<void(WsConnection&, Event, const EventData&)>;

    // Messages beyond this size end the connection.
    static constexpr std::size_t kMaxMessageSize = 16u * 1024u * 1024u;
    static constexpr const char* kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

    static std::shared_ptr<WsConnection> Create(boost::asio::io_context& io, Handler handler);
    ~WsConnection();

    // Starts resolution, connect and handshake for "ws://host:port/path?query". False (and no
    // event ever) when the URL is unusable; otherwise a Close event ends the connection's life.
    bool Connect(const std::string& url, const std::string& subprotocol);

    void SendText(std::string_view payload) { SendFrame(0x1, payload); }
    void SendBinary(std::string_view payload) { SendFrame(0x2, payload); }
    // Closes the socket at once (no close frame); the Close event follows from the aborted I/O.
    void CloseNow();

    // The Sec-WebSocket-Key text the handshake sent (24 characters once Connect succeeded).
    const std::string& SecWebSocketKey() const { return key_; }
    bool IsOpen() const { return open_; }

    // The owner's data, released at the Close event.
    std::shared_ptr<void> userData;

    // Helpers shared with the tests.
    static std::string Base64(std::string_view bytes);
    static std::string AcceptFor(std::string_view key);
    static std::string MaskedFrame(int opcode, std::string_view payload, const uint8_t mask[4], bool fin = true);
    // A close frame's payload a peer may send: empty, or a status code in use followed by a
    // UTF-8 reason. Any other is answered with 1002 (protocol error).
    static bool ValidClosePayload(std::string_view payload);

    // What the frame reader makes of bytes a server sends after the handshake, delivered in the
    // given chunks, on a connection without a socket: the messages it passes on, whether it ended
    // the connection, and the frames it queued in answer (pongs, close). For the fuzz targets.
    struct ReadResult {
        std::vector<EventData> frames;
        bool ended = false;
        std::vector<std::string> answers;
    };
    static ReadResult ReadServerBytes(const std::vector<std::string_view>& chunks);

private:
    WsConnection(boost::asio::io_context& io, Handler handler);
    void OnResolved(const boost::system::error_code& ec, boost::asio::ip::tcp::resolver::results_type results);
    void OnConnected(const boost::system::error_code& ec);
    void OnHandshakeWritten(const boost::system::error_code& ec);
    void OnHandshakeRead(const boost::system::error_code& ec);
    void ReadMore();
    // Takes the complete frames out of rx_; false when the peer broke the protocol.
    bool ParseFrames();
    void SendFrame(int opcode, std::string_view payload);
    void WriteNext();
    void Finish();
    void Emit(Event event, const EventData& data);

    boost::asio::io_context& io_;
    Handler handler_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ip::tcp::socket socket_;
    std::string host_, port_, target_, subprotocol_, key_;
    boost::beast::flat_buffer headerBuffer_;
    std::unique_ptr<boost::beast::http::response_parser<boost::beast::http::empty_body>> parser_;
    std::string rx_;
    char readChunk_[16384];
    std::deque<std::string> txQueue_;
    bool writing_ = false;
    bool open_ = false;
    bool finished_ = false;
    bool closeSent_ = false;
    int messageOpcode_ = 0;
    std::string message_;
};

}  // namespace qorel
