/*
 * Speaks flash cards, either by itself when a card appears or turns, or on request, and preloads
 * speech for coming cards. The three automatic plays share m_generation: each takes a new number,
 * waits, and gives up if a later one has taken over. Requested plays go through playAudio, which
 * stops the running speech, publishes the playing state and leaves _waitForTtsCompletion to clear
 * it. Automatic plays never set that state, but they hold back while it is on. Since the service
 * can be destroyed during a wait, members are read after one only when whileAlive reports success.
 */
#include "flashcard_audio_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "speech/tts_preload_manager.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QPointer>
#include <QVariantMap>

namespace {

const QString kTag = QStringLiteral("FlashcardAudioService");
const QString kRu = QStringLiteral("ru");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

using zf::now;

bool audioHasText(const std::optional<QString> &text) { return text && !text->isEmpty(); }

} // namespace

FlashcardAudioService::FlashcardAudioService(std::shared_ptr<LearningSpeech> speech, QObject *parent)
    : QObject(parent), m_speech(std::move(speech))
{
}

FlashcardAudioService::~FlashcardAudioService() = default;

// The mute is stored per user. A missing storage service or an exception counts as not muted.
bool FlashcardAudioService::isFlashcardFrontAutoplayMuted()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        return sp && sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("flashcardFrontMuteAutoplay"), false);
    } catch (...) {
        return false;
    }
}

// Falls back to the word when the sentence is absent or empty, so the result is empty only if the
// word is too.
QString FlashcardAudioService::spokenText(const FlashcardData &card, bool useSentence)
{
    if (useSentence && audioHasText(card.sentence))
        return *card.sentence;
    return card.word;
}

// Both fields are set before the one signal, so a listener never sees the new flag with the old
// text.
void FlashcardAudioService::_setPlaying(bool playing, const QString &text)
{
    m_isPlaying = playing;
    m_currentPlayingText = text;
    emit changed();
}

QCoro::Task<void> FlashcardAudioService::autoPlayFirstWord(std::optional<FlashcardData> card)
{
    if (!card || card->word.isEmpty())
        co_return;
    if (!m_speech->autoPlay() || isFlashcardFrontAutoplayMuted()) {
        log(QStringLiteral("自动播放已禁用，跳过首个单词播放"));
        co_return;
    }
    // Taken only after the checks above, so a request that is refused does not cancel one that is
    // still waiting.
    const int generation = ++m_generation;
    // The order matters: whileAlive comes first, and the short circuit keeps the members from
    // being read if the service is gone.
    if (!co_await whileAlive(this, pauseFor(firstWordDelay)) || generation != m_generation || m_isPlaying)
        co_return;
    log(QStringLiteral("学习开始，播放第一个单词（音频已预加载）: ") + card->word);
    // The local pointer keeps the speech object alive through the await even if this service is
    // destroyed. Nothing after the await touches a member.
    std::shared_ptr<LearningSpeech> speech = m_speech;
    try {
        auto speak = speech->speak(card->word, learningSpeechLanguage(card->word), speech->rate());
        co_await speak;
    } catch (...) {
        log(QStringLiteral("播放第一个单词异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> FlashcardAudioService::autoPlayCurrentWord(std::optional<FlashcardData> card)
{
    if (!card || card->word.isEmpty())
        co_return;
    if (!m_speech->autoPlay() || isFlashcardFrontAutoplayMuted()) {
        log(QStringLiteral("自动播放已禁用，跳过播放"));
        co_return;
    }
    const QDateTime started = now();
    // Only the same word within the debounce window is dropped; another word passes at once. The
    // time compared is when the earlier request began, not when its sound did.
    if (m_lastAutoPlayWord == card->word && m_lastAutoPlayTime
        && m_lastAutoPlayTime->msecsTo(started) < repeatDebounce.count()) {
        log(QStringLiteral("[防抖] 跳过重复播放: %1 (距上次%2ms)").arg(card->word).arg(m_lastAutoPlayTime->msecsTo(started)));
        co_return;
    }
    std::shared_ptr<LearningSpeech> speech = m_speech;
    const int generation = ++m_generation;
    if (!co_await whileAlive(this, pauseFor(autoPlayDelay)))
        co_return;
    // If one request took number 5 and the next took 6 during the delay, the first wakes, finds 6
    // and stops. Quick paging thus speaks only the card it ends on.
    if (generation != m_generation) {
        log(QStringLiteral("[代次过期] 取消播放: %1 (gen: %2 != %3)").arg(card->word).arg(generation).arg(m_generation));
        co_return;
    }
    if (m_isPlaying) {
        log(QStringLiteral("[播放中] 跳过自动播放"));
        co_return;
    }
    // Catches speech that m_isPlaying does not show, such as another automatic play, which goes to
    // the speech service directly.
    if (speech->isPlaying()) {
        log(QStringLiteral("[TTS播放中] 跳过自动播放"));
        co_return;
    }
    // Recorded only once the checks have passed, so an abandoned request does not block the next
    // one for the same word. It is recorded before the preload, so a play that then fails still
    // counts.
    m_lastAutoPlayWord = card->word;
    m_lastAutoPlayTime = started;
    log(QStringLiteral("自动播放单词发音: ") + card->word);
    const QString language = learningSpeechLanguage(card->word);
    // A failed preload still speaks: the speech service fetches what it has not cached.
    try {
        if (!co_await whileAlive(this, speech->preloadAudio(card->word, language, speech->rate())))
            co_return;
    } catch (...) {
        log(QStringLiteral("自动播放预加载异常: ") + zf::errorText(std::current_exception()));
    }
    // The preload can take a while, and the learner may have moved on during it, so the number is
    // checked again.
    if (generation != m_generation) {
        log(QStringLiteral("[播放前检查] 代次过期，取消播放: ") + card->word);
        co_return;
    }
    try {
        auto speak = speech->speak(card->word, language, speech->rate());
        co_await speak;
    } catch (...) {
        log(QStringLiteral("自动播放单词异常: ") + zf::errorText(std::current_exception()));
    }
}

// Follows the general autoplay setting but not the mute, which is for the front only, and has no
// debounce. It still takes a generation, so turning the card cancels a front play that is waiting.
QCoro::Task<void> FlashcardAudioService::autoPlayOnBackSideIfNeeded(std::optional<FlashcardData> card)
{
    if (!card || card->word.isEmpty())
        co_return;
    if (!m_speech->autoPlay()) {
        log(QStringLiteral("自动发音已关闭，跳过背面播放"));
        co_return;
    }
    std::shared_ptr<LearningSpeech> speech = m_speech;
    const int generation = ++m_generation;
    if (!co_await whileAlive(this, pauseFor(backSideDelay)) || generation != m_generation || m_isPlaying)
        co_return;
    log(QStringLiteral("背面自动播放: ") + card->word);
    try {
        auto speak = speech->speak(card->word, learningSpeechLanguage(card->word), speech->rate());
        co_await speak;
    } catch (...) {
        log(QStringLiteral("背面自动播放异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> FlashcardAudioService::playWordAudio(std::optional<FlashcardData> card, bool isSentenceMode)
{
    if (!card)
        co_return;
    try {
        // The language is worked out from the text that will be spoken, which may be the sentence
        // or the word.
        const QString text = spokenText(*card, isSentenceMode);
        auto play = playAudio(text, learningSpeechLanguage(text));
        co_await whileAlive(this, std::move(play));
    } catch (...) {
        // playAudio may have published the playing state before it threw; without this reset the
        // state would stay on.
        _setPlaying(false, QString());
        log(QStringLiteral("播放单词音频异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> FlashcardAudioService::playExampleAudio(std::optional<FlashcardData> card)
{
    if (!card)
        co_return;
    // Tells the learner why nothing sounds. A failure below also shows a toast, which
    // playWordAudio leaves to the log.
    if (!audioHasText(card->exampleSentence)) {
        ToastUtils::showInfo(QStringLiteral("当前卡片没有例句"));
        co_return;
    }
    try {
        auto play = playAudio(*card->exampleSentence, kRu);
        co_await whileAlive(this, std::move(play));
    } catch (...) {
        _setPlaying(false, QString());
        log(QStringLiteral("播放例句音频异常: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("音频播放异常，请稍后重试"));
    }
}

QCoro::Task<void> FlashcardAudioService::playAudio(QString text, QString language)
{
    if (text.isEmpty())
        co_return;
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // The running speech is stopped, and given 20 ms, before the new state is published, so the
    // new play does not overlap the old one.
    if (!co_await whileAlive(this, thenPause(speech->stop(), std::chrono::milliseconds(20))))
        co_return;
    // Set before speaking, so an automatic play that wakes from its delay meanwhile sees it and
    // gives way.
    _setPlaying(true, text);
    // The result has two levels: empty means the service is gone and no member may be touched,
    // while a contained false means the speech did not succeed.
    const auto played = co_await whileAlive(this, speech->speak(text, language, speech->rate()));
    if (!played)
        co_return;
    // The wait for the end is started but not awaited, so the caller is not held until the sound
    // is over.
    if (!*played)
        _setPlaying(false, QString());
    else
        _waitForTtsCompletion(text);
}

QCoro::Task<void> FlashcardAudioService::_waitForTtsCompletion(QString text)
{
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // The end is found by polling in two steps. Speech may not report itself as playing straight
    // away, so the start is awaited first; otherwise the first poll could take "not yet" for
    // "finished".
    bool started = false;
    for (int i = 0; i < startPolls && !started; ++i) {
        if (!co_await whileAlive(this, pauseFor(pollInterval)))
            co_return;
        started = speech->isPlaying();
    }
    if (started) {
        // The number of polls is capped, so the playing state ends even if the speech never
        // reports that it stopped.
        for (int i = 0; i < endPolls && speech->isPlaying(); ++i) {
            if (!co_await whileAlive(this, pauseFor(pollInterval)))
                co_return;
        }
    } else if (!co_await whileAlive(this, pauseFor(neverStartedWait))) {
        co_return;
    }
    // An older play never ends the state of a newer one.
    if (m_currentPlayingText == text)
        _setPlaying(false, QString());
}

QCoro::Task<void> FlashcardAudioService::stopAudio()
{
    log(QStringLiteral("停止音频播放"));
    bool alive = true;
    try {
        std::shared_ptr<LearningSpeech> speech = m_speech;
        // A false result skips both resets, here and at the end, as each of them writes to
        // members.
        alive = co_await whileAlive(this, speech->stop());
        if (alive) {
            _setPlaying(false, QString());
            log(QStringLiteral("音频播放已停止"));
        }
        co_return;
    } catch (...) {
        log(QStringLiteral("停止音频播放失败: ") + zf::errorText(std::current_exception()));
    }
    // Reached only after an exception, since the normal path has returned. A stop that failed
    // still clears the playing state, so the view does not stay stuck on it.
    if (alive)
        _setPlaying(false, QString());
}

void FlashcardAudioService::cancelPendingAutoPlay()
{
    // Requests still in their delay or preload find their number outdated and end. Speech that is
    // already sounding goes on; stopping it takes stopAudio.
    ++m_generation;
    // Forgetting the last word lets the same card play again at once, without being taken for a
    // repeat.
    m_lastAutoPlayTime.reset();
    m_lastAutoPlayWord.reset();
    log(QStringLiteral("取消所有待播放的自动播放请求，代次: %1").arg(m_generation));
}

// Gives false for an empty text, a failed preload or an exception, so a caller need not catch
// anything. Members are not used after the await.
QCoro::Task<bool> FlashcardAudioService::ensureAudioReady(FlashcardData card, bool useSentence)
{
    const QString text = spokenText(card, useSentence);
    if (text.isEmpty())
        co_return false;
    log(QStringLiteral("确保音频已预加载: ") + text);
    try {
        std::shared_ptr<LearningSpeech> speech = m_speech;
        auto preload = speech->preloadAudio(text, learningSpeechLanguage(text), speech->rate());
        const bool ready = co_await preload;
        log((ready ? QStringLiteral("音频预加载完成: ") : QStringLiteral("音频预加载失败: ")) + text);
        co_return ready;
    } catch (...) {
        log(QStringLiteral("确保音频准备异常: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<void> FlashcardAudioService::preloadAndEnsureNextCardReady(QList<FlashcardData> deck, int index)
{
    // An index of -1 is allowed and prepares the first card. With three cards, -1 to 1 have a next
    // card, and 2 is the last and does nothing.
    if (deck.isEmpty() || index >= deck.size() - 1 || index < -1)
        co_return;
    try {
        const FlashcardData next = deck.at(index + 1);
        // Copied before the first await, because m_speech may be gone by the time the example is
        // preloaded.
        std::shared_ptr<LearningSpeech> speech = m_speech;
        // The result is not looked at: the example is preloaded even when the word could not be.
        auto ready = ensureAudioReady(next, false);
        co_await ready;
        if (audioHasText(next.exampleSentence)) {
            auto example = speech->preloadAudio(*next.exampleSentence, kRu, speech->rate());
            co_await example;
        }
        log(QStringLiteral("下一个卡片音频已确保准备好: ") + next.word);
    } catch (...) {
        log(QStringLiteral("预加载下一个卡片异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> FlashcardAudioService::preloadAudios(QList<FlashcardData> deck)
{
    try {
        QList<QVariantMap> entries;
        // At most the first twelve cards, each giving up to two entries, so no more than 24 texts.
        // A shorter deck is taken whole, since mid stops at its end.
        for (const FlashcardData &card : deck.mid(0, 12)) {
            if (!card.word.isEmpty())
                entries.append({{QStringLiteral("text"), card.word}, {QStringLiteral("language"), learningSpeechLanguage(card.word)}});
            if (audioHasText(card.exampleSentence))
                entries.append({{QStringLiteral("text"), *card.exampleSentence}, {QStringLiteral("language"), kRu}});
        }
        auto *manager = zf::Container::instance().tryFind<TtsPreloadManager>();
        if (entries.isEmpty() || !manager)
            co_return;
        auto preload = manager->preloadLearningWords(entries, 5);
        co_await preload;
    } catch (...) {
        log(QStringLiteral("TTS预加载异常: ") + zf::errorText(std::current_exception()));
    }
}
