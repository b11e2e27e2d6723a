#include "screens.h"

#include <QQmlEngine>

Screens::Screens(QObject *parent) : QObject(parent)
{
    connect(&ScreenUtils::_instance(), &ScreenUtils::metricsChanged, this, &Screens::changed);
}

Screens *Screens::create(QQmlEngine *engine, QJSEngine *)
{
    return new Screens(engine);
}
