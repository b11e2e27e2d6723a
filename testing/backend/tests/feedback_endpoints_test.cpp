/*
 * Drives the feedback submit and list routes with real HTTP requests against a backend running in
 * the test process, and compares the JSON envelopes that come back. SetUp pins the clock, adds the
 * endpoints and opens a session for a second account before a test body runs. The tests then go
 * through submit() and mine(), thin layers over send(), which waits until the reply is finished.
 * gtest builds a new fixture object for each test, so each one talks to its own backend.
 */
#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "harness.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

const QString kSubmit = QStringLiteral("/api/feedback");
const QString kMine = QStringLiteral("/api/feedback/my");
// The same text as kFixtureToken in fixture_account.h, the session of user 10086. The tests use it
// without logging in, so the two have to stay equal.
const QString kBearToken = QStringLiteral("tok-secret-123");

// The feedback endpoints in process on the backend's in-memory store, with the fixture account
// and a second account of its own.
class FeedbackEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        // All submissions get this one instant, so createdAt can be compared as exact text (the
        // last 250 milliseconds become ".250Z"). It also makes them tie on time: newest first has
        // to follow from the order of arrival.
        backend.store().setClock([] { return qint64(1'714'552'215'250); });
        zt::addEndpoints(backend, QStringLiteral("feedback"));
        zt::StandInAccounts accounts(backend.store());
        const auto other = accounts.create(QStringLiteral("fox@example.com"), QStringLiteral("pass-5678"),
                                           QStringLiteral("小狐"), QString(), 1);
        // The next line dereferences the result. A failed ASSERT leaves SetUp, and gtest then
        // skips the test body.
        ASSERT_TRUE(other);
        otherToken = accounts.openSession(*other);
    }

    // Any method but GET goes out as a POST, and only a POST carries the body. An empty token
    // sends no session header at all. A reply that is not a JSON object comes back as an empty
    // one, whose code reads as 0.
    QJsonObject send(const QString &method, const QString &path, const QString &token, const QByteArray &body = {})
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!token.isEmpty())
            request.setRawHeader("session-token", token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(method == QStringLiteral("GET") ? network.get(request)
                                                                               : network.post(request, body));
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    QJsonObject submit(const QString &token, const QJsonObject &body)
    {
        return send(QStringLiteral("POST"), kSubmit, token, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    // Drops the envelope, and a reply without a data array reads as an empty list; a test that
    // wants the code calls send() itself.
    QJsonArray mine(const QString &token) { return send(QStringLiteral("GET"), kMine, token)[QStringLiteral("data")].toArray(); }

    zt::StandInBackend backend;
    // Declared after backend because members are initialised in that order. The result is kept for
    // SetUp, since ASSERT needs a function that can return.
    const bool started = backend.start();
    QNetworkAccessManager network;
    QString otherToken;
};

QJsonObject fullBody(const QString &content)
{
    return {{"content", content}, {"category", "bug"}, {"contactInfo", "bear@example.com"}, {"username", "小熊"},
            {"device", "Linux"}, {"version", "1.2.0"}};
}

} // namespace

// Each user reads back only their own submissions, newest first, as the list entries the client
// decodes.
TEST_F(FeedbackEndpointsTest, SubmissionsAreListedForTheirOwnUserNewestFirst)
{
    const QJsonObject created = submit(kBearToken, fullBody(QStringLiteral("第一条")));
    EXPECT_EQ(created[QStringLiteral("code")].toInt(), 2000);
    EXPECT_TRUE(created[QStringLiteral("success")].toBool());
    const QJsonObject stored = created[QStringLiteral("data")].toObject();
    EXPECT_FALSE(stored[QStringLiteral("objectId")].toString().isEmpty());
    EXPECT_EQ(stored[QStringLiteral("status")], QStringLiteral("pending"));
    // Equal only to a JSON string; the number 10086 would fail.
    EXPECT_EQ(stored[QStringLiteral("userId")], QStringLiteral("10086"));
    EXPECT_EQ(stored[QStringLiteral("createdAt")], QStringLiteral("2024-05-01T08:30:15.250Z"));
    // isNull() is false for a missing key, so the reply has to carry adminReply as an explicit
    // null.
    EXPECT_TRUE(stored[QStringLiteral("adminReply")].isNull());

    // One field null, one left out: the category reads back as an empty string, the absent
    // contactInfo as null.
    submit(kBearToken, {{"content", "第二条"}, {"category", QJsonValue::Null}});
    // Sent last, so without the filter by user it would head the first user's list and make its
    // size 3.
    submit(otherToken, fullBody(QStringLiteral("别人的")));

    const QJsonArray bear = mine(kBearToken);
    ASSERT_EQ(bear.size(), 2);
    const QJsonObject newest = bear[0].toObject();
    EXPECT_EQ(newest[QStringLiteral("content")], QStringLiteral("第二条"));
    EXPECT_EQ(newest[QStringLiteral("category")], QString());
    EXPECT_TRUE(newest[QStringLiteral("contactInfo")].isNull());
    EXPECT_EQ(newest[QStringLiteral("statusDescription")], QStringLiteral("待处理"));
    const QJsonObject oldest = bear[1].toObject();
    EXPECT_EQ(oldest[QStringLiteral("objectId")], stored[QStringLiteral("objectId")]);
    EXPECT_EQ(oldest[QStringLiteral("categoryDescription")], QStringLiteral("Bug 反馈"));
    EXPECT_EQ(oldest[QStringLiteral("contactInfo")], QStringLiteral("bear@example.com"));

    const QJsonArray other = mine(otherToken);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0][QStringLiteral("content")], QStringLiteral("别人的"));
}

// What a real backend refuses: no content, a blank one, and fields of the wrong type. Nothing
// refused is kept.
TEST_F(FeedbackEndpointsTest, InvalidSubmissionsAreRefused)
{
    struct Case
    {
        QByteArray body;
        QString message;
    };
    // The message separates two kinds of refusal under the one code 2006: content that is missing,
    // null or blank, and a value of the wrong type (42, a list) or a body that is no JSON object.
    const Case cases[] = {
        {R"({"category":"bug"})", QStringLiteral("反馈内容不能为空")},
        {R"({"content":"   ","category":"bug"})", QStringLiteral("反馈内容不能为空")},
        {R"({"content":null})", QStringLiteral("反馈内容不能为空")},
        {R"({"content":42})", QStringLiteral("参数错误")},
        {R"({"content":"闪退","contactInfo":13800138000})", QStringLiteral("参数错误")},
        {R"({"content":"闪退","category":["bug"]})", QStringLiteral("参数错误")},
        {R"({"content":"闪退","version":{}})", QStringLiteral("参数错误")},
        {R"(["闪退"])", QStringLiteral("参数错误")},
        {"not json", QStringLiteral("参数错误")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // Raw bytes, because submit() takes an object and could send neither an array nor broken
        // JSON.
        const QJsonObject reply = send(QStringLiteral("POST"), kSubmit, kBearToken, c.body);
        EXPECT_FALSE(reply[QStringLiteral("success")].toBool());
        EXPECT_EQ(reply[QStringLiteral("code")].toInt(), 2006);
        EXPECT_EQ(reply[QStringLiteral("message")], c.message);
    }
    EXPECT_TRUE(mine(kBearToken).isEmpty());
}

// Both routes want a valid session.
TEST_F(FeedbackEndpointsTest, RequestsWithoutSessionAreRefused)
{
    // The first sends no session header, the second a token for which no session is opened here.
    for (const QString &token : {QString(), QStringLiteral("tok-expired")}) {
        SCOPED_TRACE(token.toStdString());
        const QJsonObject submitted = submit(token, fullBody(QStringLiteral("匿名")));
        EXPECT_EQ(submitted[QStringLiteral("code")].toInt(), 2001);
        EXPECT_FALSE(submitted[QStringLiteral("success")].toBool());
        EXPECT_EQ(send(QStringLiteral("GET"), kMine, token)[QStringLiteral("code")].toInt(), 2001);
    }
    EXPECT_TRUE(mine(kBearToken).isEmpty());
}
