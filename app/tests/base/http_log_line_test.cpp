// The exchange's log record, byte for byte: the masked request, headers and reply in their fixed
// order and form. The expected texts were taken from the logger as it was before it learned to build
// the record in one pass; only the values that depend on the machine (the backend's port, the
// device headers, the zone) are put in by the test.
#include <gtest/gtest.h>

#include "base/http_utils.h"
#include "harness.h"
#include "stand_in_backend.h"

#include <QFile>
#include <QRegularExpression>

using namespace std::chrono_literals;

namespace {

// An empty path or a file that cannot be opened reads as no bytes. A record that was not written
// therefore shows up as a text difference in the comparison, not as a failure here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HttpLogLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log writer is reached through a shared instance, so paths left by an earlier test
        // would still point into that test's temporary folder. Clearing both makes the writer
        // choose its file again under this fixture's own folders.
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
        // Both times in the expected records come from this one instant: the leading 09:05:03, and
        // the request-timestamp 1772874303000, which is 09:05:03 on 7 March 2026 at offset zero.
        // Change them together.
        time.clock.setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)));
        ASSERT_TRUE(backend.start());
        Api::settings().baseUrl = backend.baseUrl();
        http.identity.sessionToken = [] { return QStringLiteral("tok-secret-123"); };
        http.identity.uuid = [] { return QStringLiteral("5f0c5d3e-1111-4222-8333-444455556666"); };
        http.identity.userId = [] { return std::optional<QString>(QStringLiteral("10086")); };
        Api::settings().package.packageName = QStringLiteral("com.zorkamo.app");
        Api::settings().package.versionName = QStringLiteral("2.3.0");
        Api::settings().package.buildNumber = QStringLiteral("230");
        // An empty store name is expected in the record as "installer-store: unknown". With the
        // signature empty, the expected header list has no build-signature-hash entry.
        Api::settings().package.installerStore.clear();
        Api::settings().package.buildSignature.clear();
    }
    void TearDown() override
    {
        Api::settings().baseUrl = Api::settings().defaultBaseUrl;
        LogWriteUtils::getIns().logFilePath.clear();
        LogWriteUtils::getIns().logDirPath.clear();
    }

    // The log file with the machine's own values replaced by names in braces.
    QString loggedWithPlaceholders() const
    {
        QString text = QString::fromUtf8(readBytes(LogWriteUtils::getIns().logFilePath));
        text.replace(backend.baseUrl(), QStringLiteral("{base}"));
        // A value runs up to the next comma or closing brace, and the name is written back in
        // braces: "language: en_US, " becomes "language: {language}, ". A value that held a comma
        // itself would leave its tail in the text and fail the comparison.
        static const QRegularExpression machine(
            QStringLiteral("(device-name|device-model|platform-system-version|language|timezone): [^,}]*"));
        text.replace(machine, QStringLiteral("\\1: {\\1}"));
        return text;
    }

    // Members are destroyed in reverse order, so the backend goes before the fake clock, and the
    // temporary folders go last.
    zt::TempFolders folders;
    zt::FakeTime time;
    zt::StandInBackend backend;
    HttpUtils &http = httpUtils();
};

// Tells only whether the task ended within five seconds. Its value or error is dropped, because
// this test judges an exchange by the record it leaves in the log.
template<typename T>
bool finished(QCoro::Task<T> task)
{
    auto pending = zt::start(std::move(task));
    return zt::runUntil([&] { return pending->done; }, 5s);
}

} // namespace

TEST_F(HttpLogLineTest, RecordIsByteForByteTheFixedForm)
{
    const QString headersOwn = QStringLiteral(
        "session-token: ***, app-id: 1, uuid: 5f0c5d3e-1111-4222-8333-444455556666, userid: ***, latitude: 0.0, "
        "longitude: 0.0, language: {language}, platform-system: windows, device-name: {device-name}, "
        "device-model: {device-model}, platform-system-version: {platform-system-version}, "
        "package-name: com.zorkamo.app, version-name: 2.3.0, build-number: 230, apkModeIsRelease: true, "
        "installer-store: unknown, request-timestamp: 1772874303000, timezone: {timezone}, content-type: application/json; charset=utf-8");
    struct Case
    {
        const char *name;
        std::function<bool()> send;
        QString record;
    };
    const std::vector<Case> cases = {
        {"post with secrets in body and reply",
         [this] {
             backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/auth/login"), [](const zt::RecordedRequest &) {
                 // The value under refresh_token is an object holding an array. The record shows a
                 // single "***" in its place, so a masked key hides its whole value and not just
                 // the strings inside it.
                 return zt::StandInReply::json(
                     R"({"code":2000,"data":{"sessionToken":"tok-secret-123","refresh_token":{"a":[1,2]},"name":"熊"}})");
             });
             // The key "Secret" sits one level down and starts with a capital, and its value is a
             // number; the record still shows "***" for it. The order of the keys in the record is
             // the order given here.
             Json body = {{"email", "bear@example.com"}, {"password", "pass-1234"}, {"nested", {{"Secret", 1}}}};
             return finished(http.post(QStringLiteral("/api/auth/login"), PostBody(body)));
         },
         QStringLiteral("09:05:03 tag: - addResponseModifier\n 响应拦截 接口url: {base}/api/auth/login,statusCode:200 ， "
                        "请求参数:[{\"email\":\"***\",\"password\":\"***\",\"nested\":{\"Secret\":\"***\"}}] , "
                        "请求头信息 {")
             + headersOwn
             + QStringLiteral("} ,x-server-version: null , 接口耗时：接口耗时: 0.00秒 (0ms) ,响应json数据: \n"
                              "{\"code\":2000,\"data\":{\"sessionToken\":\"***\",\"refresh_token\":\"***\",\"name\":\"熊\"}}\n\n")},
        {"get with a secret query, a caller's secret header and a reply that is not JSON",
         [this] {
             backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/odd"), [](const zt::RecordedRequest &) {
                 // The leading "oops" makes the body unparsable, so it is masked as text. The "]"
                 // inside the string must not be taken for the end of the array: masking that
                 // stopped there would leave the rest of the value behind in the record.
                 zt::StandInReply reply{200, R"(oops {"password": "p w", "ok": 1, "x_token" : [1, "]"]})", "text/plain"};
                 reply.headers.append(qMakePair(QByteArray("x-server-version"), QByteArray("7.1")));
                 return reply;
             });
             GetArgs<Json> args;
             // The query appears twice in the record, once in the address and once as the request
             // parameters. The secret has to be masked in both places, while page=2 stays readable
             // in both.
             args.query = {{QStringLiteral("access_token"), QStringLiteral("abc secret")}, {QStringLiteral("page"), 2}};
             args.headers = {{QStringLiteral("X-Api-Secret"), QStringLiteral("hidden")}};
             return finished(http.get(QStringLiteral("/api/odd"), args));
         },
         QStringLiteral("09:05:03 tag: - addResponseModifier\n 响应拦截 接口url: {base}/api/odd?access_token=***&page=2,"
                        "statusCode:200 ， 请求参数:query: {access_token: ***, page: 2} , 请求头信息 {X-Api-Secret: ***, ")
             + headersOwn
             + QStringLiteral("} ,x-server-version: 7.1 , 接口耗时：接口耗时: 0.00秒 (0ms) ,响应json数据: \n"
                              "oops {\"password\": \"***\", \"ok\": 1, \"x_token\" : \"***\"}\n\n")},
        {"get of a plain reply with nothing to mask",
         [this] {
             backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/ping"), [](const zt::RecordedRequest &) {
                 return zt::StandInReply::json(R"({"success":true,"code":2000,"message":"ok","data":true})");
             });
             return finished(http.get(QStringLiteral("/api/ping")));
         },
         QStringLiteral("09:05:03 tag: - addResponseModifier\n 响应拦截 接口url: {base}/api/ping,statusCode:200 ， "
                        "请求参数:query: {} , 请求头信息 {")
             + headersOwn
             + QStringLiteral("} ,x-server-version: null , 接口耗时：接口耗时: 0.00秒 (0ms) ,响应json数据: \n"
                              "{\"success\":true,\"code\":2000,\"message\":\"ok\",\"data\":true}\n\n")},
    };
    for (const Case &c : cases) {
        LogWriteUtils::getIns().clearLogFileList(); // one record per file
        ASSERT_TRUE(c.send()) << c.name;
        // The record gives the duration as 0.00秒 (0ms) because nothing moves the fake clock
        // between sending and logging.
        EXPECT_EQ(loggedWithPlaceholders().toStdString(), c.record.toStdString()) << c.name;
    }
}
