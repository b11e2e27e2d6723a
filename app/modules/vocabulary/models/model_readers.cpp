/*
 * An absent member becomes none before any parsing or list check, so only a member that is present
 * can be refused for its form.
 */
#include "model_readers.h"

namespace vocabulary_json {

std::optional<QDateTime> requiredDate(const Json &object, const char *key)
{
    const std::optional<QString> value = bean_json::text(object, key);
    if (!value)
        return std::nullopt;
    std::optional<QDateTime> parsed = bean_json::parseIsoDate(*value);
    if (!parsed)
        bean_json::typeError(key, "a date-time");
    return parsed;
}

std::optional<QStringList> optionalTextList(const Json &object, const char *key)
{
    if (!bean_json::member(object, key))
        return std::nullopt;
    return bean_json::textList(object, key);
}

} // namespace vocabulary_json
