#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

// The program this build made (client_path.cpp).
const char *zorkamoClientPath();

namespace {

QString clientPath() { return QString::fromUtf8(zorkamoClientPath()); }

QProcessEnvironment hostEnvironment(const QString &home)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("zorkamo.host.info=true"));
    // The program's own folders go into the test's home.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    return env;
}

// Starts the program with its folders in `home` (and `home` as its working folder) and reads its
// output until the first frame is shown; answers the output read.
QByteArray startUntilFirstFrame(QProcess &client, const QString &home)
{
    client.setProcessEnvironment(hostEnvironment(home));
    client.setWorkingDirectory(home);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(clientPath(), {});
    if (!client.waitForStarted(10000))
        return {};
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("first frame shown") && timer.elapsed() < 30000 && client.state() == QProcess::Running) {
        client.waitForReadyRead(200);
        output += client.readAll();
    }
    return output;
}

} // namespace

TEST(HostProgram, ShowsItsFirstFrameAndEndsCleanly)
{
    QTemporaryDir home;
    QProcess client;
    // Started from another folder: the bundle must be found beside the program anyway.
    const QByteArray output = startUntilFirstFrame(client, home.path());
    ASSERT_TRUE(output.contains("first frame shown")) << output.toStdString();
    EXPECT_TRUE(output.contains("window 10 10 1280 720")) << output.toStdString();
    // The scene graph chosen before the window, with its reason.
    EXPECT_TRUE(output.contains("scene graph: ")) << output.toStdString();

    ::kill(client.processId(), SIGTERM);
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();
}

// A crash of the running program leaves its record in the support folder, naming the signal and
// the build (the first route opens once the first frame is on screen, so it may still be empty).
TEST(HostProgram, AFatalSignalLeavesACrashRecord)
{
    QTemporaryDir home;
    QProcess client;
    const QByteArray output = startUntilFirstFrame(client, home.path());
    ASSERT_TRUE(output.contains("first frame shown")) << output.toStdString();

    ::kill(client.processId(), SIGSEGV);
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitStatus(), QProcess::CrashExit);
    QFile records(home.path() + QStringLiteral("/data/Zorkamo/crash_reports.jsonl"));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly)) << records.fileName().toStdString();
    const QJsonObject record = QJsonDocument::fromJson(records.readAll().trimmed()).object();
    EXPECT_EQ(record.value(QStringLiteral("signal")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_TRUE(record.value(QStringLiteral("fatal")).toBool());
    EXPECT_TRUE(record.value(QStringLiteral("build")).toString().endsWith(QStringLiteral("+2047")))
        << record.value(QStringLiteral("build")).toString().toStdString();
    const QString route = record.value(QStringLiteral("route")).toString();
    EXPECT_TRUE(route.isEmpty() || route.startsWith(u'/')) << route.toStdString();
}

TEST(HostProgram, EndsWithOneWhenTheApplicationBundleIsMissing)
{
    // A copy of the program with its libraries but without the "data" folder.
    QTemporaryDir dir;
    const QDir bin = QFileInfo(clientPath()).dir();
    for (const QString &name : bin.entryList({QStringLiteral("zorkamo_client"), QStringLiteral("lib*.so*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(bin.filePath(name), dir.filePath(name))) << name.toStdString();
    QFile::setPermissions(dir.filePath(QStringLiteral("zorkamo_client")),
                          QFile::permissions(clientPath()) | QFile::ExeUser);

    QProcess client;
    client.setProcessEnvironment(hostEnvironment(dir.path()));
    client.start(dir.filePath(QStringLiteral("zorkamo_client")), {});
    ASSERT_TRUE(client.waitForFinished(30000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 1);
}
