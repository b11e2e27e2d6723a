#pragma once

#include "modules/walkman/models/walkman_models.h"

#include "clock.h"

#include <QList>

#include <functional>

// Follows the media session while it speaks the walkman's queue: every 200 ms it reads the
// session's playing flag and queue position and moves the controller's current word along. For
// 500 ms after a manual switch of the word it leaves the index alone, so a poll that still sees
// the old position does not pull the word back.
class WalkmanIndexSyncManager
{
public:
    static constexpr auto pollInterval = std::chrono::milliseconds(200);
    static constexpr auto manualSwitchGuard = std::chrono::milliseconds(500);

    struct Callbacks
    {
        // The controller's `words`.
        std::function<const QList<WalkmanWord> &()> getWords;
        std::function<void(int)> onWordIndexChanged;
        std::function<void(bool)> onPlayingStateChanged;
        std::function<void(bool)> onRotationChanged;
    };

    explicit WalkmanIndexSyncManager(Callbacks callbacks) : m_callbacks(std::move(callbacks)) {}
    ~WalkmanIndexSyncManager() { unsubscribe(); }

    // Starts polling for the queue `items` (replacing an earlier poll and mapping).
    void subscribeToService(const QList<WalkmanQueueItem> &items);
    void markManualSwitching();
    void unsubscribe();
    void dispose();

    // One poll (the timer's tick).
    void poll();

    const QList<int> &queueToWordIndex() const { return m_queueToWordIndex; }
    bool isManualSwitching() const { return m_isManualSwitching; }
    bool isSubscribed() const { return m_pollTimer.isActive(); }

private:
    void syncWordIndex(int index);

    Callbacks m_callbacks;
    zf::TimerHandle m_pollTimer;
    zf::TimerHandle m_manualSwitchTimer;
    bool m_isManualSwitching = false;
    QList<int> m_queueToWordIndex;
    int m_lastSyncedWordIndex = -1;
    bool m_lastPlaying = false;
};
