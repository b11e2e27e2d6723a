#pragma once

#include "speech/tts_handlers/tts_handler_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// One speech attempt each for the offline voice, the platform voice, the first neural voice and
// the cloud voice: find or fetch the audio, hand it to the player and report true, or hand the
// request to the fallback and report its result.
class TtsHandlersManager
{
public:
    static QCoro::Task<bool> speakWithSherpa(QString text, QString language, std::optional<double> rate,
                                             TtsHandlerContext context, TtsFallback fallback);
    static QCoro::Task<bool> speakWithSystemTts(QString text, QString language, TtsHandlerContext context,
                                                TtsFallback fallback, std::optional<double> rate);
    static QCoro::Task<bool> speakWithEdgeTts(QString text, QString language, QString voice, std::optional<double> rate,
                                              TtsHandlerContext context, TtsFallback fallback);
    static QCoro::Task<bool> speakWithQwenTts(QString text, QString language, QString voice, std::optional<double> rate,
                                              TtsHandlerContext context, TtsFallback fallback);

    // "ru" for a language beginning with "ru", "zh" for one beginning with "zh", else "ru".
    static QString modelLanguage(const QString &language);
    // The platform voice's rate: clamp(playback speed - 1 + rate, -0.5, +0.5).
    static double systemRate(double playbackSpeed, double rate);
    // The rate as received, else the preference "hybrid_tts_rate".
    static double effectiveRate(std::optional<double> rate);
    // Plays a file for the request: true only when playback began. A request that a newer one
    // or a stop superseded plays nothing.
    static QCoro::Task<bool> playFile(TtsHandlerContext context, QString path, QString logTag);
};
