#pragma once

#include "learning_study_settings.h"

#include "base/controller/property_changes.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The decisions of the learning result view shown after an answer of the traditional mode: the
// result badge, the word's type size, the pronunciation badge, which study aids appear (and in
// which order), the content card's chip and example, and the study settings it follows. The view
// is a pure view: the page passes the word data and gets every tap back as a signal.
class LearningResultWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString pronunciation READ pronunciation WRITE setPronunciation NOTIFY pronunciationChanged)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech WRITE setPartOfSpeech NOTIFY partOfSpeechChanged)
    Q_PROPERTY(QString exampleSentence READ exampleSentence WRITE setExampleSentence NOTIFY exampleSentenceChanged)
    Q_PROPERTY(QString exampleTranslation READ exampleTranslation WRITE setExampleTranslation NOTIFY exampleTranslationChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect WRITE setIsCorrect NOTIFY isCorrectChanged)
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)

    Q_PROPERTY(bool isRussianWord READ isRussianWord NOTIFY isRussianWordChanged)
    Q_PROPERTY(bool highlightWord READ highlightWord NOTIFY highlightWordChanged)
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY resultLabelChanged)
    // The tablet status chip's icon ("checkCircle", "cancel") and the word card chip's ("check", "close").
    Q_PROPERTY(QString resultIcon READ resultIcon NOTIFY resultIconChanged)
    Q_PROPERTY(QString cardIcon READ cardIcon NOTIFY cardIconChanged)
    Q_PROPERTY(QColor resultColor READ resultColor NOTIFY resultColorChanged)
    Q_PROPERTY(int wordFontSize READ wordFontSize NOTIFY wordFontSizeChanged)
    Q_PROPERTY(bool showPronunciationBadge READ showPronunciationBadge NOTIFY showPronunciationBadgeChanged)
    Q_PROPERTY(QString badgePronunciation READ badgePronunciation NOTIFY badgePronunciationChanged)
    Q_PROPERTY(bool badgeComputesIpa READ badgeComputesIpa NOTIFY badgeComputesIpaChanged)
    Q_PROPERTY(bool showStress READ showStress NOTIFY showStressChanged)
    Q_PROPERTY(bool showGerund READ showGerund NOTIFY showGerundChanged)
    Q_PROPERTY(QString partOfSpeechChip READ partOfSpeechChip NOTIFY partOfSpeechChipChanged)
    Q_PROPERTY(bool hasExample READ hasExample NOTIFY hasExampleChanged)
    Q_PROPERTY(bool showExampleTranslation READ showExampleTranslation NOTIFY showExampleTranslationChanged)
    Q_PROPERTY(bool showFollowReading READ showFollowReading NOTIFY showFollowReadingChanged)
    Q_PROPERTY(bool showPronunciationSharing READ showPronunciationSharing NOTIFY showPronunciationSharingChanged)
    Q_PROPERTY(bool showCaseRelation READ showCaseRelation NOTIFY showCaseRelationChanged)
    Q_PROPERTY(bool showNotes READ showNotes NOTIFY showNotesChanged)
    Q_PROPERTY(bool showMorphology READ showMorphology NOTIFY showMorphologyChanged)
    // The sections of the content column shown, in order: "wordDetail", "content",
    // "followReading", "pronunciationSharing", "caseRelation", "notes", "morphology".
    Q_PROPERTY(QStringList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(bool isMorphologyAnalysisEnabled READ _isMorphologyAnalysisEnabled NOTIFY isMorphologyAnalysisEnabledChanged)
    Q_PROPERTY(bool isPronunciationSharingEnabled READ isPronunciationSharingEnabled NOTIFY isPronunciationSharingEnabledChanged)

public:
    static constexpr int longWordLength = 13;
    static constexpr int wordFontSizeLarge = 42;
    static constexpr int wordFontSizeLong = 32;

    explicit LearningResultWidgetState(QObject *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &value);
    QString language() const { return m_language; }
    void setLanguage(const QString &value);
    QString pronunciation() const { return m_pronunciation; }
    void setPronunciation(const QString &value);
    QString partOfSpeech() const { return m_partOfSpeech; }
    void setPartOfSpeech(const QString &value);
    QString exampleSentence() const { return m_exampleSentence; }
    void setExampleSentence(const QString &value);
    QString exampleTranslation() const { return m_exampleTranslation; }
    void setExampleTranslation(const QString &value);
    bool isCorrect() const { return m_isCorrect; }
    void setIsCorrect(bool value);
    QString wordId() const { return m_wordId; }
    void setWordId(const QString &value);

    // "ru" and the word holds a Russian letter.
    bool isRussianWord() const;
    bool highlightWord() const { return m_language == QLatin1String("ru"); }
    QString resultLabel() const;
    QString resultIcon() const;
    QString cardIcon() const;
    QColor resultColor() const;
    // 42, or 32 for a word of 13 characters or more.
    int wordFontSize() const;
    bool showPronunciationBadge() const { return !m_pronunciation.isEmpty() || highlightWord(); }
    // The pronunciation text shown, or "" when the badge computes the word's IPA.
    QString badgePronunciation() const { return m_pronunciation; }
    bool badgeComputesIpa() const { return m_pronunciation.isEmpty() && highlightWord(); }
    bool showStress() const { return isRussianWord(); }
    bool showGerund() const { return isRussianWord() && _isMorphologyAnalysisEnabled(); }
    // The part of speech, or "释义" without one.
    QString partOfSpeechChip() const;
    bool hasExample() const { return !m_exampleSentence.isEmpty(); }
    bool showExampleTranslation() const { return hasExample() && !m_exampleTranslation.isEmpty(); }
    bool showFollowReading() const { return isRussianWord(); }
    bool showPronunciationSharing() const { return !m_wordId.isEmpty() && isPronunciationSharingEnabled(); }
    bool showCaseRelation() const { return isRussianWord(); }
    bool showNotes() const { return !m_wordId.isEmpty(); }
    bool showMorphology() const { return isRussianWord() && _isMorphologyAnalysisEnabled(); }
    QStringList sections() const;

    // The study settings, as registered (the defaults while none is).
    bool _isMorphologyAnalysisEnabled() const { return m_morphologyEnabled; }
    bool isPronunciationSharingEnabled() const { return m_sharingEnabled; }

    // The width of the tablet action panel: 360 on a desktop-sized window, else 320.
    Q_INVOKABLE static int actionPanelWidth(bool isDesktop) { return isDesktop ? 360 : 320; }

signals:
    void wordChanged();
    void languageChanged();
    void pronunciationChanged();
    void partOfSpeechChanged();
    void exampleSentenceChanged();
    void exampleTranslationChanged();
    void isCorrectChanged();
    void wordIdChanged();
    void isRussianWordChanged();
    void highlightWordChanged();
    void resultLabelChanged();
    void resultIconChanged();
    void cardIconChanged();
    void resultColorChanged();
    void wordFontSizeChanged();
    void showPronunciationBadgeChanged();
    void badgePronunciationChanged();
    void badgeComputesIpaChanged();
    void showStressChanged();
    void showGerundChanged();
    void partOfSpeechChipChanged();
    void hasExampleChanged();
    void showExampleTranslationChanged();
    void showFollowReadingChanged();
    void showPronunciationSharingChanged();
    void showCaseRelationChanged();
    void showNotesChanged();
    void showMorphologyChanged();
    void sectionsChanged();
    void isMorphologyAnalysisEnabledChanged();
    void isPronunciationSharingEnabledChanged();

private:
    template<typename T>
    void assign(T &field, const T &value);
    void readSettings();

    QString m_word;
    QString m_language = QStringLiteral("ru");
    QString m_pronunciation;
    QString m_partOfSpeech;
    QString m_exampleSentence;
    QString m_exampleTranslation;
    bool m_isCorrect = false;
    QString m_wordId;
    bool m_morphologyEnabled = LearningStudySettings::defaultMorphologyAnalysisEnabled;
    bool m_sharingEnabled = LearningStudySettings::defaultPronunciationSharingEnabled;
    QPointer<LearningStudySettings> m_settings;
    PropertyChanges m_changes{this};
};
