#include "announcement_api.h"

#include "base/bean/bean_json.h"
#include "utils/log_utils.h"

namespace {
const QString kTag = QStringLiteral("AnnouncementApi");
}

Json AnnouncementPageRequest::toJson() const
{
    Json json = Json::object();
    json["current"] = current;
    json["size"] = size;
    json["status"] = status.toStdString();
    return json;
}

AnnouncementDto AnnouncementDto::fromJson(const Json &json)
{
    bean_json::requireObject(json, "AnnouncementDto");
    AnnouncementDto dto;
    dto.modelId = bean_json::anyAsText(json, "modelId").value_or(QString());
    dto.title = bean_json::textOr(json, "title");
    dto.content = bean_json::textOr(json, "content");
    dto.contentType = bean_json::textOr(json, "contentType", QStringLiteral("markdown"));
    dto.status = bean_json::textOr(json, "status", QStringLiteral("published"));
    dto.priority = bean_json::integerOr<int>(json, "priority", 0);
    dto.viewCount = bean_json::integerOr<int>(json, "viewCount", 0);
    dto.createdAt = bean_json::textOr(json, "createdAt");
    return dto;
}

PageAnnouncementResponseDto PageAnnouncementResponseDto::fromJson(const Json &json)
{
    bean_json::requireObject(json, "PageAnnouncementResponseDto");
    PageAnnouncementResponseDto page;
    if (const Json *records = bean_json::member(json, "records"); records && !records->is_null()) {
        if (!records->is_array())
            throw DecodeError("PageAnnouncementResponseDto.records: not a list");
        for (const Json &record : *records)
            page.records.append(AnnouncementDto::fromJson(record));
    }
    page.total = bean_json::integerOr<int>(json, "total", 0);
    return page;
}

QCoro::Task<HttpResponse<PageAnnouncementResponseDto>> AnnouncementApi::page(AnnouncementPageRequest request)
{
    PostArgs<PageAnnouncementResponseDto> args;
    args.decoder = [](const Json &json) { return PageAnnouncementResponseDto::fromJson(json); };
    const PostBody body(request.toJson());
    HttpResponse<PageAnnouncementResponseDto> response = co_await httpUtils.post(pagePath, body, std::move(args));
    LogUtils::printLog(kTag, QStringLiteral("page status=") +
                                 (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")) +
                                 QStringLiteral(" isOk=") + (response.isOk() ? QStringLiteral("true") : QStringLiteral("false")) +
                                 QStringLiteral(" total=") +
                                 (response.data ? QString::number(response.data->total) : QStringLiteral("null")));
    co_return response;
}
