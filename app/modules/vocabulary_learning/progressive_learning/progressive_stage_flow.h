#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class LearningSpeech;
class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;
class ProgressiveLearningStageService;
class ProgressiveMatchingHelper;
class ProgressiveQuestions;
struct ProgressiveSessionState;

// The stages of a progressive session's groups: entering a stage (passing over the ones to skip,
// publishing its question or board, auto-playing the word), moving on to the next word of a stage
// and to the next stage once it is done, the next group once a group is done, and the word-detail
// self-assessment. When the last group is done it says `finished`; the session's end is its owner's.
// Delayed steps hold a guard on the flow and do nothing once it is gone.
class ProgressiveStageFlow : public QObject
{
    Q_OBJECT

public:
    // A further self-assessment is ignored this long after one.
    static constexpr std::chrono::milliseconds choiceBlock{300};

    ProgressiveStageFlow(ProgressiveSessionState &state, ProgressiveQuestions &questions,
                         ProgressiveLearningStageService &stages, ProgressiveLearningAudioService &audio,
                         ProgressiveLearningDataService &data, ProgressiveMatchingHelper *matching,
                         std::shared_ptr<LearningSpeech> speech);

    // Takes the current group's stage and position, passing over the stages to skip; the group's
    // end when it reaches `completed`, else the stage's question a moment later and auto-play.
    void updateCurrentStage();
    void prepareFor(LearningStage stage);
    void autoPlayIfStageSupports(std::chrono::milliseconds delay = std::chrono::milliseconds(100));
    // The next word of the stage, then `whileInStage` while the stage has words left; else the
    // next stage.
    void moveToNextWord(ProgressiveLearningGroup &group, const std::function<void()> &whileInStage);
    // The next group, or the end of the session.
    void handleGroupCompletion();
    void handleWordDetailChoice(UserChoice choice);

signals:
    void changed();
    // Every group is done: the state says so and the questions are dropped.
    void finished();

private:
    // A word whose question cannot be made is passed over.
    void _skipUnpreparedWord(LearningStage stage);

    ProgressiveSessionState &m_state;
    ProgressiveQuestions &m_questions;
    ProgressiveLearningStageService &m_stages;
    ProgressiveLearningAudioService &m_audio;
    ProgressiveLearningDataService &m_data;
    ProgressiveMatchingHelper *m_matching;
    std::shared_ptr<LearningSpeech> m_speech;
    // Fake-clock milliseconds until which a further self-assessment is ignored.
    qint64 m_choiceBlockedUntil = 0;
};
