#include "base_model.h"

#include "base/bean/bean_json.h"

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
    if (!json.is_object())
        throw DecodeError("reply is not a JSON object");
    success = bean_json::flag(json, "success");
    message = bean_json::text(json, "message");
    const std::optional<JsonNumber> number = bean_json::number(json, "code");
    code = number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

Json BaseModel::toJson() const
{
    Json json = Json::object();
    json["success"] = success ? Json(*success) : Json();
    json["message"] = message ? Json(message->toStdString()) : Json();
    if (!code)
        json["code"] = Json();
    else if (*code == static_cast<double>(static_cast<long long>(*code)))
        json["code"] = static_cast<long long>(*code);
    else
        json["code"] = *code;
    return json;
}
