#include "announcement_api.h"

#include "base/bean/bean_fields.h"
#include "utils/log_utils.h"

namespace {

const QString kTag = QStringLiteral("AnnouncementApi");

using namespace bean_json;

// Any value as its text; the empty text when absent.
struct AnyAsTextOrEmpty
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return anyAsText(object, key).value_or(QString());
    }
};

constexpr BeanFields pageRequestFields{
    "AnnouncementPageRequest",
    field("current", &AnnouncementPageRequest::current),
    field("size", &AnnouncementPageRequest::size),
    field("status", &AnnouncementPageRequest::status),
};

// Only read.
constexpr BeanFields announcementFields{
    "AnnouncementDto",
    field("modelId", &AnnouncementDto::modelId, AnyAsTextOrEmpty{}),
    field("title", &AnnouncementDto::title, rule::textOrEmpty),
    field("content", &AnnouncementDto::content, rule::textOrEmpty),
    field("contentType", &AnnouncementDto::contentType, rule::textOr("markdown")),
    field("status", &AnnouncementDto::status, rule::textOr("published")),
    field("priority", &AnnouncementDto::priority, rule::integerOr0),
    field("viewCount", &AnnouncementDto::viewCount, rule::integerOr0),
    field("createdAt", &AnnouncementDto::createdAt, rule::textOrEmpty),
};

constexpr BeanFields pageFields{
    "PageAnnouncementResponseDto",
    field("records", &PageAnnouncementResponseDto::records, rule::records),
    field("total", &PageAnnouncementResponseDto::total, rule::integerOr0),
};

} // namespace

Json AnnouncementPageRequest::toJson() const { return encodeFields(*this, pageRequestFields); }

AnnouncementDto AnnouncementDto::fromJson(const Json &json) { return decodeFields(json, announcementFields); }

PageAnnouncementResponseDto PageAnnouncementResponseDto::fromJson(const Json &json)
{
    return decodeFields(json, pageFields);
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
