/*
 * Fetches speech for words and examples ahead of use and speaks on request, in coroutines that
 * start at the call and need not be awaited. Plain preloads go straight to preloadOne, while
 * ensureWordAudioReady adds shared waiting and cancellation, keyed by text and language. Playback
 * is ordered by a turn counter: each accepted play, stop or spoken text takes a new turn, and an
 * automatic play gives up once its turn is past. Code that resumes after a wait checks the shared
 * alive flag before touching members, since the service may be gone by then.
 */
#include "progressive_learning_audio_service.h"

#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <coroutine>
#include <vector>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningAudioService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

bool hasExample(const LearningWordData &word) { return word.exampleSentence && !word.exampleSentence->isEmpty(); }

// The parameters are taken by value because they must live in the coroutine's frame: a reference
// to a caller's string could dangle once the fetch suspends. A null speech or an empty text ends
// at once without a fetch.
QCoro::Task<void> preloadOne(std::shared_ptr<LearningSpeech> speech, QString text, QString language)
{
    if (!speech || text.isEmpty())
        co_return;
    auto preload = speech->preloadAudio(text, language, speech->rate());
    co_await preload;
}

} // namespace

// A load that other callers for the same word wait for.
struct ProgressiveLearningAudioService::PendingLoad
{
    // Empty while the load runs; its presence, not its value, marks the load as finished.
    std::optional<bool> result;
    std::vector<std::coroutine_handle<>> waiting;

    void finish(bool value)
    {
        // The result is set before anyone is resumed, because await_resume reads it. The handles
        // move to a local list first, since each resumed coroutine runs right here up to its next
        // suspension and the member must not be iterated meanwhile.
        result = value;
        auto handles = std::move(waiting);
        for (auto handle : handles)
            handle.resume();
    }
    struct Awaiter
    {
        // Shared ownership keeps the load alive while a waiter is suspended, even after the
        // service has dropped its own entry.
        std::shared_ptr<PendingLoad> load;
        bool await_ready() const noexcept { return load->result.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) { load->waiting.push_back(handle); }
        bool await_resume() const noexcept { return load->result.value_or(false); }
    };
};

ProgressiveLearningAudioService::ProgressiveLearningAudioService(std::shared_ptr<LearningSpeech> speech)
    : m_speech(std::move(speech))
{
}

QString ProgressiveLearningAudioService::wordKey(const LearningWordData &word)
{
    // The key is built from the text and not from the word's id, so two entries with the same
    // spelling share one load and one cancellation.
    return word.word + u'_' + learningSpeechLanguage(word.word);
}

std::optional<QString> ProgressiveLearningAudioService::exampleKey(const LearningWordData &word)
{
    if (!hasExample(word))
        return std::nullopt;
    return *word.exampleSentence + QStringLiteral("_ru");
}

void ProgressiveLearningAudioService::preloadHeadWordsDuringLoading(const QList<LearningWordData> &words)
{
    // At most two words are taken; a shorter list gives what it has. This copy and that of the
    // speech let the task run after the caller's list and the service are gone.
    const QList<LearningWordData> head = words.mid(0, 2);
    std::shared_ptr<LearningSpeech> speech = m_speech;
    zf::Clock::instance().microtask([speech, head] {
        // The inner lambda takes parameters instead of captures. Captures live in the lambda
        // object, which is destroyed after this call, while parameters are kept in the coroutine's
        // frame across its suspensions.
        [](std::shared_ptr<LearningSpeech> speech, QList<LearningWordData> head) -> QCoro::Task<void> {
            try {
                log(QStringLiteral("后台预加载前 %1 个单词的音频（不阻塞加载）").arg(head.size()));
                // All of them are on their way before the first is waited for.
                std::vector<QCoro::Task<void>> loads;
                // A QCoro task starts when it is called, so filling the vector already launches
                // the fetches: two words with examples make four running loads. The loop after it
                // only waits.
                for (const LearningWordData &word : head) {
                    loads.push_back(preloadOne(speech, word.word, learningSpeechLanguage(word.word)));
                    if (hasExample(word))
                        loads.push_back(preloadOne(speech, *word.exampleSentence, QStringLiteral("ru")));
                }
                for (QCoro::Task<void> &load : loads)
                    co_await load;
                log(QStringLiteral("前 %1 个单词的音频预加载完成（后台）").arg(head.size()));
            } catch (...) {
                log(QStringLiteral("首屏预加载异常: ") + zf::errorText(std::current_exception()));
            }
        }(speech, head);
    });
}

void ProgressiveLearningAudioService::preloadFirstWordImmediately(const ProgressiveLearningGroup &group)
{
    if (group.words->isEmpty())
        return;
    // The word data is copied because the microtask may run after the group has changed or gone.
    const LearningWordData first = group.words->first()->wordData;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    zf::Clock::instance().microtask([speech, first] {
        [](std::shared_ptr<LearningSpeech> speech, LearningWordData word) -> QCoro::Task<void> {
            try {
                // The example is fetched only after the word, so the two do not run side by side;
                // if the word's fetch throws, the example is not tried.
                co_await preloadOne(speech, word.word, learningSpeechLanguage(word.word));
                if (hasExample(word))
                    co_await preloadOne(speech, *word.exampleSentence, QStringLiteral("ru"));
            } catch (...) {
                const QString error = zf::errorText(std::current_exception());
                LogUtils::printErrorStack(QStringLiteral("立即预加载第一个单词异常: ") + error, QString(),
                                          kTag + QStringLiteral(".preloadFirstWordImmediately"));
            }
        }(speech, first);
    });
}

QCoro::Task<void> ProgressiveLearningAudioService::preloadCurrentGroupAudios(const ProgressiveLearningGroup &group)
{
    try {
        log(QStringLiteral("开始预加载当前组音频: %1 个单词").arg(group.words->size()));
        // Everything needed is copied out of the group here, before any suspension. A co_await
        // added above or inside this loop would leave `group` a reference that may dangle.
        QList<QPair<QString, QString>> items;
        for (const ProgressiveLearningWordPtr &word : *group.words) {
            items.append({word->wordData.word, learningSpeechLanguage(word->wordData.word)});
            if (hasExample(word->wordData))
                items.append({*word->wordData.exampleSentence, QStringLiteral("ru")});
        }
        // Each task is dropped and its fetch runs on by itself. An exception inside a fetch stays
        // in that task and does not reach the handler below; the logged number counts fetches
        // started, not finished.
        for (const auto &[text, language] : items)
            preloadOne(m_speech, text, language);
        log(QStringLiteral("预加载 %1 个音频").arg(items.size()));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("预加载音频异常: ") + zf::errorText(std::current_exception()), QString(),
                                  kTag + QStringLiteral(".preloadCurrentGroupAudios"));
    }
    // Nothing else in the body makes this a coroutine, so the statement is needed although it
    // returns nothing.
    co_return;
}

void ProgressiveLearningAudioService::preloadNextWordAudio(const ProgressiveLearningWord &word)
{
    // These fetches are not entered in `m_pendingLoads`, so ensureWordAudioReady neither sees nor
    // waits for them, and cancelAudioRequest has no effect on them.
    preloadOne(m_speech, word.wordData.word, learningSpeechLanguage(word.wordData.word));
    if (hasExample(word.wordData))
        preloadOne(m_speech, *word.wordData.exampleSentence, QStringLiteral("ru"));
}

QCoro::Task<bool> ProgressiveLearningAudioService::ensureWordAudioReady(ProgressiveLearningWordPtr word)
{
    if (!word)
        co_return false;
    const QString key = wordKey(word->wordData);
    const std::optional<QString> example = exampleKey(word->wordData);
    // A running load is looked for before the cancelled keys, so a caller joins it even when the
    // word has been cancelled meanwhile.
    if (const auto pending = m_pendingLoads.value(key)) {
        log(QStringLiteral("单词音频正在加载中，加入等待队列: ") + word->wordData.word);
        co_await PendingLoad::Awaiter{pending};
        co_return true;
    }
    // The keys are left in place, so each later call is refused too until clearCancelledRequests
    // is called or a load with these keys ends.
    if (m_cancelledKeys.contains(key) || (example && m_cancelledKeys.contains(*example))) {
        log(QStringLiteral("请求已取消，跳过预加载: ") + word->wordData.word);
        co_return false;
    }
    // The load is registered before the first suspension, so a second call arriving during the
    // fetch finds it instead of starting another.
    auto pending = std::make_shared<PendingLoad>();
    m_pendingLoads.insert(key, pending);
    if (example)
        m_pendingLoads.insert(*example, pending);
    std::shared_ptr<bool> alive = m_alive;
    auto load = _performLoadAudio(word->wordData, key, example);
    const bool ready = co_await load;
    // The entries go before the waiters are resumed: one that asks again at once then starts a new
    // load and does not find the finished one. Cancelled marks go too, so the word can be
    // requested later.
    if (*alive) {
        m_pendingLoads.remove(key);
        m_cancelledKeys.remove(key);
        if (example) {
            m_pendingLoads.remove(*example);
            m_cancelledKeys.remove(*example);
        }
    }
    // This runs even when the service is gone, as `pending` is held locally; without it the
    // waiters would stay suspended. _performLoadAudio turns its exceptions into false, so a failed
    // fetch gets here as well.
    pending->finish(ready);
    co_return ready;
}

QCoro::Task<bool> ProgressiveLearningAudioService::_performLoadAudio(LearningWordData word, QString key,
                                                                    std::optional<QString> example)
{
    std::shared_ptr<bool> alive = m_alive;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    try {
        log(QStringLiteral("开始预加载单词音频: ") + word.word);
        co_await preloadOne(speech, word.word, learningSpeechLanguage(word.word));
        if (!*alive)
            co_return false;
        // Cancelling does not interrupt a running fetch; it is noticed here, once the word has
        // arrived.
        if (m_cancelledKeys.contains(key)) {
            log(QStringLiteral("单词音频请求在加载过程中被取消: ") + word.word);
            co_return false;
        }
        co_await zf::delay(stepPause);
        if (!*alive)
            co_return false;
        if (example) {
            // From here on the word itself is fetched, so a cancelled example still returns true.
            // If the word arrives at 500 ms and the cancellation at 600, this check at about 700
            // skips the example and reports ready.
            if (m_cancelledKeys.contains(*example)) {
                log(QStringLiteral("例句音频请求已取消: ") + *word.exampleSentence);
                co_return true;
            }
            log(QStringLiteral("开始预加载例句音频: ") + *word.exampleSentence);
            co_await preloadOne(speech, *word.exampleSentence, QStringLiteral("ru"));
            if (!*alive)
                co_return false;
            if (m_cancelledKeys.contains(*example)) {
                log(QStringLiteral("例句音频请求在加载过程中被取消: ") + *word.exampleSentence);
                co_return true;
            }
            co_await zf::delay(stepPause);
        }
        log(QStringLiteral("单词音频全部准备完毕: ") + word.word);
        co_return true;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("确保单词音频准备异常: ") + error);
        co_return false;
    }
}

void ProgressiveLearningAudioService::cancelAudioRequest(const ProgressiveLearningWord &word)
{
    // This only leaves marks, whether or not a load is running. Both keys are set so that a load
    // is stopped before whichever part comes next.
    m_cancelledKeys.insert(wordKey(word.wordData));
    if (const auto example = exampleKey(word.wordData))
        m_cancelledKeys.insert(*example);
    log(QStringLiteral("取消音频预加载请求: ") + word.wordData.word);
}

QCoro::Task<void> ProgressiveLearningAudioService::autoPlayCurrentWord(ProgressiveLearningWordPtr word)
{
    if (!word || word->wordData.word.isEmpty() || !m_speech)
        co_return;
    // The setting is read again because it can change between the scheduling of a play and this
    // call. Returning here takes no turn, so an earlier play still waiting is not displaced.
    if (!m_speech->autoPlay()) {
        log(QStringLiteral("自动播放已禁用，跳过播放"));
        co_return;
    }
    std::shared_ptr<LearningSpeech> speech = m_speech;
    std::shared_ptr<bool> alive = m_alive;
    // A stop, a text spoken by hand or a later automatic play while this one waits takes over,
    // and so does the end of the session: the word is then not spoken.
    const quint64 turn = ++m_playTurn;
    // The alive flag must be tested first: the lambda holds a raw `this`, and `m_playTurn` may be
    // read only while the service exists. If this play took turn 5 and a stop raised the counter
    // to 6, the play is over.
    const auto stillWanted = [this, alive, turn] { return *alive && m_playTurn == turn; };
    try {
        co_await zf::delay(stepPause);
        if (!stillWanted())
            co_return;
        const QString text = word->wordData.word;
        const QString language = learningSpeechLanguage(text);
        log(QStringLiteral("自动播放当前单词: ") + text);
        co_await preloadOne(speech, text, language);
        // Checked again because the fetch can take long enough for a stop or another text to come
        // in between.
        if (!stillWanted())
            co_return;
        auto speaking = speech->speak(text, language, speech->rate());
        co_await speaking;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("自动播放单词发音异常: ") + error);
    }
}

QCoro::Task<void> ProgressiveLearningAudioService::stopAudio()
{
    // The turn is raised before the null check and before any suspension, so a caller that drops
    // the task has still ended a waiting play.
    ++m_playTurn;
    if (!m_speech)
        co_return;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    auto stopping = speech->stop();
    co_await stopping;
}

QCoro::Task<void> ProgressiveLearningAudioService::speak(QString text)
{
    return speak(text, learningSpeechLanguage(text));
}

QCoro::Task<void> ProgressiveLearningAudioService::speak(QString text, QString language)
{
    if (!m_speech || text.isEmpty())
        co_return;
    // Two counters serve two waits. The turn ends an automatic play already waiting in this
    // service; the count by hand lets a caller with its own timer notice the tap, as its later
    // play would take a fresh turn and pass the first test. A refused empty text raises neither.
    ++m_playTurn;
    ++m_spokenByHand;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    auto speaking = speech->speak(text, language, speech->rate());
    co_await speaking;
}
