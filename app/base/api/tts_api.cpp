/*
 * Sends one synthesis request and reduces the outcome to a reply or nothing. The HTTP response and
 * then the envelope inside it must pass before the data is decoded. Each outcome has its own log
 * line, and only there can the failures be told apart, since the caller gets the same empty result
 * for them.
 */
#include "tts_api.h"

#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "utils/log_utils.h"

#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("TtsApi");
}

QCoro::Task<std::optional<TtsSynthesisResponse>> TtsApi::synthesize(TtsSynthesisRequest request)
{
    std::exception_ptr failure;
    try {
        // At most 50 characters of the text reach the log; the dots follow even a shorter one.
        LogUtils::printLog(kTag, QStringLiteral("请求TTS合成: text=") + request.text.left(50) + QStringLiteral("..., voice=")
                                    + request.voice + QStringLiteral(", language=") + request.languageType);
        PostArgs<ApiResponse<Json>> args;
        args.decoder = [](const Json &json) { return ApiResponse<Json>::hint(json); };
        // Arguments of awaited calls are named: g++ 12 may destroy temporaries there twice.
        const PostBody body(request.toJson());
        const HttpResponse<ApiResponse<Json>> response = co_await httpUtils().post(synthesizePath, body, std::move(args));
        if (response.isOk() && response.data) {
            const ApiResponse<Json> &envelope = *response.data;
            // A missing success flag counts as false and JSON null as no data, so success true
            // with data null still ends in the failure log below.
            if (envelope.success.value_or(false) && envelope.data && !envelope.data->is_null()) {
                const TtsSynthesisResponse reply = TtsSynthesisResponse::fromJson(*envelope.data);
                LogUtils::printLog(kTag, QStringLiteral("TTS合成成功: audioUrl=") + reply.audioUrl.value_or(QString())
                                            + QStringLiteral(", fromCache=")
                                            + (reply.fromCache ? (*reply.fromCache ? QStringLiteral("true")
                                                                                   : QStringLiteral("false"))
                                                               : QStringLiteral("null")));
                co_return reply;
            }
            LogUtils::printLog(kTag, QStringLiteral("TTS合成失败: ") + envelope.message.value_or(QString()));
            co_return std::nullopt;
        }
        // Reached when isOk() is false or there is no decoded body; a response without a status
        // code logs "null".
        LogUtils::printLog(kTag, QStringLiteral("TTS合成失败: HTTP ")
                                    + (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null")));
        co_return std::nullopt;
    } catch (...) {
        // Holding the exception keeps it alive after the handler ends, so its text can be read
        // below. A throw while decoding the reply lands here too.
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("TTS合成异常: ") + zf::errorText(failure));
    co_return std::nullopt;
}
