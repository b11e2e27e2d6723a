#include "pronunciation_recorder.h"

#include "utils/log_utils.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include <chrono>
#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("PronunciationRecorder");
}

QtPronunciationRecorder::QtPronunciationRecorder() = default;

QtPronunciationRecorder::~QtPronunciationRecorder() { dispose(); }

bool QtPronunciationRecorder::supportsAacInMpeg4()
{
    QMediaFormat format(QMediaFormat::MPEG4);
    return format.supportedAudioCodecs(QMediaFormat::Encode).contains(QMediaFormat::AudioCodec::AAC);
}

bool QtPronunciationRecorder::hasPermission() { return !QMediaDevices::audioInputs().isEmpty(); }

void QtPronunciationRecorder::start(const QString &path, const PronunciationRecordingSettings &settings)
{
    if (QMediaDevices::audioInputs().isEmpty())
        throw std::runtime_error("no microphone found");
    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        m_input = std::make_unique<QAudioInput>();
        m_recorder = std::make_unique<QMediaRecorder>();
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
    }
    m_input->setDevice(QMediaDevices::defaultAudioInput());
    QMediaFormat format(QMediaFormat::MPEG4);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    m_recorder->setMediaFormat(format);
    m_recorder->setAudioBitRate(settings.bitRate);
    m_recorder->setAudioSampleRate(settings.sampleRate);
    m_recorder->setAudioChannelCount(settings.channels);
    m_recorder->setEncodingMode(QMediaRecorder::ConstantBitRateEncoding);
    m_recorder->setQuality(QMediaRecorder::HighQuality);
    m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
    m_path = path;
    m_recorder->record();
    if (m_recorder->error() != QMediaRecorder::NoError)
        throw std::runtime_error(m_recorder->errorString().toStdString());
}

QCoro::Task<std::optional<QString>> QtPronunciationRecorder::stop()
{
    if (!m_recorder)
        co_return std::nullopt;
    if (m_recorder->recorderState() != QMediaRecorder::StoppedState) {
        QMediaRecorder *recorder = m_recorder.get();
        auto stopped = qCoro(recorder, &QMediaRecorder::recorderStateChanged, std::chrono::seconds(5));
        recorder->stop();
        if (recorder->recorderState() != QMediaRecorder::StoppedState)
            co_await stopped;
    }
    const QString written = m_recorder->actualLocation().toLocalFile();
    const QString path = written.isEmpty() ? m_path : written;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        LogUtils::printLog(kTag, QStringLiteral("no file written"), QString(), LogLevel::warn);
        co_return std::nullopt;
    }
    co_return path;
}

void QtPronunciationRecorder::dispose()
{
    if (m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState)
        m_recorder->stop();
    m_recorder.reset();
    m_input.reset();
    m_session.reset();
}

void DesktopMicrophonePermission::openAppSettings()
{
    LogUtils::printLog(QStringLiteral("MicrophonePermission"),
                       QStringLiteral("the desktop has no settings page for the microphone permission"));
}
