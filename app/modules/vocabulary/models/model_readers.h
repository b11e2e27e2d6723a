#pragma once

#include "base/bean/bean_json.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// Readers of the vocabulary records that the shared bean readers lack.
namespace vocabulary_json {

// A text parsed as an ISO 8601 date-time; none when absent. A text that is no date, or a value
// that is no text, throws DecodeError.
std::optional<QDateTime> requiredDate(const Json &object, const char *key);
// None when absent; otherwise it must be a list of texts.
std::optional<QStringList> optionalTextList(const Json &object, const char *key);

// The same readers as rules of a bean table.
struct RequiredDateRule
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return requiredDate(object, key);
    }
};
inline constexpr RequiredDateRule requiredDateRule{};

struct OptionalTextListRule
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return optionalTextList(object, key);
    }
};
inline constexpr OptionalTextListRule optionalTextListRule{};

} // namespace vocabulary_json
