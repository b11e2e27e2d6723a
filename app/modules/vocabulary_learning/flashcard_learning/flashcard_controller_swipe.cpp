// Swipes and moving through the deck: the verdict of a swipe, the move to the next card, the fast
// swiping that holds back all audio work until it stops, the pass over the not-mastered cards,
// the completion and going back one card.
#include "flashcard_controller.h"

#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "reactive.h"

#include <QSet>

#include <cstdlib>

namespace {

// Takes the learner through the deck: a swipe records its verdict, then _moveToNext advances the
// index, appends a practice pass or completes the session. Two flags keep swipes apart:
// m_isProcessingSwipe covers the synchronous part of a swipe and m_isMoving the asynchronous move
// after it. During fast swiping the moves skip audio; when the end timer fires,
// _handlePendingAudioRequests fetches it for the card the learner stopped on. The coroutines run
// on after their callers return, so after a wait they check that the controller still exists, and
// where it matters that the index has not changed.
const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Looked up afresh on each use, because disposeLifecycle removes the tracker from the container;
// callers have to accept null.
LearningProgressTracker *tracker() { return zf::Container::instance().tryFind<LearningProgressTracker>(); }

// Failures end in the log, so a tracking problem cannot stop a move or the completion.
void countLearned(bool sentence)
{
    try {
        if (auto *t = tracker())
            sentence ? t->recordLearnedSentence() : t->recordLearnedWord();
    } catch (const std::exception &error) {
        log(QStringLiteral("记录学习进度失败: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

// Marks the current card and starts the move. A swipe is dropped, not queued, when the session is
// complete or an earlier swipe is still being handled.
void FlashcardController::_handleSwipe(bool mastered)
{
    if (m_isCompleted)
        return;
    if (m_isProcessingSwipe) {
        log(QStringLiteral("正在处理滑动，跳过重复操作"));
        return;
    }
    // A second swipe before the move of the first has advanced would mark the same card again.
    if (m_isMoving) {
        log(QStringLiteral("上一张卡片尚未切换，忽略本次滑动"));
        return;
    }
    const QDateTime now = zf::Clock::instance().now();
    // The first swipe has no earlier time to compare with and so never counts as fast.
    if (m_lastSwipeTime && m_lastSwipeTime->msecsTo(now) < fastSwipeGap.count()) {
        // The clearing is done once, on entering the fast state; further quick swipes only restart
        // the end timer.
        if (!m_isFastSwiping) {
            m_isFastSwiping = true;
            if (auto *preload = zf::Container::instance().tryFind<TtsPreloadManager>())
                preload->clearAllTasks();
            if (auto *cache = zf::Container::instance().tryFind<TtsCacheManager>())
                cache->cancelAllDownloadingTasks();
            m_audio->stopAudio();
            m_audio->cancelPendingAutoPlay();
            log(QStringLiteral("检测到快速滑动，清空所有任务并停止音频请求"));
        }
        // The end timer of the previous swipe must not fire in the middle of a run: it would clear
        // the flag and request audio for a card already being left. A new one is set below.
        m_fastSwipeTimer.cancel();
    }
    m_isProcessingSwipe = true;
    m_lastSwipeTime = now;
    try {
        const std::optional<FlashcardData> card = currentFlashcard();
        if (!card) {
            log(QStringLiteral("当前卡片为空，跳过标记"));
        } else {
            // The verdict has to be stored before the move starts, because on the last card
            // _moveToNext decides from the unmastered ids whether a practice pass follows.
            if (mastered) {
                m_stats->markAsMastered(card->id);
                log(QStringLiteral("标记为已掌握: %1, 掌握数量: %2").arg(card->word).arg(m_stats->masteredCount()));
            } else {
                m_stats->markAsUnmastered(card->id);
                log(QStringLiteral("标记为未掌握: %1, 未掌握数量: %2").arg(card->word).arg(m_stats->unmasteredWordIds().size()));
            }
            if (m_isFastSwiping) {
                _moveToNext(true);
                // Fires once no further fast swipe has cancelled it. The flag is cleared first, so
                // the next move handles audio normally again.
                m_fastSwipeTimer = zf::Clock::instance().singleShot(fastSwipeEnd, this, [this] {
                    m_isFastSwiping = false;
                    _handlePendingAudioRequests();
                });
            } else {
                _moveToNext(false);
            }
        }
    } catch (...) {
        const QString side = mastered ? QStringLiteral("handleSwipeRight") : QStringLiteral("handleSwipeLeft");
        LogUtils::printLog(kTag, (mastered ? QStringLiteral("右滑处理异常: ") : QStringLiteral("左滑处理异常: "))
                                     + zf::errorText(std::current_exception()),
                           kTag + QStringLiteral(".") + side);
    }
    // The move is not awaited, so it may still be under way here; m_isMoving is then what holds
    // off the next swipe.
    m_isProcessingSwipe = false;
}

// Moves on by one card, or ends the session on the last one. The index changes only after the
// audio stop and the delay, so until then currentFlashcard() is still the card just swiped.
QCoro::Task<void> FlashcardController::_moveToNext(bool skipAudio)
{
    QPointer<FlashcardController> self(this);
    m_isMoving = true;
    const int target = m_currentIndex + 1;
    // A normal step has distance 1 or less. After reaching index 5 and going back three cards to
    // 2, the target is 3 and the distance 2, so the queue built around the old position is
    // cleared.
    if (std::abs(target - m_lastMovedIndex) > 1) {
        if (auto *preload = zf::Container::instance().tryFind<TtsPreloadManager>())
            preload->clearQueue();
        log(QStringLiteral("检测到快速跳跃 (从%1跳到%2，距离=%3)，清空预加载队列")
                .arg(m_lastMovedIndex)
                .arg(target)
                .arg(std::abs(target - m_lastMovedIndex)));
    }
    log(QStringLiteral("移动到下一张卡片：停止当前音频播放"));
    auto stopping = m_audio->stopAudio();
    co_await stopping;
    co_await zf::delay(moveDelay);
    if (!self)
        co_return;

    // In a deck of 10, index 9 is the last. Read after the delay, so it reflects the deck and
    // index of that moment.
    bool last = m_currentIndex >= m_flashcards.size() - 1;
    const bool passEnabled = LearningStudySettings::flashcardWrongWordsReviewEnabled();
    // Only a learning session gets a pass, and only one: m_isPracticeMode is already set when the
    // end of the appended cards is reached.
    if (last && !m_isReviewMode && !m_isPracticeMode && !m_stats->unmasteredWordIds().isEmpty()) {
        if (passEnabled) {
            log(QStringLiteral("检测到未掌握单词，准备进入错题复习模式"));
            try {
                const QSet<QString> wrong(m_stats->unmasteredWordIds().begin(), m_stats->unmasteredWordIds().end());
                QList<FlashcardData> again;
                // Walking the deck rather than the ids keeps the repeated cards in deck order.
                for (const FlashcardData &card : std::as_const(m_flashcards))
                    if (wrong.contains(card.id))
                        again.append(card);
                if (!again.isEmpty()) {
                    ToastUtils::showInfo(QStringLiteral("开始复习未掌握的单词"));
                    // The answers so far go out now; those of the pass are practice and never do.
                    auto save = m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
                    // m_isMoving stays true during this upload, so swipes are ignored until it
                    // ends. The pass begins whether or not the save is confirmed.
                    co_await save;
                    if (!self)
                        co_return;
                    // Appended behind the existing cards, so the index just runs on: 10 cards with
                    // 3 unmastered become 13, and the step from 9 to 10 lands on the first repeat.
                    m_flashcards += again;
                    m_isPracticeMode = true;
                    // Switched off only after the save above, so that the real answers go out
                    // before practice begins.
                    m_stats->recordsAnswers = false;
                    log(QStringLiteral("已追加 %1 张错题卡片，开始复习").arg(again.size()));
                    last = false;
                }
            } catch (const std::exception &error) {
                log(QStringLiteral("准备错题复习失败: ") + QString::fromUtf8(error.what()));
            }
        } else {
            log(QStringLiteral("检测到未掌握单词，但错题复习功能已关闭，直接结束"));
        }
    }
    // The index stays on the last card; completing does not step past the end of the deck.
    if (last) {
        auto complete = _completeSession();
        co_await complete;
        if (self)
            m_isMoving = false;
        co_return;
    }

    ++m_currentIndex;
    m_lastMovedIndex = m_currentIndex;
    // Released before the audio work below, so the learner can swipe on while this card's sound is
    // still being fetched.
    m_isMoving = false;
    _changed();
    // Counts the card just left, not the one now shown. Of 10 cards nine are counted here and the
    // tenth in _completeSession.
    countLearned(m_isSentenceMode);
    if (skipAudio) {
        log(QStringLiteral("快速滑动中，跳过音频请求: index=%1").arg(m_currentIndex));
        co_return;
    }
    if (const auto card = currentFlashcard()) {
        auto ready = m_audio->ensureAudioReady(*card, m_isSentenceMode);
        co_await ready;
        if (!self)
            co_return;
    }
    _preloadAhead(m_currentIndex, 3);
    // The current card is read again because another swipe may have moved the index during the
    // await.
    m_audio->autoPlayCurrentWord(currentFlashcard());
    log(QStringLiteral("移动到下一张卡片: index=%1, 音频已确保准备好").arg(m_currentIndex));
}

// Works on a copy of the deck and a guarded pointer to the audio service, so it can run on without
// the controller. The last card has no successor and ends the loop: with 10 cards and from = 7, it
// handles 7 and 8 and stops at 9.
QCoro::Task<void> FlashcardController::_preloadAhead(int from, int count)
{
    QPointer<FlashcardAudioService> audio = m_audio;
    const QList<FlashcardData> deck = m_flashcards;
    for (int b = from; b < from + count; ++b) {
        if (!audio || b >= deck.size() - 1)
            co_return;
        auto next = audio->preloadAndEnsureNextCardReady(deck, b);
        co_await next;
    }
}

QCoro::Task<void> FlashcardController::_completeSession()
{
    QPointer<FlashcardController> self(this);
    // Comes before the upload, so the completion shows without waiting for the network.
    _setCompleted();
    countLearned(m_isSentenceMode);
    log(QStringLiteral("学习完成：记录最后一个单词的学习进度"));
    try {
        if (auto *t = tracker()) {
            t->stopTracking();
            log(QStringLiteral("学习完成：已停止学习进度追踪并上报数据"));
        }
    } catch (const std::exception &error) {
        log(QStringLiteral("停止学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
    // The real answers were already sent when the practice pass began, so nothing is left to save
    // here.
    if (m_isPracticeMode) {
        log(QStringLiteral("练习复习模式：跳过保存学习记录"));
    } else {
        auto save = m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
        const bool confirmed = co_await save;
        if (!self)
            co_return;
        m_hasSavedRecords = m_hasSavedRecords || confirmed;
    }
    log(QStringLiteral("学习完成，发送完成事件"));
    // The event goes out after the save attempt, confirmed or not, and only if an observable is
    // registered under this name.
    if (auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
        completed->setValue(true);
}

// Catches up on the audio that fast swiping skipped: loads the current card, plays it if autoplay
// is on, then prepares the cards after it. A call made while another is running is dropped.
QCoro::Task<void> FlashcardController::_handlePendingAudioRequests()
{
    if (m_isHandlingPendingAudio) {
        log(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        co_return;
    QPointer<FlashcardController> self(this);
    m_isHandlingPendingAudio = true;
    // The index is fixed here and compared after the waits; a swipe in between makes this card's
    // audio pointless.
    const int i = m_currentIndex;
    log(QStringLiteral("滑动结束，开始批量请求音频: 当前索引=%1").arg(i));
    try {
        auto stopping = m_audio->stopAudio();
        co_await stopping;
        co_await zf::delay(pendingAudioDelay);
        if (!self)
            co_return;
        // Compares the word as well as the index, since a changed deck can hold another card at
        // the same place. It reads members, so it may be called only after the check on self.
        const auto unchanged = [&](const QString &word) {
            return m_currentIndex == i && currentFlashcard() && currentFlashcard()->word == word;
        };
        if (m_currentIndex != i) {
            log(QStringLiteral("索引已变化（%1 -> %2），取消音频请求").arg(i).arg(m_currentIndex));
        } else if (const auto card = currentFlashcard()) {
            const QString w = card->word;
            auto ready = m_audio->ensureAudioReady(*card, m_isSentenceMode);
            co_await ready;
            if (!self)
                co_return;
            if (m_currentIndex != i) {
                log(QStringLiteral("索引已变化（%1 -> %2），取消播放").arg(i).arg(m_currentIndex));
            } else if (!unchanged(w)) {
                log(QStringLiteral("卡片已变化，取消播放（原: %1, 现: %2）").arg(w, currentFlashcard() ? currentFlashcard()->word : QString()));
            } else if (m_audio->speech().autoPlay()) {
                // Stops anything that began playing while the card's audio was being fetched,
                // before this word starts.
                auto again = m_audio->stopAudio();
                co_await again;
                co_await zf::delay(moveDelay);
                if (!self)
                    co_return;
                if (unchanged(w)) {
                    auto play = m_audio->playWordAudio(currentFlashcard(), m_isSentenceMode);
                    co_await play;
                    if (!self)
                        co_return;
                } else {
                    log(QStringLiteral("播放前卡片已变化，取消播放"));
                }
            } else {
                log(QStringLiteral("自动播放已禁用，跳过播放"));
            }
            // The cards ahead are prepared even when autoplay is off, as long as the learner is
            // still on this card.
            if (m_currentIndex == i) {
                QPointer<FlashcardAudioService> audio = m_audio;
                const QList<FlashcardData> deck = m_flashcards;
                const bool sentence = m_isSentenceMode;
                // Everything is passed as a parameter because a coroutine copies its parameters
                // into its frame, while captures would die with the temporary lambda at its first
                // suspension.
                [](QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck, int i, bool sentence) -> QCoro::Task<void> {
                    // With i = 5 in a deck of 8, cards 6 and 7 are made ready; the loop below then
                    // runs for 5 and 6 and stops at 7, the last card.
                    for (int k = i + 1; k <= i + 2 && k < deck.size(); ++k) {
                        if (!audio)
                            co_return;
                        auto ready = audio->ensureAudioReady(deck.at(k), sentence);
                        co_await ready;
                    }
                    for (int b = i; b <= i + 2; ++b) {
                        if (!audio || b >= deck.size() - 1)
                            co_return;
                        auto next = audio->preloadAndEnsureNextCardReady(deck, b);
                        co_await next;
                    }
                }(audio, deck, i, sentence);
            } else {
                log(QStringLiteral("后台请求时索引已变化，取消后续请求"));
            }
        }
    } catch (...) {
        log(QStringLiteral("处理待处理音频请求异常: ") + zf::errorText(std::current_exception()));
    }
    // Reached after a caught exception too, so a failed request does not block later ones.
    if (self)
        m_isHandlingPendingAudio = false;
}

void FlashcardController::goToPreviousCard()
{
    log(QStringLiteral("返回上一张卡片：停止当前音频播放"));
    m_audio->stopAudio();
    // On the first card there is no verdict to undo, so only the audio stops.
    if (m_currentIndex <= 0)
        return;
    // Steps back first, so the card looked up next is the one whose answer is withdrawn: from
    // index 4 it is card 3 that loses its verdict.
    --m_currentIndex;
    if (const auto card = currentFlashcard())
        m_stats->undoLastLearning(card->id);
    try {
        // The counterpart of countLearned: the step forward added one to the tracker, so the step
        // back takes one off.
        if (auto *t = tracker())
            m_isSentenceMode ? t->undoLearnedSentence() : t->undoLearnedWord();
    } catch (const std::exception &error) {
        log(QStringLiteral("撤销学习进度失败: ") + QString::fromUtf8(error.what()));
    }
    log(QStringLiteral("返回上一张卡片: index=%1").arg(m_currentIndex));
    _changed();
}
