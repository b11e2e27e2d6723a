/*
 * Brings the application's services up in two stages and records the name of each step once it is
 * done. init awaits the core stage, where the order matters: preferences before the services that
 * read them, the session token before the login state. It then queues the second stage and returns
 * without waiting for it. An exception ends the stage it happens in and is logged, and after a
 * failed core stage the second is not queued. Services are shared through the container, while
 * connectSession and studySettingsStarter join other modules by callbacks.
 */
#include "global.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "config/app_routes.h"
#include "utils/first_frame.h"
#include "global/services/annual_report_service.h"
#include "global/services/app_badge_service.h"
#include "global/services/app_audio_service.h"
#include "global/services/app_config_service.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/auth_service.h"
#include "global/services/background_audio_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/device_info_service.h"
#include "global/services/error_report_service.h"
#include "global/services/font_size_service.h"
#include "speech/global_tts_request_throttle.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/holiday_egg_service.h"
#include "speech/hybrid_tts_service.h"
#include "global/services/learning_record_sync_service.h"
#include "services/user_statistics/learning_milestone_service.h"
#include "global/services/network_monitor_service.h"
#include "speech/sherpa_onnx_tts_service.h"
#include "base/sp_service.h"
#include "global/services/study_reminder_service.h"
#include "global/services/theme_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_endpoints_environment.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"
#include "global/services/update_service.h"
#include "global/services/user_activity_tracker.h"
#include "global/services/user_manager.h"
#include "global/services/user_retention_service.h"
#include "global/services/we_chat_login_service.h"
#include "utils/screen_utils.h"
#include "utils/log_utils.h"
#include "utils/performance_utils.h"

#include "clock.h"
#include "error_text.h"
#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QCoreApplication>

namespace {

// The one list behind finished, init and startedSteps. As a function-local static it exists from
// its first use, whatever the order of static initialisation. It has no lock, so steps belong on
// one thread.
QStringList &stepRecord()
{
    static QStringList steps;
    return steps;
}

// Marks one start-up step as done.
void finished(const char *step) { stepRecord() << QString::fromLatin1(step); }

} // namespace

// Hands out the live list, not a snapshot: it grows while the deferred stage runs and is emptied
// by the next init. Copy it to compare two moments.
const QStringList &Global::startedSteps() { return stepRecord(); }

QCoro::Task<void> Global::init()
{
    stepRecord().clear();
    // Carries the exception out of the handler so that it is logged below; it stays null after a
    // success.
    std::exception_ptr failure;
    try {
        co_await _initCoreServices();
        // Reached only when the core stage has completed. It merely queues work, so init can
        // finish before any deferred service exists, and this try does not cover what those
        // services throw later.
        _initNonCriticalServices();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogUtils::printLog(QStringLiteral("initServices"), QStringLiteral("服务初始化失败: ") + zf::errorText(failure));
}

// The steps run one after another, but each co_await may let the event loop do other work in
// between. A throw leaves the services registered so far in place, and the step list then ends at
// the last one that succeeded: if ThemeService fails, it holds "SpService" and
// "WeChatLoginService".
QCoro::Task<void> Global::_initCoreServices()
{
    auto &container = zf::Container::instance();
    // Both address settings are applied before any service is created here, so no service starts
    // with an address that is changed afterwards. Each is logged only when its call reports true.
    if (Api::settings().applyEnvironment())
        LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("后端地址: ") + Api::settings().baseUrl);
    if (applyTtsEndpointsEnvironment())
        LogUtils::printLog(QStringLiteral("TtsEndpoints"), QStringLiteral("语音服务地址: ")
                                                               + TtsEndpoints::settings().edgeTtsBaseUrl + QStringLiteral(", ")
                                                               + TtsEndpoints::settings().edgeTtsV2BaseUrl);

    // The preferences store first: everything after it reads settings.
    auto sp = std::make_unique<SpService>();
    // Awaited while the store is still a local object: others can find it in the container only
    // after its start has completed. If the start throws, the pointer destroys the store and
    // nothing is registered.
    co_await sp->init();
    container.put<SpService>(std::move(sp));
    finished("SpService");
    // WeChat sign-in: built on demand only (this platform offers none, so nothing asks), and
    // built again when asked for after a removal.
    container.lazyPut<WeChatLoginService>([] { return std::make_unique<WeChatLoginService>(); }, {}, true);
    // Marks the registration of the builder, not a built service; the same goes for
    // DeviceInfoService below.
    finished("WeChatLoginService");
    container.putOrFind<ThemeService>([] { return std::make_unique<ThemeService>(); });
    finished("ThemeService");
    container.putOrFind<FontSizeService>([] { return std::make_unique<FontSizeService>(); });
    finished("FontSizeService");
    // The keychain answers asynchronously: the stored session token is read before the login
    // state is derived from it and before the first request carries it.
    co_await UserManager::_instance().restoreSessionToken();
    container.putOrFind<AuthService>([] { return std::make_unique<AuthService>(); });
    // The callbacks look the session up when they are called, so they follow later sign-ins and
    // sign-outs without being connected again.
    connectSession(HttpUtils::_instance());
    finished("AuthService");

    // Speech synthesis: throttle, online engines, cache, player, settings, then the facade,
    // whose start loads the settings and sets the current engine. The on-device voices join
    // before the facade once their service exists.
    container.putOrFind<GlobalTtsRequestThrottle>([] { return std::make_unique<GlobalTtsRequestThrottle>(); });
    finished("GlobalTtsRequestThrottle");
    container.putOrFind<TtsEngineFactory>([] { return std::make_unique<TtsEngineFactory>(); });
    finished("TtsEngineFactory");
    container.putOrFind<TtsCacheManager>([] { return std::make_unique<TtsCacheManager>(); });
    finished("TtsCacheManager");
    container.putOrFind<TtsAudioPlayer>([] { return std::make_unique<TtsAudioPlayer>(); });
    finished("TtsAudioPlayer");
    container.putOrFind<TtsSettingsManager>([] { return std::make_unique<TtsSettingsManager>(); });
    finished("TtsSettingsManager");
    container.putOrFind<SherpaOnnxTtsService>([] { return std::make_unique<SherpaOnnxTtsService>(); });
    finished("SherpaOnnxTtsService");
    // Waits for the facade itself, not just its construction: the steps below run only once
    // ready() has completed, and a failure there ends the core stage.
    co_await container.putOrFind<HybridTtsService>([] { return std::make_unique<HybridTtsService>(); })->ready();
    finished("HybridTtsService");

    ScreenUtils::_instance().initScreenSize();
    finished("ScreenUtils");

    // Raised by learning sessions and custom word-book changes; the me tab, statistics and
    // learning-record pages listen.
    container.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), QStringLiteral("learning_completed"));
    finished("learning_completed");

    // The network monitor is one process-wide instance; the device record is made when first
    // asked for, and again after it was removed.
    NetworkMonitorService::to();
    finished("NetworkMonitorService");
    container.lazyPut<DeviceInfoService>([] { return std::make_unique<DeviceInfoService>(); }, QString(), true);
    finished("DeviceInfoService");

    // Comes before the configuration and update services so that the package fields are filled by
    // the time those are created.
    co_await _initPackageInfo();
    finished("PackageInfo");

    container.putOrFind<AppConfigService>([] { return std::make_unique<AppConfigService>(); });
    finished("AppConfigService");
    container.putOrFind<UpdateService>([] { return std::make_unique<UpdateService>(); });
    finished("UpdateService");
    // Registered under the base type, so it is looked up as DeepLinkService; the derived class is
    // named only here. ErrorReportService below is done the same way.
    container.putOrFind<DeepLinkService>([] { return std::make_unique<AppDeepLinkService>(); });
    finished("DeepLinkService");
}

// Catches its own errors, so a failure here does not stop the core sequence, and the caller
// records "PackageInfo" as finished even then.
QCoro::Task<void> Global::_initPackageInfo()
{
    try {
        // The desktop build carries its package information in the program itself.
        PackageInfo &package = Api::settings().package;
        package.packageName = QStringLiteral("com.zorkamo.desktop");
        // The part before "+" is the version and the part after it the build: "1.4.2+57" gives
        // "1.4.2" and "57". Without a "+" the build number is empty.
        const QString version = QCoreApplication::applicationVersion();
        package.versionName = version.section(QLatin1Char('+'), 0, 0);
        package.buildNumber = version.section(QLatin1Char('+'), 1, 1);
        package.installerStore = QStringLiteral("unknown");
        package.buildSignature = QString();
    } catch (...) {
        LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("获取包信息失败: ") + zf::errorText(std::current_exception()));
    }
    // Makes this function a coroutine; it has no co_await, and without this line it would have to
    // build and return a task itself.
    co_return;
}

void Global::_initNonCriticalServices()
{
    // After the current task, and after the first frame when one is pending: nothing on it
    // needs them.
    zf::Clock::instance().microtask([] {
        // The lambda object is gone at the end of this statement while its coroutine may still be
        // waiting, so it must not capture anything: captures live in the lambda and would dangle.
        // The returned task is dropped on purpose; a QCoro coroutine runs on without it.
        []() -> QCoro::Task<void> {
            QCoro::Task<void> frame = FirstFrame::shown();
            co_await frame;
            _startNonCriticalServices();
        }();
    });
}

// One try covers the whole list: the first service that throws keeps all later ones from starting,
// while those already created stay. The error is handled here because no caller waits for this
// stage. The position in the list therefore decides what a failure takes along.
void Global::_startNonCriticalServices()
{
    try {
        // The non-critical services, in their fixed order (more join as their features arrive);
        // performance monitoring closes the list.
        auto &container = zf::Container::instance();
        container.putOrFind<TtsPreloadManager>([] { return std::make_unique<TtsPreloadManager>(); });
        finished("TtsPreloadManager");
        container.putOrFind<BackgroundAudioService>([] { return std::make_unique<BackgroundAudioService>(); });
        finished("BackgroundAudioService");
        container.putOrFind<AppAudioService>([] { return std::make_unique<AppAudioService>(); });
        finished("AppAudioService");
        container.putOrFind<HapticFeedbackService>([] { return std::make_unique<HapticFeedbackService>(); });
        finished("HapticFeedbackService");
        container.putOrFind<AppBadgeService>([] { return std::make_unique<AppBadgeService>(); });
        finished("AppBadgeService");
        container.putOrFind<StudyReminderService>([] { return std::make_unique<StudyReminderService>(); });
        finished("StudyReminderService");
        container.putOrFind<UserActivityTracker>([] { return std::make_unique<UserActivityTracker>(); });
        finished("UserActivityTracker");
        container.putOrFind<UserRetentionService>([] { return std::make_unique<UserRetentionService>(); });
        finished("UserRetentionService");
        container.putOrFind<HolidayEggService>([] { return std::make_unique<HolidayEggService>(); });
        finished("HolidayEggService");
        container.putOrFind<LearningRecordSyncService>([] { return std::make_unique<LearningRecordSyncService>(); });
        finished("LearningRecordSyncService");
        container.putOrFind<LearningMilestoneService>([] { return std::make_unique<LearningMilestoneService>(); });
        finished("LearningMilestoneService");
        // Calling an empty std::function throws std::bad_function_call, which would end the rest
        // of the list, hence the check. The step is recorded whether or not a starter was set.
        if (const auto &startStudySettings = studySettingsStarter())
            startStudySettings();
        finished("StudySettingsController");
        container.putOrFind<AppLifecycleService>([] { return std::make_unique<AppLifecycleService>(); });
        finished("AppLifecycleService");
        container.putOrFind<ErrorReportService>([] { return std::make_unique<BackendErrorReportService>(); });
        finished("ErrorReportService");
        container.putOrFind<AnnualReportService>([] { return std::make_unique<AnnualReportService>(httpUtils()); });
        finished("AnnualReportService");
        _initPerformanceMonitoring();
        finished("PerformanceMonitoring");
    } catch (...) {
        LogUtils::printLog(QStringLiteral("initServices"),
                           QStringLiteral("关键服务初始化失败: ") + zf::errorText(std::current_exception()));
    }
}

// Returns a reference so that a module can assign its function from outside. The assignment must
// happen before the deferred stage reaches this step; one made later is not called in that run. A
// second assignment replaces the first.
std::function<void()> &Global::studySettingsStarter()
{
    static std::function<void()> starter;
    return starter;
}

void Global::_initPerformanceMonitoring()
{
    // Nothing is started here: the step calls dispose and writes a log line, with no condition
    // around either.
    PerformanceUtils::dispose();
    LogUtils::printLog(QStringLiteral("Global"), QStringLiteral("性能监控已禁用（Release模式）"));
}

void Global::connectSession(HttpUtils &client)
{
    // A function rather than a value, so the token is read afresh at each call and a changed
    // session needs no update of the client. The uuid and user id work alike. None of these
    // lambdas captures anything, so they depend on no local object.
    client.identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
    client.identity.uuid = [] { return UserManager::_instance().getUuid(); };
    client.identity.userId = [] { return UserManager::_instance().userInfo.value().userId; };
    // The service is looked up at the time of the call; when none is registered, sign-out does
    // nothing instead of failing.
    client.signOut = [] {
        if (auto *auth = zf::Container::instance().tryFind<AuthService>())
            auth->signOut();
    };
    client.openLogin = [] { zf::Router::instance().offAll(Routes::login); };
}
