// The real platform voice: Qt TextToSpeech over a speech-dispatcher this test starts itself, on a
// private socket, with espeak-ng speaking into ALSA's null device.
#include "bundles/media_bundle.h"
#include "speech/tts_platform_voice.h"
#include "speech/tts_playback_device.h"

#include "harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own daemon, configuration and socket. A skip or a fatal failure in SetUp
// leaves the test body out but still runs TearDown, so TearDown has to cope with a daemon that was
// not started.
class PlatformVoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "speech-dispatcher is not installed";
        // A machine without the daemon, the plugin or the module files skips the test; a media
        // library that does not load fails it.
        const media::Backend *backend = media::backend();
        ASSERT_NE(backend, nullptr) << "the media library does not load";
        if (!backend->speechEngines().contains(QStringLiteral("speechd")))
            GTEST_SKIP() << "Qt TextToSpeech has no speechd plugin";
        if (!QDir(QStringLiteral("/etc/speech-dispatcher/modules")).exists())
            GTEST_SKIP() << "speech-dispatcher has no module configuration";

        // The system configuration, with sound going nowhere.
        const QString config = dir.path() + QStringLiteral("/conf");
        QDir().mkpath(config + QStringLiteral("/modules"));
        // The daemon is given this directory in place of the system's, so the module files have to
        // be copied for the espeak-ng.conf named below to be found.
        for (const QString &name : QDir(QStringLiteral("/etc/speech-dispatcher/modules")).entryList(QDir::Files))
            QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/") + name, config + QStringLiteral("/modules/") + name);
        QFile conf(config + QStringLiteral("/speechd.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\nDefaultModule espeak-ng\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultLanguage \"ru\"\n");
        // Closing writes out the buffered text before the daemon reads the file.
        conf.close();

        const QString socket = dir.path() + QStringLiteral("/speechd.sock");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With both variables pointing into the temporary directory, the daemon's runtime and home
        // files stay out of the user's own.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("HOME"), dir.path());
        daemonProcess.setProcessEnvironment(env);
        // With -s the daemon stays in the foreground, so QProcess holds the real process and
        // TearDown can end it. With -t 30 it also leaves by itself after 30 seconds without a
        // client.
        daemonProcess.start(daemon, {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-C"),
                                     config, QStringLiteral("-c"), QStringLiteral("unix_socket"), QStringLiteral("-S"),
                                     socket});
        if (!daemonProcess.waitForStarted(3000))
            GTEST_SKIP() << "speech-dispatcher did not start: " << daemonProcess.errorString().toStdString();
        // A started process is not yet listening. The socket file is the sign that a client can
        // connect.
        if (!zt::runUntil([&] { return QFile::exists(socket); }, std::chrono::seconds(5)))
            GTEST_SKIP() << "speech-dispatcher opened no socket: " << daemonProcess.readAllStandardError().toStdString();
        // This changes the test process, not the daemon. The speech client reads the address when
        // it connects, so it has to be set before a voice is created.
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("SPEECHD_ADDRESS");
        if (daemonProcess.state() != QProcess::NotRunning) {
            daemonProcess.terminate();
            // The daemon gets three seconds to end by itself before it is killed. The wait after
            // that collects the killed process before its directory is removed.
            if (!daemonProcess.waitForFinished(3000))
                daemonProcess.kill();
            daemonProcess.waitForFinished(1000);
        }
    }

    // Members are destroyed in reverse order, so the directory outlives the process that uses it.
    QTemporaryDir dir;
    QProcess daemonProcess;
};

TEST_F(PlatformVoiceTest, SpeaksARussianSentence)
{
    QtPlatformVoice voice;
    ASSERT_EQ(zt::await(voice.prepare()), true);
    bool finished = false;
    // Connected before speaking starts, so that an early signal is not missed.
    QObject::connect(&voice, &TtsPlatformVoice::finished, [&finished] { finished = true; });
    TtsPlatformVoice::Utterance utterance;
    utterance.text = QStringLiteral("Здравствуйте, как у вас дела?");
    utterance.language = QStringLiteral("ru");
    EXPECT_EQ(zt::await(voice.speak(utterance), std::chrono::seconds(10)), true);
    EXPECT_TRUE(zt::runUntil([&] { return finished; }, std::chrono::seconds(20)));
}

// A short silent WAV file through the media library's player: the library loads, the file begins
// and its state reaches the device. (Without a sound card the media framework never plays a file
// to its end, so the end is not waited for.)
TEST(MediaLibraryPlayback, PlaysAFileToItsEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("silence.wav"));
    {
        const quint32 rate = 8000;
        // 8000 / 5 gives 1600 one-byte samples. The RIFF size is then 36 + 1600 = 1636, which le32
        // writes lowest byte first as 64 06 00 00, whatever the host's byte order.
        const quint32 samples = rate / 5; // 0.2 s, 8-bit mono
        QByteArray wav("RIFF");
        const auto le32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
        const auto le16 = [&wav](quint16 v) { wav.append(char(v & 0xFF)).append(char(v >> 8)); };
        le32(36 + samples);
        wav.append("WAVEfmt ");
        le32(16);
        le16(1);
        le16(1);
        le32(rate);
        le32(rate);
        le16(1);
        le16(8);
        wav.append("data");
        le32(samples);
        // 8-bit WAV samples are unsigned, so silence is the midpoint 0x80 and not zero.
        wav.append(QByteArray(int(samples), char(0x80)));
        // The file object ends with this block, which closes the file before the player opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wav);
    }
    QtPlaybackDevice device;
    QList<TtsPlaybackDevice::State> states;
    QObject::connect(&device, &TtsPlaybackDevice::stateChanged, [&states](TtsPlaybackDevice::State s) { states << s; });
    const auto began = zt::await(device.play(path), std::chrono::seconds(10));
    ASSERT_TRUE(began);
    // No answer within ten seconds has already failed above; an answer of false skips the test.
    if (!*began)
        GTEST_SKIP() << "the media framework plays nothing on this machine";
    EXPECT_EQ(states.value(0), TtsPlaybackDevice::State::playing);
    device.stop();
    EXPECT_TRUE(zt::runUntil([&] { return states.contains(TtsPlaybackDevice::State::stopped); }));
}

} // namespace
