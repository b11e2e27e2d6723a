#include <gtest/gtest.h>

#include "base/api/api.h"
#include "feature_test.h"
#include "global/services/annual_report_service.h"
#include "utils/first_frame.h"
#include "global/global.h"
#include "global/performance_config.h"
#include "global/services/app_config_service.h"
#include "global/services/app_lifecycle_service.h"
#include "global/services/background_audio_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/device_info_service.h"
#include "global/services/error_report_service.h"
#include "global/services/haptic_feedback_service.h"
#include "speech/hybrid_tts_service.h"
#include "global/services/network_monitor_service.h"
#include "global/services/update_service.h"
#include "utils/log_utils.h"
#include "utils/optimized_image_cache.h"
#include "utils/performance_utils.h"

#include "container.h"
#include "keep_awake.h"

#include <QFile>

using namespace std::chrono_literals;

namespace {

QString platformServicesLogText()
{
    // Flushed first, since lines may still be waiting in memory. A file that cannot be opened
    // reads as empty text, so checks for a line fail while counts come out as 0.
    LogWriteUtils::getIns().flush();
    QFile file(LogWriteUtils::getIns().logFilePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using PlatformServicesTest = zt::FeatureTest;

TEST_F(PlatformServicesTest, ReachabilityLooksUpTheBackendOnlyWhenTheInternetIsUp)
{
    Api::settings().baseUrl = QStringLiteral("https://api.zorkamo.com");
    struct Case
    {
        const char *name;
        bool internet, backend;
        bool result;
        int lookups;
    };
    const Case cases[] = {
        {"all up", true, true, true, 2},
        {"no internet", false, true, false, 1},
        {"backend unknown", true, false, false, 2},
    };
    auto *monitor = NetworkMonitorService::to();
    for (const Case &c : cases) {
        QStringList asked;
        // Host names are noted in `asked`, which is new for each case; any host other than the
        // default internet one is taken as the backend.
        monitor->setResolver([this, &asked, c](QString host) -> QCoro::Task<NetworkMonitorService::Lookup> {
            asked << host;
            // A look-up takes a moment, so its line clears the logger's burst window.
            time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
            const bool up = host == NetworkMonitorService::defaultInternetHost ? c.internet : c.backend;
            if (up)
                co_return NetworkMonitorService::Lookup{{QHostAddress(QStringLiteral("10.0.0.1"))}, QString()};
            co_return NetworkMonitorService::Lookup{{}, QStringLiteral("Host not found")};
        });
        EXPECT_EQ(zt::await(monitor->checkNetworkManually()), c.result) << c.name;
        // One look-up without internet means the backend was not asked; two means the internet
        // host and the backend.
        EXPECT_EQ(asked.size(), c.lookups) << c.name;
        EXPECT_EQ(monitor->isNetworkAvailable.value(), c.result) << c.name;
        EXPECT_FALSE(monitor->isChecking.value());
    }
    // The failed look-up's line reaches the file; the verdict right after it under the same tag
    // falls in the burst window.
    EXPECT_TRUE(platformServicesLogText().contains(QStringLiteral("百度连接检测失败: Host not found")));
    EXPECT_TRUE(platformServicesLogText().contains(QStringLiteral("服务器连接检测失败: Host not found")));
}

TEST_F(PlatformServicesTest, ALookUpThatHangsCountsAsDownAfterThreeSeconds)
{
    auto *monitor = NetworkMonitorService::to();
    int notified = 0;
    QObject::connect(monitor, &NetworkMonitorService::networkAvailableChanged, [&] { ++notified; });
    monitor->setResolver([](QString) -> QCoro::Task<NetworkMonitorService::Lookup> {
        // An hour on the fake clock is far beyond the limit, so only the monitor's own time-out
        // can end the check.
        co_await zf::delay(1h);
        co_return NetworkMonitorService::Lookup{};
    });
    auto pending = zt::start(monitor->checkNetworkManually());
    // 2999 ms must leave the check running and one more ends it, which fixes the limit at exactly
    // 3000 ms.
    time.advance(2999ms);
    EXPECT_FALSE(pending->done);
    EXPECT_TRUE(monitor->isChecking.value());
    time.advance(1ms);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_EQ(pending->value, false);
    // The signal marks a change of the answer, not the end of a check, so the first failure counts
    // once.
    EXPECT_EQ(notified, 1);

    // The same answer again notifies nobody.
    auto again = zt::start(monitor->checkNetworkManually());
    time.advance(3s);
    ASSERT_TRUE(zt::runUntil([&] { return again->done; }));
    EXPECT_EQ(notified, 1);
}

TEST_F(PlatformServicesTest, DeviceRecordIsBuiltWhenFirstAskedFor)
{
    Api::settings().package.versionName = QStringLiteral("2.3.4");
    DeviceInfoService service;
    const auto info = zt::await(service.getDeviceInfo());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->deviceModel.isEmpty());
    EXPECT_EQ(info->appVersion, QStringLiteral("2.3.4"));
    EXPECT_EQ(info->platform, QSysInfo::kernelType());
    // A round trip through JSON must give back an equal record, so toJson and fromJson have to
    // change together.
    EXPECT_EQ(DeviceInfo::fromJson(info->toJson()), *info);
}

TEST(DeviceInfoRecord, WritesItsKeysInOrderAndReadsAnythingElseAsEmpty)
{
    const DeviceInfo info{QStringLiteral("Linux"), QStringLiteral("1.0.0"), QStringLiteral("linux")};
    EXPECT_EQ(info.toJson().dump(), R"({"deviceModel":"Linux","appVersion":"1.0.0","platform":"linux"})");
    struct Case
    {
        const char *json;
        DeviceInfo expected;
    };
    // A value of the wrong type empties only its own field: in the first case 5 and null are
    // dropped and the version "2" is kept. A top level that is no object gives a wholly empty
    // record.
    for (const Case &c : {Case{R"({"deviceModel":5,"appVersion":"2","platform":null})", {{}, QStringLiteral("2"), {}}},
                          Case{R"({"platform":["linux"]})", {}}, Case{R"(["Linux"])", {}}, Case{R"("Linux")", {}}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(DeviceInfo::fromJson(Json::parse(c.json)), c.expected);
    }
}

class WakeLockTest : public zt::FeatureTest
{
protected:
    // Declared before the scope that refers to it: members are destroyed in reverse order, so the
    // scope ends while the fake still exists.
    zf::FakeKeepAwake keepAwake;
    zf::KeepAwakeScope scope{keepAwake};
};

TEST_F(WakeLockTest, TheScreenStaysAwakeOnlyWhileAudioPlaysInTheBackground)
{
    // The background audio service is registered and not playing: its flag is the one copied.
    zf::Container::instance().put<BackgroundAudioService>(std::make_unique<BackgroundAudioService>());
    auto *service = zf::Container::instance().put<AppLifecycleService>(std::make_unique<AppLifecycleService>());
    EXPECT_FALSE(service->isInBackground());

    // Playing in the foreground: the audio service itself keeps the screen on.
    service->setAudioPlaying(true);
    EXPECT_TRUE(keepAwake.calls.isEmpty());

    // Entering the background overwrites the flag with the audio service's own, which is false, so
    // the true set above is gone.
    service->didChangeAppLifecycleState(AppLifecycleState::paused);
    EXPECT_TRUE(service->isInBackground());
    EXPECT_FALSE(service->audioPlaying());
    EXPECT_TRUE(keepAwake.calls.isEmpty()); // was off

    // In the background already, so each change of the flag now reaches the switch directly.
    service->setAudioPlaying(true);
    EXPECT_EQ(keepAwake.calls, QStringList{QStringLiteral("enable")});
    service->setAudioPlaying(false);
    EXPECT_EQ(keepAwake.calls, (QStringList{QStringLiteral("enable"), QStringLiteral("disable")}));

    // Back to the foreground: nothing is asked again.
    keepAwake.calls.clear();
    service->didChangeAppLifecycleState(AppLifecycleState::resumed);
    EXPECT_TRUE(keepAwake.calls.isEmpty());

    // Going to the background with the screen held on and no audio: released.
    keepAwake.enable();
    // Drops the test's own enable from the record but leaves the fake switched on, so what follows
    // is only what the service asks for.
    keepAwake.calls.clear();
    service->didChangeAppLifecycleState(AppLifecycleState::hidden);
    EXPECT_EQ(keepAwake.calls, QStringList{QStringLiteral("disable")});
    keepAwake.enable();
    keepAwake.calls.clear();
    service->didChangeAppLifecycleState(AppLifecycleState::detached);
    EXPECT_EQ(keepAwake.calls, QStringList{QStringLiteral("disable")});
    EXPECT_EQ(audioTypeName(AudioType::radio), QStringLiteral("AudioType.radio"));
}

TEST_F(PlatformServicesTest, ErrorReportsGoOutAfterTheCallReturns)
{
    Api::settings().package.versionName = QStringLiteral("1.2.3");
    Api::settings().package.buildNumber = QStringLiteral("77");
    const QString path = QString::fromLatin1(BackendErrorReportService::path);
    backend.replaceRoute(QStringLiteral("POST"), path, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000})");
    });
    BackendErrorReportService service;
    // The awaited call ends before anything is posted, so a caller reporting an error does not
    // wait for the network. The post goes out later, once the event loop runs.
    ASSERT_TRUE(zt::awaitVoid(service.reportError(QStringLiteral("boom"), QStringLiteral("at x"))));
    EXPECT_EQ(backend.countFor(path), 0);
    service.reportError(QStringLiteral("boom"), QStringLiteral("at x"));
    // Two is the awaited report plus this one, so equal reports are both sent and not merged.
    ASSERT_TRUE(zt::runUntil([&] { return backend.countFor(path) == 2; }));
    const Json body = Json::parse(backend.lastFor(path)->body.toStdString());
    EXPECT_EQ(body.dump(), R"({"errorMessage":"boom","stackTrace":"at x","ip":null,"versionName":"1.2.3","buildNumber":"77"})");
    EXPECT_EQ(backend.requests().at(0).body, backend.requests().at(1).body);
}

TEST_F(PlatformServicesTest, AFailedReportIsOneFileLineAndNoNewReport)
{
    // The shared client starts from the default address when it is made: the service first.
    BackendErrorReportService service;
    Api::settings().baseUrl = zt::StandInBackend::closedPortUrl();
    Api::settings().connectivityProbeHost = QStringLiteral("no-such-host.invalid");
    service.reportError(QStringLiteral("boom"), QString());
    ASSERT_TRUE(zt::runUntil([&] {
        // The fake clock moves only by hand, so each poll pushes it on to let timed waits, such as
        // the client's retries, run out.
        time.advance(100ms);
        return platformServicesLogText().contains(QStringLiteral("错误日志上报失败: "));
    }, 20s)) << platformServicesLogText().toStdString();
    // A failed report that reported its own failure would add a second such line.
    EXPECT_EQ(platformServicesLogText().count(QStringLiteral("错误日志上报失败: ")), 1);
}

TEST(PerformanceConfig, LimitsTheImageCacheTheSameWayTwice)
{
    auto &cache = OptimizedImageCache::instance();
    // The cache is one shared instance, so pictures left by an earlier test would upset the
    // counts.
    cache.clearCache();
    // A second pass must set the same limits again instead of adding to them: 50 pictures and 25 *
    // 1024 * 1024 = 26214400 bytes.
    for (int i = 0; i < 2; ++i) {
        PerformanceConfig::instance().configureForDevice();
        EXPECT_EQ(cache.maximumSize(), 50);
        EXPECT_EQ(cache.maximumSizeBytes(), 26214400);
    }
    QImage small(10, 10, QImage::Format_ARGB32);
    for (int i = 0; i < 60; ++i)
        cache.insert(QString::number(i), small);
    // Of the pictures 0 to 59 the ten oldest are pushed out, so 9 is the last one gone and 10 the
    // first one kept.
    EXPECT_EQ(cache.count(), 50);
    EXPECT_FALSE(cache.image(QStringLiteral("9")));
    EXPECT_TRUE(cache.image(QStringLiteral("10")));
    // 4 MiB pictures: at most six fit in 25 MiB; the one used last stays.
    QImage big(1024, 1024, QImage::Format_ARGB32);
    // Each picture takes 1024 * 1024 * 4 = 4194304 bytes: six make 25165824, seven 29360128, which
    // is over the budget. So big0 has to go when the seventh comes in, while reading picture 10
    // after each insert keeps it newer than the big ones.
    for (int i = 0; i < 7; ++i) {
        cache.insert(QStringLiteral("big%1").arg(i), big);
        cache.image(QStringLiteral("10"));
    }
    EXPECT_LE(cache.currentSizeBytes(), 26214400);
    EXPECT_TRUE(cache.image(QStringLiteral("10")));
    EXPECT_FALSE(cache.image(QStringLiteral("big0")));
    EXPECT_TRUE(cache.image(QStringLiteral("big6")));
    // Larger than the whole budget on its own: not kept.
    cache.insert(QStringLiteral("huge"), QImage(3000, 3000, QImage::Format_ARGB32));
    // 3000 * 3000 * 4 = 36000000 bytes, more than the 26214400 allowed.
    EXPECT_FALSE(cache.image(QStringLiteral("huge")));
    cache.clearCache();
    cache.setMaximumSize(0);
    cache.setMaximumSizeBytes(0);
}

class StartupSequenceTest : public zt::FeatureTest
{
protected:
    void runInit()
    {
        bool done = false;
        Global::init().then([&] { done = true; });
        ASSERT_TRUE(zt::runUntil([&] {
            // The clock is moved with every poll, so that a timed wait inside start-up can end.
            time.advance(10ms);
            return done;
        }));
    }
};

TEST_F(StartupSequenceTest, RegistersTheServicesCoreThenDeferred)
{
    // Starts from an empty container, so every service found below was put there by start-up
    // itself.
    zf::Container::instance().reset();
    runInit();
    auto &c = zf::Container::instance();
    EXPECT_TRUE(c.tryFind<NetworkMonitorService>());
    EXPECT_TRUE(c.isRegistered<DeviceInfoService>());
    EXPECT_TRUE(c.tryFind<AppConfigService>());
    EXPECT_TRUE(c.tryFind<UpdateService>());
    EXPECT_TRUE(dynamic_cast<AppDeepLinkService *>(c.tryFind<DeepLinkService>()));
    EXPECT_TRUE(c.tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")));
    // init() reports its end after the core steps; the deferred list needs a turn of the event
    // loop to follow.
    zt::processEvents();
    time.advance(10ms);
    EXPECT_TRUE(c.tryFind<AppLifecycleService>());
    EXPECT_TRUE(dynamic_cast<BackendErrorReportService *>(c.tryFind<ErrorReportService>()));
    EXPECT_TRUE(c.tryFind<AnnualReportService>());
    // The device record is built again after it was removed.
    ASSERT_TRUE(c.remove<DeviceInfoService>());
    EXPECT_TRUE(c.tryFind<DeviceInfoService>());
}

// The core steps run one after the other in their fixed order, then the deferred list in its
// own, which ends with performance monitoring.
TEST_F(StartupSequenceTest, RunsTheStepsInTheirFixedOrder)
{
    zf::Container::instance().reset();
    // A monitor left running (as a development build could): the last step switches it off.
    PerformanceUtils::_monitorTimer = std::make_unique<QTimer>();
    PerformanceUtils::_monitorTimer->start(16);
    PerformanceUtils::_frameListener = [](std::chrono::milliseconds) {};
    runInit();
    const QStringList core{
        QStringLiteral("SpService"),           QStringLiteral("WeChatLoginService"), QStringLiteral("ThemeService"),
        QStringLiteral("FontSizeService"),     QStringLiteral("AuthService"),        QStringLiteral("GlobalTtsRequestThrottle"),
        QStringLiteral("TtsEngineFactory"),    QStringLiteral("TtsCacheManager"),    QStringLiteral("TtsAudioPlayer"),
        QStringLiteral("TtsSettingsManager"),  QStringLiteral("SherpaOnnxTtsService"), QStringLiteral("HybridTtsService"),
        QStringLiteral("ScreenUtils"),         QStringLiteral("learning_completed"), QStringLiteral("NetworkMonitorService"),
        QStringLiteral("DeviceInfoService"),   QStringLiteral("PackageInfo"),        QStringLiteral("AppConfigService"),
        QStringLiteral("UpdateService"),       QStringLiteral("DeepLinkService")};
    const QStringList deferred{
        QStringLiteral("TtsPreloadManager"),   QStringLiteral("BackgroundAudioService"), QStringLiteral("AppAudioService"),
        QStringLiteral("HapticFeedbackService"), QStringLiteral("AppBadgeService"),    QStringLiteral("StudyReminderService"),
        QStringLiteral("UserActivityTracker"), QStringLiteral("UserRetentionService"), QStringLiteral("HolidayEggService"),
        QStringLiteral("LearningRecordSyncService"), QStringLiteral("LearningMilestoneService"), QStringLiteral("StudySettingsController"),
        QStringLiteral("AppLifecycleService"),
        QStringLiteral("ErrorReportService"),  QStringLiteral("AnnualReportService"), QStringLiteral("PerformanceMonitoring")};
    zt::processEvents();
    time.advance(10ms);
    // Joined into one text, so a failure prints both orders whole and a missing, extra or moved
    // step shows at once.
    const auto text = [](const QStringList &steps) { return steps.join(QStringLiteral(", ")).toStdString(); };
    EXPECT_EQ(text(Global::startedSteps()), text(core + deferred));
    EXPECT_EQ(platformServicesLogText().count(QStringLiteral("性能监控已禁用（Release模式）")), 1);
    EXPECT_EQ(PerformanceUtils::_monitorTimer, nullptr);
    EXPECT_FALSE(PerformanceUtils::_frameListener);
    // A second start begins a fresh record and keeps the registered instances.
    auto *update = zf::Container::instance().tryFind<UpdateService>();
    // Run without emptying the container: registered services must be reused, while the record of
    // steps starts over instead of growing to twice its length.
    runInit();
    zt::processEvents();
    time.advance(10ms);
    EXPECT_EQ(text(Global::startedSteps()), text(core + deferred));
    EXPECT_EQ(zf::Container::instance().tryFind<UpdateService>(), update);
}

// With a window whose first frame is still pending, the deferred list waits for that frame.
TEST_F(StartupSequenceTest, TheDeferredListWaitsForThePendingFirstFrame)
{
    zf::Container::instance().reset();
    // Set before init(), so that the deferred list finds the frame still pending when the core
    // steps end.
    FirstFrame::markPending();
    runInit();
    // Several turns of the loop, more than the one that is enough elsewhere, show that the list
    // really is held back and not just late.
    for (int i = 0; i < 3; ++i) {
        zt::processEvents();
        time.advance(10ms);
    }
    EXPECT_EQ(Global::startedSteps().last(), QStringLiteral("DeepLinkService"));
    EXPECT_FALSE(zf::Container::instance().tryFind<ErrorReportService>());
    FirstFrame::markShown();
    zt::processEvents();
    EXPECT_EQ(Global::startedSteps().last(), QStringLiteral("PerformanceMonitoring"));
    EXPECT_TRUE(zf::Container::instance().tryFind<ErrorReportService>());
}

// A deferred step that fails with anything at all, not only a standard exception, skips the
// rest of the list with one line; the core services stay.
TEST_F(StartupSequenceTest, AnyFailureInTheDeferredListSkipsItsRest)
{
    zf::Container::instance().reset();
    const auto previous = Global::studySettingsStarter();
    // An int is not derived from std::exception, so a handler for standard exceptions alone would
    // let it through.
    Global::studySettingsStarter() = [] { throw 42; };
    runInit();
    for (int i = 0; i < 3; ++i) {
        zt::processEvents();
        time.advance(10ms);
    }
    // The starter is shared state, so it is put back before the checks, for the tests that follow.
    Global::studySettingsStarter() = previous;
    // A step is recorded only once it has succeeded: StudySettingsController, next in the list,
    // threw and is missing here.
    EXPECT_EQ(Global::startedSteps().last(), QStringLiteral("LearningMilestoneService"));
    EXPECT_FALSE(zf::Container::instance().isRegistered<ErrorReportService>());
    EXPECT_TRUE(zf::Container::instance().tryFind<UpdateService>());
    EXPECT_EQ(platformServicesLogText().count(QStringLiteral("关键服务初始化失败: ")), 1);
}

// The speech facade is registered before its companions, so its start fails; the rest of the
// core sequence and the whole deferred list are skipped with one line.
TEST_F(StartupSequenceTest, AFailingSpeechFacadeSkipsTheRest)
{
    zf::Container::instance().reset();
    zf::Container::instance().put<HybridTtsService>(std::make_unique<HybridTtsService>());
    // The failure stays inside init(), which still completes; otherwise the wait in runInit would
    // give up.
    runInit();
    for (int i = 0; i < 3; ++i) {
        zt::processEvents();
        time.advance(10ms);
    }
    auto &c = zf::Container::instance();
    EXPECT_FALSE(c.isRegistered<zf::Observable<bool>>(QStringLiteral("learning_completed")));
    EXPECT_FALSE(c.isRegistered<NetworkMonitorService>());
    EXPECT_FALSE(c.isRegistered<DeviceInfoService>());
    EXPECT_FALSE(c.isRegistered<AppConfigService>());
    EXPECT_FALSE(c.isRegistered<UpdateService>());
    EXPECT_FALSE(c.isRegistered<DeepLinkService>());
    EXPECT_FALSE(c.isRegistered<HapticFeedbackService>());
    EXPECT_FALSE(c.isRegistered<AppLifecycleService>());
    EXPECT_FALSE(c.isRegistered<ErrorReportService>());
    // The record ends with the companions the facade was started without.
    EXPECT_EQ(Global::startedSteps().last(), QStringLiteral("SherpaOnnxTtsService"));
    // ScreenUtils comes right after the facade in the core order, so its absence shows that the
    // sequence stopped there.
    EXPECT_FALSE(Global::startedSteps().contains(QStringLiteral("ScreenUtils")));
    const QString log = platformServicesLogText();
    // The message for a failed deferred list ends in this same text, so a count of 1 rules out
    // that line as well.
    EXPECT_EQ(log.count(QStringLiteral("服务初始化失败: ")), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("性能监控已禁用")));
}

} // namespace
