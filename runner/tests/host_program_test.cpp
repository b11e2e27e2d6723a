#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

} // namespace

TEST(HostProgram, ShowsItsFirstFrameAndEndsCleanly)
{
    QTemporaryDir home;
    QProcess client;
    client.setProcessEnvironment(hostEnvironment(home.path()));
    // Started from another folder: the bundle must be found beside the program anyway.
    client.setWorkingDirectory(home.path());
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(clientPath(), {});
    ASSERT_TRUE(client.waitForStarted(10000));

    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("first frame shown") && timer.elapsed() < 30000 && client.state() == QProcess::Running) {
        client.waitForReadyRead(200);
        output += client.readAll();
    }
    ASSERT_TRUE(output.contains("first frame shown")) << output.toStdString();
    EXPECT_TRUE(output.contains("window 10 10 1280 720")) << output.toStdString();
    // The scene graph chosen before the window, with its reason.
    EXPECT_TRUE(output.contains("scene graph: ")) << output.toStdString();

    ::kill(client.processId(), SIGTERM);
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();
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
