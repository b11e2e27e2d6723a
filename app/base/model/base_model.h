#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// A reply whose members do not have the types the envelope requires.
class DecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The envelope every backend reply comes in: {"success", "message", "code", "data"}.
class BaseModel
{
public:
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<double> code; // integer or real; compared by value

    // A null value gives success false, message "响应数据为空" and code -1. A value that is not
    // an object, or a member of the wrong type, throws DecodeError.
    static BaseModel fromJson(const Json &json);
    void readFrom(const Json &json);
    Json toJson() const;

    bool hasCode(double value) const { return code && *code == value; }
    // 2001, 2002 and 2004: the backend ended the session.
    bool isSessionOver() const { return hasCode(2001) || hasCode(2002) || hasCode(2004); }
};
