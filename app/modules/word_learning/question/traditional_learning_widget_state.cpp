/*
 * Holds the values of one multiple-choice question and derives its labels, progress, option
 * colours, study tip and haptics. The setters all go through assign(), which calls
 * m_changes.retell() only when a value really differs, while the derived getters compute their
 * result afresh from the fields. The option styling and tip functions depend on their arguments,
 * the palette and design tokens, or the cached tips, and not on the question fields.
 */
#include "traditional_learning_widget_state.h"

#include "modules/word_learning/word_learning_palette.h"

#include "base/api/json_input.h"
#include "design/design_tokens.h"
#include "global/services/haptic_feedback_service.h"

#include "container.h"
#include "utils/log_utils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kTag = QStringLiteral("TraditionalLearningWidget");

// Expects a JSON array at the top level and keeps its strings in order, skipping other values. An
// unreadable resource is logged and gives an empty list, which the tip functions accept.
QStringList loadTips()
{
    QFile file(QStringLiteral(":/word_learning/question/study_tips.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(kTag, QStringLiteral("学习小贴士读取失败: ") + file.errorString(), {}, LogLevel::error);
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = JsonInput::parseDocument(file.readAll(), &error);
    QStringList tips;
    for (const QJsonValue &value : document.array())
        if (value.isString())
            tips << value.toString();
    if (error.error != QJsonParseError::NoError || tips.isEmpty())
        LogUtils::printLog(kTag, QStringLiteral("学习小贴士格式错误: ") + error.errorString(), {}, LogLevel::error);
    return tips;
}

// Only applies the given opacity through withOpacity(); no blending between two colours takes
// place.
QColor lerpAlpha(const QColor &color, double opacity) { return withOpacity(color, opacity); }

} // namespace

TraditionalLearningWidgetState::TraditionalLearningWidgetState(QObject *parent) : QObject(parent)
{
    m_changes.capture();
}

template<typename T>
void TraditionalLearningWidgetState::assign(T &field, const T &value)
{
    // Stops here for an equal value, so a binding that writes the same value again sets off no
    // further updates.
    if (field == value)
        return;
    field = value;
    m_changes.retell();
}

void TraditionalLearningWidgetState::setQuestionText(const QString &value) { assign(m_questionText, value); }
void TraditionalLearningWidgetState::setQuestionLanguage(const QString &value) { assign(m_questionLanguage, value); }
void TraditionalLearningWidgetState::setPronunciation(const QString &value) { assign(m_pronunciation, value); }
void TraditionalLearningWidgetState::setCorrectSpelling(const QString &value) { assign(m_correctSpelling, value); }
void TraditionalLearningWidgetState::setQuestionNumber(int value) { assign(m_questionNumber, value); }
void TraditionalLearningWidgetState::setTotalQuestions(int value) { assign(m_totalQuestions, value); }
// All negative values are stored as -1, so going from -1 to -5 counts as no change.
void TraditionalLearningWidgetState::setSelectedAnswerIndex(int value) { assign(m_selectedAnswerIndex, value < 0 ? -1 : value); }

QString TraditionalLearningWidgetState::languageLabel() const
{
    // Anything but "zh", an empty language included, is labelled as Russian.
    return m_questionLanguage == QLatin1String("zh") ? QStringLiteral("中文") : QStringLiteral("俄语");
}

TraditionalLearningWidgetState::PronunciationMode TraditionalLearningWidgetState::pronunciationMode() const
{
    // A supplied pronunciation wins over IPA. Without one, a "zh" question still gets IPA mode if
    // it has a correct spelling, because that spelling is Russian.
    if (!m_pronunciation.isEmpty())
        return PronunciationText;
    if (m_questionLanguage == QLatin1String("ru") || !m_correctSpelling.isEmpty())
        return PronunciationIpa;
    return NoPronunciation;
}

QString TraditionalLearningWidgetState::pronunciationLanguage() const
{
    // A correct spelling forces "ru" even when the pronunciation text was supplied; a "zh"
    // question with supplied text and no spelling stays "zh".
    if (pronunciationMode() == PronunciationIpa || !m_correctSpelling.isEmpty())
        return QStringLiteral("ru");
    return m_questionLanguage;
}

QString TraditionalLearningWidgetState::confirmLabel() const
{
    return hasSelection() ? QStringLiteral("确定答案") : QStringLiteral("请选择答案");
}

QString TraditionalLearningWidgetState::progressText() const
{
    return QStringLiteral("%1 / %2").arg(m_questionNumber).arg(m_totalQuestions);
}

double TraditionalLearningWidgetState::progressValue() const
{
    if (m_totalQuestions <= 0)
        return 0;
    // The cast prevents integer division: question 3 of 20 gives 0.15, not 0. A number beyond the
    // total, such as 25 of 20, is held at 1.
    return std::clamp(double(m_questionNumber) / m_totalQuestions, 0.0, 1.0);
}

QString TraditionalLearningWidgetState::optionLetter(int index)
{
    // 65 is the character code of "A", so index 2 gives "C"; index 25 is the last that yields a
    // letter.
    return index < 0 ? QString() : QString(QChar(65 + index));
}

int TraditionalLearningWidgetState::questionFontSize(double availableWidth)
{
    return availableWidth >= wideTextWidth ? wideTextSize : narrowTextSize;
}

QColor TraditionalLearningWidgetState::getOptionBorderColor(bool isSelected, bool isDark)
{
    if (isSelected)
        return selectedColor();
    return lerpAlpha(DesignTokens::primary(), isDark ? 0.20 : 0.15);
}

double TraditionalLearningWidgetState::getOptionBorderWidth(bool isSelected) { return isSelected ? 2.5 : 1.5; }

QColor TraditionalLearningWidgetState::getOptionShadowColor(bool isSelected, bool isDark)
{
    if (isSelected)
        return lerpAlpha(selectedColor(), 0.30);
    return lerpAlpha(DesignTokens::primary(), isDark ? 0.15 : 0.08);
}

QVariantList TraditionalLearningWidgetState::getOptionIndicatorGradient(bool isSelected, bool isDark)
{
    const QColor primary = DesignTokens::primary();
    // The selected gradient is the same in light and dark; only the unselected one depends on
    // isDark.
    if (isSelected)
        return {primary, lerpAlpha(primary, 0.80)};
    return isDark ? QVariantList{lerpAlpha(primary, 0.15), lerpAlpha(primary, 0.08)}
                  : QVariantList{lerpAlpha(primary, 0.12), lerpAlpha(primary, 0.06)};
}

QVariantList TraditionalLearningWidgetState::getOptionBackground(bool isSelected, bool isDark)
{
    if (isSelected) {
        // The same colour twice, so callers get two gradient stops in either state.
        const QColor flat = WordLearningPalette::color(QStringLiteral("optionSelectedFill"), isDark);
        return {flat, flat};
    }
    return {WordLearningPalette::color(QStringLiteral("optionFillStart"), isDark),
            WordLearningPalette::color(QStringLiteral("optionFillEnd"), isDark)};
}

QColor TraditionalLearningWidgetState::getOptionTextColor(bool isSelected, bool isDark)
{
    if (isSelected)
        return selectedColor();
    return WordLearningPalette::color(QStringLiteral("optionText"), isDark);
}

const QStringList &TraditionalLearningWidgetState::studyTips()
{
    // Loaded once, on first use. An empty list from a failed load is kept too, and the file is not
    // read again.
    static const QStringList tips = loadTips();
    return tips;
}

int TraditionalLearningWidgetState::tipIndexFor(int questionNumber)
{
    const int count = int(studyTips().size());
    if (count == 0)
        return 0;
    // C++ remainders keep the sign of the dividend, hence the added count. With 10 tips, 23 gives
    // 3, and -3 gives -3, then 7.
    return ((questionNumber % count) + count) % count;
}

QString TraditionalLearningWidgetState::tipFor(int questionNumber)
{
    const QStringList &tips = studyTips();
    // tipIndexFor() returns 0 for an empty list as well, so emptiness must be tested before at().
    return tips.isEmpty() ? QString() : tips.at(tipIndexFor(questionNumber));
}

void TraditionalLearningWidgetState::selectionHaptic()
{
    auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>();
    // This one calls the device directly, so it has to check enabled() itself. Without a
    // registered service nothing happens.
    if (haptics && haptics->enabled())
        haptics->device().selectionClick();
}

void TraditionalLearningWidgetState::lightHaptic()
{
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->lightImpact();
}

void TraditionalLearningWidgetState::mediumHaptic()
{
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->mediumImpact();
}

QColor TraditionalLearningWidgetState::selectedColor() { return WordLearningPalette::color(QStringLiteral("optionSelected")); }
