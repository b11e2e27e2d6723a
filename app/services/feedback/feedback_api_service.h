#pragma once

#include "services/feedback/feedback_records.h"

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// The client of the backend's feedback endpoints. Each call tells the user its outcome with a
// toast and never throws: none means nothing usable came back; an envelope must still pass its
// acceptance rule.
class FeedbackApiService
{
public:
    static inline const QString createPath = QStringLiteral("/api/feedback");
    static inline const QString myFeedbacksPath = QStringLiteral("/api/feedback/my");

    explicit FeedbackApiService(HttpUtils &client);

    QCoro::Task<std::optional<ResultResponseUserFeedback>> createFeedback(FeedbackCreateRequest request);
    // The signed-in user's own submissions; the backend knows the user from the session headers.
    QCoro::Task<std::optional<ResultResponseListFeedbackResponseDto>> getMyFeedbacks();

private:
    HttpUtils &m_client;
};
