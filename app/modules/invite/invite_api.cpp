/*
 * Sends the two invitation requests and decodes their records and counters. The calls return the
 * raw reply without looking into it; the caller takes the data object out and passes its parts to
 * the fromMap functions, which throw on a value of the wrong type.
 */
#include "invite_api.h"

#include "base/bean/bean_json.h"

namespace {

// Any number, truncated towards zero; `fallback` when missing or null.
qint64 truncated(const Json &json, const char *key, qint64 fallback = 0)
{
    const Json *value = bean_json::member(json, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        bean_json::typeError(key, "a number");
    // Integers are read directly, because a double cannot hold every value above 2^53 exactly and
    // a large id could change. Only fractions take the path below: 3.9 gives 3 and -3.9 gives -3.
    if (value->is_number_integer())
        return value->get<qint64>();
    return qint64(value->get<double>());
}

} // namespace

InviteRecord InviteRecord::fromMap(const Json &json)
{
    bean_json::requireObject(json, "InviteRecord");
    return InviteRecord{.id = truncated(json, "id"),
                        .inviteeEmail = bean_json::textOr(json, "inviteeEmail"),
                        .inviteeNickname = bean_json::textOr(json, "inviteeNickname"),
                        .inviteTime = bean_json::textOr(json, "inviteTime")};
}

QString InviteRecord::displayName() const { return inviteeNickname.isEmpty() ? inviteeEmail : inviteeNickname; }

QString InviteRecord::initial() const
{
    // Goes through displayName(), so a friend without a nickname gets the first letter of the
    // e-mail address.
    const QString name = displayName();
    if (name.isEmpty())
        return QStringLiteral("?");
    // A whole character, also one outside the basic plane.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

InviteStats InviteStats::fromMap(const Json &json)
{
    bean_json::requireObject(json, "InviteStats");
    return InviteStats{.totalInvites = int(truncated(json, "totalInvites")),
                       .todayInvites = int(truncated(json, "todayInvites")),
                       .monthInvites = int(truncated(json, "monthInvites"))};
}

QCoro::Task<HttpResponse<Json>> InviteApi::getRecords(int pageNum, int pageSize)
{
    PostArgs<Json> args;
    args.contentType = HttpUtils::defaultContentType;
    const PostBody body(Json{{"pageNum", pageNum}, {"pageSize", pageSize}});
    auto call = m_client.post(recordsPath, body, std::move(args));
    co_return co_await call;
}

QCoro::Task<HttpResponse<Json>> InviteApi::getStats()
{
    PostArgs<Json> args;
    // This request has an empty body and names the form type itself, unlike getRecords, which
    // sends its paging values as a JSON object.
    args.contentType = QStringLiteral("application/x-www-form-urlencoded");
    auto call = m_client.post(statsPath, PostBody(), std::move(args));
    co_return co_await call;
}
