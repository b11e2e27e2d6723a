/*
 * Drives the pronunciation endpoints over HTTP against a backend that each test starts for itself:
 * paging, upload, playback and deletion. The fixture's helpers build a request, wait for its reply
 * in the event loop and hand back the parsed JSON, so the tests read as straight sequences. Two
 * sessions take part, the fixture account's and a second user's made in SetUp, which lets the
 * tests tell a recording's owner from others. Results are judged by the "code" field of the JSON
 * body, except for audio, where the HTTP status or the raw bytes count.
 */
#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "fixture_account.h"
#include "harness.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

namespace {

const QString kPrivet = QStringLiteral("09265d344fe6720780fae6df"); // 25 recordings
// The tests expect five public recordings of this word, and none that belongs to the fixture user
// before an upload.
const QString kKot = QStringLiteral("dd505c2a24c52eacdeae625d");

class WordPronunciationEndpointsTest : public ::testing::Test
{
protected:
    // The start is asserted first because the rest needs a running backend. The second account
    // lives in this backend's own store, so its token is valid in this test only.
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addEndpoints(backend, QStringLiteral("pronunciation"));
        zt::StandInAccounts accounts(backend.store());
        const auto other = accounts.create(QStringLiteral("fox@example.com"), QStringLiteral("pass-5678"),
                                           QStringLiteral("小狐"), QString(), 1);
        ASSERT_TRUE(other);
        otherToken = accounts.openSession(*other);
    }

    // Takes ownership of the reply and blocks until it has finished, which turns the asynchronous
    // network call into a plain one. The status is the HTTP one, not the "code" inside a JSON
    // body.
    QByteArray finish(QNetworkReply *raw, int *status = nullptr)
    {
        std::unique_ptr<QNetworkReply> reply(raw);
        zt::runUntil([&] { return reply->isFinished(); });
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return reply->readAll();
    }
    // An empty token leaves the session header out altogether, which is how the tests act as a
    // signed-out caller.
    QNetworkRequest requestFor(const QString &path, const QString &token, const QUrlQuery &query = {})
    {
        QUrl url(backend.baseUrl() + path);
        // Replaces any query the path already carries: an audio path with "?id=99999" would lose
        // its id here, so audio requests are built directly from the base address.
        url.setQuery(query);
        QNetworkRequest request(url);
        if (!token.isEmpty())
            request.setRawHeader("session-token", token.toUtf8());
        return request;
    }
    // A reply that is not a JSON object comes back as an empty object, whose "code" reads as 0 and
    // so fails the callers' comparisons.
    QJsonObject post(const QString &path, const QString &token, const QJsonObject &body)
    {
        QNetworkRequest request = requestFor(path, token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return QJsonDocument::fromJson(finish(network.post(request, QJsonDocument(body).toJson()))).object();
    }
    // The code is checked here because a refused request would also yield an empty array, and the
    // tests that expect an empty list could not tell the two apart.
    QJsonArray list(const QString &path, const QString &token, const QString &wordId, int page)
    {
        const QJsonObject reply = post(path, token, {{"wordId", wordId}, {"page", page}, {"pageSize", 20}});
        EXPECT_EQ(reply.value("code").toInt(), 2000) << path.toStdString();
        return reply.value("data").toObject().value("list").toArray();
    }
    // Sends one form part named "file"; the word id and the duration travel in the query, not in
    // the form.
    QJsonObject upload(const QString &token, const QUrlQuery &query, const QByteArray &bytes,
                       const QByteArray &type = "audio/mp4")
    {
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"file\"; filename=\"a.m4a\""));
        part.setHeader(QNetworkRequest::ContentTypeHeader, type);
        part.setBody(bytes);
        multipart->append(part);
        QNetworkReply *reply = network.post(requestFor(QStringLiteral("/api/word-pronunciations/upload"), token, query), multipart);
        // The multipart body must live as long as the request that reads it. As a child of the
        // reply it is deleted with it, when finish lets go of the reply.
        multipart->setParent(reply);
        return QJsonDocument::fromJson(finish(reply)).object();
    }
    static QUrlQuery query(const QString &wordId, const QString &duration = QString())
    {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("wordId"), wordId);
        // Tests for null, not for empty: the default argument leaves the item out, while an empty
        // but non-null string would still send "duration=".
        if (!duration.isNull())
            q.addQueryItem(QStringLiteral("duration"), duration);
        return q;
    }

    zt::StandInBackend backend;
    // Runs while the fixture is constructed, so it must stay below the backend it starts. SetUp
    // checks the result, since a member initialiser cannot hold a fatal assertion.
    const bool started = backend.start();
    QNetworkAccessManager network;
    QString otherToken;
};

TEST_F(WordPronunciationEndpointsTest, PagesByTwentyWithOwnersAndPlayableAudio)
{
    // Both pages are read without a session, so the public list needs no sign-in. With a page size
    // of 20, the 25 recordings split into 20 and 5.
    const QJsonArray first = list(QStringLiteral("/api/word-pronunciations/word/query"), QString(), kPrivet, 1);
    const QJsonArray second = list(QStringLiteral("/api/word-pronunciations/word/query"), QString(), kPrivet, 2);
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(second.size(), 5);
    bool nested = false, flat = false;
    for (const QJsonValue &value : first) {
        const QJsonObject item = value.toObject();
        EXPECT_FALSE(item.value("isMine").toBool());
        // Recordings name their owner in two shapes, a nested "user" object or a flat "userId".
        // Each flag stays set once its shape is seen, and the page has to contain both.
        nested |= item.value("user").toObject().contains("id");
        flat |= item.contains("userId");
    }
    EXPECT_TRUE(nested && flat);

    int status = 0;
    const QString audio = first.first().toObject().value("audioUrl").toString();
    const QByteArray bytes = finish(network.get(QNetworkRequest(QUrl(backend.baseUrl() + audio))), &status);
    EXPECT_EQ(status, 200);
    // "OggS" is the marker that starts an Ogg stream, so this shows that real audio came back and
    // not a JSON error.
    EXPECT_TRUE(bytes.startsWith("OggS"));
    finish(network.get(QNetworkRequest(QUrl(backend.baseUrl() + QStringLiteral("/api/word-pronunciations/audio?id=99999")))), &status);
    EXPECT_EQ(status, 404);
}

TEST_F(WordPronunciationEndpointsTest, UploadStaysInTheOwnListUntilApprovedAndOnlyItsOwnerDeletesIt)
{
    const QByteArray clip(3000, 'x');
    const QJsonObject sent = upload(kFixtureToken, query(kKot, QStringLiteral("2")), clip);
    ASSERT_EQ(sent.value("code").toInt(), 2000) << QJsonDocument(sent).toJson().toStdString();

    // Asked with the uploader's own session: the count stays at 5, so a pending recording is kept
    // out of the public list even for its owner.
    const qsizetype publicCount = list(QStringLiteral("/api/word-pronunciations/word/query"), kFixtureToken, kKot, 1).size();
    const QJsonArray mine = list(QStringLiteral("/api/word-pronunciations/my/query"), kFixtureToken, kKot, 1);
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(publicCount, 5);
    const QJsonObject own = mine.first().toObject();
    EXPECT_TRUE(own.value("isMine").toBool());
    EXPECT_FALSE(own.value("isApproved").toBool());
    EXPECT_EQ(own.value("duration").toInt(), 2);
    EXPECT_TRUE(list(QStringLiteral("/api/word-pronunciations/my/query"), otherToken, kKot, 1).isEmpty());

    int status = 0;
    // The recording can be fetched without a session while it awaits approval, and comes back byte
    // for byte.
    EXPECT_EQ(finish(network.get(QNetworkRequest(QUrl(backend.baseUrl() + own.value("audioUrl").toString()))), &status), clip);

    const QJsonObject byOther = post(QStringLiteral("/api/word-pronunciations/delete"), otherToken, {{"pronunciationId", own.value("id")}});
    EXPECT_EQ(byOther.value("code").toInt(), 4003);
    // Recording 1 was not uploaded by this user, so a valid session alone is not enough to delete
    // it.
    const QJsonObject fixtureOne = post(QStringLiteral("/api/word-pronunciations/delete"), kFixtureToken,
                                        {{"pronunciationId", 1}});
    EXPECT_EQ(fixtureOne.value("code").toInt(), 4003);
    // Success here also shows that the other user's refused attempt left the recording in place.
    const QJsonObject byOwner = post(QStringLiteral("/api/word-pronunciations/delete"), kFixtureToken, {{"pronunciationId", own.value("id")}});
    EXPECT_EQ(byOwner.value("code").toInt(), 2000);
    EXPECT_TRUE(list(QStringLiteral("/api/word-pronunciations/my/query"), kFixtureToken, kKot, 1).isEmpty());
}

TEST_F(WordPronunciationEndpointsTest, UploadChecksItsQueryFileAndSession)
{
    // Six refusals come before the one accepted upload, which the count after the loop relies on.
    // The same three bytes pass as audio/mp4 and fail as text/html, so the declared type decides.
    const struct
    {
        const char *name;
        QString token;
        QUrlQuery query;
        QByteArray bytes;
        QByteArray type;
        int code;
    } cases[] = {
        {"signed out", QString(), query(kKot), "abc", "audio/mp4", 2001},
        {"word id not hex", kFixtureToken, query(QStringLiteral("../../etc/passwd")), "abc", "audio/mp4", 2006},
        {"word id with extra query", kFixtureToken, query(kKot + QStringLiteral("&duration=5")), "abc", "audio/mp4", 2006},
        {"duration not a number", kFixtureToken, query(kKot, QStringLiteral("1x")), "abc", "audio/mp4", 2006},
        {"empty file", kFixtureToken, query(kKot), "", "audio/mp4", 2006},
        {"not audio", kFixtureToken, query(kKot), "abc", "text/html", 2202},
        {"without duration", kFixtureToken, query(kKot), "abc", "audio/mp4", 2000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(upload(c.token, c.query, c.bytes, c.type).value("code").toInt(), c.code) << c.name;
    const QJsonArray mine = list(QStringLiteral("/api/word-pronunciations/my/query"), kFixtureToken, kKot, 1);
    // Only the last case may have stored a recording for this word; a second entry would mean that
    // a refused upload was kept.
    ASSERT_EQ(mine.size(), 1);
    // A duration that was not sent is absent from the item, not reported as 0.
    EXPECT_FALSE(mine.first().toObject().contains("duration"));
}

} // namespace
