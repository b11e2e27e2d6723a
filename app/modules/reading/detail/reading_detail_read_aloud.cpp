// The article page's read-aloud: paragraph after paragraph or one paragraph, normal or word by
// word, with pauses, loop, speed, word tracking, scrolling, preloading and the media item.
#include "reading_detail_read_aloud.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/base_controller.h"
#include "modules/word_lookup/sheet_presenter.h"

#include "modules/word_widgets/clickable_text.h"

#include "global/services/app_audio_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

const QString kRussian = QStringLiteral("ru");

// Rethrows the failure to read its type, because an exception_ptr can't be inspected directly. A
// null pointer, or something thrown that isn't a std::exception, falls through to the fixed text
// at the end.
QString readAloudFailureText(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("未知错误");
}

// Looked up anew on each call and null when no player is registered, so callers test the result
// first.
TtsAudioPlayer *player() { return zf::Container::instance().tryFind<TtsAudioPlayer>(); }

// Uses the same article rule that the word-by-word mode passes to _extractWords, so a word index
// means the same in both modes and can be carried from one to the other.
QList<int> articleWordStarts(const QString &text)
{
    return ClickableText::wordStarts(text, ClickableText::WordRule::article);
}

// The word as the speech hears it: without stress marks.
QString spoken(const QString &word) { return ClickableText::wordForLookup(word); }

// A pause of the framework's clock as a task, for whileAlive and whileCurrent.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }

} // namespace

ReadingReadAloud::ReadingReadAloud(BaseController *owner, Page page)
    : QObject(owner), m_owner(owner), m_page(std::move(page)),
      _ttsService(zf::Container::instance().tryFind<HybridTtsService>()),
      _preloadManager(zf::Container::instance().tryFind<TtsPreloadManager>())
{
}

ReadingReadAloud::~ReadingReadAloud()
{
    // Cut here rather than left to the QObject base, whose own disconnect runs after the members
    // of this class are already destroyed.
    QObject::disconnect(_wordTrackingSubscription);
    if (_intensiveSheet)
        _intensiveSheet->requestClose();
}

// Starts the stop without waiting for it. The catch blocks need this, since C++ allows no co_await
// inside a handler, and so does the media item's plain callback.
void ReadingReadAloud::launchStop() { m_owner->launch(stopAudio(), QStringLiteral("停止朗读失败: "), false); }

// A cursor of -1 means before the first paragraph: the next step adds one and begins at index 0.
void ReadingReadAloud::setParagraphs(const QStringList &paragraphs)
{
    m_paragraphs = paragraphs;
    setCursor(-1);
    setCompleted(false);
}

// This is a plain function that returns a task: the state below is reset during the call itself,
// and what the returned task does later uses the two services and not this object.
QCoro::Task<void> ReadingReadAloud::close()
{
    _stopWordTracking();
    // Makes the ticket of any run stale, so a loop still waiting gives up instead of speaking the
    // next paragraph.
    m_runs.drop();
    // The fields are written directly rather than through their setters, so listeners get one
    // playbackChanged for the whole reset and see no half-cleared state.
    m_isPlaying = false;
    m_isReadingArticle = false;
    m_highlightedParagraphIndex = -1;
    m_readingStatus.clear();
    m_isReadingCompleted = false;
    _completedTimer.cancel();
    emit playbackChanged();
    if (_intensiveSheet)
        _intensiveSheet->requestClose();
    // The rest waits for the speech to stop; nothing of this object is touched afterwards.
    return [](HybridTtsService *tts, TtsPreloadManager *preload) -> QCoro::Task<void> {
        // The services come in as parameters because those are copied into the coroutine's frame.
        // Captures would live in the temporary lambda, which is gone after the first suspension.
        try {
            if (tts)
                co_await tts->stop();
            co_await zf::delay(closeSettle);
            if (preload) {
                preload->clearQueue();
                preload->clearCompletedTasks();
            }
            if (AppAudioService *media = AppAudioService::to())
                media->stopForeground();
        } catch (...) {
            LogUtils::printLog(tag, QStringLiteral("关闭页面时停止朗读失败: ") + readAloudFailureText(std::current_exception()));
        }
    }(_ttsService, _preloadManager);
}

// Puts back what the article is read with: paragraphs in order and no pause between them. Mode and
// interval have no setter here, so the signal is sent by hand.
void ReadingReadAloud::leaveIntensive()
{
    setIntensiveVisible(false);
    m_playMode = PlayMode::sequence;
    m_intervalSeconds = 0;
    emit playbackChanged();
}

QCoro::Task<void> ReadingReadAloud::leaveArticle()
{
    // The sheet's close handling is this stop: its own finds the sheet already gone.
    if (const QPointer<SheetState> sheet = _intensiveSheet) {
        // Cleared before the close request, so code that runs on closing and looks at this member
        // finds no sheet.
        _intensiveSheet = nullptr;
        leaveIntensive();
        sheet->requestClose();
    }
    // Matters when there was no sheet; after leaveIntensive the flag is already down.
    setIntensiveVisible(false);
    co_await stopAudio();
}

// Repeats the paragraph under the cursor. Passing true for looping keeps the cursor where it is:
// at index 2 the third paragraph is spoken again and again until the mode changes or the run is
// overtaken.
QCoro::Task<void> ReadingReadAloud::loopCurrentParagraph()
{
    // A false answer means this object was destroyed during the wait, so the coroutine must leave
    // without touching a member.
    if (m_isPlaying && !co_await whileAlive(this, stopAudio()))
        co_return;
    // Taken after the stop, never before: stopAudio drops the current ticket and would make this
    // one stale at once.
    const LatestRequest::Ticket run = m_runs.begin();
    setPlaying(true);
    setReadingArticle(true);
    m_playMode = PlayMode::loopSingle;
    emit playbackChanged();
    co_await _playNextParagraph(run, true);
}

void ReadingReadAloud::setPlaying(bool playing)
{
    assignIfChanged(this, m_isPlaying, playing, &ReadingReadAloud::playbackChanged);
}

void ReadingReadAloud::setStatus(const QString &status)
{
    assignIfChanged(this, m_readingStatus, status, &ReadingReadAloud::playbackChanged);
}

void ReadingReadAloud::setReadingArticle(bool reading)
{
    assignIfChanged(this, m_isReadingArticle, reading, &ReadingReadAloud::playbackChanged);
}

// The value runs from -1, before the first paragraph, to the paragraph count, which it reaches
// when a run steps past the last one. Code that indexes with it has to check both ends.
void ReadingReadAloud::setCursor(int index)
{
    assignIfChanged(this, m_currentParagraphIndex, index, &ReadingReadAloud::playbackChanged);
}

void ReadingReadAloud::setCompleted(bool completed)
{
    assignIfChanged(this, m_isReadingCompleted, completed, &ReadingReadAloud::playbackChanged);
}

void ReadingReadAloud::setHighlighted(int index)
{
    assignIfChanged(this, m_highlightedParagraphIndex, index, &ReadingReadAloud::playbackChanged);
}

// Has a signal of its own, so the frequent moves from word to word don't wake the listeners of
// playbackChanged.
void ReadingReadAloud::setWordIndex(int index)
{
    assignIfChanged(this, m_currentWordIndex, index, &ReadingReadAloud::currentWordIndexChanged);
}

void ReadingReadAloud::setIntensiveVisible(bool visible)
{
    assignIfChanged(this, m_isIntensivePlayerVisible, visible, &ReadingReadAloud::playbackChanged);
}

void ReadingReadAloud::setPrecision(bool precision)
{
    assignIfChanged(this, m_isPrecisionMode, precision, &ReadingReadAloud::playbackChanged);
}

// Puts up the media item and registers the service first if there is none yet. Any failure is
// swallowed, so a missing media item doesn't keep the article from being read.
QCoro::Task<void> ReadingReadAloud::_startMediaSession(QString title)
{
    try {
        auto &container = zf::Container::instance();
        AppAudioService *media = AppAudioService::to();
        if (!media)
            media = container.put(std::make_unique<AppAudioService>());
        // The media item's one button is stop: it ends the read-aloud, not only the paragraph
        // being spoken. The key comes on the session's own callback, which may find the page gone.
        AppAudioService::setControlTarget([self = QPointer<ReadingReadAloud>(this)](MediaControl control) {
            if (control != MediaControl::stop)
                return;
            // While something plays, the stop goes through stopAudio, which takes the media item
            // down as its last step. With the page gone or nothing playing, the item itself is all
            // that is left to remove.
            if (self && self->m_isPlaying)
                self->launchStop();
            else if (AppAudioService *session = AppAudioService::to())
                session->stopForeground();
        });
        co_await media->startForeground(QStringLiteral("文章朗读中"), title, AudioType::article);
    } catch (...) {
        // The article is read without the media item.
    }
}

// Works as a toggle: a call during playback stops it. Otherwise reading goes on after the cursor,
// so a stop at index 3 is followed by index 4, while a finished article starts again from the top.
QCoro::Task<void> ReadingReadAloud::readArticle(Article article)
{
    try {
        if (m_isIntensivePlayerVisible) {
            // The sheet's close handling, done here and awaited, so its stop comes before the run
            // that starts below.
            const QPointer<SheetState> sheet = _intensiveSheet;
            _intensiveSheet = nullptr;
            leaveIntensive();
            if (sheet)
                sheet->requestClose();
            if (!co_await whileAlive(this, stopAudio()))
                co_return;
        }
        // Switched off before the run starts, because _playNextParagraph branches on this flag and
        // would otherwise go word by word.
        setPrecision(false);
        if (m_isPlaying) {
            co_await stopAudio();
            co_return;
        }
        if (m_isReadingCompleted) {
            setCursor(-1);
            setCompleted(false);
        }
        // The ticket is taken before the wait for the media session. Playing isn't set until after
        // that wait, so a second call in between also gets this far; its newer ticket then ends
        // the first one.
        const LatestRequest::Ticket run = m_runs.begin();
        if (m_paragraphs.isEmpty() && m_page.splitArticle)
            m_page.splitArticle(article);
        if (!co_await whileRun(run, _startMediaSession(article.title())))
            co_return;
        setReadingArticle(true);
        setPlaying(true);
        m_playMode = PlayMode::sequence;
        emit playbackChanged();
        co_await _playNextParagraph(run);
    } catch (...) {
        const QString text = readAloudFailureText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("朗读失败: ") + text, QString(), tag + QStringLiteral(".readArticle"));
        ToastUtils::showError(QStringLiteral("朗读失败: ") + text);
        launchStop();
    }
}

// An empty answer means the run was overtaken or the object is gone, and the caller must return at
// once. Otherwise the value is the service's own answer: true when it took the request, false when
// it refused.
QCoro::Task<Guarded<bool>> ReadingReadAloud::_speak(LatestRequest::Ticket run, QString text)
{
    // The speech service answers the same text asked for again within its repeat window with
    // false and says nothing, taking it for a double tap. The read-aloud asks again at once on its
    // own: a word repeated in a row ("чуть-чуть"), a short paragraph looping, a word resumed right
    // after its pause. Such a request waits for the window to pass (and the service's settle after
    // a stop) instead of being passed over or ending the reading with a failure.
    if (_lastSpeechMs && text == _lastSpeechText) {
        const auto window = HybridTtsService::repeatWindow + HybridTtsService::stopSettle;
        // If window and settle came to 1500 ms and the same text was asked for 400 ms ago, 1100 ms
        // would be left to wait. A long paragraph in a loop has usually outlasted the window, so
        // nothing is left and it is asked for at once.
        const qint64 left = window.count() - (zf::Clock::instance().nowMs() - *_lastSpeechMs);
        // The order of the two tests matters: m_runs may be read only once the first has shown
        // that the object still exists.
        if (left > 0 && (!co_await whileAlive(this, paused(std::chrono::milliseconds(left))) || !m_runs.isCurrent(run)))
            co_return std::nullopt;
    }
    // Noted after the wait and before the request, so the next comparison counts from the moment
    // this request goes out and not from the end of its speech.
    _lastSpeechText = text;
    _lastSpeechMs = zf::Clock::instance().nowMs();
    co_return co_await whileRun(run, _ttsService->speak(text, kRussian, _ttsService->voice(), m_readingRate));
}

void ReadingReadAloud::_applyPlaybackRate()
{
    if (TtsAudioPlayer *audio = player())
        audio->setPlaybackRate(1.0 + m_readingRate);
}

// Speaks one paragraph, waits for its end and the pause, then awaits itself for the next, so the
// first call returns when the whole run is over. Looping speaks the cursor's paragraph again;
// otherwise the cursor moves on first.
QCoro::Task<void> ReadingReadAloud::_playNextParagraph(LatestRequest::Ticket run, bool isLooping)
{
    if (m_paragraphs.isEmpty())
        co_return;
    if (m_isPrecisionMode) {
        co_await _playNextParagraphPrecision(run, isLooping);
        co_return;
    }
    try {
        if (!isLooping)
            setCursor(m_currentParagraphIndex + 1);
        // With five paragraphs the cursor goes from 4 to 5 after the last one, which ends the
        // article here.
        if (m_currentParagraphIndex >= m_paragraphs.size()) {
            _completePlayback();
            co_return;
        }
        if (!m_runs.isCurrent(run) || !_ttsService)
            co_return;
        _applyPlaybackRate();
        const QString paragraph = m_paragraphs.at(m_currentParagraphIndex);
        const auto started = co_await _speak(run, paragraph);
        if (!started)
            co_return;
        // A refusal ends the reading. Marks and message are dealt with before the stop is awaited,
        // because the object may be gone once that returns.
        if (!*started) {
            _stopWordTracking();
            setStatus(QString());
            setHighlighted(-1);
            ToastUtils::showError(QStringLiteral("段落朗读失败，请重试"));
            co_await stopAudio();
            co_return;
        }
        const QString number = QString::number(m_currentParagraphIndex + 1);
        setStatus(QStringLiteral("正在朗读第") + number + QStringLiteral("段..."));
        setHighlighted(m_currentParagraphIndex);
        _startWordTracking(paragraph);
        _scrollToCurrentParagraph();
        _preloadNextParagraphs();
        ToastUtils::showInfo(QStringLiteral("正在朗读第") + number + QStringLiteral("段"));
        // A paragraph's end leads on only if this run is still the current one and the article is
        // still being read; a stop, skip or other play during the wait ends the chain here.
        if (!co_await whileRun(run, _waitForParagraphCompletion(run)) || !m_isPlaying || !m_isReadingArticle)
            co_return;
        // Two answers are nested: the outer one is empty when the object is gone, the inner one
        // false when a stop or a new run cut the pause short.
        const auto pausedOut = co_await whileAlive(this, _pause(run));
        if (!pausedOut || !*pausedOut)
            co_return;
        // The mode is read after the pause, so switching it during the paragraph or the pause
        // already decides the next step.
        co_await _playNextParagraph(run, m_playMode == PlayMode::loopSingle);
    } catch (...) {
        const QString text = readAloudFailureText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("播放段落失败: ") + text, QString(), tag + QStringLiteral("._playNextParagraph"));
        setStatus(QString());
        setHighlighted(-1);
        ToastUtils::showError(QStringLiteral("播放段落失败: ") + text);
        launchStop();
    }
}

// Counts the pause down in the status, one pauseStep at a time: an interval of 3 shows 3, 2, 1.
// With an interval of 0 the loop is skipped and the final test alone decides.
QCoro::Task<bool> ReadingReadAloud::_pause(LatestRequest::Ticket run)
{
    // The interval is read once, so changing it during a pause takes effect from the next one.
    for (int left = m_intervalSeconds; left >= 1; --left) {
        if (!m_runs.isCurrent(run) || !m_isPlaying)
            co_return false;
        setStatus(QStringLiteral("句间停顿 ") + QString::number(left) + QStringLiteral("秒..."));
        if (!co_await whileAlive(this, paused(pauseStep)))
            co_return false;
    }
    co_return m_runs.isCurrent(run) && m_isPlaying;
}

// Word-by-word counterpart of _playNextParagraph: each word is a speech request of its own, and
// the loop below goes through the paragraphs where the other method calls itself.
QCoro::Task<void> ReadingReadAloud::_playNextParagraphPrecision(LatestRequest::Ticket run, bool isLooping)
{
    try {
        // A loop over paragraphs without words passes each over once: after as many passes as
        // there are paragraphs without speaking, it ends instead of running on without end.
        int silentPasses = 0;
        while (true) {
            if (m_paragraphs.isEmpty())
                co_return;
            if (!isLooping)
                setCursor(m_currentParagraphIndex + 1);
            if (m_currentParagraphIndex >= m_paragraphs.size()) {
                _completePlayback();
                co_return;
            }
            if (!m_runs.isCurrent(run))
                co_return;
            _applyPlaybackRate();
            const QString number = QString::number(m_currentParagraphIndex + 1);
            setStatus(QStringLiteral("正在朗读第") + number + QStringLiteral("段..."));
            setHighlighted(m_currentParagraphIndex);
            _scrollToCurrentParagraph();
            _preloadNextParagraphs();
            // Must be read before _stopWordTracking, which sets the index to -1. A pause leaves
            // the word in place: paused at word 4, the resumed run finds 4 here and goes on from
            // that word.
            const int resume = m_currentWordIndex;
            _stopWordTracking();
            const QStringList words = ClickableText::_extractWords(m_paragraphs.at(m_currentParagraphIndex),
                                                                   ClickableText::WordRule::article);
            if (words.isEmpty()) {
                // Looping on one paragraph ends at the first empty result, since the cursor would
                // stay on the same text without words.
                if (m_playMode == PlayMode::loopSingle || ++silentPasses > m_paragraphs.size()) {
                    // Nothing to speak and nowhere else to go: the reading stops here.
                    co_await stopAudio(false);
                    co_return;
                }
                // Lets the cursor move on even when this pass was a resume of the current
                // paragraph; otherwise the same wordless text would come up again.
                isLooping = false;
                continue;
            }
            silentPasses = 0;
            int first = 0;
            // A kept index counts only for a resume or loop and only if it fits this paragraph. A
            // regular loop finds -1, set at the end of the pass before, and starts at the first
            // word.
            if (isLooping && resume >= 0 && resume < words.size())
                first = resume;
            else
                setWordIndex(0);
            ToastUtils::showInfo(QStringLiteral("正在朗读第") + number + QStringLiteral("段"));
            for (int i = first; i < words.size(); ++i) {
                if (!m_runs.isCurrent(run) || !m_isPlaying)
                    co_return;
                setWordIndex(i);
                const auto started = co_await _speak(run, spoken(words.at(i)));
                if (!started)
                    co_return;
                // One refused word is logged and passed over, while in the whole-paragraph mode a
                // refusal ends the reading.
                if (!*started)
                    LogUtils::printLog(tag, QStringLiteral("单词播放失败: ") + words.at(i));
                // The word's audio may start a moment after the request (from the cache too):
                // its end is awaited only once it plays, so words never cut each other off.
                for (int check = 0; *started && check < startChecks && !_ttsService->isPlaying().value(); ++check)
                    if (!co_await whileRun(run, paused(startCheckInterval)))
                        co_return;
                if (!co_await whileRun(run, _ttsService->waitForCompletion(completionTimeout)))
                    co_return;
            }
            if (!m_runs.isCurrent(run) || !m_isPlaying) {
                setWordIndex(-1);
                co_return;
            }
            // Keeps the paragraph's last word marked while the pause counts down; the mark goes
            // once the pause is over.
            if (m_intervalSeconds > 0) {
                setWordIndex(int(words.size()) - 1);
                const auto pausedOut = co_await whileAlive(this, _pause(run));
                if (!pausedOut)
                    co_return;
                if (!*pausedOut) {
                    setWordIndex(-1);
                    co_return;
                }
            }
            setWordIndex(-1);
            if (!m_runs.isCurrent(run) || !m_isPlaying)
                co_return;
            isLooping = m_playMode == PlayMode::loopSingle;
        }
    } catch (...) {
        const QString text = readAloudFailureText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("精准播放失败: ") + text, QString(),
                                  tag + QStringLiteral("._playNextParagraphPrecision"));
        ToastUtils::showError(QStringLiteral("播放失败: ") + text);
        launchStop();
    }
}

// Waits in two stages: first for the audio to start, checked at short intervals, then for its end.
// If it never starts within the checks, an estimated reading time stands in for the end.
QCoro::Task<void> ReadingReadAloud::_waitForParagraphCompletion(LatestRequest::Ticket run)
{
    bool playing = false;
    for (int i = 0; i < startChecks; ++i) {
        if (_ttsService->isPlaying().value()) {
            playing = true;
            break;
        }
        if (!co_await whileAlive(this, paused(startCheckInterval)))
            co_return;
        if (!m_runs.isCurrent(run)) {
            LogUtils::printLog(tag, QStringLiteral("等待播放开始时检测到取消标志，退出等待"));
            co_return;
        }
    }
    if (playing) {
        // Running out of time is logged and treated like a normal end, so one stuck paragraph
        // doesn't hold up the rest. Nothing of this object is used after the wait, so no check
        // that it is alive is needed here.
        if (!co_await _ttsService->waitForCompletion(completionTimeout))
            LogUtils::printLog(tag, QStringLiteral("段落播放等待超时，继续下一步"));
        co_return;
    }
    LogUtils::printLog(tag, QStringLiteral("等待2秒后TTS仍未开始播放，使用时间估算备用方案"));
    co_await _waitWithTimeEstimation(run);
}

// Estimates from a word count at 120 words a minute for rate 0: 50 words take 25 seconds. The
// result is held between 3 and 60 seconds, so two words still get 3. Empty text splits into one
// empty piece and counts as one word.
std::chrono::milliseconds ReadingReadAloud::estimatedDuration(const QString &text, double rate)
{
    const qsizetype words = text.split(u' ').size();
    const double perMinute = (1.0 - 0.5 * rate) * 120;
    const double seconds = perMinute > 0 ? std::ceil(double(words) / perMinute * 60) : 60;
    return std::chrono::milliseconds(std::clamp<qint64>(qint64(seconds) * 1000, 3000, 60000));
}

QCoro::Task<void> ReadingReadAloud::_waitWithTimeEstimation(LatestRequest::Ticket run)
{
    // A cursor outside the list gives an empty text, and with it the shortest estimate, instead of
    // an index out of bounds.
    const QString paragraph = m_currentParagraphIndex >= 0 && m_currentParagraphIndex < m_paragraphs.size()
                                  ? m_paragraphs.at(m_currentParagraphIndex) : QString();
    auto left = estimatedDuration(paragraph, _ttsService->rate());
    if (!m_runs.isCurrent(run))
        co_return;
    // Sleeps in slices so that an overtaken run can leave between them; the last slice is cut to
    // what remains.
    while (left.count() > 0) {
        const auto slice = std::min<std::chrono::milliseconds>(left, estimateSlice);
        if (!co_await whileRun(run, paused(slice)))
            co_return;
        left -= slice;
    }
}

// Takes the share of the time played as the same share of the text's characters and returns the
// last word starting at or before that point. With starts 0, 6, 12, length 18 and 1000 of 2000 ms
// played, the point is 9 and the word is 1. The starts must be ascending.
int ReadingReadAloud::trackedWordIndex(const QList<int> &starts, int length, qint64 positionMs,
                                              qint64 durationMs, double readingRate)
{
    if (starts.isEmpty() || positionMs < 0)
        return -1;
    double total = double(durationMs);
    // While the player reports no duration, one is estimated from the word count: 10 words at rate
    // 0 give 5000 ms. The bounds keep very short and very long texts within 0.8 to 120 seconds.
    if (total <= 0) {
        const double perMinute = std::clamp((1.0 - 0.5 * readingRate) * 120, 60.0, 240.0);
        total = std::clamp<double>(std::round(double(starts.size()) / perMinute * 60 * 1000), 800, 120000);
    }
    // A position past the duration counts as the end, so the last word stays marked when the
    // estimate was too short.
    const double progress = std::clamp(double(positionMs) / total, 0.0, 1.0);
    const int c = int(std::floor(length * progress));
    int index = -1;
    for (int i = 0; i < starts.size() && starts.at(i) <= c; ++i)
        index = i;
    return index;
}

void ReadingReadAloud::_startWordTracking(const QString &text)
{
    // Removes the earlier subscription first, or two of them would set the word index for each
    // position change.
    _stopWordTracking();
    TtsAudioPlayer *audio = player();
    if (!audio)
        return;
    try {
        _wordStartOffsets = articleWordStarts(text);
        // Without a player or without words the paragraph is still read, just with no word marked.
        if (_wordStartOffsets.isEmpty())
            return;
        _trackedLength = int(text.size());
        setWordIndex(0);
        // The duration is read anew at each position change, so the estimate gives way as soon as
        // the player reports a real length. The offsets are members because they must outlive this
        // call.
        _wordTrackingSubscription = connect(&audio->position, &zf::ObservableObject::valueChanged, this, [this, audio] {
            const qint64 position = audio->position.value();
            if (position < 0)
                return;
            setWordIndex(trackedWordIndex(_wordStartOffsets, _trackedLength, position, audio->duration.value(), m_readingRate));
        });
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("单词跟踪启动失败: ") + readAloudFailureText(std::current_exception()));
    }
}

void ReadingReadAloud::_stopWordTracking()
{
    // Disconnected before the index is cleared, so no later position change can mark a word again.
    // With nothing subscribed this does nothing, which lets callers use it without asking.
    QObject::disconnect(_wordTrackingSubscription);
    _wordTrackingSubscription = {};
    setWordIndex(-1);
    _wordStartOffsets.clear();
}

void ReadingReadAloud::_scrollToCurrentParagraph()
{
    // The learner's own scrolling wins. A move skipped here or by the throttle below isn't made up
    // for; the next paragraph asks again.
    if (m_page.learnerScrolls && m_page.learnerScrolls())
        return;
    const qint64 now = zf::Clock::instance().nowMs();
    if (now - _lastAutoScrollMillis < autoScrollThrottle.count())
        return;
    _lastAutoScrollMillis = now;
    emit scrollToParagraphRequested(m_currentParagraphIndex);
}

// Hands over the paragraphs just after the cursor and stops at the article's end: with an
// preloadAhead of 2 and the cursor at 3 of five paragraphs, index 4 alone is sent. A failure is
// logged and the reading goes on.
void ReadingReadAloud::_preloadNextParagraphs()
{
    if (!_preloadManager)
        return;
    try {
        QStringList ahead;
        for (int i = m_currentParagraphIndex + 1; i <= m_currentParagraphIndex + preloadAhead && i < m_paragraphs.size(); ++i)
            ahead.append(m_paragraphs.at(i));
        if (!ahead.isEmpty())
            _preloadManager->preloadBatch(ahead);
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("动态预加载段落异常: ") + readAloudFailureText(std::current_exception()), QString(),
                                  tag + QStringLiteral("._preloadNextParagraphs"));
    }
}

QCoro::Task<void> ReadingReadAloud::_preloadArticleAudio(Article article)
{
    if (!_preloadManager)
        co_return;
    try {
        QStringList pieces;
        // The pieces are the text between blank lines. Length is measured before trimming, so
        // surrounding spaces count towards the minimum, while the trimmed text is what gets
        // preloaded.
        for (const QString &piece : article.content().split(QStringLiteral("\n\n")))
            if (!piece.trimmed().isEmpty() && piece.size() > shortestPreloaded)
                pieces.append(piece.trimmed());
        co_await _preloadManager->preloadArticle(pieces, article.title());
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("预加载文章音频异常: ") + readAloudFailureText(std::current_exception()), QString(),
                                  tag + QStringLiteral("._preloadArticleAudio"));
        // Passed on to the caller after logging, unlike in _preloadNextParagraphs, where
        // preloading is a side step of a running read-aloud.
        throw;
    }
}

// Holds the rate between -0.5 and 0.5, so 0.8 becomes 0.5. The signal is sent on a change, but
// service and player are told each time, which brings them in line even when the value was already
// held.
void ReadingReadAloud::setReadingRate(double rate)
{
    const double held = std::clamp(rate, -0.5, 0.5);
    if (held != m_readingRate) {
        m_readingRate = held;
        emit playbackChanged();
    }
    if (_ttsService)
        _ttsService->setRate(held);
    _applyPlaybackRate();
}

QString ReadingReadAloud::rateLabel(double rate)
{
    // The held range of -0.5 to 0.5 is shown as -100% to +100%: 0.25 reads as +50%, and 0 as +0%.
    const long percent = std::lround(200 * std::clamp(rate, -0.5, 0.5));
    return (percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(percent) + u'%';
}

// Goes round through 0, 1, 3 and 5 seconds and back to 0; any other value also leads to 0.
void ReadingReadAloud::toggleInterval()
{
    switch (m_intervalSeconds) {
    case 0:
        m_intervalSeconds = 1;
        ToastUtils::showInfo(QStringLiteral("句间停顿 1秒"));
        break;
    case 1:
        m_intervalSeconds = 3;
        ToastUtils::showInfo(QStringLiteral("句间停顿 3秒"));
        break;
    case 3:
        m_intervalSeconds = 5;
        ToastUtils::showInfo(QStringLiteral("句间停顿 5秒"));
        break;
    default:
        m_intervalSeconds = 0;
        ToastUtils::showInfo(QStringLiteral("已关闭句间停顿"));
        break;
    }
    emit playbackChanged();
}

void ReadingReadAloud::togglePlayMode()
{
    if (m_playMode == PlayMode::sequence) {
        m_playMode = PlayMode::loopSingle;
        ToastUtils::showInfo(QStringLiteral("已切换至单句循环"));
    } else {
        m_playMode = PlayMode::sequence;
        ToastUtils::showInfo(QStringLiteral("已切换至顺序播放"));
    }
    emit playbackChanged();
}

// During playback the switch needs a restart, since a run can't change its way of speaking in
// mid-paragraph. Pausing without clearing keeps paragraph and word, so switching on at word 7 goes
// on word by word from there.
void ReadingReadAloud::togglePrecisionMode()
{
    setPrecision(!m_isPrecisionMode);
    ToastUtils::showInfo(m_isPrecisionMode ? QStringLiteral("已开启精准定位模式") : QStringLiteral("已关闭精准定位模式"));
    if (!m_isPlaying)
        return;
    // Runs on by itself after the method has returned. The object is a parameter, not a capture,
    // so the pointer lives in the coroutine's frame.
    [](ReadingReadAloud *reading) -> QCoro::Task<void> {
        if (!co_await whileAlive(reading, reading->stopAudio(false)))
            co_return;
        // The resume belongs to this pause alone: a play, skip or stop tapped meanwhile overtakes
        // it, or it would pause again what the learner just started, or start what they stopped.
        const LatestRequest::Ticket resume = reading->m_runs.begin();
        if (!co_await whileAlive(reading, paused(precisionResumeDelay)) || !reading->m_runs.isCurrent(resume))
            co_return;
        co_await reading->togglePlayPause();
    }(this);
}

QCoro::Task<void> ReadingReadAloud::togglePlayPause()
{
    if (m_isPlaying) {
        // Pausing keeps the cursor, the highlight and the word, which is what the resume further
        // down starts from.
        co_await stopAudio(false);
        co_return;
    }
    if (m_isReadingCompleted) {
        // After a finished article, play means from the beginning. If the page has no article to
        // give, the reset is all that happens.
        resetPlayback();
        if (std::optional<Article> shown = m_page.article ? m_page.article() : std::nullopt)
            co_await readArticle(std::move(*shown));
        co_return;
    }
    // The run below speaks the cursor's paragraph without moving on first, so -1 has to become a
    // real index here.
    if (m_currentParagraphIndex < 0 && !m_paragraphs.isEmpty())
        setCursor(0);
    const LatestRequest::Ticket run = m_runs.begin();
    setPlaying(true);
    setReadingArticle(true);
    // True repeats the paragraph that was paused; false would skip to the one after it.
    co_await _playNextParagraph(run, true);
}

QCoro::Task<void> ReadingReadAloud::playNext()
{
    // Dropped before the speech is stopped: the stop ends the old run's wait, and with a valid
    // ticket that run would move the cursor on by itself as well.
    m_runs.drop();
    if (_ttsService && !co_await whileAlive(this, _ttsService->stop()))
        co_return;
    setPlaying(false);
    const LatestRequest::Ticket run = m_runs.begin();
    setPlaying(true);
    setReadingArticle(true);
    co_await _playNextParagraph(run);
}

// From index 3 the cursor goes to 1 and the run's first step makes it 2. At index 0 or 1 it goes
// to -1, so the first paragraph is spoken.
QCoro::Task<void> ReadingReadAloud::playPrevious()
{
    m_runs.drop();
    if (_ttsService && !co_await whileAlive(this, _ttsService->stop()))
        co_return;
    setPlaying(false);
    // The next step moves the cursor on by one: two back speaks the paragraph before.
    setCursor(m_currentParagraphIndex <= 0 ? -1 : m_currentParagraphIndex - 2);
    const LatestRequest::Ticket run = m_runs.begin();
    setPlaying(true);
    setReadingArticle(true);
    co_await _playNextParagraph(run);
}

// Stricter than playPrevious: it acts only while the article is being read, and at the first
// paragraph it shows a message instead of starting that one again.
QCoro::Task<void> ReadingReadAloud::playPreviousParagraph()
{
    if (!m_isReadingArticle)
        co_return;
    if (m_currentParagraphIndex < 1) {
        ToastUtils::showInfo(QStringLiteral("已经是第一段了"));
        co_return;
    }
    try {
        if (!co_await whileAlive(this, stopAudio()))
            co_return;
        // The stop leaves the cursor alone, and the test above guarantees at least 1, so the
        // result is never below -1.
        setCursor(m_currentParagraphIndex - 2);
        // Both flags were cleared by the stop and have to be set again, or the run would end after
        // its first paragraph.
        setReadingArticle(true);
        setPlaying(true);
        const LatestRequest::Ticket run = m_runs.begin();
        co_await _playNextParagraph(run);
    } catch (...) {
        const QString text = readAloudFailureText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("播放上一段失败: ") + text, QString(),
                                  tag + QStringLiteral(".playPreviousParagraph"));
        ToastUtils::showError(QStringLiteral("播放上一段失败: ") + text);
    }
}

// Speaks one text outside the article's order and leaves the cursor untouched. A call while
// anything plays stops that instead. It returns once the speech is accepted, without waiting for
// its end.
QCoro::Task<void> ReadingReadAloud::readParagraph(QString text)
{
    if (m_isPlaying) {
        co_await stopAudio();
        co_return;
    }
    try {
        // A run of its own, so that any loop still winding down stays silent.
        const LatestRequest::Ticket run = m_runs.begin();
        // Marks this as no article reading, so playPreviousParagraph does nothing meanwhile.
        setReadingArticle(false);
        setPlaying(true);
        setStatus(QStringLiteral("正在朗读段落..."));
        _applyPlaybackRate();
        bool started = false;
        if (_ttsService) {
            const auto spoke = co_await _speak(run, text);
            if (!spoke)
                co_return;
            // Without a speech service this stays false and ends in the same message as a refused
            // request.
            started = *spoke;
        } else if (!m_runs.isCurrent(run)) {
            co_return;
        }
        if (started) {
            ToastUtils::showInfo(QStringLiteral("正在朗读当前段落"));
        } else {
            ToastUtils::showError(QStringLiteral("段落朗读失败"));
            co_await stopAudio();
        }
    } catch (...) {
        const QString failure = readAloudFailureText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("段落朗读失败: ") + failure, QString(), tag + QStringLiteral(".readParagraph"));
        ToastUtils::showError(QStringLiteral("段落朗读失败: ") + failure);
        launchStop();
    }
}

// The common end of all playback. With clearHighlight the paragraph and word marks go; without it
// they stay for a resume. The cursor is kept either way.
QCoro::Task<void> ReadingReadAloud::stopAudio(bool clearHighlight)
{
    // Comes first, so that a run released by the stop below finds its ticket stale and stays
    // silent.
    m_runs.drop();
    try {
        if (clearHighlight) {
            _stopWordTracking();
            setHighlighted(-1);
        } else {
            // Cuts the subscription alone, because _stopWordTracking would also reset the word
            // index and a resume would lose its place.
            QObject::disconnect(_wordTrackingSubscription);
            _wordTrackingSubscription = {};
        }
        // The state changes before the wait for the speech service, so the buttons react at once
        // and a play started during the wait isn't overwritten afterwards.
        setPlaying(false);
        setStatus(QString());
        setReadingArticle(false);
        if (_ttsService && !co_await whileAlive(this, _ttsService->stop()))
            co_return;
    } catch (...) {
        setPlaying(false);
        setStatus(QString());
        setReadingArticle(false);
        if (clearHighlight)
            setHighlighted(-1);
        co_return;
    }
    // Reached only when the object outlived the stop. A failure to take the media item down is
    // ignored, as the speech has already ended.
    if (AppAudioService *media = AppAudioService::to()) {
        try {
            co_await media->stopForeground();
        } catch (...) {
        }
    }
}

// The end of the article in both modes: the finished status shows at once, while the completed
// mark follows after completedDelay, when the status is cleared.
void ReadingReadAloud::_completePlayback()
{
    setPlaying(false);
    setStatus(QStringLiteral("朗读完成"));
    setReadingArticle(false);
    setHighlighted(-1);
    ToastUtils::showSuccess(QStringLiteral("文章朗读已完成"));
    _completedTimer.cancel();
    // The finished mark belongs to this end alone: a paragraph started, a skip or a stop in the
    // two seconds overtakes it, or the reading under way would show as finished with no status.
    const LatestRequest::Ticket finished = m_runs.begin();
    _completedTimer = zf::Clock::instance().singleShot(completedDelay, this, [this, finished] {
        if (!m_runs.isCurrent(finished))
            return;
        // From here on, play and readArticle begin again at the first paragraph instead of going
        // on from the cursor.
        setCompleted(true);
        setStatus(QString());
    });
}

// Resets the state alone: it neither stops the speech nor drops a run's ticket. togglePlayPause
// calls it when nothing is playing.
void ReadingReadAloud::resetPlayback()
{
    setCursor(-1);
    setCompleted(false);
    setPlaying(false);
    setStatus(QString());
    setReadingArticle(false);
}
