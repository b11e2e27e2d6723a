/*
 * Speaks text through QTextToSpeech on the `speechd` engine. speak() calls prepare(), which builds
 * the engine on first need, then applies the settings and waits up to `beginLimit` for speech to
 * begin. A lasting state handler, with `m_speaking` as its memory, turns engine states into
 * paused, resumed and finished. Until the engine exists, stop(), pause() and resume() do nothing.
 */
#include "tts_platform_voice.h"

#include "global/services/tts_types.h"
#include "utils/log_utils.h"

#include <QLocale>
#include <QTextToSpeech>

#include <algorithm>

namespace {
const QString tag = QStringLiteral("TtsPlatformVoice");
// How long the speech service may take to connect, and to begin an utterance.
constexpr auto beginLimit = std::chrono::seconds(3);

// Matches by prefix and ignores case, so "zh-TW" also gets the mainland Chinese locale. Other tags
// go to QLocale as they are.
QLocale localeFor(const QString &language)
{
    const QString lower = language.toLower();
    if (lower.startsWith(QLatin1String("zh")))
        return QLocale(QLocale::Chinese, QLocale::China);
    if (lower.startsWith(QLatin1String("ru")))
        return QLocale(QLocale::Russian, QLocale::Russia);
    return QLocale(language);
}
} // namespace

// Doubles the rate into Qt's range: 0 stays normal speed, 0.25 gives 0.5, and 0.5 or more gives
// 1.0.
double TtsPlatformVoice::qtRate(double rate) { return std::clamp(rate * 2.0, -1.0, 1.0); }

// Shifts a pitch centred on 1.0 to Qt's centre of 0: 1.25 gives 0.5, and 0.5 gives -1.0.
double TtsPlatformVoice::qtPitch(double pitch) { return std::clamp((pitch - 1.0) * 2.0, -1.0, 1.0); }

double TtsPlatformVoice::qtVolume(double volume) { return std::clamp(volume, 0.0, 1.0); }

QtPlatformVoice::QtPlatformVoice() = default;

QtPlatformVoice::~QtPlatformVoice() = default;

QCoro::Task<bool> QtPlatformVoice::prepare()
{
    if (!m_speech) {
        // Nothing is built when the engine is missing, so a later call looks for it again.
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
            LogUtils::printLog(tag, QStringLiteral("系统TTS插件不可用"));
            co_return false;
        }
        m_speech = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
        connect(m_speech.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            // Speaking means a resume if the utterance had already begun, and its beginning
            // otherwise. A state other than Paused or Speaking ends a begun utterance.
            if (state == QTextToSpeech::Paused)
                emit paused();
            else if (state == QTextToSpeech::Speaking && m_speaking)
                emit resumed();
            else if (state == QTextToSpeech::Speaking)
                m_speaking = true;
            else if (m_speaking) {
                m_speaking = false;
                emit finished();
            }
        });
    }
    if (m_speech->state() == QTextToSpeech::Error)
        co_return false;
    co_return true;
}

QCoro::Task<bool> QtPlatformVoice::speak(Utterance utterance)
{
    if (!co_await prepare())
        co_return false;
    m_speech->setLocale(localeFor(utterance.language));
    m_speech->setRate(qtRate(utterance.rate));
    m_speech->setPitch(qtPitch(utterance.pitch));
    m_speech->setVolume(qtVolume(utterance.volume));

    tts::TtsCompleter<bool> began;
    // Connected before say(), so a state change during that call is not missed.
    QMetaObject::Connection watch =
        connect(m_speech.get(), &QTextToSpeech::stateChanged, this, [began](QTextToSpeech::State state) mutable {
            if (state == QTextToSpeech::Speaking)
                began.complete(true);
            else if (state == QTextToSpeech::Error)
                began.complete(false);
        });
    // Cleared so that the next Speaking counts as a beginning and does not emit resumed().
    m_speaking = false;
    m_speech->say(utterance.text);
    const std::optional<bool> result = co_await began.waitFor(beginLimit);
    disconnect(watch);
    if (!result.value_or(false)) {
        LogUtils::printLog(tag, QStringLiteral("系统TTS未开始播放"));
        // Cancels the utterance, which could otherwise begin after the caller was told it failed.
        m_speech->stop();
        co_return false;
    }
    co_return true;
}

void QtPlatformVoice::stop()
{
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
