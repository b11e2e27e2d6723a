#pragma once

#include "container.h"

#include <QJSEngine>

namespace zf {

// What a QML singleton's static create() answers: the service the container holds, owned by
// C++. When QML touches the type before the start-up sequence registered the service, a default
// one is built and registered for the process instead of throwing into the engine; the start-up
// sequence then finds and keeps it.
template<typename T>
T *qmlSingleton()
{
    T *service = &Container::instance().service<T>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

// The same for a service whose process-wide accessor builds it (a private constructor).
template<typename T>
T *qmlSingleton(T &(*accessor)())
{
    T *service = &accessor();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

} // namespace zf
