/*
 * Turns the replies of the poster endpoints into results a caller can use without catching
 * anything. getLatestPoster posts the request and hands status and body to latestFromReply, which
 * looks at the HTTP status first, then the business code, then the data. reportPosterClick reads
 * its reply itself and ends in a plain yes or no. Decoding errors are thrown on the way and caught
 * at the end of each operation, where they become a failed result or false.
 */
#include "marketing_poster_api.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("MarketingPosterApi");
// The business code for success inside the reply body, separate from HTTP status 200. Codes are
// read as double, so 2000 and 2000.0 both match.
constexpr double kOk = 2000;

void log(const QString &message) { LogUtils::printLog(kTag, message); }

using namespace bean_json;

// One table serves decoding and encoding: a member added to the model is neither read nor written
// until it is listed here.
constexpr BeanFields posterFields{
    "MarketingPosterModel",
    field("posterId", &MarketingPosterModel::posterId, rule::anyAsTextOrEmpty),
    field("title", &MarketingPosterModel::title, rule::anyAsTextOrEmpty),
    field("imageUrl", &MarketingPosterModel::imageUrl, rule::anyAsTextOrEmpty),
    field("linkUrl", &MarketingPosterModel::linkUrl, rule::anyAsTextOrEmpty),
    field("linkType", &MarketingPosterModel::linkType, rule::anyAsTextOrEmpty),
    field("status", &MarketingPosterModel::status, rule::anyAsTextOrEmpty),
    field("priority", &MarketingPosterModel::priority, rule::integerOr0),
    field("clickCount", &MarketingPosterModel::clickCount, rule::integerOr0),
    field("startDate", &MarketingPosterModel::startDate, rule::anyAsTextOrEmpty),
    field("endDate", &MarketingPosterModel::endDate, rule::anyAsTextOrEmpty),
    field("createdAt", &MarketingPosterModel::createdAt, rule::anyAsTextOrEmpty),
};

// Only ever written.
constexpr BeanFields posterIdFields{"MarketingPosterIdRequest", field("posterId", &MarketingPosterIdRequest::posterId)};

// Failed results leave `data` empty. `code` may hold an HTTP status, a business code or -1, so
// callers must judge by `success`, not by `code`.
ApiResponse<MarketingPosterModel> result(bool success, const QString &message, double code,
                                         std::optional<MarketingPosterModel> data = std::nullopt)
{
    ApiResponse<MarketingPosterModel> response;
    response.success = success;
    response.message = message;
    response.code = code;
    response.data = std::move(data);
    return response;
}

// A missing member, a null or a number gives no text instead of throwing, so each caller can put
// its own fallback message in place.
std::optional<QString> textMember(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

MarketingPosterModel MarketingPosterModel::fromJson(const Json &json) { return decodeFields(json, posterFields); }

Json MarketingPosterModel::toJson() const { return encodeFields(*this, posterFields); }

// The clock is read once, so both bounds are checked against the same instant. The bounds are
// inclusive: a poster ending at 12:00:00 is still valid at exactly 12:00:00 and invalid a
// millisecond later.
bool MarketingPosterModel::isValid() const
{
    if (status != QStringLiteral("active"))
        return false;
    const QDateTime now = zf::Clock::instance().now();
    if (const auto start = parseIsoDate(startDate); start && now < *start)
        return false;
    if (const auto end = parseIsoDate(endDate); end && now > *end)
        return false;
    return true;
}

Json MarketingPosterIdRequest::toJson() const { return encodeFields(*this, posterIdFields); }

ApiResponse<MarketingPosterModel> MarketingPosterApi::latestFromReply(std::optional<int> status, const QString &bodyText)
{
    try {
        // Must come before the test for 200, which would otherwise report "no poster" as a network
        // failure.
        if (status == 204)
            return result(false, QStringLiteral("暂无营销海报"), 204);
        // An empty status also differs from 200, so a request without a status lands here and gets
        // code -1. A 200 with an empty body fails too, and keeps 200 as its code.
        if (status != 200 || bodyText.isEmpty()) {
            log(QStringLiteral("HTTP错误: ") + (status ? QString::number(*status) : QStringLiteral("null")));
            return result(false, QStringLiteral("网络请求失败"), status ? *status : -1);
        }
        // The view passed to the parser borrows these bytes, so they must stay alive until the
        // parse is done.
        const QByteArray bytes = bodyText.toUtf8();
        const std::optional<Json> json = JsonInput::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        if (!json || !json->is_object())
            throw DecodeError("the reply is not a JSON object");
        const auto code = json->find("code");
        const auto data = json->find("data");
        // Only an object with both keys is read as an envelope; any other object is decoded as the
        // poster itself further down.
        if (code != json->end() && data != json->end()) {
            if (!code->is_number())
                throw DecodeError("code: expected a number");
            const double value = code->get<double>();
            const std::optional<QString> message = textMember(*json, "message");
            // Checked before `data` is looked at, so whatever an error reply carries there is not
            // decoded. The server's code is passed on to the caller.
            if (value != kOk) {
                const QString text = message.value_or(QStringLiteral("获取失败"));
                log(QStringLiteral("业务错误: ") + text);
                return result(false, text, value);
            }
            // The request worked but there is no poster: {"code":2000,"data":null} gives `success`
            // false with code 2000.
            if (data->is_null())
                return result(false, QStringLiteral("暂无营销海报"), value);
            // A poster that fails to decode here throws to the outer catch, so its message
            // includes the error text; the bare form below has its own catch and a fixed message.
            return result(true, message.value_or(QStringLiteral("获取成功")), value, MarketingPosterModel::fromJson(*data));
        }
        // A bare poster, without the envelope.
        try {
            MarketingPosterModel poster = MarketingPosterModel::fromJson(*json);
            log(QStringLiteral("成功获取营销海报: ") + poster.title);
            return result(true, QStringLiteral("获取成功"), kOk, std::move(poster));
        } catch (...) {
            return result(false, QStringLiteral("数据解析失败"), -1);
        }
    } catch (...) {
        return result(false, QStringLiteral("获取营销海报失败: ") + zf::errorText(std::current_exception()), -1);
    }
}

// The body is empty and only the content type is set. An exception from the request becomes a
// failed result with code -1.
QCoro::Task<ApiResponse<MarketingPosterModel>> MarketingPosterApi::getLatestPoster()
{
    try {
        PostArgs<Json> args;
        args.contentType = QStringLiteral("application/x-www-form-urlencoded");
        auto call = m_http.post(latestPath, PostBody(), std::move(args));
        const HttpResponse<Json> reply = co_await call;
        co_return latestFromReply(reply.statusCode, reply.bodyText);
    } catch (...) {
        co_return result(false, QStringLiteral("获取营销海报失败: ") + zf::errorText(std::current_exception()), -1);
    }
}

// The id is taken by value because the coroutine still needs it after it has suspended, when a
// caller's reference could be gone.
QCoro::Task<bool> MarketingPosterApi::reportPosterClick(QString posterId)
{
    try {
        log(QStringLiteral("上报海报点击: ") + posterId);
        auto call = m_http.post(clickPath, PostBody(MarketingPosterIdRequest{posterId}.toJson()));
        const HttpResponse<Json> reply = co_await call;
        log(QStringLiteral("点击上报响应: ") + reply.bodyText);
        // Here 204 counts as a failure like any other status but 200, unlike in latestFromReply.
        if (reply.statusCode != 200) {
            log(QStringLiteral("点击上报HTTP错误: ") + (reply.statusCode ? QString::number(*reply.statusCode) : QStringLiteral("null")));
            co_return false;
        }
        const QByteArray bytes = reply.bodyText.toUtf8();
        const std::optional<Json> json = JsonInput::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        // The server's answer may be a bare true or false, which is then the result as it stands.
        if (json && json->is_boolean()) {
            const bool accepted = json->get<bool>();
            log(accepted ? QStringLiteral("海报点击上报成功") : QStringLiteral("海报点击上报失败"));
            co_return accepted;
        }
        if (json && json->is_object()) {
            const auto code = json->find("code");
            // The type is tested before the value is read, so a code sent as the text "2000"
            // counts as a refusal and does not throw.
            if (code != json->end() && code->is_number() && code->get<double>() == kOk) {
                log(QStringLiteral("海报点击上报成功"));
                co_return true;
            }
            log(QStringLiteral("海报点击上报失败: ") + textMember(*json, "message").value_or(QStringLiteral("未知错误")));
            co_return false;
        }
        // Reached by a body that does not parse, and by JSON that is neither a boolean nor an
        // object, such as an array.
        log(QStringLiteral("海报点击上报响应格式异常: ") + reply.bodyText);
        co_return false;
    } catch (...) {
        log(QStringLiteral("海报点击上报异常: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}
