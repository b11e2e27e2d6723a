#pragma once

#include "stand_in_backend.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace zt {

// Short generated clips: a tone encoded as MP3 (LAME) and as 16 kHz mono WAV.
const QByteArray &generatedMp3();
const QByteArray &generatedWav();

// An MP3 decoded with LAME's decoder: the mono (first channel) samples and their rate; no
// samples when the bytes hold no MP3 frames.
struct DecodedAudio
{
    int sampleRate = 0;
    std::vector<short> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
    // The root mean square of the samples, 0 for none (full scale: 32767).
    double rms() const;
};
DecodedAudio decodeMp3(const QByteArray &mp3);

// The first neural-voice proxy: POST "/api/tts" answers {"success": true, "data": {"audio_url"}}
// naming "/audio/speech.mp3" on the same stand-in; GET "/api/test" answers {"success": true}.
struct EdgeTtsProxyPaths
{
    static inline const QString synthesize = QStringLiteral("/api/tts");
    static inline const QString test = QStringLiteral("/api/test");
    static inline const QString audio = QStringLiteral("/audio/speech.mp3");
};
void addEdgeTtsProxyRoutes(StandInBackend &proxy);

// A clip as long as reading `text` aloud would take (a tone of about 60 ms a UTF-16 unit, 0.4 to
// 8 s, MP3), higher for a Chinese voice than for a Russian one: what the second proxy's stream
// answers, so that an export's file and a reading last about as long as the real ones.
QByteArray speechClip(const QString &text, const QString &voice);

// The second neural-voice proxy under "/api/v1": "/tts/generate" answers {"code": 200,
// "message", "data": {"audio_url"}} with a path under the base, "/tts/generate-stream" the
// audio bytes themselves (speechClip of the request's text and voice).
struct EdgeTtsV2ProxyPaths
{
    static inline const QString base = QStringLiteral("/api/v1");
    static inline const QString generate = QStringLiteral("/api/v1/tts/generate");
    static inline const QString stream = QStringLiteral("/api/v1/tts/generate-stream");
    static inline const QString audio = QStringLiteral("/api/v1/audio/speech.mp3");
};
// How the stream route answers: `delay` (real time) after each request, as a synthesis would take;
// with `failAll` every request, with `failRequest` only the n-th (1-based, counted from the routes'
// installation) gets status 500 and no audio. Shared with the routes: a test may change it later.
struct EdgeTtsV2StreamScript
{
    std::chrono::milliseconds delay{0};
    bool failAll = false;
    std::optional<int> failRequest;
    int requests = 0;
};
void addEdgeTtsV2ProxyRoutes(StandInBackend &proxy,
                             std::shared_ptr<EdgeTtsV2StreamScript> script = std::make_shared<EdgeTtsV2StreamScript>());

// The backend's cloud voice: POST "/api/tts/synthesize" answers the envelope with an absolute
// "audioUrl" of a WAV clip on the same backend ("/files/tts/speech.wav"), in place of the global
// endpoints' synthesis when the backend has it.
struct CloudVoicePaths
{
    static inline const QString synthesize = QStringLiteral("/api/tts/synthesize");
    static inline const QString audio = QStringLiteral("/files/tts/speech.wav");
};
void addCloudVoiceRoutes(StandInBackend &backend);

// The faults the speech tests lay over a path: another status, a success flag of false, a body
// of 99 bytes, or an answer held past the client's time-out.
StandInFault statusFault(int status);
StandInFault shortBodyFault();
StandInFault holdFault();

} // namespace zt
