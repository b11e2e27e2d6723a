// The reply object of the language-analysis host, apart from the client so that it can be tried on
// any input alone.
#include "morphology_service.h"

#include "base/api/json_input.h"

#include <string>

std::optional<Json> MorphologyService::_decodeJsonMap(const std::optional<Json> &data, const QString &bodyText)
{
    if (data && data->is_object())
        return *data;
    if (bodyText.isEmpty())
        return std::nullopt;
    // A reply the client did not read as JSON (another content type, or nested past the bound) is
    // read here within the same bound.
    std::optional<Json> parsed = JsonInput::parse(bodyText.toStdString());
    if (!parsed)
        throw DecodeError("the reply is not JSON, or nests deeper than " + std::to_string(JsonInput::maxDepth));
    if (parsed->is_object())
        return parsed;
    return std::nullopt;
}
