#pragma once

#include "base/http_utils.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

struct AnnouncementPageRequest
{
    int current = 1;
    int size = 10;
    QString status;

    Json toJson() const;
};

struct AnnouncementDto
{
    QString modelId;
    QString title;
    QString content;
    QString contentType = QStringLiteral("markdown");
    QString status = QStringLiteral("published");
    int priority = 0;
    int viewCount = 0;
    QString createdAt;

    // Throws DecodeError when `json` is not an object or a member has the wrong type.
    static AnnouncementDto fromJson(const Json &json);
};

struct PageAnnouncementResponseDto
{
    QList<AnnouncementDto> records;
    int total = 0;

    static PageAnnouncementResponseDto fromJson(const Json &json);
};

// The announcement endpoints: one page of announcements of a status.
class AnnouncementApi
{
public:
    static inline const QString pagePath = QStringLiteral("/api/announcements/page");

    explicit AnnouncementApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // HTTP failures come back as responses; a body that does not decode is raised.
    QCoro::Task<HttpResponse<PageAnnouncementResponseDto>> page(AnnouncementPageRequest request);

    HttpUtils &httpUtils;
};
