/*
 * Looks the study settings up in the service container on each call and falls back to asking by
 * sound.
 */
#include "listening_study_settings.h"

#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <exception>

ListeningStudySettings *ListeningStudySettings::registered()
{
    return zf::Container::instance().tryFind<ListeningStudySettings>();
}

bool ListeningStudySettings::spellingModeMeaning()
{
    try {
        const ListeningStudySettings *settings = registered();
        return settings && settings->isListeningSpellingModeMeaning();
    } catch (...) {
        // A failed read is logged here, so auto-play can ask without handling exceptions.
        LogUtils::printLog(QStringLiteral("ListeningStudySettings"), QStringLiteral("读取听写模式设置失败: ") + zf::errorText(std::current_exception()));
        return false;
    }
}
