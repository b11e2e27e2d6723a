#include "declension_service.h"

#include "service_log_text.h"

#include "morphology_service.h"

#include "modules/dictionary/data/pronoun_declension_data.h"

#include "base/api/api.h"
#include "base/bean/bean_json.h"
#include "base/http_utils.h"
#include "speech/tts_types.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"

#include <QPointer>
#include <QUrl>

namespace {

const QString kTag = QStringLiteral("DeclensionService");
const QString kFailed = QStringLiteral("变格查询失败");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

using dictionary_log::statusText;

bool isRussianLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё' || u == u'-';
}

} // namespace

DeclensionError::DeclensionError(const QString &message)
    : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), m_message(message)
{
}

DeclensionService::DeclensionService(HttpUtils &http) : m_http(http) {}

DeclensionService &DeclensionService::_instance()
{
    return zf::Container::instance().service<DeclensionService>([] { return new DeclensionService(httpUtils()); });
}

QString DeclensionService::baseUrl() { return Api::settings().languageAnalysisBaseUrl; }

QString DeclensionService::_sanitizeWord(const QString &word)
{
    static const QString removed = QStringLiteral("\u0301\u00B4`\u2019'\".,!?;:()[]{}");
    QString cleaned;
    for (const QChar c : word.trimmed())
        if (!removed.contains(c))
            cleaned.append(c);
    // The first run of Russian letters and hyphens.
    qsizetype start = 0;
    while (start < cleaned.size() && !isRussianLetter(cleaned[start]))
        ++start;
    qsizetype end = start;
    while (end < cleaned.size() && isRussianLetter(cleaned[end]))
        ++end;
    return cleaned.mid(start, end - start);
}

std::optional<QString> DeclensionService::_validateInput(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("单词不能为空");
    if (trimmed.size() > maxWordLength)
        return QStringLiteral("单词长度不能超过50个字符");
    return std::nullopt;
}

QString DeclensionService::_truncate(const QString &text)
{
    if (text.size() <= logTextLimit)
        return text;
    return text.left(logTextLimit) + QStringLiteral("...(") + QString::number(text.size()) + QStringLiteral(")");
}

std::optional<AnalysisData> DeclensionService::_tryLocalPronounData(const QString &word)
{
    std::optional<AnalysisData> local = PronounDeclensionData::getAnalysisData(word);
    if (local)
        log(QStringLiteral("使用本地代词数据: ") + word);
    return local;
}

QCoro::Task<AnalysisData> DeclensionService::analyze(QString word, QObject *shownWhile)
{
    const QPointer<QObject> asker(shownWhile);
    const bool tied = shownWhile != nullptr;
    const QString sanitized = _sanitizeWord(word);
    if (const std::optional<QString> failure = _validateInput(sanitized))
        throw DeclensionError(*failure);

    std::exception_ptr failure;
    QString failureText;
    try {
        auto request = _request(word, sanitized);
        AnalysisData data = co_await request;
        co_return data;
    } catch (...) {
        failure = std::current_exception();
        failureText = dictionary_log::caughtError();
    }
    LogUtils::printErrorStack(QStringLiteral("请求异常: ") + failureText, QString(), kTag);
    if (std::optional<AnalysisData> local = _tryLocalPronounData(sanitized))
        co_return *local;
    if (!tied || asker)
        ToastUtils::showError(QStringLiteral("变格查询异常: ") + failureText);
    std::rethrow_exception(failure);
}

QCoro::Task<AnalysisData> DeclensionService::_request(QString word, QString sanitized)
{
    const QString base = baseUrl();
    const QUrl address(base + analyzePath);
    log(QStringLiteral("准备请求: POST ") + address.toString() + QStringLiteral(", baseUrl=") + base
        + QStringLiteral(", wordRaw=\"") + word + QStringLiteral("\", sanitized=\"") + sanitized + u'"');

    PostArgs<Json> args;
    args.options.baseUrl = address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                            | QUrl::RemoveUserInfo)
                               .toString();
    const QString path = address.path().isEmpty() ? QStringLiteral("/") : address.path();
    const qint64 startedMs = zf::Clock::instance().nowMs();
    auto call = m_http.post<Json>(path, PostBody(AnalyzeRequest{sanitized}.toJson()), args);
    auto limited = tts::withTimeout(std::move(call), std::chrono::milliseconds(requestTimeout));
    const std::optional<HttpResponse<Json>> response = co_await limited;
    if (!response)
        throw HttpTimeoutError("变格查询超时（10秒内无响应）");

    const QString body = response->bodyText;
    log(QStringLiteral("收到响应: status=") + statusText(response->statusCode) + QStringLiteral(", duration=")
        + QString::number(zf::Clock::instance().nowMs() - startedMs) + QStringLiteral("ms, bodySize=")
        + QString::number(body.size()));

    if (response->statusCode == 200) {
        if (body.isEmpty())
            throw DeclensionError(QStringLiteral("变格查询失败（响应为空）"));
        const std::optional<Json> reply = MorphologyService::_decodeJsonMap(response->data, body);
        if (!reply)
            throw DecodeError("the reply is not a JSON object");
        const auto logSuccess = [](const QString &shape, const AnalysisData &data) {
            log(QStringLiteral("业务成功(%1): normalForm=%2, gender=%3, number=%4")
                    .arg(shape, data.normalForm, data.gender, data.number));
        };
        // A failure reply of the standard shape may carry only its error.
        if (reply->contains("data") || (reply->contains("error") && !reply->contains("cases"))) {
            const AnalyzeResponse standard = AnalyzeResponse::fromJson(*reply);
            if (standard.success && standard.data) {
                logSuccess(QStringLiteral("标准结构"), *standard.data);
                co_return *standard.data;
            }
            log(QStringLiteral("业务失败(标准结构): ") + _truncate(body));
            throw DeclensionError(standard.error ? standard.error->message : kFailed);
        }
        if (reply->contains("cases")) {
            const std::optional<bool> success = bean_json::flag(*reply, "success");
            if (success.value_or(true)) {
                bean_json::text(*reply, "word");
                const AnalysisData data = AnalysisData::fromJson(*reply);
                logSuccess(QStringLiteral("扁平结构"), data);
                co_return data;
            }
            log(QStringLiteral("业务失败(扁平结构): ") + _truncate(body));
            throw DeclensionError(kFailed);
        }
        log(QStringLiteral("未知响应结构: ") + _truncate(body));
        throw DeclensionError(kFailed);
    }

    const QString status = statusText(response->statusCode);
    log(QStringLiteral("HTTP错误: ") + status);
    if (std::optional<AnalysisData> local = _tryLocalPronounData(sanitized))
        co_return *local;
    const QString httpFailure = kFailed + QStringLiteral("（HTTP ") + status + QStringLiteral("）");
    std::optional<Json> reply;
    try {
        reply = MorphologyService::_decodeJsonMap(response->data, body);
    } catch (...) {
        reply.reset();
    }
    if (!reply) {
        log(QStringLiteral("无法解析错误响应体: ") + _truncate(body));
        throw DeclensionError(httpFailure);
    }
    QString message = httpFailure;
    if (const Json *error = bean_json::member(*reply, "error"); error && error->is_object()) {
        const Json *text = bean_json::member(*error, "message");
        message = text && text->is_string() ? QString::fromStdString(text->get<std::string>()) : kFailed;
    }
    log(QStringLiteral("错误响应体: ") + _truncate(body));
    throw DeclensionError(message);
}
