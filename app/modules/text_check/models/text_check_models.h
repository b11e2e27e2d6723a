#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One error the backend found: where it starts (UTF-16 offset), the wrong text, its correction,
// an explanation and its kind ("grammar", "spelling"; anything else is unclassified).
struct TextError
{
    int position = 0;
    QString errorText;
    QString correction;
    QString description;
    QString errorType = QStringLiteral("grammar");

    // Missing or null keys take the defaults; a value of the wrong type throws DecodeError.
    static TextError fromJson(const Json &json);
    Json toJson() const;
    QVariantMap toVariant() const;
};

// The result of one check.
struct TextCheckData
{
    QString originalText;
    QString correctedText;
    double overallScore = 0;
    double grammarScore = 0;
    double spellingScore = 0;
    QList<TextError> grammarErrors;
    QList<TextError> spellingErrors;
    QString overallComment;
    QStringList suggestions;

    // The grammar errors, then the spelling errors, each in the backend's order.
    QList<TextError> allErrors() const { return grammarErrors + spellingErrors; }
    int errorCount() const { return int(grammarErrors.size() + spellingErrors.size()); }

    static TextCheckData fromJson(const Json &json);
    Json toJson() const;
    // For the cards: the fields above, "allErrors" as a list of maps and "errorCount".
    QVariantMap toVariant() const;
};

// The request body: {"russianText": text}, the text as the caller gives it.
struct TextCheckRequest
{
    QString russianText;
    Json toJson() const;
};

// The backend's envelope of a check.
struct TextCheckResponse
{
    bool success = false;
    QString message;
    int code = 0;
    std::optional<TextCheckData> data;

    static TextCheckResponse fromJson(const Json &json);
    static TextCheckResponse failure(const QString &message, int code);
    Json toJson() const;
};
