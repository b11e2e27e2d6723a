/*
 * Flattens a word list into a queue of single utterances and plays them one by one in a coroutine
 * chain on the application clock. Starting a playback takes a new run number, and every wait in
 * the chain rechecks it through _running, so a stop or a newer start ends the old chain at its
 * next check. Pause and resume only flip flags and forward to the speech service, because the
 * chain polls isPaused and stays on its item meanwhile. The observables are the shared state:
 * currentIndex is both the published position and the loop's own cursor.
 */
#include "background_audio_service.h"

#include "base/controller/while_alive.h"
#include "global/services/app_audio_service.h"
#include "global/services/app_lifecycle_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_audio_player.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "keep_awake.h"


#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {
const QString kTag = QStringLiteral("BackgroundAudioService");

// Goes through the string form because the queue stores its numbers as strings. A missing, empty
// or non-numeric value gives the fallback, so "7" reads as 7 and "w7" as the fallback.
int readInt(const QVariant &value, int fallback)
{
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? number : fallback;
}

// The lifecycle service asks the registered player whether it plays when the application leaves
// the foreground.
[[maybe_unused]] const bool kBackgroundAudioProbeProvided = [] {
    // Runs during static initialisation, so the probe is in place without any call from the
    // service. The container is searched inside the lambda, at the moment of asking, since no
    // service needs to exist yet when the probe is handed over.
    AppLifecycleService::provideAudioPlayingProbe([]() -> std::optional<bool> {
        if (auto *audio = zf::Container::instance().tryFind<BackgroundAudioService>())
            return audio->isPlaying.value();
        // No registered player is reported as an empty optional, which stays distinct from a
        // player that is registered but silent.
        return std::nullopt;
    });
    return true;
}();

// A pause of the playback chain on the application clock, as a task.
QCoro::Task<void> audioPause(std::chrono::milliseconds pause)
{
    // The clock's delay is wrapped so that whileAlive can be given a task. The callers return at
    // once on a false result, before they touch another member.
    co_await zf::delay(pause);
}

} // namespace

// Looked up once, at construction. A null result is kept and tested at each use; without a speech
// service every item counts as not started and takes the one-second failure pause.
BackgroundAudioService::BackgroundAudioService() : _ttsService(zf::Container::instance().tryFind<HybridTtsService>()) {}

BackgroundAudioService::~BackgroundAudioService() = default;

// The returned task is not awaited because onClose is synchronous. QCoro tasks start running at
// once, so _shouldContinue is already cleared when this returns, even if stopping the speech is
// still pending.
void BackgroundAudioService::onClose() { stopBackgroundPlayback(); }

// Speed 1.0 gives 0.0 and 1.25 gives 0.25, while 2.0 is cut to 0.5 and 0.25 to -0.5.
double BackgroundAudioService::rateForSpeed(double speed) { return std::clamp(speed - 1.0, -0.5, 0.5); }

int BackgroundAudioService::estimatedWaitMs(const QString &text, const QString &language, double rate)
{
    // Counts pieces between single spaces, so the result is at least 1 even for an empty text, and
    // a Chinese phrase without spaces counts as one word.
    const int words = text.split(QLatin1Char(' ')).size();
    const double perMinute = (language.isEmpty() || language == QLatin1String("ru") ? 120.0 : 200.0) * (1.0 - 0.5 * rate);
    // Rounded up to whole seconds, then limited to 1 to 15 seconds. At rate 0, three Russian words
    // take 3 / 120 * 60 = 1.5 s, which becomes 2000 ms.
    const double seconds = std::ceil(words / perMinute * 60.0);
    return std::clamp(int(1000 * seconds), 1000, 15000);
}

double BackgroundAudioService::playbackProgress() const
{
    // The zero test avoids 0/0 before a start and after a stop. The current item is not counted as
    // done, so the last of four items shows 0.75.
    return totalLength.value() == 0 ? 0.0 : double(currentIndex.value()) / double(totalLength.value());
}

QVariantMap BackgroundAudioService::getCurrentPlaybackInfo() const
{
    return {{QStringLiteral("isPlaying"), isPlaying.value()},
            {QStringLiteral("isPaused"), isPaused.value()},
            {QStringLiteral("isWakelockEnabled"), isWakelockEnabled.value()},
            {QStringLiteral("currentText"), currentText.value()},
            {QStringLiteral("currentLanguage"), currentLanguage.value()},
            {QStringLiteral("currentSourceIndex"), currentSourceIndex.value()},
            {QStringLiteral("currentRepeatIndex"), currentRepeatIndex.value()},
            {QStringLiteral("currentIndex"), currentIndex.value()},
            {QStringLiteral("totalLength"), totalLength.value()},
            {QStringLiteral("progress"), playbackProgress()}};
}

QCoro::Task<void> BackgroundAudioService::startBackgroundPlayback(int repeatCount, int startIndex, QList<QVariantMap> words,
                                                                  double speed)
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("开始后台播放洗脑模式: ") + QString::number(words.size()) + QStringLiteral(" 个单词，重复 ")
                                    + QString::number(repeatCount) + QStringLiteral(" 次"));
        // Must come first: it sets the queue, the total length and the starting position that the
        // steps below rely on.
        _buildPlayQueue(words, repeatCount, startIndex);
        // Nothing to play: no screen hold, no "audio plays" for the lifecycle.
        if (_playQueue.isEmpty())
            co_return;
        _enableBackgroundPlayback();
        _notifyLifecycleService(true);
        // Not awaited, so this call returns at the chain's first suspension and the caller does
        // not wait for the whole list. The chain then carries on by itself.
        _startPlayback(speed);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("开始后台播放失败: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".startBackgroundPlayback"));
    }
}

// Every word is repeated in full before the next one begins. With both texts and a repeat count of
// 2, a word gives Russian 0, Chinese 0, Russian 1, Chinese 1. A repeat count of zero or less
// leaves the queue empty.
void BackgroundAudioService::_buildPlayQueue(const QList<QVariantMap> &words, int repeatCount, int startIndex)
{
    _playQueue.clear();
    for (int w = 0; w < words.size(); ++w) {
        const QVariantMap &word = words[w];
        const QString russian = word.value(QStringLiteral("russian")).toString();
        const QString chinese = word.value(QStringLiteral("chinese")).toString();
        if (russian.isEmpty() && chinese.isEmpty())
            continue;
        const QString id = word.value(QStringLiteral("id")).toString();
        // The caller's own source index wins; otherwise the word's position in the passed list is
        // used. Skipped words still count in that position, so the numbers keep matching the
        // caller's list.
        const QString source = word.contains(QStringLiteral("sourceIndex")) ? word.value(QStringLiteral("sourceIndex")).toString()
                                                                             : QString::number(w);
        auto item = [&](const QString &text, const char *language, const char *type, int repeat) {
            return QVariantMap{{QStringLiteral("text"), text},
                               {QStringLiteral("language"), QString::fromLatin1(language)},
                               {QStringLiteral("type"), QString::fromLatin1(type)},
                               {QStringLiteral("wordIndex"), QString::number(w)},
                               {QStringLiteral("wordId"), id},
                               {QStringLiteral("sourceIndex"), source},
                               {QStringLiteral("repeatIndex"), QString::number(repeat)}};
        };
        for (int r = 0; r < repeatCount; ++r) {
            if (!russian.isEmpty())
                _playQueue.append(item(russian, "ru", "russian", r));
            if (!chinese.isEmpty())
                _playQueue.append(item(chinese, "zh", "chinese", r));
        }
    }
    // Counts queue items, not words: three words with both texts, repeated twice, give 12.
    totalLength.setValue(_playQueue.size());
    // The empty case is split off because std::clamp needs its upper bound to be no lower than its
    // lower one, and size - 1 would be -1. With 12 items, a start index of 20 becomes 11.
    currentIndex.setValue(_playQueue.isEmpty() ? 0 : std::clamp(startIndex, 0, int(_playQueue.size()) - 1));
    LogUtils::printLog(kTag, QStringLiteral("构建播放队列完成: ") + QString::number(_playQueue.size()) + QStringLiteral(" 个音频片段"));
}

QCoro::Task<void> BackgroundAudioService::_startPlayback(double speed)
{
    if (_playQueue.isEmpty())
        co_return;
    // Taking a new number retires any chain still waiting from an earlier playback: its _running
    // test fails from here on, although _shouldContinue turns true again on the next line.
    const quint64 run = ++_run;
    _shouldContinue = true;
    isPaused.setValue(false);
    isPlaying.setValue(true);
    _playbackSpeed = speed;
    co_await _playNextAudio(run);
}

// Each pass publishes the item, asks for speech, waits for its end, holds while paused and then
// advances the index. An item that fails does not end the list.
QCoro::Task<void> BackgroundAudioService::_playNextAudio(quint64 run)
{
    // One item after the other; each pass of the loop is one advance of the chain.
    while (_running(run) && !_playQueue.isEmpty()) {
        const int index = currentIndex.value();
        if (index >= _playQueue.size()) {
            LogUtils::printLog(kTag, QStringLiteral("后台播放完成"));
            // Reaching the end goes through the same cleanup as a stop by the user, which also
            // empties the queue and resets the index.
            co_await stopBackgroundPlayback();
            co_return;
        }
        // Copied, not referenced, because a stop or a new start can clear or rebuild the queue
        // while this coroutine is suspended.
        const QVariantMap item = _playQueue[index];
        const QString text = item.value(QStringLiteral("text")).toString();
        if (text.isEmpty()) {
            currentIndex.setValue(index + 1);
            continue;
        }
        try {
            const QString language = item.value(QStringLiteral("language")).toString();
            LogUtils::printLog(kTag, QStringLiteral("播放音频 ") + QString::number(index + 1) + QLatin1Char('/')
                                        + QString::number(_playQueue.size()) + QStringLiteral(": ") + text + QStringLiteral(" (")
                                        + language + QStringLiteral(") 语速: ") + QString::number(_playbackSpeed) + QLatin1Char('x'));
            currentText.setValue(text);
            currentLanguage.setValue(language);
            // An index that does not parse becomes -1, the same value that stands for no source
            // when nothing plays.
            currentSourceIndex.setValue(readInt(item.value(QStringLiteral("sourceIndex")), -1));
            currentRepeatIndex.setValue(readInt(item.value(QStringLiteral("repeatIndex")), 0));
            // The session's rate goes with the request; the user's own rate setting stays as it is.
            const double rate = rateForSpeed(_playbackSpeed);
            const std::optional<QString> noVoice;
            bool started = false;
            if (_ttsService) {
                // The result has two layers: an empty optional means the wait was given up and
                // this coroutine must leave, while a false inside it means only that this item did
                // not start.
                const std::optional<bool> spoken = co_await whileAlive(this, _ttsService->speak(text, language, noVoice, rate));
                if (!spoken)
                    co_return;
                started = *spoken;
                // Paused while the item was being fetched: it waits paused, as a playing one does.
                if (started && isPaused.value() && _running(run) && !co_await whileAlive(this, _ttsService->pause()))
                    co_return;
            }
            if (!started) {
                LogUtils::printLog(kTag, QStringLiteral("音频播放失败: ") + text);
                // The pause keeps a series of failing items from racing through the list without a
                // break.
                if (!co_await whileAlive(this, audioPause(1s)))
                    co_return;
            } else if (!co_await whileAlive(this, _waitForTtsCompletion(run))) {
                co_return;
            }
        } catch (...) {
            // The exception costs only this item. Control falls through to the hold and the
            // advance below, so the next item still gets its turn.
            LogUtils::printErrorStack(QStringLiteral("播放音频异常: ") + zf::errorText(std::current_exception()), QString(),
                                      kTag + QStringLiteral("._playNextAudio"));
        }
        // A paused playback stays on its item, whichever way the item's wait ended.
        if (!co_await whileAlive(this, _holdWhilePaused(run)) || !_running(run))
            co_return;
        // Reached only by the run that is still current, so two chains cannot both advance the
        // index. It is read again here instead of reusing the value from before the waits.
        currentIndex.setValue(currentIndex.value() + 1);
    }
}

QCoro::Task<void> BackgroundAudioService::_holdWhilePaused(quint64 run)
{
    // Both resume and stop clear isPaused, and a newer start fails the run test, so each of them
    // releases this loop within about 200 ms.
    while (isPaused.value() && _running(run)) {
        if (!co_await whileAlive(this, audioPause(200ms)))
            co_return;
    }
}

// Works in two stages: it first waits for the player to begin, then for it to leave its active
// states. A player that never begins is covered by the time estimate instead.
QCoro::Task<void> BackgroundAudioService::_waitForTtsCompletion(quint64 run)
{
    auto *player = zf::Container::instance().tryFind<TtsAudioPlayer>();
    // Without a registered player the state reads as stopped, which leads to the time estimate
    // after the first stage.
    auto state = [player] { return player ? player->ttsState.value() : TtsState::stopped; };
    // Playing, or held paused by this playback once it had begun.
    auto entered = [this, &state] {
        // Read once so that all comparisons see the same state. A paused player counts as begun
        // only if this service asked for the pause.
        const TtsState now = state();
        return now == TtsState::playing || now == TtsState::continued || (now == TtsState::paused && isPaused.value());
    };
    LogUtils::printLog(kTag, QStringLiteral("开始等待TTS播放完成"));
    // Allows up to 20 * 100 ms = 2 s for the player to begin.
    for (int i = 0; i < 20; ++i) {
        if (entered())
            break;
        if (!co_await whileAlive(this, audioPause(100ms)) || !_running(run))
            co_return;
    }
    // Asked again instead of relying on how the loop ended, because the player may have begun
    // during the last pause.
    if (!entered()) {
        LogUtils::printLog(kTag, QStringLiteral("TTS未进入播放态，使用备用时间估算"));
        co_await _waitWithTimeEstimation(run);
        co_return;
    }
    int polls = 0;
    // Limits the wait to 600 counted polls of 100 ms, about a minute of playing. Polls in the
    // paused state are not counted, so a long pause does not use up the limit.
    while (polls < 600) {
        const TtsState now = state();
        if (now != TtsState::playing && now != TtsState::continued && now != TtsState::paused)
            break;
        if (!_running(run)) {
            LogUtils::printLog(kTag, QStringLiteral("等待被取消"));
            co_return;
        }
        if (!co_await whileAlive(this, audioPause(now == TtsState::paused ? 200ms : 100ms)))
            co_return;
        if (now != TtsState::paused)
            ++polls;
    }
    LogUtils::printLog(kTag, QStringLiteral("TTS播放完成"));
}

QCoro::Task<void> BackgroundAudioService::_waitWithTimeEstimation(quint64 run)
{
    const int index = currentIndex.value();
    // The index is checked again because the queue belongs to the whole service and is emptied by
    // a stop.
    if (index >= _playQueue.size())
        co_return;
    const QVariantMap item = _playQueue[index];
    const QString text = item.value(QStringLiteral("text")).toString();
    const QString language = item.value(QStringLiteral("language")).toString();
    const double rate = rateForSpeed(_playbackSpeed);
    const int waitMs = estimatedWaitMs(text, language, rate);
    // Repeats the formula of estimatedWaitMs for the log line only; the wait itself uses waitMs. A
    // change to one needs the same change in the other, or the log no longer matches the wait.
    const double perMinute = (language.isEmpty() || language == QLatin1String("ru") ? 120.0 : 200.0) * (1.0 - 0.5 * rate);
    LogUtils::printLog(kTag, QStringLiteral("使用时间估算等待: ") + QString::number(waitMs) + QStringLiteral("ms (")
                                + QString::number(text.split(QLatin1Char(' ')).size()) + QStringLiteral("词, 语速: ")
                                + QString::number(rate) + QStringLiteral(", 调整后语速: ") + QString::number(std::lround(perMinute))
                                + QStringLiteral("词/分钟)"));
    // Sleeps in slices of at most 500 ms so that a stop or a pause is noticed between them. A wait
    // of 2000 ms runs as four slices.
    for (int waited = 0; waited < waitMs;) {
        if (!_running(run)) {
            LogUtils::printLog(kTag, QStringLiteral("等待被取消"));
            co_return;
        }
        // Paused time does not count, as in the player's own wait.
        if (isPaused.value()) {
            if (!co_await whileAlive(this, audioPause(200ms)))
                co_return;
            continue;
        }
        const int step = std::min(500, waitMs - waited);
        if (!co_await whileAlive(this, audioPause(std::chrono::milliseconds(step))))
            co_return;
        waited += step;
    }
}

void BackgroundAudioService::_enableBackgroundPlayback()
{
    try {
        // The flag is set only after the call has returned, so a failure leaves isWakelockEnabled
        // at its earlier value. The exception ends here, and playback goes on without the screen
        // hold.
        zf::KeepAwake::instance().enable();
        isWakelockEnabled.setValue(true);
        LogUtils::printLog(kTag, QStringLiteral("已启用息屏播放"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("启用息屏播放失败: ") + zf::errorText(std::current_exception()));
    }
}

void BackgroundAudioService::_disableBackgroundPlayback()
{
    try {
        zf::KeepAwake::instance().disable();
        isWakelockEnabled.setValue(false);
        LogUtils::printLog(kTag, QStringLiteral("已禁用息屏播放"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("禁用息屏播放失败: ") + zf::errorText(std::current_exception()));
    }
}

void BackgroundAudioService::_notifyLifecycleService(bool playing)
{
    try {
        // The lifecycle service is optional, and a failure to inform it is logged without
        // disturbing playback.
        if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>())
            lifecycle->setAudioPlaying(playing);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("通知生命周期服务失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> BackgroundAudioService::pauseBackgroundPlayback()
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("暂停后台播放"));
        // Set before the first suspension so that the chain sees the pause at its next poll. The
        // run number and the index are untouched, which is what lets a resume continue on the same
        // item.
        isPaused.setValue(true);
        isPlaying.setValue(false);
        if (_ttsService && !co_await whileAlive(this, _ttsService->pause()))
            co_return;
        if (auto *session = zf::Container::instance().tryFind<AppAudioService>())
            session->pauseQueue();
        _disableBackgroundPlayback();
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("暂停后台播放失败: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".pauseBackgroundPlayback"));
    }
}

QCoro::Task<void> BackgroundAudioService::resumeBackgroundPlayback()
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("恢复后台播放"));
        // No new chain is started: clearing the flag releases the one that is holding.
        isPaused.setValue(false);
        isPlaying.setValue(true);
        if (_ttsService && !co_await whileAlive(this, _ttsService->resume()))
            co_return;
        if (auto *session = zf::Container::instance().tryFind<AppAudioService>())
            session->resumeQueue();
        _enableBackgroundPlayback();
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("恢复后台播放失败: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".resumeBackgroundPlayback"));
    }
}

QCoro::Task<void> BackgroundAudioService::stopBackgroundPlayback()
{
    try {
        LogUtils::printLog(kTag, QStringLiteral("停止后台播放"));
        // Cleared before anything is awaited, so the chain cannot move to another item while the
        // speech service is still stopping.
        _shouldContinue = false;
        isPaused.setValue(false);
        if (_ttsService && !co_await whileAlive(this, _ttsService->stop()))
            co_return;
        _disableBackgroundPlayback();
        _notifyLifecycleService(false);
        if (auto *session = zf::Container::instance().tryFind<AppAudioService>())
            session->stopForeground();
        // Emptied together with the index and the total, which brings the reported progress back
        // to 0. currentLanguage keeps its last value.
        _playQueue.clear();
        currentIndex.setValue(0);
        totalLength.setValue(0);
        isPlaying.setValue(false);
        currentText.setValue(QString());
        currentSourceIndex.setValue(-1);
        currentRepeatIndex.setValue(0);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("停止后台播放失败: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".stopBackgroundPlayback"));
    }
}

void BackgroundAudioService::updatePlaybackSpeed(double speed)
{
    // The speed is read when an item is requested, so the item already playing keeps its rate and
    // the next one uses the new value. The log shows the limited rate: a speed of 3.0 appears as
    // 0.5.
    _playbackSpeed = speed;
    LogUtils::printLog(kTag, QStringLiteral("TTS语速已更新(rate): ") + QString::number(rateForSpeed(speed)));
}
