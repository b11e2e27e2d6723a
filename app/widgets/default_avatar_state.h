#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The placeholder avatar's decisions: which key picks the colour, which text gives the initial,
// and whether it follows the signed-in user. An input that is undefined or null is absent; an
// empty text is present.
class DefaultAvatarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(DefaultAvatarStyle style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(bool followsCurrentUser READ followsCurrentUser NOTIFY followsCurrentUserChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY initialChanged)
    Q_PROPERTY(int paletteIndex READ paletteIndex NOTIFY paletteIndexChanged)
    Q_PROPERTY(QColor gradientFrom READ gradientFrom NOTIFY gradientFromChanged)
    Q_PROPERTY(QColor gradientTo READ gradientTo NOTIFY gradientToChanged)
    Q_PROPERTY(QColor singleColor READ singleColor NOTIFY singleColorChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY shadowColorChanged)

public:
    // The four looks, in this order (QML spells them DefaultAvatarState.Gradient and so on).
    enum DefaultAvatarStyle { Gradient, DefaultColor, Pattern, Icon };
    Q_ENUM(DefaultAvatarStyle)
    // "DefaultAvatarStyle." and the look's name: "DefaultAvatarStyle.gradient".
    Q_INVOKABLE static QString styleText(DefaultAvatarStyle style);

    explicit DefaultAvatarState(QObject *parent = nullptr);

    QVariant name() const { return m_name; }
    void setName(const QVariant &name);
    QVariant userId() const { return m_userId; }
    void setUserId(const QVariant &userId);
    DefaultAvatarStyle style() const { return m_style; }
    void setStyle(DefaultAvatarStyle style);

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
    // The text of an input; empty when absent.
    static QString givenText(const QVariant &value) { return isGiven(value) ? value.toString() : QString(); }

signals:
    void nameChanged();
    void userIdChanged();
    void styleChanged();
    void followsCurrentUserChanged();
    void initialChanged();
    void paletteIndexChanged();
    void gradientFromChanged();
    void gradientToChanged();
    void singleColorChanged();
    void shadowColorChanged();

private:
    // What the avatar shows, as its properties last told it.
    struct Shown
    {
        bool followsCurrentUser = false;
        QString initial;
        int paletteIndex = 0;
        QColor gradientFrom;
        QColor gradientTo;
        QColor singleColor;
        QColor shadowColor;
    };
    Shown shown() const;
    // Tells each shown property that differs from what was last told.
    void refresh();

    QVariant m_name;
    QVariant m_userId;
    DefaultAvatarStyle m_style = Gradient;
    Shown m_shown;
};
