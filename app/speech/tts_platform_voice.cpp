/*
 * Drives the platform's speech engine and turns its raw states into the paused, resumed and
 * finished signals. The engine is created by the first prepare(), which speak() calls itself, and
 * every state it reports passes through stateChanged. Two listeners use that signal: a lasting one
 * that tracks whether speech is under way, and a short-lived one with which speak() waits for the
 * utterance to begin.
 */
#include "tts_platform_voice.h"

#include "bundles/media_bundle.h"
#include "speech/tts_types.h"
#include "utils/log_utils.h"

#include <QLocale>

#include <algorithm>

namespace {
const QString kTag = QStringLiteral("TtsPlatformVoice");
// How long the speech service may take to connect, and to begin an utterance.
constexpr auto beginLimit = std::chrono::seconds(3);

QLocale localeFor(const QString &language)
{
    // Every Chinese tag, "zh-TW" included, becomes Mandarin as used in China, and every Russian
    // one Russian as used in Russia; other tags are left to QLocale.
    const QString lower = language.toLower();
    if (lower.startsWith(QLatin1String("zh")))
        return QLocale(QLocale::Chinese, QLocale::China);
    if (lower.startsWith(QLatin1String("ru")))
        return QLocale(QLocale::Russian, QLocale::Russia);
    return QLocale(language);
}
} // namespace

// Doubling maps 0.25 to 0.5 and the limit 0.5 to 1.0.
double TtsPlatformVoice::qtRate(double rate) { return std::clamp(rate * 2.0, -1.0, 1.0); }

// The factor's neutral 1 becomes 0: 1.2 gives 0.4, while 1.5 and above give 1.0 and 0.5 and below
// give -1.0.
double TtsPlatformVoice::qtPitch(double pitch) { return std::clamp((pitch - 1.0) * 2.0, -1.0, 1.0); }

// There is no amplification: a factor of 1.5 plays at 1.0.
double TtsPlatformVoice::qtVolume(double volume) { return std::clamp(volume, 0.0, 1.0); }

QtPlatformVoice::QtPlatformVoice() = default;

QtPlatformVoice::~QtPlatformVoice() = default;

QCoro::Task<bool> QtPlatformVoice::prepare()
{
    if (!m_speech) {
        const media::Backend *backend = media::backend();
        // Reported through the voice's own signal so that a speak() waiting on it hears it too.
        m_speech.reset(backend ? backend->makeSpeech(QStringLiteral("speechd"),
                                                     [this](media::SpeechState state) { emit stateChanged(state); })
                               : nullptr);
        // m_speech stays empty on failure, so a later call tries again. The connection below is
        // made only after success, hence once, and signals are not doubled.
        if (!m_speech) {
            LogUtils::printLog(kTag, QStringLiteral("系统TTS插件不可用"));
            co_return false;
        }
        // The first speaking state after say() only sets m_speaking; a later one means speech was
        // resumed. Any state other than paused or speaking ends the utterance, and clearing the
        // flag makes finished() fire once for it.
        connect(this, &QtPlatformVoice::stateChanged, this, [this](media::SpeechState state) {
            if (state == media::SpeechState::paused)
                emit paused();
            else if (state == media::SpeechState::speaking && m_speaking)
                emit resumed();
            else if (state == media::SpeechState::speaking)
                m_speaking = true;
            else if (m_speaking) {
                m_speaking = false;
                emit finished();
            }
        });
    }
    if (m_speech->state() == media::SpeechState::error)
        co_return false;
    co_return true;
}

bool QtPlatformVoice::hasSoundOutput() const
{
    const media::Backend *backend = media::backend();
    return backend && backend->hasAudioOutput();
}

QCoro::Task<bool> QtPlatformVoice::speak(Utterance utterance)
{
    if (!co_await prepare())
        co_return false;
    tts::TtsCompleter<bool> began;
    // Connected before say(), so that a state reported during that call is not missed.
    QMetaObject::Connection watch =
        connect(this, &QtPlatformVoice::stateChanged, this, [began](media::SpeechState state) mutable {
            if (state == media::SpeechState::speaking)
                began.complete(true);
            else if (state == media::SpeechState::error)
                began.complete(false);
        });
    // Makes the next speaking state count as a beginning, and keeps the end of an earlier
    // utterance from being reported as the end of this one.
    m_speaking = false;
    m_speech->say(utterance.text, localeFor(utterance.language), qtRate(utterance.rate), qtPitch(utterance.pitch),
                  qtVolume(utterance.volume));
    const std::optional<bool> result = co_await began.waitFor(beginLimit);
    disconnect(watch);
    // No answer within the limit counts as a refusal. The engine is then stopped, so that speech
    // does not begin late, after the caller has moved on.
    if (!result.value_or(false)) {
        LogUtils::printLog(kTag, QStringLiteral("系统TTS未开始播放"));
        m_speech->stop();
        co_return false;
    }
    co_return true;
}

void QtPlatformVoice::stop()
{
    // Before the first successful prepare() there is no engine, and stopping, pausing or resuming
    // does nothing.
    if (m_speech)
        m_speech->stop();
}

void QtPlatformVoice::pause()
{
    if (m_speech)
        m_speech->pause();
}

void QtPlatformVoice::resume()
{
    if (m_speech)
        m_speech->resume();
}
