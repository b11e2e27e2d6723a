#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Stores the scores of a follow-reading evaluation on the backend.
class FollowReadingApi
{
public:
    static FollowReadingApi &_instance();

    static inline const QString savePath = QStringLiteral("/api/follow-reading/save");

    // Absent scores and mode are left out of the body; a reply without a body gives success
    // false, "保存失败", code -1.
    QCoro::Task<ApiResponse<Json>> saveRecord(QString wordText, double overallScore,
                                              std::optional<double> pronunciationScore,
                                              std::optional<double> fluencyScore = std::nullopt,
                                              std::optional<double> completenessScore = std::nullopt,
                                              std::optional<double> prosodyScore = std::nullopt,
                                              std::optional<QString> learningMode = std::nullopt);

private:
    FollowReadingApi() = default;
    HttpUtils &m_http = httpUtils();
};
