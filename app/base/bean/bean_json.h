#pragma once

#include "base/model/base_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

// An integer or a real exactly as the server sent it, written back the same way (7 stays 7,
// 7.5 stays 7.5, 2.0 stays 2.0).
class JsonNumber
{
public:
    JsonNumber(qint64 value) : m_value(value) {}
    JsonNumber(int value) : m_value(qint64(value)) {}
    JsonNumber(double value) : m_value(value) {}

    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    double toDouble() const;
    // Truncated toward zero.
    qint64 toInteger() const;
    Json toJson() const;

private:
    std::variant<qint64, double> m_value;
};

// The readers and writers the data beans share. A reader takes the object and a key; a missing
// key and a null value read the same. A value of the wrong type throws DecodeError naming the key.
namespace bean_json {

// The member, or nullptr when it is missing or null.
const Json *member(const Json &object, const char *key);
// Throws DecodeError unless `json` is an object; `what` names the record for the message.
void requireObject(const Json &json, const char *what);
[[noreturn]] void typeError(const char *key, const char *expected);

// ISO 8601 date or date-time: "2024-05-01", "2024-05-01T08:30", "2024-05-01 08:30:15.250",
// "20240501T083015Z", "2024-05-01T08:30:15+08:00". A zone ("Z" or an offset) gives a UTC value,
// none gives a local one. A text that is no such date gives none.
std::optional<QDateTime> parseIsoDate(const QString &text);
// "2024-05-01T08:30:15.250" for a local value, with "Z" appended for any other (converted to UTC).
QString writeIsoDate(const QDateTime &value);

// Must be a text.
std::optional<QString> text(const Json &object, const char *key);
QString textOr(const Json &object, const char *key, const QString &fallback = QString());
// A text as it is, a number in decimal, a boolean as "true"/"false", a list or object as JSON text.
std::optional<QString> anyAsText(const Json &object, const char *key);

// Must be an integer (2.0 is not one) that fits `I`.
template<typename I>
std::optional<I> integer(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number_integer())
        typeError(key, "an integer");
    if (value->is_number_unsigned()) {
        const auto raw = value->get<std::uint64_t>();
        if (raw > std::uint64_t(std::numeric_limits<I>::max()))
            typeError(key, "an integer in range");
        return I(raw);
    }
    const auto raw = value->get<std::int64_t>();
    if (raw < std::int64_t(std::numeric_limits<I>::min()) || raw > std::int64_t(std::numeric_limits<I>::max()))
        typeError(key, "an integer in range");
    return I(raw);
}
template<typename I>
I integerOr(const Json &object, const char *key, I fallback = 0)
{
    return integer<I>(object, key).value_or(fallback);
}

// Any integer or real, kept as it came.
std::optional<JsonNumber> number(const Json &object, const char *key);
// Any integer or real as a real; 0.0 when absent.
double realOr0(const Json &object, const char *key);

// Must be a boolean.
std::optional<bool> flag(const Json &object, const char *key);
bool flagOrFalse(const Json &object, const char *key);
// True for the integer 1 (also 1.0) and the boolean true, false for anything else; never fails.
bool flagOneOrTrue(const Json &object, const char *key);

// Must be a text; a text that is no ISO 8601 date gives none.
std::optional<QDateTime> dateText(const Json &object, const char *key);
// Any value read through its text form (anyAsText); what is no ISO 8601 date gives none, never a
// failure.
std::optional<QDateTime> date(const Json &object, const char *key);

// The value as it came; null when absent.
Json rawValue(const Json &object, const char *key);

// Absent gives an empty list; otherwise a list of texts.
QStringList textList(const Json &object, const char *key);

// Must be an object, decoded by T::fromJson.
template<typename T>
std::optional<T> record(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        typeError(key, "an object");
    return T::fromJson(*value);
}

// Absent gives none; otherwise a list of objects, each decoded by T::fromJson, in order.
template<typename T>
std::optional<QList<T>> optionalRecordList(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array())
        typeError(key, "a list");
    QList<T> items;
    items.reserve(qsizetype(value->size()));
    for (const Json &element : *value) {
        if (!element.is_object())
            typeError(key, "a list of objects");
        items.append(T::fromJson(element));
    }
    return items;
}
// Absent gives an empty list.
template<typename T>
QList<T> recordList(const Json &object, const char *key)
{
    return optionalRecordList<T>(object, key).value_or(QList<T>());
}

// Writers: none becomes null.
inline Json write(const QString &value) { return Json(value.toStdString()); }
inline Json write(const QDateTime &value) { return value.isValid() ? write(writeIsoDate(value)) : Json(); }
inline Json write(const JsonNumber &value) { return value.toJson(); }
inline Json write(const Json &value) { return value; }
template<typename T>
    requires std::is_arithmetic_v<T>
Json write(T value)
{
    return Json(value);
}
template<typename T>
    requires requires(const T &item) { item.toJson(); }
Json write(const T &value)
{
    return value.toJson();
}
template<typename T>
Json write(const QList<T> &values)
{
    Json list = Json::array();
    for (const T &value : values)
        list.push_back(write(value));
    return list;
}
template<typename T>
Json write(const std::optional<T> &value)
{
    return value ? write(*value) : Json();
}

} // namespace bean_json
