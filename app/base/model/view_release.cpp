#include "view_release.h"

#include <QQmlComponent>
#include <QQmlEngine>

void releaseWithView(QObject *state, std::function<void()> released)
{
    if (!state || !qmlContext(state))
        return;
    QObject *attached = qmlAttachedPropertiesObject<QQmlComponent>(state, true);
    if (!attached)
        return;
    auto *watch = new ViewReleaseWatch(std::move(released), state);
    QObject::connect(attached, SIGNAL(destruction()), watch, SLOT(fire()));
}

void ViewReleaseWatch::fire()
{
    if (!m_released)
        return;
    // Once: the first release is the one that counts.
    const std::function<void()> released = std::exchange(m_released, nullptr);
    released();
}
