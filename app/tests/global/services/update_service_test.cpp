#include <gtest/gtest.h>

#include "base/api/api.h"
#include "feature_test.h"
#include "global/services/app_config_service.h"
#include "base/sp_service.h"
#include "global/services/update_service.h"
#include "global/services/user_manager.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "method_channel.h"
#include "router.h"

using namespace std::chrono_literals;

namespace {

// The update document comes from a second stand-in (the product website); the download page
// goes to a recording URL launcher.
class UpdateServiceTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the website must be running before its base address is
        // read for the settings below.
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(website.start());
        Api::settings().updateDocumentUrl = website.baseUrl() + QStringLiteral("/gx.json");
        // The installed version that the documents in these tests are measured against: 1.1.0 is
        // newer, 1.0.0 is the same.
        Api::settings().package.versionName = QStringLiteral("1.0.0");
        // The handler reads the document member at each request, so a test changes the next answer
        // simply by assigning to it.
        website.addRoute(QStringLiteral("GET"), QStringLiteral("/gx.json"),
                         [this](const zt::RecordedRequest &) { return zt::StandInReply::json(document); });
        // Plays the platform side of the channel: it records the address it was asked to open and
        // reports success.
        launcher.setMethodCallHandler([this](zf::MethodCall call) -> QCoro::Task<zf::MethodResult> {
            launched << call.arguments.toMap().value(QStringLiteral("url")).toString();
            co_return zf::MethodResult::success(true);
        });
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        // toastHost is the context object of the connection, so the recording ends when the
        // fixture's host is destroyed.
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost,
                         [this](const QVariantMap &toast) { toasts << toast.value(QStringLiteral("message")).toString(); });
        // A page is open, so the dialog can be shown at once.
        zf::Router::instance().setRoutes({zf::RouteEntry{QStringLiteral("/home"), QUrl(), {}, {}, {}, false}});
        zf::Router::instance().offAll(QStringLiteral("/home"));
        zt::processEvents();
        // The container owns the service; the member is only a borrowed pointer that is valid
        // while the service stays registered.
        service = zf::Container::instance().put<UpdateService>(std::make_unique<UpdateService>());
    }
    void TearDown() override
    {
        // The toast centre outlives the test, so it has to let go of the host before the fixture
        // is destroyed.
        ToastCenter::instance().detach(&toastHost);
        zt::FeatureTest::TearDown();
    }
    // A failed assertion here marks the test as failed but returns only from this helper; the
    // calling test goes on.
    void check() { ASSERT_TRUE(zt::awaitVoid(service->checkAndHandleUpdate())); }
    // Several turns are made because one handled event may queue another. The test clock does not
    // move, so steps waiting for a timer stay pending.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
    }

    zt::StandInBackend website;
    // By default an optional update is offered: 1.1.0 is above the installed 1.0.0, there is no
    // minimum and no force flag.
    QByteArray document = R"({"version":"1.1.0","minVersion":"","updateContent":"## 新功能\n- 更快","isForceUpdate":false,
        "windowsUpdateUrl":"https://download.zorkamo.com/zorkamo.tar.gz"})";
    zf::MethodChannel launcher{QString::fromLatin1(UpdateService::urlLauncherChannel), zf::MethodChannel::Side::Platform};
    QStringList launched;
    QObject toastHost;
    QStringList toasts;
    UpdateService *service = nullptr;
};

TEST(UpdateVersions, Comparison)
{
    struct Case
    {
        const char *newer, *current;
        bool result;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.9", true}, {"1.9.9", "1.10.0", false}, {"1.2", "1.2.0", false}, {"1.2.0.5", "1.2.0", false},
        {"2.0.0-beta", "1.9.9", true}, {"1.0.0-beta", "1.0.0", false}, {" 1.0.1 ", "1.0.0", true}, {"", "0.0.1", false},
        {"1..2", "1.0.1", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UpdateService::isNewerVersion(QString::fromLatin1(c.newer), QString::fromLatin1(c.current)), c.result)
            << c.newer << " vs " << c.current;
    // An empty minimum means that there is none; otherwise the installed version has to be
    // strictly lower, here 1.0.0 against 1.1.0 with a leading space.
    EXPECT_FALSE(UpdateService::_isBelowMinVersion(QStringLiteral("1.0.0"), QString()));
    EXPECT_TRUE(UpdateService::_isBelowMinVersion(QStringLiteral("1.0.0"), QStringLiteral(" 1.1.0")));
}

TEST(UpdateVersions, DocumentDecoding)
{
    const UpdateConfigModel empty = UpdateConfigModel::fromJson(Json::object());
    // The one flag tested here that defaults to true, so a document that leaves it out must not
    // switch it off.
    EXPECT_TRUE(empty.showAndroidStoreButton);
    EXPECT_FALSE(empty.isForceUpdate);
    EXPECT_EQ(UpdateConfigModel::fromJson(empty.toJson()).toJson(), empty.toJson());
    // Values are not converted between kinds: a number is no version text, and the text "true" is
    // no flag.
    EXPECT_THROW(UpdateConfigModel::fromJson(Json::parse(R"({"version":110})")), DecodeError);
    EXPECT_THROW(UpdateConfigModel::fromJson(Json::parse(R"({"isForceUpdate":"true"})")), DecodeError);
}

TEST(UpdateVersions, AFullDocumentRoundTripsInItsKeyOrder)
{
    // The flags hold the opposite of their defaults where those are tested, so a member that was
    // skipped in decoding would show. The three literals are joined into one text.
    const char *full = R"({"version":"1.2.0","minVersion":"1.0.0","updateContent":"新","isForceUpdate":true,)"
                       R"("showAndroidUpdatePrompt":true,"needIosUpdatePrompt":true,"showAndroidStoreButton":false,)"
                       R"("androidUpdateUrl":"a","iosUpdateUrl":"i","windowsUpdateUrl":"w"})";
    const UpdateConfigModel model = UpdateConfigModel::fromJson(Json::parse(full));
    EXPECT_FALSE(model.showAndroidStoreButton);
    EXPECT_TRUE(model.needIosUpdatePrompt);
    EXPECT_EQ(model.windowsUpdateUrl, QStringLiteral("w"));
    // The dumped texts are compared rather than the objects, which makes the order of the keys
    // part of the check.
    EXPECT_EQ(model.toJson().dump(), Json::parse(full).dump());

    // Null reads as absent: the defaults stay.
    const UpdateConfigModel nulls = UpdateConfigModel::fromJson(Json::parse(R"({"showAndroidStoreButton":null,"version":null})"));
    EXPECT_TRUE(nulls.showAndroidStoreButton);
    EXPECT_EQ(nulls.version, QString());
    // Zero is not accepted as false, nor an empty list as an empty text, and the document itself
    // has to be an object.
    for (const char *bad : {R"({"showAndroidStoreButton":0})", R"({"windowsUpdateUrl":[]})", R"("1.2.0")"})
        EXPECT_THROW(UpdateConfigModel::fromJson(Json::parse(bad)), DecodeError) << bad;
}

TEST(UpdateVersions, OnlyOwnHttpsDownloadPagesOpen)
{
    // The host must be this domain or end in a dot followed by it, and the scheme must be https.
    Api::settings().ownServiceDomain = QStringLiteral("zorkamo.com");
    EXPECT_TRUE(UpdateService::isOpenableDownloadUrl(QStringLiteral("https://zorkamo.com/download")));
    EXPECT_TRUE(UpdateService::isOpenableDownloadUrl(QStringLiteral("https://dl.zorkamo.com/a.tar.gz")));
    // The refused hosts only resemble the domain: one ends in the same letters without the dot,
    // one merely begins with it, and one has it in the path while the real host follows the "@".
    // The others fail by their scheme.
    for (const char *url : {"http://dl.zorkamo.com/a", "https://evilzorkamo.com/a", "https://zorkamo.com.evil.net/a",
                            "https://user@evil.net/zorkamo.com", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(UpdateService::isOpenableDownloadUrl(QString::fromLatin1(url))) << url;
}

TEST_F(UpdateServiceTest, WhenTheDialogShowsAndWhetherItIsForced)
{
    struct Case
    {
        const char *name;
        QByteArray document;
        bool shown, forced;
    };
    // With 1.0.0 installed, a minimum of 1.1.0 forces the dialog even though the offered version
    // is not newer. The force flag alone does nothing: it only hardens a dialog that a newer
    // version has already called for. Documents that cannot be decoded show nothing.
    const Case cases[] = {
        {"newer", R"({"version":"1.1.0"})", true, false},
        {"same version", R"({"version":"1.0.0"})", false, false},
        {"below the minimum", R"({"version":"1.0.0","minVersion":"1.1.0"})", true, true},
        {"isForceUpdate alone", R"({"version":"1.0.0","isForceUpdate":true})", false, false},
        {"newer and forced", R"({"version":"1.1.0","isForceUpdate":true})", true, true},
        {"wrong kind", R"({"version":110})", false, false},
        {"not an object", R"([1,2])", false, false},
    };
    for (const Case &c : cases) {
        // Without this, a row that expects no dialog would still find the one opened by the row
        // before.
        service->dialog().close();
        document = c.document;
        check();
        EXPECT_EQ(service->dialog().isOpen(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(service->dialog().forced(), c.forced) << c.name;
            EXPECT_EQ(service->dialog().title(), c.forced ? QStringLiteral("更新以继续使用") : QStringLiteral("发现新版本"));
            // None of these documents has an update text, so the dialog falls back to its built-in
            // one.
            EXPECT_EQ(service->dialog().content(), QStringLiteral("性能优化与问题修复"));
        }
    }
    document = R"({"version":"1.1.0"})";
    EXPECT_EQ(zt::await(service->silentCheckUpdate()), true);
}

TEST_F(UpdateServiceTest, TheDismissedVersionSkipsOnlyOptionalDialogs)
{
    check();
    ASSERT_TRUE(service->dialog().isOpen());
    EXPECT_EQ(service->dialog().content(), QStringLiteral("## 新功能\n- 更快"));
    // Passing true is the ticked box, which makes the dismissal lasting.
    service->dialog().later(true);
    settle();
    EXPECT_FALSE(service->dialog().isOpen());
    // The stored value is the installed version, 1.0.0, not the offered 1.1.0. The dismissal
    // therefore holds for as long as this installation stays on 1.0.0.
    EXPECT_EQ(sp->getString(QString::fromLatin1(UpdateService::dismissedVersionKey)), QStringLiteral("1.0.0"));

    check();
    EXPECT_FALSE(service->dialog().isOpen());
    // The silent check does not care.
    EXPECT_EQ(zt::await(service->silentCheckUpdate()), true);

    // The minimum 1.0.1 is above the installed 1.0.0, which makes the update compulsory, and a
    // compulsory one ignores the stored dismissal.
    document = R"({"version":"1.1.0","minVersion":"1.0.1"})";
    check();
    EXPECT_TRUE(service->dialog().isOpen());
    EXPECT_TRUE(service->dialog().forced());
    // A forced dialog is not put off or closed by a tap outside.
    service->dialog().later(false);
    service->dialog().tapOutside();
    EXPECT_TRUE(service->dialog().isOpen());

    // Updated application: the dismissed version no longer matches.
    document = R"({"version":"1.2.0"})";
    service->dialog().close();
    // The stored 1.0.0 now differs from the installed 1.1.0, and the offered 1.2.0 is still newer,
    // so the dialog is due again.
    Api::settings().package.versionName = QStringLiteral("1.1.0");
    check();
    EXPECT_TRUE(service->dialog().isOpen());
}

// Closing without the tick puts the dialog off only for now; with no version stored, nothing holds
// back a later check.
TEST_F(UpdateServiceTest, LaterWithoutTheTickStoresNothing)
{
    check();
    service->dialog().later(false);
    settle();
    EXPECT_FALSE(service->dialog().isOpen());
    EXPECT_TRUE(sp->getString(QString::fromLatin1(UpdateService::dismissedVersionKey)).isEmpty());
}

// A check that ends before any page is up waits for the window's first frame, by which the first
// page usually stands, then tries once more 300 ms later and gives up.
TEST_F(UpdateServiceTest, WithNoPageYetTheDialogWaitsForTheFirstFrame)
{
    std::vector<std::function<void()>> frames;
    // Replaces the wait for a real frame: the step is only collected, and the test runs it when
    // the frame is supposed to come.
    service->afterNextFrame = [&](std::function<void()> step) { frames.push_back(std::move(step)); };
    const auto openPage = [] {
        zf::Router::instance().setRoutes({zf::RouteEntry{QStringLiteral("/home"), QUrl(), {}, {}, {}, false}});
        zf::Router::instance().offAll(QStringLiteral("/home"));
        zt::processEvents();
    };
    struct Case
    {
        const char *name;
        bool pageByTheFrame, pageByTheRetry, shown;
    };
    // pageByTheRetry is false in the first row because the page is already up by then; the flags
    // say when the test opens the page, not whether one exists.
    const Case cases[] = {
        {"the page is up by the first frame", true, false, true},
        {"the page comes within 300 ms after it", false, true, true},
        {"no page in time", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service->dialog().close();
        frames.clear();
        // Takes away the page opened by SetUp or by the row before, so that the service finds
        // none.
        zf::Router::instance().reset();
        // Called directly, without the document request, so that nothing but the waiting for a
        // page is under test.
        service->_showUpdateDialog(UpdateConfigModel::fromJson(Json::parse(R"({"version":"1.1.0"})")), false);
        // Turns of the event loop before the frame do not count as the frame.
        time.advance(0ms);
        settle();
        // Exactly one step may be waiting; it is checked before front() is used, which needs a
        // non-empty list.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_FALSE(service->dialog().isOpen());
        if (c.pageByTheFrame)
            openPage();
        frames.front()();
        // The step opens the dialog within its own call if a page is there, so no event turn is
        // needed in between.
        EXPECT_EQ(service->dialog().isOpen(), c.pageByTheFrame);
        if (c.pageByTheRetry)
            openPage();
        // Reaches the single retry. In the second row the page was opened just before it, after
        // the frame had found none.
        time.advance(300ms);
        settle();
        EXPECT_EQ(service->dialog().isOpen(), c.shown);
        // A further second must leave the state as the retry left it.
        time.advance(1000ms);
        settle();
        EXPECT_EQ(service->dialog().isOpen(), c.shown);
    }
}

TEST_F(UpdateServiceTest, UpdateOpensTheDownloadPage)
{
    check();
    service->dialog().update();
    // The dialog closes and the first toast appears within the call itself; only the launch is put
    // off.
    EXPECT_FALSE(service->dialog().isOpen());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("正在打开下载页面...")});
    settle();
    // The event loop has turned but the clock has not moved, which shows that the launch waits for
    // the 300 ms and not just for a free turn.
    EXPECT_TRUE(launched.isEmpty());
    time.advance(300ms);
    // The launch goes through an asynchronous channel, so after the delay it may still need some
    // turns to arrive.
    ASSERT_TRUE(zt::runUntil([&] { return !launched.isEmpty(); }));
    EXPECT_EQ(launched, QStringList{QStringLiteral("https://download.zorkamo.com/zorkamo.tar.gz")});
}

TEST_F(UpdateServiceTest, DownloadAddressesThatAreNotOpened)
{
    // Empty: the dialog stays and says so.
    document = R"({"version":"1.1.0","isForceUpdate":true,"windowsUpdateUrl":""})";
    check();
    service->dialog().update();
    EXPECT_TRUE(service->dialog().isOpen());
    // No "opening" toast comes first: the empty address is noticed before the dialog is closed,
    // which leaves a forced dialog in place.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("下载地址无效")});

    // Someone else's page, or not https: closed and never opened; the user hears that it failed.
    for (const QByteArray url : {QByteArray("https://evil.example/zorkamo.tar.gz"), QByteArray("http://download.zorkamo.com/a")}) {
        SCOPED_TRACE(url.toStdString());
        // The whole list is compared below, so messages from the round before have to go.
        toasts.clear();
        document = R"({"version":"1.1.0","windowsUpdateUrl":")" + url + R"("})";
        check();
        service->dialog().update();
        EXPECT_FALSE(service->dialog().isOpen());
        time.advance(300ms);
        settle();
        // Here the address is judged only after the dialog has closed and the opening toast was
        // shown, so the user gets two messages in this order.
        EXPECT_EQ(toasts, (QStringList{QStringLiteral("正在打开下载页面..."), QStringLiteral("打开下载链接失败")}));
    }
    // Checked before the handler is replaced below, since the new one records nothing.
    EXPECT_TRUE(launched.isEmpty());

    // Our own page that the desktop refuses to open: the same.
    launcher.setMethodCallHandler([](zf::MethodCall) -> QCoro::Task<zf::MethodResult> {
        co_return zf::MethodResult::error(QStringLiteral("INVALID_URL"), QStringLiteral("Cannot open"));
    });
    toasts.clear();
    document = R"({"version":"1.1.0","windowsUpdateUrl":"https://download.zorkamo.com/zorkamo.tar.gz"})";
    check();
    service->dialog().update();
    time.advance(300ms);
    // Two toasts mark the end of the attempt: the opening one and then the failure reported by the
    // channel.
    ASSERT_TRUE(zt::runUntil([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last(), QStringLiteral("打开下载链接失败"));
}

TEST_F(UpdateServiceTest, AMissingOrSlowDocumentShowsNothing)
{
    // A missing document is asked for once: asking again would bring the same 404.
    website.setFault(QStringLiteral("/gx.json"), zt::StandInFault{404});
    bool missing = false;
    // The check is started without waiting for it; the flag tells when it has ended while runUntil
    // keeps the event loop going.
    service->checkAndHandleUpdate().then([&] { missing = true; });
    ASSERT_TRUE(zt::runUntil([&] { return missing; }));
    EXPECT_EQ(website.countFor(QStringLiteral("/gx.json")), 1);
    EXPECT_FALSE(service->dialog().isOpen());

    // A failing server: the client's own retries after 2 s and 4 s come first, well within the
    // 10 s limit. Time moves only once the client waits for it: the request and the connectivity
    // probe before each wait take real time, which a busy machine may stretch.
    website.clearRequests();
    // The requests were cleared just before, so the count below holds only this part: the first
    // request and two retries make 3.
    website.setFault(QStringLiteral("/gx.json"), zt::StandInFault{500});
    bool failing = false;
    service->checkAndHandleUpdate().then([&] { failing = true; });
    for (const auto wait : {2000ms, 4000ms}) {
        ASSERT_TRUE(zt::runUntil([&] { return time.clock.hasTimerDueIn(wait); })) << wait.count();
        EXPECT_FALSE(failing);
        time.advance(wait);
    }
    ASSERT_TRUE(zt::runUntil([&] { return failing; }));
    EXPECT_EQ(website.countFor(QStringLiteral("/gx.json")), 3);
    EXPECT_FALSE(service->dialog().isOpen());

    website.setFault(QStringLiteral("/gx.json"), zt::StandInFault{{}, {}, 0ms, true});
    bool done = false;
    service->checkAndHandleUpdate().then([&] { done = true; });
    ASSERT_TRUE(zt::runUntil([&] { return website.heldCount() == 1; }));
    // One millisecond short of the 10 s limit the check must still be waiting; the next
    // millisecond ends it.
    time.advance(9999ms);
    zt::processEvents();
    EXPECT_FALSE(done);
    time.advance(1ms);
    ASSERT_TRUE(zt::runUntil([&] { return done; }));
    EXPECT_FALSE(service->dialog().isOpen());
    // The reply now arrives after the check has given up, and must not open a dialog after all.
    website.releaseHeld();
    settle();
    EXPECT_FALSE(service->dialog().isOpen());
}

// The configuration endpoint, answered on the test's backend.
class AppConfigServiceTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        backend.replaceRoute(QStringLiteral("POST"), QString::fromLatin1(AppConfigService::path), [](const zt::RecordedRequest &) {
            return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":{"latestVersion":"1.1.0",
                "userDto":{"userId":"42","nickname":"Ира"}}})");
        });
        service = zf::Container::instance().put<AppConfigService>(std::make_unique<AppConfigService>());
    }
    // Counts what really reached the backend, so a call that was throttled or skipped does not
    // show up here.
    int sent() const { return backend.countFor(QString::fromLatin1(AppConfigService::path)); }
    // Returns only when the call has ended, so it suits calls whose reply is not held, or those
    // that are skipped.
    void request(bool force = false) { ASSERT_TRUE(zt::awaitVoid(service->requestAppConfig(force))); }
    AppConfigService *service = nullptr;
};

TEST_F(AppConfigServiceTest, ThrottleForceAndInFlight)
{
    request();
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("Ира"));
    EXPECT_FALSE(sp->getString(QStringLiteral("appConfig")).isEmpty());

    // Ten seconds are well inside the 300 s pause, so the plain call is dropped while the forced
    // one goes through.
    time.advance(10s);
    request();
    EXPECT_EQ(sent(), 1);
    request(true);
    EXPECT_EQ(sent(), 2);

    // While one runs, every other call is skipped, a forced one too.
    backend.setFault(QString::fromLatin1(AppConfigService::path), zt::StandInFault{{}, {}, 0ms, true});
    bool done = false;
    // Not awaited, because its reply is held; waiting here would never let the test reach
    // releaseHeld().
    service->requestAppConfig(true).then([&] { done = true; });
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    EXPECT_TRUE(service->inFlight());
    request(true);
    // The third request is the held one; the forced call made meanwhile returned without sending.
    EXPECT_EQ(sent(), 3);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return done; }));
    EXPECT_FALSE(service->inFlight());
    backend.clearFaults();

    // 300 s after the last start an unforced call goes out again, even after a failure.
    backend.setFault(QString::fromLatin1(AppConfigService::path), zt::StandInFault{500});
    time.advance(300s);
    request();
    // The client may repeat a request after a server error, so only a lower bound is certain. The
    // actual number is kept for the comparison below.
    EXPECT_GE(sent(), 4);
    const int afterFailure = sent();
    // One second short of the pause: the failed call counts as a start like any other, so the
    // plain call is still dropped.
    time.advance(299s);
    request();
    EXPECT_EQ(sent(), afterFailure);
}

// A service removed while its request runs: the configuration that then comes still reaches the
// stored user record, and the service that is gone is not touched.
TEST_F(AppConfigServiceTest, AnAnswerAfterTheServiceWentStillReachesTheUserRecord)
{
    backend.setFault(QString::fromLatin1(AppConfigService::path), zt::StandInFault{{}, {}, 0ms, true});
    bool done = false;
    service->requestAppConfig(true).then([&] { done = true; });
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    // From here on the service pointer must not be used; the rest of the test relies on the flag
    // and the user manager alone.
    zf::Container::instance().remove<AppConfigService>({}, true);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return done; }));
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("Ира"));
}

// A learner who signs out while the request runs stays signed out: the answer that comes after
// the sign-out is about the account that left, and its user record and token are not taken.
TEST_F(AppConfigServiceTest, AnAnswerAfterASignOutLeavesTheLearnerSignedOut)
{
    // Unlike the fixture's reply, this one also carries a token, so the test can tell whether it
    // was taken.
    backend.replaceRoute(QStringLiteral("POST"), QString::fromLatin1(AppConfigService::path), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":{"latestVersion":"1.1.0",
            "userDto":{"userId":"42","nickname":"Ира","sessionToken":"tok-42"}}})");
    });
    auto &users = UserManager::_instance();
    users.setSessionToken(QStringLiteral("tok-42"));
    backend.setFault(QString::fromLatin1(AppConfigService::path), zt::StandInFault{{}, {}, 0ms, true});
    bool done = false;
    service->requestAppConfig(true).then([&] { done = true; });
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    // The request is already at the backend and its reply still held, so the sign-out falls
    // between question and answer.
    users.signOut();
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return done; }));
    EXPECT_TRUE(users.getSessionToken().isEmpty());
    EXPECT_NE(users.userInfo.value().nickname, QStringLiteral("Ира"));
    // Only the parts about the user are dropped: the same answer still updates the stored
    // configuration.
    EXPECT_FALSE(sp->getString(QStringLiteral("appConfig")).isEmpty()) << "the configuration itself is still taken";
}

} // namespace
