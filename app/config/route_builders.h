#pragma once

#include "config/app_routes.h"

#include <QObject>
#include <QString>

// The route builders QML reaches through `Routes` beside the generated route names (RouteNames
// derives from this class).
class RouteBuilders : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE static QString loginThen(const QString &route) { return Routes::loginThen(route); }
};
