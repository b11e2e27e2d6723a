#include "page_transition.h"

#include "router.h"

#include <QHash>

#include <optional>

namespace zf {

namespace {

QHash<const RouteContext *, PageTransition> &entries()
{
    static QHash<const RouteContext *, PageTransition> map;
    return map;
}

// The transition of the push under way, until its route is known.
std::optional<PageTransition> &pending()
{
    static std::optional<PageTransition> transition;
    return transition;
}

void keep(RouteContext *route, const PageTransition &transition)
{
    if (!route || entries().contains(route))
        return;
    entries().insert(route, transition);
    QObject::connect(route, &QObject::destroyed, [route] { entries().remove(route); });
}

} // namespace

RouteContext *PageTransitions::push(PageRequest request, PageTransition transition)
{
    Router &router = Router::instance();
    pending() = transition;
    // The host, when there is one, asks for the transition while the route enters.
    router.toPage(std::move(request));
    RouteContext *route = router.current();
    if (pending())
        keep(route, *pending());
    pending().reset();
    return route;
}

PageTransition PageTransitions::of(const RouteContext *route)
{
    if (!route)
        return {};
    if (pending() && route == Router::instance().current()) {
        keep(Router::instance().current(), *pending());
        pending().reset();
    }
    return entries().value(route);
}

} // namespace zf
