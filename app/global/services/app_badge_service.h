#pragma once

#include "container.h"
#include "reactive.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

// The number of words waiting for review on the application's icon; the user can switch it off.
class AppBadgeService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static constexpr auto enabledKey = "badgeEnabled";

    explicit AppBadgeService(QObject *parent = nullptr);
    static AppBadgeService *to();

    QCoro::Task<void> updateBadge(int count, bool silentUpdate = false);
    // The breakdown by word book is accepted for the caller's convenience and not shown.
    QCoro::Task<void> setReviewWordsCount(int count, bool silentUpdate = false, QHash<QString, int> byBook = {});
    QCoro::Task<void> clearBadge() { return updateBadge(0); }
    QCoro::Task<void> setBadgeEnabled(bool enabled);
    // Requests the permission on the first call of a run only; later calls read the status.
    QCoro::Task<bool> ensureNotificationPermission();

    bool badgeEnabled() const { return m_badgeEnabled.value(); }
    // The switch as observed by the views that show it.
    const zf::Observable<bool> &badgeEnabledValue() const { return m_badgeEnabled; }
    int badgeCount() const { return m_badgeCount.value(); }

    void onInit() override;

private:
    QCoro::Task<void> _sendBadgeNotification(int count, bool silentUpdate);

    zf::Observable<bool> m_badgeEnabled{true};
    zf::Observable<int> m_badgeCount{0};
    bool m_badgeSupported = false;
    bool m_supportAsked = false;
    bool m_permissionRequested = false;
};
