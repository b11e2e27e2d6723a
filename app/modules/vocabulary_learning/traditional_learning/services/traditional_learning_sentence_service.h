#pragma once

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/sentence_reconstruction_data.h"

#include "clock.h"

#include <functional>
#include <optional>

// The sentence step after an answered question: the word's example sentence, cut at its spaces
// into words to put back in order. Practice only: nothing of it reaches the answer records.
// Every exercise has its own number, so a late close of one step never touches a newer one.
class TraditionalLearningSentenceService
{
public:
    static constexpr auto closeDelay = std::chrono::seconds(2);

    TraditionalLearningSentenceService() = default;
    ~TraditionalLearningSentenceService() { m_closeTimer.cancel(); }
    TraditionalLearningSentenceService(const TraditionalLearningSentenceService &) = delete;
    TraditionalLearningSentenceService &operator=(const TraditionalLearningSentenceService &) = delete;

    // Called whenever one of the three fields changes.
    std::function<void()> onChanged;

    bool showSentenceReconstruction() const { return m_show; }
    const std::optional<SentenceReconstructionData> &currentSentenceData() const { return m_data; }
    const std::optional<SentenceReconstructionResult> &lastSentenceResult() const { return m_result; }
    // The number of the exercise on screen; 0 while none is.
    int exerciseNumber() const { return m_data ? m_number : 0; }

    // Shows the exercise of `word`; false (nothing shown) when it has no example sentence or the
    // start fails.
    bool startSentenceReconstruction(const LearningWordData &word);
    // Keeps the result and closes the step 2 seconds later, then calls `done` (at once when keeping
    // it fails); when the step has been closed or replaced meanwhile, neither happens.
    void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result, std::function<void()> done);
    // Closes the step at once, then calls `done`.
    void skipSentenceReconstruction(std::function<void()> done);
    // Clears the step when exercise `number` is still the one shown.
    void closeIfCurrent(int number);
    // Clears the step without a callback.
    void dispose();

    // The exercise of sentence `sentence`: cut at every single space, empty pieces dropped, the
    // others trimmed and numbered from 0; punctuation stays on the word it touches.
    static SentenceReconstructionData buildExercise(const QString &sentence, const QString &translation);

private:
    // Clears the step; a failure on the way is logged and the callback still runs.
    void _close(const std::function<void()> &done);
    // The three fields cleared and the close timer stopped, without a notice.
    void _clearFields();

    bool m_show = false;
    std::optional<SentenceReconstructionData> m_data;
    std::optional<SentenceReconstructionResult> m_result;
    int m_number = 0;
    zf::TimerHandle m_closeTimer;
};
