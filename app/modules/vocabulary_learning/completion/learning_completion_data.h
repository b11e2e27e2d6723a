#pragma once

#include <QMap>
#include <QString>

#include <chrono>
#include <functional>

// What a session page gives its completion screen: the counts and the buttons' actions.
struct LearningCompletionInputs
{
    using Action = std::function<void()>;

    // Words (or cards) of the session.
    int totalCount = 0;
    // What `totalCount` counts, under it on the statistics card; empty: "本次学习单词".
    QString countLabel;
    int correctCount = 0;
    int wrongCount = 0;
    // The percentage as the caller computes it; only passed on to sharing.
    double accuracy = 0;
    std::chrono::seconds studyDuration{0};
    bool isReview = false;
    Action onFinish;
    // Offered on a review only.
    Action onReviewAgain;
    // Offered on a learning session only.
    Action onLearnAgain;
    Action onAdjustTarget;
    // Empty: no share button.
    Action onShare;
};

// The completion record: the heading and encouraging line derived from the counts, then the
// inputs. The session pages fill it through create(); a page that shares the record itself sets
// `onShare` on a copy.
struct LearningCompletionData
{
    using Action = LearningCompletionInputs::Action;

    QString title;
    QString subtitle;
    int totalCount = 0;
    int correctCount = 0;
    int wrongCount = 0;
    double accuracy = 0;
    std::chrono::seconds studyDuration{0};
    bool isReview = false;
    Action onFinish;
    // Empty: no share button.
    Action onShare;
    Action onReviewAgain;
    Action onLearnAgain;
    Action onAdjustTarget;
    // What `totalCount` counts, under it on the statistics card; empty: "本次学习单词".
    QString countLabel;

    static LearningCompletionData create(LearningCompletionInputs inputs);

    // {"title", "subtitle"} for `correctCount` of `totalCount` words: the rate (0 for no words,
    // never the caller's accuracy) falls into a band at 90, 75 and 50 (each inclusive), and a
    // session of fewer than 20 words has its own lines.
    static QMap<QString, QString> _generateEncouragement(int correctCount, bool isReview, int totalCount);
};
