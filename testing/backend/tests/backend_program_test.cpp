#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_run.h"
#include "stand_in_backend.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace std::chrono_literals;

namespace {

class BackendProgramTest : public ::testing::Test
{
protected:
    QStringList arguments() const
    {
        return {QStringLiteral("--database"), database, QStringLiteral("--port-file"), portFile};
    }

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("state/backend.sqlite"));
    const QString portFile = dir.filePath(QStringLiteral("port"));
};

} // namespace

TEST_F(BackendProgramTest, RestartKeepsAnAccountRegisteredBefore)
{
    const QString email = QStringLiteral("kept@example.com");
    QString token;
    {
        zt::BackendRun run(arguments());
        const QString url = run.waitUntilListening();
        ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();
        QFile port(portFile);
        ASSERT_TRUE(port.open(QIODevice::ReadOnly));
        EXPECT_EQ(QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port.readAll()).trimmed(), url);

        zt::BackendClient client(url);
        ASSERT_EQ(zt::codeOf(client.sendCode(email)), 2000);
        ASSERT_TRUE(zt::runUntil([&] { return !zt::loggedCode(run.output(), email).isEmpty(); })) << run.output().toStdString();
        const QJsonObject reply = client.registerAccount(email, QStringLiteral("kept-secret"), zt::loggedCode(run.output(), email));
        ASSERT_EQ(zt::codeOf(reply), 2000) << run.output().toStdString();
        token = reply[QStringLiteral("data")][QStringLiteral("sessionToken")].toString();
        EXPECT_TRUE(run.stop()) << run.output().toStdString();
    }
    zt::BackendRun again(arguments());
    const QString url = again.waitUntilListening();
    ASSERT_FALSE(url.isEmpty()) << again.output().toStdString();
    zt::BackendClient client(url);
    EXPECT_EQ(zt::codeOf(client.login(email, QStringLiteral("kept-secret"))), 2000);
    EXPECT_EQ(zt::codeOf(client.login(email, QStringLiteral("other-secret"))), 4001);
    EXPECT_EQ(client.userInfo(token)[QStringLiteral("data")][QStringLiteral("email")], email);
    // The fixture account was not created a second time over the kept state.
    EXPECT_EQ(zt::codeOf(client.login(QStringLiteral("bear@example.com"), QStringLiteral("pass-1234"))), 2000);
    EXPECT_TRUE(again.stop());
    EXPECT_FALSE(again.output().contains(QStringLiteral("kept-secret")));
}

TEST_F(BackendProgramTest, RefusesToStartWithoutADatabaseOrOnATakenPort)
{
    zt::BackendRun run(arguments());
    const QString url = run.waitUntilListening();
    ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();

    // A second program on the same port cannot listen and says so.
    zt::BackendRun clash({QStringLiteral("--database"), dir.filePath(QStringLiteral("other.sqlite")), QStringLiteral("--port"),
                      url.section(u':', -1)});
    ASSERT_TRUE(clash.ended());
    EXPECT_EQ(clash.exitCode(), 1);
    EXPECT_TRUE(clash.output().contains(QStringLiteral("cannot listen on 127.0.0.1:"))) << clash.output().toStdString();

    zt::BackendRun noDatabase({});
    ASSERT_TRUE(noDatabase.ended());
    EXPECT_EQ(noDatabase.exitCode(), 1);
    EXPECT_TRUE(noDatabase.output().contains(QStringLiteral("--database")));
    EXPECT_TRUE(run.stop());
}

// --delay-ms holds every reply back: a request stays unanswered while the delay runs, in the
// program as in a test's backend, where a delay per path leaves the other paths prompt.
TEST_F(BackendProgramTest, DelayHoldsRepliesBack)
{
    zt::BackendRun bad(arguments() << QStringLiteral("--delay-ms") << QStringLiteral("-5"));
    ASSERT_TRUE(bad.ended());
    EXPECT_EQ(bad.exitCode(), 1);
    EXPECT_TRUE(bad.output().contains(QStringLiteral("--delay-ms"))) << bad.output().toStdString();

    zt::BackendRun run(arguments() << QStringLiteral("--delay-ms") << QStringLiteral("60000"));
    const QString url = run.waitUntilListening();
    ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();
    // Written after the listening line, on the other channel: it may come a moment later.
    EXPECT_TRUE(zt::runUntil([&] { return run.output().contains(QStringLiteral("every reply waits 60000 ms")); }))
        << run.output().toStdString();
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> held(network.get(QNetworkRequest(QUrl(url + QStringLiteral("/api/auth/userInfo")))));
    zt::runUntil([] { return false; }, 300ms);
    EXPECT_FALSE(held->isFinished());
    EXPECT_TRUE(run.stop());
}

// The program also plays the neural-voice proxies: the second one's stream fails the request
// --tts-fail names and answers the others with audio; a bad --tts-fail or --tts-delay-ms is refused.
TEST_F(BackendProgramTest, NeuralVoiceStreamFailsTheNamedRequest)
{
    for (const QStringList &bad : {QStringList{QStringLiteral("--tts-fail"), QStringLiteral("0")},
                                   QStringList{QStringLiteral("--tts-delay-ms"), QStringLiteral("soon")}}) {
        zt::BackendRun refused(arguments() << bad);
        ASSERT_TRUE(refused.ended());
        EXPECT_EQ(refused.exitCode(), 1);
        EXPECT_TRUE(refused.output().contains(bad.first())) << refused.output().toStdString();
    }

    zt::BackendRun run(arguments() << QStringLiteral("--tts-delay-ms") << QStringLiteral("0") << QStringLiteral("--tts-fail")
                                   << QStringLiteral("2"));
    const QString url = run.waitUntilListening();
    ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();
    QNetworkAccessManager network;
    QList<int> statuses;
    QList<QByteArray> bodies;
    for (int i = 0; i < 3; ++i) {
        QNetworkRequest request(QUrl(url + QStringLiteral("/api/v1/tts/generate-stream")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(
            network.post(request, QByteArray(R"({"text":"Привет, как дела?","voice":"ru-RU-SvetlanaNeural"})")));
        ASSERT_TRUE(zt::runUntil([&] { return reply->isFinished(); }));
        statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bodies << reply->readAll();
    }
    EXPECT_EQ(statuses, (QList<int>{200, 500, 200}));
    EXPECT_GT(bodies[0].size(), 100);
    EXPECT_EQ(bodies[0], bodies[2]) << "the same text gives the same clip";
    EXPECT_TRUE(run.stop());
}

TEST(StandInBackendDelay, PerPathDelayLeavesOtherPathsPrompt)
{
    zt::StandInBackend backend;
    ASSERT_TRUE(backend.start());
    for (const QString &path : {QStringLiteral("/slow"), QStringLiteral("/fast")})
        backend.addRoute(QStringLiteral("GET"), path, [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}"); });
    backend.setReplyDelay(QStringLiteral("/slow"), std::chrono::minutes(1));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> slow(network.get(QNetworkRequest(QUrl(backend.baseUrl() + QStringLiteral("/slow")))));
    std::unique_ptr<QNetworkReply> fast(network.get(QNetworkRequest(QUrl(backend.baseUrl() + QStringLiteral("/fast")))));
    ASSERT_TRUE(zt::runUntil([&] { return fast->isFinished(); }));
    EXPECT_FALSE(slow->isFinished());
    EXPECT_EQ(backend.heldCount(), 1);
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return slow->isFinished(); }));
    EXPECT_EQ(slow->readAll(), QByteArrayLiteral("{}"));
}
