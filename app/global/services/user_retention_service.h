/*
 * Holds the state of the reminders for absent learners: whether they are switched on, and the time
 * and stage of the last one. Its three tasks check and send, change the switch, and reset the
 * history, while views follow the switch through an observable.
 */
#pragma once

#include "global/services/notification_facility.h"
#include "global/services/user_activity_tracker.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

// One re-engagement notification per stage of absence.
class UserRetentionService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    // These three strings name stored values, so renaming one would leave what was saved under the
    // old name unread.
    static constexpr auto enabledKey = "retention_notification_enabled";
    static constexpr auto lastTimeKey = "last_retention_notification_time";
    static constexpr auto lastStageKey = "last_retention_stage";
    static constexpr int notificationId = 2001;

    explicit UserRetentionService(QObject *parent = nullptr);
    static UserRetentionService *to();

    QCoro::Task<void> checkAndSendRetentionNotification();
    QCoro::Task<void> setRetentionNotificationEnabled(bool enabled);
    QCoro::Task<void> resetNotificationHistory();
    // The day's text for `stage`, naming the learner where the text does.
    QString generateRetentionMessage(ChurnStage stage) const;
    static QString titleFor(ChurnStage stage);

    bool enabled() const { return m_enabled.value(); }
    // The switch, for views that follow it.
    const zf::Observable<bool> &enabledValue() const { return m_enabled; }
    std::optional<QDateTime> lastNotificationTime() const { return m_lastTime; }
    std::optional<ChurnStage> lastStage() const { return m_lastStage; }

    void onInit() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> _sendRetentionNotification(ChurnStage stage);

    NotificationFacility m_facility;
    // Starts as on, so a reader that asks before anything has set it sees true.
    zf::Observable<bool> m_enabled{true};
    // Both this and the stage start empty, so callers must test them before use.
    std::optional<QDateTime> m_lastTime;
    std::optional<ChurnStage> m_lastStage;
};
