#pragma once

#include <QMetaType>
#include <QString>

// One row of the feeds tab's announcement list: the announcement's id (opens its detail page),
// its title and its plain one-line summary, both shown on one line.
struct AnnouncementData
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString summary MEMBER summary)

public:
    QString id;
    QString title;
    QString summary;
};
Q_DECLARE_METATYPE(AnnouncementData)
