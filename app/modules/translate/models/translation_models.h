#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

// A translation request: the text (trimmed by the caller) and the two language codes.
struct TranslationRequest
{
    QString sourceText;
    QString sourceLanguage;
    QString targetLanguage;

    Json toJson() const;
};

// What the backend translated; `fromCache` when it answered from its own cache.
struct TranslationData
{
    QString translatedText;
    bool fromCache = false;
    QString sourceLanguage;
    QString targetLanguage;

    // Missing or null keys take the defaults; a value of the wrong type throws DecodeError.
    static TranslationData fromJson(const Json &json);
    Json toJson() const;
};

// The backend's envelope of a translation. `message` is absent only on a response the client made
// itself from a failed status without a status text; `extra` is kept as received.
struct TranslationResponse
{
    bool success = false;
    std::optional<QString> message = QString();
    int code = 0;
    std::optional<TranslationData> data;
    std::optional<Json> extra;

    static TranslationResponse fromJson(const Json &json);
    static TranslationResponse failure(const QString &message, int code);
    Json toJson() const;
};

// One of the fifteen languages the translation tool offers.
struct SupportedLanguage
{
    QString code;
    QString name;
    QString englishName;

    friend bool operator==(const SupportedLanguage &, const SupportedLanguage &) = default;

    // A new list of the fifteen, in the order every language list shows them.
    static QList<SupportedLanguage> getAllLanguages();
    // Exact, case-sensitive codes: "ru" yes; "RU", "zh-CN", "" no.
    static bool isSupported(const QString &code);
    static std::optional<SupportedLanguage> getLanguageByCode(const QString &code);
    // The language's name, or the code itself when no language has it.
    static QString nameOf(const QString &code);
};
