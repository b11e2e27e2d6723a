/*
 * Supplies the small rules the stage views read from QML: option letters and looks, shortened
 * explanations, the IPA line and two study switches. Most are plain functions of their arguments
 * or of the registered settings. The two bindable switches go through watchedSettings(), which
 * also hooks up their change signal, so a switch has to be read once before its changes are
 * announced.
 */
#include "progressive_stage_rules.h"

#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/word_widgets/russian_to_ipa_converter.h"
#include "utils/app_fonts.h"

QString ProgressiveStageRules::cursiveFamily()
{
    AppFonts::registerBundled();
    return AppFonts::family(QStringLiteral("MarckScript"));
}

QString ProgressiveStageRules::optionLetter(int index) { return QString(QChar(u'A' + index)); }

QString ProgressiveStageRules::optionLook(int selectedIndex, int optionIndex, int correctIndex)
{
    // With option 1 chosen and option 2 correct, option 1 gives "chosenWrong", option 2 "right"
    // and option 0 "faded".
    if (selectedIndex < 0)
        return QStringLiteral("idle");
    const bool selected = selectedIndex == optionIndex;
    const bool right = optionIndex == correctIndex;
    if (selected)
        return right ? QStringLiteral("chosenRight") : QStringLiteral("chosenWrong");
    return right ? QStringLiteral("right") : QStringLiteral("faded");
}

QString ProgressiveStageRules::collapsedExplanation(const QString &text)
{
    if (text.size() <= explanationPreviewLength)
        return text;
    return text.left(explanationPreviewLength) + QStringLiteral("...");
}

bool ProgressiveStageRules::morphologyEnabled() { return LearningStudySettings::morphologyAnalysisEnabled(); }

bool ProgressiveStageRules::pronunciationSharingEnabled() { return LearningStudySettings::pronunciationSharingEnabled(); }

LearningStudySettings *ProgressiveStageRules::watchedSettings() const
{
    LearningStudySettings *settings = LearningStudySettings::registered();
    // m_watched is a QPointer that turns null when the settings object dies, so a successor at the
    // same address still counts as new.
    if (settings != m_watched) {
        QObject::disconnect(m_watch);
        m_watched = settings;
        if (settings) {
            auto *self = const_cast<ProgressiveStageRules *>(this);
            m_watch = connect(settings, &LearningStudySettings::changed, self, &ProgressiveStageRules::studySettingsChanged);
        }
    }
    return settings;
}

bool ProgressiveStageRules::sharingOn() const { return LearningStudySettings::pronunciationSharingEnabled(watchedSettings()); }

bool ProgressiveStageRules::morphologyOn() const { return LearningStudySettings::morphologyAnalysisEnabled(watchedSettings()); }

bool ProgressiveStageRules::hasCyrillic(const QString &text) { return isRussianLearningText(text); }

QString ProgressiveStageRules::ipaLine(const QString &word, const QString &pronunciation)
{
    const QString own = pronunciation.trimmed();
    // A bare "[]" has size 2 and falls through to the converter.
    if (own.size() > 2 && own.startsWith(u'[') && own.endsWith(u']'))
        return own;
    return RussianToIpaConverter::convertToIpa(word);
}
