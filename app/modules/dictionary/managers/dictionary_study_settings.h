#pragma once

#include <QObject>

// The per-user study settings the dictionary reads. Whoever holds those settings registers an
// implementation in the service container (and emits `changed` when one of them changes); while
// none is registered every reader takes the defaults below.
class DictionaryStudySettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DictionaryStudySettings() override = default;
    virtual bool isRootAnalysisEnabled() const = 0;
    virtual bool isQianyiXTabEnabled() const = 0;
    virtual bool isBkrsTabEnabled() const = 0;
    // The case-government card under a word in the learning views.
    virtual bool isCaseRelationEnabled() const { return defaultCaseRelationEnabled; }

    static constexpr bool defaultRootAnalysisEnabled = false;
    static constexpr bool defaultQianyiXTabEnabled = true;
    static constexpr bool defaultBkrsTabEnabled = true;
    static constexpr bool defaultCaseRelationEnabled = true;

    // The registered settings, or null.
    static const DictionaryStudySettings *registered();
    static bool rootAnalysisEnabled();
    static bool qianyiXTabEnabled();
    static bool bkrsTabEnabled();
    static bool caseRelationEnabled();

signals:
    void changed();
};
