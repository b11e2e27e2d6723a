#pragma once

#include "modules/text_check/models/text_check_models.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// The client of the backend's text check (POST "/api/text-check/check"). A container service:
// the routes that use it register it lazily, so it is made again after it was disposed. It
// holds the shared HTTP client and nothing else, and never throws: failures come back as a
// response with `success` false, or as nothing when the reply could not be read (then it has
// shown its own error toast).
class TextCheckApiService
{
public:
    static inline const QString path = QStringLiteral("/api/text-check/check");
    static inline const QString tag = QStringLiteral("TextCheckApiService.checkText");

    explicit TextCheckApiService(HttpUtils &http) : m_http(http) {}
    TextCheckApiService();

    QCoro::Task<std::optional<TextCheckResponse>> checkText(TextCheckRequest request);

private:
    // Touches nothing of the service after its first wait, so a service disposed meanwhile (its
    // route closed) does no harm.
    static QCoro::Task<std::optional<TextCheckResponse>> _checkText(HttpUtils &http, TextCheckRequest request);

    HttpUtils &m_http;
};
