#pragma once

#include "base/api/announcement_api.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Which of the backend's announcements the learner has not read yet, kept across runs.
class AnnouncementService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto unreadKey = "unread_announcements";
    static constexpr auto lastCheckKey = "last_announcement_check_time";

    explicit AnnouncementService(QObject *parent = nullptr);
    static AnnouncementService *to();

    // Fetches the first 50 published announcements and adds those created since the last check.
    // Never fails towards the caller.
    QCoro::Task<void> checkUnreadAnnouncements();
    QCoro::Task<void> markAsRead(QString id);
    bool isUnread(const QString &id) const { return unreadIds.value().contains(id); }
    int getUnreadCount() const { return unreadCount.value(); }

    // The stored form of a check time: local date and time without zone, with milliseconds.
    static QString checkTimeText(const QDateTime &time);

    void onInit() override;

    zf::Observable<int> unreadCount{0};
    zf::Observable<QStringList> unreadIds{QStringList()};

private:
    QCoro::Task<void> check();
    void setUnread(const QStringList &ids);

    AnnouncementApi m_api;
};
