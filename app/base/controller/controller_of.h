#pragma once

#include "container.h"

#include <QObject>

#include <functional>
#include <type_traits>

// How a route finds its controller once its bindings ran.
enum class ControllerLookup {
    required, // the bindings registered it; a missing one is a fault and throws
    optional, // it may be missing (the page then gets none)
};

// The `controller` of a route entry or page request: looks up the `T` the route's bindings
// registered in the container and hands it to the page. `prepare`, when given, runs on the found
// controller each time the route opens (to connect navigation callbacks).
template<typename T>
std::function<QObject *()> controllerOf(ControllerLookup lookup = ControllerLookup::required,
                                        std::function<void(T &)> prepare = {})
{
    static_assert(std::is_base_of_v<QObject, T>, "a page's controller is a QObject");
    return [lookup, prepare = std::move(prepare)]() -> QObject * {
        auto &container = zf::Container::instance();
        T *controller = lookup == ControllerLookup::required ? container.find<T>() : container.tryFind<T>();
        if (controller && prepare)
            prepare(*controller);
        return controller;
    };
}

template<typename T>
std::function<QObject *()> controllerOf(std::function<void(T &)> prepare)
{
    return controllerOf<T>(ControllerLookup::required, std::move(prepare));
}
