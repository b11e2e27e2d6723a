/*
 * Splits the single metrics signal of ScreenUtils into one change signal per screen class, by
 * comparing a stored snapshot with fresh values.
 */
#include "screens.h"

#include <QQmlEngine>

#include <utility>

Screens::Screens(QObject *parent) : QObject(parent)
{
    m_classes = classes();
    connect(&ScreenUtils::_instance(), &ScreenUtils::metricsChanged, this, &Screens::retell);
}

Screens::Classes Screens::classes() const
{
    return {isLandscape(), isPhone(), isTabletLandscape(), isDesktop(), isLargeScreen()};
}

void Screens::retell()
{
    const Classes now = classes();
    // The snapshot is replaced before any signal goes out, so a listener that sets off another
    // retell compares against the new classes.
    const Classes before = std::exchange(m_classes, now);
    if (now.isLandscape != before.isLandscape)
        emit isLandscapeChanged();
    if (now.isPhone != before.isPhone)
        emit isPhoneChanged();
    if (now.isTabletLandscape != before.isTabletLandscape)
        emit isTabletLandscapeChanged();
    if (now.isDesktop != before.isDesktop)
        emit isDesktopChanged();
    if (now.isLargeScreen != before.isLargeScreen)
        emit isLargeScreenChanged();
}

Screens *Screens::create(QQmlEngine *engine, QJSEngine *)
{
    return new Screens(engine);
}
