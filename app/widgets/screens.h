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
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY changed)
    Q_PROPERTY(bool isPhone READ isPhone NOTIFY changed)
    Q_PROPERTY(bool isTabletLandscape READ isTabletLandscape NOTIFY changed)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY changed)
    Q_PROPERTY(bool isLargeScreen READ isLargeScreen NOTIFY changed)

public:
    explicit Screens(QObject *parent = nullptr);
    static Screens *create(QQmlEngine *engine, QJSEngine *);

    bool isLandscape() const { return ScreenUtils::_instance().isLandscape(); }
    bool isPhone() const { return ScreenUtils::_instance().isPhone(); }
    bool isTabletLandscape() const { return ScreenUtils::_instance().isTabletLandscape(); }
    bool isDesktop() const { return ScreenUtils::_instance().isDesktop(); }
    bool isLargeScreen() const { return ScreenUtils::_instance().isLargeScreen(); }

signals:
    void changed();
};
