/*
 * Drives the program's root as a whole: the error filter and hooks, the start language, the
 * routes, and the pages shown for unknown, deep-link and language routes. The container, router,
 * preferences, translations and log writer are shared by the process, so the AppRoot fixture
 * resets them around its cases. A case usually starts the services, removes the registered one it
 * wants to watch, puts a fake in its place, loads a navigation host and then sends routes or
 * errors through. The fakes note what reaches them in lists, and the cases run the event loop
 * until those lists fill, since much of the work finishes after the call returns.
 */
#include "in_reach.h"
#include "screenshots.h"
#include <gtest/gtest.h>

#include "app.h"
#include "base/api/api.h"
#include "global/global.h"
#include "global/services/app_config_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/error_report_service.h"
#include "base/sp_service.h"
#include "main.h"
#include "config/app_routes.h"
#include "modules/switch_language/language_controller.h"
#include "translations/app_translations.h"
#include "translations/qt_translations.h"
#include "utils/log_utils.h"

#include "container.h"
#include "folders.h"
#include "harness.h"
#include "stand_in_backend.h"
#include "method_channel.h"
#include "navigation_host.h"
#include "page_harness.h"
#include "preferences_store.h"
#include "reactive.h"
#include "router.h"
#include "translations.h"
#include "uncaught_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QQuickItem>
#include <QQuickWindow>
#include <QFile>

namespace {

// The crash-reporting core as the host serves it, recording what reaches it.
struct FakeCrashCore
{
    // The platform end of the channel: it answers the calls that the program makes under the same
    // channel name.
    zf::MethodChannel channel{QStringLiteral("zorkamo/crash_reporting_core"), zf::MethodChannel::Side::Platform};
    QStringList recorded;
    FakeCrashCore()
    {
        // The handler captures `this`, so the object must stay where it was built. Each call is
        // answered with success, but only recordError leaves its message in the list.
        channel.setMethodCallHandler([this](zf::MethodCall call) -> QCoro::Task<zf::MethodResult> {
            if (call.method == QLatin1String("recordError"))
                recorded << call.arguments.toMap().value(QStringLiteral("message")).toString();
            co_return zf::MethodResult::success(true);
        });
    }
};

// Notes each report as "message|stack", or fails on request. The list is borrowed from the test,
// while the container owns the fake once it is put there.
struct FakeErrorReports : ErrorReportService
{
    QStringList *sent;
    bool fail = false;
    bool failOddly = false;
    explicit FakeErrorReports(QStringList *s) : sent(s) {}
    QCoro::Task<void> reportError(QString message, QString stack) override
    {
        // Checked before failOddly, so with both flags set the std::runtime_error is the one
        // thrown.
        if (fail)
            throw std::runtime_error("backend down");
        if (failOddly)
            throw 42; // not a std::exception: the report must still swallow it
        *sent << message + QLatin1Char('|') + stack;
        // Makes the function a coroutine: a throw above is then kept in the task and reaches the
        // caller at its co_await, not at the call itself.
        co_return;
    }
};

// Takes both entries of the service without opening anything. Links through the inner entry are
// noted with "inner:" in front, so a comparison with the plain link also proves that the public
// entry was used.
struct FakeDeepLinks : DeepLinkService
{
    QStringList handled;
    QCoro::Task<void> handleDeepLink(QString link) override
    {
        handled << link;
        co_return;
    }
    QCoro::Task<void> _handleDeepLink(QString link) override
    {
        handled << QStringLiteral("inner:") + link;
        co_return;
    }
};

// Gives a case temporary folders and fresh shared objects, and clears these again afterwards so
// that no route, service or language leaks into the next case.
class AppRoot : public ::testing::Test
{
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the folders exist for
    // the whole case, clean-up included.
    zt::TempFolders folders;

    void SetUp() override
    {
        zf::PreferencesStore::resetShared();
        // The log writer is shared by the process and would otherwise still hold the path that an
        // earlier case left in it.
        LogWriteUtils::getIns().logFilePath.clear();
        zf::Container::instance().reset();
        zf::Router::instance().reset();
    }
    void TearDown() override
    {
        zf::Router::instance().reset();
        zf::Container::instance().reset();
        // Runs the event loop briefly, so that work queued by the two resets can finish before the
        // preferences and translations are reset too.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(5));
        zf::PreferencesStore::resetShared();
        zf::Translations::instance().setLocale(std::nullopt);
        Strings::reset();
    }

    // Waits for the program's own initialisation and returns the preferences service, or null if
    // it was not registered. EXPECT is used because ASSERT cannot return from a function with a
    // result, so callers that need the pointer check it themselves.
    SpService *startServices()
    {
        EXPECT_TRUE(zt::awaitVoid(Global::init()));
        return zf::Container::instance().tryFind<SpService>();
    }

    // Joins the text of all files in the log folder. The writer is flushed first, since a line
    // still buffered would be missing; without a log folder the result is an empty string.
    QString logText() const
    {
        LogWriteUtils::getIns().flush();
        QString text;
        const QDir dir(zf::Folders::support() + QStringLiteral("/log"));
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
};

} // namespace

// Matching is by fragment and by exact case: "SocketException: refused" is ignored while
// "socketexception" is not, and an empty message is not ignored either.
TEST(ErrorFilter, IgnoresTheSixteenFragmentsCaseSensitively)
{
    const char *ignored[] = {
        "Bad state: Failed to load asset", "Exception: Codec failed to produce an image", "Could not decompress image",
        "SocketException: refused", "HttpException: Connection closed before full header", "HandshakeException",
        "Network is unreachable", "Connection reset by peer", "Operation timed out", "Failed host lookup: api",
        "DarwinAudioError", "AndroidAudioError", "MEDIA_ERROR_SERVER_DIED",
        "\"Foo\" not found. You need to call \"Container::put<Foo>()\" or \"Container::lazyPut<Foo>()\"",
    };
    for (const char *text : ignored)
        EXPECT_TRUE(AppMain::_shouldIgnoreError(QString::fromUtf8(text))) << text;
    for (const char *text : {"socketexception", "TypeError: null", ""})
        EXPECT_FALSE(AppMain::_shouldIgnoreError(QString::fromUtf8(text))) << text;

    // The container's own lookup failure carries the fragments the filter looks for.
    zf::Container::instance().reset();
    // Looks up a type in an empty container to get the real message of its exception. If the
    // container's wording changes, this check fails and shows that the filter must change with it.
    try {
        zf::Container::instance().find<FakeDeepLinks>();
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_TRUE(AppMain::_shouldIgnoreError(QString::fromUtf8(e.what()))) << e.what();
    }
}

// Takes errors through both hooks, before and after a report service exists, and compares what
// crash reporting and the report service each received.
TEST_F(AppRoot, ErrorHooksRecordAndReportOnlyWhatPassesTheFilter)
{
    // The result is not needed here; the call is made so that the hooks run with the log and the
    // container set up.
    startServices();
    // The deferred start-up list registers the backend's report service; the test puts its own.
    zt::runUntil([] { return zf::Container::instance().isRegistered<ErrorReportService>(); }, std::chrono::seconds(2));
    zf::Container::instance().remove<ErrorReportService>();
    FakeCrashCore crash;
    QStringList sent;
    // Before the error-report service exists: crash reporting only.
    EXPECT_TRUE(AppMain::onPlatformError(QStringLiteral("TypeError: early"), QStringLiteral("#0")));
    // onPlatformError returns before the recording is done. The fake service is put only after
    // this wait, so the early error cannot find it and end up in `sent`.
    zt::runUntil([&] { return crash.recorded.size() >= 1; }, std::chrono::seconds(2));
    auto *reports = zf::Container::instance().put<ErrorReportService>(std::make_unique<FakeErrorReports>(&sent));

    // An ignored error still returns true, which marks it as handled; it must then appear in
    // neither list.
    EXPECT_TRUE(AppMain::onPlatformError(QStringLiteral("SocketException: gone"), QStringLiteral("#0")));
    EXPECT_TRUE(AppMain::onPlatformError(QStringLiteral("TypeError: late"), QStringLiteral("#1")));
    zt::awaitVoid(AppMain::onUiFrameworkError(QStringLiteral("layout overflow"), QString()));
    // Of the four errors one is ignored, which leaves three for crash reporting. The early one had
    // no report service to go to, which leaves two for `sent`.
    zt::runUntil([&] { return crash.recorded.size() >= 3 && sent.size() >= 2; }, std::chrono::seconds(2));

    EXPECT_EQ(crash.recorded, (QStringList{QStringLiteral("TypeError: early"), QStringLiteral("TypeError: late"),
                                           QStringLiteral("layout overflow")}));
    // Crash reporting gets the errors in the order they were raised, but here the later one comes
    // first: it was awaited, while the report of "late" was still on its way. An empty stack
    // leaves nothing after the bar.
    EXPECT_EQ(sent, (QStringList{QStringLiteral("layout overflow|"), QStringLiteral("TypeError: late|#1")}));

    // A failing report service costs one file-only line, not another report.
    static_cast<FakeErrorReports *>(reports)->fail = true;
    // Awaited directly, so the log line has been written by the time logText() reads the files.
    zt::awaitVoid(AppMain::_reportToBackend(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(logText().contains(QStringLiteral("错误日志上报失败: backend down"))) << logText().toStdString();
    static_cast<FakeErrorReports *>(reports)->fail = false;
    // `fail` had to be cleared first, because it is tested before this flag. A thrown int has no
    // what(), so the log line falls back on "unknown error".
    static_cast<FakeErrorReports *>(reports)->failOddly = true;
    zt::awaitVoid(AppMain::_reportToBackend(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(logText().contains(QStringLiteral("错误日志上报失败: unknown error"))) << logText().toStdString();
}

// The start installs the UI-error hook: a page that fails to build is printed to the console,
// recorded as a fatal crash and sent to the backend; noise on the ignore list is none of these.
TEST_F(AppRoot, APageThatFailsToBuildIsPrintedRecordedAndReported)
{
    FakeCrashCore crash;
    // Starting the program replaces the process-wide handler, so the present one is kept here and
    // put back at the end for the cases that follow.
    const zf::UncaughtErrors::Handler previous = zf::UncaughtErrors::currentHandler();
    ASSERT_TRUE(zt::awaitVoid(AppMain::main(nullptr)));
    // The report service is registered some time after main() is done; removing it before then
    // would let the real one arrive later, beside or instead of the fake.
    zt::runUntil([] { return zf::Container::instance().isRegistered<ErrorReportService>(); }, std::chrono::seconds(2));
    zf::Container::instance().remove<ErrorReportService>();
    QStringList sent;
    zf::Container::instance().put<ErrorReportService>(std::make_unique<FakeErrorReports>(&sent));
    // Static because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture. The list would outlive the case, hence the clear() below.
    static QStringList console;
    console.clear();
    static QtMessageHandler before = nullptr;
    // The handler adds each message to the list and passes it on to the one that was there before.
    // `before` is still null until this assignment is done, which the check inside allows for.
    before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        console << message;
        if (before)
            before(type, context, message);
    });

    const QString failure = QStringLiteral("Page qrc:/BrokenPage.qml failed: Required property controller was not initialized");
    // The noise goes first: once the failure has arrived in both lists, a record of the noise
    // would have had its chance to arrive as well.
    zf::UiErrors::report(QStringLiteral("SocketException: page picture"));
    zf::UiErrors::report(failure);
    zt::runUntil([&] { return !crash.recorded.isEmpty() && !sent.isEmpty(); }, std::chrono::seconds(2));
    // The three process-wide hooks are put back or emptied before the expectations, so they are
    // restored even when one of these fails.
    qInstallMessageHandler(before);
    zf::UiErrors::setHandler({});
    zf::UncaughtErrors::setHandler(previous);

    EXPECT_EQ(crash.recorded, QStringList{failure});
    // The report carries the message with an empty stack, which leaves the bar at its end.
    EXPECT_EQ(sent, QStringList{failure + QLatin1Char('|')});
    // Exactly one console line may hold the failure; a second would mean that two places print it.
    EXPECT_EQ(console.filter(failure).size(), 1) << console.join('\n').toStdString();
    EXPECT_TRUE(console.filter(QStringLiteral("SocketException")).isEmpty()) << console.join('\n').toStdString();
}

// The same through the pages: a page that fails to build in the navigation host reaches the
// console once, from crash reporting, and a failure on the ignore list (here a page whose file
// name holds an ignored fragment) not at all.
TEST_F(AppRoot, APageFailingInTheNavigationHostIsPrintedOnceAndNoiseNotAtAll)
{
    FakeCrashCore crash;
    const zf::UncaughtErrors::Handler previous = zf::UncaughtErrors::currentHandler();
    ASSERT_TRUE(zt::awaitVoid(AppMain::main(nullptr)));
    zt::runUntil([] { return zf::Container::instance().isRegistered<ErrorReportService>(); }, std::chrono::seconds(2));
    zf::Container::instance().remove<ErrorReportService>();
    QStringList sent;
    zf::Container::instance().put<ErrorReportService>(std::make_unique<FakeErrorReports>(&sent));

    const QString folder = folders.root() + QStringLiteral("/pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Writes a page with a syntax error, a binding without a value, so that loading it must fail.
    // Both pages have the same content and differ in their file names alone.
    const auto write = [&](const QString &name) {
        QFile file(folder + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { width: }\n");
        return QUrl::fromLocalFile(file.fileName());
    };
    // "SocketException" in the name is enough for the filter, because the failure message names
    // the file.
    const QUrl noise = write(QStringLiteral("SocketExceptionPage.qml"));
    const QUrl broken = write(QStringLiteral("BrokenLessonPage.qml"));

    static QStringList console;
    console.clear();
    static QtMessageHandler before = nullptr;
    before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        console << message;
        if (before)
            before(type, context, message);
    });
    {
        // Lives in a block of its own, so the window is torn down while the console is still being
        // recorded and any line printed on the way counts too.
        zt::PageHarness harness(QSize(400, 800));
        ASSERT_NE(harness.loadNavigationHost(), nullptr) << harness.errors().join(u'\n').toStdString();
        // The ignored page goes first, so that its failure is already behind when the wait for the
        // real one ends.
        for (const QUrl &page : {noise, broken}) {
            zf::PageRequest request;
            request.page = page;
            request.name = QStringLiteral("/broken");
            zf::Router::instance().toPage(request);
            harness.render();
        }
        zt::runUntil([&] { return !crash.recorded.isEmpty() && !sent.isEmpty(); }, std::chrono::seconds(2));
    }
    qInstallMessageHandler(before);
    zf::UiErrors::setHandler({});
    zf::UncaughtErrors::setHandler(previous);

    // ASSERT because the next line reads element 0 of the list.
    ASSERT_EQ(crash.recorded.size(), 1) << crash.recorded.join(u'\n').toStdString();
    EXPECT_TRUE(crash.recorded[0].contains(QStringLiteral("BrokenLessonPage.qml"))) << crash.recorded[0].toStdString();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(console.filter(QStringLiteral("BrokenLessonPage.qml")).size(), 1) << console.join(u'\n').toStdString();
    EXPECT_TRUE(console.filter(QStringLiteral("SocketExceptionPage")).isEmpty()) << console.join(u'\n').toStdString();
}

// A QML warning must reach the log file and go no further, whereas a real error raised after it
// must reach both crash reporting and the backend.
TEST_F(AppRoot, AQmlWarningIsLoggedAndNeitherRecordedAsACrashNorReported)
{
    startServices();
    zt::runUntil([] { return zf::Container::instance().isRegistered<ErrorReportService>(); }, std::chrono::seconds(2));
    zf::Container::instance().remove<ErrorReportService>();
    FakeCrashCore crash;
    QStringList sent;
    zf::Container::instance().put<ErrorReportService>(std::make_unique<FakeErrorReports>(&sent));

    QQmlEngine engine;
    // Stops the engine from printing its warnings itself; they are still emitted as a signal.
    engine.setOutputWarningsToStandardError(false);
    AppMain::logQmlWarnings(engine);
    QQmlComponent component(&engine);
    // The name does not exist, so the binding raises a ReferenceError when it is evaluated. That
    // is a warning and not a load error: the item is still created, as the check below requires.
    component.setData("import QtQuick\nItem { width: undefinedNameOfThisTest.width }", QUrl());
    // Declared after the component and the engine, so it is destroyed before them.
    std::unique_ptr<QObject> item(component.create());
    ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    // The warning may take a moment to reach the file, so the log is read again and again until
    // the name turns up or two seconds are over.
    zt::runUntil([&] { return logText().contains(QStringLiteral("undefinedNameOfThisTest")); }, std::chrono::seconds(2));

    EXPECT_TRUE(logText().contains(QStringLiteral("undefinedNameOfThisTest is not defined"))) << logText().toStdString();
    // A real error after it is the first thing crash reporting sees.
    EXPECT_TRUE(AppMain::onPlatformError(QStringLiteral("TypeError: after"), QStringLiteral("#0")));
    // Both lists are awaited with the later error as a marker: had the warning been passed on, it
    // would stand in front of that error.
    zt::runUntil([&] { return !crash.recorded.isEmpty() && !sent.isEmpty(); }, std::chrono::seconds(2));
    EXPECT_EQ(crash.recorded, QStringList{QStringLiteral("TypeError: after")});
    EXPECT_EQ(sent, QStringList{QStringLiteral("TypeError: after|#0")});
}

// Checks texts that Qt itself supplies, and the default locale's date format, for the stored
// languages. One process goes through the rows in turn, so a change back and forth has to take
// effect without a restart.
TEST_F(AppRoot, QtsOwnDialogTextsFollowTheProgramsLanguage)
{
    auto *sp = startServices();
    ASSERT_NE(sp, nullptr);
    // Lambdas and not values, because the text has to be looked up anew after each configure().
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto filter = [] { return QCoreApplication::translate("FileDialog", "Filter"); };
    // The file dialog's dates as Qt writes them for the default locale.
    const auto date = [] { return QLocale().toString(QDate(2026, 12, 29), QLocale::ShortFormat); };
    struct Case { const char *stored; QString cancel; QString filter; QString date; };
    // An empty stored value gives the Chinese texts, as "cn" does. The 29th cannot be read as a
    // month, so the date shows plainly which order the locale uses: 2026/12/29 against 12/29/26.
    const Case cases[] = {
        {"", QStringLiteral("取消"), QStringLiteral("筛选"), QStringLiteral("2026/12/29")},
        {"cn", QStringLiteral("取消"), QStringLiteral("筛选"), QStringLiteral("2026/12/29")},
        {"en", QStringLiteral("Cancel"), QStringLiteral("Filter"), QStringLiteral("12/29/26")},
    };
    for (const auto &c : cases) {
        // Stored before configure(), which is the call that applies the language here.
        zt::await(sp->setString(QStringLiteral("locale"), QString::fromUtf8(c.stored)));
        App::configure();
        EXPECT_EQ(cancel(), c.cancel) << c.stored << " (catalogue folder " << QtTranslations::folder().toStdString() << ")";
        EXPECT_EQ(filter(), c.filter) << c.stored;
        EXPECT_EQ(date(), c.date) << c.stored;
    }
}

// Looks at what stands in the container right after the start, with no page loaded.
TEST_F(AppRoot, StartUpRegistersTheCoreServicesAndTheLearningCompletedFlag)
{
    ASSERT_NE(startServices(), nullptr);
    // The flag is found by type and name together, so both must match where it is registered; an
    // Observable<bool> under another name would not be found.
    auto *flag = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->value());
    EXPECT_EQ(Api::settings().package.installerStore, QStringLiteral("unknown"));
}

// "cn" and "en" map to full locales; an empty value and an unknown one, such as "fr", fall back on
// the system's locale and not on a fixed language.
TEST_F(AppRoot, StoredLocaleChoosesTheStartLanguage)
{
    auto *sp = startServices();
    ASSERT_NE(sp, nullptr);
    struct Case { const char *stored; QString expected; };
    const Case cases[] = {
        {"cn", QStringLiteral("zh_CN")},
        {"en", QStringLiteral("en_US")},
        {"", QLocale::system().name()},
        {"fr", QLocale::system().name()},
    };
    for (const auto &c : cases) {
        zt::await(sp->setString(QStringLiteral("locale"), QString::fromUtf8(c.stored)));
        // Read again for each row without a configure() in between, so getLanguage() has to look
        // at the stored value at the time of the call.
        EXPECT_EQ(App::getLanguage().name(), c.expected) << c.stored;
    }
}

TEST(Routes, LoginThenEncodesTheWantedLocation)
{
    // The wanted location, its own query included, becomes a single parameter value: "/" turns
    // into %2F, "?" into %3F and "=" into %3D, so they cannot be taken for parts of the login
    // route.
    EXPECT_EQ(Routes::loginThen(QStringLiteral("/translate?text=abc")), QStringLiteral("/login?then=%2Ftranslate%3Ftext%3Dabc"));
    // A space is written as "+" and not as %20, so whoever decodes the value must turn "+" back
    // into a space.
    EXPECT_EQ(Routes::loginThen(QStringLiteral("/translate?text=a b")), QStringLiteral("/login?then=%2Ftranslate%3Ftext%3Da+b"));
    // Letters outside ASCII are encoded byte by byte from UTF-8, so с becomes %D1%81, while "~",
    // ".", "_" and "-" stay as they are.
    EXPECT_EQ(Routes::loginThen(QStringLiteral("/x?q=слово~._-")),
              QStringLiteral("/login?then=%2Fx%3Fq%3D%D1%81%D0%BB%D0%BE%D0%B2%D0%BE~._-"));
    EXPECT_EQ(Routes::grammarDetailWithId(QStringLiteral("42")), QStringLiteral("/grammarDetail/42"));
}

TEST_F(AppRoot, UnknownRoutesShowTheNotFoundPageAndItsButtonsGoHome)
{
    startServices();
    App::configure();
    // A start route no page claims.
    const QString unknown = QStringLiteral("/no-such-page");
    // Set before start(), which opens it once the host has been loaded.
    zf::Router::instance().setInitialRoute(unknown);
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr) << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    harness.render();
    // The not-found page does not rewrite the route: the router still reports the address that was
    // asked for.
    EXPECT_EQ(zf::Router::instance().currentRoute(), unknown);
    EXPECT_NE(harness.findByText(QStringLiteral("抱歉，您访问的页面不存在")), nullptr)
        << harness.visibleTexts().join(u'|').toStdString() << harness.errors().join(u'\n').toStdString();

    harness.screenshot(zt::screenshotPath(QStringLiteral("not_found_page.png")));

    // The only page: "返回上一页" replaces the stack by the home route.
    auto *back = harness.findByObjectName(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);
    // Emits the button's signal directly, so this case depends neither on its position nor on
    // whether it is in sight.
    QMetaObject::invokeMethod(back, "clicked");
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::home; }, std::chrono::seconds(2));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::home);
    // Depth 1 shows that home took the place of the unknown page and was not pushed over it.
    EXPECT_EQ(zf::Router::instance().depth(), 1);
}

// On a short window (a phone held sideways, a low desktop window) the not-found page shows from
// its icon and scrolls its two buttons into reach, opened there or with the window made short
// while it shows; the lower one still takes its tap.
TEST_F(AppRoot, OnAShortWindowTheNotFoundPagesButtonsComeIntoReach)
{
    startServices();
    App::configure();
    const QString unknown = QStringLiteral("/no-such-page");
    zf::Router::instance().setInitialRoute(unknown);
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr) << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    harness.render();
    QQuickWindow &window = harness.window();
    // Two sizes, each opened short and made short while open, give four rounds in the same window.
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            // For the second kind of round the window is first brought back to full size, since
            // the round before left it short.
            harness.resize(whileOpen ? QSize(800, 600) : size);
            // Opens the page anew: the round before ended on the home page by tapping the button.
            zf::Router::instance().offAll(unknown);
            ASSERT_TRUE(zt::runUntil([&] { return zt::isShown(zt::findShownItem(window.contentItem(), QStringLiteral("notFoundView"))); },
                                     std::chrono::seconds(2)));
            harness.render();
            if (whileOpen) {
                harness.resize(size);
                harness.render();
            }
            QQuickItem *view = zt::findShownItem(window.contentItem(), QStringLiteral("notFoundView"));
            QQuickItem *home = zt::findShownItem(view, QStringLiteral("homeButton"));
            QQuickItem *back = zt::findShownItem(view, QStringLiteral("backButton"));
            ASSERT_TRUE(home && back);
            // The first child stands for the icon at the top. It must be whole in sight before any
            // drag, so the page may not open scrolled down or with its top cut off.
            EXPECT_TRUE(zt::wholeInSight(view->childItems().first())) << "the page shows from its icon";
            // At most six drags of 80 pixels, fewer once the lower button is whole in sight. The
            // limit ends the loop on a page that does not scroll, and the checks below then fail.
            for (int drag = 0; drag < 6 && !zt::wholeInSight(back); ++drag) {
                harness.dragUp(view, 80, int(view->height() / 2));
                // Waits out movement that goes on after the drag, so that the position is measured
                // at rest.
                zt::runUntil([] { return false; }, std::chrono::milliseconds(400));
                harness.render();
            }
            // Measured after the last drag, so both buttons must be in sight at the same time and
            // not one after the other.
            EXPECT_TRUE(zt::wholeInSight(home)) << "返回首页 comes into reach";
            EXPECT_TRUE(zt::wholeInSight(back)) << "返回上一页 comes into reach";
            harness.tap(back);
            EXPECT_TRUE(zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::home; }, std::chrono::seconds(2)))
                << "返回上一页 takes its tap";
        }
    }
}

// The profile-completion placeholder shows its one line and a way back to the page that opened it
// (the settings page's profile row leads here; a desktop has no system back).
TEST_F(AppRoot, TheProfileCompletionPlaceholderLeadsBack)
{
    startServices();
    App::configure();
    // The not-found page serves as the page underneath, so there is something for the back arrow
    // to return to.
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr) << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    harness.render();
    zf::Router::instance().to(Routes::completeInfo);
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::completeInfo; }, std::chrono::seconds(2));
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::completeInfo);
    harness.render();
    QQuickItem *page = harness.findByText(QStringLiteral("用户信息完善页面 - 待实现"));
    ASSERT_NE(page, nullptr) << harness.visibleTexts().join(u'|').toStdString();
    // findByText gives the text item. The loop climbs to the ancestor that has a `route` property,
    // which is the page itself, so that the arrow is looked for inside this page and not in the
    // one below.
    while (page->parentItem() && !page->property("route").isValid())
        page = page->parentItem();
    QQuickItem *back = zt::findShownItem(page, QStringLiteral("backArrow"));
    ASSERT_NE(back, nullptr) << "no way back from the placeholder";
    harness.tap(back);
    // Waits until the route is no longer the placeholder, without naming the target, so a wrong
    // target shows up in the comparison below.
    zt::runUntil([] { return zf::Router::instance().currentRoute() != Routes::completeInfo; }, std::chrono::seconds(2));
    EXPECT_EQ(zf::Router::instance().currentRoute(), QStringLiteral("/no-such-page"));
    EXPECT_EQ(zf::Router::instance().depth(), 1);
}

// The page on top takes the keyboard as soon as it shows, under the root view as the program
// starts it (its content in a loader): the e-book reader's arrows and a page's Esc work without a
// click first.
TEST_F(AppRoot, ThePageOnTopHasTheKeyboardWithoutAClick)
{
    startServices();
    App::configure();
    zf::Router::instance().setInitialRoute(QStringLiteral("/no-such-page"));
    zt::PageHarness harness(QSize(800, 600));
    // Loads the real root view where the other cases load the bare navigation host, because the
    // loader around the content is part of what decides on the focus.
    ASSERT_NE(harness.load(QUrl(QStringLiteral("qrc:/Zorkamo/App/App.qml"))), nullptr)
        << harness.errors().join(u'\n').toStdString();
    zf::Router::instance().start();
    harness.render();
    // Looked up on every use, so the case keeps no pointer to an item that the loader might create
    // anew.
    const auto host = [&] { return qobject_cast<zf::NavigationHost *>(harness.findByObjectName(QStringLiteral("navigationHost"))); };
    ASSERT_NE(host(), nullptr);
    // True when the focused item is the top page or lies somewhere inside it; no focused item at
    // all counts as false.
    const auto topHasKeyboard = [&] {
        QQuickItem *top = host()->currentItem();
        QQuickItem *focused = harness.window().activeFocusItem();
        return top && focused && (focused == top || top->isAncestorOf(focused));
    };
    ASSERT_NE(host()->currentItem(), nullptr);
    EXPECT_TRUE(topHasKeyboard()) << "the first page";

    zf::Router::instance().to(Routes::switchLanguage);
    zt::runUntil([] { return zf::Router::instance().currentRoute() == Routes::switchLanguage; }, std::chrono::seconds(2));
    // The pushed page must have been drawn before the focus is read, since it takes the keyboard
    // when it shows.
    harness.render();
    EXPECT_TRUE(topHasKeyboard()) << "a page pushed over it";
}

TEST_F(AppRoot, DeepLinkRoutesAreHandedToTheDeepLinkService)
{
    startServices();
    App::configure();
    // The start-up sequence registers the application's own deep-link service; the test puts its own.
    zf::Container::instance().remove<DeepLinkService>();
    // The container returns the base type; the cast holds because the object put there on the same
    // line is a FakeDeepLinks.
    auto *links = static_cast<FakeDeepLinks *>(
        zf::Container::instance().put<DeepLinkService>(std::make_unique<FakeDeepLinks>()));
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr);

    const QString link = QStringLiteral("russian://dictionary?word=дом");
    zf::Router::instance().offAll(link);
    // Waits for two, because the second hand-over comes from the page and so later than the first.
    zt::runUntil([&] { return links->handled.size() >= 2; }, std::chrono::seconds(2));
    // Once by the routing callback, once by the not-found page, both through the public entry.
    EXPECT_EQ(links->handled, (QStringList{link, link}));

    links->handled.clear();
    zf::Router::instance().offAll(QStringLiteral("Russian://dictionary"));
    // Nothing is expected to happen, so there is no condition to wait for; 50 milliseconds give a
    // mistaken hand-over the time to appear.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(links->handled.isEmpty());
    harness.render();
    EXPECT_NE(harness.findByText(QStringLiteral("页面未找到")), nullptr);
}

// The not-found page hands a deep link on only once the window has drawn the page: the
// forwarding view is what the first frame shows after it, never work done before it.
TEST_F(AppRoot, ADeepLinkRouteIsHandedOnAfterThePagesFirstFrame)
{
    startServices();
    App::configure();
    zf::Container::instance().remove<DeepLinkService>();
    struct Recording : FakeDeepLinks
    {
        // -1 means that the page has not handed the link on yet. 0 would mean that it did so
        // before a frame was drawn, which is what the final check rules out.
        int framesAtHandOver = -1;
        const int *frames = nullptr;
        QCoro::Task<void> handleDeepLink(QString link) override
        {
            // The routing callback hands the link on at once; the not-found page after its frame.
            if (++calls == 2)
                framesAtHandOver = *frames;
            // Leaves the noting of the link to the base fake.
            co_await FakeDeepLinks::handleDeepLink(link);
        }
        int calls = 0;
    };
    auto *links = static_cast<Recording *>(zf::Container::instance().put<DeepLinkService>(std::make_unique<Recording>()));
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr);
    // Draws the host before the counter is connected, so that its own first frame is not counted.
    harness.render();
    int frames = 0;
    // Must be set before the route changes, because the second hand-over reads through this
    // pointer.
    links->frames = &frames;
    QObject::connect(&harness.window(), &QQuickWindow::frameSwapped, &harness.window(), [&frames] { ++frames; });

    zf::Router::instance().offAll(QStringLiteral("russian://dictionary?word=дом"));
    zt::runUntil([&] { return links->framesAtHandOver >= 0; }, std::chrono::seconds(2));
    // At least one and not exactly one: more frames may be drawn before the link is handed on.
    EXPECT_GE(links->framesAtHandOver, 1);
}

// After the hand-over the not-found page keeps its spinner while the service opens the page the
// link names, also when it does so a moment later; a failure of any kind, or a link that opens
// no page, brings the not-found view back.
TEST_F(AppRoot, TheForwardingViewLastsUntilTheLinkedPageOpensAndEndsOnAFailure)
{
    // Created before the services start, so that their timers and the page's run on the clock that
    // the case moves.
    zt::FakeTime time;
    startServices();
    App::configure();
    zf::Container::instance().remove<DeepLinkService>();
    struct Scripted : FakeDeepLinks
    {
        // What the service does at the page's hand-over. An exception thrown in it leaves through
        // the task, as a failure of the real service would.
        std::function<void()> handOver;
        // The routing callback hands the link on first, the page after its first frame: the
        // page's hand-over is the second of the case.
        QCoro::Task<void> handleDeepLink(QString link) override
        {
            handled << link;
            if (handled.size() == 2)
                handOver();
            co_return;
        }
    };
    auto *links = static_cast<Scripted *>(zf::Container::instance().put<DeepLinkService>(std::make_unique<Scripted>()));
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr);

    // Opens the linked page half a second after the hand-over, when handleDeepLink has long
    // returned: the end of the call must not be taken for a failure.
    const auto openLater = [] {
        zf::Clock::instance().singleShot(std::chrono::milliseconds(500), [] { zf::Router::instance().offAll(Routes::switchLanguage); });
    };
    struct Case
    {
        const char *name;
        std::function<void()> handOver;
        // Whether the spinner is still there 300 milliseconds after the hand-over; where it is
        // not, the not-found text must already show.
        bool forwardingAtOnce;
        bool opensPage;
    };
    // At 300 ms the first two rows still show the spinner, and the two that throw are back at the
    // not-found view. At 2000 ms the first row is on the language page and the second has given up
    // as well.
    const Case cases[] = {
        {"opens its page half a second later", openLater, true, true},
        {"opens no page", [] {}, true, false},
        {"throws an error", [] { throw std::runtime_error("bad link"); }, false, false},
        {"throws something else", [] { throw 42; }, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, because the script counts the entries to recognise the page's
        // hand-over as the second one.
        links->handled.clear();
        links->handOver = c.handOver;
        const QString link = QStringLiteral("russian://dictionary");
        zf::Router::instance().offAll(link);
        harness.render();
        // Moves the clock by nothing, which lets work that is already due run without using up any
        // of the waiting time measured below.
        time.advance(std::chrono::milliseconds(0));
        // The route change and the page both hand the link on.
        ASSERT_EQ(links->handled, (QStringList{link, link}));
        const auto forwarding = [&] {
            harness.render();
            return zt::isShown(harness.findByObjectName(QStringLiteral("forwardingView")));
        };
        // 300 ms lies before the 500 ms at which the late page opens, so the spinner is looked at
        // while that page is still to come.
        time.advance(std::chrono::milliseconds(300));
        EXPECT_EQ(forwarding(), c.forwardingAtOnce);
        EXPECT_EQ(harness.findByText(QStringLiteral("抱歉，您访问的页面不存在")) != nullptr, !c.forwardingAtOnce);
        // 300 and 1700 make 2000 ms since the hand-over: well past the late page, and long enough
        // for a link that opens nothing to be given up.
        time.advance(std::chrono::milliseconds(1700));
        if (c.opensPage) {
            EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::switchLanguage);
            // The checks below are about the not-found view, which this row has left.
            continue;
        }
        EXPECT_FALSE(forwarding());
        EXPECT_NE(harness.findByText(QStringLiteral("抱歉，您访问的页面不存在")), nullptr);
    }
}

TEST_F(AppRoot, LanguagePageSwitchesAndStoresTheLanguage)
{
    // The configuration service talks to a stand-in, on a clock the test moves.
    zt::FakeTime time;
    zt::StandInBackend backend;
    ASSERT_TRUE(backend.start());
    // Counts the configuration requests; the rest of the case is about when this number grows and
    // when it does not.
    int configRequests = 0;
    backend.replaceRoute(QStringLiteral("POST"), QString::fromLatin1(AppConfigService::path), [&](const zt::RecordedRequest &) {
        ++configRequests;
        return zt::StandInReply::json(R"({"code":2000,"msg":"ok","data":{}})");
    });
    // The addresses are set before the services start, so that their first requests already go to
    // the test backend.
    Api::settings().defaultBaseUrl = backend.baseUrl();
    Api::settings().baseUrl = backend.baseUrl();
    // The home page's update check reads its document here too, and finds nothing new.
    Api::settings().updateDocumentUrl = backend.baseUrl() + QStringLiteral("/gx.json");
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/gx.json"), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"version":"0.0.1"})");
    });

    auto *sp = startServices();
    // Starts from a known language, so that the change to English below is a real one.
    zt::await(sp->setString(QStringLiteral("locale"), QStringLiteral("cn")));
    App::configure();
    zt::PageHarness harness(QSize(800, 600));
    ASSERT_NE(harness.loadNavigationHost(), nullptr);
    // Home lies under the language page, which gives back() a page to return to and lets the home
    // page send its own configuration request first.
    zf::Router::instance().offAll(Routes::home);
    zf::Router::instance().to(Routes::switchLanguage);
    harness.render();
    EXPECT_NE(harness.findByText(QStringLiteral("语言切换")), nullptr) << harness.visibleTexts().join(u'|').toStdString()
                                                                     << harness.errors().join(u'\n').toStdString();

    // The controller comes with the page, so it is looked up after the page has been drawn.
    auto *controller = zf::Container::instance().tryFind<LanguageController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->language(), LanguageType::cn);
    controller->changeLanguage(LanguageType::en);
    harness.render();
    // Stored as soon as the language is changed, without leaving the page.
    EXPECT_EQ(sp->getString(QStringLiteral("locale")), QStringLiteral("en"));
    EXPECT_EQ(Strings::s().setting, QStringLiteral("setting"));
    // The open page itself has to change its title, not just a page opened afterwards.
    EXPECT_NE(harness.findByText(QStringLiteral("Switchlanguage")), nullptr) << harness.visibleTexts().join(u'|').toStdString();
    harness.screenshot(zt::screenshotPath(QStringLiteral("language_page.png")));

    // Leaving the page deletes its controller; a changed language asks for the configuration
    // again, once the service's interval since the home page's request has passed.
    auto *config = zf::Container::instance().tryFind<AppConfigService>();
    ASSERT_NE(config, nullptr);
    // Waits for the running request to end, so that the count taken next includes it and the one
    // more expected below can only be a new request.
    zt::runUntil([&] { return !config->inFlight(); }, std::chrono::seconds(5));
    const int before = configRequests;
    // One second over the interval, so that the request on leaving is not held back as too soon
    // after the last.
    time.advance(AppConfigService::minimumInterval + std::chrono::seconds(1));
    zf::Router::instance().back();
    EXPECT_TRUE(zt::runUntil([&] { return configRequests == before + 1; }, std::chrono::seconds(5)));
    // Gone together with its page; the next opening therefore starts with a new controller that
    // has seen no change.
    EXPECT_FALSE(zf::Container::instance().isRegistered<LanguageController>());
    zt::runUntil([&] { return !config->inFlight(); }, std::chrono::seconds(5));

    // Opening it again and leaving without a change asks for nothing.
    time.advance(AppConfigService::minimumInterval + std::chrono::seconds(1));
    zf::Router::instance().to(Routes::switchLanguage);
    zf::Router::instance().back();
    zt::runUntil([] { return false; }, std::chrono::milliseconds(50));
    // The interval had passed again, so a request would have been allowed: none came because the
    // language was left as it was.
    EXPECT_EQ(configRequests, before + 1);
}
