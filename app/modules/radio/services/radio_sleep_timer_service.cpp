/*
 * Runs the radio's sleep countdown in whole seconds and builds the texts and icons shown for it.
 * Starting clears the former countdown, stores the total and the completion action, then lets the
 * clock call `tick` each second. Remaining time and active flag change only through `setState`,
 * which notifies listeners. Start, completion and close share `cancelTimer` as their reset.
 */
#include "radio_sleep_timer_service.h"

#include <QVariantMap>

#include <algorithm>

double RadioSleepTimerService::progress() const
{
    // Avoids 0/0 when nothing runs. With 450 of 600 seconds left the result is 0.25.
    if (_totalSeconds == 0)
        return 0.0;
    return 1.0 - double(_remainingSeconds) / double(_totalSeconds);
}

QString RadioSleepTimerService::formattedRemainingTime() const
{
    if (!_isActive)
        return {};
    const int hours = _remainingSeconds / 3600;
    const int minutes = (_remainingSeconds % 3600) / 60;
    const int seconds = _remainingSeconds % 60;
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 3599 gives "59:59", 3600 gives "01:00:00".
    if (hours == 0)
        return two(minutes) + u':' + two(seconds);
    return two(hours) + u':' + two(minutes) + u':' + two(seconds);
}

void RadioSleepTimerService::setState(int remaining, bool active)
{
    const bool remainingChanged = remaining != _remainingSeconds;
    const bool activeChanged = active != _isActive;
    _remainingSeconds = remaining;
    _isActive = active;
    // The text and the progress read both values: one notification after both are set.
    if (remainingChanged || activeChanged)
        emit remainingSecondsChanged();
    if (activeChanged)
        emit isActiveChanged();
}

void RadioSleepTimerService::startTimer(int minutes, std::function<void()> onComplete)
{
    // Drops the former completion action without calling it.
    cancelTimer();
    const int total = std::max(0, minutes) * 60;
    // Set before `setState`, whose listeners may read `progress` at once.
    _totalSeconds = total;
    _onComplete = std::move(onComplete);
    setState(total, true);
    _timer = zf::Clock::instance().periodic(std::chrono::seconds(1), this, [this] { tick(); });
}

void RadioSleepTimerService::tick()
{
    if (_remainingSeconds <= 0) {
        // Taken out first because `cancelTimer` empties `_onComplete`; called last, so that a
        // countdown the action starts is not cancelled here.
        std::function<void()> done = std::move(_onComplete);
        cancelTimer();
        if (done)
            done();
        return;
    }
    // Still active at 0, so "00:00" shows until the next tick: 10 minutes reach 0 on tick 600 and
    // complete on tick 601.
    setState(_remainingSeconds - 1, true);
    if (_remainingSeconds == 0)
        emit countdownEnded();
}

void RadioSleepTimerService::cancelTimer()
{
    _timer.cancel();
    _timer = {};
    _totalSeconds = 0;
    _onComplete = {};
    setState(0, false);
}

QString RadioSleepTimerService::getPresetName(int minutes)
{
    // Integer division drops odd minutes: 90 gives "1 小时".
    if (minutes >= 60)
        return QString::number(minutes / 60) + QStringLiteral(" 小时");
    return QString::number(minutes) + QStringLiteral(" 分钟");
}

QString RadioSleepTimerService::presetIcon(int minutes)
{
    if (minutes <= 10)
        return QStringLiteral("alarm");
    if (minutes <= 30)
        return QStringLiteral("access_time");
    if (minutes <= 60)
        return QStringLiteral("schedule");
    if (minutes <= 120)
        return QStringLiteral("bedtime");
    return QStringLiteral("nights_stay");
}

QVariantList RadioSleepTimerService::presets()
{
    QVariantList out;
    for (int minutes : presetMinutes)
        out << QVariantMap{{"minutes", minutes}, {"label", getPresetName(minutes)}, {"icon", presetIcon(minutes)}};
    return out;
}

QString RadioSleepTimerService::startedMessage(int minutes)
{
    return QStringLiteral("电台将在 ") + getPresetName(minutes) + QStringLiteral(" 后自动关闭");
}
