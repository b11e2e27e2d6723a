/*
 * Prepares speech audio for cards the learner has yet to reach, using coroutines that hold their
 * own copy of the deck. While the deck loads, the first word is awaited alone, then the next two
 * cards are fetched together through a shared speech object. Later moves go through the audio
 * service one card at a time, and a QPointer is tested again before each request because the
 * service may vanish during a wait.
 */
#include "flashcard_audio_ahead.h"

#include "clock.h"
#include "error_text.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"

#include <vector>

namespace {

const QString kTag = QStringLiteral("FlashcardController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

QCoro::Task<void> FlashcardAudioAhead::firstWord(std::shared_ptr<LearningSpeech> speech, QString word)
{
    const qint64 started = zf::Clock::instance().nowMs();
    // A false result or an exception ends in the log, so the awaiting deck load carries on without
    // this audio.
    try {
        auto preload = speech->preloadAudio(word, learningSpeechLanguage(word), speech->rate());
        const bool ready = co_await preload;
        const qint64 took = zf::Clock::instance().nowMs() - started;
        log((ready ? QStringLiteral("[关键优化] 第一个单词音频预加载成功，耗时: ")
                   : QStringLiteral("[关键优化] 第一个单词音频预加载失败，耗时: "))
            + QString::number(took) + QStringLiteral("ms"));
    } catch (...) {
        log(QStringLiteral("[关键优化] 第一个单词音频预加载异常: ") + zf::errorText(std::current_exception()));
    }
}

namespace {

// The preloads all start at once; the log line comes when the last has ended.
QCoro::Task<void> preloadTogether(std::shared_ptr<LearningSpeech> speech, QList<FlashcardData> cards)
{
    try {
        std::vector<QCoro::Task<bool>> preloads;
        for (const FlashcardData &card : cards) {
            preloads.push_back(speech->preloadAudio(card.word, learningSpeechLanguage(card.word), speech->rate()));
            if (card.exampleSentence && !card.exampleSentence->isEmpty())
                preloads.push_back(speech->preloadAudio(*card.exampleSentence, QStringLiteral("ru"), speech->rate()));
        }
        // The results are dropped: a preload that returns false still leads to the completion
        // line, and only an exception reaches the failure line.
        for (auto &preload : preloads)
            co_await preload;
        log(QStringLiteral("加载期间预加载后续卡片完成"));
    } catch (...) {
        log(QStringLiteral("加载期间预加载后续卡片失败: ") + zf::errorText(std::current_exception()));
    }
}

} // namespace

void FlashcardAudioAhead::nextTwoWhileLoading(std::shared_ptr<LearningSpeech> speech, QList<FlashcardData> deck)
{
    // mid() clips at the end: a deck of two yields one card, a deck of one yields none.
    const QList<FlashcardData> next = deck.mid(1, 2);
    zf::Clock::instance().microtask([speech, next] { preloadTogether(speech, next); });
}

QCoro::Task<void> FlashcardAudioAhead::following(QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck,
                                                 int from, int count)
{
    for (int b = from; b < from + count; ++b) {
        // The last card has no successor: with six cards and `from` 4, b = 4 runs and b = 5
        // returns.
        if (!audio || b >= deck.size() - 1)
            co_return;
        auto next = audio->preloadAndEnsureNextCardReady(deck, b);
        co_await next;
    }
}

QCoro::Task<void> FlashcardAudioAhead::afterSettling(QPointer<FlashcardAudioService> audio, QList<FlashcardData> deck,
                                                     int index, bool sentenceMode)
{
    for (int k = index + 1; k <= index + 2 && k < deck.size(); ++k) {
        if (!audio)
            co_return;
        auto ready = audio->ensureAudioReady(deck.at(k), sentenceMode);
        co_await ready;
    }
    // The service may have gone during the last wait; following() tests it before use.
    auto rest = following(audio, deck, index, 3);
    co_await rest;
}
