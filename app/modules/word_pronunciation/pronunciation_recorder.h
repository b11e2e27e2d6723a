#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace media {
class Recorder;
}

// What a recording of a pronunciation is written with.
struct PronunciationRecordingSettings
{
    int bitRate = 128000;
    int sampleRate = 44100;
    int channels = 2;
    // The platform's processing stays off so the learner hears their own voice as it is.
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
};

// The microphone recorder of the pronunciation controller: AAC-LC in an MPEG-4 audio file.
class PronunciationRecorder
{
public:
    virtual ~PronunciationRecorder() = default;
    // Whether the recorder itself may record now.
    virtual bool hasPermission() = 0;
    // Starts writing `path`; throws std::runtime_error when the recording does not start.
    virtual void start(const QString &path, const PronunciationRecordingSettings &settings) = 0;
    // Stops and answers the written file, or none.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    virtual void dispose() = 0;
};

// The recorder of the media library: the default audio input into an MPEG-4 audio file.
class QtPronunciationRecorder : public PronunciationRecorder
{
public:
    QtPronunciationRecorder();
    ~QtPronunciationRecorder() override;

    bool hasPermission() override;
    void start(const QString &path, const PronunciationRecordingSettings &settings) override;
    QCoro::Task<std::optional<QString>> stop() override;
    void dispose() override;

    // Whether the media backend can encode AAC in MPEG-4 here.
    static bool supportsAacInMpeg4();

private:
    std::unique_ptr<media::Recorder> m_recorder;
    // Completed by each end of a recording.
    std::shared_ptr<std::function<void()>> m_stopped;
    QString m_path;
};

// The microphone permission of the platform.
enum class MicrophonePermissionStatus { granted, denied, permanentlyDenied, restricted, limited, provisional };

class MicrophonePermission
{
public:
    virtual ~MicrophonePermission() = default;
    // Each throws std::runtime_error when the platform cannot answer.
    virtual MicrophonePermissionStatus status() = 0;
    virtual MicrophonePermissionStatus request() = 0;
    virtual void openAppSettings() = 0;
};

// The desktop grants the microphone to every program; there is no settings page to open.
class DesktopMicrophonePermission : public MicrophonePermission
{
public:
    MicrophonePermissionStatus status() override { return MicrophonePermissionStatus::granted; }
    MicrophonePermissionStatus request() override { return MicrophonePermissionStatus::granted; }
    void openAppSettings() override;
};
