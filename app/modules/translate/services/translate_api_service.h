#pragma once

#include "modules/translate/models/translation_models.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// The client of the backend's translation (POST "/api/ai/translate"). A container service over the
// shared HTTP client, holding nothing else. It never throws: a failed status comes back as a
// response with `success` false (the caller shows it), a reply that cannot be read as nothing
// (after its own error toast).
class TranslateApiService
{
public:
    static inline const QString path = QStringLiteral("/api/ai/translate");
    static inline const QString tag = QStringLiteral("TranslateApiService.translate");
    // A translation longer than this is logged as its first this many characters and "...".
    static constexpr int loggedTextChars = 50;

    explicit TranslateApiService(HttpUtils &http) : m_http(http) {}
    TranslateApiService();

    QCoro::Task<std::optional<TranslationResponse>> translate(TranslationRequest request);

private:
    // Touches nothing of the service after its first wait (a route closed meanwhile disposes it).
    static QCoro::Task<std::optional<TranslationResponse>> _translate(HttpUtils &http, TranslationRequest request);

    HttpUtils &m_http;
};
