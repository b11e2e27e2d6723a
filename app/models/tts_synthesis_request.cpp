#include "tts_synthesis_request.h"

#include "base/bean/bean_json.h"

Json TtsSynthesisRequest::toJson() const
{
    Json json = Json::object();
    json["text"] = text.toStdString();
    json["voice"] = voice.toStdString();
    json["languageType"] = languageType.toStdString();
    // The backend keeps its own cache; the client never asks it to synthesise again.
    json["forceRegenerate"] = false;
    return json;
}

TtsSynthesisResponse TtsSynthesisResponse::fromJson(const Json &json)
{
    bean_json::requireObject(json, "TtsSynthesisResponse");
    TtsSynthesisResponse response;
    response.audioUrl = bean_json::text(json, "audioUrl");
    response.fromCache = bean_json::flag(json, "fromCache");
    bean_json::number(json, "duration");
    return response;
}
