#pragma once

#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/services/distractor/distractor_generator_service.h"

#include <QList>

// The options of an ordinary choice question: the correct translation, the server's distractors,
// translations of the session's other words when those are too few, placeholders when still too
// few; at least four, exactly one correct, shuffled.
class LearningOptionsBuilderService
{
public:
    QList<LearningOption> buildOptionsForWord(const QList<LearningWordData> &sessionWords,
                                              const LearningWordData &word) const;

private:
    // The word-book generator (not the games' one of the same name).
    ::DistractorGeneratorService m_distractorGenerator;
};
