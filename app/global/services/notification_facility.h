#pragma once

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

namespace zf {
class LocalNotifications;
}

// One service's hold on the local-notification layer: each service initialises it for itself and
// keeps its own flag, so a failed start is tried again at the next use.
class NotificationFacility
{
public:
    explicit NotificationFacility(QString tag) : m_tag(std::move(tag)) {}

    // Initialises once; logs the outcome; answers whether the layer is ready.
    QCoro::Task<bool> ensure();
    bool initialized() const { return m_initialized; }
    bool hasHandle() const { return m_handle != nullptr; }
    zf::LocalNotifications &layer();

private:
    QString m_tag;
    zf::LocalNotifications *m_handle = nullptr;
    bool m_initialized = false;
};

// The position of the day's text in a list of `count`: year × 10000 + month × 100 + day, modulo
// the count, so one text holds all day and the next day brings another.
inline int dailyIndex(const QDate &day, int count)
{
    if (count <= 0)
        return 0;
    const qint64 n = qint64(day.year()) * 10000 + day.month() * 100 + day.day();
    return int(((n % count) + count) % count);
}
