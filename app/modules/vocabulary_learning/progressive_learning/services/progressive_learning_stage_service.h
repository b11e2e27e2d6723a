#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"

// Whether a group's stage is passed over when the group enters it: a stage without words, and
// the spelling and sentence stages when the learner switched them off. Reads the per-user
// switches each time a stage is entered.
class ProgressiveLearningStageService
{
public:
    bool shouldSkipStage(LearningStage stage, ProgressiveLearningGroup &group) const;
    // "progressiveSpellingSkipped", default false.
    bool shouldSkipSpellingStage() const;
    // "progressiveSentenceReconstructionSkipped", default false.
    bool shouldSkipSentenceReconstructionStage() const;
};
