#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The signed-in user as the avatar views see it: the current user record's id, nickname and
// picture address, and the installation id. The user manager pushes its record here whenever it
// changes (sign-in, sign-out, profile edit); every avatar that follows the signed-in user redraws.
class CurrentUserRecord : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId NOTIFY userIdChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY nicknameChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(QString uuid READ uuid NOTIFY uuidChanged)

public:
    static CurrentUserRecord &instance();
    static CurrentUserRecord *create(QQmlEngine *, QJSEngine *);

    QString userId() const { return m_userId; }
    QString nickname() const { return m_nickname; }
    QString avatar() const { return m_avatar; }
    QString uuid() const { return m_uuid; }

    // Empty texts: no signed-in user (or a record without that field).
    void setRecord(const QString &userId, const QString &nickname, const QString &avatar);
    void setUuid(const QString &uuid);

signals:
    void userIdChanged();
    void nicknameChanged();
    void avatarChanged();
    void uuidChanged();
    // After any of the four changed (the avatar views that follow the user redraw on it).
    void changed();

private:
    explicit CurrentUserRecord(QObject *parent = nullptr) : QObject(parent) {}
    QString m_userId;
    QString m_nickname;
    QString m_avatar;
    QString m_uuid;
};
