#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"

#include <QString>

#include <qcoro/qcorotask.h>

// One marketing poster: a picture with an optional link, live within a date window.
struct MarketingPosterModel
{
    QString posterId;
    QString title;
    QString imageUrl;
    QString linkUrl;
    QString linkType;
    QString status;
    int priority = 0;
    int clickCount = 0;
    QString startDate;
    QString endDate;
    QString createdAt;

    // Texts take any JSON value as text; `priority` and `clickCount` must be integers. Throws
    // DecodeError otherwise.
    static MarketingPosterModel fromJson(const Json &json);
    Json toJson() const;

    // Status "active" and the current local time within [startDate, endDate]; an empty or
    // unparsable date bounds nothing.
    bool isValid() const;
    bool hasLink() const { return !linkUrl.isEmpty(); }
};

struct MarketingPosterIdRequest
{
    QString posterId;
    Json toJson() const;
};

// The two poster endpoints. Neither operation throws.
class MarketingPosterApi
{
public:
    static inline const QString latestPath = QStringLiteral("/api/marketing/posterLatest");
    static inline const QString clickPath = QStringLiteral("/api/marketing/posterClick");

    explicit MarketingPosterApi(HttpUtils &client = ::httpUtils()) : m_http(client) {}

    QCoro::Task<ApiResponse<MarketingPosterModel>> getLatestPoster();
    QCoro::Task<bool> reportPosterClick(QString posterId);

    // The result of a reply (status and body text), as getLatestPoster builds it.
    static ApiResponse<MarketingPosterModel> latestFromReply(std::optional<int> status, const QString &bodyText);

private:
    HttpUtils &m_http;
};
