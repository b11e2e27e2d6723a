/*
 * Runs a scoring server on the loopback address that speaks WebSocket and plain HTTP, records what
 * clients send and, by a fault chosen per port, misbehaves on purpose. AddPort opens a listener,
 * Accept hands each connection to Serve, and Serve either answers the HTTP request or upgrades the
 * socket and passes it to a WsPeer, which parses frames and replies to commands. All network
 * handlers run on one thread owned by the service. The recorded results and settings are shared
 * with the calling threads and are guarded by one mutex.
 */
#include "evaluation_service.h"

#include <utility>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

namespace evaluation {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using nlohmann::json;

namespace {

// The encoder writes four characters per started group of three bytes and then a zero byte, hence
// the extra 1. A 20-byte digest needs 4 * 7 = 28 characters and a buffer of 29; the returned count
// leaves out the zero, and the resize cuts it off.
std::string base64(const std::string& in) {
    std::string out(4 * ((in.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Builds one unmasked frame, since WebSocket servers must not mask. The length takes the shortest
// of three forms: 300 bytes are written as 126, 1, 44, because 300 = 1 * 256 + 44.
std::string server_frame(int opcode, const std::string& payload, bool fin = true) {
    std::string f;
    // The top bit marks the last fragment of a message.
    f += static_cast<char>((fin ? 0x80 : 0) | opcode);
    const std::size_t n = payload.size();
    if (n < 126) {
        f += static_cast<char>(n);
    } else if (n <= 0xffff) {
        f += static_cast<char>(126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xff);
    } else {
        f += static_cast<char>(127);
        for (int s = 56; s >= 0; s -= 8) f += static_cast<char>((static_cast<uint64_t>(n) >> s) & 0xff);
    }
    return f + payload;
}

}  // namespace

// Returns the 20 raw bytes, not hex text. The size is given explicitly because a digest may
// contain zero bytes.
std::string EvaluationService::Sha1(const std::string& data) {
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), d);
    return std::string(reinterpret_cast<char*>(d), sizeof d);
}

// The value a WebSocket server returns to prove it read the client's key: the key joined to the
// protocol's fixed GUID, hashed and encoded.
std::string EvaluationService::AcceptFor(const std::string& key) {
    return base64(Sha1(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"));
}

// Corrected Block TEA over little-endian words, with the byte length as a last word.
std::string EvaluationService::Xxtea(const std::string& data, const std::string& key_text, bool encipher, bool* ok) {
    if (ok) *ok = true;
    // Empty input gives empty output and counts as success in both directions.
    if (data.empty()) return {};
    // Only the first 16 bytes of the key text are used and a shorter one is filled up with zeros.
    // The SHA-1 keys used by the connections are 20 bytes long, so their last four have no effect.
    uint32_t key[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 16 && i < key_text.size(); ++i)
        key[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(key_text[i])) << (8 * (i % 4));
    std::vector<uint32_t> v;
    if (encipher) {
        // Rounds the data up to whole words and adds one for the length: 5 bytes take 2 + 1 = 3
        // words. Data is not empty here, so there are at least the two words the cipher needs.
        v.assign((data.size() + 3) / 4 + 1, 0);
        for (std::size_t i = 0; i < data.size(); ++i) v[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << (8 * (i % 4));
        v.back() = static_cast<uint32_t>(data.size());
    } else {
        // Enciphered text is made of whole words and has at least two of them, so other sizes are
        // refused before any arithmetic.
        if (data.size() % 4 != 0 || data.size() < 8) {
            if (ok) *ok = false;
            return {};
        }
        v.assign(data.size() / 4, 0);
        for (std::size_t i = 0; i < data.size(); ++i) v[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(data[i])) << (8 * (i % 4));
    }
    const uint32_t n = static_cast<uint32_t>(v.size());
    const uint32_t delta = 0x9e3779b9;
    // The mixing step for word p, from its right neighbour y and left neighbour z. Both directions
    // must call it with the same values for a given step, or deciphering does not undo
    // enciphering.
    auto mx = [&](uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
    };
    // Short messages get more rounds: 3 words give 6 + 17 = 23, and anything above 52 words gives
    // 6.
    uint32_t rounds = 6 + 52 / n;
    if (encipher) {
        // The words form a ring, so the left neighbour of the first word is the last one.
        uint32_t sum = 0, z = v[n - 1], y;
        while (rounds-- > 0) {
            sum += delta;
            const uint32_t e = (sum >> 2) & 3;
            uint32_t p;
            for (p = 0; p < n - 1; ++p) {
                y = v[p + 1];
                // The new value becomes z for the next word, so each step depends on the one
                // before it.
                z = v[p] += mx(sum, y, z, p, e);
            }
            // The loop leaves p at n - 1, the last word, whose right neighbour is the first. This
            // is why p is declared outside the loop.
            y = v[0];
            z = v[n - 1] += mx(sum, y, z, p, e);
        }
    } else {
        // Starts from the sum that enciphering ended with, wrapping at 32 bits, and goes through
        // rounds and words in reverse.
        uint32_t sum = rounds * delta, y = v[0], z;
        while (rounds-- > 0) {
            const uint32_t e = (sum >> 2) & 3;
            uint32_t p;
            for (p = n - 1; p > 0; --p) {
                z = v[p - 1];
                y = v[p] -= mx(sum, y, z, p, e);
            }
            // Here p is 0, and the first word's left neighbour is the last word.
            z = v[n - 1];
            y = v[0] -= mx(sum, y, z, p, e);
            sum -= delta;
        }
    }
    std::string out(v.size() * 4, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(v[i / 4] >> (8 * (i % 4)));
    if (encipher) return out;
    const uint32_t m = v.back();
    // With n words, n - 1 hold data and the last of these is at least partly filled, so the length
    // lies between 4n - 7 and 4n - 4; for 3 words that is 5 to 8. A wrong key nearly always gives
    // a number outside this range, and that is how failure is noticed.
    if (m < 4 * n - 7 || m > 4 * n - 4) {
        if (ok) *ok = false;
        return {};
    }
    // Cuts off the padding and the length word together.
    out.resize(m);
    return out;
}

// State behind the service. Members from "received" to "serverList", and the socket, held and
// watcher lists, are used under "lock"; "ports" is touched on the network thread alone and needs
// none.
struct EvaluationService::Impl {
    std::string suffix;
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, for example before the first
    // port is added.
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;

    mutable std::mutex lock;
    std::vector<std::shared_ptr<Received>> received;
    std::map<uint16_t, int> accepted;
    // Counts "stop" commands per port across connections, so that a client which reconnects to
    // repeat a request is still seen as repeating it.
    std::map<uint16_t, int> requestsPerPort;
    // Counts 101 answers sent, including those with a wrong or absent accept value.
    int handshakes = 0;
    int pings = 0;
    std::vector<std::string> logs;
    std::string score = R"({"result":{"overall":87}})";
    std::string serverList;

    // The acceptor stays null for a port that is meant to refuse connections.
    struct Port {
        uint16_t number = 0;
        PortOptions options;
        std::unique_ptr<tcp::acceptor> acceptor;
    };
    std::vector<std::shared_ptr<Port>> ports;
    // Weak, so that this list does not keep finished connections open; the destructor closes those
    // still alive.
    std::vector<std::weak_ptr<tcp::socket>> sockets;
    std::vector<std::shared_ptr<tcp::socket>> held;  // connections left unanswered on purpose
    // Owns the read loops of unanswered handshakes, which hold only weak pointers to themselves.
    std::vector<std::shared_ptr<std::function<void()>>> watchers;

    void Accept(const std::shared_ptr<Port>& port);
    void Serve(const std::shared_ptr<Port>& port, std::shared_ptr<tcp::socket> socket);

    // Takes the configured score and adds fields saying what arrived and by which route, so a
    // client's result shows what it sent. The score must be the text of a JSON object; anything
    // else throws here, on the network thread, and not in SetScore.
    std::string ScoreReply(std::size_t audio_bytes, bool ogg, bool http) {
        json reply;
        {
            std::lock_guard<std::mutex> g(lock);
            reply = json::parse(score);
        }
        reply["eof"] = 1;
        reply["audioBytes"] = audio_bytes;
        reply["ogg"] = ogg;
        reply["via"] = http ? "http" : "websocket";
        return reply.dump();
    }
};

// One WebSocket connection on the server side.
struct WsPeer : std::enable_shared_from_this<WsPeer> {
    // A plain reference is enough because the service joins the network thread before its state is
    // destroyed. The peer itself lives through the shared pointers held by its pending reads and
    // writes.
    EvaluationService::Impl& svc;
    std::shared_ptr<EvaluationService::Impl::Port> port;
    std::shared_ptr<tcp::socket> socket;
    std::shared_ptr<Received> rec;
    std::string recvKey;  // deciphers the client's text frames
    std::string sendKey;  // enciphers ours
    // Bytes received but not yet consumed as frames; it may end in the middle of one.
    std::string rx;
    char chunk[16384];
    std::string message;
    // Kept from the first fragment, because continuation frames do not repeat the type.
    int messageOpcode = 0;
    bool closed = false;
    // These three cover the request in progress and are cleared after its score, while the
    // counters in "rec" cover the whole connection.
    std::size_t requestBytes = 0;  // audio of the current request
    int requestFrames = 0;
    bool requestOgg = false;

    WsPeer(EvaluationService::Impl& s, std::shared_ptr<EvaluationService::Impl::Port> p, std::shared_ptr<tcp::socket> sock,
           std::shared_ptr<Received> r)
        : svc(s), port(std::move(p)), socket(std::move(sock)), rec(std::move(r)) {}

    // The handler holds the buffer, which must outlive the asynchronous write. Its error is
    // ignored, as a broken connection also shows up in Read.
    void Write(std::string bytes) {
        auto buffer = std::make_shared<std::string>(std::move(bytes));
        asio::async_write(*socket, asio::buffer(*buffer), [self = shared_from_this(), buffer](boost::system::error_code, std::size_t) {});
    }

    void SendText(const std::string& text) {
        // The whole message is enciphered before it is split, so a client has to join the
        // fragments before deciphering.
        const std::string payload = rec->e == 2 ? EvaluationService::Xxtea(text, sendKey, true) : text;
        // A ping first and the message in two fragments, as a real server may do.
        std::string out = server_frame(0x9, "hi");
        // A message of 27 bytes goes out as 13 and 14. One of a single byte would leave an empty
        // fragment and is sent whole.
        if (payload.size() > 1) {
            const std::size_t half = payload.size() / 2;
            out += server_frame(0x1, payload.substr(0, half), false);
            out += server_frame(0x0, payload.substr(half), true);
        } else {
            out += server_frame(0x1, payload);
        }
        Write(std::move(out));
    }

    // Can be called repeatedly. It must not take the service lock, because Read calls it with that
    // lock held. The flag is set first so that a read ending afterwards is known to be our doing.
    void Close() {
        if (closed) return;
        closed = true;
        boost::system::error_code ignored;
        socket->shutdown(tcp::socket::shutdown_both, ignored);
        socket->close(ignored);
    }

    // Keeps one read pending at a time and asks for the next only after the bytes so far have been
    // parsed.
    void Read() {
        socket->async_read_some(asio::buffer(chunk), [self = shared_from_this()](boost::system::error_code ec, std::size_t n) {
            if (ec) {
                std::lock_guard<std::mutex> g(self->svc.lock);
                // Recorded only when the end did not come from our own Close.
                if (!self->closed) self->rec->clientClosed = true;
                return;
            }
            self->rx.append(self->chunk, n);
            if (!self->Parse()) {
                std::lock_guard<std::mutex> g(self->svc.lock);
                self->rec->badFrame = true;
                self->Close();
                return;
            }
            if (!self->closed) self->Read();
        });
    }

    // Consumes as many complete frames as the received bytes hold. True means that more bytes are
    // needed or the connection has closed; false means the client broke the framing rules. An
    // incomplete frame stays in "rx" untouched and is parsed again from its start.
    bool Parse() {
        while (!closed) {
            if (rx.size() < 2) return true;
            const uint8_t b0 = rx[0], b1 = rx[1];
            const bool fin = b0 & 0x80;
            const int opcode = b0 & 0x0f;
            if (!(b1 & 0x80)) return false;  // clients must mask
            // Values up to 125 are the length itself, 126 announces two more bytes and 127 eight,
            // high byte first: 1 and 44 after a 126 mean 300. "h" follows along as the offset of
            // the mask.
            uint64_t len = b1 & 0x7f;
            std::size_t h = 2;
            if (len == 126) {
                if (rx.size() < 4) return true;
                len = (uint64_t(uint8_t(rx[2])) << 8) | uint8_t(rx[3]);
                h = 4;
            } else if (len == 127) {
                if (rx.size() < 10) return true;
                len = 0;
                for (int i = 2; i < 10; ++i) len = (len << 8) | uint8_t(rx[i]);
                h = 10;
            }
            // Waits for the mask and the entire payload before removing anything.
            if (rx.size() < h + 4 + len) return true;
            const std::string mask = rx.substr(h, 4);
            std::string payload = rx.substr(h + 4, static_cast<std::size_t>(len));
            // The four mask bytes repeat over the payload, and a second XOR restores it.
            for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
            // The frame is removed before it is acted on, so the next turn of the loop starts at
            // the next frame.
            rx.erase(0, h + 4 + static_cast<std::size_t>(len));
            if (opcode == 0x8) {
                // The lock is taken only after closing. Close sets the flag that stops Read from
                // noting the client's hang-up, so it is noted here.
                Close();
                std::lock_guard<std::mutex> g(svc.lock);
                rec->clientClosed = true;
                return true;
            }
            if (opcode == 0xA) {
                std::lock_guard<std::mutex> g(svc.lock);
                // Shows that the client answered the ping which SendText puts before each message.
                ++rec->pongs;
                continue;
            }
            if (opcode == 0x9) continue;
            // A data frame starts a new message and a continuation adds to it. Control frames were
            // dealt with above and leave the message alone, so they may arrive between fragments.
            if (opcode == 0x1 || opcode == 0x2) {
                messageOpcode = opcode;
                message = payload;
            } else if (opcode == 0x0) {
                message += payload;
            } else {
                return false;
            }
            if (fin) OnMessage(messageOpcode, message);
        }
        return true;
    }

    // Handles one complete message: binary ones are audio and are counted, text ones are commands.
    // A score is sent only in response to "stop".
    void OnMessage(int opcode, const std::string& payload) {
        const Fault fault = port->options.wsFault;
        if (opcode == 0x2) {
            {
                std::lock_guard<std::mutex> g(svc.lock);
                // Ogg data begins with the letters OggS. Only the first audio message is tested,
                // as later ones may start anywhere; a payload under four bytes simply does not
                // match.
                if (rec->audioFrames == 0) rec->firstAudioIsOgg = payload.compare(0, 4, "OggS") == 0;
                ++rec->audioFrames;
                rec->audioBytes += payload.size();
            }
            if (requestFrames++ == 0) requestOgg = payload.compare(0, 4, "OggS") == 0;
            requestBytes += payload.size();
            // Takes effect at the first audio message, before any "stop" can arrive.
            if (fault == Fault::CloseMidRequest) Close();
            return;
        }
        std::string text = payload;
        // In this mode only text is enciphered; the audio above is taken as it comes.
        if (rec->e == 2) {
            bool ok = true;
            text = EvaluationService::Xxtea(payload, recvKey, false, &ok);
            if (!ok) {
                std::lock_guard<std::mutex> g(svc.lock);
                // The message is dropped without being added to "texts", and the connection stays
                // open.
                rec->decipherFailed = true;
                return;
            }
        }
        {
            std::lock_guard<std::mutex> g(svc.lock);
            // Stored in plain form and before parsing, so text that is not JSON is recorded as
            // well.
            rec->texts.push_back(text);
        }
        json doc;
        try {
            doc = json::parse(text);
        } catch (const std::exception&) {
            return;
        }
        const std::string cmd = doc.value("cmd", "");
        if (cmd == "connect" && rec->e == 2) {
            try {
                const auto& app = doc.at("param").at("app");
                // The client's key changes after "connect": that message was still read with the
                // handshake key, and later ones use a key made from its own fields. If a field is
                // missing the old key stays. The key for our replies does not change.
                recvKey = EvaluationService::Sha1(app.at("applicationId").get<std::string>() +
                                                  app.at("timestamp").get<std::string>() + svc.suffix);
            } catch (const std::exception&) {
            }
        }
        if (cmd == "start" && port->options.partialBeforeFinal) SendText(R"({"eof":0,"partial":true})");
        if (cmd != "stop") return;
        int nth;
        {
            std::lock_guard<std::mutex> g(svc.lock);
            // Counted before the fault is applied, so unanswered requests count too.
            nth = ++svc.requestsPerPort[port->number];
        }
        switch (fault) {
            case Fault::Silence:
                return;
            case Fault::NotJson:
                SendText("this is not json");
                return;
            case Fault::Replay42003:
                // Only the first request on the port is asked to repeat; later ones get a score,
                // on this connection or a new one.
                if (nth == 1) {
                    SendText(R"({"eof":1,"errId":42003,"error_msg":"please send again"})");
                    return;
                }
                break;
            default:
                break;
        }
        // Has to come before the counters below are cleared, since it reports them.
        SendText(svc.ScoreReply(requestBytes, requestOgg, false));
        // The next request on this connection counts afresh.
        requestBytes = 0;
        requestFrames = 0;
        requestOgg = false;
    }
};

// Waits for one connection, starts serving it and then waits again. Serve returns at once because
// its work is asynchronous, so a slow client does not hold up the next. An error, such as the
// acceptor being closed, ends the chain.
void EvaluationService::Impl::Accept(const std::shared_ptr<Port>& port) {
    auto socket = std::make_shared<tcp::socket>(io);
    port->acceptor->async_accept(*socket, [this, port, socket](boost::system::error_code ec) {
        if (ec) return;
        {
            std::lock_guard<std::mutex> g(lock);
            ++accepted[port->number];
            sockets.push_back(socket);
        }
        Serve(port, socket);
        Accept(port);
    });
}

// Reads one whole request and decides how the connection goes on. Buffer and parser are shared
// with the handler because they must outlive this call.
void EvaluationService::Impl::Serve(const std::shared_ptr<Port>& port, std::shared_ptr<tcp::socket> socket) {
    auto buffer = std::make_shared<boost::beast::flat_buffer>();
    auto parser = std::make_shared<http::request_parser<http::string_body>>();
    // Allows 64 MiB, well above the library's default for requests, so that long recordings fit.
    parser->body_limit(64u * 1024u * 1024u);
    http::async_read(*socket, *buffer, *parser, [this, port, socket, buffer, parser](boost::system::error_code ec, std::size_t) {
        if (ec) return;
        auto& req = parser->get();
        auto rec = std::make_shared<Received>();
        rec->port = port->number;
        const std::string target(req.target());
        rec->path = target.substr(0, target.find('?'));
        const bool upgrade = req.find(http::field::upgrade) != req.end();
        if (upgrade) {
            rec->websocket = true;
            // A target ending in "?e=2" gives 2, the mode in which text messages are enciphered.
            if (const auto q = target.find("e="); q != std::string::npos) rec->e = std::atoi(target.c_str() + q + 2);
            if (auto it = req.find("Sec-WebSocket-Protocol"); it != req.end()) rec->protocolHeader = std::string(it->value());
            {
                std::lock_guard<std::mutex> g(lock);
                // Recorded before the handshake is answered, so attempts that are refused or
                // ignored can be seen as well. From here on other threads can read the record, and
                // changes to it need the lock.
                received.push_back(rec);
            }
            const Fault fault = port->options.wsFault;
            if (fault == Fault::NoHandshake) {  // the socket stays open, unanswered
                {
                    std::lock_guard<std::mutex> g(lock);
                    held.push_back(socket);
                }
                // Only to notice when the client hangs up.
                auto sink = std::make_shared<std::array<char, 512>>();
                auto watch = std::make_shared<std::function<void()>>();
                *watch = [this, socket, sink, rec, weak = std::weak_ptr<std::function<void()>>(watch)]() {
                    // The loop refers to itself by a weak pointer. A strong one would make the
                    // function own itself and never be released.
                    socket->async_read_some(asio::buffer(*sink), [this, rec, weak](boost::system::error_code ec, std::size_t) {
                        if (ec) {
                            std::lock_guard<std::mutex> g(lock);
                            rec->clientClosed = true;
                            return;
                        }
                        if (auto w = weak.lock()) (*w)();
                    });
                };
                {
                    std::lock_guard<std::mutex> g(lock);
                    watchers.push_back(watch);
                }
                (*watch)();
                return;
            }
            const std::string key = req.find("Sec-WebSocket-Key") != req.end() ? std::string(req["Sec-WebSocket-Key"]) : "";
            // Put in a lambda because it runs either at once or after a delay. It takes the buffer
            // along for any bytes that came in after the request.
            auto answer = [this, port, socket, rec, key, fault, buffer]() {
                auto peer = std::make_shared<WsPeer>(*this, port, socket, rec);
                std::string head;
                // The answer is plain HTTP and is not counted as a handshake.
                if (fault == Fault::Non101) {
                    peer->Write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    return;
                }
                // The wrong value is well formed but belongs to another key, so only a client that
                // computes the value itself notices.
                const std::string accept = fault == Fault::WrongAccept ? AcceptFor(key + "x") : AcceptFor(key);
                head = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";
                if (fault != Fault::NoAccept) head += "Sec-WebSocket-Accept: " + accept + "\r\n";
                head += "Sec-WebSocket-Protocol: tonvex\r\n\r\n";
                // Each direction has its own first key: the client's comes from the key it sent,
                // ours from the accept value. With a wrong accept value our key follows the value
                // actually sent.
                peer->recvKey = Sha1(key + suffix);
                peer->sendKey = Sha1(accept + suffix);
                {
                    std::lock_guard<std::mutex> g(lock);
                    // Counted before writing, so a client that has seen the answer can rely on the
                    // count including it.
                    ++handshakes;
                }
                peer->Write(std::move(head));
                // Bytes the client sent right after the upgrade.
                const auto rest = buffer->data();
                // The HTTP read may have taken in the client's first frames too. They are parsed
                // before the first Read, which would otherwise wait for bytes that are already
                // here.
                peer->rx.assign(static_cast<const char*>(rest.data()), rest.size());
                if (!peer->Parse()) return;
                peer->Read();
            };
            if (port->options.handshakeDelayMs > 0) {
                // The timer is captured by its own handler, since destroying it would cancel the
                // wait.
                auto timer = std::make_shared<asio::steady_timer>(io, std::chrono::milliseconds(port->options.handshakeDelayMs));
                timer->async_wait([timer, answer](boost::system::error_code) { answer(); });
            } else {
                answer();
            }
            return;
        }

        // Plain HTTP.
        auto reply = [socket](int status, std::string body) {
            // The reason phrase is the same for every status. The connection is good for one
            // reply: the sending side is shut down once the text is out.
            auto text = std::make_shared<std::string>("HTTP/1.1 " + std::to_string(status) + " OK\r\nContent-Length: " +
                                                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            asio::async_write(*socket, asio::buffer(*text), [socket, text](boost::system::error_code, std::size_t) {
                boost::system::error_code ignored;
                socket->shutdown(tcp::socket::shutdown_send, ignored);
            });
        };
        if (req.method() == http::verb::options) {
            {
                std::lock_guard<std::mutex> g(lock);
                // Counted before the faults below, so an unanswered ping counts as well.
                ++pings;
                if (port->options.httpFault == Fault::Silence) {
                    // Holding the socket keeps the connection open; letting it go would close it
                    // and end the client's wait early.
                    held.push_back(socket);
                    return;
                }
            }
            if (port->options.httpFault == Fault::CloseMidRequest) {
                boost::system::error_code ignored;
                socket->close(ignored);
                return;
            }
            reply(200, "");
            return;
        }
        // Served whatever the HTTP fault of the port, and not added to the recorded requests.
        if (req.method() == http::verb::get && rec->path == "/sdk.cfg") {
            std::string body;
            {
                std::lock_guard<std::mutex> g(lock);
                body = serverList;
            }
            reply(200, body);
            return;
        }
        std::string headers;
        for (const auto& f : req) headers += std::string(f.name_string()) + ": " + std::string(f.value()) + "\r\n";
        rec->httpHeaders = headers;
        rec->httpBody = req.body();
        const std::string& body = rec->httpBody;
        // Finds the audio by searching the form text. It begins after the blank line of its part
        // and ends at the last delimiter in the body, so the audio has to be the last part for the
        // size to be right.
        if (const auto a = body.find("name=\"audio\""); a != std::string::npos) {
            const auto start = body.find("\r\n\r\n", a);
            const auto end = body.rfind("\r\n--");
            // Guards the unsigned subtraction. With the blank line at 200 and the last delimiter
            // at 1204, the audio has 1204 - 204 = 1000 bytes; equal positions mean an empty part.
            if (start != std::string::npos && end != std::string::npos && end >= start + 4) {
                rec->audioBytes = end - (start + 4);
                rec->firstAudioIsOgg = body.compare(start + 4, 4, "OggS") == 0;
            }
        }
        {
            std::lock_guard<std::mutex> g(lock);
            // The record is complete at this point and is not changed afterwards, unlike that of a
            // WebSocket connection.
            received.push_back(rec);
            if (rec->path == "/s") logs.push_back(headers + "\r\n" + body);
        }
        // Applied after recording, so a request can be examined even if it never gets a reply.
        const Fault fault = port->options.httpFault;
        if (fault == Fault::CloseMidRequest) {
            boost::system::error_code ignored;
            socket->close(ignored);
            return;
        }
        if (fault == Fault::Silence) {
            std::lock_guard<std::mutex> g(lock);
            held.push_back(socket);
            return;
        }
        reply(200, ScoreReply(rec->audioBytes, rec->firstAudioIsOgg, true));
    });
}

EvaluationService::EvaluationService(std::string key_suffix) : impl_(std::make_unique<Impl>()) {
    impl_->suffix = std::move(key_suffix);
    // Must exist before the thread starts, or run() would find nothing to do and return at once.
    impl_->work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(impl_->io.get_executor());
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

EvaluationService::~EvaluationService() {
    // Sockets and acceptors are closed on the network thread, because they are in use there and
    // may not be touched from two threads at once.
    asio::post(impl_->io, [this] {
        for (auto& p : impl_->ports)
            if (p->acceptor) p->acceptor->close();
        std::lock_guard<std::mutex> g(impl_->lock);
        for (auto& w : impl_->sockets)
            if (auto s = w.lock()) {
                boost::system::error_code ignored;
                s->close(ignored);
            }
        impl_->held.clear();
        impl_->watchers.clear();
    });
    // Everything pending ends as aborted; the thread returns once nothing is left.
    impl_->work.reset();
    // A delayed handshake is not cancelled, so the join lasts until its timer has run out.
    impl_->thread.join();
}

// Opens a listener and returns its number, which the system picks because port 0 is requested. It
// waits for the network thread to take the port over, so it must not be called from that thread.
uint16_t EvaluationService::AddPort(PortOptions options) {
    auto port = std::make_shared<Impl::Port>();
    port->options = options;
    auto acceptor = std::make_unique<tcp::acceptor>(impl_->io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    port->number = acceptor->local_endpoint().port();
    if (options.wsFault == Fault::Refuse) {
        acceptor->close();  // the port was ours a moment ago: connections to it are refused
    } else {
        port->acceptor = std::move(acceptor);
    }
    std::promise<void> done;
    // "done" is captured by reference, which holds only because the function waits below until it
    // has been set.
    asio::post(impl_->io, [this, port, &done] {
        impl_->ports.push_back(port);
        if (port->acceptor) impl_->Accept(port);
        done.set_value();
    });
    done.get_future().wait();
    return port->number;
}

void EvaluationService::SetScore(const std::string& json_object) {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->score = json_object;
}

void EvaluationService::SetServerList(std::string body) {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->serverList = std::move(body);
}

// Returns copies, so the caller can examine them without the lock while connections go on changing
// the originals.
std::vector<Received> EvaluationService::Connections() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    std::vector<Received> out;
    for (const auto& r : impl_->received) out.push_back(*r);
    return out;
}

int EvaluationService::Handshakes() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->handshakes;
}

// Gives 0 for a port that is unknown or has had no connections, without adding an entry.
int EvaluationService::Accepted(uint16_t port) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    const auto it = impl_->accepted.find(port);
    return it == impl_->accepted.end() ? 0 : it->second;
}

int EvaluationService::Pings() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->pings;
}

// Each entry is the headers, a blank line and the body of a request to "/s".
std::vector<std::string> EvaluationService::LogUploads() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->logs;
}

}  // namespace evaluation
