#pragma once

#include "models/tts_synthesis_request.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The backend's cloud voice: synthesises a text and answers where the audio is.
class TtsApi
{
public:
    static inline const QString synthesizePath = QStringLiteral("/api/tts/synthesize");

    // The reply's data, or none on any failure (logged).
    static QCoro::Task<std::optional<TtsSynthesisResponse>> synthesize(TtsSynthesisRequest request);
};
