/*
 * Exercises the check-in rules in two ways: by calling the state's methods directly, and by
 * posting to the routes of a running StandInBackend. The tests that depend on dates replace the
 * store's clock, so the test decides which day a report or check-in falls on. Replies are compared
 * by the code in their JSON body: 2000 for success, 2006 for a refused report, 2001 for a missing
 * or invalid session. The sample learner test must run its steps in order on one state, because
 * the check-in and the make-up each change what the later queries return.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "check_in_state.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>

#include <memory>

namespace {

constexpr qint64 kUser = 10086;
// Sends no report in these tests, so totals other than zero under this id would mean that days are
// not kept per user.
constexpr qint64 kOther = 20001;

// Learning reports add up per day of the request's zone, and every day keeps its totals; a
// report that is not a whole, non-negative number changes nothing.
TEST(CheckInStateTest, LearningReportsAddUpDayByDay)
{
    zt::StandInStore store;
    qint64 now = QDateTime(QDate(2025, 6, 18), QTime(15, 30), Qt::UTC).toMSecsSinceEpoch(); // 23:30 in Shanghai
    // The lambda holds now by reference, so adding to the variable further down moves the store's
    // clock without setting it again.
    store.setClock([&now] { return now; });
    zt::CheckInState state(store);
    state.setRequestTimeZone(QStringLiteral("+08:00"));
    ASSERT_EQ(state.today(), QDate(2025, 6, 18));
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {{"learnedWordsDelta", 12}, {"learningMinutesDelta", 7}})), 2000);
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {{"learningMinutesDelta", 3}})), 2000);
    // An empty report is accepted and adds nothing: the minutes of the 18th stay at 7 + 3 = 10.
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {})), 2000);
    // The last report pairs a valid 4 with an invalid -2. The 18th must still total 12 words
    // below, so a report has to be checked as a whole before either number is added.
    for (const QJsonObject &bad : {QJsonObject{{"learnedWordsDelta", -1}}, QJsonObject{{"learningMinutesDelta", 1.5}},
                                   QJsonObject{{"learnedWordsDelta", "3"}}, QJsonObject{{"learnedWordsDelta", 4}, {"learningMinutesDelta", -2}}})
        EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, bad)), 2006) << QJsonDocument(bad).toJson().toStdString();

    now += 3600 * 1000; // 00:30 on the 19th in Shanghai, still the 18th in UTC
    EXPECT_EQ(state.today(), QDate(2025, 6, 19));
    state.updateLearningData(kUser, {{"learnedWordsDelta", 5}});
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 18)).learnedWords, 12);
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 18)).learningMinutes, 10);
    // A new day starts from zero: the 5 words reported after midnight count here and leave the 12
    // of the 18th alone.
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 19)).learnedWords, 5);
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 19)).learningMinutes, 0);
    EXPECT_EQ(state.totalsOn(kOther, QDate(2025, 6, 18)).learnedWords, 0);

    state.clearRequestTimeZone();
    // The expected date is computed in the machine's zone as well, so the check holds wherever the
    // test runs.
    EXPECT_EQ(state.today(), QDateTime::fromMSecsSinceEpoch(now).date()) << "without the header, the machine's own zone";
}

// Every check-in route answers only a valid session.
TEST(CheckInStateTest, EveryRouteEndsARequestWithoutAValidSession)
{
    zt::StandInBackend backend;
    ASSERT_TRUE(backend.start());
    zt::addFoundationEndpoints(backend);
    zt::addEndpoints(backend, QStringLiteral("check_in"));
    QNetworkAccessManager network;
    for (const char *path : {"/api/check-in/learning-data/update", "/api/check-in/activity/info", "/api/check-in/activity/status",
                             "/api/check-in/activity/histories", "/api/check-in/calendar", "/api/check-in/check-in",
                             "/api/check-in/challenge/detail", "/api/check-in/invite-make-up/generate"}) {
        // The empty token stands for a request without any session-token header, the other one for
        // a header that names no session.
        for (const QByteArray &token : {QByteArray(), QByteArrayLiteral("not-a-session")}) {
            QNetworkRequest request(QUrl(backend.baseUrl() + QString::fromUtf8(path)));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            if (!token.isEmpty())
                request.setRawHeader("session-token", token);
            std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArrayLiteral("{}")));
            // readAll gives only what has arrived so far, so the body is read after the reply has
            // finished.
            zt::runUntil([&] { return reply->isFinished(); });
            EXPECT_EQ(zt::codeOf(QJsonDocument::fromJson(reply->readAll()).object()), 2001) << path;
        }
    }
}

// The sample learner of a new database: joined six days ago, five days checked, yesterday missed
// and today's targets met, so a check-in and a make-up end the challenge; two earlier challenges
// (completed, failed) in the history. Made once; a database whose round already runs keeps it.
TEST(CheckInStateTest, TheSampleLearnerStartsWithAMissedDay)
{
    zt::StandInBackend backend;
    // Noon in the machine's local zone. No request zone is set in this test, so the state sees 3
    // March on every machine.
    const qint64 now = QDateTime(QDate(2026, 3, 3), QTime(12, 0)).toMSecsSinceEpoch();
    backend.store().setClock([now] { return now; });
    zt::addFoundationEndpoints(backend);
    zt::addEndpoints(backend, QStringLiteral("check_in"));
    ASSERT_TRUE(zt::seedCheckInSampleLearners(backend, backend.store()));
    // The second call must succeed too and add nothing; the exact list of three challenges at the
    // end would show a doubled history.
    ASSERT_TRUE(zt::seedCheckInSampleLearners(backend, backend.store()));
    zt::StandInAccounts accounts(backend.store());
    const std::optional<zt::StandInAccount> fox = accounts.signIn(QStringLiteral("fox@example.com"), QStringLiteral("pass-1234"));
    ASSERT_TRUE(fox);
    const qint64 id = fox->userId;
    zt::CheckInState &state = zt::checkInStateOf(backend);
    const QDate today(2026, 3, 3);
    ASSERT_EQ(state.today(), today);

    const QJsonObject info = state.activityInfo(id).value("data").toObject();
    EXPECT_EQ(info.value("partStatus"), "JOIN_COMPLETED");
    EXPECT_EQ(QDateTime::fromString(info.value("activityStartTime").toString(), Qt::ISODate).date(), today.addDays(-6));
    const QString challenge = info.value("challengeId").toString();
    ASSERT_FALSE(challenge.isEmpty());
    // Finds a day by asking for its whole month, because the days looked at span two: six days
    // before 3 March 2026 is 25 February. A day that is absent gives an empty object, whose status
    // matches none of the expected texts.
    const auto dayOf = [&](const QDate &date) {
        QUrlQuery query;
        query.addQueryItem("year", QString::number(date.year()));
        query.addQueryItem("month", QString::number(date.month()));
        for (const QJsonValue &day : state.calendar(id, query).value("data").toArray())
            if (day.toObject().value("date") == date.toString("yyyy-MM-dd"))
                return day.toObject();
        return QJsonObject();
    };
    // Goes from 25 February to 1 March, the five checked days, and each must show at least 20
    // words and 15 minutes.
    for (int ago = 6; ago >= 2; --ago) {
        const QJsonObject day = dayOf(today.addDays(-ago));
        EXPECT_EQ(day.value("status"), "CHECKED") << ago;
        EXPECT_GE(day.value("learnedWords").toInt(), 20) << ago;
        EXPECT_GE(day.value("learningMinutes").toInt(), 15) << ago;
    }
    EXPECT_EQ(dayOf(today.addDays(-1)).value("status"), "MISSED");
    EXPECT_TRUE(dayOf(today.addDays(-1)).value("canMakeUp").toBool());
    EXPECT_EQ(dayOf(today).value("status"), "AVAILABLE");
    // 24 February lies one day before the start of the round, so it counts as past and not as
    // missed.
    EXPECT_EQ(dayOf(today.addDays(-7)).value("status"), "PAST");

    EXPECT_EQ(zt::codeOf(state.checkIn(id)), 2000) << "today's targets are met";
    QUrlQuery byId;
    byId.addQueryItem("challengeId", challenge);
    // Yesterday is still missed at this point, so the run that ends today is one day long.
    EXPECT_EQ(state.challengeDetail(id, byId).value("data").toObject().value("continuousDays"), 1);
    QUrlQuery makeUp;
    makeUp.addQueryItem("challengeId", challenge);
    makeUp.addQueryItem("makeUpDate", today.addDays(-1).toString("yyyy-MM-dd"));
    // A make-up takes two users: the learner gets a code for the missed day, and another user,
    // 30001, redeems it.
    const QString code = state.generateInviteMakeUp(id, makeUp).value("data").toObject().value("inviteCode").toString();
    ASSERT_TRUE(state.redeemInvite(code, 30001));
    // Filling in yesterday joins the two runs: 5 checked days, the made-up one and today give 7 in
    // total and 7 in a row, which completes the challenge.
    const QJsonObject done = state.challengeDetail(id, byId).value("data").toObject();
    EXPECT_EQ(done.value("status"), "COMPLETED");
    EXPECT_EQ(done.value("totalCheckInDays"), 7);
    EXPECT_EQ(done.value("continuousDays"), 7);

    QStringList statuses;
    for (const QJsonValue &past : state.histories(id).value("data").toArray())
        statuses << past.toObject().value("challengeStatus").toString();
    // The challenge completed just now stands first, ahead of the two seeded ones.
    EXPECT_EQ(statuses, (QStringList{"COMPLETED", "FAILED", "COMPLETED"})) << "newest first";
    EXPECT_EQ(state.activityInfo(kUser).value("data").toObject().value("partStatus"), "JOIN_COMPLETED")
        << "others may still join the round today";
    // The id 30002 has not been used before, so it is the round already running that refuses the
    // seeding and not the learner's own days.
    EXPECT_FALSE(state.seedLearner(30002, zt::BackendData::json("check_in/sample_learners.json").toArray().first().toObject()))
        << "a running round keeps its days";
}

} // namespace
