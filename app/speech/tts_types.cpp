#include "tts_types.h"

#include <array>
#include <cmath>

namespace tts {

namespace {
constexpr std::array<const char *, 5> engineNames{"system", "edgeTts", "edgeTtsV2", "qwenTts", "sherpaOnnx"};
}

QString engineName(TtsEngineType type) { return QString::fromLatin1(engineNames[std::size_t(type)]); }

QString engineText(TtsEngineType type) { return QStringLiteral("TtsEngineType.") + engineName(type); }

std::optional<TtsEngineType> engineFromName(const QString &name)
{
    for (std::size_t i = 0; i < engineNames.size(); ++i)
        if (name == QLatin1String(engineNames[i]))
            return TtsEngineType(i);
    return std::nullopt;
}

QString stateText(TtsState state)
{
    static constexpr std::array<const char *, 4> names{"playing", "stopped", "paused", "continued"};
    return QStringLiteral("TtsState.") + QLatin1String(names[std::size_t(state)]);
}

QString priorityName(TtsRequestPriority priority)
{
    static constexpr std::array<const char *, 4> names{"critical", "high", "normal", "low"};
    return QString::fromLatin1(names[std::size_t(priority)]);
}

int roundHalfAway(double value) { return int(std::round(value)); }

} // namespace tts
