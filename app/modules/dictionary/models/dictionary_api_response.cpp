#include "dictionary_api_response.h"

#include "base/bean/bean_json.h"

namespace dictionary::detail {

const Json *readEnvelope(const Json &json, bool &success, qint64 &code)
{
    bean_json::requireObject(json, "ApiResponse");
    success = bean_json::flagOrFalse(json, "success");
    code = bean_json::integerOr<qint64>(json, "code");
    bean_json::textOr(json, "message");
    return bean_json::member(json, "data");
}

} // namespace dictionary::detail
