#pragma once

#include "base/model/base_model.h"

#include <QString>

#include <optional>

// The records of the declension analysis ("/api/analyze" on the language-analysis host). Decoders
// read one JSON object; a missing or null key gives the default and a value of another type
// throws DecodeError.

struct AnalyzeRequest
{
    QString word;

    Json toJson() const;
};

// The six case forms of a word.
struct Cases
{
    QString nominative;
    QString genitive;
    QString dative;
    QString accusative;
    QString instrumental;
    QString prepositional;

    static Cases fromJson(const Json &json);
    bool operator==(const Cases &) const = default;
};

struct AnalysisData
{
    QString normalForm;
    QString pos;
    Cases cases; // required: a missing or non-object "cases" throws DecodeError
    QString gender;
    QString number;

    static AnalysisData fromJson(const Json &json);
    bool operator==(const AnalysisData &) const = default;
};

struct ApiError
{
    QString message;

    static ApiError fromJson(const Json &json);
};

// The standard reply {"success", "data", "error"}.
struct AnalyzeResponse
{
    bool success = false;
    std::optional<AnalysisData> data;
    std::optional<ApiError> error;

    static AnalyzeResponse fromJson(const Json &json);
};
