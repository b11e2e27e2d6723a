#pragma once

#include "base/model/base_model.h"

#include <QString>

#include <optional>

// Body of the backend's speech synthesis call.
struct TtsSynthesisRequest
{
    QString text;
    QString voice;
    QString languageType;
    bool forceRegenerate = false;

    // {"text", "voice", "languageType", "forceRegenerate": false}, in this order.
    Json toJson() const;
};

// The data of the backend's synthesis reply.
struct TtsSynthesisResponse
{
    std::optional<QString> audioUrl;
    std::optional<bool> fromCache;

    // Reads "audioUrl" and "fromCache"; "duration", when present, must be a number and is not
    // kept. A member of the wrong type throws DecodeError.
    static TtsSynthesisResponse fromJson(const Json &json);
};
