/*
 * Keeps the reminder's switch, hour and minute as observables, so a view can watch a value while
 * the plain getters read the same member. Changing the settings, scheduling and sending the test
 * message are coroutines returning QCoro tasks, which a caller can await to know when the work has
 * ended. The text for a day comes from a static function of the date.
 */
#pragma once

#include "global/services/notification_facility.h"

#include "container.h"
#include "reactive.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The daily study reminder: on or off, at an hour and minute, with a text that changes daily.
class StudyReminderService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto enabledKey = "studyReminderEnabled";
    static constexpr auto hourKey = "studyReminderHour";
    static constexpr auto minuteKey = "studyReminderMinute";
    // Differs from the test id, so the two notifications do not share an identity.
    static constexpr int notificationId = 1001;
    static constexpr int testNotificationId = 1002;
    static inline const QString title = QStringLiteral("学习提醒");

    explicit StudyReminderService(QObject *parent = nullptr);
    static StudyReminderService *to();

    bool reminderEnabled() const { return m_enabled.value(); }
    int reminderHour() const { return m_hour.value(); }
    int reminderMinute() const { return m_minute.value(); }
    // The three values as observed by the views that show them.
    const zf::Observable<bool> &reminderEnabledValue() const { return m_enabled; }
    const zf::Observable<int> &reminderHourValue() const { return m_hour; }
    const zf::Observable<int> &reminderMinuteValue() const { return m_minute; }

    QCoro::Task<void> setReminderEnabled(bool enabled);
    QCoro::Task<void> setReminderTime(int hour, int minute);
    QCoro::Task<void> scheduleReminder();
    QCoro::Task<void> sendTestReminder();
    QCoro::Task<bool> ensureNotificationPermission();

    static const QStringList &messages();
    static QString messageFor(const QDate &day);

    void onInit() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> saveSettings();

    NotificationFacility m_facility;
    // Until other values are set, the reminder is off and its time reads 20:00.
    zf::Observable<bool> m_enabled{false};
    zf::Observable<int> m_hour{20};
    zf::Observable<int> m_minute{0};
};
