#pragma once

#include <QString>

#include <optional>

// The scores of one follow-reading evaluation, or why they could not be read.
struct FollowReadingResult
{
    std::optional<double> overall;
    std::optional<double> pronunciation;
    std::optional<double> fluency;
    std::optional<double> completeness;
    std::optional<double> prosody;
    bool hasError = false;
    std::optional<QString> errorMessage;

    // From the evaluation JSON text of the plugin's score event: the scores of its "result"
    // object. A text that cannot be read gives a record with hasError set.
    static FollowReadingResult fromScoreJson(const QString &text);

    // What a page shows for a record with hasError set.
    QString failureText() const;

    bool operator==(const FollowReadingResult &) const = default;
};
