#pragma once

#include "base/model/base_model.h"
#include "speech/tts_types.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Client of the second neural-voice proxy: asks it to synthesise a text and either fetches the
// audio file it names into the speech cache folder or takes the audio bytes from the reply.
class EdgeTtsV2Downloader
{
public:
    static constexpr int maxTextLength = 5000;
    static constexpr int longRussianText = 50;

    static QCoro::Task<std::optional<QString>> getAudioUrl(QString text, QString language, QString voice, double rate);
    static QCoro::Task<std::optional<QString>> downloadAudio(QString text, QString language, QString voice,
                                                             QString cacheKey, TtsEngineType engineType, double rate);
    static QCoro::Task<std::optional<QByteArray>> getAudioStream(QString text, QString language, QString voice,
                                                                 TtsEngineType engineType, double rate);
    static std::optional<QString> getVoice(const QString &language, const QString &voice);

    // The rate text this proxy is sent, the long-Russian rule included.
    static QString _rateText(const QString &text, const QString &language, double rate);
    // The request body {"text", "voice", "rate", "volume", "pitch"}, or none (logged) for a text
    // over the limit or an unsupported language.
    static std::optional<Json> _prepareRequest(const QString &text, const QString &language, const QString &voice,
                                               double rate);
};
