#pragma once

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// Fetches the speech of the two questions after the current one, one word at a time, while its
// generation stays valid and no fast switching is under way; a newer generation ends the chain at
// its next check.
class TraditionalLearningAudioPreloader
{
public:
    using Words = std::function<QList<LearningWordData>()>;
    using GenerationCheck = std::function<bool(int generation)>;

    explicit TraditionalLearningAudioPreloader(std::shared_ptr<LearningSpeech> speech) : m_speech(std::move(speech)) {}

    // `words` is read afresh at every step: a slash may shrink the list meanwhile.
    QCoro::Task<void> dynamicPreloadWords(Words words, int currentIndex, std::function<bool()> isFastSwitching,
                                          int generation, GenerationCheck isValid);
    // True when the word's audio is ready and the generation still holds.
    QCoro::Task<bool> preloadWordImmediately(LearningWordData word, int generation, GenerationCheck isValid);

private:
    std::shared_ptr<LearningSpeech> m_speech;
};
