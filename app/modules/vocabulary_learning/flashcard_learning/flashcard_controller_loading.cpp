// The deck's loading: the day's words (or those due), turned into cards, with the first card's
// audio made ready before the deck shows.
#include "flashcard_controller.h"

#include "base/api/vocabulary_api.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

// Fetches the session's words and turns them into the deck in m_flashcards. _loadFlashcards drives
// it: the reply is stored in m_learningWords, _convertWordsToFlashcards builds the cards from
// there, and the first card's audio is awaited while the loading flag is still set. A reply that
// yields no cards sets m_emptyReason instead. Audio for the following cards is only started, not
// waited for, and a failed first preload does not hold the deck back.
const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

bool hasText(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

// The loading flag is both the page's state and the lock against overlapping loads. Replies and
// caught exceptions alike reach the setLoading(false) at the end; the early returns after it is
// set are taken only when the controller is gone.
QCoro::Task<void> FlashcardController::_loadFlashcards()
{
    if (isLoading()) {
        log(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    QPointer<FlashcardController> self(this);
    setLoading(true);
    // A review asks for the fixed reviewGoal, a learning session for the user's daily goal.
    const int limit = m_isReviewMode ? reviewGoal : LearningGoalService::getDailyGoal();
    log(QStringLiteral("加载闪卡: 模式=%1, 复习=%2, 数量=%3")
            .arg(m_isSentenceMode ? QStringLiteral("句子") : QStringLiteral("单词"))
            .arg(m_isReviewMode)
            .arg(limit));
    m_emptyReason.reset();
    _changed();
    try {
        bool random = false;
        // The setting is kept per user, with the user id as the front of the key. Without a
        // SpService the order is not random.
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            random = sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("randomModeEnabled"), false);
        VocabularyApi api;
        auto request = api.getLearningWords(limit, FlashcardLearningStatsService::learningModeFor(m_isSentenceMode), random,
                                            m_isReviewMode, m_bookId);
        const auto response = co_await request;
        if (!self)
            co_return;
        log(QStringLiteral("闪卡加载响应: HTTP %1").arg(response.statusCode.value_or(0)));
        // A missing status counts as 0 and so as a failed request, just like a 200 reply without a
        // body.
        if (response.statusCode.value_or(0) != 200 || !response.data) {
            ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
            m_emptyReason = LearningEmptyReason::unknown;
        } else if (response.data->hasCode(2000)) {
            const auto &data = response.data->data;
            if (!data || data->words.isEmpty()) {
                ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
                m_emptyReason = LearningEmptyReason::noLearningContent;
            } else {
                // Has to be stored before the conversion, which reads the member and takes no
                // argument.
                m_learningWords = data->words;
                if (m_isReviewMode)
                    log(QStringLiteral("复习单词数量: %1").arg(m_learningWords.size()));
                _convertWordsToFlashcards();
                if (!m_flashcards.isEmpty()) {
                    // Awaited on purpose: loading ends only after this, so the first card appears
                    // once its audio attempt is over, whether it worked or not.
                    auto ready = _ensureFirstWordAudioReady();
                    co_await ready;
                    if (!self)
                        co_return;
                    _preloadFirstFewFlashcardsDuringLoading();
                    m_audio->preloadAudios(m_flashcards);
                    m_audio->autoPlayFirstWord(m_flashcards.first());
                } else {
                    // Not one usable word: the page would wait for cards that never come.
                    m_emptyReason = LearningEmptyReason::noLearningContent;
                }
            }
        } else if (response.data->hasCode(2302) && m_isReviewMode) {
            // Code 2302 means nothing due only in review mode; in a learning session it falls
            // through to the unknown reason.
            ToastUtils::showInfo(QStringLiteral("暂无到期的复习单词，稍后再来试试～"));
            m_emptyReason = LearningEmptyReason::noReviewContent;
        } else if ((response.data->hasCode(6202) || response.data->hasCode(400)) && !m_isReviewMode) {
            // The server's own text is preferred, and the fixed one stands in when it is absent or
            // empty. In review mode these two codes end as unknown.
            const QString message = response.data->message.value_or(QString());
            ToastUtils::showInfo(message.isEmpty() ? QStringLiteral("此词书今日学习已完成") : message);
            m_emptyReason = LearningEmptyReason::dailyGoalCompleted;
        } else {
            m_emptyReason = LearningEmptyReason::unknown;
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载闪卡失败: ") + zf::errorText(std::current_exception()), kTag);
        // Exceptions can arrive after the page has closed; the toast is shown only while the
        // controller still exists.
        if (self)
            ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    }
    if (!self)
        co_return;
    setLoading(false);
    _changed();
}

// Rebuilds the deck from m_learningWords. An empty list leaves an empty deck and returns before
// the stats are reset.
void FlashcardController::_convertWordsToFlashcards()
{
    m_flashcards.clear();
    if (m_learningWords.isEmpty()) {
        log(QStringLiteral("学习单词数据为空，无法创建闪卡"));
        return;
    }
    const int total = int(m_learningWords.size());
    int skipped = 0;
    for (int i = 0; i < total; ++i) {
        const LearningWordData &word = m_learningWords.at(i);
        // The id is what answers are later marked under, and the word is the text shown and
        // spoken, so a card needs both.
        if (word.id.isEmpty() || word.word.isEmpty()) {
            log(QStringLiteral("跳过无效单词: id=%1, word=%2").arg(word.id, word.word));
            ++skipped;
            continue;
        }
        FlashcardData card;
        card.id = word.id;
        if (m_isSentenceMode) {
            // A sentence that is absent or empty falls back to the plain word, so card.word is
            // never empty.
            card.word = hasText(word.exampleSentence) ? *word.exampleSentence : word.word;
            card.sentence = word.exampleSentence;
            card.translation = word.exampleTranslation ? *word.exampleTranslation : word.translation;
        } else {
            card.word = word.word;
            card.translation = word.translation;
        }
        card.pronunciation = word.pronunciation;
        card.partOfSpeech = word.partOfSpeech;
        card.exampleSentence = word.exampleSentence;
        card.exampleTranslation = word.exampleTranslation;
        card.note = word.explanation;
        card.description = word.description;
        // The label follows the position in the fetched list: with three words and the second one
        // skipped, the cards read 1/3 and 3/3.
        card.progressLabel = QStringLiteral("%1/%2").arg(i + 1).arg(total);
        card.difficulty = 1;
        card.isMastered = word.isLearned;
        card.reviewCount = word.reviewCount;
        m_flashcards.append(card);
    }
    if (skipped > 0)
        log(QStringLiteral("共跳过 %1 个无效单词").arg(skipped));
    m_stats->resetStats();
}

// Needs a non-empty deck, since it calls first(); _loadFlashcards checks that before the call.
// After the await it uses locals only, so it has no QPointer check. Failures are logged and
// swallowed so that loading goes on.
QCoro::Task<void> FlashcardController::_ensureFirstWordAudioReady()
{
    const QString text = m_flashcards.first().word;
    const qint64 started = zf::Clock::instance().nowMs();
    try {
        std::shared_ptr<LearningSpeech> speech = m_audio->sharedSpeech();
        auto preload = speech->preloadAudio(text, learningSpeechLanguage(text), speech->rate());
        const bool ready = co_await preload;
        const qint64 took = zf::Clock::instance().nowMs() - started;
        log((ready ? QStringLiteral("[关键优化] 第一个单词音频预加载成功，耗时: ")
                   : QStringLiteral("[关键优化] 第一个单词音频预加载失败，耗时: "))
            + QString::number(took) + QStringLiteral("ms"));
    } catch (...) {
        log(QStringLiteral("[关键优化] 第一个单词音频预加载异常: ") + zf::errorText(std::current_exception()));
    }
}

void FlashcardController::_preloadFirstFewFlashcardsDuringLoading()
{
    // Cards two and three; mid() returns fewer for a short deck and nothing for a single card.
    const QList<FlashcardData> next = m_flashcards.mid(1, 2);
    std::shared_ptr<LearningSpeech> speech = m_audio->sharedSpeech();
    // Runs after the current call has unwound. It captures the speech object and a copy of the
    // cards rather than `this`, so it does not depend on the controller or on later changes to the
    // deck.
    zf::Clock::instance().microtask([speech, next] {
        for (const FlashcardData &card : next) {
            speech->preloadAudio(card.word, learningSpeechLanguage(card.word), speech->rate());
            if (hasText(card.exampleSentence))
                speech->preloadAudio(*card.exampleSentence, QStringLiteral("ru"), speech->rate());
        }
        LogUtils::printLog(kTag, QStringLiteral("加载期间预加载后续卡片完成"));
    });
}
