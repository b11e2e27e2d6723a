#pragma once

#include "modules/vocabulary/models/flashcard_data.h"

#include "services/looped_listening/looped_listening_service.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The brainwash loop of a flash-card session: the chosen cards read aloud hands-free, each card's
// Russian text (its sentence in sentence mode), then its Chinese translation. The repeats are held
// to 1 .. 10 and the speed to 0.5 .. 2.0; the deck follows the card being spoken, and an open
// dialog closes when the queue was played to its end.
class FlashcardBrainwashService : public LoopedListeningService
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the flash-card route")
    Q_PROPERTY(bool isBrainwashMode READ isBrainwashMode NOTIFY isBrainwashModeChanged)
    Q_PROPERTY(bool isBrainwashPaused READ isBrainwashPaused NOTIFY isBrainwashPausedChanged)
    Q_PROPERTY(int brainwashRepeatCount READ brainwashRepeatCount WRITE setBrainwashRepeatCount NOTIFY brainwashRepeatCountChanged)
    Q_PROPERTY(double brainwashPlaybackSpeed READ brainwashPlaybackSpeed WRITE setBrainwashPlaybackSpeed NOTIFY brainwashPlaybackSpeedChanged)
    Q_PROPERTY(int brainwashCurrentWordIndex READ brainwashCurrentWordIndex NOTIFY brainwashCurrentWordIndexChanged)
    Q_PROPERTY(int brainwashCurrentRepeat READ brainwashCurrentRepeat NOTIFY brainwashCurrentRepeatChanged)
    Q_PROPERTY(bool brainwashIsPlayingRussian READ brainwashIsPlayingRussian NOTIFY brainwashIsPlayingRussianChanged)
    Q_PROPERTY(QString brainwashCurrentText READ brainwashCurrentText NOTIFY brainwashCurrentTextChanged)
    Q_PROPERTY(int brainwashSelectedCount READ brainwashSelectedCount NOTIFY brainwashSelectedCountChanged)
    // The player's state map, re-read whenever the loop's state changes.
    Q_PROPERTY(QVariantMap status READ getBackgroundPlaybackInfo NOTIFY statusChanged)

public:
    explicit FlashcardBrainwashService(QObject *parent = nullptr);

    bool isBrainwashPaused() const { return isPaused(); }
    int brainwashRepeatCount() const { return repeatCount(); }
    void setBrainwashRepeatCount(int count) { setRepeatCount(count); }
    double brainwashPlaybackSpeed() const { return playbackSpeed(); }
    void setBrainwashPlaybackSpeed(double speed) { setPlaybackSpeed(speed); }
    int brainwashCurrentWordIndex() const { return currentWordIndex(); }
    int brainwashCurrentRepeat() const { return currentRepeatIndex(); }
    bool brainwashIsPlayingRussian() const { return isPlayingRussian(); }
    QString brainwashCurrentText() const { return currentText(); }
    int brainwashSelectedCount() const { return selectedCount(); }

    void startBrainwash(const QList<FlashcardData> &cards, bool isSentenceMode, const QSet<int> &selection);

    // The player's items for the cards at `positions` of `cards`: {"russian", "chinese", "id",
    // "sourceIndex"}; a card with neither text is left out.
    static QList<QVariantMap> queueItems(const QList<FlashcardData> &cards, const QList<int> &positions, bool isSentenceMode);

signals:
    void isBrainwashModeChanged();
    void isBrainwashPausedChanged();
    void brainwashRepeatCountChanged();
    void brainwashPlaybackSpeedChanged();
    void brainwashCurrentWordIndexChanged();
    void brainwashCurrentRepeatChanged();
    void brainwashIsPlayingRussianChanged();
    void brainwashCurrentTextChanged();
    void brainwashSelectedCountChanged();
    void statusChanged();
    // The card being spoken moved, or the loop turned on (the deck follows it).
    void currentCardChanged(int index);
    // The queue was played to its end (an open dialog closes).
    void finishedAll();

private:
    // The loop's state as the views see it, to tell after a change of the loop which of it
    // changed.
    struct Shown
    {
        bool isBrainwashMode;
        bool isBrainwashPaused;
        int brainwashRepeatCount;
        double brainwashPlaybackSpeed;
        int brainwashCurrentWordIndex;
        int brainwashCurrentRepeat;
        bool brainwashIsPlayingRussian;
        QString brainwashCurrentText;
        int brainwashSelectedCount;
        QVariantMap status;
    };
    Shown _shown() const;
    void _notifyChanges();

    Shown m_shown;
};
