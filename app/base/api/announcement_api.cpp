/*
 * Fetches announcements over HTTP and turns their text into short previews. Constexpr field tables
 * tie JSON keys to struct members, so the request's toJson and the responses' fromJson just hand
 * their table to encodeFields or decodeFields. Both API coroutines post a JSON body, pass a
 * decoder that calls the matching fromJson, log the outcome and return the whole response, failed
 * or not. Announcement::fromDto then reduces a decoded record to id, title, preview and creation
 * time, with summaryOf doing the text work for both public summary methods.
 */
#include "announcement_api.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "utils/log_utils.h"

#include <QRegularExpression>

namespace {

const QString kTag = QStringLiteral("AnnouncementApi");

using namespace bean_json;

// A string-keyed map, or none; never fails.
struct MapField
{
    // T goes unused: the result is an optional Json object whatever the member's type, so this
    // rule suits only members that can take one.
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return AnnouncementDto::_parseMapField(member(object, key));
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
    field("modelId", &AnnouncementDto::modelId, rule::anyAsTextOrEmpty),
    field("title", &AnnouncementDto::title, rule::textOrEmpty),
    field("content", &AnnouncementDto::content, rule::textOrEmpty),
    field("contentType", &AnnouncementDto::contentType, rule::textOr("markdown")),
    field("status", &AnnouncementDto::status, rule::textOr("published")),
    field("priority", &AnnouncementDto::priority, rule::integerOr0),
    field("viewCount", &AnnouncementDto::viewCount, rule::integerOr0),
    field("images", &AnnouncementDto::images, MapField{}),
    field("links", &AnnouncementDto::links, MapField{}),
    field("createdBy", &AnnouncementDto::createdBy, rule::text),
    field("createdAt", &AnnouncementDto::createdAt, rule::textOrEmpty),
    field("updatedAt", &AnnouncementDto::updatedAt, rule::textOrEmpty),
};

constexpr BeanFields pageFields{
    "PageAnnouncementResponseDto",
    field("records", &PageAnnouncementResponseDto::records, rule::records),
    field("total", &PageAnnouncementResponseDto::total, rule::integerOr0),
    field("size", &PageAnnouncementResponseDto::size, rule::integerOr0),
    field("current", &PageAnnouncementResponseDto::current, rule::integerOr0),
};

// The order of the steps matters, as later patterns would match inside what earlier ones remove.
// For example, "## News\n- [Docs](u)" loses its link target, then the hashes, then the dash, and
// ends as "News Docs".
QString summaryOf(QString text, bool markdown)
{
    using Re = QRegularExpression;
    // Lazy, so that two code blocks don't swallow the text between them; the dot has to match
    // newlines because a block spans lines.
    static const Re fences(QStringLiteral("```.*?```"), Re::DotMatchesEverythingOption);
    static const Re image(QStringLiteral("!\\[[^\\]]*\\]\\([^\\)]*\\)"));
    static const Re link(QStringLiteral("\\[([^\\]]+)\\]\\([^\\)]+\\)"));
    static const Re heading(QStringLiteral("^\\s{0,3}#{1,6}\\s*"), Re::MultilineOption);
    static const Re bullet(QStringLiteral("^\\s*[-*+]\\s+"), Re::MultilineOption);
    static const Re number(QStringLiteral("^\\s*\\d+\\.\\s+"), Re::MultilineOption);
    static const Re quote(QStringLiteral("^\\s*>+\\s*"), Re::MultilineOption);
    static const Re emphasis(QStringLiteral("[*_]"));
    // With Unicode properties, wide spaces such as U+3000 collapse too.
    static const Re space(QStringLiteral("\\s+"), Re::UseUnicodePropertiesOption);
    if (markdown) {
        // Must come before the backticks are removed, since the fences are recognised by them.
        text.remove(fences);
        text.remove(u'`');
        // A picture says nothing in a one-line preview (its alt text repeats the title at best).
        text.remove(image);
        // Runs after the pictures are gone: the link pattern also fits the "[alt](url)" part of a
        // picture and would leave "!alt" behind.
        text.replace(link, QStringLiteral("\\1"));
        text.remove(heading);
        text.remove(bullet);
        text.remove(number);
        text.remove(quote);
        text.remove(emphasis);
    }
    // Joins the lines into one, so it has to follow the line-anchored patterns above, which need
    // the line breaks.
    text = text.replace(space, QStringLiteral(" ")).trimmed();
    if (text.size() <= Announcement::summaryLength)
        return text;
    // The dots come on top of the limit, so a shortened preview is three characters longer than
    // summaryLength; a text of exactly that length is returned whole.
    return text.left(Announcement::summaryLength) + QStringLiteral("...");
}

} // namespace

Json AnnouncementPageRequest::toJson() const { return encodeFields(*this, pageRequestFields); }

AnnouncementDto AnnouncementDto::fromJson(const Json &json) { return decodeFields(json, announcementFields); }

// Takes the map either as a JSON object or as a string holding one: the string "{\"a\":1}" gives
// the object, while "[1]", a blank string, a number or a missing value gives none.
std::optional<Json> AnnouncementDto::_parseMapField(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    if (!value->is_string())
        return std::nullopt;
    const std::string text = value->get<std::string>();
    if (QString::fromStdString(text).trimmed().isEmpty())
        return std::nullopt;
    std::optional<Json> parsed = JsonInput::parse(text);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

Announcement Announcement::fromDto(const AnnouncementDto &dto)
{
    // Filled by position, so the four values must keep this order.
    return {dto.modelId, dto.title, _buildSummary(dto.content), dto.createdAt};
}

QString Announcement::_buildSummary(const QString &content) { return summaryOf(content, true); }

QString Announcement::plainSummary(const QString &text, bool markdown) { return summaryOf(text, markdown); }

QString Announcement::formattedCreateTime() const
{
    if (createdAt.isEmpty())
        return {};
    const std::optional<QDateTime> time = parseIsoDate(createdAt);
    // An unreadable date is shown as it arrived rather than hidden.
    if (!time)
        return createdAt;
    return time->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

PageAnnouncementResponseDto PageAnnouncementResponseDto::fromJson(const Json &json)
{
    return decodeFields(json, pageFields);
}

QCoro::Task<HttpResponse<PageAnnouncementResponseDto>> AnnouncementApi::page(AnnouncementPageRequest request)
{
    PostArgs<PageAnnouncementResponseDto> args;
    args.decoder = [](const Json &json) { return PageAnnouncementResponseDto::fromJson(json); };
    args.options.onlyWriteLogging = true;
    const PostBody body(request.toJson());
    HttpResponse<PageAnnouncementResponseDto> response = co_await httpUtils.post(pagePath, body, std::move(args));
    // Status and data may each be absent, hence the "null" texts.
    LogUtils::printLog(kTag, QStringLiteral("page status=") +
                                 (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")) +
                                 QStringLiteral(" isOk=") + (response.isOk() ? QStringLiteral("true") : QStringLiteral("false")) +
                                 QStringLiteral(" total=") +
                                 (response.data ? QString::number(response.data->total) : QStringLiteral("null")));
    co_return response;
}

// The id is taken by value because the log line reads it after the suspension, when a caller's
// string might be gone.
QCoro::Task<HttpResponse<AnnouncementDto>> AnnouncementApi::detail(QString id)
{
    PostArgs<AnnouncementDto> args;
    args.decoder = [](const Json &json) { return AnnouncementDto::fromJson(json); };
    const PostBody body(Json{{"modelId", id.toStdString()}});
    HttpResponse<AnnouncementDto> response = co_await httpUtils.post(detailPath, body, std::move(args));
    LogUtils::printLog(kTag, QStringLiteral("detail id=") + id + QStringLiteral(" status=") +
                                 (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
    co_return response;
}
