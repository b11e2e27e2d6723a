#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Stand-in for the speech-evaluation service, on 127.0.0.1 with OS-chosen ports. Every port
// speaks both the WebSocket evaluation path (plain, e=0, and enciphered, e=2) and plain HTTP
// (the multipart fallback, the server-list file, the ping and the log endpoints). Each port has
// its own fault mode. Runs on its own thread.
namespace evaluation {

enum class Fault {
    None,
    Refuse,          // nothing listens on the port
    NoHandshake,     // accepts the TCP connection, never answers the upgrade
    Non101,          // answers the upgrade with 400
    NoAccept,        // 101 without Sec-WebSocket-Accept
    WrongAccept,     // 101 with an accept value that does not belong to the key
    CloseMidRequest, // closes the WebSocket (or the HTTP upload) once the request's audio arrived
    Silence,         // takes the whole request, never sends the final result
    NotJson,         // answers the stop with a text that is not JSON
    Replay42003,     // the first request on the port gets errId 42003, later ones a score
};

struct PortOptions {
    Fault wsFault = Fault::None;
    Fault httpFault = Fault::None;     // None, CloseMidRequest (close without a reply) or Silence (no reply),
                                       // for the uploads and the ping alike
    int handshakeDelayMs = 0;          // wait before answering the upgrade
    bool partialBeforeFinal = false;   // send {"eof":0,...} before the score
};

// What one WebSocket connection or HTTP upload delivered.
struct Received {
    uint16_t port = 0;
    bool websocket = false;
    int e = -1;                        // from the query
    std::string path;                  // without the query
    std::string protocolHeader;        // Sec-WebSocket-Protocol as sent
    std::vector<std::string> texts;    // deciphered text messages, in order
    std::size_t audioBytes = 0;
    int audioFrames = 0;
    bool firstAudioIsOgg = false;
    bool badFrame = false;             // a frame the client must not send (unmasked, ...)
    bool decipherFailed = false;
    int pongs = 0;
    bool clientClosed = false;         // the client's side ended the connection
    std::string httpHeaders;           // HTTP uploads: the raw header block
    std::string httpBody;
};

class EvaluationService {
public:
    // key_suffix: the 4 characters both sides use in the key derivation.
    explicit EvaluationService(std::string key_suffix);
    ~EvaluationService();
    EvaluationService(const EvaluationService&) = delete;
    EvaluationService& operator=(const EvaluationService&) = delete;

    // A new port with its fault mode; returns the port number.
    uint16_t AddPort(PortOptions options = {});

    // The object merged into every score reply (default {"result":{"overall":87}}).
    void SetScore(const std::string& json_object);
    // Body of GET /sdk.cfg.
    void SetServerList(std::string body);

    std::vector<Received> Connections() const;
    int Handshakes() const;
    int Accepted(uint16_t port) const;
    int Pings() const;
    std::vector<std::string> LogUploads() const;

    // Helpers shared with the tests.
    static std::string Xxtea(const std::string& data, const std::string& key, bool encipher, bool* ok = nullptr);
    static std::string Sha1(const std::string& data);
    static std::string AcceptFor(const std::string& key);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace evaluation
