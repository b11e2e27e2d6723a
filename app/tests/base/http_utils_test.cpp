#include <gtest/gtest.h>

#include "compressed_body.h"

#include "base/http_utils.h"
#include "base/http_cancel_token.h"
#include "base/api/json_input.h"
#include "base/log_mask.h"
#include "global/global.h"
#include "developer_log.h"
#include "harness.h"
#include "stand_in_backend.h"
#include "translations.h"
#include "base/request_support.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>


using namespace std::chrono_literals;

namespace {

// An empty path or an unreadable file gives an empty text. That lets waitForLog poll before the
// logger has created its file.
QString readText(const QString &path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}


using zt::Pending;
using zt::start;

template<typename T>
Pending<T> finish(QCoro::Task<T> task)
{
    // The bound only ends a call that never finishes; a busy machine streams a refused reply slowly.
    auto pending = start(std::move(task));
    // Nothing in here moves the fake clock. A call that has to wait out a retry delay or a
    // time-out needs start() and time.advance() instead. When the bound passes, the check below
    // fails but the function still returns, with `value` unset if no result came.
    zt::runUntil([&] { return pending->done; }, 120s);
    EXPECT_TRUE(pending->done);
    return *pending;
}

class HttpUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        // The logger drops bursts and repeats per tag across tests: each test starts at its own hour.
        static int hour = 0;
        // The counter is static and outlives the fixture: the first test moves its clock on by one
        // hour, the second by two, the third by three.
        time.clock.setNow(time.clock.now().addSecs(3600 * ++hour));
        ASSERT_TRUE(backend.start());
        zt::addFoundationEndpoints(backend);
        Api::settings().baseUrl = backend.baseUrl();
        http.identity.sessionToken = [] { return QStringLiteral("tok-secret-123"); };
        http.identity.uuid = [] { return QStringLiteral("5f0c5d3e-1111-4222-8333-444455556666"); };
        http.identity.userId = [] { return std::optional<QString>(QStringLiteral("10086")); };
        // The two hooks write to one list, so a test can check the order in which the client calls
        // them as well as the fact that it did.
        http.signOut = [this] { events << QStringLiteral("signOut"); };
        http.openLogin = [this] { events << QStringLiteral("openLogin"); };
        Api::settings().package.packageName = QStringLiteral("com.zorkamo.app");
        Api::settings().package.versionName = QStringLiteral("2.3.0");
        Api::settings().package.buildNumber = QStringLiteral("230");
        Api::settings().package.installerStore.clear();
        // A signature has to be set for build-signature-hash to be sent, and kOwnOnly counts on
        // that header.
        Api::settings().package.buildSignature = QStringLiteral("build-sig");
    }
    void TearDown() override
    {
        // Puts back the settings that single tests change: the addresses, the probe host, the own
        // domain and the client's limits. GoogleTest runs TearDown after a failed ASSERT too, so a
        // test that stops halfway does not pass its settings on to the next one.
        Api::settings().baseUrl = Api::settings().defaultBaseUrl;
        Api::settings().connectivityProbeHost.clear();
        Api::settings().ownServiceDomain = QStringLiteral("zorkamo.com");
        Api::settings().package.buildSignature.clear();
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        http.limits = HttpUtils::Limits{};
    }
    QString logText() const { return readText(LogWriteUtils::getIns().logFilePath); }
    // Reads the whole file again on each try. Beyond checking the log, tests use it to learn how
    // far the client has got: once the line about a coming retry is there, the clock may be
    // advanced past the delay.
    bool waitForLog(const QString &text) { return zt::runUntil([&] { return logText().contains(text); }, 5s); }

    zt::TempFolders folders;
    zt::FakeTime time;
    zt::StandInBackend backend;
    HttpUtils &http = httpUtils();
    QStringList events;
};

// Headers that say who the user is and which machine and build this is. Tests expect them on
// requests to our own services and expect none of them elsewhere. userid also needs a signed-in
// user, and build-signature-hash a configured signature.
const QStringList kOwnOnly = {"session-token", "uuid", "userid", "device-name", "device-model",
                              "platform-system-version", "build-signature-hash"};
// The headers every request to our own services carries, whoever the user is.
const QStringList kCommon = {"app-id", "latitude", "longitude", "language", "platform-system", "package-name",
                             "version-name", "build-number", "apkModeIsRelease", "installer-store",
                             "request-timestamp", "timezone"};

TEST_F(HttpUtilsTest, OwnServiceGetsIdentityHeadersOtherHostsGetNone)
{
    auto own = finish(http.get(QStringLiteral("/api/ping")));
    ASSERT_TRUE(own.value && own.value->isOk());
    // Dereferencing needs a recorded request, which the assertion above has made sure of. The copy
    // stays as it is while later calls add to the backend's records.
    auto request = *backend.lastFor(QStringLiteral("/api/ping"));
    for (const QString &name : kOwnOnly)
        EXPECT_TRUE(request.hasHeader(name)) << name.toStdString();
    EXPECT_EQ(request.header("session-token"), "tok-secret-123");
    EXPECT_EQ(request.header("userid"), "10086");
    EXPECT_EQ(request.header("app-id"), "1");
    EXPECT_EQ(request.header("platform-system"), "windows");
    EXPECT_EQ(request.header("installer-store"), "unknown");
    EXPECT_EQ(request.header("package-name"), "com.zorkamo.app");
    // The hash is computed from the very stamp that is sent. A client that read the clock twice,
    // once for the header and once for the hash, could send a pair that does not match.
    const QString stamp = request.header("request-timestamp");
    EXPECT_EQ(stamp, QString::number(time.clock.nowMs()));
    EXPECT_EQ(request.header("build-signature-hash"), AppUtils::buildSignatureHash(stamp));
    EXPECT_EQ(request.header("timezone"), HttpUtils::timeZoneText(time.clock.now().offsetFromUtc()));

    // The radio directory and other outside hosts (same server, reached by another host name) get
    // the caller's headers and nothing of the app: no identity, language, place, package or time.
    RequestOptions radio{QStringLiteral("http://localhost:%1").arg(backend.port())};
    GetArgs<Json> args;
    args.options = radio;
    args.headers = {{QStringLiteral("User-Agent"), QStringLiteral("Directory-Client/1.0")},
                    {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    auto outside = finish(http.get(QStringLiteral("/api/ping"), args));
    ASSERT_TRUE(outside.value && outside.value->isOk()) << outside.value->statusMessage.toStdString();
    request = *backend.lastFor(QStringLiteral("/api/ping"));
    // The same names that were required of the first request are now required to be missing,
    // together with the common ones, so a header that slips through to an outside host is reported
    // by its name.
    for (const QString &name : kOwnOnly + kCommon)
        EXPECT_FALSE(request.hasHeader(name)) << name.toStdString();
    EXPECT_EQ(request.header("User-Agent"), "Directory-Client/1.0");
    EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST_F(HttpUtilsTest, SignedOutSendsEmptyTokenAndNoUserid)
{
    // The two ways of having no user differ on the wire. An empty token is still sent, as a header
    // without a value, while an absent user id leaves its header out altogether.
    http.identity.sessionToken = [] { return QString(); };
    http.identity.userId = [] { return std::optional<QString>(); };
    finish(http.get(QStringLiteral("/api/ping")));
    const auto request = *backend.lastFor(QStringLiteral("/api/ping"));
    EXPECT_TRUE(request.hasHeader("session-token"));
    EXPECT_EQ(request.header("session-token"), "");
    EXPECT_FALSE(request.hasHeader("userid"));
}

// The logging-only mark travels as a private header that the request hook takes off: no server
// ever sees it, whatever the call, and a caller's header of that name goes no further either. An
// outside host's reply is logged by its size, never its text.
TEST_F(HttpUtilsTest, LoggingOnlyMarkNeverLeavesTheProcessAndOutsideRepliesAreLoggedBySize)
{
    const QString outside = QStringLiteral("http://localhost:%1").arg(backend.port());
    const QString header = HttpUtils::onlyWriteLoggingHeader;
    QTemporaryDir dir;
    for (const QString &base : {backend.baseUrl(), outside}) {
        SCOPED_TRACE(base.toStdString());
        // The second member of the options is the logging-only mark. The loop runs the same five
        // calls against our backend and against the outside host name, since the mark has to come
        // off in both cases.
        const RequestOptions marked{base, true};
        backend.clearRequests();
        GetArgs<Json> get;
        get.options = marked;
        EXPECT_TRUE(finish(http.get(QStringLiteral("/api/ping"), get)).value->isOk());
        GetArgs<Json> callerMark;
        callerMark.options.baseUrl = base;
        // Here the caller itself sends a header with the private name. It must be stripped as
        // well, whatever its value, so the name cannot be used to pass something on to a server.
        callerMark.headers = {{header, QStringLiteral("false")}};
        EXPECT_TRUE(finish(http.get(QStringLiteral("/api/ping"), callerMark)).value->isOk());
        PostArgs<Json> post;
        post.options = marked;
        finish(http.post(QStringLiteral("/api/ping"), PostBody(Json{{"a", 1}}), post));
        EXPECT_TRUE(finish(http.getBytes(QStringLiteral("/files/model.bin"), marked, {}, 10s)).value);
        EXPECT_TRUE(finish(http.downloadToFile(QStringLiteral("/files/model.bin"), dir.filePath(QStringLiteral("m")), {}, marked)).value);
        // Without this count the loop below would pass on an empty list. The records were cleared
        // at the top of the round, so the five belong to this base address alone.
        ASSERT_GE(backend.requests().size(), 5);
        for (const auto &request : backend.requests())
            EXPECT_FALSE(request.hasHeader(header)) << request.method.toStdString() << " " << request.path.toStdString();
    }
    ASSERT_TRUE(waitForLog(outside + QStringLiteral("/api/ping,statusCode:200")));
    const QString log = logText();
    // Matches one record: the address taken literally, the rest of that line, then the reply,
    // which starts on the next line. The outside host's reply has to look like "[42 bytes]", while
    // our own backend's reply starts with its brace.
    const auto record = [](const QString &url, const QString &reply) {
        return QRegularExpression(QRegularExpression::escape(url + QStringLiteral("/api/ping,statusCode:200"))
                                  + QStringLiteral("[^\\n]*响应json数据: \\n") + reply);
    };
    EXPECT_TRUE(log.contains(record(outside, QStringLiteral("\\[\\d+ bytes\\]"))));
    EXPECT_FALSE(log.contains(record(outside, QStringLiteral("\\{"))));
    EXPECT_TRUE(log.contains(record(backend.baseUrl(), QStringLiteral("\\{"))));
    EXPECT_FALSE(log.contains(header));
}

TEST(HttpUtilsRules, OwnServiceIsExactHostOrDomainSuffix)
{
    const QString saved = Api::settings().baseUrl;
    Api::settings().baseUrl = QStringLiteral("https://backend.example.net:8443");
    // The configured backend counts by its exact host, so its parent example.net does not. The own
    // domain counts by itself or after a dot, whatever the case of the letters: tts.zorkamo.com
    // matches, while evilzorkamo.com merely ends in the same letters and zorkamo.com.evil.net
    // merely begins with them.
    const std::vector<std::pair<const char *, bool>> cases = {
        {"https://backend.example.net:8443/api", true},  {"https://zorkamo.com/x", true},
        {"https://tts.zorkamo.com/x", true},             {"https://a.b.ZORKAMO.com/x", true},
        {"https://evilzorkamo.com/x", false},            {"https://zorkamo.com.evil.net/x", false},
        {"https://radio.example.org/json/stations", false}, {"https://example.net/x", false},
    };
    for (const auto &[url, own] : cases)
        EXPECT_EQ(HttpUtils::isOwnService(QUrl(QString::fromLatin1(url))), own) << url;
    // A plain TEST has no TearDown. The checks above are EXPECTs, which do not return from the
    // test, so a failing case still gets to this line and the next test finds the earlier address.
    Api::settings().baseUrl = saved;
}

TEST(HttpUtilsRules, OnlyHttpsIsOwnExceptTheLoopbackBackend)
{
    const QString saved = Api::settings().baseUrl;
    struct Case
    {
        const char *backend;
        const char *url;
        bool own;
    };
    const std::vector<Case> cases = {
        {"https://api.zorkamo.com", "http://api.zorkamo.com/x", false},
        {"https://api.zorkamo.com", "http://tts.zorkamo.com/x", false},
        {"https://api.zorkamo.com", "ws://api.zorkamo.com/x", false},
        {"https://api.zorkamo.com", "file://api.zorkamo.com/etc/passwd", false},
        {"https://api.zorkamo.com", "ftp://tts.zorkamo.com/x", false},
        {"https://api.zorkamo.com", "HTTPS://tts.zorkamo.com/x", true},
        // A plain-http backend counts only on loopback, and only on its own port.
        {"http://backend.example.net", "http://backend.example.net/x", false},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/api", true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:9090/api", false},
        {"http://127.0.0.1:8080", "http://localhost:8080/api", false},
        {"http://127.0.0.1:8080", "ws://127.0.0.1:8080/api", false},
        {"http://127.8.0.3:8080", "http://127.8.0.3:8080/api", true},
        {"http://localhost:8080", "http://localhost:8080/api", true},
        {"http://[::1]:8080", "http://[::1]:8080/api", true},
        {"http://10.0.0.2:8080", "http://10.0.0.2:8080/api", false},
    };
    for (const Case &c : cases) {
        Api::settings().baseUrl = QString::fromLatin1(c.backend);
        EXPECT_EQ(HttpUtils::isOwnService(QUrl(QString::fromLatin1(c.url))), c.own) << c.backend << " " << c.url;
    }
    Api::settings().baseUrl = saved;
}

TEST(HttpUtilsRules, TimeZoneText)
{
    // The sign belongs to the whole offset and not to its hour part: -12600 seconds is "-03:30",
    // and -1800 seconds is "-00:30", where the hour part is zero and would have lost the minus. An
    // offset of zero is written with a plus.
    const std::vector<std::pair<int, const char *>> cases = {
        {8 * 3600, "+08:00"}, {-(3 * 3600 + 1800), "-03:30"}, {5 * 3600 + 45 * 60, "+05:45"},
        {0, "+00:00"},        {-10 * 3600, "-10:00"},         {-1800, "-00:30"},
    };
    for (const auto &[offset, text] : cases)
        EXPECT_EQ(HttpUtils::timeZoneText(offset), QString::fromLatin1(text)) << offset;
}

TEST(HttpUtilsRules, TimingTextAndLevel)
{
    // The level changes just past 5000 ms: 5000 is still debug and 5001 is an error. The seconds
    // have two decimals, so both read 5.00 and only the milliseconds in brackets tell them apart.
    // Without a measured time the text is empty.
    EXPECT_EQ(HttpUtils::timing(5000), std::make_pair(QStringLiteral("接口耗时: 5.00秒 (5000ms)"), LogLevel::debug));
    EXPECT_EQ(HttpUtils::timing(5001), std::make_pair(QStringLiteral("接口耗时: 5.00秒 (5001ms)"), LogLevel::error));
    EXPECT_EQ(HttpUtils::timing(1234).first, QStringLiteral("接口耗时: 1.23秒 (1234ms)"));
    EXPECT_EQ(HttpUtils::timing(std::nullopt), std::make_pair(QString(), LogLevel::debug));
}

TEST(HttpUtilsRules, MasksSecretsAtAnyDepth)
{
    const QString masked = LogMask::maskedText(QStringLiteral(
        R"({"user":{"Password":"p1","sessionToken":"t1","profile":[{"clientSecret":"s1","name":"熊"}]},"refresh_token":"r1","code":2000})"));
    // Each secret is looked for with its quotes, as a whole JSON string. Searching for bare p1 or
    // s1 could hit the same two letters inside another word.
    for (const char *secret : {"p1", "t1", "s1", "r1"})
        EXPECT_FALSE(masked.contains(QStringLiteral("\"%1\"").arg(QLatin1String(secret)))) << masked.toStdString();
    EXPECT_TRUE(masked.contains(QStringLiteral(R"("name":"熊")")));
    EXPECT_TRUE(masked.contains(QStringLiteral(R"("code":2000)")));
    // Key order is kept.
    EXPECT_TRUE(masked.startsWith(QStringLiteral(R"({"user":{"Password":"***")")));
}

TEST(HttpUtilsRules, UnparsableTextIsMaskedByPattern)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {R"({"sessionToken":"t1","name":"\ud800"})", R"({"sessionToken":"***","name":"\ud800"})"},
        {R"({"a":{"b":[{"Refresh_Token" : 123456, "x":1}]}, "c":"\ud800")", R"({"a":{"b":[{"Refresh_Token" : "***", "x":1}]}, "c":"\ud800")"},
        {R"({"password":true,"secret":null,"x":"\udfff"})", R"({"password":"***","secret":"***","x":"\udfff"})"},
        {R"({"clientSecret":{"k":"v","z":["}"]},"n":1,)", R"({"clientSecret":"***","n":1,)"},
        {R"({"sess\u0069onToken":"t2","e":"\u12"})", R"({"sess\u0069onToken":"***","e":"\u12"})"},
        {R"({"token":"a \"quoted\" t3","next":"ok")", R"({"token":"***","next":"ok")"},
        {R"(not json "token": "t4)", R"(not json "token": "***")"},
        {R"({"note":"token","v":"x"})", R"({"note":"token","v":"x"})"},
    };
    for (const auto &[raw, masked] : cases) {
        EXPECT_EQ(LogMask::maskedText(QString::fromUtf8(raw)), QString::fromUtf8(masked)) << raw;
    }
    // Too deep to walk: the whole body is replaced.
    const QString deep = QString(600, u'[') + QStringLiteral(R"({"token":"t5"})") + QString(600, u']');
    // The text is 600 brackets, 14 characters and 600 brackets again. The replacement is built
    // from that size of 1214 and holds nothing of the body.
    EXPECT_EQ(LogMask::maskedText(deep), LogMask::wholeBodyMasked(deep.size()));
}

TEST(HttpUtilsRules, SecretQueryParametersAreMaskedInTheLoggedAddress)
{
    // Names are compared after percent-decoding and without regard to case, so %74oken is found
    // and logged as token, and Access_Token keeps its spelling. Only names count: q=token stays as
    // it is.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"https://api.zorkamo.com/a?token=abc", "https://api.zorkamo.com/a?token=***"},
        {"https://api.zorkamo.com/a?page=2&Access_Token=abc&q=x", "https://api.zorkamo.com/a?page=2&Access_Token=***&q=x"},
        {"https://api.zorkamo.com/a?%74oken=abc", "https://api.zorkamo.com/a?token=***"},
        {"https://api.zorkamo.com/a?client_secret=s&password=p", "https://api.zorkamo.com/a?client_secret=***&password=***"},
        {"https://api.zorkamo.com/a?q=token", "https://api.zorkamo.com/a?q=token"},
        {"https://api.zorkamo.com/a", "https://api.zorkamo.com/a"},
    };
    for (const auto &[url, logged] : cases)
        EXPECT_EQ(LogMask::maskedUrl(QUrl(QString::fromLatin1(url))), QString::fromLatin1(logged)) << url;
}

TEST_F(HttpUtilsTest, LoginLogMasksPasswordAndToken)
{
    Json body = {{"email", "bear@example.com"}, {"password", "pass-1234"}};
    auto result = finish(http.post(QStringLiteral("/api/auth/login"), PostBody(body)));
    ASSERT_TRUE(result.value && result.value->isOk());
    // The caller still sees the real token.
    EXPECT_EQ((*result.value->data)["data"]["sessionToken"], "tok-secret-123");
    // This text is read before the registration below is sent. The later checks on `log` are
    // therefore about the login alone, and those on `registered` see both exchanges.
    const QString log = logText();
    ASSERT_TRUE(log.contains(QStringLiteral("响应拦截 接口url: ") + backend.baseUrl() + QStringLiteral("/api/auth/login,statusCode:200")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(R"( ， 请求参数:[{"email":"***","password":"***"}])")));
    EXPECT_FALSE(log.contains(QStringLiteral("bear@example.com")));

    // A registration's mailed code and invitation code, in what is sent and in what comes back.
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/register"), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"code":2000,"data":{"email":"cub@example.com","inviteCode":"ZK2026"}})");
    });
    Json registration = {{"email", "cub@example.com"}, {"code", "482913"}, {"inviteCode", "ZK2026"}, {"nickname", "cub"}};
    finish(http.post(QStringLiteral("/api/auth/register"), PostBody(registration)));
    ASSERT_TRUE(waitForLog(QStringLiteral("/api/auth/register,statusCode:200")));
    const QString registered = logText();
    // The key "code" is treated in two ways. In the request it holds the mailed code as a string
    // and is masked, while in the reply it holds the number 2000 and stays readable, so the log
    // still tells how the call ended.
    EXPECT_TRUE(registered.contains(QStringLiteral(R"({"email":"***","code":"***","inviteCode":"***","nickname":"cub"})")));
    EXPECT_TRUE(registered.contains(QStringLiteral(R"({"code":2000,"data":{"email":"***","inviteCode":"***"}})")));
    for (const char *secret : {"cub@example.com", "482913", "ZK2026"})
        EXPECT_FALSE(registered.contains(QString::fromLatin1(secret))) << secret;
    EXPECT_TRUE(log.contains(QStringLiteral("session-token: ***")));
    EXPECT_TRUE(log.contains(QStringLiteral(R"("sessionToken":"***")")));
    EXPECT_FALSE(log.contains(QStringLiteral("pass-1234")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-secret-123")));
    EXPECT_TRUE(log.contains(QStringLiteral(" ,x-server-version: null , 接口耗时：接口耗时: 0.00秒 (0ms) ,响应json数据: \n")));
}

TEST_F(HttpUtilsTest, SlowResponseIsLoggedAtErrorLevel)
{
    // Has to exist before the call, since it collects the lines written while it is there. The
    // record's level comes from the elapsed time, and a single line is expected.
    zt::DeveloperLog errors;
    backend.setFault(QStringLiteral("/api/ping"), {.hold = true});
    auto pending = start(http.get(QStringLiteral("/api/ping")));
    // The clock may be moved only once the backend holds the request. If it were advanced earlier,
    // the client might take its starting time afterwards and measure almost nothing. From here the
    // 5001 ms pass entirely within the exchange, one millisecond over the limit for debug.
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    time.advance(5001ms);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    ASSERT_EQ(errors.lines().size(), 1);
    EXPECT_TRUE(errors.lines().first().contains(QStringLiteral("接口耗时: 5.00秒 (5001ms)")));
}

// A reply whose head does not come within the time-out is aborted, while the calls around it, one
// before and one during the wait, finish as usual.
TEST_F(HttpUtilsTest, ReplyWithoutAHeadIsAbortedAfterTheTimeOut)
{
    auto before = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 60s));
    ASSERT_TRUE(before.value);
    EXPECT_EQ(before.value->statusCode, 200);

    backend.setFault(QStringLiteral("/api/ping"), {.hold = true});
    GetArgs<Json> args;
    // The value counts the retries already used up. Two is the most the client makes, so a call
    // that starts at two makes none, and a failure comes back without a wait for a repeat.
    args.retryCount = 2; // no retries: only the time-out is seen
    auto held = start(http.get(QStringLiteral("/api/ping"), args));
    // Held by the stand-in, and gone out as the client sees it (its time-out runs from then).
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1 && http.headsGoingOut() == 1; }));
    time.advance(10s);
    auto during = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 60s));
    ASSERT_TRUE(during.value);
    EXPECT_EQ(during.value->statusCode, 200);

    time.advance(19s);
    // The condition cannot come true, so this simply runs the event loop for 50 ms. An abort that
    // came too early would have time to show itself before the check that follows.
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_FALSE(held->done) << "aborted before the time-out";
    // The held request has now waited 10 + 19 + 2 = 31 seconds. It was still pending at 29, so the
    // time-out lies between the two. The download made at 10 seconds neither restarted the wait
    // nor was caught by it.
    time.advance(2s);
    ASSERT_TRUE(zt::runUntil([&] { return held->done; }));
    ASSERT_TRUE(held->value);
    // A time-out of get is handed back as a response without a status, with the reason in the
    // message. The byte calls raise it as an error instead.
    EXPECT_FALSE(held->value->statusCode);
    EXPECT_TRUE(held->value->statusMessage.startsWith(QStringLiteral("TimeoutException: "))) << held->value->statusMessage.toStdString();
    backend.releaseHeld();
}

namespace {

// A server that reads every request and answers one only when told, keeping the connection open,
// so that a client whose connections to it are all taken has to wait for one before its next
// request goes out.
class HeldRequestServer
{
public:
    HeldRequestServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting connections, so they are
            // taken until none is left. A missed one would leave its request uncounted.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // The read handler keeps a plain pointer to the record. Holding the records by
                // unique_ptr leaves them where they are when the vector grows; stored by value,
                // they would move and the pointer would dangle.
                auto &connection = m_connections.emplace_back(std::make_unique<Connection>());
                connection->socket = socket;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, held = connection.get()] {
                    held->received += socket->readAll();
                    // Counts the header ends in all that has come in so far, not in the latest
                    // piece, so a head split over two reads is counted once. This fits requests
                    // without a body, which is what the test sends.
                    held->requests = int(held->received.count("\r\n\r\n"));
                });
            }
        });
        // No port is given, so the system picks a free one, and baseUrl() reports it. Listening on
        // the loopback address keeps the server off the network.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests() const
    {
        int count = 0;
        for (const auto &connection : m_connections)
            count += connection->requests;
        return count;
    }
    // Answers the oldest request of the `index`th connection.
    void answer(std::size_t index)
    {
        // The pointer is null once the socket has been deleted, and then nothing is written. The
        // answer has a length and the connection stays open, so the client can send its next
        // waiting request over it.
        if (QTcpSocket *socket = m_connections.at(index)->socket)
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
    }

private:
    struct Connection
    {
        QPointer<QTcpSocket> socket;
        QByteArray received;
        int requests = 0;
    };
    QTcpServer m_server;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace

// The time-out bounds getting a connection and, apart from that, sending the request until its head
// comes. A request that waited 20 s for a free connection (all six to the host taken) still has its
// whole time-out once it goes out, and no more.
TEST_F(HttpUtilsTest, TheHeadHasItsOwnTimeOutOnceTheRequestGoesOut)
{
    HeldRequestServer server;
    GetArgs<Json> args;
    args.options = RequestOptions{server.baseUrl()};
    args.retryCount = 2; // no retries: only the time-out is seen
    std::vector<std::shared_ptr<Pending<HttpResponse<Json>>>> taken;
    // Takes up the client's six connections to this host. The wait that follows makes sure that
    // all six requests have reached the server before the seventh call is started.
    for (int i = 0; i < 6; ++i)
        taken.push_back(start(http.get(QStringLiteral("/api/held"), args)));
    ASSERT_TRUE(zt::runUntil([&] { return server.requests() == 6; }));
    auto waiting = start(http.get(QStringLiteral("/api/waiting"), args));
    // Gives the seventh request time to arrive if it could. The count must still be six, or the
    // test would not be measuring a request that waits for a connection.
    zt::runUntil([] { return false; }, 100ms);
    ASSERT_EQ(server.requests(), 6) << "the seventh request had a connection of its own";

    time.advance(20s);
    // Answering the first request frees its connection, and the seventh goes out over it. It has
    // been waiting for 20 seconds by then.
    server.answer(0);
    ASSERT_TRUE(zt::runUntil([&] { return server.requests() == 7; }));
    ASSERT_TRUE(taken.front()->done);
    // The seventh gone out as the client sees it: its own time-out runs from then.
    ASSERT_TRUE(zt::runUntil([&] { return http.headsGoingOut() == 6; }));
    EXPECT_EQ(taken.front()->value->statusCode, 200);

    // The seventh call is now 35 seconds old but has been out for 15. A single time-out over the
    // whole call would have ended it by now. A further 16 seconds make 31 since it went out, and
    // that ends it.
    time.advance(15s);
    zt::runUntil([] { return false; }, 50ms);
    EXPECT_FALSE(waiting->done) << "aborted 15 s after it went out";
    time.advance(16s);
    ASSERT_TRUE(zt::runUntil([&] { return waiting->done; }));
    ASSERT_TRUE(waiting->value);
    EXPECT_FALSE(waiting->value->statusCode);
    EXPECT_TRUE(waiting->value->statusMessage.startsWith(QStringLiteral("TimeoutException: ")))
        << waiting->value->statusMessage.toStdString();
}

TEST_F(HttpUtilsTest, ServerErrorIsRetriedAfterTwoAndFourSecondsThenGivesUp)
{
    backend.setFault(QStringLiteral("/api/ping"), {.status = 500});
    auto pending = start(http.get(QStringLiteral("/api/ping")));
    const QString path = QStringLiteral("/api/ping");
    // The line is written when the client begins its delay. Advancing the clock before then would
    // not count toward the two seconds, and the request counts below would be off.
    ASSERT_TRUE(waitForLog(QStringLiteral("第 1 次重试，延迟 2 秒: /api/ping，状态码: 500，错误: Internal Server Error")));
    // One millisecond short of the delay there is still one request, and the next millisecond
    // releases the second. The same is done around the four-second delay, so the whole call takes
    // six seconds of fake time and three requests.
    time.advance(1999ms);
    EXPECT_EQ(backend.countFor(path), 1);
    time.advance(1ms);
    ASSERT_TRUE(waitForLog(QStringLiteral("第 2 次重试，延迟 4 秒: /api/ping")));
    EXPECT_EQ(backend.countFor(path), 2);
    time.advance(3999ms);
    EXPECT_EQ(backend.countFor(path), 2);
    time.advance(1ms);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_EQ(backend.countFor(path), 3);
    // After the last try the caller gets the server's own answer, status 500, and not an error
    // made up by the client.
    EXPECT_EQ(pending->value->statusCode, 500);
    EXPECT_TRUE(logText().contains(QStringLiteral("达到最大重试次数 2，停止重试: /api/ping")));
}

// Refused credentials and a missing resource would answer the same again.
TEST_F(HttpUtilsTest, AuthFailuresAndNotFoundAreNeverRetried)
{
    for (int status : {401, 403, 404}) {
        backend.clearRequests();
        backend.setFault(QStringLiteral("/api/ping"), {.status = status});
        auto result = finish(http.get(QStringLiteral("/api/ping")));
        EXPECT_EQ(result.value->statusCode, status);
        EXPECT_EQ(backend.countFor(QStringLiteral("/api/ping")), 1);
    }
    // The log collects all three rounds, so one look at the end covers them all. A planned retry
    // would have left its line even if the repeated request had not gone out yet.
    EXPECT_FALSE(logText().contains(QStringLiteral("次重试")));
}

TEST_F(HttpUtilsTest, UnreachableNetworkStopsRetries)
{
    Api::settings().connectivityProbeHost = QStringLiteral("a..b"); // fails at once, without leaving the machine
    // Nothing listens on this port, so the connection itself fails and there is no status. The
    // client then looks up the probe host, and when that fails too it gives up. That is why
    // finish() gets by without moving the clock.
    Api::settings().baseUrl = zt::StandInBackend::closedPortUrl();
    auto result = finish(http.get(QStringLiteral("/api/ping")));
    ASSERT_TRUE(result.value);
    EXPECT_FALSE(result.value->statusCode);
    EXPECT_FALSE(result.value->statusMessage.isEmpty());
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("网络连接检测失败: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("网络不可用，停止重试: /api/ping")));
    EXPECT_TRUE(log.contains(QStringLiteral(",statusCode:null")));
}

TEST_F(HttpUtilsTest, PostIsRepeatedOnlyWhenTheServerSurelyDidNotProcessIt)
{
    const QString path = QStringLiteral("/api/auth/login");
    Json body = {{"password", "pass-1234"}};
    // A 500 may have been processed: returned at once.
    backend.setFault(path, {.status = 500, .times = 1});
    auto failed = finish(http.post(path, PostBody(body)));
    EXPECT_EQ(failed.value->statusCode, 500);
    EXPECT_EQ(backend.countFor(path), 1);

    // A 503 was not: repeated after 2 s, and the second answer is the caller's.
    backend.clearRequests();
    backend.setFault(path, {.status = 503, .times = 1});
    auto pending = start(http.post(path, PostBody(body)));
    ASSERT_TRUE(waitForLog(QStringLiteral("第 1 次重试，延迟 2 秒: /api/auth/login，状态码: 503")));
    time.advance(2s);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_EQ(pending->value->statusCode, 200);
    EXPECT_EQ(backend.countFor(path), 2);
}

TEST_F(HttpUtilsTest, SessionOverCodeSignsOutThenOpensLogin)
{
    http.identity.sessionToken = [] { return QStringLiteral("expired"); };
    GetArgs<BaseModel> args;
    args.decoder = [](const Json &json) { return BaseModel::fromJson(json); };
    auto result = finish(http.get(QStringLiteral("/api/auth/userInfo"), args));
    // The code 2001 stands in the body of a decoded reply. The call still hands that reply to its
    // caller; signing out and opening the login page happen besides, in this order.
    ASSERT_TRUE(result.value && result.value->data);
    EXPECT_EQ(result.value->data->code, 2001);
    EXPECT_EQ(events, (QStringList{"signOut", "openLogin"}));
}

TEST_F(HttpUtilsTest, FailingDecoderFailsTheCall)
{
    // The backend answers, but "success" is a string where the model wants a boolean. The
    // decoder's failure becomes the failure of the call: there is no value, and the error names
    // the field.
    backend.setFault(QStringLiteral("/api/ping"), {.body = R"({"success":"yes","code":2000})"});
    GetArgs<BaseModel> args;
    args.decoder = [](const Json &json) { return BaseModel::fromJson(json); };
    auto result = finish(http.get(QStringLiteral("/api/ping"), args));
    EXPECT_FALSE(result.value);
    EXPECT_TRUE(result.error.contains(QStringLiteral("success")));
}

TEST_F(HttpUtilsTest, BaseAddressFollowsOptionsAndObservers)
{
    GetArgs<Json> args;
    // An address given in the options and an empty one both have to lead to the configured
    // backend, so an empty base means "use the setting" and not "no address".
    for (const QString &base : {Api::settings().baseUrl, QString()}) {
        args.options.baseUrl = base;
        auto result = finish(http.get(QStringLiteral("/api/ping"), args));
        EXPECT_TRUE(result.value->isOk());
        EXPECT_EQ(http.currentBaseUrl(), Api::settings().baseUrl);
    }
    // A notice to the observers changes the client's address at once, without a call being made.
    // It lasts until the next call, which takes the address from the settings again.
    DataObserveManager::_instance().notifyAllApiObservers(QStringLiteral("https://dev.zorkamo.com"));
    EXPECT_EQ(http.currentBaseUrl(), QStringLiteral("https://dev.zorkamo.com"));
    // Each call sets the address again from Api::settings().baseUrl.
    finish(http.get(QStringLiteral("/api/ping")));
    EXPECT_EQ(http.currentBaseUrl(), backend.baseUrl());

    // A removed observer is not called again (a client removes its own when it goes: its observer
    // wrote into the freed client before).
    int notices = 0;
    // The key is the handle for removal. The observer refers to a local variable of this test and
    // must be gone before the test ends. Two notices are sent, one before and one after the
    // removal, and the count stays at one.
    const int key = DataObserveManager::_instance().addObserver([&notices](const QString &) { ++notices; });
    DataObserveManager::_instance().notifyAllApiObservers(QStringLiteral("https://dev.zorkamo.com"));
    DataObserveManager::_instance().removeObserver(key);
    DataObserveManager::_instance().notifyAllApiObservers(QStringLiteral("https://dev.zorkamo.com"));
    EXPECT_EQ(notices, 1);
}

TEST_F(HttpUtilsTest, ByteCalls)
{
    // An answer with an error status is still an answer: there is a value with its status but
    // without data. A time-out or a refused body, in contrast, leaves no value at all and sets the
    // error.
    auto missing = finish(http.getBytes(QStringLiteral("/nothing"), {}, {}, 10s));
    EXPECT_EQ(missing.value->statusCode, 404);
    EXPECT_FALSE(missing.value->data);

    auto file = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 10s));
    EXPECT_EQ(file.value->statusCode, 200);
    EXPECT_EQ(file.value->data->size(), 64 * 1024);

    Json body = {{"text", "привет"}, {"voice", "ru"}};
    auto speech = finish(http.postBytes(body, {}));
    EXPECT_EQ(speech.value->statusCode, 200);
    EXPECT_TRUE(speech.value->data->startsWith("ID3"));
    const auto request = *backend.lastFor(QStringLiteral("/tts/generate-stream"));
    // The text goes out as plain UTF-8 in compact form, with the keys in the order given. The
    // content type here has no charset part, unlike the default one of the other calls.
    EXPECT_EQ(request.body, QByteArray(R"({"text":"привет","voice":"ru"})"));
    EXPECT_EQ(request.header("content-type"), "application/json");
}

// A query value reaches the server as it was given: its "+" is no blank, its "%" no escape.
TEST_F(HttpUtilsTest, QueryValuesArriveAsGiven)
{
    const QVariantMap query{{QStringLiteral("sig"), QStringLiteral("a+b/c=")},
                            {QStringLiteral("note"), QStringLiteral("100% верно 对")},
                            {QStringLiteral("a&b"), QStringLiteral("x=y")}};
    finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, query, 10s));
    const auto request = backend.lastFor(QStringLiteral("/files/model.bin"));
    ASSERT_TRUE(request);
    const QString raw = request->query.query(QUrl::FullyEncoded);
    // A "+" in a value has to travel as %2B, and a blank may not be written as "+" either. Hence
    // no "+" is allowed anywhere in the raw query.
    EXPECT_TRUE(raw.contains(QStringLiteral("sig=a%2Bb")) && !raw.contains(u'+')) << raw.toStdString();
    // Read back the way a server reads a form-encoded query, where "+" is a blank.
    QString formRead = raw;
    // If the "+" had been sent bare, this step would turn "a+b/c=" into "a b/c=" and the
    // comparison would fail. The name "a&b" and the value "x=y" check in the same way that
    // separators inside names and values are escaped.
    formRead.replace(u'+', u' ');
    QVariantMap read;
    for (const auto &[name, value] : QUrlQuery(formRead).queryItems(QUrl::FullyDecoded))
        read.insert(name, value);
    EXPECT_EQ(read, query);
}

TEST_F(HttpUtilsTest, ByteCallTimeOutIsRaised)
{
    backend.setFault(QStringLiteral("/files/model.bin"), {.hold = true});
    auto pending = start(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 3s));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    time.advance(3s);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    // The byte calls raise a time-out: no value, and the reason in the error. The three seconds
    // are the call's own limit, counted on the fake clock once the backend holds the request.
    EXPECT_FALSE(pending->value);
    EXPECT_TRUE(pending->error.contains(QStringLiteral("TimeoutException")));
    backend.releaseHeld();
}

TEST_F(HttpUtilsTest, DownloadReplacesTheDestinationOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("model.bin"));

    // The answer is a 404, so the call has a value with a status, but the error page must not be
    // stored under the name of the file that was asked for.
    auto missing = finish(http.downloadToFile(QStringLiteral("/files/missing.bin"), destination, {}, {}));
    EXPECT_EQ(missing.value->statusCode, 404);
    EXPECT_FALSE(QFile::exists(destination));

    qint64 lastReceived = 0, lastTotal = 0;
    auto progress = [&](qint64 received, qint64 total) {
        lastReceived = received;
        lastTotal = total;
    };
    auto done = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, progress, {}));
    EXPECT_EQ(done.value->statusCode, 200);
    EXPECT_EQ(QFileInfo(destination).size(), 64 * 1024);
    EXPECT_EQ(lastReceived, 64 * 1024);
    EXPECT_EQ(lastTotal, 64 * 1024);

    // A transfer that times out leaves the earlier file as it was, and no stray temporary file.
    backend.setFault(QStringLiteral("/files/model.bin"), {.body = QByteArray(1000, 'x'), .hold = true});
    auto pending = start(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}, {}, 2s));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    time.advance(2s);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_TRUE(pending->error.contains(QStringLiteral("TimeoutException")));
    EXPECT_EQ(QFileInfo(destination).size(), 64 * 1024);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"model.bin"});
    backend.releaseHeld();
}

// A cancelled download stops at once: no progress after the cancel, the call throws, and
// neither the destination nor a temporary file is left. A token cancelled beforehand sends nothing.
TEST_F(HttpUtilsTest, CancelledDownloadLeavesNoFile)
{
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("book.epub"));
    // At 64 MiB the transfer is still under way when the first progress report arrives, so the
    // cancel falls in the middle of it and not after the end.
    backend.setFault(QStringLiteral("/files/model.bin"), {.stream = zt::StandInStream{.bytes = 64 * 1024 * 1024}});
    auto token = std::make_shared<HttpCancelToken>();
    int reports = 0;
    int reportsAtCancel = -1;
    auto progress = [&](qint64, qint64) { ++reports; };
    auto pending = start(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, progress, {}, {}, {}, {}, token));
    ASSERT_TRUE(zt::runUntil([&] { return reports > 0; }));
    token->cancel();
    reportsAtCancel = reports;
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_FALSE(pending->value);
    EXPECT_TRUE(pending->error.contains(QStringLiteral("cancelled"))) << pending->error.toStdString();
    // Lets events that were already queued run before the count is compared. A progress report
    // still on its way at the time of the cancel would show up here.
    zt::processEvents();
    EXPECT_EQ(reports, reportsAtCancel) << "no progress after the cancel";
    // Hidden files are listed too, since a temporary file with a leading dot would otherwise be
    // missed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // The endless stream is taken away again, so that the last download below gets the ordinary
    // file, and the records are cleared so that the count of zero speaks for the refused call
    // alone.
    backend.clearFaults();
    backend.clearRequests();
    auto early = std::make_shared<HttpCancelToken>();
    early->cancel();
    auto refused = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}, {}, {}, {}, early));
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(backend.countFor(QStringLiteral("/files/model.bin")), 0);

    // The same token after the transfer finished changes nothing.
    auto late = std::make_shared<HttpCancelToken>();
    auto done = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}, {}, {}, {}, late));
    late->cancel();
    ASSERT_TRUE(done.value);
    EXPECT_EQ(QFileInfo(destination).size(), 64 * 1024);
}

// Replies nested deeper than the parser accepts are bodies that are not JSON: no crash, the text
// reaches the decoder, and the log holds no part of them.
TEST_F(HttpUtilsTest, NestedReplyBeyondTheLimitIsNotJson)
{
    // The object inside the brackets is one more level. A depth of maxDepth - 1 thus makes a text
    // of exactly maxDepth levels, the deepest that is parsed, and one more bracket pair takes it
    // over the limit.
    auto nested = [](int depth) {
        return QByteArray(depth, '[') + QByteArray(R"({"sessionToken":"tok-secret-123"})") + QByteArray(depth, ']');
    };
    struct Case
    {
        int depth;
        bool parsed;
    };
    for (const Case c : {Case{JsonInput::maxDepth - 1, true}, Case{JsonInput::maxDepth, false}, Case{100000, false}}) {
        const QByteArray body = nested(c.depth);
        backend.replaceRoute(QStringLiteral("GET"), QStringLiteral("/api/nested"),
                         [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
        auto result = finish(http.get(QStringLiteral("/api/nested")));
        ASSERT_TRUE(result.value) << c.depth;
        EXPECT_EQ(result.value->statusCode, 200);
        ASSERT_TRUE(result.value->data);
        EXPECT_EQ(result.value->data->is_array(), c.parsed) << c.depth;
        // A body that is not parsed is handed over as one JSON string holding the text, and the
        // status stays 200. A caller without a decoder tells the two cases apart by the type of
        // the data.
        EXPECT_EQ(result.value->data->is_string(), !c.parsed) << c.depth;

        // An envelope decoder sees text, not an object, and fails the call as for any such reply.
        GetArgs<BaseModel> args;
        args.decoder = [](const Json &json) { return BaseModel::fromJson(json); };
        auto decoded = finish(http.get(QStringLiteral("/api/nested"), args));
        EXPECT_FALSE(decoded.value);
        EXPECT_TRUE(decoded.error.contains(QStringLiteral("not a JSON object"))) << decoded.error.toStdString();
    }
    const QString log = logText();
    // The placeholder names the size, here 2 × 100000 brackets and 33 characters of object, 200033
    // in all. The secret sits in the very middle, so quoting part of the text would risk showing
    // it.
    EXPECT_TRUE(log.contains(LogMask::wholeBodyMasked(nested(100000).size())));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-secret-123")));
}

TEST_F(HttpUtilsTest, UnparsableReplyAndSecretQueryLeaveNoSecretInTheLog)
{
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/odd"), [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"code":2000,"data":{"sessionToken":"tok-secret-123","nickname":"\ud800"}})");
    });
    GetArgs<Json> args;
    args.query = {{QStringLiteral("token"), QStringLiteral("abc-query-secret")}, {QStringLiteral("page"), 2}};
    auto result = finish(http.get(QStringLiteral("/api/odd"), args));
    ASSERT_TRUE(result.value && result.value->isOk());
    const QString log = logText();
    // The query is a map sorted by name, so page comes before token in the address although it was
    // listed second. The lone surrogate makes the reply unparsable, and the rest of it is still
    // logged as it came.
    EXPECT_TRUE(log.contains(QStringLiteral("/api/odd?page=2&token=***,statusCode:200"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(R"("sessionToken":"***","nickname":"\ud800")")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-secret-123")));
    EXPECT_FALSE(log.contains(QStringLiteral("abc-query-secret")));
}

// Redirects: the identity headers are decided again for every hop, so a hop to another host gets
// none of them, while a hop that stays on the backend keeps them.
TEST_F(HttpUtilsTest, RedirectToAnotherHostCarriesNoIdentityHeaders)
{
    zt::StandInBackend other;
    ASSERT_TRUE(other.start());
    other.addRoute(QStringLiteral("GET"), QStringLiteral("/landing"),
                   [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}"); });
    // The second backend is addressed as localhost and ours as 127.0.0.1. The client compares host
    // names as written, so this is another host to it although both run on this machine.
    const QString outside = QStringLiteral("http://localhost:%1/landing").arg(other.port());
    const QString inside = backend.baseUrl() + QStringLiteral("/files/model.bin");
    for (const QString &path : {QStringLiteral("/api/away"), QStringLiteral("/api/home")}) {
        const QByteArray location = (path.endsWith(QStringLiteral("away")) ? outside : inside).toUtf8();
        backend.addRoute(QStringLiteral("GET"), path, [location](const zt::RecordedRequest &) {
            return zt::StandInReply{302, QByteArray(), "text/plain", {{"Location", location}}};
        });
    }
    QTemporaryDir dir;
    using Call = std::function<void(const QString &)>;
    // The three calls are put through the same two redirects, because a rule that held for get
    // alone would still let the byte call or the download carry the identity along.
    const std::vector<std::pair<const char *, Call>> calls = {
        {"get", [&](const QString &path) { finish(http.get(path)); }},
        {"getBytes", [&](const QString &path) { finish(http.getBytes(path, {}, {}, 10s)); }},
        {"downloadToFile",
         [&](const QString &path) { finish(http.downloadToFile(path, dir.filePath(QStringLiteral("f.bin")), {}, {})); }},
    };
    for (const auto &[name, call] : calls) {
        other.clearRequests();
        call(QStringLiteral("/api/away"));
        const auto landed = other.lastFor(QStringLiteral("/landing"));
        ASSERT_TRUE(landed) << name;
        for (const QString &header : kOwnOnly)
            EXPECT_FALSE(landed->hasHeader(header)) << name << " " << header.toStdString();
        for (const QString &header : kCommon)
            EXPECT_FALSE(landed->hasHeader(header)) << name << " " << header.toStdString();
        // The request before the redirect did carry the token. So the headers were missing on the
        // other host because they were decided again for that hop, and not because the call had
        // none to begin with.
        EXPECT_TRUE(backend.lastFor(QStringLiteral("/api/away"))->hasHeader("session-token")) << name;

        // Cleared so that the request found below belongs to this round. An earlier call of the
        // loop has already asked for the same file.
        backend.clearRequests();
        call(QStringLiteral("/api/home"));
        const auto home = backend.lastFor(QStringLiteral("/files/model.bin"));
        ASSERT_TRUE(home) << name;
        EXPECT_EQ(home->header("session-token"), "tok-secret-123") << name;
    }
}

TEST_F(HttpUtilsTest, PlainHttpUnderTheOwnDomainGetsNoToken)
{
    // "localhost" made an own-service domain: reached over http it is still no own service.
    Api::settings().ownServiceDomain = QStringLiteral("localhost");
    GetArgs<Json> args;
    args.options.baseUrl = QStringLiteral("http://localhost:%1").arg(backend.port());
    finish(http.get(QStringLiteral("/api/ping"), args));
    EXPECT_FALSE(backend.lastFor(QStringLiteral("/api/ping"))->hasHeader("session-token"));
    // The loopback stand-in configured as the backend still does.
    finish(http.get(QStringLiteral("/api/ping")));
    EXPECT_EQ(backend.lastFor(QStringLiteral("/api/ping"))->header("session-token"), "tok-secret-123");
}

TEST_F(HttpUtilsTest, ProbeLooksUpTheServiceHostUnlessConfigured)
{
    // No probe host is configured at this point, so the host of the backend's address is taken.
    // Its lookup succeeds, and the failed request is repeated after two seconds; with a failing
    // lookup the client would have stopped.
    EXPECT_EQ(HttpUtils::probeHost(), QStringLiteral("127.0.0.1"));
    backend.setFault(QStringLiteral("/api/ping"), {.status = 500, .times = 1});
    auto pending = start(http.get(QStringLiteral("/api/ping")));
    ASSERT_TRUE(waitForLog(QStringLiteral("第 1 次重试，延迟 2 秒: /api/ping，状态码: 500")));
    time.advance(2s);
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_EQ(pending->value->statusCode, 200);
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/ping")), 2);

    Api::settings().connectivityProbeHost = QStringLiteral("probe.example");
    EXPECT_EQ(HttpUtils::probeHost(), QStringLiteral("probe.example"));
}

} // namespace

// The plain delete: to the backend's address even after a call elsewhere, with the JSON content
// type and the identity headers, decoded like get and post, never repeated, and a connection
// failure named as such.
TEST_F(HttpUtilsTest, PlainDeleteGoesToTheBackendOnceAndNamesConnectionFailures)
{
    const QString path = QStringLiteral("/api/word-notes/42");
    backend.addRoute(QStringLiteral("DELETE"), path, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"删除成功","data":null})");
    });
    GetArgs<Json> elsewhere;
    elsewhere.options = RequestOptions{QStringLiteral("http://localhost:%1").arg(backend.port())};
    // Leaves the client pointing at the other host name. A delete that used the address of the
    // last call would go there, and without the token, which the header check below would show.
    finish(http.get(QStringLiteral("/api/ping"), elsewhere));

    auto removed = finish(http.deleteRequest<BaseModel>(path, [](const Json &json) { return BaseModel::fromJson(json); }));
    ASSERT_TRUE(removed.value && removed.value->isOk());
    ASSERT_TRUE(removed.value->data);
    EXPECT_EQ(removed.value->data->message, QStringLiteral("删除成功"));
    const auto request = *backend.lastFor(path);
    EXPECT_EQ(request.method, QStringLiteral("DELETE"));
    EXPECT_TRUE(request.body.isEmpty());
    EXPECT_EQ(request.header("content-type"), HttpUtils::defaultContentType);
    EXPECT_EQ(request.header("session-token"), "tok-secret-123") << "sent to the backend, not the other host";
    EXPECT_EQ(http.currentBaseUrl(), backend.baseUrl());

    // A server error is handed back as it is, without the retries of get and post.
    backend.clearRequests();
    // A post would be repeated after a 503 and a get after a server error. Delete has no such
    // path, so the fault can stay on for good and the count still has to be one.
    backend.setFault(path, {.status = 503});
    auto failed = finish(http.deleteRequest(path));
    EXPECT_EQ(failed.value->statusCode, 503);
    EXPECT_EQ(backend.countFor(path), 1);
    EXPECT_FALSE(logText().contains(QStringLiteral("次重试")));

    Api::settings().baseUrl = zt::StandInBackend::closedPortUrl();
    auto unreachable = finish(http.deleteRequest(path));
    ASSERT_TRUE(unreachable.value);
    EXPECT_FALSE(unreachable.value->statusCode);
    EXPECT_TRUE(unreachable.value->statusMessage.startsWith(QStringLiteral("Can not connect to server. Reason: ")))
        << unreachable.value->statusMessage.toStdString();
    // The message has to be longer than its fixed beginning, which means that a reason really
    // follows it.
    EXPECT_GT(unreachable.value->statusMessage.size(), QStringLiteral("Can not connect to server. Reason: ").size());
}

// ---- bodies that are not taken: over their bound, cut short, broken

namespace {

// The process's peak resident size in KiB since the last reset (VmHWM).
qint64 peakRssKiB()
{
    // Reads the line "VmHWM:   123456 kB" and returns 123456. Where the file or the line is
    // missing the result is -1, which the caller rejects by asserting that the starting size is
    // above zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Starts the peak over from the present size, where the kernel allows it.
void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, the earlier peak stays in place. Growth that remains below
    // that older peak would then not be seen in the difference.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray rawReply(const QByteArray &headers, const QByteArray &body)
{
    // Each line in `headers` has to bring its own line end. The one added here makes the blank
    // line that separates the head from the body.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + headers + "\r\n" + body;
}

} // namespace

// A reply past its bound, declared up front or only found out as it streams in, is stopped: the
// call fails like a network failure, is not asked again, and neither memory nor the log takes the
// body in. The stand-in writes the body only as fast as the connection takes it, so the peak size
// of the process shows what the client held.
TEST_F(HttpUtilsTest, ReplyOverItsBoundIsRefusedWithoutBeingHeld)
{
    constexpr qint64 huge = qint64(512) * 1024 * 1024;
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("model.bin"));
    // With a declared length the client can refuse from the head alone. Without one it has to
    // count what comes in and stop at the bound, so both ways are tried with all three calls.
    for (const bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "Content-Length" : "streamed");
        backend.clearRequests();
        backend.setFault(QStringLiteral("/api/huge"), {.stream = zt::StandInStream{huge, declared}});
        backend.setFault(QStringLiteral("/files/huge.bin"), {.stream = zt::StandInStream{huge, declared}});
        resetPeakRss();
        const qint64 before = peakRssKiB();

        auto got = finish(http.get(QStringLiteral("/api/huge")));
        ASSERT_TRUE(got.value);
        EXPECT_FALSE(got.value->statusCode);
        EXPECT_FALSE(got.value->data);
        EXPECT_TRUE(got.value->statusMessage.startsWith(QStringLiteral("Reply too large: "))) << got.value->statusMessage.toStdString();
        EXPECT_TRUE(got.value->statusMessage.contains(QString::number(http.limits.replyBytes)));
        EXPECT_EQ(backend.countFor(QStringLiteral("/api/huge")), 1) << "a refused reply is not asked for again";

        // The same refusal takes two forms: get returns a value without a status and puts the
        // reason into the message, while the byte call and the download have no value and put it
        // into the error.
        auto bytes = finish(http.getBytes(QStringLiteral("/api/huge"), {}, {}, 60s));
        EXPECT_FALSE(bytes.value);
        EXPECT_TRUE(bytes.error.contains(QStringLiteral("Reply too large: "))) << bytes.error.toStdString();

        // The download's own bound: nothing reaches the destination.
        auto download = finish(http.downloadToFile(QStringLiteral("/files/huge.bin"), destination, {}, {}, {}, {},
                                                   32 * 1024 * 1024));
        EXPECT_FALSE(download.value);
        EXPECT_TRUE(download.error.contains(QStringLiteral("Reply too large: "))) << download.error.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

        const qint64 after = peakRssKiB();
        ASSERT_GT(before, 0);
        // Both sides are in KiB, so the limit is 128 MiB, a quarter of the 512 MiB offered.
        // Holding one such body in full would go far beyond it, while buffers within the calls'
        // bounds have room.
        EXPECT_LT(after - before, 128 * 1024) << "peak grew from " << before << " KiB to " << after << " KiB";
    }
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("[Reply too large: ")));
    EXPECT_FALSE(log.contains(QStringLiteral("[1,2,3],[1,2,3]"))) << "the log quotes no part of the body";
    EXPECT_LT(log.size(), 200 * 1024);
}

// The bounds are settings of the client, and each call may name its own.
TEST_F(HttpUtilsTest, ReplyBoundsComeFromTheClientOrTheCall)
{
    http.limits.replyBytes = 1000;
    http.limits.byteReplyBytes = 32 * 1024;
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/list"), [](const zt::RecordedRequest &) {
        // The body is 1 + 2 × 999 + 2 = 2001 bytes: over the client's bound of 1000 and under the
        // 4000 that the second call asks for.
        return zt::StandInReply::json("[" + QByteArray("1,").repeated(999) + "1]");
    });
    auto refused = finish(http.get(QStringLiteral("/api/list")));
    EXPECT_FALSE(refused.value->statusCode);
    GetArgs<Json> roomy;
    roomy.maxReplyBytes = 4000;
    auto taken = finish(http.get(QStringLiteral("/api/list"), roomy));
    EXPECT_EQ(taken.value->statusCode, 200);
    EXPECT_TRUE(taken.value->data && taken.value->data->is_array());

    auto small = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 10s));
    EXPECT_FALSE(small.value) << "64 KiB over a bound of 32 KiB";
    // The file is exactly as large as the bound given here and is accepted, so the bound is the
    // largest size allowed and not the first one refused.
    auto large = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 10s, 64 * 1024));
    ASSERT_TRUE(large.value);
    EXPECT_EQ(large.value->data->size(), 64 * 1024);

    // A download is bounded by its own setting, not by the one for bytes held in memory.
    QTemporaryDir dir;
    auto download = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), dir.filePath(QStringLiteral("m")), {}, {}));
    ASSERT_TRUE(download.value);
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("m"))).size(), 64 * 1024);
}

// A body that ends before its Content-Length, or whose compressed stream is broken, is a failure
// of the network on every call: no status, no body, the call's own failure path.
TEST_F(HttpUtilsTest, CutShortOrBrokenBodiesAreNetworkFailures)
{
    // The size is passed because the text contains zero bytes; without it the array would end at
    // the first of them.
    const QByteArray gzipHead("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    const QByteArray brokenGzip = gzipHead + QByteArray(64, '\xff');
    struct Case
    {
        const char *name;
        QByteArray raw;
    };
    const Case cases[] = {
        {"cut short", rawReply("Content-Length: 100\r\n", R"({"code":2000,"data":)")},
        {"broken gzip", rawReply("Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(brokenGzip.size()) + "\r\n",
                                 brokenGzip)},
    };
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("f.bin"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &path : {QStringLiteral("/api/ping"), QStringLiteral("/api/auth/login"), QStringLiteral("/files/model.bin")})
            backend.setFault(path, {.raw = c.raw});

        GetArgs<Json> once;
        once.retryCount = 2; // only the failure is seen, not the retries of a GET
        auto got = finish(http.get(QStringLiteral("/api/ping"), once));
        ASSERT_TRUE(got.value);
        EXPECT_FALSE(got.value->isOk());
        EXPECT_FALSE(got.value->statusCode);
        EXPECT_FALSE(got.value->data);
        EXPECT_TRUE(got.value->statusMessage.startsWith(QStringLiteral("Reply body incomplete: ")))
            << got.value->statusMessage.toStdString();

        backend.clearRequests();
        auto posted = finish(http.post(QStringLiteral("/api/auth/login"), PostBody(Json{{"password", "p"}})));
        EXPECT_FALSE(posted.value->statusCode);
        EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/login")), 1) << "a post that may have been processed is not sent again";

        auto deleted = finish(http.deleteRequest(QStringLiteral("/api/ping")));
        // Delete follows get here: the call returns, without a status. That the server had already
        // said 200 must not make a body that did not arrive whole look like a success.
        EXPECT_FALSE(deleted.value->statusCode);

        auto bytes = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 10s));
        EXPECT_FALSE(bytes.value);
        EXPECT_FALSE(bytes.error.isEmpty());

        auto download = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}));
        EXPECT_FALSE(download.value);
        // No file may appear under the destination's name, even though the download received a
        // valid head and some bytes.
        EXPECT_FALSE(QFile::exists(destination));
    }
}

namespace {

QByteArray chunked(const QByteArray &body)
{
    QByteArray out;
    // Cuts the body into pieces of 4096 bytes, each with its size in hexadecimal before it. A body
    // of 10000 bytes gives the sizes 1000, 1000 and 710; an empty one gives just the closing chunk
    // of size zero.
    for (qsizetype at = 0; at < body.size(); at += 4096) {
        const QByteArray part = body.mid(at, 4096);
        out += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

} // namespace

// A compressed body whose stream stops before its end is a broken reply however the reply is
// framed (a Content-Length that the cut body meets, none and a close, chunks with a proper last
// chunk), on each call: the network layer reports no error for it, the client's own decoder does.
// The whole stream still decodes to its bytes.
TEST_F(HttpUtilsTest, CompressedBodyCutShortIsABrokenReply)
{
    QByteArray text;
    // The numbers change from line to line (0, 7919, 15838 and so on), so the compressed stream
    // keeps some length and half of it still decodes to part of the text.
    for (int i = 0; text.size() < 512 * 1024; ++i)
        text += "line " + QByteArray::number(i * 7919 % 100003) + " of the reply\n";
    struct Framing
    {
        const char *name;
        std::function<QByteArray(const QByteArray &)> reply;
    };
    const auto head = [](const QByteArray &encoding, const QByteArray &framing) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Encoding: " + encoding + "\r\n"
            + framing;
    };
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("f.bin"));
    for (const auto &coding : {std::pair<QByteArray, int>{"gzip", 31}, {"deflate", 15}}) {
        const QByteArray encoding = coding.first;
        const QByteArray stream = zt::compressed(text, coding.second);
        for (const bool whole : {true, false}) {
            // Half of the stream begins properly and stops in the middle. The framings below are
            // built around the cut body, so the length or the last chunk agrees with what is sent
            // and the transport sees a complete reply.
            const QByteArray body = whole ? stream : stream.left(stream.size() / 2);
            const Framing framings[] = {
                {"Content-Length", [&](const QByteArray &b) {
                     return head(encoding, "Content-Length: " + QByteArray::number(b.size()) + "\r\n\r\n") + b; }},
                {"close", [&](const QByteArray &b) { return head(encoding, "Connection: close\r\n\r\n") + b; }},
                {"chunked", [&](const QByteArray &b) { return head(encoding, "Transfer-Encoding: chunked\r\n\r\n") + chunked(b); }},
            };
            for (const Framing &framing : framings) {
                SCOPED_TRACE(encoding.toStdString() + (whole ? " whole, " : " half, ") + framing.name);
                for (const QString &path : {QStringLiteral("/api/ping"), QStringLiteral("/files/model.bin")})
                    backend.setFault(path, {.raw = framing.reply(body)});

                GetArgs<Json> once;
                once.retryCount = 2;
                auto got = finish(http.get(QStringLiteral("/api/ping"), once));
                ASSERT_TRUE(got.value);
                // One comparison serves both rounds: the whole stream must succeed and the half
                // one must fail. The success is needed, since a client that refused compressed
                // replies altogether would pass the other half of the test.
                EXPECT_EQ(got.value->isOk(), whole) << got.value->statusMessage.toStdString();
                if (whole) {
                    EXPECT_EQ(got.value->bodyText.toUtf8(), text);
                } else {
                    EXPECT_FALSE(got.value->statusCode);
                    // The part that did decode is not handed out. A caller that looked at the text
                    // alone could otherwise take half a reply for a whole one.
                    EXPECT_TRUE(got.value->bodyText.isEmpty());
                    EXPECT_TRUE(got.value->statusMessage.startsWith(QStringLiteral("Reply body incomplete: ")))
                        << got.value->statusMessage.toStdString();
                }

                auto bytes = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 20s));
                ASSERT_EQ(bool(bytes.value), whole) << bytes.error.toStdString();
                if (whole)
                    EXPECT_EQ(*bytes.value->data, text);
                else
                    EXPECT_TRUE(bytes.error.contains(QStringLiteral("Reply body incomplete: "))) << bytes.error.toStdString();

                auto download = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}));
                ASSERT_EQ(bool(download.value), whole) << download.error.toStdString();
                ASSERT_EQ(QFile::exists(destination), whole);
                if (whole) {
                    EXPECT_EQ(readText(destination).toUtf8(), text);
                    // Removed so that the next round starts without a file. Left in place, it
                    // would make the check for a missing destination fail in the rounds with a cut
                    // body.
                    QFile::remove(destination);
                } else {
                    EXPECT_TRUE(download.error.contains(QStringLiteral("Reply body incomplete: "))) << download.error.toStdString();
                    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
                }
            }
        }
    }
    EXPECT_TRUE(logText().contains(QStringLiteral("the compressed stream stops before its end")));

    // The bounds hold for the decoded body, and a bomb is stopped within the larger bounds of the
    // byte calls and the download: 32 MiB of zeros in some 32 KiB of gzip is refused by each call.
    const QByteArray bomb = zt::compressed(QByteArray(32 * 1024 * 1024, '\0'), 31);
    const QByteArray raw = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Encoding: gzip\r\n"
                           "Content-Length: " + QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb;
    // The length in the head is that of the compressed body and is small. A client that compared
    // only this length with its bound would let the reply through and meet the 32 MiB while
    // decoding.
    for (const QString &path : {QStringLiteral("/api/ping"), QStringLiteral("/files/model.bin")})
        backend.setFault(path, {.raw = raw});
    backend.clearRequests();
    auto got = finish(http.get(QStringLiteral("/api/ping")));
    ASSERT_TRUE(got.value);
    EXPECT_FALSE(got.value->statusCode);
    EXPECT_TRUE(got.value->statusMessage.startsWith(QStringLiteral("Reply too large: "))) << got.value->statusMessage.toStdString();
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/ping")), 1) << "a refused reply is not asked for again";
    // The first round passes a bound of 4 MiB, which the decoded body exceeds. The second passes
    // none, so the calls fall back on their own, and the refusal has to come there too.
    for (const std::optional<qint64> bound : {std::optional<qint64>(4 * 1024 * 1024), std::optional<qint64>()}) {
        SCOPED_TRACE(bound ? "a bound below the body" : "the call's own bound");
        auto bytes = finish(http.getBytes(QStringLiteral("/files/model.bin"), {}, {}, 20s, bound));
        EXPECT_TRUE(bytes.error.contains(QStringLiteral("Reply too large: "))) << bytes.error.toStdString();
        auto download = finish(http.downloadToFile(QStringLiteral("/files/model.bin"), destination, {}, {}, {}, {}, bound));
        EXPECT_TRUE(download.error.contains(QStringLiteral("Reply too large: "))) << download.error.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// A compressed body is bounded by what arrives, not only by what it decodes to: a gzip stream of
// endless empty blocks is refused once some megabytes decoded to nothing, and one that decodes a
// byte now and then stops at the download's bound on the wire. The host would send a gigabyte.
TEST_F(HttpUtilsTest, ADownloadIsBoundedByWhatArrives)
{
    const QByteArray gzipHead("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    const QByteArray emptyBlock("\x00\x00\x00\xff\xff", 5);           // a stored block of no bytes
    const QByteArray oneByteBlock = QByteArray("\x00\x01\x00\xfe\xff", 5) + 'a'; // of one byte
    constexpr qint64 endless = qint64(1024) * 1024 * 1024;
    constexpr qint64 bound = 8 * 1024 * 1024;
    const struct
    {
        const char *name;
        QByteArray filler;
        QString failure;
    } cases[] = {
        {"empty blocks only", emptyBlock, QStringLiteral("unpack to nothing")},
        {"a byte in a thousand", oneByteBlock + emptyBlock.repeated(199),
         QStringLiteral("bytes received, over the bound of %1 bytes").arg(bound)},
    };
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("f.bin"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The header comes once, and the filler is then repeated until a gigabyte has been sent.
        // No length is declared, so the client cannot refuse the reply by its head.
        backend.setFault(QStringLiteral("/files/endless.bin"),
                         {.stream = zt::StandInStream{.bytes = endless, .declareLength = false,
                                                      .headers = "Content-Encoding: gzip\r\n", .prefix = gzipHead,
                                                      .filler = c.filler}});
        std::optional<qint64> arrived;
        auto download = finish(http.downloadToFile(QStringLiteral("/files/endless.bin"), destination,
                                                   [&](qint64 received, qint64) { arrived = received; }, {}, {}, {}, bound));
        EXPECT_FALSE(download.value);
        EXPECT_TRUE(download.error.contains(c.failure)) << download.error.toStdString();
        // Stays empty if no progress was reported, so the comparison below cannot pass on a number
        // that was never set. Progress counts the bytes received and not the decoded ones.
        ASSERT_TRUE(arrived);
        EXPECT_LE(*arrived, bound) << "stopped at the bound, not when the host gave up";
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

namespace {

// A loopback server that answers a request with `head` and the first of `pieces`, and writes each
// further piece when asked (sendNext), closing the connection after the last: the client then
// surely reads the first piece on its own.
class PiecewiseServer
{
public:
    PiecewiseServer(QByteArray head, QList<QByteArray> pieces) : m_head(std::move(head)), m_pieces(std::move(pieces))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // Waits for the blank line that ends the head, which may come in several
                    // reads. Once a socket is set, later data is ignored: the server answers one
                    // request in its lifetime.
                    if (!m_request.contains("\r\n\r\n") || m_socket)
                        return;
                    m_socket = socket;
                    m_next = 0;
                    // Ends the head with its blank line; the header lines passed in have to bring
                    // their own line ends. The first piece follows at once, and the others wait
                    // for sendNext().
                    socket->write(m_head + "\r\n");
                    sendNext();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void sendNext()
    {
        // Calls after the last piece do nothing, as do calls once the socket is gone. The test
        // relies on this, because it calls from each progress report and there may be more reports
        // than pieces.
        if (!m_socket || m_next >= m_pieces.size())
            return;
        m_socket->write(m_pieces[m_next++]);
        // Hands the piece to the system at once, without waiting for the event loop, so it does
        // not sit in the buffer and go out together with the next one.
        m_socket->flush();
        // Qt closes the connection after the data still waiting has been written, so the last
        // piece is not lost.
        if (m_next == m_pieces.size())
            m_socket->disconnectFromHost();
    }

private:
    QTcpServer m_server;
    QByteArray m_head;
    QList<QByteArray> m_pieces;
    QByteArray m_request;
    QPointer<QTcpSocket> m_socket;
    qsizetype m_next = 0;
};

// `data` as a raw deflate stream, without the zlib wrapper.
QByteArray rawDeflated(const QByteArray &data) { return qCompress(data, 9).mid(6).chopped(4); }

} // namespace

// A deflate body, raw or zlib-wrapped, whose first piece on the wire is a single byte downloads
// whole: its form is told once two bytes are in.
TEST_F(HttpUtilsTest, DeflateWhoseFirstPieceIsOneByteDownloads)
{
    QByteArray text;
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += "строка " + QByteArray::number(i * 7919 % 100003) + " ответа\n";
    const struct
    {
        const char *name;
        QByteArray body;
    } cases[] = {{"raw", rawDeflated(text)}, {"zlib", zt::compressed(text, 15)}};
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("f.bin"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The declared length covers both pieces, so the client knows after the first byte that
        // more is to come. One byte is not enough to tell a zlib header from raw deflate, and the
        // client has to keep it until the second arrives.
        PiecewiseServer server("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Encoding: deflate\r\n"
                               "Content-Length: " + QByteArray::number(c.body.size()) + "\r\n",
                               {c.body.left(1), c.body.mid(1)});
        RequestOptions options;
        options.baseUrl = server.baseUrl();
        QList<qint64> pieces;
        auto download = finish(http.downloadToFile(QStringLiteral("/f.bin"), destination,
                                                   [&](qint64 received, qint64) {
                                                       pieces << received;
                                                       // The second piece is sent from within the report
                                                       // about the first. By then the client has read the
                                                       // single byte, so the two cannot reach it as one
                                                       // read.
                                                       server.sendNext();
                                                   },
                                                   options));
        ASSERT_TRUE(download.value) << download.error.toStdString();
        ASSERT_FALSE(pieces.isEmpty());
        // The report gives the bytes as they came over the wire, so one means the split worked.
        // Without this check the test could pass on a body that arrived in one go.
        EXPECT_EQ(pieces.first(), 1) << "the first piece came alone";
        EXPECT_EQ(readText(destination).toUtf8(), text);
        QFile::remove(destination);
    }
}

namespace {

// A loopback server that answers every request with the same head, then `bodyBytes` bytes, then
// closes the connection.
class RawReplyServer
{
public:
    RawReplyServer(QByteArray head, qint64 bodyBytes) : m_head(std::move(head)), m_bodyBytes(bodyBytes)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    // Nothing is sent until the head is complete. The buffer is then emptied, so
                    // that the next request is recognised by its own blank line and not by the one
                    // left over from this request.
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    m_request.clear();
                    ++requests;
                    socket->write(m_head + "\r\n");
                    socket->write(QByteArray(m_bodyBytes, 'a'));
                    // The close is what ends the body for a client that cannot use the length. The
                    // bytes still waiting are written first, so the client gets the whole body
                    // before the end.
                    socket->disconnectFromHost();
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_head;
    qint64 m_bodyBytes;
    QByteArray m_request;
};

} // namespace

// A Content-Length that is no single length (too large, negative, repeated) cannot tell a whole
// body from one cut short: 1 MiB and a close is a failure of the network on every call, not a
// complete reply. A plain length the body meets is still a reply.
TEST_F(HttpUtilsTest, InvalidContentLengthIsABrokenReply)
{
    constexpr qint64 mib = 1024 * 1024;
    // The body is 1048576 bytes in all cases. The first length is the largest unsigned 64-bit
    // number, the second is one above the largest signed one. A repeated length is refused even
    // when both copies agree with the body, and so is the hexadecimal spelling of the right size.
    // The last entry shows that the same body passes with a proper length.
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"Content-Length: 18446744073709551615\r\n", false},
        {"Content-Length: 9223372036854775808\r\n", false},
        {"Content-Length: -1\r\n", false},
        {"Content-Length: 1048576\r\nContent-Length: 2097152\r\n", false},
        {"Content-Length: 1048576\r\nContent-Length: 1048576\r\n", false},
        {"Content-Length: 0x100000\r\n", false},
        {"Content-Length: 1048576\r\n", true},
    };
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("f.bin"));
    for (const auto &[lengthHeaders, complete] : cases) {
        SCOPED_TRACE(lengthHeaders.toStdString());
        RawReplyServer server("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + lengthHeaders, mib);
        const RequestOptions options{server.baseUrl()};

        GetArgs<Json> once;
        once.options = options;
        once.retryCount = 2;
        auto got = finish(http.get(QStringLiteral("/api/ping"), once));
        ASSERT_TRUE(got.value);
        EXPECT_EQ(got.value->isOk(), complete) << got.value->statusMessage.toStdString();
        if (!complete) {
            EXPECT_FALSE(got.value->statusCode);
            EXPECT_TRUE(got.value->bodyText.isEmpty());
            // The message has to name the header, so the failure is put down to the length itself
            // and not to some other break in the connection.
            EXPECT_TRUE(got.value->statusMessage.contains(QStringLiteral("Content-Length")))
                << got.value->statusMessage.toStdString();
        } else {
            EXPECT_EQ(got.value->bodyText.size(), mib);
        }

        PostArgs<Json> post;
        post.options = options;
        auto posted = finish(http.post(QStringLiteral("/api/x"), PostBody(Json{{"a", 1}}), post));
        ASSERT_TRUE(posted.value);
        // Post, byte call and download are held to the same outcome as get, each in its own form:
        // a response that is not ok, no value, or no value and no file.
        EXPECT_EQ(posted.value->isOk(), complete);

        auto bytes = finish(http.getBytes(QStringLiteral("/f.bin"), options, {}, 20s));
        EXPECT_EQ(bool(bytes.value), complete) << bytes.error.toStdString();

        auto download = finish(http.downloadToFile(QStringLiteral("/f.bin"), destination, {}, options));
        EXPECT_EQ(bool(download.value), complete) << download.error.toStdString();
        EXPECT_EQ(QFile::exists(destination), complete);
        // Clears the way for the next length. The call does nothing when the download was refused
        // and there is no file.
        QFile::remove(destination);
    }
    EXPECT_TRUE(logText().contains(QStringLiteral("is not one length")));
}

// The log record quotes at most the set number of characters of a body, masked before it is cut.
TEST_F(HttpUtilsTest, LogRecordQuotesACappedMaskedBody)
{
    http.limits.loggedBodyChars = 300;
    const QByteArray tail = "END-OF-THE-REPLY";
    const QByteArray body = R"({"sessionToken":"tok-secret-123","words":")" + QByteArray(5000, 'a') + tail + R"("})";
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/long"),
                     [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
    auto result = finish(http.get(QStringLiteral("/api/long")));
    ASSERT_TRUE(result.value && result.value->isOk());
    EXPECT_EQ(result.value->bodyText.size(), body.size()) << "the caller gets all of it";
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral(R"({"sessionToken":"***","words":"aaa)")));
    // The marker gives the length of the masked text before the cut: the 14 characters of the
    // token have become three, so a body of 5060 characters is reported as 5049. A length of 5060
    // would mean that the text was cut first and masked afterwards.
    EXPECT_TRUE(log.contains(QStringLiteral("…[cut: %1 characters in all]").arg(body.size() - 14 + 3)));
    EXPECT_FALSE(log.contains(QString::fromLatin1(tail)));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-secret-123")));
}

TEST(HttpUtilsRules, CappedTextEndsWithAMarkerAndKeepsSurrogatePairsWhole)
{
    const QString bear = QStringLiteral("ab\U0001F43B");
    // Lengths are counted in UTF-16 units, so the bear takes two and the text has four. A cap of 3
    // would fall between the two halves, and the cut moves back to 2. The cap applies to the
    // quoted text, with the marker added on top. A text that just fits gets no marker, and -1
    // means no cap.
    const std::vector<std::tuple<QString, qsizetype, QString>> cases = {
        {QStringLiteral("abcdef"), 6, QStringLiteral("abcdef")},
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd…[cut: 6 characters in all]")},
        {bear, 3, QStringLiteral("ab…[cut: 4 characters in all]")},
        {bear, 4, bear},
        {QStringLiteral("abc"), -1, QStringLiteral("abc")},
    };
    for (const auto &[text, cap, expected] : cases)
        EXPECT_EQ(LogMask::capped(text, cap), expected) << text.toStdString() << " " << cap;
}

// ---- redirect chains

// The caller's credential headers go only to the host it named; a chain that has left our
// services carries no identity headers on a later hop back into them.
TEST_F(HttpUtilsTest, RedirectsKeepCredentialsAndIdentityWithTheHostTheyAreFor)
{
    zt::StandInBackend other;
    ASSERT_TRUE(other.start());
    const QString otherBase = QStringLiteral("http://localhost:%1").arg(other.port());
    other.addRoute(QStringLiteral("GET"), QStringLiteral("/landing"),
                   [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}"); });
    const QByteArray back = (backend.baseUrl() + QStringLiteral("/api/back")).toUtf8();
    // Sends the client straight back to our backend. This makes the chain of three hops that the
    // test needs: ours, the other host, ours again.
    other.addRoute(QStringLiteral("GET"), QStringLiteral("/bounce"), [back](const zt::RecordedRequest &) {
        return zt::StandInReply{302, QByteArray(), "text/plain", {{"Location", back}}};
    });
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/back"),
                     [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}"); });
    auto redirect = [this](const QString &path, const QString &to) {
        const QByteArray location = to.toUtf8();
        backend.addRoute(QStringLiteral("GET"), path, [location](const zt::RecordedRequest &) {
            return zt::StandInReply{307, QByteArray(), "text/plain", {{"Location", location}}};
        });
    };
    redirect(QStringLiteral("/api/away"), otherBase + QStringLiteral("/landing"));
    redirect(QStringLiteral("/api/round"), otherBase + QStringLiteral("/bounce"));
    redirect(QStringLiteral("/api/stay"), backend.baseUrl() + QStringLiteral("/api/back"));

    GetArgs<Json> args;
    // Three headers that carry credentials and one that does not. The last shows that only the
    // former are held back, and that the caller's headers are not simply dropped at a redirect.
    args.headers = {{QStringLiteral("Authorization"), QStringLiteral("Bearer caller-secret")},
                    {QStringLiteral("Cookie"), QStringLiteral("sid=cookie-secret")},
                    {QStringLiteral("Proxy-Authorization"), QStringLiteral("Basic proxy-secret")},
                    {QStringLiteral("x-trace"), QStringLiteral("t-1")}};
    const QStringList credentials = {"authorization", "cookie", "proxy-authorization"};

    // Our host to another: no credentials, no identity; other headers go along.
    auto away = finish(http.get(QStringLiteral("/api/away"), args));
    ASSERT_TRUE(away.value && away.value->isOk()) << away.value->statusMessage.toStdString();
    const auto landed = *other.lastFor(QStringLiteral("/landing"));
    for (const QString &name : credentials + kOwnOnly)
        EXPECT_FALSE(landed.hasHeader(name)) << name.toStdString();
    EXPECT_EQ(landed.header("x-trace"), "t-1");

    // Our host, another, ours again: the last hop has neither.
    auto round = finish(http.get(QStringLiteral("/api/round"), args));
    ASSERT_TRUE(round.value && round.value->isOk()) << round.value->statusMessage.toStdString();
    // Shows that the chain really went by way of the other host. Without it, a client that went
    // straight to the last address would not be testing anything about leaving our services.
    ASSERT_TRUE(other.lastFor(QStringLiteral("/bounce")));
    const auto returned = *backend.lastFor(QStringLiteral("/api/back"));
    for (const QString &name : credentials + kOwnOnly)
        EXPECT_FALSE(returned.hasHeader(name)) << name.toStdString();
    // The last hop goes to our own service again and gets the common headers, such as app-id. The
    // identity stays away because the chain has been outside: the other host chose this address,
    // and the request must not act in the user's name.
    EXPECT_EQ(returned.header("app-id"), "1");

    // A hop that stays on our host keeps both.
    backend.clearRequests();
    auto stay = finish(http.get(QStringLiteral("/api/stay"), args));
    ASSERT_TRUE(stay.value && stay.value->isOk());
    const auto kept = *backend.lastFor(QStringLiteral("/api/back"));
    EXPECT_EQ(kept.header("authorization"), "Bearer caller-secret");
    EXPECT_EQ(kept.header("cookie"), "sid=cookie-secret");
    EXPECT_EQ(kept.header("session-token"), "tok-secret-123");

    const QString log = logText();
    // The first hops did carry these values, and the log has records of them, so their absence
    // here is the work of the masking and not of the redirect rules.
    for (const char *secret : {"caller-secret", "cookie-secret", "proxy-secret", "tok-secret-123"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret;
}
