#include <gtest/gtest.h>

#include "backend_client.h"
#include "check_in_state.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>

#include <memory>

namespace {

constexpr qint64 kUser = 10086;
constexpr qint64 kOther = 20001;

// Learning reports add up per day of the request's zone, and every day keeps its totals; a
// report that is not a whole, non-negative number changes nothing.
TEST(CheckInStateTest, LearningReportsAddUpDayByDay)
{
    zt::StandInStore store;
    qint64 now = QDateTime(QDate(2025, 6, 18), QTime(15, 30), Qt::UTC).toMSecsSinceEpoch(); // 23:30 in Shanghai
    store.setClock([&now] { return now; });
    zt::CheckInState state(store);
    state.setRequestTimeZone(QStringLiteral("+08:00"));
    ASSERT_EQ(state.today(), QDate(2025, 6, 18));
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {{"learnedWordsDelta", 12}, {"learningMinutesDelta", 7}})), 2000);
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {{"learningMinutesDelta", 3}})), 2000);
    EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, {})), 2000);
    for (const QJsonObject &bad : {QJsonObject{{"learnedWordsDelta", -1}}, QJsonObject{{"learningMinutesDelta", 1.5}},
                                   QJsonObject{{"learnedWordsDelta", "3"}}, QJsonObject{{"learnedWordsDelta", 4}, {"learningMinutesDelta", -2}}})
        EXPECT_EQ(zt::codeOf(state.updateLearningData(kUser, bad)), 2006) << QJsonDocument(bad).toJson().toStdString();

    now += 3600 * 1000; // 00:30 on the 19th in Shanghai, still the 18th in UTC
    EXPECT_EQ(state.today(), QDate(2025, 6, 19));
    state.updateLearningData(kUser, {{"learnedWordsDelta", 5}});
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 18)).learnedWords, 12);
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 18)).learningMinutes, 10);
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 19)).learnedWords, 5);
    EXPECT_EQ(state.totalsOn(kUser, QDate(2025, 6, 19)).learningMinutes, 0);
    EXPECT_EQ(state.totalsOn(kOther, QDate(2025, 6, 18)).learnedWords, 0);

    state.clearRequestTimeZone();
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
        for (const QByteArray &token : {QByteArray(), QByteArrayLiteral("not-a-session")}) {
            QNetworkRequest request(QUrl(backend.baseUrl() + QString::fromUtf8(path)));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            if (!token.isEmpty())
                request.setRawHeader("session-token", token);
            std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArrayLiteral("{}")));
            zt::runUntil([&] { return reply->isFinished(); });
            EXPECT_EQ(zt::codeOf(QJsonDocument::fromJson(reply->readAll()).object()), 2001) << path;
        }
    }
}

} // namespace
