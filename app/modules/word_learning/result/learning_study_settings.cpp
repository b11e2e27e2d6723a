#include "learning_study_settings.h"

#include "base/controller/assign_if_changed.h"

#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <exception>

LearningStudySettings *LearningStudySettings::registered()
{
    return zf::Container::instance().tryFind<LearningStudySettings>();
}

bool LearningStudySettings::morphologyAnalysisEnabled(const LearningStudySettings *settings)
{
    try {
        return settings ? settings->isMorphologyAnalysisEnabled() : defaultMorphologyAnalysisEnabled;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), QStringLiteral("读取形态学分析设置失败: ") + zf::errorText(std::current_exception()));
        return defaultMorphologyAnalysisEnabled;
    }
}

bool LearningStudySettings::pronunciationSharingEnabled(const LearningStudySettings *settings)
{
    try {
        return settings ? settings->isPronunciationSharingEnabled() : defaultPronunciationSharingEnabled;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), QStringLiteral("读取发音分享设置失败: ") + zf::errorText(std::current_exception()));
        return defaultPronunciationSharingEnabled;
    }
}

bool LearningStudySettings::progressivePreviewTranslationHidden(const LearningStudySettings *settings)
{
    try {
        return settings ? settings->isProgressivePreviewTranslationHidden() : defaultProgressivePreviewTranslationHidden;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), QStringLiteral("读取预览隐藏翻译设置失败: ") + zf::errorText(std::current_exception()));
        return defaultProgressivePreviewTranslationHidden;
    }
}

void FixedLearningStudySettings::setProgressivePreviewTranslationHidden(bool value)
{
    assignIfChanged(this, m_previewTranslationHidden, value, &FixedLearningStudySettings::changed);
}

bool LearningStudySettings::flashcardWrongWordsReviewEnabled(const LearningStudySettings *settings)
{
    try {
        return settings ? settings->isFlashcardWrongWordsReviewEnabled() : defaultFlashcardWrongWordsReviewEnabled;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), QStringLiteral("读取闪卡错题复习设置失败: ") + zf::errorText(std::current_exception()));
        return defaultFlashcardWrongWordsReviewEnabled;
    }
}

void FixedLearningStudySettings::setMorphologyAnalysisEnabled(bool value)
{
    assignIfChanged(this, m_morphology, value, &FixedLearningStudySettings::changed);
}

void FixedLearningStudySettings::setPronunciationSharingEnabled(bool value)
{
    assignIfChanged(this, m_sharing, value, &FixedLearningStudySettings::changed);
}

void FixedLearningStudySettings::setFlashcardWrongWordsReviewEnabled(bool value)
{
    assignIfChanged(this, m_flashcardWrongWordsReview, value, &FixedLearningStudySettings::changed);
}

bool LearningStudySettings::followReadingEnabled(const LearningStudySettings *settings)
{
    try {
        return settings ? settings->isFollowReadingEnabled() : defaultFollowReadingEnabled;
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), QStringLiteral("读取跟读测评设置失败: ") + zf::errorText(std::current_exception()));
        return defaultFollowReadingEnabled;
    }
}

void FixedLearningStudySettings::setFollowReadingEnabled(bool value)
{
    assignIfChanged(this, m_followReading, value, &FixedLearningStudySettings::changed);
}
