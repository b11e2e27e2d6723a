#pragma once

#include "base/model/base_model.h"

#include <functional>
#include <optional>

namespace dictionary {

// The envelope the dictionary service falls back to when a search reply's data is no list of
// hits: {"success", "message", "code", "data"} read strictly (a value of the wrong type throws
// DecodeError). "message" is checked but not kept.
template<typename T>
struct ApiResponse
{
    bool success = false;
    qint64 code = 0;
    std::optional<T> data;

    static ApiResponse fromJson(const Json &json, const std::function<T(const Json &)> &converter);
};

namespace detail {
// Reads the envelope's own members into `success` and `code`; answers the "data" member or null.
const Json *readEnvelope(const Json &json, bool &success, qint64 &code);
} // namespace detail

template<typename T>
ApiResponse<T> ApiResponse<T>::fromJson(const Json &json, const std::function<T(const Json &)> &converter)
{
    ApiResponse response;
    if (const Json *data = detail::readEnvelope(json, response.success, response.code))
        response.data = converter(*data);
    return response;
}

} // namespace dictionary
