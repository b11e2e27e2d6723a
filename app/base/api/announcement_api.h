#pragma once

#include "base/http_utils.h"

#include <QList>
#include <QString>

#include <optional>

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
    // String-keyed maps (JSON objects), none when the backend sent nothing usable.
    std::optional<Json> images;
    std::optional<Json> links;
    std::optional<QString> createdBy;
    QString createdAt;
    QString updatedAt;

    // Throws DecodeError when `json` is not an object or a member has the wrong type.
    static AnnouncementDto fromJson(const Json &json);
    // An object as it is, a text holding a JSON object parsed; anything else none. Never throws.
    static std::optional<Json> _parseMapField(const Json *value);
};

struct PageAnnouncementResponseDto
{
    QList<AnnouncementDto> records;
    int total = 0;
    int size = 0;
    int current = 0;

    static PageAnnouncementResponseDto fromJson(const Json &json);
};

// One row of the announcement list: the title, a one-line plain-text summary of the Markdown
// content and the creation time as sent.
struct Announcement
{
    static constexpr int summaryLength = 120;

    QString modelId;
    QString title;
    QString summary;
    QString createdAt;

    static Announcement fromDto(const AnnouncementDto &dto);
    // "yyyy-MM-dd HH:mm" in the time's own zone; the empty text for none, the text as sent when it
    // is no date-time.
    QString formattedCreateTime() const;
    // The content without code, link targets, line markers, emphasis marks and line breaks, cut
    // to 120 characters with "..." after them.
    static QString _buildSummary(const QString &content);
    // The same for any text; without `markdown` only the white space is folded.
    static QString plainSummary(const QString &text, bool markdown);
};

// The announcement endpoints: one page of announcements of a status, one announcement by id.
class AnnouncementApi
{
public:
    static inline const QString pagePath = QStringLiteral("/api/announcements/page");
    static inline const QString detailPath = QStringLiteral("/api/announcements/modelId");

    explicit AnnouncementApi(HttpUtils &client = ::httpUtils()) : httpUtils(client) {}

    // HTTP failures come back as responses; a body that does not decode is raised.
    QCoro::Task<HttpResponse<PageAnnouncementResponseDto>> page(AnnouncementPageRequest request);
    QCoro::Task<HttpResponse<AnnouncementDto>> detail(QString id);

    HttpUtils &httpUtils;
};
