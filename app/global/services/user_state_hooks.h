#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

// What features built elsewhere contribute to sign-in and sign-out. Each feature fills its
// entries; an empty entry, or one answering false, means there was nothing registered to act on.
// Controllers are removed with an ordinary (not forced) remove, which runs their close hook;
// `AuthService::containerRemover<T>()` makes such an entry. One instance lives in the service
// container.
struct UserStateHooks
{
    // VocabularyController::refreshData, awaited.
    std::function<QCoro::Task<bool>()> refreshVocabulary;
    // VocabularyController::resetForUserSwitch.
    std::function<bool()> resetVocabulary;
    // StudySettingsController::reloadSettingsForNewUser.
    std::function<bool()> reloadStudySettings;
    std::function<bool()> removeStudySettingsController;
    // LeaderboardService::clearAllCache, not awaited, for the user who is signing out.
    std::function<void(const QString &userId)> clearLeaderboardCache;
    std::function<bool()> removeLearningRecordController;
    std::function<bool()> removeFavoriteWordsController;
    std::function<bool()> removeLearningStatisticsController;
};
