// The real platform voice: Qt TextToSpeech over a speech-dispatcher this test starts itself, on a
// private socket, with espeak-ng speaking into ALSA's null device.
#include "global/services/tts_platform_voice.h"

#include "harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextToSpeech>

#include <gtest/gtest.h>

namespace {

class PlatformVoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "speech-dispatcher is not installed";
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            GTEST_SKIP() << "Qt TextToSpeech has no speechd plugin";
        if (!QDir(QStringLiteral("/etc/speech-dispatcher/modules")).exists())
            GTEST_SKIP() << "speech-dispatcher has no module configuration";

        // The system configuration, with sound going nowhere.
        const QString config = dir.path() + QStringLiteral("/conf");
        QDir().mkpath(config + QStringLiteral("/modules"));
        for (const QString &name : QDir(QStringLiteral("/etc/speech-dispatcher/modules")).entryList(QDir::Files))
            QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/") + name, config + QStringLiteral("/modules/") + name);
        QFile conf(config + QStringLiteral("/speechd.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\nDefaultModule espeak-ng\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultLanguage \"ru\"\n");
        conf.close();

        const QString socket = dir.path() + QStringLiteral("/speechd.sock");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        daemonProcess.setProcessEnvironment(env);
        daemonProcess.start(daemon, {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-C"),
                                     config, QStringLiteral("-c"), QStringLiteral("unix_socket"), QStringLiteral("-S"),
                                     socket});
        if (!daemonProcess.waitForStarted(3000))
            GTEST_SKIP() << "speech-dispatcher did not start: " << daemonProcess.errorString().toStdString();
        if (!zt::runUntil([&] { return QFile::exists(socket); }, std::chrono::seconds(5)))
            GTEST_SKIP() << "speech-dispatcher opened no socket: " << daemonProcess.readAllStandardError().toStdString();
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("SPEECHD_ADDRESS");
        if (daemonProcess.state() != QProcess::NotRunning) {
            daemonProcess.terminate();
            if (!daemonProcess.waitForFinished(3000))
                daemonProcess.kill();
            daemonProcess.waitForFinished(1000);
        }
    }

    QTemporaryDir dir;
    QProcess daemonProcess;
};

TEST_F(PlatformVoiceTest, SpeaksARussianSentence)
{
    QtPlatformVoice voice;
    ASSERT_EQ(zt::await(voice.prepare()), true);
    bool finished = false;
    QObject::connect(&voice, &TtsPlatformVoice::finished, [&finished] { finished = true; });
    TtsPlatformVoice::Utterance utterance;
    utterance.text = QStringLiteral("Здравствуйте, как у вас дела?");
    utterance.language = QStringLiteral("ru");
    EXPECT_EQ(zt::await(voice.speak(utterance), std::chrono::seconds(10)), true);
    EXPECT_TRUE(zt::runUntil([&] { return finished; }, std::chrono::seconds(20)));
}

} // namespace
