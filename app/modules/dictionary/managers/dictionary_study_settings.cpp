/*
 * Looks the settings object up in the container at each read and caches nothing, so a later
 * registration or a changed value counts from the next call.
 */
#include "dictionary_study_settings.h"

#include "container.h"

const DictionaryStudySettings *DictionaryStudySettings::registered()
{
    return zf::Container::instance().tryFind<DictionaryStudySettings>();
}

bool DictionaryStudySettings::rootAnalysisEnabled()
{
    const auto *settings = registered();
    // The default stands in only for a missing object; a registered object's own false is kept.
    return settings ? settings->isRootAnalysisEnabled() : defaultRootAnalysisEnabled;
}

bool DictionaryStudySettings::qianyiXTabEnabled()
{
    const auto *settings = registered();
    return settings ? settings->isQianyiXTabEnabled() : defaultQianyiXTabEnabled;
}

bool DictionaryStudySettings::bkrsTabEnabled()
{
    const auto *settings = registered();
    return settings ? settings->isBkrsTabEnabled() : defaultBkrsTabEnabled;
}

bool DictionaryStudySettings::caseRelationEnabled()
{
    const auto *settings = registered();
    return settings ? settings->isCaseRelationEnabled() : defaultCaseRelationEnabled;
}
