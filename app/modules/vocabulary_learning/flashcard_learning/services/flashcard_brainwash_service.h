#pragma once

#include "modules/vocabulary/models/flashcard_data.h"

#include "container.h"
#include "reactive.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <vector>

class BackgroundAudioService;
class TtsPreloadManager;

// The brainwash loop of a flash-card session: the chosen cards read aloud hands-free, each card's
// Russian text, then its Chinese translation, repeated the chosen number of times. The shared
// background player speaks the queue; this service hands it the queue and the speed of the run
// (the app-wide speech rate setting stays as the learner set it), follows its observable state as
// queued changes and tells the views which card, repeat and language sound now. The end of the
// queue turns the loop off; the player stopped from elsewhere leaves it paused.
class FlashcardBrainwashService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the flash-card route")
    Q_PROPERTY(bool isBrainwashMode READ isBrainwashMode NOTIFY changed)
    Q_PROPERTY(bool isBrainwashPaused READ isBrainwashPaused NOTIFY changed)
    Q_PROPERTY(int brainwashRepeatCount READ brainwashRepeatCount WRITE setBrainwashRepeatCount NOTIFY changed)
    Q_PROPERTY(double brainwashPlaybackSpeed READ brainwashPlaybackSpeed WRITE setBrainwashPlaybackSpeed NOTIFY changed)
    Q_PROPERTY(int brainwashCurrentWordIndex READ brainwashCurrentWordIndex NOTIFY changed)
    Q_PROPERTY(int brainwashCurrentRepeat READ brainwashCurrentRepeat NOTIFY changed)
    Q_PROPERTY(bool brainwashIsPlayingRussian READ brainwashIsPlayingRussian NOTIFY changed)
    Q_PROPERTY(QString brainwashCurrentText READ brainwashCurrentText NOTIFY changed)
    Q_PROPERTY(int brainwashSelectedCount READ brainwashSelectedCount NOTIFY changed)
    // The player's state map, re-read whenever the loop's state changes.
    Q_PROPERTY(QVariantMap status READ getBackgroundPlaybackInfo NOTIFY changed)

public:
    explicit FlashcardBrainwashService(QObject *parent = nullptr);
    ~FlashcardBrainwashService() override;

    void onClose() override;

    bool isBrainwashMode() const { return m_isBrainwashMode; }
    bool isBrainwashPaused() const { return m_isPaused; }
    int brainwashRepeatCount() const { return m_repeatCount; }
    void setBrainwashRepeatCount(int count);
    double brainwashPlaybackSpeed() const { return m_playbackSpeed; }
    void setBrainwashPlaybackSpeed(double speed);
    int brainwashCurrentWordIndex() const { return m_currentWordIndex; }
    int brainwashCurrentRepeat() const { return m_currentRepeat; }
    bool brainwashIsPlayingRussian() const { return m_isPlayingRussian; }
    QString brainwashCurrentText() const { return m_currentText; }
    int brainwashSelectedCount() const { return m_selectedCount; }
    const QList<int> &selectedIndices() const { return m_selectedIndices; }
    int lastQueueIndex() const { return m_lastQueueIndex; }

    void startBrainwash(const QList<FlashcardData> &cards, bool isSentenceMode, const QSet<int> &selection);
    QCoro::Task<void> pauseBrainwash();
    QCoro::Task<void> resumeBrainwash();
    void stopBrainwash();
    QSet<int> getSelectedIndices(int cardCount) const;
    void setSelectedIndices(int cardCount, const QSet<int> &selection);
    QVariantMap getBackgroundPlaybackInfo() const;

    // Empty means all cards; otherwise the members within 0 .. count - 1 (possibly none).
    static QSet<int> _resolveSelection(int count, const QSet<int> &selection);
    // The player's items for the cards at `positions` of `cards`: {"russian", "chinese", "id",
    // "sourceIndex"}; a card with neither text is left out.
    static QList<QVariantMap> queueItems(const QList<FlashcardData> &cards, const QList<int> &positions, bool isSentenceMode);

signals:
    void changed();
    // The card being spoken moved, or the loop turned on (the deck follows it).
    void currentCardChanged(int index);
    // The queue was played to its end (an open dialog closes).
    void finishedAll();

private:
    QCoro::Task<void> _startBackgroundBrainwash(QList<int> positions, int startIndex);
    QCoro::Task<void> _preloadBrainwashAudios(QList<int> positions);
    void _listenToBackgroundPlayback();
    void _onPlayingChanged(bool playing);
    void _setCurrentWordIndex(int index);
    template<typename T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    BackgroundAudioService *m_audio = nullptr;
    TtsPreloadManager *m_preload = nullptr;

    bool m_isBrainwashMode = false;
    bool m_isPaused = false;
    int m_repeatCount = 3;
    double m_playbackSpeed = 1.0;
    int m_currentWordIndex = 0;
    int m_currentRepeat = 0;
    bool m_isPlayingRussian = true;
    QString m_currentText;
    int m_selectedCount = 0;

    QList<FlashcardData> m_cards;
    bool m_isSentenceMode = false;
    QList<int> m_selectedIndices;
    int m_lastQueueIndex = 0;
    int m_lastQueueLength = 0;
    std::vector<zf::Worker> m_subscriptions;
};
