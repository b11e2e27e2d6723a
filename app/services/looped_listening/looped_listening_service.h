#pragma once

#include "utils/log_utils.h"

#include "container.h"
#include "reactive.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <vector>

class BackgroundAudioService;
class TtsPreloadManager;

// One entry of a looped-listening list: the Russian text, its Chinese translation (either may be
// empty) and the entry's id as the player reports it back.
struct LoopedListeningItem
{
    QString russian;
    QString chinese;
    QString id;
};

// What differs between the routes that loop over a word list: the texts they show and log, and
// whether the settings are held to their ranges.
struct LoopedListeningPolicy
{
    QString logTag;
    QString noItemsToast;       // started on an empty list
    QString nothingToPlayToast; // none of the chosen entries has a text
    QString finishedToast;      // the queue was played to its end
    QString itemNoun;           // "后台洗脑模式已启动: N 个<noun>"
    // Repeats held to 1 .. 10 and the speed to 0.5 .. 2.0; otherwise taken as given.
    bool clampSettings = false;
    // The first read of the player after the start also takes its queue position.
    bool readQueuePositionOnStart = false;
    // The start, the stop, speed changes and the preload are logged as well.
    bool logSteps = false;
    // The name of the preload step in its failure's log line.
    QString preloadStep = QStringLiteral("_preloadBrainwashAudios");
    LogLevel failureLevel = LogLevel::debug;
};

// Looped listening ("brainwash"): the chosen entries of a list read aloud hands-free, each
// entry's Russian, then its Chinese, repeated the chosen number of times, at the chosen speed. The
// shared background player speaks the queue; this service hands it the queue and the speed of the
// run (the app-wide speech rate setting stays as the learner set it), follows its observable state
// as queued changes and tells which entry, repeat and language sound now. The end of the queue
// turns the loop off; the player stopped from elsewhere leaves it paused, to be resumed where it
// was. Leaving the route does not stop the playback.
class LoopedListeningService : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    explicit LoopedListeningService(LoopedListeningPolicy policy, QObject *parent = nullptr);
    ~LoopedListeningService() override;

    void onClose() override;

    bool isBrainwashMode() const { return m_isBrainwashMode; }
    bool isPaused() const { return m_isPaused; }
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count);
    double playbackSpeed() const { return m_playbackSpeed; }
    void setPlaybackSpeed(double speed);
    int selectedCount() const { return m_selectedCount; }
    int currentWordIndex() const { return m_currentWordIndex; }
    int currentRepeatIndex() const { return m_currentRepeatIndex; }
    bool isPlayingRussian() const { return m_isPlayingRussian; }
    QString currentText() const { return m_currentText; }
    const QList<int> &selectedIndices() const { return m_selectedIndices; }
    int lastQueueIndex() const { return m_lastQueueIndex; }

    QCoro::Task<void> pauseBrainwash();
    QCoro::Task<void> resumeBrainwash();
    void stopBrainwash();
    QSet<int> getSelectedIndices(int count) const;
    void setSelectedIndices(int count, const QSet<int> &selection);
    QVariantMap getBackgroundPlaybackInfo() const;

    // The chosen positions that exist: all of them when nothing was chosen (possibly none).
    static QSet<int> _resolveSelection(int count, const QSet<int> &selection);
    // The player's items for the entries at `positions`: {"russian", "chinese", "id",
    // "sourceIndex"}; positions outside the list and entries with neither text are left out.
    static QList<QVariantMap> queueItems(const QList<LoopedListeningItem> &items, const QList<int> &positions);

signals:
    void changed();
    // The entry being spoken moved while the loop is on, or the loop turned on.
    void currentWordChanged(int index);
    // The player's queue length or position changed.
    void queueMoved();
    // The queue was played to its end.
    void finished();

protected:
    // Turns the loop on over `items` with the chosen positions (empty: all). The same selection
    // as the last run goes on from the last queue position.
    void startLoop(const QList<LoopedListeningItem> &items, const QSet<int> &selection);
    // Replaces the stored selection (sorted positions), telling the change.
    void replaceSelection(const QList<int> &positions);

private:
    QCoro::Task<void> _startBackgroundBrainwash(QList<int> positions, int startIndex);
    QCoro::Task<void> _preloadAudios(QList<int> positions);
    void _listenToBackgroundPlayback();
    void _onPlayingChanged(bool playing);
    void _setCurrentWordIndex(int index);
    void log(const QString &message, const QString &secTag = QString()) const;
    template<typename T>
    void set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    const LoopedListeningPolicy m_policy;
    BackgroundAudioService *m_audio = nullptr;
    TtsPreloadManager *m_preload = nullptr;

    bool m_isBrainwashMode = false;
    bool m_isPaused = false;
    int m_repeatCount = 3;
    double m_playbackSpeed = 1.0;
    int m_selectedCount = 0;
    int m_currentWordIndex = 0;
    int m_currentRepeatIndex = 0;
    bool m_isPlayingRussian = true;
    QString m_currentText;

    QList<LoopedListeningItem> m_items;
    QList<int> m_selectedIndices;
    // The positions the running loop plays: the stored selection may follow the shown list while
    // the loop goes on over the entries it started with.
    QList<int> m_runPositions;
    int m_lastQueueIndex = 0;
    int m_lastQueueLength = 0;
    std::vector<zf::Worker> m_subscriptions;
};
