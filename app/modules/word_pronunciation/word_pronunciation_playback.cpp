/*
 * Plays one pronunciation recording at a time on the audio player found in the container, and
 * keeps the id of the recording it plays. play() stops what sounds, sets the id before it fetches,
 * and hands over to a timer that clears the id once the player is quiet. Each tap takes a ticket,
 * so an answer that arrives after a newer tap or after close() changes nothing. After each wait
 * the code first asks whether the object still lives, and returns without touching a member when
 * it does not.
 */
#include "word_pronunciation_playback.h"

#include "word_pronunciation_log.h"

#include "base/controller/current_error.h"

#include "base/app_utils.h"
#include "base/controller/while_alive.h"
#include "base/http_utils.h"
#include "speech/tts_audio_player.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QUrl>

#include <memory>

using namespace std::chrono_literals;
using word_pronunciation_log::logLine;
using word_pronunciation_log::logFailure;

WordPronunciationPlayback::WordPronunciationPlayback(QObject *parent) : QObject(parent) {}

WordPronunciationPlayback::~WordPronunciationPlayback() { m_endWatch.cancel(); }

TtsAudioPlayer *WordPronunciationPlayback::player() { return zf::Container::instance().tryFind<TtsAudioPlayer>(); }

bool WordPronunciationPlayback::playerPlaying()
{
    auto *shared = player();
    return shared && shared->isPlaying.value();
}

void WordPronunciationPlayback::setPlayingId(std::optional<qint64> id)
{
    // The signal tells of real changes only, so the several paths that clear the id may all call
    // this freely.
    if (m_playingId == id)
        return;
    m_playingId = id;
    emit playingIdChanged();
}

void WordPronunciationPlayback::close()
{
    m_endWatch.cancel();
    // Drops the ticket of a play() that still waits for its audio, so it ends without an error
    // toast or a new watch.
    m_plays.drop();
    // The recording that plays stops with its controller: nothing would be left to end its
    // playing state or to stop it from a tab.
    if (!m_playingId)
        return;
    if (auto *shared = player()) {
        // The id is set before the audio is fetched, so this stop also covers a recording still on
        // its way. The task is not awaited, as close() is no coroutine.
        auto stopping = shared->stop();
        Q_UNUSED(stopping);
    }
}

QCoro::Task<void> WordPronunciationPlayback::play(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID异常，暂无法播放"));
        co_return;
    }
    if (pronunciation.audioUrl.isEmpty()) {
        ToastUtils::showError(QStringLiteral("发音音频地址缺失"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    auto *shared = player();
    // Taken before the first wait, so even a tap that only stops the playing recording outdates an
    // earlier play().
    const LatestRequest::Ticket play = m_plays.begin();
    try {
        if (m_playingId == id && playerPlaying()) {
            if (co_await whileAlive(this, shared->stop()))
                setPlayingId(std::nullopt);
            co_return;
        }
        if (shared && !co_await whileAlive(this, shared->stop()))
            co_return;
        setPlayingId(id);
        // Only the backend's own recordings are fetched: a relative path on the API host, or an
        // address of the own service.
        const QUrl given(pronunciation.audioUrl);
        // A path with two leading slashes parses as a host, so it does not count as relative and
        // must pass the own-service check.
        const bool relative = given.scheme().isEmpty() && given.host().isEmpty() && pronunciation.audioUrl.startsWith(u'/');
        const QString address = AppUtils::appendHost(pronunciation.audioUrl);
        const bool trusted = relative || HttpUtils::isOwnService(QUrl(address));
        bool started = false;
        if (trusted && shared) {
            const auto answer = co_await whileAlive(this, shared->playUserAudioUrl(address));
            // Either the object is gone or a newer tap owns the playing id; clearing it here would
            // wipe the newer tap's state.
            if (!answer || !m_plays.isCurrent(play))
                co_return;
            started = *answer;
        } else if (!trusted) {
            logLine(QStringLiteral("拒绝播放外部地址: ") + pronunciation.audioUrl, LogLevel::warn);
        }
        if (started) {
            watchPlaybackEnd(id);
        } else {
            ToastUtils::showError(QStringLiteral("播放失败，请稍后重试"));
            setPlayingId(std::nullopt);
        }
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("playPronunciation"));
        QString text = failure;
        // The toast holds at most 53 characters: a text of 80 is cut to 50 plus the dots. The log
        // above gets it whole.
        if (text.size() > 50)
            text = text.left(50) + QStringLiteral("...");
        ToastUtils::showError(QStringLiteral("播放失败: ") + text);
        setPlayingId(std::nullopt);
    }
}

void WordPronunciationPlayback::watchPlaybackEnd(qint64 id)
{
    m_endWatch.cancel();
    // Shared with the callback, so the count lasts from tick to tick; tick 61 comes 30.5 seconds
    // after the start.
    auto ticks = std::make_shared<int>(0);
    m_endWatch = zf::Clock::instance().periodic(500ms, this, [this, id, ticks] {
        ++*ticks;
        // Another recording or a stop has taken over, so this watch must not clear an id that is
        // no longer its own.
        if (m_playingId != id) {
            m_endWatch.cancel();
            return;
        }
        auto *shared = player();
        const bool playing = shared && (shared->isPlaying.value() || shared->ttsState.value() == TtsState::playing);
        if (!playing) {
            setPlayingId(std::nullopt);
            m_endWatch.cancel();
            return;
        }
        if (*ticks >= 61)
            m_endWatch.cancel();
    });
}

QCoro::Task<void> WordPronunciationPlayback::stop()
{
    try {
        if (auto *shared = player(); shared && !co_await whileAlive(this, shared->stop()))
            co_return;
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("stopPlaying"));
    }
    // Reached after a failed stop too, so the tab does not go on showing a playing recording.
    setPlayingId(std::nullopt);
}
