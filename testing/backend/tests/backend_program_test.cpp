#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_run.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A database the program should not or cannot take is refused at the start with a message that
// says why, and left as it was: a symbolic link (whose target's mode the program would change),
// something that is no regular file, a file that is no SQLite database, a damaged one.
TEST_F(BackendProgramTest, RefusesALinkedIrregularOrDamagedDatabase)
{
    const QString target = dir.filePath(QStringLiteral("elsewhere.sqlite"));
    {
        zt::StandInStore made(target);
        ASSERT_TRUE(made.isOpen());
    }
    QFile targetFile(target);
    const QFileDevice::Permissions targetMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther;
    ASSERT_TRUE(targetFile.setPermissions(targetMode));
    const QString link = dir.filePath(QStringLiteral("link.sqlite"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString folder = dir.filePath(QStringLiteral("folder.sqlite"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString notADatabase = dir.filePath(QStringLiteral("text.sqlite"));
    QByteArray text;
    while (text.size() < 8192)
        text += "these are notes, not a database\n";
    // A real database whose second page (the first table's) is overwritten.
    const QString damaged = dir.filePath(QStringLiteral("damaged.sqlite"));
    {
        zt::StandInStore made(damaged);
        ASSERT_TRUE(made.isOpen());
        made.run("CREATE TABLE t (n TEXT)");
        for (int i = 0; i < 200; ++i)
            made.run("INSERT INTO t (n) VALUES (?)", {QString(100, QChar(u'a' + i % 26))});
    }
    QFile damagedFile(damaged);
    ASSERT_TRUE(damagedFile.open(QIODevice::ReadWrite));
    ASSERT_GT(damagedFile.size(), 3 * 4096);
    damagedFile.seek(4096);
    damagedFile.write(QByteArray(4096, '\xA5'));
    damagedFile.close();
    QFile textFile(notADatabase);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly) && textFile.write(text) == text.size());
    textFile.close();

    struct Case
    {
        QString database;
        const char *says;
    };
    for (const Case &c : {Case{link, "is a symbolic link"}, Case{folder, "is not a regular file"},
                          Case{notADatabase, "is damaged or no SQLite database"}, Case{damaged, "is damaged or no SQLite database"}}) {
        SCOPED_TRACE(c.database.toStdString());
        QFile before(c.database);
        const QByteArray bytes = QFileInfo(c.database).isFile() && before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        zt::BackendRun run({QStringLiteral("--database"), c.database, QStringLiteral("--port-file"), portFile});
        ASSERT_TRUE(run.ended());
        EXPECT_EQ(run.exitCode(), 1);
        EXPECT_TRUE(run.output().contains(QString::fromLatin1(c.says))) << run.output().toStdString();
        EXPECT_FALSE(run.output().contains(QStringLiteral("listening on")));
        QFile after(c.database);
        if (!bytes.isEmpty() && after.open(QIODevice::ReadOnly))
            EXPECT_EQ(after.readAll(), bytes);
    }
    // Owner, group and others (not the bits Qt derives for the current user).
    EXPECT_EQ(targetFile.permissions() & QFileDevice::Permissions(0x7077), targetMode);

    // The log file likewise: a link to another file, or a folder, is refused before anything is
    // written, and the file the link names keeps its mode and its bytes.
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile notesFile(notes);
    ASSERT_TRUE(notesFile.open(QIODevice::WriteOnly) && notesFile.write("my notes\n") == 9);
    notesFile.close();
    ASSERT_TRUE(notesFile.setPermissions(targetMode));
    const QString logLink = dir.filePath(QStringLiteral("backend.log"));
    ASSERT_TRUE(QFile::link(notes, logLink));
    for (const Case &c : {Case{logLink, "is a symbolic link"}, Case{folder, "is not a regular file"}}) {
        SCOPED_TRACE(c.database.toStdString());
        zt::BackendRun run({QStringLiteral("--database"), dir.filePath(QStringLiteral("fresh.sqlite")), QStringLiteral("--log-file"),
                            c.database, QStringLiteral("--port-file"), portFile});
        ASSERT_TRUE(run.ended());
        EXPECT_EQ(run.exitCode(), 1);
        EXPECT_TRUE(run.output().contains(QStringLiteral("the log file"))) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(QString::fromLatin1(c.says))) << run.output().toStdString();
        EXPECT_FALSE(run.output().contains(QStringLiteral("listening on")));
    }
    EXPECT_EQ(notesFile.permissions() & QFileDevice::Permissions(0x7077), targetMode);
    ASSERT_TRUE(notesFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(notesFile.readAll(), QByteArray("my notes\n"));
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
