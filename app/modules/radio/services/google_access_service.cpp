/*
 * Guesses from one HTTP probe whether the device is in mainland China: an answer means no, and a
 * failure of any kind means yes.
 */
#include "google_access_service.h"

#include "plain_http_probe.h"

#include "base/api/api.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <exception>

QCoro::Task<bool> GoogleAccessService::isChinaMainland()
{
    const QUrl url(Api::settings().radioProbeBaseUrl + QStringLiteral("/generate_204"));
    PlainHttpProbe::Options options;
    options.userAgent = userAgent;
    try {
        const PlainHttpProbe::Answer answer = co_await PlainHttpProbe::request(url, options);
        LogUtils::printLog(tag, QStringLiteral("检测完成: HTTP %1，判定为海外").arg(answer.status));
        // The status is logged, not tested: whatever answer request() returns leads here.
        co_return false;
    } catch (const PlainHttpProbe::Failure &failure) {
        const QString text = QString::fromUtf8(failure.what());
        // The kind of failure picks the log text only; both branches go on to the final true.
        if (failure.kind == PlainHttpProbe::FailureKind::socket)
            LogUtils::printLog(tag, QStringLiteral("连接被拒绝，判定为中国大陆: ") + text);
        else
            LogUtils::printLog(tag, QStringLiteral("连接超时或网络异常，判定为中国大陆: ") + text);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("连接超时或网络异常，判定为中国大陆: ") + zf::errorText(std::current_exception()));
    }
    co_return true;
}
