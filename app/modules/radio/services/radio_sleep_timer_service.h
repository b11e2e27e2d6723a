#pragma once

#include "clock.h"
#include "container.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The radio's sleep timer: counts a chosen number of minutes down once a second on the application
// clock. The radio's binding registers it for the rest of the run, so a countdown goes on while the
// radio pages are closed. Stopping the radio at the end is the radio controller's watch of
// `countdownEnded`; the completion action given to `startTimer` runs one tick later, when the
// countdown is cleared.
class RadioSleepTimerService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the radio's binding")
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(double progress READ progress NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString formattedRemainingTime READ formattedRemainingTime NOTIFY remainingSecondsChanged)

public:
    static inline const QString tag = QStringLiteral("RadioSleepTimerService");
    // The durations the sleep timer sheet offers, in its order.
    static inline const QList<int> presetMinutes{10, 30, 60, 120, 180, 360};

    explicit RadioSleepTimerService(QObject *parent = nullptr) : QObject(parent) {}
    ~RadioSleepTimerService() override { _timer.cancel(); }

    static RadioSleepTimerService *to() { return zf::Container::instance().tryFind<RadioSleepTimerService>(); }

    int remainingSeconds() const { return _remainingSeconds; }
    bool isActive() const { return _isActive; }
    // The elapsed share of the running countdown, 0 to 1; 0 when none runs.
    double progress() const;
    // "MM:SS", from an hour up "HH:MM:SS"; empty when no countdown runs.
    QString formattedRemainingTime() const;

    // Starts counting `minutes` down, replacing a running countdown.
    void startTimer(int minutes, std::function<void()> onComplete);
    // The sheet's tiles: no completion action of their own.
    Q_INVOKABLE void startTimer(int minutes) { startTimer(minutes, {}); }
    Q_INVOKABLE void cancelTimer();

    // "30 分钟" below an hour, the whole hours and " 小时" from 60 minutes up.
    Q_INVOKABLE static QString getPresetName(int minutes);
    // The Material icon of a duration: alarm, clock face, schedule, moon, moon and stars.
    static QString presetIcon(int minutes);
    // The sheet's tiles: {minutes, label, icon} in the preset order.
    Q_INVOKABLE static QVariantList presets();
    // The snackbar after a tile: "电台将在 30 分钟 后自动关闭".
    Q_INVOKABLE static QString startedMessage(int minutes);

    void onClose() override { cancelTimer(); }

signals:
    void remainingSecondsChanged();
    void isActiveChanged();
    // A tick brought the remaining time to 0. Not sent for a cancel, a restart or a countdown of
    // 0 minutes.
    void countdownEnded();

private:
    void tick();
    void setState(int remaining, bool active);

    zf::TimerHandle _timer;
    int _remainingSeconds = 0;
    bool _isActive = false;
    int _totalSeconds = 0;
    std::function<void()> _onComplete;
};
