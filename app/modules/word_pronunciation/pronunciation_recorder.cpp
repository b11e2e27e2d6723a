/*
 * Records the microphone through the media library's backend and hands out the path of the written
 * file. start() makes the library recorder on first use and keeps it for later recordings; stop()
 * may suspend until that recorder reports its end through a shared hook. dispose() drops the
 * recorder, and a later start() makes a new one.
 */
#include "pronunciation_recorder.h"

#include "bundles/media_bundle.h"
#include "speech/tts_types.h"
#include "utils/log_utils.h"

#include <QFileInfo>

#include <chrono>
#include <stdexcept>

namespace {
const QString kTag = QStringLiteral("PronunciationRecorder");

// Turns a missing backend into an exception carrying the library's own reason; the two queries
// below answer false instead.
const media::Backend &mediaBackend()
{
    QString error;
    const media::Backend *backend = media::backend(&error);
    if (!backend)
        throw std::runtime_error(error.toStdString());
    return *backend;
}
} // namespace

QtPronunciationRecorder::QtPronunciationRecorder() = default;

QtPronunciationRecorder::~QtPronunciationRecorder() { dispose(); }

bool QtPronunciationRecorder::supportsAacInMpeg4()
{
    const media::Backend *backend = media::backend();
    return backend && backend->encodesAacInMpeg4();
}

bool QtPronunciationRecorder::hasPermission()
{
    const media::Backend *backend = media::backend();
    return backend && backend->hasAudioInput();
}

void QtPronunciationRecorder::start(const QString &path, const PronunciationRecordingSettings &settings)
{
    const media::Backend &backend = mediaBackend();
    if (!backend.hasAudioInput())
        throw std::runtime_error("no microphone found");
    if (!m_recorder) {
        // The recorder reports through a slot that outlives it, filled while a stop is awaited.
        m_stopped = std::make_shared<std::function<void()>>();
        // The callback holds its own share of the hook and checks it for emptiness, since an end
        // may also be reported while no stop() waits.
        m_recorder.reset(backend.makeRecorder([stopped = m_stopped] {
            if (*stopped)
                (*stopped)();
        }));
    }
    m_path = path;
    // The library reports a failed start as a text; an empty text means the recording runs.
    const QString why = m_recorder->start(path, {settings.bitRate, settings.sampleRate, settings.channels});
    if (!why.isEmpty())
        throw std::runtime_error(why.toStdString());
}

QCoro::Task<std::optional<QString>> QtPronunciationRecorder::stop()
{
    if (!m_recorder)
        co_return std::nullopt;
    if (m_recorder->recording()) {
        // The hook is filled before the recorder is told to stop, because the end may be reported
        // during that very call.
        tts::TtsCompleter<bool> ended;
        const auto stopped = m_stopped;
        *stopped = [ended]() mutable { ended.complete(true); };
        m_recorder->stop();
        // Suspends just when the recorder is still busy after the stop, with the wait limited to
        // five seconds.
        if (m_recorder->recording()) {
            auto waiting = ended.waitFor(std::chrono::seconds(5));
            co_await std::move(waiting);
        }
        *stopped = nullptr;
    }
    // The recorder may have been disposed of during the wait, hence the second null check. The
    // path given to start() stands in when the recorder names none, and the file must exist either
    // way.
    const QString written = m_recorder ? m_recorder->writtenPath() : QString();
    const QString path = written.isEmpty() ? m_path : written;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        LogUtils::printLog(kTag, QStringLiteral("no file written"), QString(), LogLevel::warn);
        co_return std::nullopt;
    }
    co_return path;
}

void QtPronunciationRecorder::dispose()
{
    if (m_recorder && m_recorder->recording())
        m_recorder->stop();
    m_recorder.reset();
}

void DesktopMicrophonePermission::openAppSettings()
{
    LogUtils::printLog(QStringLiteral("MicrophonePermission"),
                       QStringLiteral("the desktop has no settings page for the microphone permission"));
}
