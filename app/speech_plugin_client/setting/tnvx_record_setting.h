#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// One recording's request. Pages put "refText" (the reference text, "" when there is none)
// and then "coreType" ("sent.eval.ru" or "word.eval.ru") into it.
struct TnvxRecordSetting
{
    std::optional<nlohmann::ordered_json> request;

    // {"request": {...}} when set, else {}.
    nlohmann::ordered_json toJson() const
    {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        if (request)
            json["request"] = *request;
        return json;
    }
};
