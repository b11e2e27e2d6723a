// The whole follow-reading path as the application drives it: the application's client → the
// channel → the host's speech plugin → the real wrapper library beside the program (recording the
// WAV-driven fake microphone) → the real core → the stand-in evaluation service, and the score
// back to the application's listener.
#include <gtest/gtest.h>

#include "engine.h"
#include "evaluation_service.h"
#include "harness.h"
#include "modules/follow_reading/models/follow_reading_result.h"
#include "plugins/plugins.h"
#include "plugins/speech_evaluation_plugin.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// One second of a 440 Hz tone, 16 kHz 16-bit mono, as a WAV file.
QByteArray toneWav()
{
    QByteArray pcm;
    for (int i = 0; i < 16000; ++i) {
        const auto sample = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / 16000.0));
        pcm.append(static_cast<char>(sample & 0xff)).append(static_cast<char>((sample >> 8) & 0xff));
    }
    const auto le32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    const auto le16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    return "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(16000) + le32(32000)
        + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

template<typename T>
std::optional<T> settle(QCoro::Task<T> task)
{
    return zt::await(std::move(task), 10s);
}

TEST(SpeechEndToEnd, TheApplicationReceivesTheServiceScore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray wav = toneWav();
    const QString microphone = dir.filePath(QStringLiteral("microphone.wav"));
    ASSERT_TRUE(writeFile(microphone, wav));

    evaluation::EvaluationService service("r7Qn");
    service.SetScore(R"({"result":{"overall":87,"pronunciation":90,"fluency":80,"completeness":100,"prosody":70}})");
    const uint16_t port = service.AddPort();
    const QString settings = dir.filePath(QStringLiteral("speech.json"));
    ASSERT_TRUE(writeFile(settings, QStringLiteral(R"({"vendor":{"servers":[],"wsKeySuffix":"r7Qn","pingHost":"127.0.0.1"},)"
                                                   R"("cloud":{"server":"ws://127.0.0.1:%1","sdkCfgAddr":""}})")
                                        .arg(port)
                                        .toUtf8()));

    // The core's and the wrapper's files go to the test's folder.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("TONVEX_CAPTURE_FILE", microphone.toLocal8Bit());
    qputenv("TONVEX_CAPTURE_PACE", "fast");
    qputenv(host::kSpeechSettingsVariable, settings.toLocal8Bit());

    ASSERT_TRUE(QFileInfo::exists(host::defaultTonvexWrapperPath())) << host::defaultTonvexWrapperPath().toStdString();
    auto owner = std::make_unique<QObject>();
    zf::PluginRegistrar registrar(QStringLiteral("speech_evaluation"), owner.get());
    host::registerSpeechEvaluationPlugin(&registrar);

    FlutterPluginTonvex &client = FlutterPluginTonvex::instance();
    EXPECT_EQ(settle(client.getEngineStatus()), TnvxEngineStatus::UNINITIALIZED);

    bool ready = false;
    bool failed = false;
    OnInitEngineListener init;
    init.onInitEngineSuccess = [&] { ready = true; };
    init.onInitEngineFailed = [&] { failed = true; };
    TnvxEngineSetting engineSetting;
    ASSERT_TRUE(settle(client.initEngine(engineSetting, init)));
    ASSERT_TRUE(zt::runUntil([&] { return ready || failed; }, 10s));
    ASSERT_TRUE(ready);
    EXPECT_EQ(settle(client.getEngineStatus()), TnvxEngineStatus::INITIALIZED);

    QStringList scores;
    bool recording = false;
    OnRecordListener listener;
    listener.onStart = [&] { recording = true; };
    listener.onScore = [&](const QString &result) { scores << result; };
    TnvxRecordSetting setting;
    setting.request = nlohmann::ordered_json::object();
    (*setting.request)["refText"] = "Привет, мир";
    (*setting.request)["coreType"] = "sent.eval.ru";
    (*setting.request)["record_name"] = "e2e.wav";
    ASSERT_TRUE(settle(client.start(setting, listener)));
    ASSERT_TRUE(zt::runUntil([&] { return recording; }, 10s));
    // The whole microphone file has been recorded (and fed) before the stop.
    const QString recorded = dir.filePath(QStringLiteral("data/tonvex/record/e2e.wav"));
    ASSERT_TRUE(zt::runUntil([&] { return QFileInfo(recorded).size() == wav.size(); }, 10s));
    // The stop names the finished recording's file, the one follow-reading plays back.
    const auto stopped = settle(client.stop());
    ASSERT_TRUE(stopped);
    EXPECT_EQ(QFileInfo(stopped->toString()).canonicalFilePath(), QFileInfo(recorded).canonicalFilePath());

    ASSERT_TRUE(zt::runUntil([&] { return !scores.isEmpty(); }, 20s));
    const auto message = nlohmann::json::parse(scores.last().toStdString());
    EXPECT_EQ(message["refText"], "Привет, мир");
    const FollowReadingResult result = FollowReadingResult::fromScoreJson(scores.last());
    EXPECT_FALSE(result.hasError);
    EXPECT_EQ(result.overall, 87.0);
    EXPECT_EQ(result.pronunciation, 90.0);
    EXPECT_EQ(result.fluency, 80.0);
    EXPECT_EQ(result.completeness, 100.0);
    EXPECT_EQ(result.prosody, 70.0);
    const auto seen = service.Connections().back();
    EXPECT_GT(seen.audioBytes, 0u);
    ASSERT_GE(seen.texts.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(seen.texts[1])["param"]["app"]["userId"], "russian_user");

    owner.reset(); // the plugin deletes the engine
    qunsetenv("TONVEX_CAPTURE_FILE");
    qunsetenv("TONVEX_CAPTURE_PACE");
    qunsetenv(host::kSpeechSettingsVariable);
}

} // namespace
