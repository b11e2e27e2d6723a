#pragma once

#include "route_names.h"

#include "qml_singleton.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// `Routes` in QML: the route names of the application.
struct RoutesSingleton
{
    Q_GADGET
    QML_FOREIGN(RouteNames)
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON

public:
    static RouteNames *create(QQmlEngine *, QJSEngine *) { return zf::qmlSingleton<RouteNames>(); }
};
