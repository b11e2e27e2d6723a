#pragma once

#include <QString>
#include <QVariantMap>

// Why a learning session has no words. A session holds it as an optional value: absent while it
// loads or while it has words. Pages get its number (the order below).
enum class LearningEmptyReason {
    // The book's goal for today is reached.
    dailyGoalCompleted,
    // No review is due.
    noReviewContent,
    // The book has nothing to learn.
    noLearningContent,
    // The load failed, or the server answered with a code none of the others covers.
    unknown,
};

// The icons of the reasons' empty pages, drawn in the primary colour: a flag in a circle for the
// reached goal, a calendar when nothing is due, an open book when nothing is new, network off
// when the load failed.
inline const QString emptyGoalIcon = QStringLiteral("flag_circle");
inline const QString emptyNoReviewIcon = QStringLiteral("calendar_today");
inline const QString emptyNoContentIcon = QStringLiteral("menu_book");
inline const QString emptyLoadFailedIcon = QStringLiteral("wifi_off");

// The empty state of a session whose book reached today's goal (type 0): its title, the subtitle
// that suggests a review, the review button and the way to the goal's setting.
inline QVariantMap dailyGoalReachedState()
{
    return {{QStringLiteral("type"), 0},
            {QStringLiteral("icon"), emptyGoalIcon},
            {QStringLiteral("title"), QStringLiteral("今日学习目标已完成")},
            {QStringLiteral("subtitle"), QStringLiteral("您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗")},
            {QStringLiteral("primaryButtonText"), QStringLiteral("先去复习")},
            {QStringLiteral("hasAdjustTarget"), true}};
}
