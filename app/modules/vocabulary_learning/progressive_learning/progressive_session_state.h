#pragma once

#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

class ProgressiveLearningDataService;

// What every part of a progressive session works on: the day's groups, the current group, its
// stage and word position, and the session's modes. The current group is the source of truth for
// stage and word position; `currentStage` and `currentWordIndex` are copies. Words are replaced by
// copies, never changed in place.
struct ProgressiveSessionState
{
    QString vocabularyBookId;
    bool isReviewMode = false;
    bool isPracticeMode = false;
    int dailyGoal = 20;
    int wordsPerGroup = 5;
    std::vector<ProgressiveLearningGroup> groups;
    int currentGroupIndex = 0;
    bool isCompleted = false;
    LearningStage currentStage = LearningStage::wordDetail;
    int currentWordIndex = 0;
    std::optional<LearningEmptyReason> emptyReason;
    // A word move or an answer under way: further taps are ignored until it is done.
    bool isProcessing = false;

    ProgressiveLearningGroup *currentGroup();
    const ProgressiveLearningGroup *currentGroup() const;
    ProgressiveLearningWordPtr currentWord();
    ProgressiveLearningWordPtr currentWord() const;
    void syncCurrentWordIndex(const ProgressiveLearningGroup &group) { currentWordIndex = group.currentWordIndex; }
    // Puts a copy of `word` with `changes` in its place in the current group and notes it for the
    // next upload (never in a practice pass); the copy, or null when the word is not in the group.
    ProgressiveLearningWordPtr replaceWord(const ProgressiveLearningWordPtr &word, const ProgressiveWordResults &changes,
                                           ProgressiveLearningDataService &data);

    // The views' reading of the state.
    bool canSlash() const { return !isCompleted && !groups.empty(); }
    QString groupProgressText() const;
    bool swipeEnabled() const;
    QVariantMap currentWordMap() const;
    QString wordKey() const;
    // {"total", "correct", "wrong", "accuracy"} over every word of the session.
    QVariantMap completionStatistics() const;
    // `know` is right; any other word is right when at least one multiple-choice, spelling or
    // matching result is set and at least 70 % of those set are true.
    static bool isWordCorrectForDisplay(const ProgressiveLearningWord &word);
    static QString stageTitleOf(LearningStage stage);
};
