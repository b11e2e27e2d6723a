#pragma once

#include "utils/screen_utils.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The window's screen class for QML layouts (phone below 600, tablet, desktop from 1200 on the
// shortest side).
class Screens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY isLandscapeChanged)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY isPhoneChanged)
    Q_PROPERTY(bool isTabletLandscape READ isTabletLandscape NOTIFY isTabletLandscapeChanged)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(bool isLargeScreen READ isLargeScreen NOTIFY isLargeScreenChanged)

public:
    explicit Screens(QObject *parent = nullptr);
    static Screens *create(QQmlEngine *engine, QJSEngine *);

    bool isLandscape() const { return ScreenUtils::_instance().isLandscape(); }
    bool isPhone() const { return ScreenUtils::_instance().isPhone(); }
    bool isTabletLandscape() const { return ScreenUtils::_instance().isTabletLandscape(); }
    bool isDesktop() const { return ScreenUtils::_instance().isDesktop(); }
    bool isLargeScreen() const { return ScreenUtils::_instance().isLargeScreen(); }

signals:
    void isLandscapeChanged();
    void isPhoneChanged();
    void isTabletLandscapeChanged();
    void isDesktopChanged();
    void isLargeScreenChanged();

private:
    // The classes as the properties last told them.
    struct Classes
    {
        bool isLandscape = false;
        bool isPhone = false;
        bool isTabletLandscape = false;
        bool isDesktop = false;
        bool isLargeScreen = false;
    };
    Classes classes() const;
    // The window's metrics changed: tells each class that differs.
    void retell();

    Classes m_classes;
};
