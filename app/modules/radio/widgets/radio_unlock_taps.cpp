/*
 * Counts taps by the application clock; a gap of exactly maxGapMs still continues the series.
 */
#include "radio_unlock_taps.h"

#include "clock.h"

bool RadioUnlockTaps::tap()
{
    const QDateTime now = zf::Clock::instance().now();
    if (m_lastTap && m_lastTap->msecsTo(now) > maxGapMs)
        m_count = 0;
    m_lastTap = now;
    ++m_count;
    if (m_count < tapsToUnlock)
        return false;
    m_count = 0;
    emit unlocked();
    return true;
}
