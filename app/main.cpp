#include "main.h"

#include "app.h"
#include "base/controller/current_error.h"
#include "utils/first_frame.h"
#include "global/global.h"
#include "global/services/crash_reporting.h"
#include "global/services/error_report_service.h"
#include "utils/app_fonts.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "engine.h"
#include "error_text.h"
#include "uncaught_errors.h"

#include <QQmlEngine>
#include <QQuickView>

#include <array>

namespace {

// Expected noise: network, image-loading, audio-player and service-look-up failures.
const std::array<QString, 16> &ignoredFragments()
{
    static const std::array<QString, 16> fragments = {
        QStringLiteral("Bad state: Failed to load"),
        QStringLiteral("Codec failed to produce an image"),
        QStringLiteral("Could not decompress image"),
        QStringLiteral("SocketException"),
        QStringLiteral("HttpException: Connection closed"),
        QStringLiteral("HandshakeException"),
        QStringLiteral("Network is unreachable"),
        QStringLiteral("Connection reset by peer"),
        QStringLiteral("Operation timed out"),
        QStringLiteral("Failed host lookup"),
        QStringLiteral("DarwinAudioError"),
        QStringLiteral("AndroidAudioError"),
        QStringLiteral("MEDIA_ERROR_SERVER_DIED"),
        QStringLiteral("not found. You need to call"),
        QStringLiteral("Container::put"),
        QStringLiteral("Container::lazyPut"),
    };
    return fragments;
}

// Errors that escape the guarded start sequence are dropped without a trace.
QCoro::Task<void> guarded(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

QCoro::Task<void> startSequence(zf::Engine *engine)
{
    // The engine and its channels exist before the application library is entered.
    co_await CrashReporting::initializeCore(CrashReporting::projectOptions());

    // A page that fails to build is a UI error; the QML engine's warnings only go to the log.
    zf::UiErrors::setHandler([](const QString &error, const QString &stack) { AppMain::onUiFrameworkError(error, stack); });
    if (engine && engine->qmlEngine())
        AppMain::logQmlWarnings(*engine->qmlEngine());
    zf::UncaughtErrors::setHandler(&AppMain::onPlatformError);

    // The bundled font files load on a worker while the services start (App::run takes them).
    // Work the first page does not need waits until it is on screen (FirstFrame).
    if (engine && engine->view()) {
        AppFonts::startRegistering();
        FirstFrame::markPending();
    }
    co_await Global::init();
    App::run(engine);
}

} // namespace

bool AppMain::_shouldIgnoreError(const QString &text)
{
    for (const QString &fragment : ignoredFragments()) {
        if (text.contains(fragment, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QCoro::Task<void> AppMain::_reportToBackend(QString message, QString stackTrace)
{
    try {
        if (auto *service = zf::Container::instance().tryFind<ErrorReportService>())
            co_await service->reportError(std::move(message), std::move(stackTrace));
    } catch (...) {
        LogUtils::printLog(QStringLiteral("main"), QStringLiteral("错误日志上报失败: ") + currentErrorText(),
                           QStringLiteral("ErrorReport"), LogLevel::warn, true);
    }
}

QCoro::Task<void> AppMain::onUiFrameworkError(QString exceptionText, QString stack)
{
    if (_shouldIgnoreError(exceptionText))
        co_return;
    // Not awaited: a failing record must not hold up the backend report.
    CrashReporting::recordUiFrameworkError(exceptionText, stack, true);
    co_await _reportToBackend(exceptionText, stack);
}

bool AppMain::onPlatformError(const QString &error, const QString &stack)
{
    if (!_shouldIgnoreError(error)) {
        CrashReporting::recordError(error, stack, true);
        zf::Clock::instance().microtask([error, stack] { _reportToBackend(error, stack); });
    }
    return true;
}

void AppMain::logQmlWarnings(QQmlEngine &engine)
{
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        // Straight to the file: a burst of warnings from one page must not lose its later lines.
        for (const QQmlError &error : errors)
            LogUtils::printLog(QStringLiteral("main"), error.toString(), QStringLiteral("QML"), LogLevel::warn, true);
    });
}

QCoro::Task<void> AppMain::main(zf::Engine *engine) { return guarded(startSequence(engine)); }
