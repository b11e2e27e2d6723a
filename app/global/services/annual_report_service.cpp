/*
 * Asks the backend about one year's report in two independent calls, both of which need a
 * signed-in user first. The availability call leaves decoding to the HTTP client, while the
 * configuration call takes the raw body and checks the envelope itself before
 * AnnualReportConfig::fromJson() decodes its data. Exceptions, decoding errors included, are
 * caught inside each call, logged, and turned into false or none.
 */
#include "annual_report_service.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "base/model/api_response.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("AnnualReportService");
constexpr double kOk = 2000;

using namespace bean_json;

constexpr BeanFields configFields{
    "AnnualReportConfig",
    field("year", &AnnualReportConfig::year, rule::integerOr0),
    field("enabled", &AnnualReportConfig::enabled, rule::flagOrFalse),
    field("reportUrl", &AnnualReportConfig::reportUrl, rule::textOrEmpty),
    field("startTime", &AnnualReportConfig::startTime, rule::text),
    field("endTime", &AnnualReportConfig::endTime, rule::text),
    field("description", &AnnualReportConfig::description, rule::text),
    field("displayLocation", &AnnualReportConfig::displayLocation, rule::text),
};

// Both the user id and the session token, or none when nobody is signed in.
std::optional<std::pair<QString, QString>> identity()
{
    // A token without a user id, or the reverse, counts as signed out, so callers never get half a
    // pair.
    UserManager &users = UserManager::_instance();
    const QString token = users.getSessionToken();
    const QString userId = users.getUserid();
    if (token.isEmpty() || userId.isEmpty())
        return std::nullopt;
    return std::pair{userId, token};
}

} // namespace

AnnualReportConfig AnnualReportConfig::fromJson(const Json &json)
{
    requireObject(json, "AnnualReportConfig");
    // Presence is checked before decoding, so a missing key throws: an object with "year" and
    // "enabled" but no "reportUrl" is refused.
    for (const char *key : {"year", "enabled", "reportUrl"})
        if (!member(json, key))
            throw DecodeError(std::string("AnnualReportConfig: missing ") + key);
    return decodeFields(json, configFields);
}

bool AnnualReportConfig::showsOnAnnouncementPage() const
{
    // The comparison is exact and case-sensitive; an absent location equals neither text and gives
    // false.
    return displayLocation == QStringLiteral("announcement") || displayLocation == QStringLiteral("both");
}

QCoro::Task<bool> AnnualReportService::isAnnualReportAvailable(int year)
{
    // Here the identity is just a gate; its values are not used for the request.
    if (!identity()) {
        LogUtils::printLog(kTag, QStringLiteral("用户未登录"));
        co_return false;
    }
    std::optional<QString> failure;
    try {
        PostArgs<ApiResponse<bool>> args;
        args.decoder = [](const Json &json) { return BoolModelFactory::fromJson(json); };
        auto call = m_http.post(availablePath(year), PostBody(Json::object()), std::move(args));
        const HttpResponse<ApiResponse<bool>> reply = co_await call;
        // Code 2000 without a data value still gives false.
        if (reply.data && reply.data->hasCode(kOk))
            co_return reply.data->data.value_or(false);
        co_return false;
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kTag, QStringLiteral("检查年度报告可用性失败: ") + *failure);
    co_return false;
}

QCoro::Task<std::optional<AnnualReportConfig>> AnnualReportService::getAnnualReportConfig(int year)
{
    const auto who = identity();
    if (!who) {
        LogUtils::printLog(kTag, QStringLiteral("用户未登录"));
        co_return std::nullopt;
    }
    std::optional<QString> failure;
    try {
        GetArgs<Json> args;
        args.headers.insert(QStringLiteral("userid"), who->first);
        args.headers.insert(QStringLiteral("session-token"), who->second);
        auto call = m_http.get(configPath(year), std::move(args));
        const HttpResponse<Json> reply = co_await call;
        if (reply.statusCode != 200 || reply.bodyText.isEmpty())
            co_return std::nullopt;
        // The parser reads a view into these bytes, so they need a name that outlives the parse
        // call.
        const QByteArray bytes = reply.bodyText.toUtf8();
        const std::optional<Json> json = JsonInput::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        // This throw lands in the catch below, so a malformed body is logged, unlike the quiet
        // returns around it.
        if (!json || !json->is_object())
            throw DecodeError("the configuration reply is not a JSON object");
        const auto code = json->find("code");
        const auto data = json->find("data");
        // The type test comes before get<double>(), which would throw on a text code. 2000 and
        // 2000.0 pass; "2000" in quotes gives none.
        if (code == json->end() || !code->is_number() || code->get<double>() != kOk || data == json->end() || data->is_null())
            co_return std::nullopt;
        co_return AnnualReportConfig::fromJson(*data);
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    LogUtils::printLog(kTag, QStringLiteral("获取年度报告配置失败: ") + *failure);
    co_return std::nullopt;
}
