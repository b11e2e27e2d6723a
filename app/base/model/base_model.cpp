#include "base_model.h"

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
    success.reset();
    message.reset();
    code.reset();
    if (auto it = json.find("success"); it != json.end() && !it->is_null()) {
        if (!it->is_boolean())
            throw DecodeError("\"success\" is not a boolean");
        success = it->get<bool>();
    }
    if (auto it = json.find("message"); it != json.end() && !it->is_null()) {
        if (!it->is_string())
            throw DecodeError("\"message\" is not a text");
        message = QString::fromStdString(it->get<std::string>());
    }
    if (auto it = json.find("code"); it != json.end() && !it->is_null()) {
        if (!it->is_number())
            throw DecodeError("\"code\" is not a number");
        code = it->get<double>();
    }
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
