#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// How the speech engine is made. Pages create it empty; initialisation fills in "cloud".
struct TnvxEngineSetting
{
    std::optional<QString> engineType;

    // {"engineType": ...} when set, else {}.
    nlohmann::ordered_json toJson() const
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        if (engineType)
            json["engineType"] = engineType->toStdString();
        return json;
    }
};
