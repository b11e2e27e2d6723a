#pragma once

#include "clock.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The swing of a holiday ornament on the me tab: 3 s out and 3 s back on an ease-in-out curve,
// -0.05 to +0.05 radians, around a tilt of +0.05 for the left ornament and -0.05 for the right
// one, so the left one swings between 0 and 0.1 and the right one between -0.1 and 0, in the
// same phase. It starts at the low end when made and follows the application's clock; while
// `running` is false it asks for no frame (its angle keeps following the clock when read).
class DecorationSwing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLeft READ isLeft WRITE setIsLeft NOTIFY angleChanged)
    Q_PROPERTY(double angle READ angle NOTIFY angleChanged)             // radians
    Q_PROPERTY(double angleDegrees READ angleDegrees NOTIFY angleChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    static constexpr auto halfPeriod = std::chrono::milliseconds(3000);
    static constexpr double amplitude = 0.05;
    static constexpr auto frame = std::chrono::milliseconds(33);

    explicit DecorationSwing(QObject *parent = nullptr);

    // The curve's value after `elapsedMs`: -0.05 at 0, +0.05 at 3 s, -0.05 again at 6 s.
    static double swingValue(qint64 elapsedMs);
    static double angleAt(bool isLeft, qint64 elapsedMs);

    bool isLeft() const { return m_isLeft; }
    void setIsLeft(bool left);
    double angle() const;
    double angleDegrees() const;
    bool running() const { return static_cast<bool>(m_timer); }
    void setRunning(bool running);

signals:
    void angleChanged();
    void runningChanged();

private:
    bool m_isLeft = true;
    QDateTime m_start;
    zf::TimerHandle m_timer;
};
