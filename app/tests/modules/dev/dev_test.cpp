#include <QScopeGuard>

#include <gtest/gtest.h>

#include "ink_checks.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "signed_in_feature_test.h"
#include "speech_stack.h"
#include "text_fit.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "config/app_routes.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/theme_service.h"
#include "global/services/user_manager.h"
#include "modules/dev/dev_controller.h"
#include "modules/dev/dev_input_log.h"
#include "modules/dev/tts_test_state.h"
#include "modules/vocabulary_learning/completion/full_screen_confetti_widget.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "modules/share/share_utils.h"
#include "widgets/app_overlay.h"
#include "modules/settings/about/about_controller.h"
#include "modules/settings/about/about_settings.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_engine_factory.h"
#include "utils/completer.h"
#include "utils/log_utils.h"

#include "container.h"
#include "engine.h"
#include "router.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCode = QStringLiteral("246810");

TEST(DevTools, Ipv4Text)
{
    using Addresses = DevController::InterfaceAddresses;
    struct Case
    {
        Addresses interfaces;
        QString text;
    };
    const QHostAddress loopback(QStringLiteral("127.0.0.1"));
    const QHostAddress v6(QStringLiteral("fe80::1"));
    for (const Case &c : {Case{{}, ""},
                          Case{{{"lo", {loopback}}, {"eth0", {v6}}}, ""},
                          Case{{{"eth0", {QHostAddress(QStringLiteral("192.168.1.20")), v6}}, {"wlan0", {QHostAddress(QStringLiteral("10.0.0.7"))}}},
                               "eth0:192.168.1.20/wlan0:10.0.0.7/"}})
        EXPECT_EQ(DevController::describeIpv4(c.interfaces), c.text);
}

TEST(DevTools, AllowedBaseAddresses)
{
    struct Case
    {
        const char *url;
        bool allowed;
    };
    for (const Case &c : {Case{"https://api.zorkamo.com", true}, Case{"HTTPS://dev.zorkamo.com:8443", true},
                          Case{"http://127.0.0.1:9000", true}, Case{"http://localhost:9000", true}, Case{"http://[::1]:9000", true},
                          Case{"http://192.168.1.100:9000", false}, Case{"http://api.zorkamo.com", false},
                          Case{"ftp://127.0.0.1", false}, Case{"https://user:pw@api.zorkamo.com", false}, Case{"", false},
                          Case{"javascript:alert(1)", false}})
        EXPECT_EQ(DevController::isAllowedBaseUrl(QString::fromLatin1(c.url)), c.allowed) << c.url;
}

// What the log page shows and the share hands out: the secrets of any line read "***".
TEST(DevTools, LogsAreMasked)
{
    const QString log = QStringLiteral(
        "[HttpUtils] headers {session-token: tok-secret-123, userid: 10086, content-type: application/json}\n"
        "[Auth] body {\"email\":\"a@b.cn\",\"password\":\"pass-1234\",\"sessionToken\":\"tok-9\"}\n"
        "[Other] Session_Token=abc123&page=2\n"
        "[Vocabulary] 加载词书 3 本\n");
    const QString masked = DevController::maskedLog(log);
    for (const char *secret : {"tok-secret-123", "10086", "pass-1234", "tok-9", "abc123"})
        EXPECT_FALSE(masked.contains(QString::fromLatin1(secret))) << secret << "\n" << masked.toStdString();
    EXPECT_TRUE(masked.contains("content-type: application/json"));
    EXPECT_TRUE(masked.contains("page=2"));
    EXPECT_TRUE(masked.contains("[Vocabulary] 加载词书 3 本"));
    // The input test page logs how long the text is, never the text.
    EXPECT_EQ(DevInputLog::changeLine(QStringLiteral("密码hunter2")), "输入内容：9 个字符");
}

class DevPageTest : public zt::SignedInFeatureTest
{
protected:
    DevPageTest() : zt::SignedInFeatureTest(QSize(420, 900)) {}

    void SetUp() override
    {
        SignedInFeatureTest::SetUp();
        DeveloperAccessGate::instance().accessCode = kCode;
        Api::settings().package.versionName = QStringLiteral("1.4.0");
        Api::settings().package.buildNumber = QStringLiteral("140");
        AboutController::developerPage() = [] { DevPageWithBinding::open(); };
    }
    void TearDown() override
    {
        AboutController::developerPage() = [] { zf::Router::instance().to(Routes::dev); };
        SignedInFeatureTest::TearDown();
    }
    QString currentRoute() const { return zf::Router::instance().stack().back()->name(); }
    void shot(const char *name)
    {
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(name)))) << name;
    }
};

// "/dev" by name is refused until the about page's code was accepted in this run; after it the
// route and the direct page open.
TEST_F(DevPageTest, TheDeveloperPageOpensOnlyAfterTheCode)
{
    openRoute(Routes::home);
    zf::Router::instance().to(Routes::dev);
    settle();
    EXPECT_EQ(currentRoute(), Routes::notFound);
    EXPECT_FALSE(zf::Container::instance().isRegistered<DevController>());
    zf::Router::instance().back();
    settle();
    EXPECT_FALSE(DevPageWithBinding::open());
    EXPECT_FALSE(zf::Container::instance().isRegistered<DevController>());

    EXPECT_EQ(DeveloperAccessGate::instance().check(QStringLiteral("000000")), DeveloperAccessGate::Result::refused);
    EXPECT_FALSE(DeveloperAccessGate::instance().wasAccepted());
    time.advance(std::chrono::seconds(2));
    EXPECT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    AboutController::developerPage()();
    settle();
    pages().render();
    ASSERT_TRUE(zf::Container::instance().tryFind<DevController>());
    EXPECT_TRUE(zt::isShown(find("hostLine")));
    zf::Router::instance().back();
    settle();
    zf::Router::instance().to(Routes::dev);
    settle();
    pages().render();
    EXPECT_EQ(currentRoute(), Routes::dev);
    EXPECT_TRUE(zt::isShown(find("hostLine")));

    // Until a picture is picked the upload test shows the user's avatar, and follows the record.
    UserInfoBean user = UserManager::_instance().userInfo.value();
    user.avatar = QStringLiteral("/files/avatars/bear.png");
    UserManager::_instance().updateLoginUserInfo(user);
    pages().render();
    EXPECT_EQ(find("uploadImage")->property("url").toString(), QStringLiteral("/files/avatars/bear.png"));
    EXPECT_EQ(find("uploadImage")->property("filePath").toString(), QString());
}

// The host switch tells every observer, refuses a test server on plain http elsewhere than this
// machine, and the page shows what is in force.
TEST_F(DevPageTest, HostSwitch)
{
    openRoute(Routes::home);
    const QString production = Api::settings().defaultBaseUrl;
    Api::settings().baseUrl = QStringLiteral("https://elsewhere.zorkamo.com");
    QStringList heard;
    const int listening = DataObserveManager::_instance().addObserver([&heard](const QString &url) { heard << url; });
    const auto stopListening = qScopeGuard([listening] { DataObserveManager::_instance().removeObserver(listening); });
    DevSettings::settings().testServerUrl = QStringLiteral("http://127.0.0.1:9000");
    // The host's choice of renderer, with its reason, is listed beside the version.
    zf::setSceneGraphNote(QStringLiteral("Qt Quick software renderer (OpenGL is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser)"));
    const auto forgetNote = qScopeGuard([] { zf::setSceneGraphNote({}); });
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    pages().render();
    auto *c = zf::Container::instance().tryFind<DevController>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hostFlags(), (QList<bool>{false, false}));
    EXPECT_EQ(find("versionRow")->property("text").toString(), "app版本：1.4.0    versionCode：140");
    EXPECT_EQ(find("sceneGraphRow")->property("text").toString(),
              "渲染：Qt Quick software renderer (OpenGL is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser)");
    EXPECT_TRUE(zt::isShown(find("sceneGraphRow")));

    ASSERT_TRUE(pages().tap(find("hostSegment0")));
    EXPECT_EQ(Api::settings().baseUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(c->hostFlags(), (QList<bool>{true, false}));
    pages().render();
    EXPECT_EQ(find("hostLine")->property("text").toString(), "Host：http://127.0.0.1:9000");
    ASSERT_TRUE(c->switchHost(1));
    EXPECT_EQ(Api::settings().baseUrl, production);
    EXPECT_EQ(heard.mid(heard.size() - 2), (QStringList{"http://127.0.0.1:9000", production}));

    DevSettings::settings().testServerUrl = QStringLiteral("http://192.168.1.100:9000");
    const int before = int(heard.size());
    EXPECT_FALSE(c->switchHost(0));
    EXPECT_EQ(Api::settings().baseUrl, production);
    EXPECT_EQ(c->hostFlags(), (QList<bool>{false, true}));
    EXPECT_EQ(heard.size(), before);
    EXPECT_TRUE(toasts.last().startsWith("error:"));

    // Without the speech service the status says so in one line.
    const QVariantList lines = c->ttsStatusLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().toMap().value("text"), "状态: 混合TTS服务未初始化");
    shot("dev-page-light.png");
    theme->toggleTheme();
    shot("dev-page-dark.png");
}

// The IPv4 line is looked up again whenever the list shows a change (the host switched, the log
// list cleared), not only when the page opens.
TEST_F(DevPageTest, Ipv4LineFollowsEveryChangeOfTheList)
{
    openRoute(Routes::home);
    DevSettings::settings().testServerUrl = QStringLiteral("http://127.0.0.1:9000");
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    pages().render();
    auto *c = zf::Container::instance().tryFind<DevController>();
    ASSERT_TRUE(c);
    struct Case
    {
        const char *control;
        const char *address;
    };
    for (const Case &step : {Case{"hostSegment0", "192.168.7.10"}, Case{"hostSegment1", "192.168.7.11"}, Case{"clearLogs", "10.1.2.3"}}) {
        const QHostAddress address{QString::fromLatin1(step.address)};
        c->listInterfaces = [address] { return DevController::InterfaceAddresses{{QStringLiteral("eth9"), {address}}}; };
        ASSERT_TRUE(pages().tap(find(step.control))) << step.control;
        settle();
        pages().render();
        EXPECT_EQ(find("ipv4Line")->property("text").toString(), QStringLiteral("本机IPv4地址: eth9:") + step.address + u'/')
            << step.control;
    }
}

// The forced test holiday: the chips show only in debug mode; a chip makes its holiday current
// and turns selected, a tap on the selected chip changes nothing, "无" removes the forced one;
// debug mode off keeps it in the service but the chips go and today's holiday is current again.
TEST_F(DevPageTest, HolidayChipsForceATestHoliday)
{
    openRoute(Routes::home);
    auto *holidays = zf::Container::instance().tryFind<HolidayEggService>();
    ASSERT_TRUE(holidays);
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    pages().render();
    const auto selected = [this](int chip) { return find(QStringLiteral("holidayChip%1").arg(chip))->property("selected").toBool(); };
    const auto current = [holidays] { return holidays->currentHoliday() ? holidays->currentHoliday()->name : QString(); };
    const QString today = current();
    EXPECT_FALSE(zt::isShown(find("holidayChips")));

    ASSERT_TRUE(pages().tap(find("holidayDebug")));
    pages().render();
    EXPECT_TRUE(holidays->isDebugMode());
    ASSERT_TRUE(zt::isShown(find("holidayChips")));
    ASSERT_TRUE(pages().tap(find("holidayChip2")));
    pages().render();
    ASSERT_TRUE(holidays->currentHoliday());
    EXPECT_EQ(holidays->currentHoliday()->name, QStringLiteral("春节"));
    EXPECT_EQ(holidays->currentHoliday()->greeting, QStringLiteral("测试节日祝福语"));
    EXPECT_EQ(holidays->currentHoliday()->color, 0xFFFF0000u);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(0));
    ASSERT_TRUE(pages().tap(find("holidayChip2")));
    EXPECT_EQ(current(), QStringLiteral("春节")) << "the selected chip again changes nothing";

    ASSERT_TRUE(pages().tap(find("holidayDebug")));
    pages().render();
    EXPECT_FALSE(zt::isShown(find("holidayChips")));
    EXPECT_EQ(current(), today);
    EXPECT_TRUE(holidays->overrideHoliday().has_value());
    ASSERT_TRUE(pages().tap(find("holidayDebug")));
    pages().render();
    EXPECT_EQ(current(), QStringLiteral("春节"));
    ASSERT_TRUE(pages().tap(find("holidayChip0")));
    pages().render();
    EXPECT_FALSE(holidays->overrideHoliday().has_value());
    EXPECT_EQ(current(), today);
    EXPECT_EQ(selected(0), today.isEmpty());
    holidays->setDebugMode(false);
}

// On a 320 or 360 px phone, at the normal and at the largest text size, every text of the page
// reads whole: none is cut with an ellipsis, none runs past the window or out of the tile, box or
// pill button it stands in, and the holiday switch's texts stay beside the switch. The log tile,
// the chips and the speech status lines are shown.
TEST_F(DevPageTest, EveryEntryReadsWholeOnAPhoneAtEveryTextSize)
{
    openRoute(Routes::home);
    LogWriteUtils::getIns().init();
    LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("a line for the log list"));
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Where a text's lines are drawn, placed by its alignment across.
    const auto drawn = [&sceneBox](QQuickItem *text) {
        const QRectF own = sceneBox(text);
        const qreal width = std::min(own.width(), text->property("contentWidth").toReal());
        qreal x = own.left();
        if (text->property("horizontalAlignment").toInt() == Qt::AlignHCenter)
            x = own.center().x() - width / 2;
        else if (text->property("horizontalAlignment").toInt() == Qt::AlignRight)
            x = own.right() - width;
        return QRectF(x, own.top(), width, text->property("contentHeight").toReal());
    };
    struct Case
    {
        int width;
        double scale;
    };
    for (const Case &c : {Case{320, 1.0}, Case{320, 1.6}, Case{360, 1.6}}) {
        SCOPED_TRACE(testing::Message() << c.width << " px at " << c.scale);
        pages().resize(QSize(c.width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), c.scale));
        ASSERT_TRUE(DevPageWithBinding::open());
        settle();
        auto *dev = zf::Container::instance().tryFind<DevController>();
        ASSERT_NE(dev, nullptr);
        ASSERT_TRUE(dev->hasLogFiles());
        dev->setHolidayDebugMode(true);
        settle();
        pages().render();
        QQuickItem *list = find(QStringLiteral("devList"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("holidayChips"))));
        EXPECT_EQ(zt::clippedTexts(list).join(u'|').toStdString(), "");
        QStringList past;
        for (QQuickItem *text : zt::visibleTextItems(list)) {
            const QRectF lines = drawn(text);
            const QString shown = text->property("text").toString();
            if (lines.left() < -0.5 || lines.right() > c.width + 0.5)
                past << shown + QStringLiteral(" runs past the window");
            // The nearest tile, box, chip or pill it stands in.
            for (QQuickItem *box = text->parentItem(); box && box != list; box = box->parentItem()) {
                if (box->inherits("QQuickRectangle")) {
                    if (!sceneBox(box).adjusted(-0.5, -0.5, 0.5, 0.5).contains(lines))
                        past << shown + QStringLiteral(" runs out of its box");
                    break;
                }
            }
        }
        const qreal switchLeft = sceneBox(find(QStringLiteral("holidayDebug"))).left();
        for (const QString &beside : {QStringLiteral("启用调试模式"), QStringLiteral("强制覆盖真实日期逻辑")}) {
            for (QQuickItem *text : zt::visibleTextItems(list))
                if (text->property("text").toString() == beside && drawn(text).right() > switchLeft + 0.5)
                    past << beside + QStringLiteral(" runs under the switch");
        }
        EXPECT_EQ(past.join(u'|').toStdString(), "");
        zf::Router::instance().back();
        settle();
    }
}

// The log list is ordered by the entries' change time, newest first, not by their modification
// time: a file whose modification time was set back was still changed last.
TEST_F(DevPageTest, LogFilesNewestChangeFirst)
{
    LogWriteUtils::getIns().init();
    const QDir folder(LogWriteUtils::getIns().logDirPath);
    ASSERT_TRUE(folder.exists());
    const QString older = folder.filePath(QStringLiteral("01-01_00_00.txt"));
    const QString newer = folder.filePath(QStringLiteral("01-01_00_01.txt"));
    for (const QString &path : {newer, older}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("line\n");
    }
    // Setting the modification time back changes the file now; it is set again until its change
    // time is a whole millisecond past the other file's, which the list compares.
    const auto changedAt = [](const QString &path) { return QFileInfo(path).metadataChangeTime().toMSecsSinceEpoch(); };
    for (int tries = 0; tries < 1'000'000 && changedAt(newer) <= changedAt(older); ++tries) {
        QFile file(newer);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    ASSERT_GT(changedAt(newer), changedAt(older));
    ASSERT_LT(QFileInfo(newer).lastModified(), QFileInfo(older).lastModified());
    DevController dev;
    dev.onInit();
    settle();
    const QStringList paths = dev.logFileList();
    ASSERT_TRUE(paths.contains(newer) && paths.contains(older)) << paths.join(u' ').toStdString();
    EXPECT_LT(paths.indexOf(newer), paths.indexOf(older));
    QFile::remove(older);
    QFile::remove(newer);
}

// The log list opens a file masked; a path outside the log folder is not read.
TEST_F(DevPageTest, LogFilesAreShownMasked)
{
    openRoute(Routes::home);
    LogWriteUtils::getIns().init();
    LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("headers {session-token: tok-secret-123}"));
    // Longer than the page, for its buttons to the end and back.
    for (int line = 0; line < 200; ++line)
        LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("第 %1 行").arg(line));
    LogWriteUtils::getIns().flush();
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    auto *c = zf::Container::instance().tryFind<DevController>();
    ASSERT_TRUE(c);
    ASSERT_FALSE(c->logFileList().isEmpty());
    const QString text = c->readLog(c->logFileList().first());
    EXPECT_TRUE(text.contains("session-token: ***")) << text.toStdString();
    EXPECT_FALSE(text.contains("tok-secret-123"));
    QTemporaryDir elsewhere;
    QFile other(elsewhere.filePath("other.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("secret");
    other.close();
    EXPECT_EQ(c->readLog(other.fileName()), "null");
    EXPECT_EQ(c->readLog(c->logFileList().first() + "/../../etc/passwd"), "null");

    pages().render();
    ASSERT_TRUE(pages().tap(find("logFilesHeader")));
    pages().render();
    ASSERT_TRUE(pages().tap(find("logFile0")));
    ASSERT_TRUE(zt::runUntil([c] { return !c->isLoadingLog(); }));
    settle();
    pages().render();
    QQuickItem *shown = find("logText");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->property("text").toString().contains("session-token: ***"));
    // It opens at its top; the lower button scrolls to its end, the upper one back to the top.
    QQuickItem *body = find("logBody");
    ASSERT_TRUE(body);
    const auto contentY = [body] { return body->property("contentY").toReal(); };
    const qreal end = body->property("contentHeight").toReal() - body->height();
    ASSERT_GT(end, 0);
    EXPECT_EQ(contentY(), 0);
    shot("dev-log-page-light.png");
    ASSERT_TRUE(pages().tap(find("scrollToBottom")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(contentY() - end) < 0.5; }, 3000)) << contentY() << " of " << end;
    ASSERT_TRUE(pages().tap(find("scrollToTop")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(contentY()) < 0.5; }, 3000)) << contentY();
}

// A scroll of the reader's own during the glide to the top ends the glide: the log stays where the
// reader took it instead of being pulled on to its top.
TEST_F(DevPageTest, AScrollDuringTheLogsGlideEndsTheGlide)
{
    openRoute(Routes::home);
    LogWriteUtils::getIns().init();
    for (int line = 0; line < 300; ++line)
        LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("第 %1 行").arg(line));
    LogWriteUtils::getIns().flush();
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    auto *c = zf::Container::instance().tryFind<DevController>();
    ASSERT_TRUE(c);
    pages().render();
    ASSERT_TRUE(pages().tap(find("logFilesHeader")));
    pages().render();
    ASSERT_TRUE(pages().tap(find("logFile0")));
    ASSERT_TRUE(zt::runUntil([c] { return !c->isLoadingLog(); }));
    settle();
    pages().render();
    QQuickItem *body = find("logBody");
    ASSERT_TRUE(body);
    const auto contentY = [body] { return body->property("contentY").toReal(); };
    const qreal end = body->property("contentHeight").toReal() - body->height();
    ASSERT_GT(end, body->height());
    // Half way down the log, the reader asks for the top and at once turns the wheel on towards the
    // end.
    body->setProperty("contentY", end / 2);
    pages().render();
    ASSERT_TRUE(pages().tap(find("scrollToTop")));
    const QPointF at = body->mapToScene(QPointF(body->width() / 2, body->height() / 2));
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, pages().window().mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&pages().window(), &wheel);
    }
    // Wherever the wheel took it, once the glide would long have ended.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(1200));
    pages().render();
    EXPECT_GT(contentY(), 1) << "the glide pulled the log on to its top against the wheel";
}

// Opening a log shows the loading box in the text's place until its file is read; a log opened
// again before the first read answered shows the newer read's text, not the late answer.
TEST_F(DevPageTest, TheLogPageShowsTheLoadingBoxUntilTheFileIsRead)
{
    openRoute(Routes::home);
    LogWriteUtils::getIns().init();
    LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("一行"));
    LogWriteUtils::getIns().flush();
    ASSERT_EQ(DeveloperAccessGate::instance().check(kCode), DeveloperAccessGate::Result::accepted);
    ASSERT_TRUE(DevPageWithBinding::open());
    settle();
    auto *c = zf::Container::instance().tryFind<DevController>();
    ASSERT_TRUE(c);
    QList<tts::TtsCompleter<std::optional<QString>>> reads;
    c->readLogFile = [&reads](QString) {
        reads.append(tts::TtsCompleter<std::optional<QString>>());
        return reads.last().future();
    };
    pages().render();
    ASSERT_TRUE(pages().tap(find("logFilesHeader")));
    pages().render();
    const auto openLog = [&] {
        ASSERT_TRUE(pages().tap(find("logFile0")));
        settle();
        pages().render();
        EXPECT_TRUE(zt::isShown(find("logLoading")));
        EXPECT_FALSE(zt::isShown(find("logBody")));
    };
    openLog();
    ASSERT_EQ(reads.size(), 1);
    zf::Router::instance().back();
    settle();
    openLog();
    ASSERT_EQ(reads.size(), 2);

    reads[1].complete(QStringLiteral("第二次 session-token: tok-2"));
    ASSERT_TRUE(zt::runUntil([c] { return !c->isLoadingLog(); }));
    pages().render();
    EXPECT_FALSE(zt::isShown(find("logLoading")));
    ASSERT_TRUE(zt::isShown(find("logBody")));
    EXPECT_EQ(find("logText")->property("text").toString(), QStringLiteral("第二次 session-token: ***"));
    reads[0].complete(QStringLiteral("第一次"));
    settle();
    pages().render();
    EXPECT_EQ(find("logText")->property("text").toString(), QStringLiteral("第二次 session-token: ***"));
    // A file that cannot be read shows "null".
    reads.clear();
    zf::Router::instance().back();
    settle();
    openLog();
    ASSERT_EQ(reads.size(), 1);
    reads[0].complete(std::nullopt);
    ASSERT_TRUE(zt::runUntil([c] { return !c->isLoadingLog(); }));
    pages().render();
    EXPECT_EQ(find("logText")->property("text").toString(), QStringLiteral("null"));
}

} // namespace

// Sharing a log file offers a masked copy with the sheet's subject and text, logs what the sheet
// answered (or why it could not be offered) and shows no toast.
class RecordingSheet : public ShareSheet
{
public:
    QCoro::Task<QString> open(ShareRequest request) override
    {
        requests << request;
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        co_return answer;
    }
    QList<ShareRequest> requests;
    QString answer;
    QString failure;
};

TEST_F(DevPageTest, ShareLogFileOffersAMaskedCopyAndLogsTheOutcome)
{
    LogWriteUtils::getIns().init();
    LogUtils::printLog(QStringLiteral("Test"), QStringLiteral("headers {session-token: tok-secret-123}"));
    LogWriteUtils::getIns().flush();
    DevController dev;
    dev.onInit();
    settle();
    ASSERT_FALSE(dev.logFileList().isEmpty());
    const QString path = dev.logFileList().first();
    const auto logSince = [](qint64 from) {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        file.seek(from);
        return QString::fromUtf8(file.readAll());
    };
    struct Case
    {
        const char *name;
        QString answer, failure, logged;
    };
    const Case cases[] = {
        {"copied", QStringLiteral("copied"), QString(), QStringLiteral("shareLogFile result copied")},
        {"dismissed", QStringLiteral("dismissed"), QString(), QStringLiteral("shareLogFile result dismissed")},
        {"not offered", QString(), QStringLiteral("no window"), QStringLiteral("shareLogFile error no window")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = std::make_shared<RecordingSheet>();
        sheet->answer = c.answer;
        sheet->failure = c.failure;
        ShareUtils::setShareSheet(sheet);
        auto restore = qScopeGuard([] { ShareUtils::setShareSheet(nullptr); });
        const qint64 from = QFile(LogWriteUtils::getIns().logFilePath).size();
        const int toastsBefore = toasts.size();
        dev.shareLogFile(path);
        settle();
        ASSERT_EQ(sheet->requests.size(), 1);
        const ShareRequest &offered = sheet->requests.first();
        EXPECT_EQ(offered.subject, QStringLiteral("分享日志文件"));
        EXPECT_EQ(offered.text, QStringLiteral("这是一个日志文件"));
        EXPECT_EQ(offered.mimeType, QStringLiteral("text/plain"));
        ASSERT_EQ(offered.files.size(), 1);
        EXPECT_NE(offered.files.first(), path) << "the log file itself never leaves";
        QFile copy(offered.files.first());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QString shared = QString::fromUtf8(copy.readAll());
        EXPECT_TRUE(shared.contains(QStringLiteral("session-token: ***")));
        EXPECT_FALSE(shared.contains(QStringLiteral("tok-secret-123")));
        const QString log = logSince(from);
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
        EXPECT_EQ(toasts.size(), toastsBefore) << toasts.join(u' ').toStdString();
    }
}

// The milestone dialog tests: one dialog with the test milestone whose share shows
// "测试分享完成"; three queued each press; clearing drops those not yet shown.
TEST_F(DevPageTest, MilestoneDialogTests)
{
    DevController dev;
    QList<LearningMilestone> shown;
    std::function<void()> share;
    auto restore = qScopeGuard([saved = MilestoneUnlockDialog::presenter()] { MilestoneUnlockDialog::presenter() = saved; });
    MilestoneUnlockDialog::presenter() = [&](const LearningMilestone &milestone, std::function<void()> shareDone,
                                             std::function<void()> closed) {
        shown.append(milestone);
        share = std::move(shareDone);
        return closed;
    };

    auto pending = zt::start(asBool(dev.testSingleMilestoneDialog()));
    ASSERT_TRUE(zt::runUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.front().id, QStringLiteral("test_single"));
    EXPECT_EQ(shown.front().title, QStringLiteral("七日坚持"));
    EXPECT_EQ(shown.front().color, 0xFFFF7043u);
    share();
    MilestoneUnlockDialog::closeOpen();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:测试分享完成"))) << toasts.join(u' ').toStdString();

    MilestoneDialogQueue &queue = MilestoneDialogQueue::instance();
    queue.clear();
    shown.clear();
    MilestoneUnlockDialog::presenter() = [&](const LearningMilestone &milestone, std::function<void()>, std::function<void()>) {
        shown.append(milestone); // stays open: the queue waits on it
        return std::function<void()>();
    };
    dev.testMultipleMilestoneDialogs();
    dev.testMultipleMilestoneDialogs();
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:已添加 3 个测试成就到队列"))) << toasts.join(u' ').toStdString();
    ASSERT_TRUE(zt::runUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown.front().id, QStringLiteral("test_1"));
    EXPECT_EQ(queue.pending() + shown.size(), 6);
    dev.clearMilestoneQueue();
    EXPECT_EQ(queue.pending(), 0);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:成就弹窗队列已清空")));
    MilestoneUnlockDialog::closeOpen();
    settle();
    EXPECT_EQ(shown.size(), 1) << "a cleared queue shows nothing more";
}

// A speech service whose start found no engine factory (its start failed): the status says it is
// not ready and the speech test ends in its failure text, instead of reading a missing factory.
TEST_F(DevPageTest, SpeechServiceWithoutItsEngines)
{
    auto &container = zf::Container::instance();
    ASSERT_FALSE(container.isRegistered<TtsEngineFactory>());
    container.put(std::make_unique<HybridTtsService>());
    auto unregister = qScopeGuard([&container] { container.remove<HybridTtsService>(); });
    DevController dev;
    dev.onInit();

    EXPECT_EQ(dev.getAudioCacheStats(), (QVariantMap{{QStringLiteral("error"), QStringLiteral("混合TTS服务未初始化")}}));
    EXPECT_EQ(dev.ttsStatusLines().first().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("状态: 混合TTS服务未初始化"));
    driveVoid(dev.testTtsService());
    EXPECT_EQ(dev.ttsTestResult(), QStringLiteral("混合TTS测试异常: 混合TTS服务未初始化"));
    EXPECT_FALSE(dev.isTestingTts());
    driveVoid(dev.clearAudioCache());
    EXPECT_EQ(dev.ttsTestResult(), QStringLiteral("操作失败: 混合TTS服务未初始化"));
}

// The upload test: nothing picked says so and sends nothing; a pick that is no local file is
// ignored; a small picture is sent to the upload service.
TEST_F(DevPageTest, ImageUploadTest)
{
    DevController dev;
    const int before = backend.countFor(QStringLiteral("/api/file/upload"));
    const ImgUrlBean none = drive(dev.startUploadImg());
    EXPECT_EQ(none.status, -1);
    EXPECT_TRUE(toasts.contains(QStringLiteral("warning:请先点击头像选择图片"))) << toasts.join(u' ').toStdString();

    dev.onImagePicked(QUrl(QStringLiteral("https://example.com/a.png")));
    EXPECT_TRUE(dev.pickedImagePath().isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("small.png"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file));
    dev.onImagePicked(QUrl::fromLocalFile(file));
    EXPECT_EQ(dev.pickedImagePath(), file);
    const ImgUrlBean sent = drive(dev.startUploadImg());
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/file/upload")), before + 1);
    EXPECT_EQ(sent.status, 0) << sent.msg.toStdString();

    // A second tap on "上传图片" while the upload is on its way sends the picture once.
    backend.setFault(QStringLiteral("/api/file/upload"), zt::StandInFault{.hold = true});
    dev.requestUpload();
    dev.requestUpload();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    zt::runUntil([&] { return backend.heldCount() >= 2; }, std::chrono::milliseconds(500));
    backend.clearFaults();
    backend.releaseHeld();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/file/upload")), before + 2);
    // Once it has ended, the next tap sends again.
    ASSERT_TRUE(zt::runUntil([&] {
        dev.requestUpload();
        return backend.countFor(QStringLiteral("/api/file/upload")) >= before + 3;
    }));
}

// The confetti trigger puts a layer over the window and takes it away after two seconds.
TEST_F(DevPageTest, ConfettiLayerComesAndGoes)
{
    ASSERT_NE(loadSnippet("AppOverlay { anchors.fill: parent }"), nullptr);
    AppOverlay *overlay = AppOverlay::root();
    ASSERT_NE(overlay, nullptr);
    DevController dev;
    dev.triggerCheckInConfetti();
    EXPECT_TRUE(toasts.contains(QStringLiteral("info:🎉 彩带效果已触发"))) << toasts.join(u' ').toStdString();
    ASSERT_EQ(overlay->entries().size(), 1);
    auto *confetti = qobject_cast<FullScreenConfettiWidget *>(
        zt::findItem(overlay->entries().front(), QStringLiteral("devConfetti")));
    ASSERT_NE(confetti, nullptr);
    // The pieces start above the top and must fall on the window's own frames.
    const auto lowest = [confetti] {
        double y = -10;
        for (const ConfettiParticle &particle : confetti->particles())
            y = std::max(y, particle.y);
        return y;
    };
    const double before = lowest();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lowest() > before + 0.05; }, 3000)) << "the confetti does not move";
    time.advance(std::chrono::milliseconds(1900));
    zt::processEvents();
    EXPECT_EQ(overlay->entries().size(), 1);
    time.advance(std::chrono::milliseconds(200));
    zt::processEvents();
    EXPECT_TRUE(overlay->entries().isEmpty());
}

// The speech test page's text field carries its label "测试文本" above it.
TEST_F(DevPageTest, SpeechTestTextHasItsLabel)
{
    QQuickItem *page = loadSnippet("import Zorkamo.Dev\nTtsTestPage { controller: null; route: null }\n");
    ASSERT_NE(page, nullptr);
    QQuickItem *label = zt::findItem(page, QStringLiteral("ttsTextLabel"));
    QQuickItem *input = zt::findItem(page, QStringLiteral("ttsText"));
    ASSERT_TRUE(zt::isShown(label) && zt::isShown(input));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("测试文本"));
    EXPECT_EQ(input->property("placeholderText").toString(), QStringLiteral("输入要测试的文本..."));
    EXPECT_LE(label->mapToScene(QPointF(0, label->height())).y(), input->mapToScene(QPointF(0, 0)).y());
}

// The speech test's text box: what is typed is what the tests speak, a sample button replaces it
// (also after typing), and a long text keeps the box at three lines.
TEST_F(DevPageTest, SpeechTestTextBoxFollowsTypingAndTheSamples)
{
    QQuickItem *page = loadSnippet("import Zorkamo.Dev\nTtsTestPage { controller: null; route: null }\n");
    ASSERT_NE(page, nullptr);
    auto *tester = page->findChild<TtsTestState *>();
    ASSERT_NE(tester, nullptr);
    QQuickItem *input = zt::findItem(page, QStringLiteral("ttsText"));
    QQuickItem *box = zt::findItem(page, QStringLiteral("ttsTextBox"));
    ASSERT_TRUE(zt::isShown(input));
    pages().render();
    const qreal oneLine = box->height();
    ASSERT_TRUE(pages().tap(input));
    input->setProperty("cursorPosition", input->property("length"));
    const auto type = [this](const char *keys) {
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(&pages().window(), *key);
    };
    type(" abc");
    EXPECT_EQ(tester->text(), QStringLiteral("Привет! Как дела? abc"));
    for (const bool russian : {false, true, false}) {
        SCOPED_TRACE(russian);
        russian ? tester->useRussian() : tester->useChinese();
        const QString sample = russian ? QStringLiteral("Привет! Как дела?") : QStringLiteral("你好，这是语音测试。");
        EXPECT_EQ(input->property("text").toString(), sample);
        type("x");
        EXPECT_EQ(tester->text(), input->property("text").toString());
    }
    input->setProperty("text", QString(QStringLiteral("строка\n")).repeated(8));
    pages().render();
    EXPECT_EQ(tester->text(), input->property("text").toString());
    EXPECT_GT(box->height(), oneLine);
    EXPECT_LT(box->height(), 3.5 * oneLine) << "three lines, then it scrolls";
}

// The input test page: a tap beside its controls takes the focus from the field (the on-screen
// keyboard closes), a tap on the field gives it back.
TEST_F(DevPageTest, InputTestPageTapBesideTheControlsTakesTheFocus)
{
    QQuickItem *page = loadSnippet("import Zorkamo.Dev\nTestInputPage { route: null }\n");
    ASSERT_NE(page, nullptr);
    pages().render();
    QQuickItem *field = find("testInput");
    ASSERT_TRUE(zt::isShown(field));
    ASSERT_TRUE(pages().tap(field));
    ASSERT_TRUE(field->hasActiveFocus());
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(pages().window().width() / 2, pages().window().height() - 40));
    zt::processEvents();
    EXPECT_FALSE(field->hasActiveFocus());
    ASSERT_TRUE(pages().tap(field));
    EXPECT_TRUE(field->hasActiveFocus());
}

// The speech test's text and the input test's field read in either theme: their ink and fill
// follow the page's, not the controls style's.
TEST_F(DevPageTest, TheTestFieldsReadInBothThemes)
{
    const struct
    {
        const char *page;
        const char *field;
    } fields[] = {{"import Zorkamo.Dev\nTtsTestPage { controller: null; route: null }\n", "ttsText"},
                  {"import Zorkamo.Dev\nTestInputPage { route: null }\n", "testInput"}};
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const auto &row : fields) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << row.field);
            QQuickItem *page = loadSnippet(row.page);
            ASSERT_NE(page, nullptr);
            QQuickItem *field = zt::findItem(page, QString::fromLatin1(row.field));
            ASSERT_TRUE(zt::isShown(field));
            ASSERT_TRUE(pages().tap(field));
            field->setProperty("text", QStringLiteral("Привет! Как дела?"));
            pages().render();
            const QString fault = zt::readingFault(field, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
    }
}

class DevSpeechTest : public DevPageTest
{
protected:
    void SetUp() override
    {
        DevPageTest::SetUp();
        ASSERT_TRUE(speech.install(*sp));
    }
    zt::SpeechStack speech;
};

// The speech test page over the speech service: an empty text starts no playback; the Edge test
// makes edgeTts the engine of the whole application, which the engine line shows at once; a stop
// during a playback frees both playback buttons at once, and the playback's own outcome then
// replaces "播放已停止".
TEST_F(DevSpeechTest, SpeechTestPagePlaysStopsAndFollowsTheEngine)
{
    QQuickItem *page = loadSnippet("import Zorkamo.Dev\nTtsTestPage { controller: null; route: null }\n");
    ASSERT_NE(page, nullptr);
    auto *tester = page->findChild<TtsTestState *>();
    ASSERT_NE(tester, nullptr);
    EXPECT_EQ(find("ttsStatus")->property("text").toString(), QStringLiteral("状态: 准备就绪"));
    EXPECT_EQ(find("ttsEngine")->property("text").toString(), QStringLiteral("当前引擎: edgeTtsV2"));

    tester->setText(QString());
    tester->runSystemTest();
    tester->runEdgeTest();
    settle();
    EXPECT_EQ(tester->status(), QStringLiteral("准备就绪"));
    EXPECT_FALSE(tester->isTesting());
    EXPECT_EQ(speech.hybrid->currentEngine().value(), TtsEngineType::edgeTtsV2) << "an empty text changes no setting";

    tester->useRussian();
    EXPECT_EQ(find("ttsText")->property("text").toString(), QStringLiteral("Привет! Как дела?"));
    tester->runEdgeTest();
    EXPECT_EQ(speech.hybrid->currentEngine().value(), TtsEngineType::edgeTts);
    EXPECT_EQ(find("ttsEngine")->property("text").toString(), QStringLiteral("当前引擎: edgeTts"));
    EXPECT_EQ(tester->status(), QStringLiteral("使用Edge TTS播放..."));
    for (const char *button : {"testSystemTts", "testEdgeTts"})
        EXPECT_FALSE(find(button)->property("enabled").toBool()) << button;

    tester->runStop();
    ASSERT_TRUE(zt::runUntil([tester] { return !tester->isTesting(); }));
    EXPECT_EQ(tester->status(), QStringLiteral("播放已停止"));
    for (const char *button : {"testSystemTts", "testEdgeTts"})
        EXPECT_TRUE(find(button)->property("enabled").toBool()) << button;
    for (int step = 0; step < 300 && tester->status() == QStringLiteral("播放已停止"); ++step)
        settle(std::chrono::milliseconds(100));
    EXPECT_TRUE(tester->status().startsWith(QStringLiteral("Edge TTS播放"))) << tester->status().toStdString();
    EXPECT_FALSE(tester->isTesting());
}
