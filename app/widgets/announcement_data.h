#pragma once

#include <QMetaType>
#include <QString>

// One row of the feeds tab's announcement list: the announcement's id (opens its detail page),
// its title and its plain one-line summary, both shown on one line; `isRead` is false as the feeds
// controller makes it.
struct AnnouncementData
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(bool isRead MEMBER isRead)

public:
    QString id;
    QString title;
    QString summary;
    bool isRead = false;
};
Q_DECLARE_METATYPE(AnnouncementData)
