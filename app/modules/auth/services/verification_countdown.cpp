/*
 * Counts down once a second and signals each change; starting and stopping both cancel the old
 * timer first, so two never run together.
 */
#include "verification_countdown.h"

QString VerificationCountdown::text(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("发送验证码");
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void VerificationCountdown::start(int seconds)
{
    m_countdown = seconds;
    m_timer.cancel();
    m_timer = zf::Clock::instance().periodic(std::chrono::seconds(1), this, [this] {
        // From 2 the ticks give 1, then 0; the next one only stops the timer, without a signal.
        if (m_countdown <= 0) {
            stop();
            return;
        }
        --m_countdown;
        emit changed();
    });
    emit changed();
}

void VerificationCountdown::stop()
{
    m_timer.cancel();
    m_timer = {};
    if (m_countdown != 0) {
        m_countdown = 0;
        emit changed();
    }
}
