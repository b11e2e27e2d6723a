/*
 * Plays single sounds and the play-all run, and keeps the status that the pages show. A single
 * sound holds a ticket of m_sound and a run one of m_playAllRun; stopping or replacing either
 * makes its ticket stale. The coroutines can find the object closed, or their sound replaced,
 * after any suspension, so they test whileAlive's result before touching a member and then the
 * ticket before changing the status. Syllables try their recordings first and then speech, while
 * letters and play-all use recordings only.
 */
#include "pronunciation_playback.h"

#include "services/asset_audio_player.h"
#include "services/pronunciation_audio_mapper.h"

#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"

#include <exception>
#include <stdexcept>

namespace {

const QString kPlaying = QStringLiteral("正在播放: ");

// The course's log lines keep the tag of its page controller.
QString tagOf(const char *operation) { return QStringLiteral("PronunciationController.") + QLatin1String(operation); }

void logInfo(const char *operation, const QString &message) { LogUtils::printLog(tagOf(operation), message); }

void logError(const char *operation, const QString &message)
{
    LogUtils::printLog(tagOf(operation), message, QString(), LogLevel::error);
}

// A caught failure, logged with its stack under the operation's tag.
void logFailure(const char *operation, const QString &message)
{
    LogUtils::printErrorStack(message, QString(), tagOf(operation));
}

// The text of the failure being handled, whatever was thrown.
QString currentFailure() { return zf::errorText(std::current_exception()); }

// The pause of the process clock as a task, to await through whileAlive.
QCoro::Task<void> pauseFor(std::chrono::milliseconds pause) { co_await zf::delay(pause); }

} // namespace

// `tts` may be null: speaking then fails with an error that is reported, and stop() skips it.
PronunciationPlayback::PronunciationPlayback(HybridTtsService *tts, QObject *parent) : QObject(parent), m_tts(tts) {}

PronunciationPlayback::~PronunciationPlayback() = default;

// Without a player, play() passes over its recordings and speaks, while playLetter() and playAll()
// fail on each path they try.
void PronunciationPlayback::open() { _audioPlayer = AssetAudioPlayer::create(); }

void PronunciationPlayback::close()
{
    // Closing comes first and the tickets go next, so that a coroutine resumed by the steps below
    // finds itself outdated. endAssetWait() releases a run that is waiting for its recording to
    // end.
    m_closed = true;
    m_sound.drop();
    m_playAllRun.drop();
    endAssetWait(false);
    // Not awaited: a QCoro task runs at once up to its first suspension, so the player has been
    // stopped before it is released below.
    stop();
    QObject::disconnect(m_assetEnd);
    QObject::disconnect(m_assetBreak);
    _audioPlayer.reset();
}

LatestRequest::Ticket PronunciationPlayback::beginSound(const QString &text)
{
    const LatestRequest::Ticket sound = m_sound.begin();
    // The status shows the text before anything is audible, so a second tap while the sound is
    // still loading already counts as a stop.
    setPlaying(true, kPlaying + text);
    return sound;
}

void PronunciationPlayback::setPlaying(bool playing, const QString &text)
{
    // An unchanged status emits nothing, as when _playWithTts() sets the text that beginSound()
    // has already shown.
    if (m_isPlayingAudio == playing && m_currentPlayingText == text)
        return;
    m_isPlayingAudio = playing;
    m_currentPlayingText = text;
    emit playbackChanged();
}

void PronunciationPlayback::clearPlaying() { setPlaying(false, QString()); }

void PronunciationPlayback::onAssetEnd(LatestRequest::Ticket sound)
{
    // The previous sound's connections go first, so that at most one pair is live.
    QObject::disconnect(m_assetEnd);
    QObject::disconnect(m_assetBreak);
    const auto ended = [this, sound] {
        QObject::disconnect(m_assetEnd);
        QObject::disconnect(m_assetBreak);
        // Only the sound that is still current may clear the status; a late end of an older one
        // must not wipe the text of its successor.
        if (alive() && m_sound.isCurrent(sound))
            clearPlaying();
    };
    m_assetEnd = connect(_audioPlayer.get(), &AssetAudioPlayer::completed, this, ended);
    // A recording that breaks off before its end ends the sound too. A stop of ours has already
    // replaced the sound, so its `stopped` changes nothing here.
    m_assetBreak = connect(_audioPlayer.get(), &AssetAudioPlayer::stopped, this, ended);
}

void PronunciationPlayback::endAssetWait(bool completed)
{
    if (!m_assetWait)
        return;
    // The member is emptied before the wait completes, since completing may resume playAll(),
    // which stores a new wait for its next recording. A second call finds nothing and returns.
    tts::TtsCompleter<bool> wait = *m_assetWait;
    m_assetWait.reset();
    wait.complete(completed);
}

QCoro::Task<void> PronunciationPlayback::play(QString text)
{
    bool failed = false;
    QString failure;
    try {
        // A tap during play-all ends the run and then goes on to play the tapped text, because
        // stopAll() has cleared m_isPlayingAudio.
        if (m_isPlayingAll && (!co_await whileAlive(this, stopAll()) || !alive()))
            co_return;
        // A tap while a single sound plays only stops it, even when `text` is a different one.
        if (m_isPlayingAudio) {
            co_await whileAlive(this, stop());
            co_return;
        }
        const LatestRequest::Ticket sound = beginSound(text);
        const QStringList paths = PronunciationAudioMapper::getAudioPaths(text);
        if (paths.isEmpty()) {
            logInfo("playPronunciation", QStringLiteral("未找到本地音频文件映射，使用TTS播放: ") + text);
        } else {
            // The paths are tried in order and the first that starts wins; a missing file or a
            // failed start leads to the next.
            for (const QString &path : paths) {
                if (!_audioPlayer || !_audioPlayer->exists(path)) {
                    logInfo("playPronunciation",
                            QStringLiteral("本地音频文件不存在（正常）: ") + path + QStringLiteral("，尝试下一个路径"));
                    continue;
                }
                bool started = false;
                try {
                    _audioPlayer->stop();
                    // This await ends when the recording has started, not when it is over;
                    // onAssetEnd() takes care of the end.
                    if (!co_await whileAlive(this, _audioPlayer->play(path)))
                        co_return;
                    started = true;
                } catch (...) {
                    logFailure("playPronunciation",
                               QStringLiteral("播放音频文件时出错: ") + path + QStringLiteral(", 错误: ") + currentFailure());
                }
                // Tested after a failure too: a sound stopped while it was loading must try
                // neither the next path nor speech.
                if (!alive() || !m_sound.isCurrent(sound))
                    co_return;
                if (started) {
                    onAssetEnd(sound);
                    co_return;
                }
            }
            logInfo("playPronunciation", QStringLiteral("本地音频文件不可用，使用TTS播放: ") + text);
        }
        if (!co_await whileAlive(this, _playWithTts(text, sound)))
            co_return;
    } catch (...) {
        failed = true;
        // Read inside the handler, because std::current_exception() is null outside one.
        failure = currentFailure();
    }
    if (failed && alive()) {
        logFailure("playPronunciation", QStringLiteral("播放发音失败: ") + failure);
        clearPlaying();
        ToastUtils::showError(QStringLiteral("播放发音失败: ") + failure);
    }
}

// Speaks the text and returns once speech has been accepted, leaving the wait for its end to
// _waitForTtsCompletion().
QCoro::Task<void> PronunciationPlayback::_playWithTts(QString text, LatestRequest::Ticket sound)
{
    bool spoken = false;
    QString failure;
    try {
        if (!m_tts)
            throw std::runtime_error("HybridTtsService is not registered");
        const auto answer = co_await whileAlive(this, m_tts->speak(text, QStringLiteral("ru"), std::nullopt, m_tts->rate()));
        // An empty optional means that this object is gone; a contained false means that the
        // service declined to speak, which is reported below.
        if (!answer)
            co_return;
        spoken = *answer;
    } catch (...) {
        failure = currentFailure();
    }
    // A sound that was stopped or replaced meanwhile is no longer this request's to report.
    if (!alive() || !m_sound.isCurrent(sound))
        co_return;
    if (!failure.isEmpty()) {
        logFailure("_playWithTts", QStringLiteral("TTS播放失败: ") + failure);
        clearPlaying();
        ToastUtils::showError(QStringLiteral("TTS播放失败: ") + failure);
        co_return;
    }
    if (!spoken) {
        logError("_playWithTts", QStringLiteral("TTS播放失败: ") + text);
        clearPlaying();
        ToastUtils::showError(QStringLiteral("TTS播放失败，请稍后重试"));
        co_return;
    }
    setPlaying(true, kPlaying + text);
    // Left to run on its own, so play() finishes while the speech is still going. It catches its
    // own exceptions, as nobody awaits it.
    _waitForTtsCompletion(sound);
}

QCoro::Task<void> PronunciationPlayback::_waitForTtsCompletion(LatestRequest::Ticket sound)
{
    try {
        // Speech may begin some time after speak() has answered, so its start is polled for a
        // limited number of times. The ticket is checked after each pause, as another sound may
        // have begun meanwhile.
        for (int i = 0; i < speechStartPolls && !m_tts->isPlaying().value(); ++i)
            if (!co_await whileAlive(this, pauseFor(speechStartPoll)) || !alive() || !m_sound.isCurrent(sound))
                co_return;
        // Speech that has not started by now, or is over already, leaves nothing to wait for.
        if (!m_tts->isPlaying().value()) {
            clearPlaying();
            co_return;
        }
        const auto completed = co_await whileAlive(this, m_tts->waitForCompletion(speechCompletionLimit));
        if (!completed || !alive())
            co_return;
        if (*completed)
            logInfo("_waitForTtsCompletion", QStringLiteral("TTS播放完成"));
        else
            logError("_waitForTtsCompletion", QStringLiteral("等待TTS播放完成超时"));
        // Reached after a timeout as well, so the status does not stay on "playing" when the end
        // is never signalled.
        if (m_sound.isCurrent(sound))
            clearPlaying();
    } catch (...) {
        if (alive()) {
            logFailure("_waitForTtsCompletion", QStringLiteral("等待TTS播放完成失败: ") + currentFailure());
            if (m_sound.isCurrent(sound))
                clearPlaying();
        }
    }
}

QCoro::Task<void> PronunciationPlayback::playLetter(QString letter)
{
    bool failed = false;
    QString failure;
    try {
        // stop() does not touch the ticket of a play-all run, so a letter tapped during a syllable
        // cuts that syllable short and the run moves on to the next.
        if (m_isPlayingAudio) {
            co_await whileAlive(this, stop());
            co_return;
        }
        const LatestRequest::Ticket sound = beginSound(letter);
        const QStringList paths = PronunciationAudioMapper::getLetterAudioPaths(letter);
        for (const QString &path : paths) {
            bool started = false;
            try {
                if (!_audioPlayer)
                    throw std::runtime_error("no audio player");
                _audioPlayer->stop();
                if (!co_await whileAlive(this, _audioPlayer->play(path)))
                    co_return;
                started = true;
            } catch (...) {
                logFailure("playLetterPronunciation", QStringLiteral("音频文件不存在或播放失败: ") + path
                                                          + QStringLiteral(", 错误: ") + currentFailure());
            }
            if (!alive() || !m_sound.isCurrent(sound))
                co_return;
            if (started) {
                onAssetEnd(sound);
                co_return;
            }
        }
        // Reached when no path has started or the list is empty. Letters have no fallback to
        // speech.
        logError("playLetterPronunciation", QStringLiteral("所有字母音频路径都播放失败: ") + letter);
        clearPlaying();
        ToastUtils::showError(QStringLiteral("字母音频播放失败，请检查文件是否存在"));
    } catch (...) {
        failed = true;
        failure = currentFailure();
    }
    if (failed && alive()) {
        logFailure("playLetterPronunciation", QStringLiteral("播放字母发音失败: ") + failure);
        clearPlaying();
        ToastUtils::showError(QStringLiteral("播放字母发音失败: ") + failure);
    }
}

// Walks through the syllables one by one, waiting for each recording to end and then for a short
// gap. The list is taken by value, so the references into it stay valid across suspensions.
// Calling it during a run stops that run.
QCoro::Task<void> PronunciationPlayback::playAll(QStringList syllables)
{
    if (m_isPlayingAll) {
        co_await whileAlive(this, stopAll());
        co_return;
    }
    if (syllables.isEmpty()) {
        ToastUtils::showError(QStringLiteral("没有可播放的组合"));
        co_return;
    }
    const LatestRequest::Ticket run = m_playAllRun.begin();
    // A single sound that was playing loses its ticket, so its end cannot clear the status of the
    // run.
    m_sound.drop();
    const auto n = int(syllables.size());
    m_isPlayingAll = true;
    m_isPlayingAudio = true;
    m_playAllIndex = 0;
    emit playbackChanged();
    logInfo("playAllCombinations", QStringLiteral("开始播放所有组合，共 %1 个").arg(n));
    // Read only while this object exists.
    auto current = [&] { return alive() && m_playAllRun.isCurrent(run); };

    bool failed = false;
    QString failure;
    try {
        // Counts from 1 because `i` is also the number shown: the third of 130 syllables reads
        // "(3/130)" and is at index 2.
        for (int i = 1; i <= n; ++i) {
            if (!m_isPlayingAll) {
                logInfo("playAllCombinations", QStringLiteral("播放被停止"));
                break;
            }
            const QString &syllable = syllables.at(i - 1);
            // The syllable replaces a letter tapped between two syllables: that letter's end,
            // when this syllable's start stops it, must not clear what is now playing.
            m_sound.drop();
            m_playAllIndex = i;
            m_isPlayingAudio = true;
            m_currentPlayingText = kPlaying + syllable + QStringLiteral(" (%1/%2)").arg(i).arg(n);
            emit playbackChanged();
            const QStringList paths = PronunciationAudioMapper::getAudioPaths(syllable);
            if (paths.isEmpty()) {
                logInfo("playAllCombinations", QStringLiteral("跳过无音频的组合: ") + syllable);
                // Skips the gap at the end of the loop too, so syllables without a recording pass
                // without a pause, though they still count in the index.
                continue;
            }
            bool played = false;
            for (const QString &path : paths) {
                QString error;
                try {
                    if (!_audioPlayer)
                        throw std::runtime_error("no audio player");
                    // Stops the previous recording before the connections below exist, so that its
                    // `stopped` cannot end the new wait.
                    _audioPlayer->stop();
                    tts::TtsCompleter<bool> wait;
                    // The copy shares its state with `wait`, so endAssetWait() can complete from
                    // outside what this coroutine awaits.
                    m_assetWait = wait;
                    // Connected before play(), so that the end of a very short recording is not
                    // missed.
                    const QMetaObject::Connection ended =
                        connect(_audioPlayer.get(), &AssetAudioPlayer::completed, this, [this] { endAssetWait(true); });
                    const QMetaObject::Connection stopped =
                        connect(_audioPlayer.get(), &AssetAudioPlayer::stopped, this, [this] { endAssetWait(false); });
                    bool started = false;
                    try {
                        if (!co_await whileAlive(this, _audioPlayer->play(path)))
                            co_return;
                        started = true;
                    } catch (...) {
                        error = currentFailure();
                    }
                    // Tests whether this object still exists, not how the recording ended: one
                    // that breaks off completes the wait with false and still counts as played. If
                    // the run was stopped during play(), there is nothing to wait for.
                    if (started && current() && m_isPlayingAll && !co_await whileAlive(this, wait.future()))
                        co_return;
                    QObject::disconnect(ended);
                    QObject::disconnect(stopped);
                    // Removes only its own wait; a newer run may have stored another one while
                    // this one was suspended.
                    if (m_assetWait && m_assetWait->sharesStateWith(wait))
                        m_assetWait.reset();
                    if (!current())
                        co_return;
                    if (started) {
                        played = true;
                        break;
                    }
                } catch (...) {
                    error = currentFailure();
                }
                logFailure("playAllCombinations",
                           QStringLiteral("播放失败: ") + path + QStringLiteral(", 错误: ") + error);
            }
            if (!played)
                logError("playAllCombinations", QStringLiteral("组合播放失败，跳过: ") + syllable);
            // The gap lies between syllables only: three syllables have two gaps, and the closing
            // message follows the last one directly.
            if (i < n && m_isPlayingAll && (!co_await whileAlive(this, pauseFor(playAllGap)) || !current()))
                co_return;
        }
        if (m_isPlayingAll) {
            logInfo("playAllCombinations", QStringLiteral("所有组合播放完成"));
            ToastUtils::showSuccess(QStringLiteral("所有组合播放完成"));
        }
    } catch (...) {
        failed = true;
        failure = currentFailure();
    }
    // A stopped or replaced run leaves here, since the state now belongs to stopAll() or to the
    // newer run.
    if (!current())
        co_return;
    m_isPlayingAll = false;
    m_isPlayingAudio = false;
    m_playAllIndex = 0;
    m_currentPlayingText.clear();
    emit playbackChanged();
    if (failed) {
        logFailure("playAllCombinations", QStringLiteral("播放所有组合失败: ") + failure);
        ToastUtils::showError(QStringLiteral("播放所有组合失败: ") + failure);
    }
}

QCoro::Task<void> PronunciationPlayback::stopAll()
{
    // The run that is stopped leaves the state to this stop.
    if (m_isPlayingAll)
        logInfo("playAllCombinations", QStringLiteral("播放被停止"));
    // The ticket goes before endAssetWait() resumes the run, which then leaves without resetting
    // anything. The flags are announced before the first await, so the pages react at once even if
    // stopping the speech takes time.
    m_playAllRun.drop();
    m_isPlayingAll = false;
    m_isPlayingAudio = false;
    emit playbackChanged();
    endAssetWait(false);
    if (!co_await whileAlive(this, stop()) || !alive())
        co_return;
    // Cleared here as well because stop() leaves the status text alone when it fails, and never
    // resets the index.
    m_playAllIndex = 0;
    m_currentPlayingText.clear();
    emit playbackChanged();
}

QCoro::Task<void> PronunciationPlayback::stop()
{
    // Dropped before the player stops, so that the resulting `stopped` no longer belongs to a
    // current sound.
    m_sound.drop();
    QString failure;
    try {
        if (_audioPlayer)
            _audioPlayer->stop();
        if (m_tts && !co_await whileAlive(this, m_tts->stop()))
            co_return;
    } catch (...) {
        failure = currentFailure();
    }
    // A failed stop is only logged: the status stays as it was and no message is shown.
    if (!failure.isEmpty()) {
        logFailure("stopAudio", QStringLiteral("停止播放失败: ") + failure);
        co_return;
    }
    if (alive())
        clearPlaying();
}
