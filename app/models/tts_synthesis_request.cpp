#include "tts_synthesis_request.h"

#include "base/bean/bean_fields.h"

namespace {

using bean_json::field;
namespace rule = bean_json::rule;

// The backend keeps its own cache; the client never asks it to synthesise again.
struct AlwaysFalse
{
    Json write(bool) const { return false; }
};

constexpr bean_json::BeanFields requestFields{
    "TtsSynthesisRequest",
    field("text", &TtsSynthesisRequest::text),
    field("voice", &TtsSynthesisRequest::voice),
    field("languageType", &TtsSynthesisRequest::languageType),
    field("forceRegenerate", &TtsSynthesisRequest::forceRegenerate, AlwaysFalse{}),
};

// "duration" is checked for its type by hand: no member keeps it.
constexpr bean_json::BeanFields responseFields{
    "TtsSynthesisResponse",
    field("audioUrl", &TtsSynthesisResponse::audioUrl, rule::text),
    field("fromCache", &TtsSynthesisResponse::fromCache, rule::flag),
};

} // namespace

Json TtsSynthesisRequest::toJson() const { return bean_json::encodeFields(*this, requestFields); }

TtsSynthesisResponse TtsSynthesisResponse::fromJson(const Json &json)
{
    TtsSynthesisResponse response = bean_json::decodeFields(json, responseFields);
    bean_json::number(json, "duration");
    return response;
}
