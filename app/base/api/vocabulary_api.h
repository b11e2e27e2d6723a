#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The learning endpoints the global services use: the upload of a session's answers.
class VocabularyApi
{
public:
    static inline const QString updateRecordsPath = QStringLiteral("/api/learning/updateRecords");

    explicit VocabularyApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // {"wordbookId", "learningMode", "wordIds", "correctList", "review"}: the lists unchanged and
    // in the caller's order; the reply's data is a boolean (false when absent).
    QCoro::Task<HttpResponse<ApiResponse<bool>>> updateLearningRecords(QList<bool> correctList, QString learningMode,
                                                                      bool review, QStringList wordIds, QString wordbookId);

    HttpUtils &httpUtils;
};
