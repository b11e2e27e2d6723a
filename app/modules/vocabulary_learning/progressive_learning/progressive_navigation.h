#pragma once

#include "base/controller/while_alive.h"
#include "modules/vocabulary/models/progressive_learning_data.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>

class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;
class ProgressiveStageFlow;
struct ProgressiveSessionState;

// The learner's moves through a progressive session: the previous and next word of a stage (one
// move at a time, the audio stopped and the next word's made ready), skipping a word, slashing
// the current word from the book, and the session started afresh on the same words. Coroutines
// hold a guard on the navigation and stop once it is gone.
class ProgressiveNavigation : public QObject
{
    Q_OBJECT

public:
    // A word move stays busy this long after it is done.
    static constexpr std::chrono::milliseconds moveTail{300};
    // The pause between the audio's stop and the move.
    static constexpr std::chrono::milliseconds moveSettle{50};

    ProgressiveNavigation(ProgressiveSessionState &state, ProgressiveStageFlow &stages, ProgressiveLearningAudioService &audio,
                          ProgressiveLearningDataService &data);

    QCoro::Task<void> goToPreviousWord();
    QCoro::Task<void> goToNextWord();
    // Steps on to the next word (the next stage after the last); dropped while a move between
    // words has started and not yet moved.
    void skipCurrentWord();
    QCoro::Task<void> slashCurrentWord();
    // Every group anew from its words (no results), from the first group.
    void restartLearning();
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveLearningWordPtr word);

signals:
    void changed();
    // A slash is about to take the current word of `stage` out of its group.
    void wordSlashed(LearningStage stage);

private:
    QCoro::Task<void> _navigateToWord(bool forward);
    void _skipCurrentWord();

    ProgressiveSessionState &m_state;
    ProgressiveStageFlow &m_stages;
    ProgressiveLearningAudioService &m_audio;
    ProgressiveLearningDataService &m_data;
    // A slash is on its way (its dialog or its request).
    bool m_isSlashing = false;
    // A move between words has started (its speech stop and settle) and not yet moved.
    bool m_isMoving = false;
    // The move whose word is spoken once its audio is ready: a skip or a slash meanwhile brings
    // (and speaks) a word of its own, and the earlier move then speaks nothing.
    LatestRequest m_wordMoves;
};
