#include "global.h"

#include "global/services/auth_service.h"
#include "global/services/font_size_service.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/sp_service.h"
#include "global/services/theme_service.h"
#include "global/services/user_manager.h"
#include "utils/screen_utils.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"

#include <QCoreApplication>

namespace {
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

QCoro::Task<void> Global::init()
{
    std::exception_ptr failure;
    try {
        co_await _initCoreServices();
        _initNonCriticalServices();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogUtils::printLog(QStringLiteral("initServices"), QStringLiteral("服务初始化失败: ") + errorText(failure));
}

QCoro::Task<void> Global::_initCoreServices()
{
    auto &container = zf::Container::instance();

    // The preferences store first: everything after it reads settings.
    auto sp = std::make_unique<SpService>();
    co_await sp->init();
    container.put<SpService>(std::move(sp));
    container.putOrFind<ThemeService>([] { return std::make_unique<ThemeService>(); });
    container.putOrFind<FontSizeService>([] { return std::make_unique<FontSizeService>(); });
    // The keychain answers asynchronously: the stored session token is read before the login
    // state is derived from it and before the first request carries it.
    co_await UserManager::_instance().restoreSessionToken();
    container.putOrFind<AuthService>([] { return std::make_unique<AuthService>(); });

    ScreenUtils::_instance().initScreenSize();

    // Raised by learning sessions and custom word-book changes; the me tab, statistics and
    // learning-record pages listen.
    container.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), QStringLiteral("learning_completed"));

    co_await _initPackageInfo();
}

QCoro::Task<void> Global::_initPackageInfo()
{
    try {
        // The desktop build carries its package information in the program itself.
        packageName = QStringLiteral("com.zorkamo.desktop");
        const QString version = QCoreApplication::applicationVersion();
        versionName = version.section(QLatin1Char('+'), 0, 0);
        buildNumber = version.section(QLatin1Char('+'), 1, 1);
        installerStore = QStringLiteral("unknown");
        buildSignature = QString();
    } catch (const std::exception &e) {
        LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("获取包信息失败: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}

void Global::_initNonCriticalServices()
{
    zf::Clock::instance().microtask([] {
        try {
            // The non-critical services, in their fixed order (more join as their features arrive);
            // performance monitoring stays off in release builds and closes the list.
            auto &container = zf::Container::instance();
            container.putOrFind<HapticFeedbackService>([] { return std::make_unique<HapticFeedbackService>(); });
            LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("性能监控已禁用（Release模式）"));
        } catch (const std::exception &e) {
            LogUtils::printLog(QStringLiteral("initServices"), QStringLiteral("关键服务初始化失败: ") + QString::fromUtf8(e.what()));
        }
    });
}
