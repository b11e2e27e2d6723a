#pragma once

#include "base_model.h"
#include "error_text.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace envelope_detail {

// {name: value, ...} with secret members masked, for log lines about raw replies.
QString rawText(const Json &json);
void logDecodeFailure(const QString &failure, const Json &reply);
void logListItemFailure(const QString &failure, const Json &item);
void logSerializeFailure(const QString &failure);

// The members of a small envelope: "success" (false when absent) and "code" (0 when absent), the
// "message" only checked to be a text; answers the "data" member, or nullptr when it is absent or
// null. A reply that is no object or a member of another type throws DecodeError.
const Json *readLiteEnvelope(const Json &json, bool &success, int &code);

template<typename T>
T strictValue(const Json &value)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            throw DecodeError("expected a boolean");
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, QString>) {
        if (!value.is_string())
            throw DecodeError("expected a text");
        return QString::fromStdString(value.get<std::string>());
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer())
            throw DecodeError("expected an integer");
        return value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number())
            throw DecodeError("expected a number");
        return value.get<T>();
    } else {
        return value;
    }
}

// The element type of a list payload (the type itself for any other payload).
template<typename T>
struct ListElement
{
    using type = T;
};
template<typename E>
struct ListElement<QList<E>>
{
    using type = E;
};
template<typename T>
inline constexpr bool isList = !std::is_same_v<typename ListElement<T>::type, T>;

template<typename T>
std::optional<Json> toJsonValue(const T &value)
{
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, QString>) {
        return Json(value.toStdString());
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (requires { value.toJson(); }) {
        Json json = value.toJson();
        return json.is_null() ? std::nullopt : std::optional<Json>(json);
    } else {
        Json list = Json::array();
        for (const auto &element : value)
            if (auto json = toJsonValue(element))
                list.push_back(*json);
        return list;
    }
}

} // namespace envelope_detail

// The envelope with its typed payload.
template<typename T>
class ApiResponse : public BaseModel
{
public:
    using Converter = std::function<T(const Json &)>;

    std::optional<T> data;

    // Reads the envelope (its failures reach the caller), then the payload: the "data" member
    // through `converter`, or the whole reply when "data" is missing or null so that a record
    // whose fields stand at the top level still decodes. A failing payload is logged and left
    // absent.
    static ApiResponse fromJson(const Json &json, Converter converter = {})
    {
        ApiResponse response;
        response.readFrom(json);
        if (json.is_null())
            return response;
        try {
            const auto member = json.find("data");
            const bool present = member != json.end() && !member->is_null();
            if (present && converter)
                response.data = converter(*member);
            else if (!converter) {
                // The raw "data" as it came; a null member is no payload, like a missing one.
                if constexpr (std::is_same_v<T, Json>)
                    if (present)
                        response.data = *member;
            } else
                response.data = converter(json);
        } catch (...) {
            // Whatever a converter throws leaves the payload absent; the envelope stays.
            envelope_detail::logDecodeFailure(zf::errorText(std::current_exception()), json);
            response.data.reset();
        }
        return response;
    }

    Json toJson() const
    {
        Json json = BaseModel::toJson();
        if (!data)
            return json;
        try {
            if (auto value = envelope_detail::toJsonValue(*data))
                json["data"] = *value;
        } catch (...) {
            envelope_detail::logSerializeFailure(zf::errorText(std::current_exception()));
            json.erase("data");
        }
        return json;
    }

    // A plain value: "data" taken as T, or `defaultValue` when missing or null (a null reply has
    // no "data" either: its envelope says -1 and the value is the default).
    static ApiResponse simple(const Json &json, T defaultValue)
    {
        ApiResponse response;
        response.readFrom(json);
        const auto member = json.find("data");
        if (json.is_null() || member == json.end() || member->is_null()) {
            response.data = std::move(defaultValue);
            return response;
        }
        try {
            response.data = envelope_detail::strictValue<T>(*member);
        } catch (...) {
            envelope_detail::logDecodeFailure(zf::errorText(std::current_exception()), json);
        }
        return response;
    }

    // One record.
    static ApiResponse object(const Json &json, Converter decoder) { return fromJson(json, std::move(decoder)); }

    // Raw "data" kept.
    static ApiResponse hint(const Json &json) { return fromJson(json); }

    using Element = typename envelope_detail::ListElement<T>::type;
    using ElementDecoder = std::function<std::optional<Element>(const Json &)>;

    // A list of records: failing elements are logged and skipped, anything but a list is empty.
    static ApiResponse list(const Json &json, ElementDecoder element)
        requires envelope_detail::isList<T>
    {
        if (json.is_null()) {
            ApiResponse response;
            response.readFrom(json);
            response.data = T();
            return response;
        }
        return fromJson(json, [element = std::move(element)](const Json &value) {
            T items;
            if (!value.is_array())
                return items;
            for (const Json &item : value) {
                try {
                    if (auto decoded = element(item))
                        items.append(std::move(*decoded));
                } catch (...) {
                    envelope_detail::logListItemFailure(zf::errorText(std::current_exception()), item);
                }
            }
            return items;
        });
    }
};

// The small envelope some services read by themselves: no message kept, no fallback of its own;
// every decoding failure, the converter's included, reaches the caller.
template<typename T>
struct LiteApiResponse
{
    bool success = false;
    int code = 0;
    std::optional<T> data;

    static LiteApiResponse fromJson(const Json &json, const std::function<T(const Json &)> &converter)
    {
        LiteApiResponse response;
        if (const Json *value = envelope_detail::readLiteEnvelope(json, response.success, response.code))
            response.data = converter(*value);
        return response;
    }
};

// Decoders handed to the HTTP client for replies whose data is a plain value or only a flag.
struct BoolModelFactory
{
    static ApiResponse<bool> fromJson(const Json &json) { return ApiResponse<bool>::simple(json, false); }
};
struct StringModelFactory
{
    static ApiResponse<QString> fromJson(const Json &json) { return ApiResponse<QString>::simple(json, QString()); }
};
struct HintModelFactory
{
    static ApiResponse<Json> fromJson(const Json &json) { return ApiResponse<Json>::hint(json); }
};
struct AddWordbookModelFactory
{
    static ApiResponse<Json> fromJson(const Json &json) { return ApiResponse<Json>::hint(json); }
};
