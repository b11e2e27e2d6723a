/*
 * Connects the other features' own settings interfaces to the study settings, so that those
 * features need not know the controller. A read goes from an adapter to
 * StudySettingsReaders::boolValue(), which asks the registered store or, without one, the stored
 * values. Changes travel the other way: from the store through `changed` of the single readers
 * object to the `changed` of each adapter. install() sets this up and may run before a store
 * exists; attach() joins the store later.
 */
#include "study_settings_readers.h"

#include "study_settings_controller.h"

#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "modules/favorites/word_note_setting.h"
#include "modules/listening_training/listening_study_settings.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "global/services/user_manager.h"

#include "container.h"

namespace {

// Keeps no values of its own: each getter asks again, so an answer cannot go stale between two
// signals. There is no Q_OBJECT because `changed` belongs to the interface and is only re-emitted
// here.
class StoreLearningSettings : public LearningStudySettings
{
public:
    StoreLearningSettings()
    {
        connect(&StudySettingsReaders::instance(), &StudySettingsReaders::changed, this, &LearningStudySettings::changed);
    }
    bool isMorphologyAnalysisEnabled() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("morphologyAnalysisEnabled"));
    }
    bool isPronunciationSharingEnabled() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("pronunciationSharingEnabled"));
    }
    bool isProgressivePreviewTranslationHidden() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("progressivePreviewTranslationHidden"));
    }
    bool isFlashcardWrongWordsReviewEnabled() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("flashcardWrongWordsReviewEnabled"));
    }
    bool isFollowReadingEnabled() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("followReadingEnabled"));
    }
};

class StoreDictionarySettings : public DictionaryStudySettings
{
public:
    StoreDictionarySettings()
    {
        connect(&StudySettingsReaders::instance(), &StudySettingsReaders::changed, this, &DictionaryStudySettings::changed);
    }
    bool isRootAnalysisEnabled() const override { return StudySettingsReaders::boolValue(QStringLiteral("rootAnalysisEnabled")); }
    bool isQianyiXTabEnabled() const override { return StudySettingsReaders::boolValue(QStringLiteral("qianyiXTabEnabled")); }
    bool isBkrsTabEnabled() const override { return StudySettingsReaders::boolValue(QStringLiteral("bkrsTabEnabled")); }
    bool isCaseRelationEnabled() const override { return StudySettingsReaders::boolValue(QStringLiteral("caseRelationEnabled")); }
};

class StoreListeningSettings : public ListeningStudySettings
{
public:
    StoreListeningSettings()
    {
        connect(&StudySettingsReaders::instance(), &StudySettingsReaders::changed, this, &ListeningStudySettings::changed);
    }
    bool isListeningSpellingModeMeaning() const override
    {
        return StudySettingsReaders::boolValue(QStringLiteral("listeningSpellingModeMeaning"));
    }
};

} // namespace

StudySettingsReaders &StudySettingsReaders::instance() { return zf::Container::instance().service<StudySettingsReaders>(); }

bool StudySettingsReaders::boolValue(const QString &name)
{
    // The store is looked up on each call, so readers switch between the live and the stored
    // values without being told which one is in use.
    if (const StudySettingsController *store = StudySettingsController::registered())
        return store->boolValue(name);
    return StudySettingsController::storedValue(name).toBool();
}

void StudySettingsReaders::attach(StudySettingsController *store)
{
    // `m_store` is a QPointer and turns null when its store is destroyed, so a dead store is never
    // disconnected below.
    if (m_store == store)
        return;
    // Drops both connections made below; otherwise a replaced store would go on triggering
    // `changed`.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (store) {
        connect(store, &StudySettingsController::settingsChanged, this, &StudySettingsReaders::changed);
        connect(store, &QObject::destroyed, this, &StudySettingsReaders::changed);
    }
    emit changed();
}

void StudySettingsReaders::install()
{
    auto &container = zf::Container::instance();
    StudySettingsReaders &readers = instance();
    container.put<LearningStudySettings>(std::make_unique<StoreLearningSettings>());
    container.put<DictionaryStudySettings>(std::make_unique<StoreDictionarySettings>());
    container.put<ListeningStudySettings>(std::make_unique<StoreListeningSettings>());
    // This names the Q_PROPERTY of the readers object, not the setting's key, which is
    // "wordNoteEnabled"; renaming the property means changing this string too.
    WordNoteSetting::instance().follow(&readers, "isWordNoteEnabled");
    // Without a store the readers answer the stored values of whoever is signed in now.
    QObject::connect(&UserManager::_instance().userInfo, &zf::ObservableObject::valueChanged, &readers,
                     &StudySettingsReaders::changed, Qt::UniqueConnection);
    // The lambda reads the setting when it is called, not now, so a store registered after
    // install() is still the one asked.
    VocabularyController::defaultPreviewPageSetting() = [] {
        return std::optional<bool>(StudySettingsReaders::boolValue(QStringLiteral("previewPageEnabled")));
    };
}
