#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace zf {
class Binding;
}

// One persisted study setting: its key suffix, its kind and the three values of its life (right
// after construction, when nothing is stored, after a reset; `keptOnReset` leaves it as it is),
// and the success toast of its changer ("" for none): `prefix` + `onText`/`offText`, or the
// bare texts when the prefix is empty.
struct StudySetting
{
    enum Kind { boolean, integer, text };
    const char *name;
    Kind kind;
    QVariant built;
    QVariant fallback;
    QVariant reset;
    bool keptOnReset = false;
    QString prefix{};
    QString onText{};
    QString offText{};
};

// One of the page's three categories.
struct StudySettingCategory
{
    QString icon;
    QString title;
    QString description;
};

// One step of the cache clearing: it runs only while `guard` answers true (none: always), counts
// when `run` returns without an error, and logs `success` (when not empty) or `failure` + the
// error.
struct CacheClearingStep
{
    std::function<bool()> guard;
    std::function<QCoro::Task<void>()> run;
    QString success;
    QString failure;
};

// The signed-in user's study settings: thirty values kept in memory and in the preferences store
// under the user's id (the installation id while nobody is signed in) followed by the setting's
// name, a contract with the readers that take the stored keys themselves. The same object holds
// the settings page's categories and its chosen category, forwards the reminder and badge switches
// to their services and clears the application's caches. Every change writes all thirty keys.
class StudySettingsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered in the service container")
    Q_PROPERTY(QVariantMap values READ values NOTIFY settingsChanged)
    Q_PROPERTY(bool isWordNoteEnabled READ isWordNoteEnabled NOTIFY settingsChanged)
    Q_PROPERTY(int selectedCategoryIndex READ selectedCategoryIndex WRITE setSelectedCategoryIndex NOTIFY
                   selectedCategoryIndexChanged)
    // The three categories, roles icon, title and description.
    Q_PROPERTY(QAbstractItemModel *categories READ categoryModel CONSTANT)
    Q_PROPERTY(bool hasStudyReminder READ hasStudyReminder NOTIFY servicesChanged)
    Q_PROPERTY(bool studyReminderEnabled READ studyReminderEnabled NOTIFY servicesChanged)
    Q_PROPERTY(int studyReminderHour READ studyReminderHour NOTIFY servicesChanged)
    Q_PROPERTY(int studyReminderMinute READ studyReminderMinute NOTIFY servicesChanged)
    Q_PROPERTY(QString studyReminderTimeText READ studyReminderTimeText NOTIFY servicesChanged)
    Q_PROPERTY(bool hasBadgeService READ hasBadgeService NOTIFY servicesChanged)
    Q_PROPERTY(bool badgeEnabled READ badgeEnabled NOTIFY servicesChanged)
    Q_PROPERTY(bool hasRetentionService READ hasRetentionService NOTIFY servicesChanged)
    Q_PROPERTY(bool retentionNotificationEnabled READ retentionNotificationEnabled NOTIFY servicesChanged)
    Q_PROPERTY(bool greetingBannerEnabled READ greetingBannerEnabled NOTIFY servicesChanged)

public:
    explicit StudySettingsController(QObject *parent = nullptr);
    ~StudySettingsController() override;

    static constexpr auto kLogTag = "StudySettingsController";

    // The thirty settings, in the order they are loaded and saved.
    static const std::vector<StudySetting> &settings();
    static const StudySetting *setting(const QString &name);
    // The registered store, or null.
    static StudySettingsController *registered();
    // The stored value of `name` for the current user (the Default column when not stored), as a
    // reader of the keys sees it.
    static QVariant storedValue(const QString &name);

    void onInit() override;

    QVariantMap values() const { return m_values; }
    QVariant value(const QString &name) const { return m_values.value(name); }
    bool boolValue(const QString &name) const { return m_values.value(name).toBool(); }
    int intValue(const QString &name) const { return m_values.value(name).toInt(); }
    bool isWordNoteEnabled() const { return boolValue(QStringLiteral("wordNoteEnabled")); }
    bool isMorphologyAnalysisEnabled() const { return boolValue(QStringLiteral("morphologyAnalysisEnabled")); }
    bool isPronunciationSharingEnabled() const { return boolValue(QStringLiteral("pronunciationSharingEnabled")); }
    bool isProgressivePreviewTranslationHidden() const
    {
        return boolValue(QStringLiteral("progressivePreviewTranslationHidden"));
    }
    bool isFlashcardWrongWordsReviewEnabled() const { return boolValue(QStringLiteral("flashcardWrongWordsReviewEnabled")); }
    bool isPreviewPageEnabled() const { return boolValue(QStringLiteral("previewPageEnabled")); }
    bool isCaseRelationEnabled() const { return boolValue(QStringLiteral("caseRelationEnabled")); }
    bool isRootAnalysisEnabled() const { return boolValue(QStringLiteral("rootAnalysisEnabled")); }
    bool isQianyiXTabEnabled() const { return boolValue(QStringLiteral("qianyiXTabEnabled")); }
    bool isBkrsTabEnabled() const { return boolValue(QStringLiteral("bkrsTabEnabled")); }
    bool isListeningSpellingModeMeaning() const { return boolValue(QStringLiteral("listeningSpellingModeMeaning")); }
    bool isFollowReadingEnabled() const { return boolValue(QStringLiteral("followReadingEnabled")); }
    int progressiveWordsPerGroup() const { return intValue(QStringLiteral("progressiveWordsPerGroup")); }
    bool isSpellingStageEnabled() const { return boolValue(QStringLiteral("isSpellingStageEnabled")); }
    bool isTraditionalQuestionAutoplayMuted() const { return boolValue(QStringLiteral("traditionalMuteQuestionAutoplay")); }
    bool isFlashcardFrontAutoplayMuted() const { return boolValue(QStringLiteral("flashcardFrontMuteAutoplay")); }
    bool isSimultaneousAudioEnabled() const { return boolValue(QStringLiteral("simultaneousAudioEnabled")); }
    bool isFlashcardFrontShowChinese() const { return boolValue(QStringLiteral("flashcardFrontShowChinese")); }
    bool isProgressiveSpellingSkipped() const { return boolValue(QStringLiteral("progressiveSpellingSkipped")); }
    bool isProgressiveSentenceReconstructionSkipped() const { return boolValue(QStringLiteral("progressiveSentenceReconstructionSkipped")); }
    bool isProgressiveSpellingKeyboardEnabled() const { return boolValue(QStringLiteral("progressiveSpellingKeyboardEnabled")); }
    bool isTraditionalLetterReplacementEnabled() const { return boolValue(QStringLiteral("traditionalLetterReplacementEnabled")); }
    bool isWrongWordsReviewEnabled() const { return boolValue(QStringLiteral("wrongWordsReviewEnabled")); }
    bool isRandomModeEnabled() const { return boolValue(QStringLiteral("randomModeEnabled")); }

    int selectedCategoryIndex() const { return m_selectedCategory; }
    void setSelectedCategoryIndex(int index);
    const std::vector<StudySettingCategory> &categories() const { return m_categories; }
    QVariantList categoryList() const;
    QAbstractItemModel *categoryModel() { return &m_categoryRows; }

    // Flips a switch (its name), saves everything and shows its toast; the three audio switches
    // first turn their counterpart off and the speech service's auto-play on when switched on.
    Q_INVOKABLE void toggle(const QString &name);
    // Each switch's own changer.
    void toggleSpellingStage() { toggle(QStringLiteral("isSpellingStageEnabled")); }
    void toggleTraditionalQuestionAutoplayMuted() { toggle(QStringLiteral("traditionalMuteQuestionAutoplay")); }
    void toggleFlashcardFrontAutoplayMuted() { toggle(QStringLiteral("flashcardFrontMuteAutoplay")); }
    void toggleSimultaneousAudio() { toggle(QStringLiteral("simultaneousAudioEnabled")); }
    void toggleFlashcardFrontShowChinese() { toggle(QStringLiteral("flashcardFrontShowChinese")); }
    void toggleProgressiveSpellingSkipped() { toggle(QStringLiteral("progressiveSpellingSkipped")); }
    void toggleProgressiveSentenceReconstructionSkipped() { toggle(QStringLiteral("progressiveSentenceReconstructionSkipped")); }
    void toggleMorphologyAnalysis() { toggle(QStringLiteral("morphologyAnalysisEnabled")); }
    void togglePronunciationSharing() { toggle(QStringLiteral("pronunciationSharingEnabled")); }
    void toggleCaseRelation() { toggle(QStringLiteral("caseRelationEnabled")); }
    void toggleWordNote() { toggle(QStringLiteral("wordNoteEnabled")); }
    void toggleProgressivePreviewTranslationHidden() { toggle(QStringLiteral("progressivePreviewTranslationHidden")); }
    void toggleProgressiveSpellingKeyboard() { toggle(QStringLiteral("progressiveSpellingKeyboardEnabled")); }
    void toggleListeningSpellingMode() { toggle(QStringLiteral("listeningSpellingModeMeaning")); }
    void toggleRootAnalysis() { toggle(QStringLiteral("rootAnalysisEnabled")); }
    void toggleQianyiXTab() { toggle(QStringLiteral("qianyiXTabEnabled")); }
    void toggleBkrsTab() { toggle(QStringLiteral("bkrsTabEnabled")); }
    void toggleTraditionalLetterReplacement() { toggle(QStringLiteral("traditionalLetterReplacementEnabled")); }
    void toggleFollowReading() { toggle(QStringLiteral("followReadingEnabled")); }
    void toggleWrongWordsReview() { toggle(QStringLiteral("wrongWordsReviewEnabled")); }
    void toggleFlashcardWrongWordsReview() { toggle(QStringLiteral("flashcardWrongWordsReviewEnabled")); }
    void togglePreviewPage() { toggle(QStringLiteral("previewPageEnabled")); }
    void toggleRandomMode() { toggle(QStringLiteral("randomModeEnabled")); }
    // 5, 10, 15 or 20; anything else is refused with an error toast.
    Q_INVOKABLE void setProgressiveWordsPerGroup(int count);

    void _loadStudySettings();
    // One switch read with its default, and one written without waiting for the write.
    static bool _loadBool(const QString &key, bool defaultValue);
    static void _saveBool(const QString &key, bool value);
    void _saveSettings();
    void _resetToDefaultSettings();
    void reloadSettingsForNewUser();

    // The reminder and badge services (false, 20 and 0 while the reminder service is missing).
    bool hasStudyReminder() const;
    bool studyReminderEnabled() const;
    int studyReminderHour() const;
    int studyReminderMinute() const;
    // "07:05"
    QString studyReminderTimeText() const;
    bool hasBadgeService() const;
    bool badgeEnabled() const;
    bool hasRetentionService() const;
    bool retentionNotificationEnabled() const;
    bool greetingBannerEnabled() const;

    QCoro::Task<void> toggleStudyReminder();
    QCoro::Task<void> setStudyReminderTime(int hour, int minute);
    QCoro::Task<void> sendTestReminder();
    QCoro::Task<void> toggleBadgeNotification();
    QCoro::Task<void> setGreetingBannerEnabled(bool enabled);
    QCoro::Task<void> setRetentionNotificationEnabled(bool enabled);
    Q_INVOKABLE void startToggleStudyReminder() { runDetached(toggleStudyReminder()); }
    Q_INVOKABLE void startSetStudyReminderTime(int hour, int minute) { runDetached(setStudyReminderTime(hour, minute)); }
    Q_INVOKABLE void startSendTestReminder() { runDetached(sendTestReminder()); }
    Q_INVOKABLE void startToggleBadgeNotification() { runDetached(toggleBadgeNotification()); }
    Q_INVOKABLE void startSetGreetingBannerEnabled(bool enabled) { runDetached(setGreetingBannerEnabled(enabled)); }
    Q_INVOKABLE void startSetRetentionNotificationEnabled(bool enabled)
    {
        runDetached(setRetentionNotificationEnabled(enabled));
    }

    // The marketing-poster row: the stored switch (read once by the row) and its change, with
    // the row's toast once written.
    Q_INVOKABLE bool marketingPosterStored() const;
    QCoro::Task<void> setMarketingPosterEnabled(bool enabled);
    Q_INVOKABLE void startSetMarketingPosterEnabled(bool enabled) { runDetached(setMarketingPosterEnabled(enabled)); }

    // The twelve cache steps, in their order (tests replace one to make it fail).
    std::vector<CacheClearingStep> cacheSteps;
    static std::vector<CacheClearingStep> defaultCacheSteps();
    // Runs the steps one after another and answers how many went through; never throws.
    QCoro::Task<int> clearAppCache();
    // The sheet's "立即清除": the clearing, then `cacheCleared` for the snackbar; one at a time.
    Q_INVOKABLE void startClearAppCache();

    Q_INVOKABLE void openDeleteAccountFlow();

    // The rows of the learning-features section in their order: {"kind" ("toggle" or
    // "wordsPerGroup"), "name", "title", "description", "icon", "gapBefore"}.
    Q_INVOKABLE static QVariantList featureRows();

signals:
    void settingsChanged();
    void selectedCategoryIndexChanged();
    void servicesChanged();
    // After the greeting or the recall switch has been stored: every screen draws itself again,
    // and a page that chose its layout when it was made chooses it again.
    void screensRebuilt();
    void cacheCleared();

private:
    void runDetached(QCoro::Task<void> task);
    void setValue(const QString &name, const QVariant &value);
    void turnAutoPlayOn();
    static QString prefix();

    QVariantMap m_values;
    int m_selectedCategory = 0;
    std::vector<StudySettingCategory> m_categories;
    VariantListModel m_categoryRows{{"icon", "title", "description"}};
    bool m_clearingCache = false;
};

// The route's binding: puts a new store into the container unless one is registered.
std::shared_ptr<zf::Binding> studySettingsBinding();
// Puts a store into the container (not permanent) unless one is registered; answers it.
StudySettingsController *ensureStudySettings();
