#include "tts_standins.h"

#include <lame/lame.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zt {

namespace {
constexpr int sampleRate = 16000;
constexpr double seconds = 0.4;

std::vector<short> tone(double length = seconds, double frequency = 440.0)
{
    std::vector<short> samples(std::size_t(sampleRate * length));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(8000 * std::sin(2 * M_PI * frequency * double(i) / sampleRate));
    return samples;
}

QByteArray encodeMp3(const std::vector<short> &samples)
{
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 32);
    lame_init_params(lame);
    std::vector<unsigned char> buffer(samples.size() * 2 + 7200);
    int size = lame_encode_buffer(lame, samples.data(), samples.data(), int(samples.size()), buffer.data(),
                                  int(buffer.size()));
    size += lame_encode_flush(lame, buffer.data() + size, int(buffer.size()) - size);
    lame_close(lame);
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), size);
}

void appendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}
} // namespace

const QByteArray &generatedMp3()
{
    static const QByteArray mp3 = encodeMp3(tone());
    return mp3;
}

QByteArray speechClip(const QString &text, const QString &voice)
{
    const double length = std::clamp(0.06 * double(text.size()), 0.4, 8.0);
    return encodeMp3(tone(length, voice.startsWith(QLatin1String("zh")) ? 660.0 : 440.0));
}

const QByteArray &generatedWav()
{
    static const QByteArray wav = [] {
        const std::vector<short> samples = tone();
        const quint32 dataBytes = quint32(samples.size() * 2);
        QByteArray out("RIFF");
        appendLe(out, 36 + dataBytes, 4);
        out.append("WAVEfmt ");
        appendLe(out, 16, 4);
        appendLe(out, 1, 2); // PCM
        appendLe(out, 1, 2); // mono
        appendLe(out, sampleRate, 4);
        appendLe(out, sampleRate * 2, 4);
        appendLe(out, 2, 2);
        appendLe(out, 16, 2);
        out.append("data");
        appendLe(out, dataBytes, 4);
        for (short s : samples)
            appendLe(out, quint16(s), 2);
        return out;
    }();
    return wav;
}

StandInFault statusFault(int status)
{
    StandInFault fault;
    fault.status = status;
    return fault;
}

double DecodedAudio::rms() const
{
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (const short sample : samples)
        sum += double(sample) * double(sample);
    return std::sqrt(sum / double(samples.size()));
}

DecodedAudio decodeMp3(const QByteArray &mp3)
{
    DecodedAudio decoded;
    hip_t decoder = hip_decode_init();
    if (!decoder)
        return decoded;
    QByteArray input = mp3;
    auto *bytes = reinterpret_cast<unsigned char *>(input.data());
    // At most one frame (1152 samples a channel) comes out a call; the bytes go in a piece at a
    // time whenever the decoder has nothing left to hand out.
    short left[1152];
    short right[1152];
    mp3data_struct header{};
    constexpr qsizetype piece = 1024;
    qsizetype offset = 0;
    for (;;) {
        int n = hip_decode1_headers(decoder, nullptr, 0, left, right, &header);
        if (n == 0 && offset < input.size()) {
            const qsizetype length = std::min(piece, input.size() - offset);
            n = hip_decode1_headers(decoder, bytes + offset, size_t(length), left, right, &header);
            offset += length;
            if (n == 0)
                continue;
        }
        if (n <= 0)
            break;
        decoded.samples.insert(decoded.samples.end(), left, left + n);
    }
    if (header.header_parsed)
        decoded.sampleRate = header.samplerate;
    hip_decode_exit(decoder);
    return decoded;
}

StandInFault shortBodyFault()
{
    StandInFault fault;
    fault.body = QByteArray(99, 'x');
    return fault;
}

StandInFault holdFault()
{
    StandInFault fault;
    fault.hold = true;
    return fault;
}

} // namespace zt
