#pragma once

#include "speech/tts_types.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>

// Hands out permissions for background cloud-voice requests: at most 160 grants in any sliding
// 60 s window, and a 1 s pause for a request that finds three or more grants within the last
// second. When the window is full only critical requests wait (up to 10 s) for room.
class GlobalTtsRequestThrottle : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto window = std::chrono::seconds(60);
    static constexpr int safetyThreshold = 160;
    static constexpr int perSecondLimit = 3;
    static constexpr auto perSecondWait = std::chrono::seconds(1);
    static constexpr auto criticalWaitLimit = std::chrono::seconds(10);
    static constexpr auto criticalPoll = std::chrono::milliseconds(100);

    GlobalTtsRequestThrottle() = default;

    static GlobalTtsRequestThrottle &to() { return *zf::Container::instance().find<GlobalTtsRequestThrottle>(); }

    // True: the caller may send one request now (its grant time is recorded).
    QCoro::Task<bool> requestToken(TtsRequestPriority priority);
    // Gives a token back; never below zero.
    void releaseToken();

    zf::ObservableInt activeRequests{0};
    zf::ObservableInt requestsInWindow{0};
    zf::ObservableBool isThrottled{false};
    // Invalid when there is no estimate.
    zf::Observable<QDateTime> estimatedRecoveryTime{QDateTime()};

    int totalRequests() const { return _totalRequests; }
    int rejectedRequests() const { return _rejectedRequests; }
    const QList<QDateTime> &requestTimestamps() const { return _requestTimestamps; }
    // Tests prime the window with grants made earlier.
    void _recordGrant(const QDateTime &at) { _requestTimestamps.append(at); }

    void _cleanupExpiredTimestamps();
    int _getRecentRequests() const;
    QDateTime _estimateRecoveryTime() const;

private:
    QCoro::Task<bool> _waitForToken();

    QList<QDateTime> _requestTimestamps;
    int _totalRequests = 0;
    int _rejectedRequests = 0;
};
