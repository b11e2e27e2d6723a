/*
 * Reads study settings with a default for each failure and implements the variant held in memory.
 * The static readers hand readSetting() a getter, a default and a log prefix; a missing object or
 * a throwing getter ends in that default. The FixedLearningStudySettings setters pass their field
 * and the one shared changed signal to assignIfChanged, so a listener has to read again the
 * settings it uses.
 */
#include "learning_study_settings.h"

#include "base/controller/assign_if_changed.h"

#include "utils/log_utils.h"

#include "container.h"

#include <exception>

namespace {

// A setting of `settings`, or `fallback` when there are none or reading fails in any way (a
// store that throws something other than a standard exception counts as failing too).
bool readSetting(const LearningStudySettings *settings, bool (LearningStudySettings::*read)() const, bool fallback,
                 const QString &failure)
{
    if (!settings)
        return fallback;
    try {
        // The getters are virtual, so the call through the member pointer reaches the override of
        // the actual object, even for the pure virtual ones.
        return (settings->*read)();
    } catch (const std::exception &error) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), failure + QString::fromUtf8(error.what()));
    } catch (...) {
        LogUtils::printLog(QStringLiteral("LearningStudySettings"), failure + QStringLiteral("未知错误"));
    }
    return fallback;
}

} // namespace

LearningStudySettings *LearningStudySettings::registered()
{
    return zf::Container::instance().tryFind<LearningStudySettings>();
}

// An explicit null means no settings and gives the default; only the overload without arguments
// looks in the container.
bool LearningStudySettings::morphologyAnalysisEnabled(const LearningStudySettings *settings)
{
    return readSetting(settings, &LearningStudySettings::isMorphologyAnalysisEnabled, defaultMorphologyAnalysisEnabled, QStringLiteral("读取形态学分析设置失败: "));
}

bool LearningStudySettings::pronunciationSharingEnabled(const LearningStudySettings *settings)
{
    return readSetting(settings, &LearningStudySettings::isPronunciationSharingEnabled, defaultPronunciationSharingEnabled, QStringLiteral("读取发音分享设置失败: "));
}

// The default here is false, unlike the other four: without readable settings the translation is
// not hidden.
bool LearningStudySettings::progressivePreviewTranslationHidden(const LearningStudySettings *settings)
{
    return readSetting(settings, &LearningStudySettings::isProgressivePreviewTranslationHidden, defaultProgressivePreviewTranslationHidden, QStringLiteral("读取预览隐藏翻译设置失败: "));
}

// The constructor has no parameter for this one, so it starts at its default and changes only
// here.
void FixedLearningStudySettings::setProgressivePreviewTranslationHidden(bool value)
{
    assignIfChanged(this, m_previewTranslationHidden, value, &FixedLearningStudySettings::changed);
}

bool LearningStudySettings::flashcardWrongWordsReviewEnabled(const LearningStudySettings *settings)
{
    return readSetting(settings, &LearningStudySettings::isFlashcardWrongWordsReviewEnabled, defaultFlashcardWrongWordsReviewEnabled, QStringLiteral("读取闪卡错题复习设置失败: "));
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
    return readSetting(settings, &LearningStudySettings::isFollowReadingEnabled, defaultFollowReadingEnabled, QStringLiteral("读取跟读测评设置失败: "));
}

// Also absent from the constructor, so settings with follow reading off need this call.
void FixedLearningStudySettings::setFollowReadingEnabled(bool value)
{
    assignIfChanged(this, m_followReading, value, &FixedLearningStudySettings::changed);
}
