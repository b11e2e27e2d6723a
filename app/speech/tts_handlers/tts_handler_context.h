#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class SherpaOnnxTtsService;
class TtsAudioPlayer;
class TtsCacheManager;
class TtsEngineFactory;
class TtsSettingsManager;

// What one speech attempt works with: the speech services and the playback generation of the
// request it belongs to. Built afresh for every attempt.
struct TtsHandlerContext
{
    TtsEngineFactory *engineFactory = nullptr;
    TtsCacheManager *cacheManager = nullptr;
    TtsAudioPlayer *audioPlayer = nullptr;
    TtsSettingsManager *settingsManager = nullptr;
    // The on-device voices; absent until that service is registered, and then every model
    // counts as not ready.
    SherpaOnnxTtsService *sherpaService = nullptr;
    qint64 generation = 0;

    // True while no newer request and no stop has advanced the player's generation.
    bool isCurrent() const;
};

// The next step a handler hands a request to when its engine cannot deliver: text, language,
// voice (absent: the settings voice) and rate (absent: the preference).
using TtsFallback = std::function<QCoro::Task<bool>(QString text, QString language, std::optional<QString> voice,
                                                    std::optional<double> rate)>;
