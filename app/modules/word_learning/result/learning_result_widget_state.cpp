/*
 * Turns the answered word, the verdict and two study settings into the labels, icons, colour and
 * section list of a result view. Each setter goes through assign(), which calls PropertyChanges to
 * retell, since the derived properties are computed on every read. The settings take the same path
 * through readSettings(), called at construction and again whenever the settings object reports a
 * change or is destroyed.
 */
#include "learning_result_widget_state.h"

#include "modules/word_learning/word_learning_palette.h"

#include "modules/dictionary/managers/dictionary_text.h"

LearningResultWidgetState::LearningResultWidgetState(QObject *parent) : QObject(parent)
{
    // Looked up once: an object built while nothing is registered stays on the defaults.
    m_settings = LearningStudySettings::registered();
    if (m_settings) {
        connect(m_settings, &LearningStudySettings::changed, this, &LearningResultWidgetState::readSettings);
        // QObject clears its QPointers before it emits destroyed, so readSettings() then passes
        // null and gets the defaults.
        connect(m_settings, &QObject::destroyed, this, &LearningResultWidgetState::readSettings);
    }
    readSettings();
    m_changes.capture();
}

void LearningResultWidgetState::readSettings()
{
    const bool morphology = LearningStudySettings::morphologyAnalysisEnabled(m_settings.data());
    const bool sharing = LearningStudySettings::pronunciationSharingEnabled(m_settings.data());
    // The changed signal does not say which setting moved and also covers ones unused here, so
    // equal values end the call without a retell.
    if (morphology == m_morphologyEnabled && sharing == m_sharingEnabled)
        return;
    m_morphologyEnabled = morphology;
    m_sharingEnabled = sharing;
    m_changes.retell();
}

template<typename T>
void LearningResultWidgetState::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    m_changes.retell();
}

void LearningResultWidgetState::setWord(const QString &value) { assign(m_word, value); }
void LearningResultWidgetState::setLanguage(const QString &value) { assign(m_language, value); }
void LearningResultWidgetState::setPronunciation(const QString &value) { assign(m_pronunciation, value); }
void LearningResultWidgetState::setPartOfSpeech(const QString &value) { assign(m_partOfSpeech, value); }
void LearningResultWidgetState::setExampleSentence(const QString &value) { assign(m_exampleSentence, value); }
void LearningResultWidgetState::setExampleTranslation(const QString &value) { assign(m_exampleTranslation, value); }
void LearningResultWidgetState::setIsCorrect(bool value) { assign(m_isCorrect, value); }
// Trimming comes before the comparison: an id of blanks becomes empty and hides both the notes and
// the pronunciation sharing.
void LearningResultWidgetState::setWordId(const QString &value) { assign(m_wordId, value.trimmed()); }

bool LearningResultWidgetState::isRussianWord() const
{
    return m_language == QLatin1String("ru") && isRussianText(m_word);
}

QString LearningResultWidgetState::resultLabel() const
{
    return m_isCorrect ? QStringLiteral("回答正确") : QStringLiteral("回答错误");
}

QString LearningResultWidgetState::resultIcon() const
{
    return m_isCorrect ? QStringLiteral("checkCircle") : QStringLiteral("cancel");
}

QString LearningResultWidgetState::cardIcon() const
{
    return m_isCorrect ? QStringLiteral("check") : QStringLiteral("close");
}

QColor LearningResultWidgetState::resultColor() const
{
    return WordLearningPalette::color(m_isCorrect ? QStringLiteral("resultCorrect") : QStringLiteral("resultWrong"));
}

int LearningResultWidgetState::wordFontSize() const
{
    // size() counts UTF-16 units, so a combining stress mark adds one: 12 letters give 42, the
    // same 12 with such a mark reach 13 and give 32.
    return m_word.size() >= longWordLength ? wordFontSizeLong : wordFontSizeLarge;
}

QString LearningResultWidgetState::partOfSpeechChip() const
{
    return m_partOfSpeech.isEmpty() ? QStringLiteral("释义") : m_partOfSpeech;
}

QStringList LearningResultWidgetState::sections() const
{
    // These two are unconditional: a non-Russian word without an id gets nothing more, while a
    // Russian one with an id and both settings on gets all seven.
    QStringList shown{QStringLiteral("wordDetail"), QStringLiteral("content")};
    if (showFollowReading())
        shown << QStringLiteral("followReading");
    if (showPronunciationSharing())
        shown << QStringLiteral("pronunciationSharing");
    if (showCaseRelation())
        shown << QStringLiteral("caseRelation");
    if (showNotes())
        shown << QStringLiteral("notes");
    if (showMorphology())
        shown << QStringLiteral("morphology");
    return shown;
}
