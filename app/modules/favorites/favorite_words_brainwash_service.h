#pragma once

#include "favorite_word_records.h"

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

// Looped listening of the favourites route: which favourites are chosen, the repeats per word and
// the speed, whether it is on or paused, and which word, repeat and language play now. The audio
// comes from the shared background playback queue, whose observable state this service follows;
// the end of that queue ends looped listening. Leaving the route does not stop the playback.
class FavoriteWordsBrainwashService : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    explicit FavoriteWordsBrainwashService(QObject *parent = nullptr);
    ~FavoriteWordsBrainwashService() override;

    void onClose() override;

    bool isBrainwashMode() const { return m_isBrainwashMode; }
    bool isPaused() const { return m_isPaused; }
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count);
    double playbackSpeed() const { return m_playbackSpeed.value(); }
    void setPlaybackSpeed(double speed) { m_playbackSpeed.setValue(speed); }
    int selectedCount() const { return m_selectedCount; }
    int currentWordIndex() const { return m_currentWordIndex; }
    int currentRepeatIndex() const { return m_currentRepeatIndex; }
    bool isPlayingRussian() const { return m_isPlayingRussian; }
    QString currentText() const { return m_currentText; }
    const QList<FavoriteWordResponse> &words() const { return m_words; }
    const QList<int> &selectedIndices() const { return m_selectedIndices; }
    int lastQueueIndex() const { return m_lastQueueIndex; }

    void startBrainwash(const QList<FavoriteWordResponse> &favoriteWords, const QSet<int> &selection);
    QCoro::Task<void> pauseBrainwash();
    QCoro::Task<void> resumeBrainwash();
    void stopBrainwash();
    QSet<int> getSelectedIndices(int count) const;
    void setSelectedIndices(int count, const QSet<int> &selection);
    QVariantMap getBackgroundPlaybackInfo() const;

    // The chosen positions that exist: all of them when nothing was chosen.
    static QSet<int> _resolveSelection(int count, const QSet<int> &selection);

    // The selection follows the words, not their positions: after the list changed from `before`
    // to `after` (a category switch, a refresh, a deletion) it is found again by favourite id;
    // words that left the list drop out. Nothing happens while no selection was made.
    void reresolveSelection(const QList<FavoriteWordResponse> &before, const QList<FavoriteWordResponse> &after);

signals:
    void changed();

private:
    QCoro::Task<void> _startBackgroundBrainwash(QList<int> positions, QList<FavoriteWordResponse> playWords, int startIndex);
    QCoro::Task<void> _preloadAudios(QList<FavoriteWordResponse> playWords);
    void _setupSpeedListener();
    void _listenToBackgroundPlayback();
    void _disposeBackgroundSubscriptions();
    void _onPlayingChanged(bool playing);
    QList<FavoriteWordResponse> playWordsOf(const QList<int> &positions) const;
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
    QProperty<double> m_playbackSpeed{1.0};
    QPropertyNotifier m_speedChangedNotifier;
    int m_selectedCount = 0;
    int m_currentWordIndex = 0;
    int m_currentRepeatIndex = 0;
    bool m_isPlayingRussian = true;
    QString m_currentText;

    QList<FavoriteWordResponse> m_words;
    QList<int> m_selectedIndices;
    int m_lastQueueIndex = 0;
    int m_lastQueueLength = 0;
    zf::Worker m_speedWorker;
    std::vector<zf::Worker> m_subscriptions;
};
