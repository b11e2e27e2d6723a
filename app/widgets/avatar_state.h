#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QVariant>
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
    Q_PROPERTY(QString userId READ userId NOTIFY changed)
    Q_PROPERTY(QString nickname READ nickname NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString uuid READ uuid NOTIFY changed)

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
    void changed();

private:
    explicit CurrentUserRecord(QObject *parent = nullptr) : QObject(parent) {}
    QString m_userId;
    QString m_nickname;
    QString m_avatar;
    QString m_uuid;
};

// The placeholder avatar's decisions: which key picks the colour, which text gives the initial,
// and whether it follows the signed-in user. An input that is undefined or null is absent; an
// empty text is present.
class DefaultAvatarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant userId READ userId WRITE setUserId NOTIFY inputsChanged)
    Q_PROPERTY(Style avatarStyle READ avatarStyle WRITE setAvatarStyle NOTIFY inputsChanged)
    Q_PROPERTY(bool followsCurrentUser READ followsCurrentUser NOTIFY changed)
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(int paletteIndex READ paletteIndex NOTIFY changed)
    Q_PROPERTY(QColor gradientFrom READ gradientFrom NOTIFY changed)
    Q_PROPERTY(QColor gradientTo READ gradientTo NOTIFY changed)
    Q_PROPERTY(QColor singleColor READ singleColor NOTIFY changed)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY changed)

public:
    // The four looks, in this order.
    enum Style { Gradient, DefaultColor, Pattern, Icon };
    Q_ENUM(Style)

    explicit DefaultAvatarState(QObject *parent = nullptr);

    QVariant name() const { return m_name; }
    void setName(const QVariant &name);
    QVariant userId() const { return m_userId; }
    void setUserId(const QVariant &userId);
    Style avatarStyle() const { return m_style; }
    void setAvatarStyle(Style style);

    bool followsCurrentUser() const;
    QString colorKey() const;
    QString fallbackText() const;
    QString initial() const;
    int paletteIndex() const;
    QColor gradientFrom() const;
    QColor gradientTo() const;
    QColor singleColor() const;
    // The gradient look's shadow: the pair's first colour at 30 %.
    QColor shadowColor() const;

    static bool isGiven(const QVariant &value) { return value.isValid() && !value.isNull(); }

signals:
    void inputsChanged();
    void changed();

private:
    QVariant m_name;
    QVariant m_userId;
    Style m_style = Gradient;
};

// What a user avatar shows: the network picture (address completed with the backend host) or a
// placeholder, and which name and user id the placeholder gets. A picture that failed to load
// gives way to the placeholder until the address changes.
class UserAvatarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant imageUrl READ imageUrl WRITE setImageUrl NOTIFY inputsChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant userId READ userId WRITE setUserId NOTIFY inputsChanged)
    Q_PROPERTY(bool useCurrentUser READ useCurrentUser WRITE setUseCurrentUser NOTIFY inputsChanged)
    Q_PROPERTY(bool showsImage READ showsImage NOTIFY changed)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(QVariant placeholderName READ placeholderName NOTIFY changed)
    Q_PROPERTY(QVariant placeholderUserId READ placeholderUserId NOTIFY changed)

public:
    explicit UserAvatarState(QObject *parent = nullptr);

    QVariant imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QVariant &url);
    QVariant name() const { return m_name; }
    void setName(const QVariant &name);
    QVariant userId() const { return m_userId; }
    void setUserId(const QVariant &userId);
    bool useCurrentUser() const { return m_useCurrentUser; }
    void setUseCurrentUser(bool use);

    // The picture's address before completion; empty when the placeholder is shown instead.
    QString pictureAddress() const;
    bool showsImage() const;
    QUrl imageSource() const;
    QVariant placeholderName() const;
    QVariant placeholderUserId() const;

    // The picture failed to load: the placeholder takes its place.
    Q_INVOKABLE void imageFailed();

signals:
    void inputsChanged();
    void changed();

private:
    QVariant m_imageUrl;
    QVariant m_name;
    QVariant m_userId;
    bool m_useCurrentUser = false;
    QString m_failedAddress;
};
