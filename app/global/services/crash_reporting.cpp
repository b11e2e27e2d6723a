/*
 * Forwards start-up and error records to the host program over one method channel, creating a
 * channel object per call. Only the start-up call turns an unsuccessful reply into an exception.
 */
#include "crash_reporting.h"

#include "method_channel.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcCrashReporting, "zorkamo.crash_reporting")

namespace {
const QString kChannel = QStringLiteral("zorkamo/crash_reporting_core");
}

QCoro::Task<void> CrashReporting::initializeCore(QVariantMap options)
{
    zf::MethodChannel channel(kChannel);
    const auto result = co_await channel.invokeMethod(QStringLiteral("initializeCore"), options);
    if (!result.isSuccess())
        throw std::runtime_error(("crash reporting core did not start: " + result.errorCode + " " + result.errorMessage)
                                     .toStdString());
}

namespace {
QVariantMap errorRecord(const QString &error, const QString &stack, bool fatal)
{
    return {{QStringLiteral("message"), error}, {QStringLiteral("stack"), stack}, {QStringLiteral("fatal"), fatal}};
}
} // namespace

QCoro::Task<void> CrashReporting::recordError(QString error, QString stack, bool fatal)
{
    zf::MethodChannel channel(kChannel);
    const QVariantMap record = errorRecord(error, stack, fatal);
    // The reply is not examined, so a refusal by the host goes unnoticed by the caller.
    co_await channel.invokeMethod(QStringLiteral("recordError"), record);
}

QCoro::Task<void> CrashReporting::recordUiFrameworkError(QString error, QString stack, bool fatal)
{
    // Has to run before the next line, which moves both strings away.
    qCCritical(lcCrashReporting).noquote() << "UI error:" << (stack.isEmpty() ? error : error + u'\n' + stack);
    co_await recordError(std::move(error), std::move(stack), fatal);
}

QVariantMap CrashReporting::projectOptions()
{
    // The macros must expand to string literals, as QStringLiteral accepts nothing else; a build
    // without them does not compile.
    return {
        {QStringLiteral("appId"), QStringLiteral(ZORKAMO_CRASH_APP_ID)},
        {QStringLiteral("projectId"), QStringLiteral(ZORKAMO_CRASH_PROJECT_ID)},
    };
}
