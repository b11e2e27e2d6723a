/*
 * Loads speech ahead of the learner, awaiting each word before starting the next.
 * dynamicPreloadWords() works out the range and calls preloadWordImmediately() for each position,
 * checking the generation before and after every await because the session may have moved on
 * meanwhile. A word that fails is logged and the chain goes on to the next. Exceptions end in the
 * log and do not reach the awaiting caller. The object has to outlive the chain, which uses its
 * members after each await.
 */
#include "traditional_learning_audio_preloader.h"

#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("AudioPreloader");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

QCoro::Task<void> TraditionalLearningAudioPreloader::dynamicPreloadWords(Words words, int currentIndex,
                                                                         std::function<bool()> isFastSwitching,
                                                                         int generation, GenerationCheck isValid)
{
    try {
        const qsizetype count = words().size();
        if (count == 0 || !isValid(generation))
            co_return;
        // `end` is exclusive. At index 4 of 10 words the range is 5 to 6; at index 4 of 6 the
        // clamp leaves only 5; index -1 loads the first two.
        const int end = int(std::clamp<qsizetype>(currentIndex + 3, 0, count));
        const int start = currentIndex + 1;
        if (start >= count)
            co_return;
        log(QStringLiteral("动态预加载音频: 位置 %1 到 %2").arg(start).arg(end - 1));
        for (int position = start; position < end; ++position) {
            if (!isValid(generation))
                co_return;
            if (isFastSwitching()) {
                log(QStringLiteral("检测到快速切换，中断预加载"));
                co_return;
            }
            const QList<LearningWordData> now = words();
            if (position >= now.size())
                break;
            auto preload = preloadWordImmediately(now.at(position), generation, isValid);
            co_await preload;
            if (!isValid(generation))
                co_return;
        }
        log(QStringLiteral("动态预加载完成"));
    } catch (...) {
        log(QStringLiteral("动态预加载异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<bool> TraditionalLearningAudioPreloader::preloadWordImmediately(LearningWordData word, int generation,
                                                                            GenerationCheck isValid)
{
    try {
        if (!m_speech)
            co_return false;
        const QString language = learningSpeechLanguage(word.word);
        if (!isValid(generation)) {
            log(QStringLiteral("[代次过期] 取消预加载: ") + word.word);
            co_return false;
        }
        // The local pointer keeps the speech object alive while the coroutine is suspended.
        std::shared_ptr<LearningSpeech> speech = m_speech;
        auto preload = speech->preloadAudio(word.word, language, speech->rate());
        const bool ready = co_await preload;
        // Audio that arrives after the generation changed is reported as not ready, even if the
        // download itself succeeded.
        if (!isValid(generation)) {
            log(QStringLiteral("[代次过期] 预加载完成后取消: ") + word.word);
            co_return false;
        }
        log((ready ? QStringLiteral("预加载成功: ") : QStringLiteral("预加载失败: ")) + word.word);
        co_return ready;
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()), kTag + QStringLiteral(".preloadWordImmediately"));
        co_return false;
    }
}
