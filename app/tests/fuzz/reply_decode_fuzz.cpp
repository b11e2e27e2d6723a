// A reply body as the client decodes it: parsed within the nesting bound (text otherwise), then
// through the envelope and its payload decoders, and written back. Crashes, sanitizer reports and
// uncaught exceptions other than DecodeError are findings.
#include "base/api/json_input.h"
#include "base/model/api_response.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Item
{
    qint64 id = 0;
    QString name;
    static std::optional<Item> fromJson(const Json &json)
    {
        if (!json.is_object())
            throw DecodeError("item is not an object");
        Item item;
        if (auto it = json.find("id"); it != json.end() && !it->is_null())
            item.id = envelope_detail::strictValue<qint64>(*it);
        if (auto it = json.find("name"); it != json.end() && !it->is_null())
            item.name = envelope_detail::strictValue<QString>(*it);
        return item;
    }
    Json toJson() const { return Json{{"id", id}, {"name", name.toStdString()}}; }
};

template<typename Decode>
void decode(Decode decoder, const Json &value)
{
    try {
        const auto response = decoder(value);
        (void)response.toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const DecodeError &) {
        // The reply is not an envelope: the client raises this to the caller.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const std::optional<Json> parsed = JsonInput::parse(body);
    const Json value = parsed ? *parsed : Json(std::string(body));

    decode([](const Json &json) { return ApiResponse<Json>::fromJson(json); }, value);
    decode([](const Json &json) { return BoolModelFactory::fromJson(json); }, value);
    decode([](const Json &json) { return StringModelFactory::fromJson(json); }, value);
    decode([](const Json &json) { return ApiResponse<qint64>::simple(json, 0); }, value);
    decode([](const Json &json) { return ApiResponse<QList<Item>>::list(json, &Item::fromJson); }, value);
    decode([](const Json &json) { return ApiResponse<Item>::object(json, [](const Json &j) { return *Item::fromJson(j); }); },
           value);
    (void)envelope_detail::rawText(value);
    return 0;
}
