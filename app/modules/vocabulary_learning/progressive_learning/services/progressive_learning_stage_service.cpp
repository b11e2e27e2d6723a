/*
 * Decides whether a group passes over a stage it is entering. The fixed stages are let through
 * first, then the learner's switches are asked, then the group's word list, and each skip logs its
 * reason. It keeps no state, so a changed switch counts from the next stage on.
 */
#include "progressive_learning_stage_service.h"

#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "container.h"

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningStageService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Without an SpService the default applies; both callers pass false, so the stage is then kept.
bool userSwitch(const QString &name, bool defaultValue)
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        return defaultValue;
    return sp->getBool(UserManager::_instance().getUserid() + name, defaultValue);
}

QString emptyStageLog(LearningStage stage)
{
    switch (stage) {
    case LearningStage::listening:
        return QStringLiteral("听音选词阶段没有需要学习的单词，直接跳过");
    case LearningStage::multipleChoice:
        return QStringLiteral("四选一阶段没有需要学习的单词，直接跳过");
    case LearningStage::reviewWrong:
        return QStringLiteral("四选一回顾阶段没有需要复习的单词，直接跳过");
    case LearningStage::spelling:
        return QStringLiteral("拼写阶段没有需要学习的单词（所有单词都选择熟悉），直接跳过进入例句填空");
    case LearningStage::reviewSpellingWrong:
        return QStringLiteral("拼写回顾阶段没有需要复习的单词，直接跳过");
    case LearningStage::sentenceFill:
        return QStringLiteral("例句填空阶段没有需要学习的单词，直接跳过");
    case LearningStage::matching:
        return QStringLiteral("对对碰阶段没有需要学习的单词，直接跳过");
    // shouldSkipStage returns before asking about these two, so they have no text.
    case LearningStage::wordDetail:
    case LearningStage::completed:
        break;
    }
    return QString();
}

} // namespace

bool ProgressiveLearningStageService::shouldSkipSpellingStage() const
{
    return userSwitch(QStringLiteral("progressiveSpellingSkipped"), false);
}

bool ProgressiveLearningStageService::shouldSkipSentenceReconstructionStage() const
{
    return userSwitch(QStringLiteral("progressiveSentenceReconstructionSkipped"), false);
}

bool ProgressiveLearningStageService::shouldSkipStage(LearningStage stage, ProgressiveLearningGroup &group) const
{
    // These two are entered even when the group has no words for them.
    if (stage == LearningStage::wordDetail || stage == LearningStage::completed)
        return false;
    // Asked before the word list, so a switched-off stage is skipped even with words waiting.
    if (stage == LearningStage::spelling && shouldSkipSpellingStage()) {
        log(QStringLiteral("用户设置跳过拼写阶段，直接进入例句填空"));
        return true;
    }
    if (stage == LearningStage::sentenceFill && shouldSkipSentenceReconstructionStage()) {
        log(QStringLiteral("用户设置跳过例句重组阶段，直接进入对对碰"));
        return true;
    }
    // The list follows the group's own current stage, not the `stage` argument, so the group must
    // already have moved to it.
    if (group.getWordsForCurrentStage()->isEmpty()) {
        log(emptyStageLog(stage));
        return true;
    }
    return false;
}
