#pragma once

#include "base/controller/property_changes.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The decisions of the traditional learning question card: what the language chip, the
// pronunciation line and the stress view show for the question, what the confirm button reads,
// the progress header, the study tip of the question and the look of the option tiles. The card
// itself is a pure view: it shows what the page gives it and reports taps; this object only turns
// those inputs into what is shown.
class TraditionalLearningWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questionText READ questionText WRITE setQuestionText NOTIFY questionTextChanged)
    Q_PROPERTY(QString questionLanguage READ questionLanguage WRITE setQuestionLanguage NOTIFY questionLanguageChanged)
    // Empty for none.
    Q_PROPERTY(QString pronunciation READ pronunciation WRITE setPronunciation NOTIFY pronunciationChanged)
    // Empty for none (every question but a spelling question).
    Q_PROPERTY(QString correctSpelling READ correctSpelling WRITE setCorrectSpelling NOTIFY correctSpellingChanged)
    Q_PROPERTY(int questionNumber READ questionNumber WRITE setQuestionNumber NOTIFY questionNumberChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions WRITE setTotalQuestions NOTIFY totalQuestionsChanged)
    // Negative for none.
    Q_PROPERTY(int selectedAnswerIndex READ selectedAnswerIndex WRITE setSelectedAnswerIndex NOTIFY selectedAnswerIndexChanged)

    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY languageLabelChanged)
    Q_PROPERTY(bool highlightQuestion READ highlightQuestion NOTIFY highlightQuestionChanged)
    Q_PROPERTY(QString russianWord READ russianWord NOTIFY russianWordChanged)
    Q_PROPERTY(PronunciationMode pronunciationMode READ pronunciationMode NOTIFY pronunciationModeChanged)
    // The language the pronunciation line is shown in.
    Q_PROPERTY(QString pronunciationLanguage READ pronunciationLanguage NOTIFY pronunciationLanguageChanged)
    Q_PROPERTY(bool showStress READ showStress NOTIFY showStressChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY confirmLabelChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int tipIndex READ tipIndex NOTIFY tipIndexChanged)
    Q_PROPERTY(QString tipText READ tipText NOTIFY tipTextChanged)
    Q_PROPERTY(double disabledConfirmOpacity READ disabledConfirmOpacityValue CONSTANT)
    Q_PROPERTY(double disabledPreviousOpacity READ disabledPreviousOpacityValue CONSTANT)

public:
    // What the pronunciation line shows: nothing, the given pronunciation text, or the IPA
    // transcription of the Russian word computed on the device.
    enum PronunciationMode { NoPronunciation, PronunciationText, PronunciationIpa };
    Q_ENUM(PronunciationMode)

    static constexpr int tipCount = 186;
    static constexpr int wideTextWidth = 300;
    static constexpr int wideTextSize = 20;
    static constexpr int narrowTextSize = 16;
    static constexpr double disabledConfirmOpacity = 0.6;
    static constexpr double disabledPreviousOpacity = 0.5;

    explicit TraditionalLearningWidgetState(QObject *parent = nullptr);

    QString questionText() const { return m_questionText; }
    void setQuestionText(const QString &value);
    QString questionLanguage() const { return m_questionLanguage; }
    void setQuestionLanguage(const QString &value);
    QString pronunciation() const { return m_pronunciation; }
    void setPronunciation(const QString &value);
    QString correctSpelling() const { return m_correctSpelling; }
    void setCorrectSpelling(const QString &value);
    int questionNumber() const { return m_questionNumber; }
    void setQuestionNumber(int value);
    int totalQuestions() const { return m_totalQuestions; }
    void setTotalQuestions(int value);
    int selectedAnswerIndex() const { return m_selectedAnswerIndex; }
    void setSelectedAnswerIndex(int value);

    // "中文" for a question asked in Chinese, "俄语" otherwise.
    QString languageLabel() const;
    bool highlightQuestion() const { return m_questionLanguage == QLatin1String("ru"); }
    QString russianWord() const { return m_correctSpelling.isEmpty() ? m_questionText : m_correctSpelling; }
    PronunciationMode pronunciationMode() const;
    QString pronunciationLanguage() const;
    bool showStress() const { return highlightQuestion() && m_correctSpelling.isEmpty(); }
    bool hasSelection() const { return m_selectedAnswerIndex >= 0; }
    QString confirmLabel() const;
    // "3 / 20": the inputs unchanged.
    QString progressText() const;
    // questionNumber / totalQuestions, kept within 0 to 1 (0 for a session without questions).
    double progressValue() const;
    static double disabledConfirmOpacityValue() { return disabledConfirmOpacity; }
    static double disabledPreviousOpacityValue() { return disabledPreviousOpacity; }
    int tipIndex() const { return tipIndexFor(m_questionNumber); }
    QString tipText() const { return tipFor(m_questionNumber); }

    // "A" for 0, "B" for 1 and so on.
    Q_INVOKABLE static QString optionLetter(int index);
    // 20 when the question text has at least 300 logical pixels of width, else 16.
    Q_INVOKABLE static int questionFontSize(double availableWidth);

    // The option tile's look by selection and dark mode.
    Q_INVOKABLE static QColor getOptionBorderColor(bool isSelected, bool isDark);
    Q_INVOKABLE static double getOptionBorderWidth(bool isSelected);
    Q_INVOKABLE static QColor getOptionShadowColor(bool isSelected, bool isDark);
    // [from, to] of the letter badge.
    Q_INVOKABLE static QVariantList getOptionIndicatorGradient(bool isSelected, bool isDark);
    // [from, to] of the tile background (equal for the flat selected background).
    Q_INVOKABLE static QVariantList getOptionBackground(bool isSelected, bool isDark);
    Q_INVOKABLE static QColor getOptionTextColor(bool isSelected, bool isDark);
    Q_INVOKABLE static QColor selectedColor();

    // The taps' haptic signals: a selection click on an option, a light impact on the previous
    // button, a medium impact on the confirm button. Skipped without the haptic service.
    Q_INVOKABLE static void selectionHaptic();
    Q_INVOKABLE static void lightHaptic();
    Q_INVOKABLE static void mediumHaptic();

    // The study tips, in order (the list is a resource of the module).
    static const QStringList &studyTips();
    // questionNumber modulo the number of tips, never negative.
    static int tipIndexFor(int questionNumber);
    static QString tipFor(int questionNumber);

signals:
    void questionTextChanged();
    void questionLanguageChanged();
    void pronunciationChanged();
    void correctSpellingChanged();
    void questionNumberChanged();
    void totalQuestionsChanged();
    void selectedAnswerIndexChanged();
    void languageLabelChanged();
    void highlightQuestionChanged();
    void russianWordChanged();
    void pronunciationModeChanged();
    void pronunciationLanguageChanged();
    void showStressChanged();
    void hasSelectionChanged();
    void confirmLabelChanged();
    void progressTextChanged();
    void progressValueChanged();
    void tipIndexChanged();
    void tipTextChanged();

private:
    template<typename T>
    void assign(T &field, const T &value);

    QString m_questionText;
    QString m_questionLanguage = QStringLiteral("ru");
    QString m_pronunciation;
    QString m_correctSpelling;
    int m_questionNumber = 1;
    int m_totalQuestions = 1;
    int m_selectedAnswerIndex = -1;
    PropertyChanges m_changes{this};
};
