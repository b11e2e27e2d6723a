#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "harness.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

const QString kAdd = QStringLiteral("/api/wordbooks/add");
const QString kFixtureToken = QStringLiteral("tok-secret-123");
// In the catalogue, not among the fixture user's starting books.
const QString kNewBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e404");
// One of the fixture user's starting books.
const QString kOwnedBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

class WordbookStoreEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addEndpoints(backend, QStringLiteral("vocabulary"));
        zt::StandInAccounts accounts(backend.store());
        const auto other = accounts.create(QStringLiteral("fox@example.com"), QStringLiteral("pass-5678"),
                                           QStringLiteral("小狐"), QString(), 1);
        ASSERT_TRUE(other);
        otherToken = accounts.openSession(*other);
    }

    QJsonObject add(const QString &token, const QByteArray &body) { return post(kAdd, token, body); }
    QJsonObject post(const QString &path, const QString &token, const QByteArray &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!token.isEmpty())
            request.setRawHeader("session-token", token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    QJsonObject add(const QString &token, const QString &bookId)
    {
        return add(token, QJsonDocument(QJsonObject{{QStringLiteral("wordbookId"), bookId}}).toJson(QJsonDocument::Compact));
    }
    static int codeOf(const QJsonObject &reply) { return reply.value(QStringLiteral("code")).toInt(); }
    QStringList booksOf(const QString &token)
    {
        QStringList ids;
        const QJsonObject reply = post(QStringLiteral("/api/wordbooks/userWordbooks"), token, "{}");
        for (const QJsonValue &book : reply.value(QStringLiteral("data")).toArray())
            ids << book.toObject().value(QStringLiteral("wordbookId")).toString();
        return ids;
    }

    zt::StandInBackend backend;
    const bool started = backend.start();
    QNetworkAccessManager network;
    QString otherToken;
};

TEST_F(WordbookStoreEndpointsTest, AddsACatalogueBookOncePerUser)
{
    const QJsonObject first = add(kFixtureToken, kNewBook);
    EXPECT_EQ(codeOf(first), 2000);
    EXPECT_EQ(first.value(QStringLiteral("message")).toString(), QStringLiteral("添加成功"));
    EXPECT_EQ(codeOf(add(kFixtureToken, kNewBook)), 4009);
    // A starting book counts as added; another user's list is their own.
    EXPECT_EQ(codeOf(add(kFixtureToken, kOwnedBook)), 4009);
    EXPECT_EQ(codeOf(add(otherToken, kOwnedBook)), 2000);
    EXPECT_EQ(codeOf(add(otherToken, kNewBook)), 2000);
    // The added books are the user's books from then on.
    EXPECT_EQ(booksOf(otherToken), (QStringList{kOwnedBook, kNewBook}));
    EXPECT_TRUE(booksOf(kFixtureToken).contains(kNewBook));
}

TEST_F(WordbookStoreEndpointsTest, RefusesBadRequests)
{
    struct Case { const char *name; QString token; QByteArray body; int code; };
    const Case cases[] = {
        {"no session", QString(), R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e404"})", 2001},
        {"unknown session", QStringLiteral("not-a-session"), R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e404"})", 2001},
        {"no id", kFixtureToken, "{}", 2006},
        {"blank id", kFixtureToken, R"({"wordbookId":"  "})", 2006},
        {"id not a text", kFixtureToken, R"({"wordbookId":404})", 2006},
        {"not JSON", kFixtureToken, "wordbookId=1", 2006},
        {"unknown book", kFixtureToken, R"({"wordbookId":"no-such-book"})", 4004},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codeOf(add(c.token, c.body)), c.code) << c.name;
}

} // namespace
