#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What a user avatar shows: the network picture (address completed with the backend host) or a
// placeholder, and which name and user id the placeholder gets. A picture that failed to load
// gives way to the placeholder until the address changes.
class UserAvatarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageUrlChanged)
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(bool useCurrentUser READ useCurrentUser WRITE setUseCurrentUser NOTIFY useCurrentUserChanged)
    Q_PROPERTY(bool showsImage READ showsImage NOTIFY showsImageChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(QVariant placeholderName READ placeholderName NOTIFY placeholderNameChanged)
    Q_PROPERTY(QVariant placeholderUserId READ placeholderUserId NOTIFY placeholderUserIdChanged)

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
    void imageUrlChanged();
    void nameChanged();
    void userIdChanged();
    void useCurrentUserChanged();
    void showsImageChanged();
    void imageSourceChanged();
    void placeholderNameChanged();
    void placeholderUserIdChanged();

private:
    // What the avatar shows, as its properties last told it.
    struct Shown
    {
        bool showsImage = false;
        QUrl imageSource;
        QVariant placeholderName;
        QVariant placeholderUserId;
    };
    Shown shown() const;
    // Tells each shown property that differs from what was last told.
    void refresh();

    QVariant m_imageUrl;
    QVariant m_name;
    QVariant m_userId;
    bool m_useCurrentUser = false;
    QString m_failedAddress;
    Shown m_shown;
};
