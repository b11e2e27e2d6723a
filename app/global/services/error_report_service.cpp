/*
 * Posts an error message with its stack trace to the backend without making the caller wait for
 * the network. reportError only queues a closure; the static send then builds the JSON body and
 * awaits the answer. The closure holds copies of both texts and a client pointer but not the
 * service, so nothing in it depends on the service still existing. Failures in queuing, finding a
 * client or sending end in logFailure and are not thrown on.
 */
#include "global/services/error_report_service.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

namespace {
void logFailure(const QString &message)
{
    LogUtils::printLog(QStringLiteral("ErrorReportService"), message, QStringLiteral("ErrorReport"), LogLevel::warn, true);
}
} // namespace

BackendErrorReportService::BackendErrorReportService(HttpUtils *client) : m_client(client)
{
    // m_client stays null in this case, which is what later tells the queued closure to look the
    // client up.
    if (!m_client)
        HttpUtils::_instance();
}

QCoro::Task<void> BackendErrorReportService::reportError(QString errorMessage, QString stackTrace)
{
    try {
        HttpUtils *client = m_client;
        zf::Clock::instance().microtask([client, errorMessage, stackTrace] {
            // The shared client as it is when the report goes out: a reset container may have
            // released the one there was when the report was scheduled.
            HttpUtils *sender = client ? client : zf::Container::instance().tryFind<HttpUtils>();
            if (!sender) {
                logFailure(QStringLiteral("错误日志上报失败: no HTTP client"));
                return;
            }
            send(sender, errorMessage, stackTrace);
        });
    } catch (...) {
        // Covers only the queuing itself, since send catches its own failures.
        logFailure(QStringLiteral("错误日志上报服务异常: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

QCoro::Task<void> BackendErrorReportService::send(HttpUtils *client, QString errorMessage, QString stackTrace)
{
    try {
        const PackageInfo &package = Api::settings().package;
        Json body = Json::object();
        body["errorMessage"] = errorMessage.toStdString();
        body["stackTrace"] = stackTrace.toStdString();
        body["ip"] = nullptr;
        body["versionName"] = package.versionName.toStdString();
        body["buildNumber"] = package.buildNumber.toStdString();
        PostArgs<Json> args;
        args.options.onlyWriteLogging = true;
        const HttpResponse<Json> response = co_await client->post<Json>(QString::fromLatin1(path), PostBody(body), std::move(args));
        // A refused answer is turned into an exception so that it shares the catch below: status
        // 500 is logged as "HTTP 500", an answer without a status by its message.
        if (!response.isOk())
            throw std::runtime_error((response.statusCode ? QStringLiteral("HTTP %1").arg(*response.statusCode)
                                                          : response.statusMessage)
                                         .toStdString());
    } catch (...) {
        logFailure(QStringLiteral("错误日志上报失败: ") + zf::errorText(std::current_exception()));
    }
}
