/*
 * Exercises the announcement, annual report, poster and banner endpoints over real HTTP against a
 * backend started inside the test process, and separately checks the authored announcement data.
 * The fixture tests share one backend with the foundation and notices features. The annual report
 * test builds its own, because it needs more features, a fixed clock and a second account. There
 * the configuration endpoint gives a keyed page address, the page is fetched without a session,
 * and its figures are read out of the HTML. The data test starts no server and reads the JSON file
 * directly.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "fixture_account.h"
#include "russian_spelling.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace {

// The announcements, annual report and posters of the stand-in, and the authored announcements.
class NoticesEndpointsTest : public ::testing::Test
{
protected:
    // The backend is already listening when the routes are added. Requests are sent only from the
    // test bodies, which run after this, so none arrives before its route exists.
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addFoundationEndpoints(backend);
        zt::addEndpoints(backend, QStringLiteral("notices"));
    }

    // Members are initialised in the order of declaration, and this order matters: the backend
    // must exist before start() runs, and start() must have run before the client takes the base
    // address.
    zt::StandInBackend backend;
    const bool started = backend.start();
    zt::BackendClient client{backend.baseUrl()};
};

TEST_F(NoticesEndpointsTest, DetailByIdIsTheRecordItself)
{
    // This endpoint answers with the bare record, not with the code and data envelope that other
    // endpoints use. An unknown id therefore shows as an empty object, and not as an error code.
    const QJsonObject detail = client.post(QStringLiteral("/api/announcements/modelId"), {{"modelId", "a-103"}});
    EXPECT_FALSE(detail.contains(QStringLiteral("code")));
    EXPECT_EQ(detail.value(QStringLiteral("title")).toString(), QStringLiteral("寒假学习计划"));
    EXPECT_TRUE(client.post(QStringLiteral("/api/announcements/modelId"), {{"modelId", "nope"}}).isEmpty());
    // Its pictures are on this backend.
    EXPECT_TRUE(client.bytes(QStringLiteral("/static/announcements/winter-plan.png")).startsWith("\x89PNG"));
    // A JPEG file begins with the bytes FF D8, so this tells a real picture from an error page or
    // a JSON reply served under the same address.
    EXPECT_TRUE(client.bytes(QStringLiteral("/static/marketing/poster.jpg")).startsWith("\xFF\xD8"));
}

TEST_F(NoticesEndpointsTest, AnnualReportWantsASession)
{
    const QString token = QStringLiteral("tok-secret-123");
    // The same request is sent with and without a token, so the session alone makes the difference
    // between 2001 and 2000.
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/annual-report/available/2026"), QJsonObject())), 2001);
    const QJsonObject open = client.post(QStringLiteral("/api/annual-report/available/2026"), QJsonObject(), token);
    EXPECT_EQ(zt::codeOf(open), 2000);
    EXPECT_EQ(open.value(QStringLiteral("data")), QJsonValue(true));
    // The configuration also wants the session's user id, which this client does not send.
    EXPECT_EQ(zt::codeOf(client.get(QStringLiteral("/api/annual-report/config/2026"), token)), 2001);
}

// The report page shows the account's own year from its day records: the address the
// configuration gives carries a key of that account and year, since the web view sends no session.
TEST(NoticesAnnualReport, ThePageShowsTheAccountsOwnYear)
{
    zt::StandInBackend backend;
    ASSERT_TRUE(backend.start());
    const qint64 now = QDateTime(QDate(2026, 5, 10), QTime(12, 0)).toMSecsSinceEpoch();
    // The clock is fixed before the features are added, so whatever they date from the store's
    // clock falls around 10 May 2026 and the 2026 report has days to show, whenever the test is
    // run.
    backend.store().setClock([now] { return now; });
    for (const char *feature : {"foundation", "vocabulary", "statistics", "check_in", "notices", "home"})
        zt::addEndpoints(backend, QString::fromLatin1(feature));
    // The account and its session are written straight into the backend's own store, so the token
    // opened here is accepted over HTTP without going through a sign-in request.
    zt::StandInAccounts accounts(backend.store());
    const std::optional<zt::StandInAccount> newcomer =
        accounts.create(QStringLiteral("new@zorkamo.test"), QStringLiteral("secret-pass-1"), QStringLiteral("新同学"), QString(), 0);
    ASSERT_TRUE(newcomer);
    const QString newcomerToken = accounts.openSession(*newcomer);

    QNetworkAccessManager network;
    // Plain requests are used here because the test needs the HTTP status and the raw HTML.
    // Without a token neither header is sent, which is how the web view asks for the page.
    const auto fetch = [&](const QString &address, const QString &token = {}, qint64 user = 0) {
        QNetworkRequest request{QUrl(address)};
        if (!token.isEmpty()) {
            request.setRawHeader("session-token", token.toUtf8());
            request.setRawHeader("userid", QByteArray::number(user));
        }
        // The unique_ptr deletes the reply when the lambda returns. The status and the body are
        // copied into the pair before that.
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        zt::runUntil([&] { return reply->isFinished(); });
        return std::pair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll()));
    };
    const auto reportUrl = [&](const QString &token, qint64 user) {
        // When the reply is not JSON or lacks one of the fields, the lookups end in an empty
        // string. The check for "?key=" on the first address catches that case.
        const auto [status, body] = fetch(backend.baseUrl() + QStringLiteral("/api/annual-report/config/2026"), token, user);
        return QJsonDocument::fromJson(body.toUtf8())[QStringLiteral("data")][QStringLiteral("reportUrl")].toString();
    };
    // Returns the text of each value box in page order, so a comparison checks the order of the
    // figures as well as their content. A page without such boxes gives an empty list.
    const auto figures = [](const QString &html) {
        static const QRegularExpression value(QStringLiteral("<div class=\"value\">([^<]*)</div>"));
        QStringList found;
        for (auto it = value.globalMatch(html); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };

    // The fixture learner's 29 days of history: 24 with learning, 530 words, 439 minutes.
    const QString mine = reportUrl(kFixtureToken, kFixtureUser);
    // Asserted, not just expected, because the key is cut out of this address further down and
    // would be meaningless without the marker.
    ASSERT_TRUE(mine.contains(QStringLiteral("?key="))) << mine.toStdString();
    const auto [mineStatus, minePage] = fetch(mine);
    EXPECT_EQ(mineStatus, 200);
    // The boxes hold days with learning, words and hours. 439 minutes divided by 60 is 7.32, shown
    // with one decimal as 7.3.
    EXPECT_EQ(figures(minePage), (QStringList{"24", "530", "7.3"}));
    EXPECT_TRUE(minePage.contains(QStringLiteral("走过了 24 天")));

    // The home banner's link to the report is the signed-in account's page too.
    zt::BackendClient client{backend.baseUrl()};
    // Stays empty when no banner links to the report. The comparison then fails, since the
    // configured address is known to contain a key.
    QString bannerLink;
    for (const QJsonValue &banner : client.post(QStringLiteral("/api/banners/active"), QJsonObject(), kFixtureToken)[QStringLiteral("data")].toArray())
        if (banner[QStringLiteral("linkUrl")].toString().contains(QStringLiteral("/static/annual-report/")))
            bannerLink = banner[QStringLiteral("linkUrl")].toString();
    EXPECT_EQ(bannerLink, mine);

    const QString theirs = reportUrl(newcomerToken, newcomer->userId);
    EXPECT_NE(theirs, mine);
    const auto [theirStatus, theirPage] = fetch(theirs);
    EXPECT_EQ(theirStatus, 200);
    // Zero minutes are shown as "0" and not as "0.0", unlike the 7.3 above.
    EXPECT_EQ(figures(theirPage), (QStringList{"0", "0", "0"})) << "a new account has learned nothing yet";
    EXPECT_TRUE(theirPage.contains(QStringLiteral("还没有学习记录")));

    // No key (a sign-in is asked for), an unknown one, or one of another year: no one's figures.
    const QString page2026 = backend.baseUrl() + QStringLiteral("/static/annual-report/2026.html");
    // A missing key is not an error: the page answers 200 with a request to sign in, while a wrong
    // key below gives 404.
    const auto [signedOutStatus, signedOutPage] = fetch(page2026);
    EXPECT_EQ(signedOutStatus, 200);
    EXPECT_TRUE(figures(signedOutPage).isEmpty());
    EXPECT_TRUE(signedOutPage.contains(QStringLiteral("登录后")));
    // The cut includes "?key=" itself, so it can be appended directly to another page's address.
    const QString key = mine.mid(mine.indexOf(QStringLiteral("?key=")));
    // The first address has a key that belongs to nobody. The second has the learner's real key on
    // the page of 2027, which shows that a key holds for its own year only. Both still answer with
    // a titled page, not an empty body.
    for (const QString &address : {page2026 + QStringLiteral("?key=0123"),
                                   backend.baseUrl() + QStringLiteral("/static/annual-report/2027.html") + key}) {
        const auto [status, body] = fetch(address);
        EXPECT_EQ(status, 404) << address.toStdString();
        EXPECT_TRUE(figures(body).isEmpty()) << address.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("年度学习报告")));
    }
}

TEST_F(NoticesEndpointsTest, PosterAndItsClick)
{
    // The poster request goes out as an empty form, not as JSON, so the endpoint has to answer
    // without a JSON body.
    const QJsonObject latest = client.post(QStringLiteral("/api/marketing/posterLatest"), QByteArray(), "application/x-www-form-urlencoded");
    EXPECT_EQ(zt::codeOf(latest), 2000);
    EXPECT_EQ(latest[QStringLiteral("data")][QStringLiteral("status")].toString(), QStringLiteral("active"));
    // The id counts as text: "p-7" is accepted, while the JSON number 7 is refused with 4000.
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/marketing/posterClick"), {{"posterId", "p-7"}})), 2000);
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/marketing/posterClick"), {{"posterId", 7}})), 4000);
}

// Enough published announcements for two pages, Markdown with pictures, links and code, every id
// once, and every Russian word spelled right.
TEST(NoticesData, AnnouncementsAreAuthoredForTwoPages)
{
    const QJsonArray all = zt::BackendData::json(QStringLiteral("global/announcements.json")).toArray();
    QSet<QString> ids;
    int published = 0;
    bool pictures = false, links = false, code = false;
    QSet<QString> russian;
    // Ё and ё are listed separately because they lie outside the А-Я and а-я ranges. A hyphenated
    // word such as "кто-нибудь" is taken as one word, and a hyphen at the end of a word is left
    // out.
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    for (const QJsonValue &value : all) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(QStringLiteral("modelId")).toString();
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
        // The comparison gives a bool, which adds 1 for a published record and 0 for one in
        // another status.
        published += record.value(QStringLiteral("status")).toString() == QStringLiteral("published");
        const QString content = record.value(QStringLiteral("content")).toString();
        pictures = pictures || content.contains(QStringLiteral("!["));
        links = links || content.contains(QStringLiteral("](http"));
        code = code || content.contains(QStringLiteral("```"));
        for (const QString &text : {content, record.value(QStringLiteral("title")).toString()})
            for (auto it = word.globalMatch(text); it.hasNext();)
                russian.insert(it.next().captured());
        // A Latin letter inside a Russian word would make the pattern above cut the word in two,
        // so mixed words are looked for on their own.
        EXPECT_TRUE(zt::mixedScriptWords(content).isEmpty()) << id.toStdString();
    }
    EXPECT_GE(published, 15);
    EXPECT_TRUE(pictures && links && code);
    // An empty set would pass the spelling check without testing anything.
    ASSERT_FALSE(russian.isEmpty());
    const zt::SpellingCheck check = zt::checkRussianSpelling(russian);
    // The skip comes last, so the checks above have already run and their failures still count
    // when the spelling check is unavailable.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace
