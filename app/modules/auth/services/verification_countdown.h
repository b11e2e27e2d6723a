#pragma once

#include "clock.h"

#include <QObject>
#include <QString>

// The resend countdown of a verification code: `seconds` from the start, one down per second on
// the application clock, stopped when it reaches 0. The send button reads "发送验证码" at 0 and
// the time left as mm:ss otherwise.
class VerificationCountdown : public QObject
{
    Q_OBJECT
public:
    explicit VerificationCountdown(QObject *parent = nullptr) : QObject(parent) {}
    ~VerificationCountdown() override { stop(); }

    int countdown() const { return m_countdown; }
    bool isRunning() const { return m_timer.isActive(); }
    QString text() const { return text(m_countdown); }
    // "发送验证码" for 0 (or less); "05:00" for 300, "01:05" for 65.
    static QString text(int seconds);

    // Starts again from `seconds`, replacing a running countdown.
    void start(int seconds);
    // Cancels the timer and sets the count to 0.
    void stop();

signals:
    void changed();

private:
    int m_countdown = 0;
    zf::TimerHandle m_timer;
};
