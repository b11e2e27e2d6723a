/*
 * Limits speech requests by keeping a list of grant times. requestToken first drops expired times,
 * then refuses or waits if the list is full, and otherwise records a grant, after a pause if the
 * last second was busy. Critical requests wait in _waitForToken, which polls the same list.
 * releaseToken lowers only the active count: the grant time stays in the window until it expires.
 */
#include "global_tts_request_throttle.h"

#include "utils/log_utils.h"

namespace {
const QString kTag = QStringLiteral("GlobalTtsRequestThrottle");
using zf::now;
} // namespace

void GlobalTtsRequestThrottle::_cleanupExpiredTimestamps()
{
    const QDateTime limit = now().addMSecs(-std::chrono::milliseconds(window).count());
    const qsizetype before = _requestTimestamps.size();
    // Exactly 60 s old still counts.
    _requestTimestamps.removeIf([&limit](const QDateTime &at) { return at < limit; });
    // Published only when something was removed, so an idle clean-up sets nothing.
    if (_requestTimestamps.size() != before)
        requestsInWindow.setValue(int(_requestTimestamps.size()));
}

int GlobalTtsRequestThrottle::_getRecentRequests() const
{
    // A grant exactly 1 s old no longer counts here, whereas the 60 s window keeps one that is
    // exactly at its limit.
    const QDateTime limit = now().addMSecs(-std::chrono::milliseconds(perSecondWait).count());
    int count = 0;
    for (const QDateTime &at : _requestTimestamps)
        if (at > limit)
            ++count;
    return count;
}

QDateTime GlobalTtsRequestThrottle::_estimateRecoveryTime() const
{
    if (_requestTimestamps.isEmpty())
        return QDateTime();
    // Relies on the list being in grant order, so the first entry is the oldest. If that was
    // granted at 12:00:05, room is expected at 12:01:05.
    return _requestTimestamps.first().addSecs(std::chrono::seconds(window).count());
}

QCoro::Task<bool> GlobalTtsRequestThrottle::requestToken(TtsRequestPriority priority)
{
    ++_totalRequests;
    _cleanupExpiredTimestamps();

    // With 159 recorded grants one more fits; with 160 the window is full.
    if (_requestTimestamps.size() >= safetyThreshold) {
        LogUtils::printLog(kTag, QStringLiteral("[限流] 已达到安全阈值 %1/%2, 优先级: %3")
                                    .arg(_requestTimestamps.size())
                                    .arg(safetyThreshold)
                                    .arg(tts::priorityName(priority)));
        isThrottled.setValue(true);
        estimatedRecoveryTime.setValue(_estimateRecoveryTime());
        if (priority == TtsRequestPriority::critical) {
            if (co_await _waitForToken()) {
                LogUtils::printLog(kTag, QStringLiteral("[限流等待成功] 关键请求获得令牌"));
                co_return true;
            }
            LogUtils::printLog(kTag, QStringLiteral("[限流等待超时] 关键请求等待超时"));
        }
        // Reached at once by requests that are not critical, and by critical ones after their wait
        // has run out.
        ++_rejectedRequests;
        co_return false;
    }

    const int recent = _getRecentRequests();
    if (recent >= perSecondLimit) {
        LogUtils::printLog(kTag, QStringLiteral("[秒级限流] 等待 %1ms (当前: %2/%3 请求/秒)")
                                    .arg(std::chrono::milliseconds(perSecondWait).count())
                                    .arg(recent)
                                    .arg(perSecondLimit));
        co_await zf::delay(perSecondWait);
    }

    // The time is taken after the possible pause, so the window records when the request may go
    // out, not when it was asked for.
    _requestTimestamps.append(now());
    activeRequests.setValue(activeRequests.value() + 1);
    requestsInWindow.setValue(int(_requestTimestamps.size()));
    isThrottled.setValue(false);
    co_return true;
}

QCoro::Task<bool> GlobalTtsRequestThrottle::_waitForToken()
{
    const QDateTime started = now();
    const qint64 limitMs = std::chrono::milliseconds(criticalWaitLimit).count();
    while (started.msecsTo(now()) < limitMs) {
        // Expiry is what makes room, so the list has to be cleaned on each pass; otherwise this
        // loop could wait its full 10 s on outdated entries.
        _cleanupExpiredTimestamps();
        if (_requestTimestamps.size() < safetyThreshold) {
            // There is no suspension between the size test and this append, so two waiters on the
            // same thread cannot take the same place.
            _requestTimestamps.append(now());
            activeRequests.setValue(activeRequests.value() + 1);
            co_return true;
        }
        co_await zf::delay(criticalPoll);
    }
    co_return false;
}

void GlobalTtsRequestThrottle::releaseToken()
{
    if (activeRequests.value() > 0)
        activeRequests.setValue(activeRequests.value() - 1);
}
