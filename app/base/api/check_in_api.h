#pragma once

#include "base/http_utils.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The client of the check-in endpoints, over the shared client.
class CheckInApi
{
public:
    static inline const QString updateLearningDataPath = QStringLiteral("/api/check-in/learning-data/update");

    explicit CheckInApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // The words learned and whole minutes studied since the previous report, each key sent only
    // when given ({} with neither). The raw reply; code 2000 means recorded.
    QCoro::Task<HttpResponse<Json>> updateLearningData(std::optional<int> learnedWordsDelta,
                                                       std::optional<int> learningMinutesDelta);

    HttpUtils &httpUtils;
};
