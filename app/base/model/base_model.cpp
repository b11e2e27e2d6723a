#include "base_model.h"

#include "base/bean/bean_fields.h"

namespace {

using bean_json::field;
namespace rule = bean_json::rule;

// Any number, kept as a real; written back as an integer when it is a whole one.
struct Code
{
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        const std::optional<JsonNumber> number = bean_json::number(json, key);
        return number ? std::optional<double>(number->toDouble()) : std::nullopt;
    }
    Json write(const std::optional<double> &code) const
    {
        if (!code)
            return Json();
        if (*code == static_cast<double>(static_cast<long long>(*code)))
            return static_cast<long long>(*code);
        return *code;
    }
};

// The name makes the message of a reply that is no object.
constexpr bean_json::BeanFields envelopeFields{
    "reply",
    field("success", &BaseModel::success, rule::flag),
    field("message", &BaseModel::message, rule::text),
    field("code", &BaseModel::code, Code{}),
};

} // namespace

BaseModel BaseModel::fromJson(const Json &json)
{
    BaseModel model;
    model.readFrom(json);
    return model;
}

void BaseModel::readFrom(const Json &json)
{
    if (json.is_null()) {
        success = false;
        message = QStringLiteral("响应数据为空");
        code = -1;
        return;
    }
    bean_json::decodeFieldsInto(*this, json, envelopeFields);
}

Json BaseModel::toJson() const { return bean_json::encodeFields(*this, envelopeFields); }
