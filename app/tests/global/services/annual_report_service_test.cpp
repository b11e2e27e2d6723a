/*
 * Checks the two calls of AnnualReportService, availability and configuration, through the
 * signed-in fixture's HTTP client and test backend. The first test uses the backend's own replies
 * and looks at the request and the log; the table tests replace the reply body or status to pin
 * down which answers count. Failures show up as false or an empty result, and for bodies that do
 * not decode also as a line in the log, which logText() reads back from the file.
 */
#include <gtest/gtest.h>

#include "signed_in_feature_test.h"

#include "global/services/annual_report_service.h"
#include "utils/log_utils.h"

#include <QFile>

namespace {

// Flushes first, so lines the logger still holds back are in the file when it is read. A file that
// cannot be opened gives an empty text, so a check that something is absent from the log needs a
// positive check beside it.
QString logText()
{
    LogWriteUtils::getIns().flush();
    QFile file(LogWriteUtils::getIns().logFilePath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The report's availability and configuration on the stand-in, which refuses both without the
// session and, for the configuration, the user id of that session.
class AnnualReportServiceTest : public zt::SignedInFeatureTest
{
protected:
    static constexpr int year = 2026;
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        client = std::make_unique<AnnualReportService>(httpUtils());
    }
    // Made once the fixture's client is in place.
    std::unique_ptr<AnnualReportService> client;
};

TEST_F(AnnualReportServiceTest, SignedInUserGetsAvailabilityAndConfigWithIdentityHeaders)
{
    EXPECT_EQ(drive(client->isAnnualReportAvailable(year)), true);
    const auto config = drive(client->getAnnualReportConfig(year));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->year, year);
    EXPECT_TRUE(config->enabled);
    EXPECT_TRUE(config->reportUrl.startsWith(backend.baseUrl() + QStringLiteral("/static/annual-report/")));
    EXPECT_EQ(config->displayLocation, QStringLiteral("both"));
    EXPECT_TRUE(config->showsOnAnnouncementPage());

    const auto request = backend.lastFor(AnnualReportService::configPath(year));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, QStringLiteral("GET"));
    EXPECT_EQ(request->header(QStringLiteral("userid")), fixtureUserId);
    EXPECT_EQ(request->header(QStringLiteral("session-token")), fixtureToken);
    // The credentials stay out of the log.
    const QString log = logText();
    // Shows that the request was logged at all; without it the two checks below would also pass on
    // an empty log.
    EXPECT_TRUE(log.contains(AnnualReportService::configPath(year)));
    EXPECT_FALSE(log.contains(fixtureToken));
    EXPECT_FALSE(log.contains(QStringLiteral("userid: ") + fixtureUserId));
}

TEST_F(AnnualReportServiceTest, WithoutSessionNothingIsAsked)
{
    // Dropping the token is enough to count as signed out, although the rest of the fixture's
    // sign-in is left as it is.
    UserManager::_instance().setSessionToken(QString());
    EXPECT_EQ(drive(client->isAnnualReportAvailable(year)), false);
    EXPECT_FALSE(drive(client->getAnnualReportConfig(year)).has_value());
    // Both calls give up before sending anything, so the refusal does not depend on the server.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("用户未登录")));
}

// Only code 2000 counts; its data is the answer, false when absent.
TEST_F(AnnualReportServiceTest, AvailabilityFollowsTheEnvelope)
{
    struct Case
    {
        const char *body;
        bool available;
    };
    // The pair of code 2001 with data true shows that the code is decided before the data. A body
    // that is not JSON ends as false and not as an exception.
    for (const Case &c : {Case{R"({"code":2000,"data":true})", true}, Case{R"({"code":2000})", false},
                          Case{R"({"code":2000,"data":false})", false}, Case{R"({"code":2001,"data":true})", false},
                          Case{R"(not json)", false}}) {
        SCOPED_TRACE(c.body);
        backend.setFault(AnnualReportService::availablePath(year), zt::StandInFault{.body = QByteArray(c.body)});
        EXPECT_EQ(drive(client->isAnnualReportAvailable(year)), c.available);
    }
}

// Status 200 exactly, code 2000 and a decodable configuration; everything else none. A body that
// fails is logged, an empty one is not.
TEST_F(AnnualReportServiceTest, ConfigurationRules)
{
    // The three fields are the least that decodes: dropping the year makes the "no year" case
    // fail, while displayLocation may be absent.
    const QByteArray good = R"({"code":2000,"data":{"year":2026,"enabled":true,"reportUrl":"https://r.example/2026"}})";
    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        bool config;
        // Tells a body that could not be decoded from a plain refusal: another status, another
        // code or absent data gives no configuration and no log line.
        bool failureLogged;
    };
    const std::vector<Case> cases{
        {"bare minimum", {.body = good}, true, false},
        {"status 201", {.status = 201, .body = good}, false, false},
        {"status 204", {.status = 204, .body = QByteArray()}, false, false},
        {"empty body", {.body = QByteArray()}, false, false},
        {"another code", {.body = QByteArray(R"({"code":4000,"data":{}})")}, false, false},
        {"no data", {.body = QByteArray(R"({"code":2000})")}, false, false},
        {"no year", {.body = QByteArray(R"({"code":2000,"data":{"enabled":true,"reportUrl":"u"}})")}, false, true},
        {"enabled as text", {.body = QByteArray(R"({"code":2000,"data":{"year":2026,"enabled":"yes","reportUrl":"u"}})")}, false, true},
        {"data a list", {.body = QByteArray(R"({"code":2000,"data":[]})")}, false, true},
        {"not json", {.body = QByteArray("<html>")}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(AnnualReportService::configPath(year), c.fault);
        LogUtils::resetFilters(); // each failure logged anew, not as a burst
        // The log keeps growing over the cases, so each one compares the count of failure lines
        // before and after its own call.
        const int before = int(logText().count(QStringLiteral("获取年度报告配置失败")));
        EXPECT_EQ(drive(client->getAnnualReportConfig(year)).has_value(), c.config);
        EXPECT_EQ(logText().count(QStringLiteral("获取年度报告配置失败")) > before, c.failureLogged);
    }
    // The last case left its broken body in place for this path; it has to be replaced before the
    // path is asked again.
    backend.setFault(AnnualReportService::configPath(year), zt::StandInFault{.body = good});
    const auto minimal = drive(client->getAnnualReportConfig(year));
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->displayLocation, std::nullopt);
    // No location means the announcement page does not show the report, whereas "both" in the
    // first test does.
    EXPECT_FALSE(minimal->showsOnAnnouncementPage());
}

} // namespace
