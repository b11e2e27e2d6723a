#pragma once

#include "stand_in_backend.h"

#include <QByteArray>
#include <QString>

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

// The second neural-voice proxy under "/api/v1": "/tts/generate" answers {"code": 200,
// "message", "data": {"audio_url"}} with a path under the base, "/tts/generate-stream" the
// audio bytes themselves.
struct EdgeTtsV2ProxyPaths
{
    static inline const QString base = QStringLiteral("/api/v1");
    static inline const QString generate = QStringLiteral("/api/v1/tts/generate");
    static inline const QString stream = QStringLiteral("/api/v1/tts/generate-stream");
    static inline const QString audio = QStringLiteral("/api/v1/audio/speech.mp3");
};
void addEdgeTtsV2ProxyRoutes(StandInBackend &proxy);

// The backend's cloud voice: POST "/api/tts/synthesize" answers the envelope with an absolute
// "audioUrl" of a WAV clip on the same backend ("/files/tts/speech.wav").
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
