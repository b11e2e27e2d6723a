#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LearningStudySettings;

// The rules the progressive stage views share, for QML (`ProgressiveStageRules.optionLetter(i)`
// and the rest).
class ProgressiveStageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The handwriting face of the word-detail cards ("MarckScript" of the bundled faces).
    Q_PROPERTY(QString cursiveFamily READ cursiveFamily CONSTANT)
    // The pronunciation-sharing switch, announced whenever the registered study settings change.
    Q_PROPERTY(bool sharingOn READ sharingOn NOTIFY studySettingsChanged)
    // The morphology-analysis switch, announced the same way.
    Q_PROPERTY(bool morphologyOn READ morphologyOn NOTIFY studySettingsChanged)

public:
    static constexpr int explanationPreviewLength = 100;

    using QObject::QObject;

    static QString cursiveFamily();
    // "A" for the first option, "B" for the second, and so on.
    Q_INVOKABLE static QString optionLetter(int index);
    // The option's look once the question is answered: "idle" (unanswered), "chosenRight",
    // "chosenWrong", "right" (the right one, not chosen) or "faded".
    Q_INVOKABLE static QString optionLook(int selectedIndex, int optionIndex, int correctIndex);
    // A collapsed explanation: the first 100 characters and "..." when it is longer.
    Q_INVOKABLE static QString collapsedExplanation(const QString &text);
    Q_INVOKABLE static bool isLongExplanation(const QString &text) { return text.size() > explanationPreviewLength; }
    // The gap under the word header (24 above 840 wide, else 16) and between the cards (24 above
    // 840, 16 above 600, else 12).
    Q_INVOKABLE static int headerGap(double width) { return width > 840 ? 24 : 16; }
    Q_INVOKABLE static int cardGap(double width) { return width > 840 ? 24 : width > 600 ? 16 : 12; }
    // The learner's study switches for the word cards (their defaults while none are registered).
    Q_INVOKABLE static bool morphologyEnabled();
    Q_INVOKABLE static bool pronunciationSharingEnabled();
    Q_INVOKABLE static bool hasCyrillic(const QString &text);
    // The IPA card's line: the word's own transcription when it comes with one in brackets, else
    // the transcription worked out from the word. An unmarked word of two syllables or more has no
    // stress to work from, and the worked-out line reduces every vowel (замок [zəmək]).
    Q_INVOKABLE static QString ipaLine(const QString &word, const QString &pronunciation);

    // The side column of the large layouts: 360 on the desktop screen class, else 320.
    Q_INVOKABLE static int sidePanelWidth(bool desktop) { return desktop ? 360 : 320; }

    // Follows the settings registered at the time of reading (a new registration is taken up at
    // the next read).
    bool sharingOn() const;
    bool morphologyOn() const;

signals:
    void studySettingsChanged();

private:
    // The registered settings, watched for changes from now on.
    LearningStudySettings *watchedSettings() const;

    mutable QPointer<QObject> m_watched;
    mutable QMetaObject::Connection m_watch;
};
